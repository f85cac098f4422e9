#pragma once
// Owner of `produtos` (the products): the shared lookups.
#include <QStringList>

namespace orv::db {
class Connection;
}

namespace orv::registers {

// The distinct product codes that are not empty, in code order. Throws
// db::Error.
QStringList codigos_produtos(const db::Connection& c);

} // namespace orv::registers
