#pragma once
// The field rules of the agenda's event windows (new event, one-page new
// event, edit event): the checks each field runs when its text changes, the
// day field's correction on leaving, the ordinal suffix of the week, and the
// event built from the fields. Qt Core only; the windows show the messages.
#include <QString>
#include <optional>
#include "office/regras/agenda_dados.h"

namespace orv::office {

// A field's text read as a number: the largest whole number not above it
// (decimal comma); nullopt when it is not a number.
std::optional<long long> numero_campo(const QString& texto);

// Whether the day check rejects `dia` (the text then becomes "1"). An empty
// text or "0" is left alone. `mes` 1..12, 0 when no month is chosen (no
// check then); a disabled month field limits the day to 28; February allows
// 29 only with the year field enabled and a leap year.
bool dia_rejeitado(const QString& dia, bool mes_habilitado, int mes, bool ano_habilitado, const QString& ano);
// The day field's text after the field is left: "01" for a text that is not
// a number, blank or "0"; otherwise two digits ("5" -> "05").
QString dia_ao_sair(const QString& dia);
// Week 1..5 (empty: not checked).
bool semana_rejeitada(const QString& semana);
// "st", "nd", "rd" or "th" after the last character of the week.
QString sufixo_ordinal(const QString& semana);
// Year 1..9999 (empty: not checked).
bool ano_rejeitado(const QString& ano);
// Alert days 0..100 (empty: not checked).
bool aviso_rejeitado(const QString& dias);

// What the event windows hold when the event is stored.
struct CamposEvento {
    QString hora;            // the time field as displayed ("__:__" when not typed); unused by the edit window
    QString titulo;
    QString descricao;
    bool porDiaSemana = false;
    bool umaVez = true, semanal = false, mensal = false, anual = false;
    int mes = 0;             // 1..12, 0: none chosen
    QString dia;
    QString ano;
    QString semana;
    int diaSemana = 0;       // 1 = Domingo .. 7, 0: none chosen
    bool avisar = true;
    QString diasAviso;
};

// The event stored by the new-event windows (`edicao` false: the title is the
// time, two blanks and the title; a day under a weekday rule is read
// leniently) or written back by the edit window (`edicao` true: the title as
// typed). An empty or non-numeric week, year or alert-days field counts as 0.
AgendaEvent evento_dos_campos(const CamposEvento& c, bool edicao);

} // namespace orv::office
