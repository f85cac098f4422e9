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

// The INSERT of lines that all give the same columns in the same order, its
// text built once from the names of the first: a run of lines (the
// confirmation's) binds only each line's values, and the connection finds
// its prepared statement by the text it already holds.
class InsercaoVenda {
public:
    explicit InsercaoVenda(const ColunasVenda& colunas);
    // Appends one line (inside the caller's transaction) whose columns are
    // those given at construction, in their order; answers its ID_VENDA.
    // Throws db::Error.
    qint64 insere(db::Connection& c, const ColunasVenda& colunas) const;

private:
    QString m_sql;
};

// Appends one line to `VENDA` (inside the caller's transaction); answers its
// ID_VENDA. Throws db::Error.
qint64 insere_linha_venda(db::Connection& c, const ColunasVenda& colunas);

} // namespace orv::sales
