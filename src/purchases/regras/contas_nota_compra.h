#pragma once
// The payables of a purchase invoice: one open payable (state 2 "A PAGAR")
// per installment slot with a valid due date, owed to the purchase's
// supplier and charged to the payable posting defaults of the preferences.
// No window, no message: the window asks the question and shows the
// answers; the posting runs inside the NF-e or print course's transaction.
#include <QString>
#include "platform/db/connection.h"
#include "notas/regras/contas_nota.h"

namespace orv::purchases {

// The sum of `Valor` of every payable of purchase `pedido` (trimmed), in
// every state (Null as 0). Throws db::Error.
double soma_pagar_pedido(const db::Connection& c, const QString& pedido);

// Resolves, writing nothing, the keys of the payable posting defaults
// (cash account, category with subcategory and document type, all four
// names needed), of supplier `fornecedor` and of origin `origem` (an empty
// origin, or one no company bears, takes the preferences' payable origin
// ORIGEMP; when that is missing too: OrigemNaoCadastrada).
notas::PreparoContasNota prepara_contas_compra(const db::Connection& c, const QString& fornecedor,
                                               const QString& origem);

// Appends the payables of the dated slots of `d` (NDoc: nota + "- A".."- F";
// every row, A included, carries NOTAFISCAL and TOTALNOTA; `lote` "Sim")
// and answers how many. Inside the caller's transaction (a savepoint of its
// own otherwise: all or nothing). A dated slot whose amount is not a number
// throws std::invalid_argument; db::Error otherwise.
int grava_contas_compra(db::Connection& c, const notas::ChavesContasNota& k, const notas::ContasNota& d);

} // namespace orv::purchases
