#pragma once
// Appending one row: the one INSERT of the owners' writes. The table and the
// column names are the caller's (constants, or an import's field map);
// every name is checked against the table's own columns before any
// statement of the row runs, and the values are bound.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <source_location>

namespace orv::db {

class Connection;
struct Escrita;
struct EscritaDeTeste;
class Chave;
using Colunas = QList<QPair<QString, QVariant>>;

// The INSERT of rows of one table that give the same columns in the same
// order (a run of order lines, the movements of a posting): its text is
// built once. Its names are checked against the table the first time the
// text runs on a connection, and again after the connection's schema
// changes.
class Insercao {
public:
    // Throws std::invalid_argument for an empty list or a name that cannot
    // be a column (anything but letters, digits and underscores).
    Insercao(QString tabela, QStringList colunas);
    // The names of `colunas` (their values are not kept).
    Insercao(QString tabela, const Colunas& colunas);

    // Appends one row, `valores` in the order of the columns, and answers
    // its key: in a transaction of its own, or inside the caller's, where a
    // row the database refuses leaves the caller's work and transaction as
    // they were. `chave` is the caller's key, `onde` its place (named in a
    // refusal: donos.h). Throws std::invalid_argument, before any
    // statement runs, for a count of values that is not the count of
    // columns or a name that is no column of the table; db::Error when the
    // database refuses the row.
    template <class E = Escrita>
    qint64 insere(const Chave& chave, Connection& c, const QVariantList& valores,
                  std::source_location onde = std::source_location::current()) const {
        return E::insere(*this, chave, c, valores, onde);
    }
    template <class E = EscritaDeTeste>
    qint64 insere(Connection& c, const QVariantList& valores,
                  std::source_location onde = std::source_location::current()) const {
        return E::insere(*this, c, valores, onde);
    }
    // The same for a row of name/value pairs, which must name the columns
    // of this insert in their order (std::invalid_argument otherwise).
    template <class E = Escrita>
    qint64 insere(const Chave& chave, Connection& c, const Colunas& linha,
                  std::source_location onde = std::source_location::current()) const {
        return E::insere_colunas(*this, chave, c, linha, onde);
    }
    template <class E = EscritaDeTeste>
    qint64 insere(Connection& c, const Colunas& linha,
                  std::source_location onde = std::source_location::current()) const {
        return E::insere_colunas(*this, c, linha, onde);
    }

    const QString& tabela() const { return m_tabela; }
    const QStringList& colunas() const { return m_colunas; }

private:
    friend struct Escrita;
    void confere(Connection& c) const;

    QString m_tabela;
    QStringList m_colunas;
    QString m_sql;
};

// One row of name/value pairs, or of names and their values in that order:
// the same as Insercao(tabela, names).insere(c, values).
// Part of the write face (escrita.h).
template <class E = Escrita>
qint64 insere_linha(const Chave& chave, Connection& c, const QString& tabela, const Colunas& colunas,
                    std::source_location onde = std::source_location::current()) {
    QVariantList valores;
    valores.reserve(colunas.size());
    for (const auto& col : colunas) valores << col.second;
    return E::insere(Insercao(tabela, colunas), chave, c, valores, onde);
}
template <class E = Escrita>
qint64 insere_linha(const Chave& chave, Connection& c, const QString& tabela, const QStringList& colunas,
                    const QVariantList& valores, std::source_location onde = std::source_location::current()) {
    return E::insere(Insercao(tabela, colunas), chave, c, valores, onde);
}
template <class E = EscritaDeTeste>
qint64 insere_linha(Connection& c, const QString& tabela, const Colunas& colunas,
                    std::source_location onde = std::source_location::current()) {
    return E::insere_linha(c, tabela, colunas, onde);
}
template <class E = EscritaDeTeste>
qint64 insere_linha(Connection& c, const QString& tabela, const QStringList& colunas, const QVariantList& valores,
                    std::source_location onde = std::source_location::current()) {
    return E::insere_linha(c, tabela, colunas, valores, onde);
}

} // namespace orv::db
