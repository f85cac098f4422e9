/*
 * Finds when an agenda event falls by trying candidate months or years in order from the start day
 * and taking the first real date. NextOccurrence picks its branch from the event's flags: ByDOW
 * first, then Once before the repeating kinds, with annual as what remains. DaysUntil, IsDue and
 * OccursOnDay all rest on its answer, so a changed branch changes them too.
 */
#include "office/regras/agenda_recorrencia.h"

namespace orv::office {

namespace {

// 1 = Sunday ... 7 = Saturday (Qt counts 1 = Monday ... 7 = Sunday).
int dia_semana(const QDate& d) {
    // Sunday is 7 in Qt and gives 7 % 7 + 1 = 1; Saturday is 6 and gives 7.
    return d.dayOfWeek() % 7 + 1;
}

std::optional<QDate> data(int ano, int mes, int dia) {
    if (!QDate::isValid(ano, mes, dia)) return std::nullopt;
    return QDate(ano, mes, dia);
}

void avanca_mes(int& mes, int& ano) {
    if (mes == 12) {
        mes = 1;
        ++ano;
    } else {
        ++mes;
    }
}

// How many months or years are searched for a day that exists: enough for a
// fifth weekday (months) and for 29 February or a fifth weekday (years).
constexpr int kLimiteMeses = 13;
constexpr int kLimiteAnos = 29;

std::optional<QDate> regra(int semana, int dow, int mes, int ano) {
    const int n = dia_da_regra(semana, dow, mes, ano);
    return n > 0 ? data(ano, mes, n) : std::nullopt;
}

} // namespace

int dia_da_regra(int semana, int dow, int mes, int ano) {
    if (semana < 1 || semana > 5 || dow < 1 || dow > 7 || mes < 1 || mes > 12) return 0;
    if (!QDate::isValid(ano, mes, 1)) return 0;
    const int fw = dia_semana(QDate(ano, mes, 1));
    // In a month that begins on a Wednesday (fw 4), the first Friday (dow 6) is 0 + 6 - 4 + 1 = 3,
    // while the first Monday (dow 2) falls in the next row: 7 + 2 - 4 + 1 = 6.
    const int n = fw <= dow ? (semana - 1) * 7 + dow - fw + 1 : semana * 7 + dow - fw + 1;
    return n <= QDate(ano, mes, 1).daysInMonth() ? n : 0;
}

std::optional<QDate> NextOccurrence(const AgendaEvent& e, const QDate& de) {
    if (!de.isValid()) return std::nullopt;
    const int D = de.day(), M = de.month(), Y = de.year();
    if (!e.ByDOW) {
        if (e.Day < 1 || e.Day > 31) return std::nullopt;
        if (e.Once) {
            const auto d = data(e.Year, e.Month, e.Day);
            return d && *d >= de ? d : std::nullopt;
        }
        if (e.Monthly) {
            int m = M, y = Y;
            if (e.Day < D) avanca_mes(m, y);
            // No comparison with `de` is needed, as a day already past has moved the start to the
            // next month. Day 31 asked from 10 April skips April and gives 31 May.
            for (int i = 0; i < kLimiteMeses; ++i, avanca_mes(m, y))
                if (auto d = data(y, m, e.Day)) return d;
            return std::nullopt;
        }
        if (e.Month < 1 || e.Month > 12) return std::nullopt;
        int y = (e.Month > M || (e.Month == M && e.Day >= D)) ? Y : Y + 1;
        for (int i = 0; i < kLimiteAnos; ++i, ++y)
            if (auto d = data(y, e.Month, e.Day)) return d;
        return std::nullopt;
    }
    if (e.Once) {
        if (e.Year < Y || (e.Year == Y && e.Month < M)) return std::nullopt;
        const auto d = regra(e.Week, e.DOW, e.Month, e.Year);
        return d && *d >= de ? d : std::nullopt;
    }
    if (e.Weekly) {
        if (e.DOW < 1 || e.DOW > 7) return std::nullopt;
        // From a Thursday (5) to a Tuesday (3): (3 - 5 + 7) % 7 = 5 days on. The same weekday
        // gives 0, so `de` itself counts.
        return de.addDays((e.DOW - dia_semana(de) + 7) % 7);
    }
    if (e.Monthly) {
        int m = M, y = Y;
        // The search starts in the current month even when its weekday has gone by, so each
        // candidate must be compared with `de`.
        for (int i = 0; i < kLimiteMeses; ++i, avanca_mes(m, y))
            if (auto d = regra(e.Week, e.DOW, m, y); d && *d >= de) return d;
        return std::nullopt;
    }
    if (e.Month < 1 || e.Month > 12) return std::nullopt;
    int y = e.Month >= M ? Y : Y + 1;
    for (int i = 0; i < kLimiteAnos; ++i, ++y)
        if (auto d = regra(e.Week, e.DOW, e.Month, y); d && *d >= de) return d;
    return std::nullopt;
}

int DaysUntil(const AgendaEvent& e, const QDate& hoje) {
    const auto d = NextOccurrence(e, hoje);
    if (!d) return e.AlertDays + 2;
    return int(std::abs(hoje.daysTo(*d)));
}

bool IsDue(const AgendaEvent& e, const QDate& hoje) {
    return e.Alert && DaysUntil(e, hoje) <= e.AlertDays;
}

bool OccursOnDay(const AgendaEvent& e, const QDate& dia) {
    const auto d = NextOccurrence(e, dia);
    return d && *d == dia;
}

} // namespace orv::office
