#pragma once
// Rewriting one row from a list of column names and their values. The names
// are the caller's constants, quoted as identifiers; the values are bound.
// (A new row is appended by db::insere_linha, insere.h.)
#include <QStringList>
#include <QVariantList>
#include <source_location>
#include "platform/db/connection.h"

namespace orv::db {

// UPDATE tabela SET colunas = valores WHERE chave = valorChave; answers the
// rows changed.
// Part of the write face (escrita.h).
template <class E = Escrita>
int atualizaLinha(const Chave& k, Connection& c, const QString& tabela, const QStringList& colunas,
                  const QVariantList& valores, const QString& chave, const QVariant& valorChave,
                  std::source_location onde = std::source_location::current()) {
    return E::atualizaLinha(k, c, tabela, colunas, valores, chave, valorChave, onde);
}
template <class E = EscritaDeTeste>
int atualizaLinha(Connection& c, const QString& tabela, const QStringList& colunas, const QVariantList& valores,
                  const QString& chave, const QVariant& valorChave, std::source_location onde = std::source_location::current()) {
    return E::atualizaLinha(c, tabela, colunas, valores, chave, valorChave, onde);
}

} // namespace orv::db
