#pragma once
// The keys of notas/regras/ to its tables (the invoices and their work
// tables): values only this rules library makes. Its own sources pass them on
// each write (platform/db/donos.h); any other source, a window above all,
// does not compile with this header.
#if !defined(ORVALTA_DONO_orv_notas_regras)
#error "A chave de um dono só entra nas regras do próprio dono (notas/regras/)."
#endif
#include "platform/db/donos.h"

namespace orv::db {
ORVALTA_CHAVE_DO_DONO(eTrabalhoNota);
ORVALTA_CHAVE_DO_DONO(eNotas);
} // namespace orv::db

namespace orv::notas {
inline constexpr db::Chave chave_linhas_nota = db::ChaveDoDono<db::dono::eTrabalhoNota>::chave();
inline constexpr db::Chave chave_notas = db::ChaveDoDono<db::dono::eNotas>::chave() | chave_linhas_nota;
} // namespace orv::notas
