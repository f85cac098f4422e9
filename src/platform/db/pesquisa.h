#pragma once
// The free-text search of the list windows: the terms cut from a search box
// and the LIKE pattern that finds a term inside a column, taken literally.
#include <QString>
#include <QStringList>

namespace orv::db {

// The terms of a search box: the text split at commas, blanks trimmed, empty
// pieces dropped, at most the first four pieces.
QStringList termos_pesquisa(const QString& texto);

// The pattern of `coluna LIKE ? ESCAPE '\'` that finds `termo` anywhere in
// the column, with "%", "_" and "\" of the term matched as themselves.
QString padrao_contem(const QString& termo);

} // namespace orv::db
