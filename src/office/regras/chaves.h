#pragma once
// The keys of office/regras/ to its tables (the contacts): values only this
// rules library makes. Its own sources pass them on each write
// (platform/db/donos.h); any other source, a window above all, does not
// compile with this header.
#if !defined(ORVALTA_DONO_orv_office_regras)
#error "A chave de um dono só entra nas regras do próprio dono (office/regras/)."
#endif
#include "platform/db/donos.h"

namespace orv::db {
ORVALTA_CHAVE_DO_DONO(eContatos);
} // namespace orv::db

namespace orv::office {
inline constexpr db::Chave chave_contatos = db::ChaveDoDono<db::dono::eContatos>::chave();
} // namespace orv::office
