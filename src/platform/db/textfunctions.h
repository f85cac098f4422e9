#pragma once
// The program's text comparison and text functions as SQLite sees them,
// registered on a connection. The same code backs every connection of the
// data layer and the SQLite extension that other programs load (the
// `sqlite3` shell: `.load orvalta_sqlite`), so both order and compare text
// alike and an index one wrote is sound for the other.
// This header names no Qt or data-layer type: the extension includes it.

struct sqlite3;

namespace orv::db {

// The name of the program's text comparison (textcompare.h: case ignored,
// accented letters included, accents kept), registered on every connection;
// text columns are declared `COLLATE ORV_NOCASE`. A name of its own, not
// SQLite's NOCASE: another SQLite program without the extension then
// refuses what needs it ("no such collation sequence") instead of comparing
// and ordering by its ASCII rule, which would find the indexes out of order
// or miss rows.
inline constexpr char kTextCollation[] = "ORV_NOCASE";

// Registers on a connection what every connection of the layer has: the
// functions upper, lower, like and sem_acento and the collation ORV_NOCASE.
// Used as well on a connection opened outside this layer (another
// workstation played by a test) and by the extension. Returns SQLITE_OK or
// the first failure's code.
int registerTextFunctions(sqlite3* db);

// Registers the program's text comparison under SQLite's own name NOCASE as
// well, on a private connection that reads a file written before the
// comparison had a name of its own (whose NOCASE indexes it ordered).
void registerLegacyNoCase(sqlite3* db);

} // namespace orv::db
