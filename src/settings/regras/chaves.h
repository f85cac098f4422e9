#pragma once
// The keys of settings/regras/ to its tables (the preferences): values only
// this rules library makes. Its own sources pass them on each write
// (platform/db/donos.h); any other source, a window above all, does not
// compile with this header.
#if !defined(ORVALTA_DONO_orv_settings_regras)
#error "A chave de um dono só entra nas regras do próprio dono (settings/regras/)."
#endif
#include "platform/db/donos.h"

namespace orv::db {
ORVALTA_CHAVE_DO_DONO(ePreferencias);
} // namespace orv::db

namespace orv::settings {
inline constexpr db::Chave chave_preferencias = db::ChaveDoDono<db::dono::ePreferencias>::chave();
} // namespace orv::settings
