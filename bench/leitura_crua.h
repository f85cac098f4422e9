#pragma once
// The plain-SQLite baseline of the list benchmarks: a prepared statement
// stepped to its end, every column read as its stored type (integers and
// reals summed, texts copied into one reused buffer), then finalized.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdint>
#include <string>

namespace orv::bench {

// Steps and finalizes `st`; answers the number of rows read.
inline int64_t le_tudo_cru(sqlite3_stmt* st, std::string& texto) {
    const int n = sqlite3_column_count(st);
    int64_t linhas = 0, isum = 0;
    double dsum = 0;
    size_t tlen = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int col = 0; col < n; ++col) {
            switch (sqlite3_column_type(st, col)) {
            case SQLITE_INTEGER: isum += sqlite3_column_int64(st, col); break;
            case SQLITE_FLOAT: dsum += sqlite3_column_double(st, col); break;
            case SQLITE_TEXT:
                texto.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                             size_t(sqlite3_column_bytes(st, col)));
                tlen += texto.size();
                break;
            default: break;
            }
        }
        ++linhas;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(isum);
    benchmark::DoNotOptimize(dsum);
    benchmark::DoNotOptimize(tlen);
    return linhas;
}

} // namespace orv::bench
