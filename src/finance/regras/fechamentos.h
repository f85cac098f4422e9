#pragma once
// Owner of `fechamentos`, the cash-register openings: a user's cash register
// is open while a row with the user's name has ABERTO set (-1).
#include <QString>

namespace orv::db {
class Connection;
}

namespace orv::finance {

// Whether `usuario` (compared without regard to case for ASCII letters, as
// the column is declared) has an open cash register. Throws db::Error.
bool caixa_aberto(const db::Connection& c, const QString& usuario);

} // namespace orv::finance
