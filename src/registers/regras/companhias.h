#pragma once
// Owner of `companhia` (the companies: customers, suppliers and the shop's
// own origins): the shared lookups.
#include <QList>
#include <QStringList>

namespace orv::db {
class Connection;
}

namespace orv::registers {

// The e-mail addresses of the company of code `codigo` (EMAIL,
// EMAILCOBRANCA, EMAILENTREGA, in that order, the empty ones left out);
// empty for an unknown code. Throws db::Error.
QStringList emails_companhia(const db::Connection& c, const QString& codigo);

// A company code of the sales filters, and whether it is an origin.
struct CodigoCompanhia {
    QString codigo;
    bool origem = false;   // Origem holds -1
};
// The customers with a code and every origin, in code order. Throws
// db::Error.
QList<CodigoCompanhia> clientes_e_origens(const db::Connection& c);

} // namespace orv::registers
