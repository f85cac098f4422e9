#pragma once
// Writing one row from a list of column names and their values. The names
// are the caller's constants, quoted as identifiers; the values are bound.
#include <QStringList>
#include <QVariantList>
#include <source_location>
#include "platform/db/connection.h"

namespace orv::db {

// INSERT INTO tabela (colunas) VALUES (valores).
void insereLinha(Connection& c, const QString& tabela, const QStringList& colunas, const QVariantList& valores,
                 std::source_location onde = std::source_location::current());
// UPDATE tabela SET colunas = valores WHERE chave = valorChave; answers the
// rows changed.
int atualizaLinha(Connection& c, const QString& tabela, const QStringList& colunas, const QVariantList& valores,
                  const QString& chave, const QVariant& valorChave, std::source_location onde = std::source_location::current());

} // namespace orv::db
