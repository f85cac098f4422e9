#pragma once
// The recalculation of available stock: rebuilds `PENDENTE_VENDA`,
// `PENDENTE_compra` and `DISPONIVEL` of every product from the pending sales
// and purchase lines and `SALDO`. Each pending purchase line of a composite
// also counts as pending sale demand of each of its components (quantity x
// `QTDESIMPLES`). One transaction, zeroing included.
#include <functional>

namespace orv::db { class Connection; }

namespace orv::dataexchange {

// Answers the number of products recalculated. `progresso` gets the bar's
// value (0 to 100) after each product; it repaints and must not run the
// event loop.
int recalcula_disponivel(db::Connection& c, const std::function<void(double)>& progresso = {});

} // namespace orv::dataexchange
