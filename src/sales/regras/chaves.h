#pragma once
// The keys of sales/regras/ to its tables (the sales orders and counter
// sales, with their work tables): values only this rules library makes. Its
// own sources pass them on each write (platform/db/donos.h); any other
// source, a window above all, does not compile with this header.
#if !defined(ORVALTA_DONO_orv_sales_regras)
#error "A chave de um dono só entra nas regras do próprio dono (sales/regras/)."
#endif
#include "platform/db/donos.h"

namespace orv::db {
ORVALTA_CHAVE_DO_DONO(eVendas);
ORVALTA_CHAVE_DO_DONO(eTrabalhoBalcao);
ORVALTA_CHAVE_DO_DONO(eTrabalhoPedido);
} // namespace orv::db

namespace orv::sales {
inline constexpr db::Chave chave_vendas =
    db::ChaveDoDono<db::dono::eVendas>::chave() | db::ChaveDoDono<db::dono::eTrabalhoBalcao>::chave() | db::ChaveDoDono<db::dono::eTrabalhoPedido>::chave();
} // namespace orv::sales
