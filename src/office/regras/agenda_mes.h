#pragma once
// What the agenda's month window shows: the 42 day boxes of the shown month
// (day, caption, colour group), the header caption, the colours of a colour
// group, and the month navigation. Qt Core only.
#include <QString>
#include <array>
#include <optional>
#include "office/regras/agenda_dados.h"

namespace orv::office {

// Colour groups, numbered as the colour dialog's frames.
enum GrupoAgenda : int {
    kGrupoNeutro = 0,
    kGrupoRegular = 1,
    kGrupoHoje = 2,
    kGrupoTitulo = 3,
    kGrupoDiasSemana = 4,
    kGrupoImportante = 5,
    kGrupoFimSemana = 6
};

// Background and text colour of a group (Windows colour numbers): its
// options, or its built-in colours while its Default flag is set.
// The "important days" group has no built-in colours; the neutral area has
// no text colour (nullopt).
struct CoresGrupo {
    int32_t fundo = 0;
    std::optional<int32_t> texto;
};
CoresGrupo cores_grupo(const AgendaOptions& o, int grupo);

struct CaixaDia {
    int dia = 0;          // the day of the month; 0: a neutral box
    QString legenda;      // "dd", then one line (after CR) per event title
    int grupo = kGrupoNeutro;
};

// The 42 boxes of ShownMonth/ShownYear, with the event titles placed
// (uses Options.MonthDays: run SetFebruaryDays first).
std::array<CaixaDia, 42> monta_mes(const AgendaState& s);
// "Março 2024": MonthNames(m), a blank and the year; English month names
// show the Portuguese ones, and February always "Fevereiro".
QString titulo_mes(const AgendaOptions& o, int mes, int ano);

// The month before/after (mes, ano): nullopt when nothing changes (January
// of year 0, December 9999) or the shown month is out of range (`invalido`
// then set: the window shows its message).
std::optional<std::pair<int, int>> mes_anterior(int mes, int ano, bool* invalido = nullptr);
std::optional<std::pair<int, int>> mes_seguinte(int mes, int ano, bool* invalido = nullptr);

} // namespace orv::office
