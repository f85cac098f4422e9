#pragma once
// Compaction of a database file in place: VACUUM on the file's shared
// connection. The file keeps its identity (it is never replaced by a new
// file), so the handles of this process and the connections other
// workstations have open on it go on working.
#include <QString>

namespace orv::db {

// Compacts `arquivo` in place; `sobra` names a compacted copy that an older
// compaction may have left beside it, removed first. Throws
// std::runtime_error (or db::Error) with the reason when the file is missing
// or cannot be compacted; the file is then left as it was.
void compacta_banco(const QString& arquivo, const QString& sobra = {});

} // namespace orv::db
