#pragma once
// Other workstations at work, as separate processes: each moves a value
// from account 2 to account 1 of the table `carga` (relative updates, so the
// sum stays zero) and rewrites a few other rows, one transaction each time,
// until a stop file appears. Shared by the backup
// tests and the backup benchmark. The children use SQLite alone (no Qt)
// and end with _exit.
#include <sqlite3.h>
#include "platform/db/connection.h"
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orv::test::carga {

inline constexpr const char* kCriaTabela =
    "CREATE TABLE IF NOT EXISTS carga (conta INTEGER, valor INTEGER, folga BLOB)";
// The two accounts the processes post to, far apart in the file.
inline constexpr const char* kContaUm = "INSERT INTO carga VALUES (1, 0, randomblob(3000))";
inline constexpr const char* kContaDois = "INSERT INTO carga VALUES (2, 0, randomblob(3000))";

// Starts one posting process on `banco`; it stops when `parar` exists.
inline pid_t inicia_lancamentos(const std::string& banco, const std::string& parar, unsigned semente) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(banco.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(2);
    orv::db::registerTextFunctions(db);
    sqlite3_busy_timeout(db, 10000);
    unsigned v = semente;
    for (int i = 0; i < 100000 && access(parar.c_str(), F_OK) != 0; ++i) {
        v = v * 1103515245u + 12345u;
        const int valor = int(v % 100000) + 1;
        const std::string v = std::to_string(valor);
        const std::string sql = "BEGIN IMMEDIATE;"
                                "UPDATE carga SET valor = valor + " + v + " WHERE conta = 1;"
                                "UPDATE carga SET folga = randomblob(3000) WHERE rowid IN "
                                "(SELECT rowid FROM carga WHERE conta = 0 ORDER BY random() LIMIT 4);"
                                "UPDATE carga SET valor = valor - " + v + " WHERE conta = 2;"
                                "COMMIT;";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    _exit(0);
}

// Waits for a child; true when it ended by itself with status 0.
inline bool espera(pid_t pid) {
    int st = 0;
    return waitpid(pid, &st, 0) == pid && WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

// Kills a child and waits for it.
inline void mata(pid_t pid) {
    kill(pid, SIGKILL);
    int st = 0;
    waitpid(pid, &st, 0);
}

// Posting processes for the length of a scope: `n` of them on `banco`,
// stopped through the file `parar` and waited for on every path.
struct Estacoes {
    std::string parar;
    std::vector<pid_t> pids;
    Estacoes(const std::string& banco, std::string parar_, unsigned n) : parar(std::move(parar_)) {
        std::remove(parar.c_str());
        for (unsigned i = 1; i <= n; ++i) pids.push_back(inicia_lancamentos(banco, parar, i));
    }
    // Stops them; true when every one ended by itself.
    bool para() {
        if (FILE* f = std::fopen(parar.c_str(), "w")) std::fclose(f);
        bool ok = true;
        for (pid_t pid : pids) ok = espera(pid) && ok;
        pids.clear();
        return ok;
    }
    ~Estacoes() { para(); }
    Estacoes(const Estacoes&) = delete;
    Estacoes& operator=(const Estacoes&) = delete;
};

} // namespace orv::test::carga
