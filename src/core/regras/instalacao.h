#pragma once
// Laying down the delivered databases in a data folder (the installer's step,
// orvalta-initdata, and the test fixture use the same code).
#include <QString>

namespace orv::core {

// Creates or upgrades every delivered database of `pasta` from the schema
// scripts, and makes sure the user SUPERVISOR exists with its work tables.
// `senhaSupervisor` is stored hashed; when the SUPERVISOR row already exists
// its password is left as it is (it keeps every right). Throws db::Error on
// a database failure and std::invalid_argument when SUPERVISOR must be
// created and `senhaSupervisor` is empty.
void instala_dados(const QString& pasta, const QString& senhaSupervisor);

} // namespace orv::core
