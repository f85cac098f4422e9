#pragma once
// The agenda's data: the event record, the option set, the run-time state
// shared by every agenda window, and the two binary files of the program's
// folder that hold them, Options.dat and Events.dat.
//
// File encodings (no header, no padding): Byte 1 byte unsigned; Integer 2
// bytes and Long 4 bytes, signed little-endian; Boolean 1 byte, true written
// as 0 and false as 1 (reading: 0 is true, anything else false); Text one
// byte per character in Windows-1252 followed by a 0 byte. Values read past
// the end of a file are 0 (Booleans therefore true) and texts empty.
//
// Qt Core only; no message is shown here: the callers report.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace orv::office {

// One event. ByDOW: the Week-th weekday DOW (1 = Sunday) of the month;
// otherwise the calendar day Day/Month/Year.
struct AgendaEvent {
    bool ByDOW = false;
    int16_t DOW = 0;
    int16_t Week = 0;
    int16_t Month = 0;
    int16_t Day = 0;
    int32_t Year = 0;
    bool Annually = false;
    bool Weekly = false;
    bool Monthly = false;
    bool Once = false;
    QString Title;          // the time typed in the wizard, two blanks, the title
    QString Description;
    bool Alert = false;
    int16_t AlertDays = 0;

    bool operator==(const AgendaEvent&) const = default;
};

// A colour group: Default true draws the group in its built-in look.
// Colours are Windows colour numbers &H00BBGGRR (or &H800000nn, system colour nn).
struct GrupoCor {
    bool Default = true;
    int32_t Back = 0;
    int32_t Fore = 0;
    bool operator==(const GrupoCor&) const = default;
};

struct AgendaOptions {
    std::array<int16_t, 12> MonthDays{};
    std::array<QString, 12> MonthNames;
    GrupoCor Today;
    GrupoCor Neutral;      // Fore is neither stored nor used
    GrupoCor Regular;
    GrupoCor Title;
    GrupoCor WeekDays;
    bool HighlightSpecial = false;
    GrupoCor Important;
    GrupoCor Weekend;
    bool AskQuit = false;
    uint8_t OnceAction = 1;  // 0 removes past once-only events at the alert scan
    bool CheckTwice = true;
    bool ShowTips = true;

    bool operator==(const AgendaOptions&) const = default;
};

// The Portuguese month names, January first.
const std::array<QString, 12>& nomes_meses();

// The option set's defaults (ResetOptions without LastCheck).
AgendaOptions opcoes_padrao();
// All numbers 0, all Booleans false, both texts empty.
AgendaEvent EmptyEvent();

// The run-time state: one instance for the whole run of the program.
struct AgendaState {
    QList<AgendaEvent> EventList{EmptyEvent()};   // never empty
    AgendaOptions Options = opcoes_padrao();
    QList<int16_t> DueList{-1};                   // -1 alone: nothing due
    QDateTime TodayDate;
    int ShownMonth = 1;
    int ShownYear = 2000;
    QString LastCheck;                            // mirror of the settings value LA
    bool AlertsChecked = false;
    AgendaEvent ClipEvent;
    bool ClipFull = false;
    bool InsertMode = false;
    int16_t InsertAt = 0;
    int32_t ChosenColor = 0;
    bool ColorChosen = false;
    bool SavePending = false;
    bool OptionsChanged = false;
    bool EventsChanged = false;

    int EventMax() const { return int(EventList.size()) - 1; }
};

// ResetOptions: the defaults, and LastCheck := `agora` as text.
void ResetOptions(AgendaState& s, const QDateTime& agora);
// ResetEvents: EventMax 0, the list holding only the empty record.
void ResetEvents(AgendaState& s);

// The date-and-time text kept in LA and LastCheck (ISO form).
QString texto_data_hora(const QDateTime& t);
// Reads such a text; also the d/m/yyyy form of the default "1/1/2000".
// Invalid when the text is not a date.
QDateTime le_data_hora_agenda(const QString& texto);

// --- the file images -------------------------------------------------------
QByteArray PutOptions(const AgendaOptions& o);
AgendaOptions GetOptions(const QByteArray& dados);
QByteArray PutEvents(const QList<AgendaEvent>& eventos);
// A negative EventMax loads as the reset list.
QList<AgendaEvent> GetEvents(const QByteArray& dados);

// --- the files -----------------------------------------------------------------
inline constexpr const char* kArquivoOpcoes = "Options.dat";
inline constexpr const char* kArquivoEventos = "Events.dat";

// What LoadAgenda met.
struct CargaAgenda {
    bool eventos_ausentes = false;   // Events.dat missing or empty: the caller
                                     // shows "Não há nenhum evento nesse calendário."
    bool falha_gravacao = false;     // a rebuilt file could not be written
};

// LoadAgenda: code 0 both files, 1 Options.dat, 2 Events.dat, from `pasta`
// (the program's folder). A missing or empty file is rebuilt from the
// defaults and written. Reading Options.dat also takes LastCheck from `la`,
// the settings value LA (its default "1/1/2000"); an empty value makes it
// `agora`. Never throws.
CargaAgenda LoadAgenda(AgendaState& s, const QString& pasta, int codigo, const QString& la,
                       const QDateTime& agora);
// SaveAgenda: rewrites the chosen files whole from memory (temporary file
// renamed into place). Answers false when a file could not be written; the
// state in memory is unchanged either way.
bool SaveAgenda(const AgendaState& s, const QString& pasta, int codigo);

} // namespace orv::office
