#pragma once
// The keys of demo/regras/ to its tables (the demo company laid into a new
// data folder): values only this rules library makes. Its own sources pass
// them on each write (platform/db/donos.h); any other source, a window above
// all, does not compile with this header.
#if !defined(ORVALTA_DONO_orv_demo_regras)
#error "A chave de um dono só entra nas regras do próprio dono (demo/regras/)."
#endif
#include "platform/db/donos.h"

namespace orv::db {
ORVALTA_CHAVE_DO_DONO(eDemo);
} // namespace orv::db

namespace orv::demo {
inline constexpr db::Chave chave_demo = db::ChaveDoDono<db::dono::eDemo>::chave();
} // namespace orv::demo
