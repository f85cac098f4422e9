#pragma once
// An installment split written out for comparison: the six due dates
// ("dd/MM/yyyy", "-" for an empty slot) and the six amounts.
#include <QStringList>
#include "notas/regras/calculo_nota.h"

namespace orv::test {

inline QString texto_datas(const notas::SplitNota& s) {
    QStringList r;
    for (const notas::ParcelaNota& p : s.parcelas)
        r << (p.vencimento.isValid() ? p.vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-"));
    return r.join(QLatin1Char(' '));
}

inline QString texto_valores(const notas::SplitNota& s) {
    QStringList r;
    for (const notas::ParcelaNota& p : s.parcelas) r << QString::number(p.valor, 'f', 2);
    return r.join(QLatin1Char(' '));
}

} // namespace orv::test
