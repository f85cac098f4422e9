// The entry point SQLite calls when a program loads orvalta_sqlite.so
// (`.load orvalta_sqlite` in the sqlite3 shell): it registers on that
// connection the program's collation ORV_NOCASE and its functions upper,
// lower, like and sem_acento, from the code every connection of the
// program registers them with.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1
#include "platform/db/textfunctions.h"

extern "C" __attribute__((visibility("default"))) int sqlite3_orvaltasqlite_init(
    sqlite3* db, char** erro, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    const int rc = orv::db::registerTextFunctions(db);
    if (rc != SQLITE_OK && erro)
        *erro = sqlite3_mprintf("orvalta_sqlite: não foi possível registrar ORV_NOCASE e as funções de texto (%s)",
                                sqlite3_errstr(rc));
    return rc;
}
