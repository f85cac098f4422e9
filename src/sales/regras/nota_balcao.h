#pragma once
// The invoice of a counter sale (the invoice panel of the detailed and the
// express counter-sale windows): the lines of one coupon and customer in the
// work table of the parallel sale in use, each with the base reduction of
// its customer's state; the settings' invoice number and form lines; and the
// emission in one transaction (the user's `_NOTA` rows and the invoice
// counter). The totals and the split are calculo_nota's counter-sale
// variants. No window, no message.
#include <QList>
#include <QString>
#include <optional>
#include "platform/db/connection.h"
#include "notas/regras/calculo_nota.h"
#include "notas/regras/dados_nota.h"
#include "notas/regras/emissao_painel_nota.h"
#include "notas/regras/linhas_nota.h"

namespace orv::sales {

// The sale a panel was loaded from: the login name, the parallel sale in use
// (`caixa_atual`: "CAIXA2" and "CAIXA3" name their work tables, any other
// value the first), the coupon number and the customer code of the grid's
// current line.
struct ChaveNotaBalcao {
    QString usuario, caixa, cupom, companhia;
    // What the sale is charged (the payment panel's total, its discount
    // taken off); unset: the lines at the list price.
    std::optional<double> total;
};

// The lines of that coupon and customer whose customer is registered, newest
// first (ID_BALCAO descending, then PRODUTO), as the panel's totals read
// them: Null numbers 0, the reduction of the customer's state for products
// flagged for it; for a sale charged less than its lines at the list price,
// each line at its share of the charged total (the discount spread over the
// lines in cents, as the closing posts them), so that the invoice totals
// what was charged. A discount that cannot be spread so (a line would be
// left at 0,00 or below: partes_total_balcao) throws std::invalid_argument
// with its message; db::Error otherwise.
QList<notas::LinhaPainelNota> linhas_painel_balcao(const db::Connection& c, const ChaveNotaBalcao& k);

// Why a sale charged 0,00 (or its lines adding up to nothing) gets no invoice.
QString mensagem_nota_sem_valor_balcao();

// Reads what the panel's load shows (`linhas` empty: no line of that coupon
// and registered customer). Writes nothing. Throws db::Error.
notas::CargaPainelNota carrega_nota_balcao(const db::Connection& c, const ChaveNotaBalcao& k);

struct EmissaoNotaBalcao {
    ChaveNotaBalcao chave;           // the sale the panel loaded
    notas::CabecalhoLinhasNota cabecalho;   // the panel's boxes (services and ISS set)
    double n_produtos = 0;           // product lines of the printed form
    QString pasta_relatorio;         // the report data files' folder (empty: none written)
};
// Emits the invoice in ONE transaction: replaces the user's `_NOTA` rows with
// an item row per line of the loaded coupon and customer (the lines the
// panel's totals counted, in the same order) and filler rows up to
// `n_produtos`, reserves the invoice number (NOTA of the settings raised to
// the number used + 1 unless it already holds more) and writes the report
// data files (grava_emissao_painel_nota). Stops with nothing written when
// the sale has no such line (SemRegistros), its customer is not registered
// (SemCliente) or the number was taken by another document (NumeroUsado). An invoice number that is not a positive whole number, an
// amount box that is not a number, a discount that cannot be spread over
// the lines or a sale charged 0,00 (mensagem_nota_sem_valor_balcao) throws
// std::invalid_argument with its message; a database
// failure db::Error; either way nothing is left written.
notas::ResultadoEmissaoPainel emite_nota_balcao(db::Connection& c, const EmissaoNotaBalcao& e);

} // namespace orv::sales
