#pragma once
// Creates and upgrades the delivered databases from the scripts of
// data/schema/<database>/ (copied beside the program as schema/<database>/).
//
// Each subsystem owns its own script file in the folder of the database it
// writes (for example schema/contas/010-usuarios.sql). A script is split into
// numbered blocks, each starting with a line "-- versao N"; the runner keeps
// in the table `versao_esquema` the last block applied of every file and
// applies the newer ones in order, each file in one transaction. Files are run
// in name order. Before the scripts, a file of an older version is brought
// to the text comparison its scripts declare (convertNoCase): ORV_NOCASE,
// or BINARY when none of them names ORV_NOCASE (a file other programs read).
#include <QString>
#include "platform/db/connection.h"

namespace orv::db::schema {

// The folder that holds one sub-folder of scripts per database.
QString defaultDir();
void setDefaultDir(const QString& dir);   // tests

// Applies the scripts of `database` (a folder name such as "contas") to `c`.
void apply(Connection& c, const QString& database, const QString& dir = defaultDir());

// Brings a file written before the program's text comparison had a name of
// its own: its text columns were declared `COLLATE NOCASE` (SQLite's name)
// and its indexes ordered by the program's comparison, which other SQLite
// programs read by their ASCII rule. Every table, index, view and trigger
// whose definition names NOCASE is rebuilt naming `collation` instead
// (kTextCollation, or BINARY for a file that other programs should read as
// it is: the clause is then dropped, as a new file has none), the rows,
// counters and other objects kept, in one transaction:
// on any failure the file stays as it was and Error is thrown. Nothing is
// written, and no lock taken, when no definition names NOCASE. Answers how
// many tables and indexes were made again. Not inside a transaction.
int convertNoCase(Connection& c, const QString& collation);

// Opens (creating when missing) `<folder>/<database>.db` and applies its
// scripts. Answers the open connection.
Connection createOrUpgrade(const QString& folder, const QString& database, const QString& dir = defaultDir());

} // namespace orv::db::schema
