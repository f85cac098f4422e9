/*
 * Builds the month view as 42 boxes, six weeks starting on Sunday, and steps from month to month.
 * monta_mes numbers the days, then assigns the colour groups, then adds event titles under the
 * numbers; the order matters, because a box without a day is given neither group nor title.
 * cores_grupo separately turns a group into its colours.
 */
#include "office/regras/agenda_mes.h"
#include <QDate>

namespace orv::office {

namespace {

constexpr int32_t sistema(uint32_t n) { return int32_t(0x80000000u | n); }

void acrescenta(CaixaDia& c, const QString& titulo) {
    // Boxes without a day drop the title, so the placing code need not compare a day with the
    // month's length: day 31 vanishes in a 30-day month.
    if (c.dia <= 0) return;
    c.legenda += QChar(13);
    c.legenda += titulo;
}

} // namespace

CoresGrupo cores_grupo(const AgendaOptions& o, int grupo) {
    auto escolhe = [](const GrupoCor& g, int32_t fundo, int32_t texto) {
        return g.Default ? CoresGrupo{fundo, texto} : CoresGrupo{g.Back, g.Fore};
    };
    switch (grupo) {
    case kGrupoNeutro:
        return {o.Neutral.Default ? sistema(0x03) : o.Neutral.Back, std::nullopt};
    case kGrupoRegular: return escolhe(o.Regular, 0xFFFFFF, 0);
    case kGrupoHoje: return escolhe(o.Today, sistema(0x02), sistema(0x09));
    case kGrupoTitulo: return escolhe(o.Title, sistema(0x0F), sistema(0x12));
    case kGrupoDiasSemana: return escolhe(o.WeekDays, sistema(0x0F), sistema(0x12));
    case kGrupoImportante: return {o.Important.Back, o.Important.Fore};
    case kGrupoFimSemana: return escolhe(o.Weekend, 0xFF00FF, 0);
    default: return {};
    }
}

std::array<CaixaDia, 42> monta_mes(const AgendaState& s) {
    std::array<CaixaDia, 42> caixas{};
    const int m = s.ShownMonth, y = s.ShownYear;
    if (m < 1 || m > 12 || !QDate::isValid(y, m, 1)) return caixas;
    // Qt counts Monday as 1 and Sunday as 7, so the remainder makes Sunday 0. May 2024 begins on a
    // Wednesday: f is 3, and day 31 lands in box 33.
    const int f = QDate(y, m, 1).dayOfWeek() % 7;   // 0 = Sunday
    // Taken from the options, not the calendar, so SetFebruaryDays has to run first for a
    // February.
    const int n = s.Options.MonthDays[m - 1];
    for (int d = 1; d <= n && f + d - 1 < 42; ++d) {
        CaixaDia& c = caixas[f + d - 1];
        c.dia = d;
        c.legenda = QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        c.grupo = kGrupoRegular;
    }
    if (s.Options.HighlightSpecial)
        for (int i = 0; i < 42; ++i)
            if (caixas[i].dia > 0 && (i % 7 == 0 || i % 7 == 6)) caixas[i].grupo = kGrupoFimSemana;
    // Set after the weekend group so that today's group wins on a Saturday or Sunday.
    const QDate hoje = s.TodayDate.date();
    if (hoje.isValid() && hoje.month() == m && hoje.year() == y) {
        const int i = f + hoje.day() - 1;
        if (i >= 0 && i < 42 && caixas[i].dia > 0) caixas[i].grupo = kGrupoHoje;
    }

    auto place = [&](int dia, const QString& titulo) {
        const int i = f + dia - 1;
        if (i >= 0 && i < 42) acrescenta(caixas[i], titulo);
    };
    auto place_dow = [&](int dow, int semana, const QString& titulo) {
        if (dow < 1 || dow > 7) return;
        // Week 0 means every week: the title goes into each row of that weekday's column.
        if (semana == 0) {
            for (int linha = 0; linha < 6; ++linha) acrescenta(caixas[linha * 7 + dow - 1], titulo);
            return;
        }
        // When the month starts after this weekday, the first row has no such day and the count
        // begins one row lower. With f = 3, the second Monday (dow 2) goes to box 2 * 7 + 1 = 15,
        // which is day 13.
        const int alvo = caixas[dow - 1].dia > 0 ? (semana - 1) * 7 + dow - 1 : semana * 7 + dow - 1;
        if (alvo >= 0 && alvo < 42) acrescenta(caixas[alvo], titulo);
    };
    for (const AgendaEvent& e : s.EventList) {
        // Skips the empty record that the list keeps when it has no real events.
        if (e.Title.isEmpty()) continue;
        if (e.ByDOW) {
            if (e.Once) {
                if (e.Year == y && e.Month == m) place_dow(e.DOW, e.Week, e.Title);
            } else if (e.Weekly) {
                place_dow(e.DOW, 0, e.Title);
            } else if (e.Monthly) {
                place_dow(e.DOW, e.Week, e.Title);
            } else if (e.Month == m) {
                place_dow(e.DOW, e.Week, e.Title);
            }
        } else if (e.Once) {
            if (e.Year == y && e.Month == m) place(e.Day, e.Title);
        } else if (e.Monthly || e.Month == m) {
            place(e.Day, e.Title);
        }
    }
    return caixas;
}

QString titulo_mes(const AgendaOptions& o, int mes, int ano) {
    static const char* const ingles[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    if (mes < 1 || mes > 12) return QString::number(ano);
    QString nome = o.MonthNames[mes - 1];
    // Names stored in English are shown in Portuguese: "May" in 2024 gives "Maio 2024".
    for (int i = 0; i < 12; ++i)
        if (nome == QLatin1String(ingles[i])) nome = nomes_meses()[i];
    if (mes == 2) nome = nomes_meses()[1];
    return nome + QLatin1Char(' ') + QString::number(ano);
}

// An empty answer with invalido false means the range ends here, as in January of year 0; with
// invalido true the month number itself was unusable.
std::optional<std::pair<int, int>> mes_anterior(int mes, int ano, bool* invalido) {
    if (invalido) *invalido = false;
    if (mes == 1) {
        if (ano == 0) return std::nullopt;
        return std::pair{12, ano - 1};
    }
    if (mes - 1 < 1 || mes - 1 > 12) {
        if (invalido) *invalido = true;
        return std::nullopt;
    }
    return std::pair{mes - 1, ano};
}

std::optional<std::pair<int, int>> mes_seguinte(int mes, int ano, bool* invalido) {
    if (invalido) *invalido = false;
    if (mes == 12) {
        if (ano + 1 >= 10000) return std::nullopt;
        return std::pair{1, ano + 1};
    }
    if (mes + 1 < 1 || mes + 1 > 12) {
        if (invalido) *invalido = true;
        return std::nullopt;
    }
    return std::pair{mes + 1, ano};
}

} // namespace orv::office
