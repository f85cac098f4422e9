#pragma once
// Owner of `familias`: the product families, each row one pair of a family
// and a subfamily (a family is the set of rows with the same `familia`). A
// new pair is refused when it is already registered; a changed row is not
// compared with the others.
#include <QString>
#include <QStringList>
#include <optional>
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"

namespace orv::registers {

struct Familia {
    QString familia;      // required (a text of blanks counts as typed)
    QString subfamilia;   // may be empty
};

// Adds a pair in one transaction; nullopt (nothing written) when the pair
// exists. Throws std::invalid_argument for an empty family, db::Error when
// the write is refused.
std::optional<qint64> inclui_familia(db::Connection& c, const Familia& f);
// Changes the pair the form read as `lida` and showed as `mostrada`: only
// what changed is written (altera_linha, whose errors it throws too).
void altera_familia(db::Connection& c, db::LinhaLida& lida, const Familia& mostrada, const Familia& f);
void exclui_familia(db::Connection& c, qint64 id);

// The distinct non-empty families, in order; the subfamilies of one family.
QStringList lista_familias(const db::Connection& c);
QStringList lista_subfamilias(const db::Connection& c, const QString& familia);

// Whether the pair is registered (an empty family and subfamily match a row
// holding both empty or Null).
bool familia_existe(const db::Connection& c, const Familia& f);

// Adds the pair when it is missing (the product save), inside the caller's
// transaction (a savepoint); an empty family adds nothing. Answers whether a
// row was added.
bool acrescenta_familia_se_falta(db::Connection& c, const Familia& f);

} // namespace orv::registers
