#pragma once
// The keys of quotations/regras/ to its tables (the quotations, with their
// work tables): values only this rules library makes. Its own sources pass
// them on each write (platform/db/donos.h); any other source, a window above
// all, does not compile with this header.
#if !defined(ORVALTA_DONO_orv_quotations_regras)
#error "A chave de um dono só entra nas regras do próprio dono (quotations/regras/)."
#endif
#include "platform/db/donos.h"

namespace orv::db {
ORVALTA_CHAVE_DO_DONO(eOrcamentos);
ORVALTA_CHAVE_DO_DONO(eTrabalhoOrcamento);
} // namespace orv::db

namespace orv::quotations {
inline constexpr db::Chave chave_orcamentos =
    db::ChaveDoDono<db::dono::eOrcamentos>::chave() | db::ChaveDoDono<db::dono::eTrabalhoOrcamento>::chave();
} // namespace orv::quotations
