#pragma once
// The invoice of a stock movement (the movement window's invoice panel):
// its load (the header stored on the lines, the lines for the totals with
// the base reduction of the company's state, the settings' invoice number
// and form lines) and its emission in one transaction (the user's `_NOTA`
// rows, the invoice counter, the invoice data written back onto the
// movement's lines). No window, no message.
#include <QList>
#include <QString>
#include <optional>
#include "platform/db/connection.h"
#include "notas/regras/calculo_nota.h"
#include "notas/regras/dados_nota.h"
#include "notas/regras/emissao_painel_nota.h"
#include "notas/regras/linhas_nota.h"
#include "stock_ledger/regras/colunas_nota_movimento.h"

namespace orv::notas {

// The lines of the movement whose company is registered, as the panel's
// totals read them (each with its state's base reduction). Throws db::Error.
QList<LinhaPainelNota> linhas_painel_movimento(const db::Connection& c, const stock_ledger::ChaveNotaMovimento& k);

struct CargaNotaMovimento : CargaPainelNota {
    bool encontrado = false;               // false: no line of a registered company
    stock_ledger::LinhaMovimentoNota cabecalho;   // the header stored on the last line read
};
// Reads what the panel's load shows. Writes nothing. Throws db::Error.
CargaNotaMovimento carrega_nota_movimento(const db::Connection& c, const stock_ledger::ChaveNotaMovimento& k);

struct EmissaoNotaMovimento {
    QString usuario;                       // owner of the `_NOTA` work table
    stock_ledger::ChaveNotaMovimento chave;
    CabecalhoLinhasNota cabecalho;         // the panel's boxes
    double n_produtos = 0;                 // product lines of the printed form
    QString pasta_relatorio;               // the report data files' folder (empty: none written)
};
struct ResultadoNotaMovimento : ResultadoEmissaoPainel {
    int linhas_movimento = 0;
};
// Emits the invoice in ONE transaction: replaces the user's `_NOTA` rows
// with the movement's lines and filler rows, reserves the invoice number
// (NOTA of the settings raised to the number used + 1 unless it already
// holds more), writes the report data files (grava_emissao_painel_nota) and
// writes the invoice onto every line of the movement. Stops with nothing
// written when the movement has no line, its company is not registered or
// the number was taken by another document (NumeroUsado). An invoice number
// that is not a positive whole number, or an amount box that is not a
// number, throws std::invalid_argument; a database failure db::Error; either
// way nothing is left written.
ResultadoNotaMovimento emite_nota_movimento(db::Connection& c, const EmissaoNotaMovimento& e);

} // namespace orv::notas
