#pragma once
// The keys of stock_ledger/regras/ to its tables (the stock movements):
// values only this rules library makes. Its own sources pass them on each
// write (platform/db/donos.h); any other source, a window above all, does not
// compile with this header.
#if !defined(ORVALTA_DONO_orv_stock_ledger_regras)
#error "A chave de um dono só entra nas regras do próprio dono (stock_ledger/regras/)."
#endif
#include "platform/db/donos.h"

namespace orv::db {
ORVALTA_CHAVE_DO_DONO(eMovimentos);
} // namespace orv::db

namespace orv::stock_ledger {
inline constexpr db::Chave chave_movimentos = db::ChaveDoDono<db::dono::eMovimentos>::chave();
} // namespace orv::stock_ledger
