#pragma once
// What the invoice panels of the counter-sale windows and of the
// stock-movement window share around their own lines: the settings' invoice
// number and printed-form lines at the load, and the emission's core (the
// user's `_NOTA` rows and the invoice counter) inside the caller's
// transaction. Each panel reads its own lines (nota_balcao, nota_movimento).
// No window, no message.
#include <QList>
#include <QString>
#include "platform/db/connection.h"
#include "notas/regras/calculo_nota.h"
#include "notas/regras/dados_nota.h"
#include "notas/regras/linhas_nota.h"
#include "notas/regras/numero_nota.h"

namespace orv::notas {

// What a panel's load shows besides its header: the lines for the totals and
// the settings' numbering.
struct CargaPainelNota {
    QList<LinhaPainelNota> linhas;
    bool preferencias = false;         // the settings row exists
    qint64 nota = 0, n_produtos = 0;   // the number proposed for the document, N_PRODUTOS (Null as 0)
};
// Fills `preferencias`, `nota` and `n_produtos` of `r`: `nota` is the number
// proposed for `dono` (proposta_numero_nota: its own issued number, else the
// first from the counter on that no other document holds). Throws db::Error.
void le_numeracao_painel_nota(const db::Connection& c, CargaPainelNota& r, const DonoNota& dono);

// The invoice number the emission uses: the panel's box as a positive whole
// number; std::invalid_argument (the panels' message) otherwise.
qint64 numero_emissao_painel_nota(const CabecalhoLinhasNota& h);

struct ResultadoEmissaoPainel {
    ParadaDadosNota parada = ParadaDadosNota::Nenhuma;   // messages: mensagem_dados_nota
    int itens = 0, fillers = 0;
    qint64 nota_livre = 0;   // NumeroUsado: the next free invoice number (mensagem_numero_nota_usado)
};

// The printed panel invoice's data: the user's `_NOTA` rows, product rows
// first, then the filler rows, then the services.
QString sql_impressao_painel_nota(const QString& usuario);

// What a panel emission writes besides its own lines.
struct DestinoEmissaoPainel {
    qint64 nota = 0;           // the invoice number (numero_emissao_painel_nota)
    DonoNota dono;             // the document the number is reserved for
    // The folder of the report data files (the program's folder); empty
    // writes none.
    QString pasta_relatorio;
};
// Inside the caller's transaction: with no line, SemRegistros and nothing
// written; otherwise reserves the invoice number for its document
// (reserva_numero_nota: NumeroUsado with the next free number when another
// document took it; NOTA of the settings raised to the number + 1 unless it
// holds more otherwise), replaces the user's `_NOTA` rows with `itens` and
// filler rows up to `n_produtos` for customer `cliente` (SemCliente when it
// is not registered) and, last, writes the report data files of
// `pasta_relatorio` from sql_impressao_painel_nota, so that what prints is
// this emission's rows whatever another workstation of the same user (or
// another invoice of the shared table) writes afterwards. The caller
// commits only when `parada` is Nenhuma. Throws std::invalid_argument for
// an amount box that is not a number, db::Error for a database failure,
// report::ReportError for a data file that cannot be written.
ResultadoEmissaoPainel grava_emissao_painel_nota(db::Connection& c, const QString& usuario, const QString& cliente,
                                                 const CabecalhoLinhasNota& h, const QList<ItemLinhasNota>& itens,
                                                 double n_produtos, const DestinoEmissaoPainel& destino);

} // namespace orv::notas
