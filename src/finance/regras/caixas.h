#pragma once
// Owner of the cash accounts' running balance (`saldo` of `caixa`): every
// action that books money into or out of a cash account moves the balance
// here, by a relative update inside the caller's transaction, so that
// bookings made at the same time on other workstations all count.
#include <QtGlobal>

namespace orv::db {
class Connection;
}

namespace orv::finance {

// Adds `delta` (negative to take money off) to the `saldo` of the cash
// account `cod_caixa`; a null balance counts as 0. Answers false when no
// such account exists (nothing changed). Runs on the caller's transaction
// when one is open (it opens none of its own: the balance moves together
// with the booking that causes it). Throws db::Error.
bool move_saldo(db::Connection& c, qint64 cod_caixa, double delta);

} // namespace orv::finance
