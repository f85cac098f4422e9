#pragma once
// The print hand-over shared by every printing window: the report data
// writers, the record set of the report being exported, the engine state
// shared by the report manager and the windows that drive the engine
// themselves (the counter sales), and the preparation of a run.
//
// A print request (core::PedidoRelatorio): the caller sets flag_impressao
// ("Sim"), tela (its screen key), sql (the SQL text of the data) with
// parametros (the values of its "?" parameters, in order; user input never
// goes into the SQL text) and optionally cliente_email, then opens `Imprimir`
// on it modally:
//     orv::core::imprime(pedido);
#include <QString>

#include "core/impressao.h"

#include "platform/db/recordset.h"
#include "platform/report/document.h"
#include "platform/report/engine.h"

namespace orv::reports {

// The record set of the report being exported: opened by the preparation
// (or a window's own report glue) just before gera_dados_relatorio, closed
// after it.
db::Recordset& relatorio_recordset();

// Writes Customer.db and Customer.df into the program's folder from
// relatorio_recordset(), unless the request's flag_impressao is exactly "Nao" or "Não"
// (the caller wrote the files itself). A record set without records writes
// an empty Customer.db. Errors (ReportError) go to the caller.
void gera_dados_relatorio(const core::PedidoRelatorio& pedido);

// The finance variant, from the caller's open record set and the report's
// period ("dd/mm/yyyy", or empty).
void gera_dados_relatorio_caixa(db::Recordset& rs, const QString& periodo_inicial, const QString& periodo_final);

// The report engine state shared by every window that prints.
report::Engine& motor();

// Prepares the engine before every run: reads the definitions of the data
// sets "CUSTOMER" and "SALES" from the program's folder (`vendas_opcionais`:
// see report::Engine::fparam), and gives the engine the company's name and
// CNPJ of the settings as the texts {empresa} and {cnpj}.
void fparam(bool vendas_opcionais = false);

// The first step of print, design and e-mail: runs the request's sql with
// its parameters on conexao_aux into relatorio_recordset(), writes the data
// files (gera_dados_relatorio), prepares the engine (fparam) and closes the
// record set. Throws db::Error or report::ReportError.
void Carrega_relatorio(const core::PedidoRelatorio& pedido, bool vendas_opcionais = false);

// The layout file of the request's arquivo ("<nome>.fp") in the program's
// folder; throws ReportError for a name that cannot be a file name.
QString caminho_arquivo_relatorio(const core::PedidoRelatorio& pedido);

} // namespace orv::reports
