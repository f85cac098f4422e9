#pragma once
// The free-text search of the list windows: the terms cut from a search box
// and the LIKE pattern that finds a term inside a column, taken literally.
#include <QString>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace orv::db {

class Connection;

// The terms of a search box: the text split at commas, blanks trimmed, empty
// pieces dropped, at most the first four pieces.
QStringList termos_pesquisa(const QString& texto);

// The pattern of `coluna LIKE ? ESCAPE '\'` that finds `termo` anywhere in
// the column, with "%", "_" and "\" of the term matched as themselves.
QString padrao_contem(const QString& termo);

// The pattern of `coluna LIKE ? ESCAPE '\'` that finds the values beginning
// with `termo`, taken literally.
QString padrao_comeca(const QString& termo);

// Where a list of a register's values comes from: the table, the column, and
// a condition of the caller's own (constant SQL, empty for none). The names
// are the caller's constants (checked as identifiers).
struct OrigemValores {
    QString tabela;
    QString coluna;
    QString condicao;
};

// One page of the distinct non-empty values of `o.coluna` that begin with
// `prefixo` (case ignored, accents kept: the text columns' comparison), in
// the column's order: those after `depois` (from the first when empty), at
// most `limite`. Read from the column's index by a range on the prefix, so
// that a page costs the same in a register of any size. Throws db::Error.
QStringList valores_por_prefixo(const Connection& c, const OrigemValores& o, const QString& prefixo,
                                const QString& depois, int limite);

// The statement `valores_por_prefixo` runs and its parameters (for checking
// its plan).
struct ConsultaPrefixo {
    QString sql;
    QList<QVariant> params;
};
ConsultaPrefixo consulta_por_prefixo(const OrigemValores& o, const QString& prefixo, const QString& depois, int limite);

} // namespace orv::db
