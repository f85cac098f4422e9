#pragma once
// The pages a connection wrote to its data file while a benchmark ran
// (SQLite's SQLITE_DBSTATUS_CACHE_WRITE): the page writes per posting, where
// an index whose entries land apart costs the kernel a page each.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace orv::bench {

class PaginasGravadas {
public:
    explicit PaginasGravadas(sqlite3* h) : m_h(h), m_inicio(agora(h)) {}
    // Sets the state's counter "paginas" to the pages written per iteration.
    void conta(benchmark::State& state) const {
        if (state.iterations() > 0)
            state.counters["paginas"] = double(agora(m_h) - m_inicio) / double(state.iterations());
    }

private:
    static int agora(sqlite3* h) {
        int atual = 0, maximo = 0;
        sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_WRITE, &atual, &maximo, 0);
        return atual;
    }
    sqlite3* m_h;
    int m_inicio;
};

} // namespace orv::bench
