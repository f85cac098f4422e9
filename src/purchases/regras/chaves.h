#pragma once
// The keys of purchases/regras/ to its tables (the purchase orders, with
// their work tables): values only this rules library makes. Its own sources
// pass them on each write (platform/db/donos.h); any other source, a window
// above all, does not compile with this header.
#if !defined(ORVALTA_DONO_orv_purchases_regras)
#error "A chave de um dono só entra nas regras do próprio dono (purchases/regras/)."
#endif
#include "platform/db/donos.h"

namespace orv::db {
ORVALTA_CHAVE_DO_DONO(eCompras);
} // namespace orv::db

namespace orv::purchases {
inline constexpr db::Chave chave_compras = db::ChaveDoDono<db::dono::eCompras>::chave();
} // namespace orv::purchases
