#pragma once
// Reading Jet database files (.mdb) through mdbtools (libmdb): one table's
// columns as texts, or the whole file copied into a new SQLite database.
// The one reader for every Jet file the program takes in (the postal-code
// databases of an older installation, the older database of the import).
#include <QString>
#include <QStringList>
#include <vector>

namespace orv::db {

// The user tables of the Jet file `arquivo`, in catalog order. Throws
// std::runtime_error when the file cannot be opened or read.
QStringList tabelas_jet(const QString& arquivo);

// The rows of table `tabela` (name compared without regard to case) of the
// Jet file `arquivo`, each reduced to the columns `colunas` (compared
// without regard to case; a column the table lacks gives empty texts), every
// value as text (Null as empty). Throws std::runtime_error when the file
// cannot be opened, has no such table, or mdbtools is not available.
std::vector<QStringList> le_tabela_jet(const QString& arquivo, const QString& tabela, const QStringList& colunas);

// Copies every user table of the Jet file `arquivo` into the new SQLite
// database `destino` (which must not exist), tables and columns named as
// found: whole numbers as INTEGER, yes/no as -1/0, money and fractions as
// REAL, dates as "yyyy-MM-dd HH:mm:ss" text, the rest as TEXT; a Jet Null
// or empty text is stored as Null. One transaction for the whole copy.
// Throws std::runtime_error (file unreadable, mdbtools missing) or
// db::Error (destination cannot be written).
void copia_jet_para_sqlite(const QString& arquivo, const QString& destino);

} // namespace orv::db
