#pragma once
// The keys of finance/regras/ to its tables (the cash registers, cards,
// categories, documents, accounts and closings, and the accounts' work
// tables): values only this rules library makes. Its own sources pass them on
// each write (platform/db/donos.h); any other source, a window above all,
// does not compile with this header.
#if !defined(ORVALTA_DONO_orv_finance_regras)
#error "A chave de um dono só entra nas regras do próprio dono (finance/regras/)."
#endif
#include "platform/db/donos.h"

namespace orv::db {
ORVALTA_CHAVE_DO_DONO(eTrabalhoContas);
ORVALTA_CHAVE_DO_DONO(eCaixas);
ORVALTA_CHAVE_DO_DONO(eCartoes);
ORVALTA_CHAVE_DO_DONO(eCategorias);
ORVALTA_CHAVE_DO_DONO(eDocumentos);
ORVALTA_CHAVE_DO_DONO(eReceber);
ORVALTA_CHAVE_DO_DONO(ePagar);
ORVALTA_CHAVE_DO_DONO(eFechamentos);
} // namespace orv::db

namespace orv::finance {
inline constexpr db::Chave chave_trabalho_contas = db::ChaveDoDono<db::dono::eTrabalhoContas>::chave();
inline constexpr db::Chave chave_caixas = db::ChaveDoDono<db::dono::eCaixas>::chave() | chave_trabalho_contas;
inline constexpr db::Chave chave_cartoes = db::ChaveDoDono<db::dono::eCartoes>::chave() | chave_trabalho_contas;
inline constexpr db::Chave chave_categorias = db::ChaveDoDono<db::dono::eCategorias>::chave() | chave_trabalho_contas;
inline constexpr db::Chave chave_documentos = db::ChaveDoDono<db::dono::eDocumentos>::chave() | chave_trabalho_contas;
inline constexpr db::Chave chave_receber = db::ChaveDoDono<db::dono::eReceber>::chave() | chave_trabalho_contas;
inline constexpr db::Chave chave_pagar = db::ChaveDoDono<db::dono::ePagar>::chave() | chave_trabalho_contas;
// The files that keep both kinds of account.
inline constexpr db::Chave chave_contas =
    db::ChaveDoDono<db::dono::eReceber>::chave() | db::ChaveDoDono<db::dono::ePagar>::chave() | chave_trabalho_contas;
inline constexpr db::Chave chave_fechamentos = db::ChaveDoDono<db::dono::eFechamentos>::chave() | chave_trabalho_contas;
} // namespace orv::finance
