#pragma once
// The writes of order lines into `VENDA` shared by the confirmation of a new
// order and the line save of a pending one. Column names are constants of
// the callers; values are bound.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include "platform/db/connection.h"

namespace orv::sales {

// Column name and value of a new line.
using ColunasVenda = QList<QPair<QString, QVariant>>;

// Appends one line to `VENDA` (inside the caller's transaction); answers its
// ID_VENDA. Throws db::Error.
qint64 insere_linha_venda(db::Connection& c, const ColunasVenda& colunas);

} // namespace orv::sales
