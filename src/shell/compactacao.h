#pragma once
// Compaction of a database file in place: a compacted copy is written beside
// it (VACUUM INTO), checked, and then takes the file's place in one rename,
// so the database is never missing or half written. The physical connection
// of the file in this process is closed first: handles on it must be opened
// again afterwards.
#include <QString>

namespace orv::shell {

// Compacts `arquivo` through `temporario` (same folder; an older one is
// removed first). Throws std::runtime_error (or db::Error) with the reason
// when the file is missing, the copy fails its check or cannot take the
// file's place; `arquivo` is then left as it was.
void compacta_banco(const QString& arquivo, const QString& temporario);

// True when `arquivo` is a database that passes the engine's quick check.
bool banco_integro(const QString& arquivo, QString* motivo = nullptr);

} // namespace orv::shell
