#pragma once
// The last step of both NF-e commands (sale and purchase): the file put in
// the NF-e folder and the command's transaction committed, so that a file
// stands for data that was kept and the outside NF-e program never sees
// half a file.
#include <QByteArray>
#include <QString>

namespace orv::db {
class Transaction;
}

namespace orv::notas::nfe {

// Writes `bytes` as `arquivo` (under a temporary name, renamed over an
// older file only once complete), then commits `t`. False, nothing
// committed and any older file untouched, when the folder is missing or the
// file cannot be written. A commit that fails puts the older file back (or
// removes the new one) and rethrows.
bool grava_e_confirma(const QString& arquivo, const QByteArray& bytes, db::Transaction& t);

}  // namespace orv::notas::nfe
