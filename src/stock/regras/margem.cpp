/*
 * Accumulates value, cost and tax sums line by line in one MargemLucro, then derives the result
 * and the percentage from those sums.
 */
#include "stock/regras/margem.h"

namespace orv::stock {

// A line with valor 200 and icms 18 adds 200 * 18 / 100 = 36.
void soma_linha_margem(MargemLucro& m, double valor, double custo_total, double icms, double ipi) {
    m.valor += valor;
    m.custo += custo_total;
    m.icms += icms * valor / 100;
    m.ipi += ipi * valor / 100;
}

void fecha_margem(MargemLucro& m) {
    m.resultado = m.valor - m.custo;
    m.margem = m.custo > 0 ? m.resultado * 100 / m.custo : 0;
}

std::optional<qint64> cor_figura_margem(double figura) {
    if (figura > 20) return 0x80000001LL;
    if (figura > 0) return 0x4000;
    if (figura < 0) return 0xFF;
    return std::nullopt;
}

} // namespace orv::stock
