#pragma once
// The agenda's start (inicia_agenda: the main window's load and the menu's
// "mnagenda" command) and the run-time agenda state every agenda window shares.
#include <QString>

namespace orv::office {

struct AgendaState;

// The one agenda state of the run.
AgendaState& agenda();

// The agenda's start: SetToday, both files loaded again from the program's
// folder, the due scan, then the alert window, nothing (at the main window's
// load, agenda_inicio "Sim"), the quit question (AskQuit) or the month window.
void inicia_agenda();

// The settings value LA (application "Lunetra", section "Options"): the date
// and time of the last alert check.
QString le_ultima_verificacao();
void grava_ultima_verificacao();

// Saves the chosen agenda files (SaveAgenda codes 0, 1, 2); a failure is
// reported to the user. Answers whether the files were written.
bool salva_agenda_avisando(int codigo);

// Stores the event list at once (Events.dat), after a change the user
// confirmed (an event's wizard concluded, a manager operation): nothing
// confirmed waits for the month window's close, so a lost display or a
// killed process loses none of it. On success the events are no longer
// pending; a failure is reported and they stay pending for the close.
bool guarda_eventos_confirmados();

// Writes a hint into the first panel of the main window's status bar.
void dica_status(const QString& texto);

} // namespace orv::office
