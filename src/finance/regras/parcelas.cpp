/*
 * Splits a bill in whole cents and in calendar steps, the two halves worked out apart and paired
 * by position. Amounts are divided as integers, so the rounding difference is exact and can be put
 * on the first installment.
 */
#include "finance/regras/parcelas.h"

#include <cstdlib>
#include "platform/texto/formato.h"

namespace orv::finance {

namespace {

// a / b rounded to the whole number, halves away from zero (b > 0).
qint64 divide_arredondando(qint64 a, qint64 b) {
    // Adding half the divisor before the truncating division rounds halves up; the sign is put
    // back afterwards. 20000 / 3 gives 40003 / 6 = 6667.
    const qint64 q = (2 * std::llabs(a) + b) / (2 * b);
    return a < 0 ? -q : q;
}

// The day `dia` of month `mes`, as the fixed-day split places it.
int dia_no_mes(int dia, int mes) {
    if (mes == 2 && dia > 28) return 28;
    if ((mes == 4 || mes == 6 || mes == 9 || mes == 11) && dia == 31) return 30;
    return dia;
}

} // namespace

QList<double> valores_parcelas(double total, int n) {
    QList<double> r;
    if (n < 0) return r;
    if (n == 0) n = 1;
    const qint64 centavos = texto::em_centavos(total);
    const qint64 parcela = divide_arredondando(centavos, n);
    // Negative when the installment was rounded up: 20000 - 3 x 6667 = -1, so the first gets 6666.
    const qint64 resto = centavos - parcela * n;
    r.reserve(n);
    for (int i = 0; i < n; ++i) r << double(i == 0 ? parcela + resto : parcela) / 100.0;
    return r;
}

QList<QDate> vencimentos_parcelas(const QDate& primeiro, int n, int periodo, bool dia_fixo) {
    QList<QDate> r;
    if (n < 0 || !primeiro.isValid()) return r;
    if (n == 0) n = 1;
    // Kept from the first date, not from the previous one: 31 January, 28 February, then 31 March
    // again.
    const int dia = primeiro.day();
    QDate d = primeiro;
    r.reserve(n);
    for (int i = 1; i <= n; ++i) {
        const bool avanca = n == 1 || i > 1;
        if (!dia_fixo) {
            if (avanca) d = d.addDays(periodo);
        } else {
            int mes = d.month();
            int ano = d.year();
            if (avanca && ++mes == 13) {
                mes = 1;
                ++ano;
            }
            d = QDate(ano, mes, dia_no_mes(dia, mes));
        }
        r << d;
    }
    return r;
}

QList<Parcela> divide_parcelas(double total, int n, const QDate& primeiro, int periodo, bool dia_fixo) {
    const QList<QDate> datas = vencimentos_parcelas(primeiro, n, periodo, dia_fixo);
    const QList<double> valores = valores_parcelas(total, n);
    QList<Parcela> r;
    // An invalid first date gives no dates but still amounts, hence both bounds.
    for (int i = 0; i < datas.size() && i < valores.size(); ++i) r << Parcela{datas[i], valores[i]};
    return r;
}

} // namespace orv::finance
