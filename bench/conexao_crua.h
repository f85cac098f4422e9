#pragma once
// The plain-SQLite floor's own connection to a fixture's data file. The
// program's connection refuses, on its raw handle, every write to a table
// its owners keep, so a floor that writes goes through a connection of its
// own, as another program on the same file would: the program's text
// functions and comparison registered, a busy wait as the program's.
#include <sqlite3.h>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include "platform/db/connection.h"
#include "platform/db/textfunctions.h"
#include "support/escrita_de_teste.h"

namespace orv::bench {

class ConexaoCrua {
public:
    explicit ConexaoCrua(const db::Connection& programa) {
        const char* arquivo = sqlite3_db_filename(programa.handle(), "main");
        if (!arquivo || sqlite3_open_v2(arquivo, &m_h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("não abriu o arquivo do piso: ") + (arquivo ? arquivo : "?"));
        db::registerTextFunctions(m_h);
        sqlite3_busy_timeout(m_h, 5000);
        sqlite3_exec(m_h, "PRAGMA journal_mode=DELETE; PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    }
    ~ConexaoCrua() { sqlite3_close_v2(m_h); }
    ConexaoCrua(const ConexaoCrua&) = delete;
    ConexaoCrua& operator=(const ConexaoCrua&) = delete;
    sqlite3* handle() const { return m_h; }
    // A floor whose statement did not prepare measures nothing: it fails.
    static void confere(sqlite3* h, std::initializer_list<sqlite3_stmt*> preparadas) {
        for (sqlite3_stmt* s : preparadas)
            if (!s) throw std::runtime_error(std::string("o piso não preparou uma instrução: ") + sqlite3_errmsg(h));
    }

private:
    sqlite3* m_h = nullptr;
};

} // namespace orv::bench
