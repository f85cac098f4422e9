#pragma once
// The keys of stock/regras/ to its tables (the movements' work tables):
// values only this rules library makes. Its own sources pass them on each
// write (platform/db/donos.h); any other source, a window above all, does not
// compile with this header.
#if !defined(ORVALTA_DONO_orv_stock_regras)
#error "A chave de um dono só entra nas regras do próprio dono (stock/regras/)."
#endif
#include "platform/db/donos.h"

namespace orv::db {
ORVALTA_CHAVE_DO_DONO(eTrabalhoMovimento);
} // namespace orv::db

namespace orv::stock {
inline constexpr db::Chave chave_trabalho_movimento = db::ChaveDoDono<db::dono::eTrabalhoMovimento>::chave();
} // namespace orv::stock
