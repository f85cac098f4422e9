// Opening a record set of 100,000 rows x 20 columns, beside a plain
// sqlite3_step loop over the same query that reads every column into a value
// of its type (integer, real, or the text copied into a string). Reports the
// time of each, their ratio, and the bytes the record set holds against the
// size of the values themselves.
//
//   bench_recordset            (goals: time within 2x, memory within 3x)
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "ensaio.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/recordset_p.h"
#include "support/escrita_de_teste.h"
#include "leitura_crua.h"

using namespace orv::db;

namespace {

// Times opening, reading and sorting a record set of 100,000 rows, with two hand-written
// sqlite3_step loops beside it. One Fixture, shared through fixture(), holds the database, and the
// benchmarks read it without changing it. main builds it before the run starts, which keeps the
// inserts out of the timings. RatioReporter gathers times as runs are reported and prints the
// ratio at the end. Memory figures are counters set inside the loops, so the table shows what the
// last iteration measured.
constexpr int kRows = 100000;
const char* kQuery = "SELECT * FROM movimento ORDER BY id";

// dir is declared before c, so c is destroyed first and the folder is removed after it. The values
// depend on i alone, so the table is the same in each run.
struct Fixture {
    QTemporaryDir dir;
    Connection c;
    Fixture() {
        c = Connection::open(dir.filePath(QStringLiteral("bench.db")), true);
        c.executeScript(QStringLiteral(
            "CREATE TABLE movimento (id INTEGER PRIMARY KEY AUTOINCREMENT, cliente INTEGER, produto INTEGER,"
            " quantidade INTEGER, vendedor INTEGER, ativo YESNO, preco CURRENCY, desconto REAL, total REAL,"
            " peso REAL, comissao REAL, nome TEXT(50), cidade TEXT(30), uf TEXT(2), descricao TEXT(60),"
            " obs MEMO, codigo TEXT(13), situacao TEXT(20), emissao DATE, vencimento DATE)"));
        static const char* cidades[] = {"Recife", "São Paulo", "Natal", "Belo Horizonte", "João Pessoa", "Curitiba"};
        static const char* situacoes[] = {"aberto", "pago", "NÃO APROVADO", "cancelado"};
        c.begin();
        // The 19 placeholders are bound by position, so the values given to c.execute must keep
        // the order of these columns. id is left out and SQLite numbers the rows.
        const QString ins = QStringLiteral(
            "INSERT INTO movimento (cliente, produto, quantidade, vendedor, ativo, preco, desconto, total, peso,"
            " comissao, nome, cidade, uf, descricao, obs, codigo, situacao, emissao, vencimento)"
            " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        QDate d0(2020, 1, 1);
        for (int i = 0; i < kRows; ++i) {
            double preco = (i % 997) * 1.25 + 0.99;
            // Shared remainders tie columns together: i % 5000 gives both cliente and the number
            // in nome, i % 800 both produto and descricao. For i = 3 the quantity is 4, the price
            // 3 * 1.25 + 0.99 = 4.74, the total 18.96, ativo 0, and obs an empty QVariant, as in
            // nine rows out of ten.
            c.execute(ins, {i % 5000, i % 800, 1 + i % 12, i % 40, (i % 3) ? -1 : 0, preco, (i % 7) * 0.5,
                            preco * (1 + i % 12), (i % 100) * 0.137, preco * 0.05,
                            QStringLiteral("Cliente %1 da Silva").arg(i % 5000), QString::fromUtf8(cidades[i % 6]),
                            QStringLiteral("PE"), QStringLiteral("Produto número %1, embalagem padrão").arg(i % 800),
                            (i % 10) ? QVariant() : QVariant(QStringLiteral("Entregar pela manhã, portão lateral")),
                            QStringLiteral("789%1").arg(1000000000 + i), QString::fromUtf8(situacoes[i % 4]),
                            d0.addDays(i % 1500), d0.addDays(i % 1500 + 30)});
        }
        c.commit();
    }
};

// Bytes the allocator has handed out, large mapped blocks included.
size_t heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Resident bytes of the process (the record set maps its large arrays itself).
size_t residentBytes() {
    unsigned long size = 0, resident = 0;
    // The second number of statm is the resident size in pages: 2,500 pages of 4,096 bytes give
    // 10,240,000. If the file can't be opened or parsed the result is 0.
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lu %lu", &size, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_RawStep(benchmark::State& state) {
    sqlite3* db = fixture().c.handle();
    std::string text;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kQuery, -1, &st, nullptr);
        state.counters["rows"] = double(orv::bench::le_tudo_cru(st, text));
    }
}

