#pragma once
// The keys of core/regras/ to its tables (the users' register, a user's work
// tables and the installer): values only this rules library makes. Its own
// sources pass them on each write (platform/db/donos.h); any other source, a
// window above all, does not compile with this header.
#if !defined(ORVALTA_DONO_orv_core_regras)
#error "A chave de um dono só entra nas regras do próprio dono (core/regras/)."
#endif
#include "platform/db/donos.h"

namespace orv::db {
ORVALTA_CHAVE_DO_DONO(eUsuarios);
ORVALTA_CHAVE_DO_DONO(eTabelasUsuario);
ORVALTA_CHAVE_DO_DONO(eInstalacao);
} // namespace orv::db

namespace orv::core {
inline constexpr db::Chave chave_usuarios = db::ChaveDoDono<db::dono::eUsuarios>::chave();
inline constexpr db::Chave chave_tabelas_usuario = db::ChaveDoDono<db::dono::eTabelasUsuario>::chave();
inline constexpr db::Chave chave_instalacao = db::ChaveDoDono<db::dono::eInstalacao>::chave();
} // namespace orv::core
