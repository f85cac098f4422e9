#pragma once
// Pure helpers of the document lists (purchase orders; the sales-order list
// works the same way): the terms of the free-text search and their contains
// pattern, and the neighbouring numbers that browsing tries. Qt Core only,
// no database.
#include <QString>
#include <QStringList>

namespace orv::purchases {

// The numbers browsing tries from `atual` (a document number stored as the
// text of a whole number): N + 1 ... N + 9 (`passo` 1) or N - 1 ... N - 9
// (`passo` -1), as whole numbers without leading zeros, nearest first.
// Empty when `atual`, trimmed, is not a whole number; numbers below 0 are
// left out.
QStringList numeros_vizinhos(const QString& atual, int passo);

// The terms of a search text: the text cut at its commas, the first four
// pieces only, each without blanks at its ends; an empty piece uses up its
// place and gives no term ("a,,b" gives "a" and "b"; "a,b,c,d,e" a to d).
QStringList termos_pesquisa(const QString& texto);

// The LIKE pattern (with ESCAPE '\') that finds `termo` anywhere in a text:
// "%" and "_" typed by the user are sought as themselves.
QString padrao_contem(const QString& termo);

} // namespace orv::purchases
