#pragma once
// The average cost of a product after an entry into stock (pure; purchase
// receiving uses it too).

namespace orv::stock_ledger {

// With S the balance and C the average cost before the entry, q the
// quantity entered and P its unit price: (S x C + q x P) / (S + q) when C is
// not 0 and S is above 0; P when C is 0 or S is not above 0; C unchanged
// when P is 0 (an entry without a price keeps the average).
double custo_medio(double saldo, double custo_medio_atual, double qtde, double preco);

} // namespace orv::stock_ledger