// The same loop keeping every value as a QVariant (a naive snapshot).
void BM_RawStepQVariantTable(benchmark::State& state) {
    sqlite3* db = fixture().c.handle();
    for (auto _ : state) {
        size_t before = heapInUse();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kQuery, -1, &st, nullptr);
        int n = sqlite3_column_count(st);
        // Nothing is reserved, as a plain loop doesn't know the row count ahead. The vector grows
        // to 2,000,000 cells (100,000 x 20), and its spare capacity counts in heap_bytes.
        std::vector<QVariant> cells;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int col = 0; col < n; ++col) {
                switch (sqlite3_column_type(st, col)) {
                case SQLITE_INTEGER: cells.emplace_back(qlonglong(sqlite3_column_int64(st, col))); break;
                case SQLITE_FLOAT: cells.emplace_back(sqlite3_column_double(st, col)); break;
                case SQLITE_TEXT:
                    cells.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                                         sqlite3_column_bytes(st, col)));
                    break;
                default: cells.emplace_back(); break;
                }
            }
        }
        // Finalized before the heap is read, so the statement's own memory isn't charged to the
        // cells, which are still alive here.
        sqlite3_finalize(st);
        state.counters["heap_bytes"] = double(heapInUse() - before);
        benchmark::DoNotOptimize(cells.data());
    }
}

void BM_RecordsetOpen(benchmark::State& state) {
    Connection c = fixture().c;
    for (auto _ : state) {
        size_t heapBefore = heapInUse(), rssBefore = residentBytes();
        // rs lives inside the loop body, so its destruction and the memory readings around it are
        // part of the measured time.
        Recordset rs = c.open(QString::fromLatin1(kQuery));
        size_t heap = heapInUse() - heapBefore, rss = residentBytes() - rssBefore;
        const RecordsetData* d = rs.data();
        double raw = double(d->rawDataBytes());
        state.counters["rows"] = rs.RecordCount();
        state.counters["held_bytes"] = double(d->memoryBytes());
        state.counters["heap+rss"] = double(heap + rss);
        state.counters["raw_bytes"] = raw;
        state.counters["memory_ratio"] = double(d->memoryBytes()) / raw;
        benchmark::DoNotOptimize(rs.data());
    }
}

// Reading every value back through the public accessors.
void BM_RecordsetReadAll(benchmark::State& state) {
    Recordset rs = fixture().c.open(QString::fromLatin1(kQuery));
    for (auto _ : state) {
        qint64 n = 0;
        // MoveFirst is needed on each pass: the one before left the cursor at Eof, and the loop
        // would end without reading anything.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            for (int col = 0; col < rs.fieldCount(); ++col) n += rs.value(col).isValid();
        benchmark::DoNotOptimize(n);
    }
}

// An iteration makes two Sort calls, one with the two text keys and one with an empty string, and
// the reported time covers both.
void BM_RecordsetSortText(benchmark::State& state) {
    Recordset rs = fixture().c.open(QString::fromLatin1(kQuery));
    for (auto _ : state) {
        rs.Sort(QStringLiteral("nome DESC, cidade"));
        rs.Sort(QString());
    }
}

// The minimum time becomes part of the reported name. Finalize looks for the suffix
// min_time:2.000, so a different minimum here must be matched there or the ratio line is not
// printed.
BENCHMARK(BM_RawStep)->Unit(benchmark::kMillisecond)->MinTime(orv::bench::tempo_minimo(2));
BENCHMARK(BM_RecordsetOpen)->Unit(benchmark::kMillisecond)->MinTime(orv::bench::tempo_minimo(2));
BENCHMARK(BM_RawStepQVariantTable)->Unit(benchmark::kMillisecond)->MinTime(orv::bench::tempo_minimo(2));
BENCHMARK(BM_RecordsetReadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsetSortText)->Unit(benchmark::kMillisecond);

// Prints the time ratio of the record set against the plain loop at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // The median when repetitions are asked for, else the one run.
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Iteration || median) {
                std::string name = r.run_name.str();
                // Plain runs overwrite one another until a median arrives, which then stays.
                // Repetitions of 100, 90 and 110 ms leave 110 stored, and their median replaces it
                // with 100. run_name carries no aggregate suffix, so both kinds land on the same
                // key.
                if (median || !medians.count(name)) {
                    times[name] = r.GetAdjustedRealTime();
                    cpu[name] = r.GetAdjustedCPUTime();
                }
                if (median) medians.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto raw = times.find("BM_RawStep/min_time:2.000");
        auto rs = times.find("BM_RecordsetOpen/min_time:2.000");
        // A filter on the command line may leave out either benchmark, and then no ratio is
        // printed. cpu is filled together with times, so the keys found here exist in both.
        if (raw != times.end() && rs != times.end())
            std::printf("\nRecordset open / raw sqlite3_step loop: %.2fx wall time, %.2fx CPU time (goal: within 2x)\n",
                        rs->second / raw->second, cpu[rs->first] / cpu[raw->first]);
    }
    std::map<std::string, double> times, cpu;
    std::set<std::string> medians;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
