#pragma once
// The keys of registers/regras/ to its tables (the registers): values only
// this rules library makes. Its own sources pass them on each write
// (platform/db/donos.h); any other source, a window above all, does not
// compile with this header.
#if !defined(ORVALTA_DONO_orv_registers_regras)
#error "A chave de um dono só entra nas regras do próprio dono (registers/regras/)."
#endif
#include "platform/db/donos.h"

namespace orv::db {
ORVALTA_CHAVE_DO_DONO(eCompanhias);
ORVALTA_CHAVE_DO_DONO(eProdutos);
ORVALTA_CHAVE_DO_DONO(eLista);
ORVALTA_CHAVE_DO_DONO(eServicos);
ORVALTA_CHAVE_DO_DONO(eCadastrosSimples);
} // namespace orv::db

namespace orv::registers {
inline constexpr db::Chave chave_companhias = db::ChaveDoDono<db::dono::eCompanhias>::chave();
inline constexpr db::Chave chave_produtos = db::ChaveDoDono<db::dono::eProdutos>::chave();
inline constexpr db::Chave chave_lista = db::ChaveDoDono<db::dono::eLista>::chave();
inline constexpr db::Chave chave_servicos = db::ChaveDoDono<db::dono::eServicos>::chave();
inline constexpr db::Chave chave_cadastros_simples = db::ChaveDoDono<db::dono::eCadastrosSimples>::chave();
} // namespace orv::registers
