#pragma once
// The one-row counts the schema's triggers keep (`venda_pendentes`,
// `compra_pendentes`, `orcamento_pendentes`: column `Linhas`), and a list
// that shows one as its count.
#include <QString>
#include <QVariantList>
#include <optional>

namespace orv::db {

class Connection;
class RecordsetModel;

// The count kept in the one-row table `tabela` (a name of the program's own,
// never typed by a user); nullopt in a file the schema has not brought up to
// it. Throws db::Error on another failure.
std::optional<int> linhas_mantidas(const Connection& c, const QString& tabela);

// `lista` answers the count of its query `sql` with `params` by `linhas`
// (an owner's reading of a kept count) on the list's own connection, asked
// again at every reading of that query (RecordsetModel::setKeptCount).
void conta_pelas_linhas_mantidas(RecordsetModel& lista, const QString& sql, const QVariantList& params,
                                 std::optional<int> (*linhas)(const Connection&));

} // namespace orv::db
