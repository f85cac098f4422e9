#pragma once
// A record set's fields read by their place in the query: a reader that lists
// its columns in the query reads them without looking up their names. Each
// reads as the Recordset member of the same kind reads a field by name.
#include <QString>

class QVariant;

namespace orv::db {

class Recordset;

QString texto_campo(const Recordset& rs, int i);    // Recordset::text
double numero_campo(const Recordset& rs, int i);    // Recordset::number
qint64 inteiro_campo(const Recordset& rs, int i);   // Recordset::integer
// The place of the field `name`, looked up once before a loop over the rows;
// throws Error when the record set has no such field (as Recordset::value).
int campo_exigido(const Recordset& rs, const QString& name);
// A value read some other way (Connection::scalar) as Recordset::number
// reads a field holding it: Null and texts that are no number as 0.
double numero_valor(const QVariant& v);

} // namespace orv::db
