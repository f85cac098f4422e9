#pragma once
// Owner of the accounts `pagar` (payables) and `receber` (receivables): the
// shared queries.
#include <QDate>
#include <QString>
#include "platform/db/connection.h"

namespace orv::finance {

// A query and its bound values (a grid's record source).
struct ConsultaContas {
    QString sql;
    db::Params params;
};

enum class TipoConta { Pagar, Receber };

// The inner joins of an account T1 to its cash account T2, state T3,
// category T4, company T5, document type T7 and origin company T6 (an
// account missing one of them is left out), shared by the account lists.
QString juncoes_contas();

// The open accounts of one kind (payables in state 2 "A PAGAR", receivables
// in state 1 "A RECEBER") due from `inicio` to `fim`, both days included
// whatever time of day a due date carries; joined to their cash account,
// state, category, company, origin company and document type (an account
// missing one of them is left out); by due date and then company code. The
// columns are named as the due-accounts follow-up's grids bind them.
ConsultaContas contas_a_vencer(TipoConta tipo, const QDate& inicio, const QDate& fim);

// The total of Valor (Null as 0) of every receivable, or payable, of order
// `pedido` (trimmed), whatever its state. Throws db::Error.
double total_contas_pedido(const db::Connection& c, TipoConta tipo, const QString& pedido);

} // namespace orv::finance
