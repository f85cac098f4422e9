/*
 * Weighs balance and entry by quantity: 10 at 5 plus 10 at 7 gives 120 / 20 = 6.
 */
#include "stock_ledger/regras/custo_medio.h"

namespace orv::stock_ledger {

double custo_medio(double saldo, double custo_medio_atual, double qtde, double preco) {
    if (preco == 0) return custo_medio_atual;
    if (custo_medio_atual != 0 && saldo > 0) return (saldo * custo_medio_atual + qtde * preco) / (saldo + qtde);
    return preco;
}

} // namespace orv::stock_ledger
