#pragma once
// The keys of reports/regras/ to its tables (the report layouts): values only
// this rules library makes. Its own sources pass them on each write
// (platform/db/donos.h); any other source, a window above all, does not
// compile with this header.
#if !defined(ORVALTA_DONO_orv_reports_regras)
#error "A chave de um dono só entra nas regras do próprio dono (reports/regras/)."
#endif
#include "platform/db/donos.h"

namespace orv::db {
ORVALTA_CHAVE_DO_DONO(eRelatorios);
} // namespace orv::db

namespace orv::reports {
inline constexpr db::Chave chave_relatorios = db::ChaveDoDono<db::dono::eRelatorios>::chave();
} // namespace orv::reports
