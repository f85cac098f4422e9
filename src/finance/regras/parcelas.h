#pragma once
// The split of an amount into installments: the amounts, rounded to cents,
// that add up to the amount exactly, and the due dates, every so many days
// or on a fixed day of the month. Pure functions: no database, no window.
#include <QDate>
#include <QList>

namespace orv::finance {

// The amounts of `n` installments of `total` (taken to the cent, halves away
// from zero): each is total / n rounded to the cent, halves away from zero,
// and the first also takes the difference left by the rounding (positive or
// negative), so that the amounts add up to the total exactly. 100,00 in 3
// gives 33,34 33,33 33,33; 200,00 in 3 gives 66,66 66,67 66,67. A count of
// 0 counts as 1; a negative count gives no installment.
QList<double> valores_parcelas(double total, int n);

// The due dates of `n` installments from the first due date `primeiro`.
//  - Every `periodo` days (dia_fixo false): several installments fall on the
//    first due date and then every `periodo` days after the previous one; a
//    single installment falls `periodo` days after the first due date.
//  - On a fixed day (dia_fixo true): several installments fall in the first
//    due date's month and the months after it, a single one in the month
//    after it; always on the first due date's day, lowered to 28 in
//    February (leap years included) and from 31 to 30 in April, June,
//    September and November.
// A count of 0 counts as 1; a negative count or an invalid first date gives
// no date.
QList<QDate> vencimentos_parcelas(const QDate& primeiro, int n, int periodo, bool dia_fixo);

struct Parcela {
    QDate vencimento;
    double valor = 0;
};

// Both of the above, installment by installment.
QList<Parcela> divide_parcelas(double total, int n, const QDate& primeiro, int periodo, bool dia_fixo);

} // namespace orv::finance
