#pragma once
// Whole-database copies through SQLite's online backup, the integrity check
// and compaction in place: the safe ways to back up, restore and compact a
// database file that other workstations may have open.
//
// A copy reads its source under one shared lock from start to end, so it is
// a consistent snapshot even while other workstations write; it writes its
// target in one journaled write transaction, so the target holds either its
// old content or the whole new one (a copy interrupted midway leaves a hot
// journal that SQLite rolls back at the next read). A stale journal left on
// the target by a workstation that died is rolled back by SQLite before the
// copy starts, never applied to the new content.
#include <QString>
#include <QStringList>

namespace orv::db {

class Connection;

// Writes a consistent snapshot of the database file `origem` into the file
// `destino` (created, or overwritten when it exists). Waits for other
// workstations' writes for up to `espera_ms`. Throws Error with the reason.
void copia_online(const QString& origem, const QString& destino, int espera_ms = 30000);

// Writes the whole content of the database file `origem` into the database
// open on `destino` (its shared connection, so every handle of this process
// stays usable and sees the new content; other workstations see it on their
// next read). `destino` must not be inside a transaction. Throws Error.
void copia_online(const QString& origem, Connection& destino, int espera_ms = 30000);

// True when `arquivo` is a database that passes PRAGMA integrity_check and
// holds every table of `tabelas` (any letter case). Otherwise false with the
// reason in `motivo`. The file is closed again afterwards. Indexes are
// checked in the program's order; those a copy made by an older version
// declares NOCASE, in the order that version gave them.
bool verifica_integridade(const QString& arquivo, const QStringList& tabelas = {}, QString* motivo = nullptr);

// Compacts the database open on `c` in place (VACUUM on that connection):
// atomic and journaled, the file keeps its identity, so other workstations
// that have it open go on reading and writing it. Throws Error.
void compacta(Connection& c);

} // namespace orv::db
