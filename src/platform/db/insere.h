#pragma once
// One row appended column by column, for the writes whose columns come as
// a list (an import's field map): every name is checked against the table's
// own columns before it reaches the statement; the values are bound.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <source_location>

namespace orv::db {

class Connection;
using Colunas = QList<QPair<QString, QVariant>>;

// Appends the row in a transaction of its own (a savepoint inside the
// caller's) and answers its key. Throws std::invalid_argument for an empty
// list or a name that is no column of `tabela` (a constant of the caller),
// db::Error when the database refuses the row.
qint64 insere_linha(Connection& c, const QString& tabela, const Colunas& colunas,
                   std::source_location onde = std::source_location::current());

} // namespace orv::db
