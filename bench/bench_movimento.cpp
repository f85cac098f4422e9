// Posting a 100-line stock movement (the MOVIMENTO rows and the product
// counters, statistics and average cost, one transaction) through
// stock::confirma_movimento, beside the same reads and writes as plain
// prepared SQLite statements in one transaction, in the same run.
//
//   bench_movimento            (goal: within 3x the plain SQL)
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>
#include "platform/db/connection.h"
#include "conexao_crua.h"
#include "paginas_gravadas.h"
#include "platform/db/schema.h"
#include "stock/regras/lancamento_movimento.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

// Number of products seeded and of lines in the movement, one line for each product.
constexpr int kLinhas = 100;

// Holds the database, the movement's lines and its header for both benchmarks. The directory comes
// first among the members, so it outlives the connection. Nothing is undone between iterations:
// each posting adds rows to MOVIMENTO and raises the same products' balances.
struct Base {
    QTemporaryDir dir;
    db::Connection c;
    QList<stock::LinhaMovimento> linhas;
    stock::CabecalhoMovimento cab;
    Base() {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: Base");
        c = db::schema::createOrUpgrade(dir.path(), QStringLiteral("contas"));
        c.begin();
        for (int i = 0; i < kLinhas; ++i)
            c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, SALDO, DISPONIVEL, CUSTOMEDIO, CUSTO, "
                                     "PESO_L, PESO_B) VALUES (?, ?, 100, 100, 5, 5, 0.5, 0.6)"),
                      {QStringLiteral("P%1").arg(i), QStringLiteral("Produto %1").arg(i)});
        c.commit();
        for (int i = 0; i < kLinhas; ++i) {
            stock::LinhaMovimento l;
            l.produto = QStringLiteral("P%1").arg(i);
            l.descricao = QStringLiteral("Produto %1").arg(i);
            l.unidade = QStringLiteral("UN");
            l.qtde = 1 + i % 7;
            l.preco = 4.5 + i % 3;
            l.valor = l.qtde * l.preco;
            l.ipi = 10;
            // Comes after the quantity, price, value and IPI rate are set. The plain SQL later
            // takes valor_c_ipi and ipi_valor from these same lines instead of working them out.
            stock::calcula_impostos_linha(l);
            linhas << l;
        }
        // The plain INSERT repeats the number, the type, the company and the date as literals, so
        // a change to the header has to be made there as well.
        cab.numero = QStringLiteral("1");
        cab.numero_proposto = false;
        cab.tipo = QStringLiteral("INCLUSÃO");
        cab.companhia = QStringLiteral("CIA");
        cab.data = QDate(2026, 3, 1);
    }
};

Base& base() {
    static Base b;
    return b;
}

void BM_ConfirmaMovimento(benchmark::State& state) {
    Base& b = base();
    // Matches the user, date and time written as literals in the plain INSERT.
    const stock::CarimboMovimento carimbo{QStringLiteral("SUPERVISOR"), QDate(2026, 3, 1), QTime(10, 0)};
    // Created before the loop and handed the state after it, so what it reports covers all the
    // iterations.
    const bench::PaginasGravadas paginas(b.c.handle());
    // Each iteration posts the same movement again. The result goes to DoNotOptimize so that the
    // compiler can't treat the call's value as unused.
    for (auto _ : state) benchmark::DoNotOptimize(stock::confirma_movimento(b.c, b.cab, b.linhas, carimbo));
    state.counters["linhas"] = kLinhas;
    paginas.conta(state);
}

// Owns one prepared statement: the constructor compiles it and passes it to confere, and the
// destructor finalizes it. In BM_SqlPuro these objects are declared after crua, so they are
// finalized before it goes.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql) {
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        bench::ConexaoCrua::confere(db, {s});
    }
    ~Stmt() { sqlite3_finalize(s); }
};

void BM_SqlPuro(benchmark::State& state) {
    Base& b = base();
    const bench::ConexaoCrua crua(b.c);
    sqlite3* db = crua.handle();
    // The loop reads the balance, average cost, weights, family and subfamily by column index, so
    // the order of this list matters.
    Stmt le(db, "SELECT CODIGO, SALDO, CUSTOMEDIO, CUSTO, PESO_L, PESO_B, FAMILIA, SUBFAMILIA, composto "
                "FROM PRODUTOS WHERE CODIGO = ? LIMIT 1");
    Stmt saldo(db, "UPDATE PRODUTOS SET SALDO = COALESCE(SALDO, 0) + ?, DISPONIVEL = COALESCE(DISPONIVEL, 0) + ? "
                   "WHERE CODIGO = ?");
    Stmt estat(db, "UPDATE PRODUTOS SET NUMPEDCOMPRA = COALESCE(NUMPEDCOMPRA, 0) + 1, "
                   "QTDPEDCOMPRA = COALESCE(QTDPEDCOMPRA, 0) + ? WHERE CODIGO = ?");
    Stmt custo(db, "UPDATE PRODUTOS SET CUSTOMEDIO = ? WHERE CODIGO = ?");
    // Fifteen parameters are bound by position in the loop: the weights, the family and subfamily,
    // the product and description, then nine numbers from QTDE to totalnota.
    Stmt ins(db, "INSERT INTO MOVIMENTO (pesol, pesob, status, movimento, FAMILIA, SUBFAMILIA, COMPANHIA, data, "
                 "origem, VENDEDOR_VENDA, CONDICAO_PAGTO, NOTA, PRODUTO, DESCRICAO, UNIDADE, observacao, QTDE, preco, "
                 "valor, valor_c_ipi, ipi, ipi_valor, icms, icms_valor, custo, custo_total, totalnota, Usuario, "
                 "Data_Usu, Hora_Usu) VALUES (?, ?, 'INCLUSÃO', '1', ?, ?, 'CIA', '2026-03-01', '', '', '', 0, ?, ?, "
                 "'UN', '', ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, 'SUPERVISOR', '2026-03-01', '10:00:00')");
    // UTF-8 copies made before the timing starts. They are bound as SQLITE_STATIC, for which
    // SQLite keeps the pointer and makes no copy, so these vectors must not change while the loop
    // runs.
    std::vector<std::string> codigos, descricoes;
    for (const stock::LinhaMovimento& l : b.linhas) {
        codigos.push_back(l.produto.toStdString());
        descricoes.push_back(l.descricao.toStdString());
    }
    const bench::PaginasGravadas paginas(db);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        double total = 0;
        // Needs a pass of its own, because every row carries the movement's total and the first
        // row is inserted before the later lines are visited.
        for (const stock::LinhaMovimento& l : b.linhas) total += l.valor_c_ipi;
        for (int i = 0; i < b.linhas.size(); ++i) {
            const stock::LinhaMovimento& l = b.linhas[i];
            const char* cod = codigos[i].c_str();
            sqlite3_bind_text(le.s, 1, cod, -1, SQLITE_STATIC);
            // These zeros and empty strings stand in when the product isn't found; a NULL number
            // also reads as 0 and a NULL family or subfamily stays empty.
            double s = 0, cm = 0, pl = 0, pb = 0;
            std::string fam, sub;
            if (sqlite3_step(le.s) == SQLITE_ROW) {
                s = sqlite3_column_double(le.s, 1);
                cm = sqlite3_column_double(le.s, 2);
                pl = sqlite3_column_double(le.s, 4);
                pb = sqlite3_column_double(le.s, 5);
                if (auto t = sqlite3_column_text(le.s, 6)) fam = reinterpret_cast<const char*>(t);
                if (auto t = sqlite3_column_text(le.s, 7)) sub = reinterpret_cast<const char*>(t);
            }
            sqlite3_reset(le.s);
            sqlite3_bind_double(saldo.s, 1, l.qtde);
            sqlite3_bind_double(saldo.s, 2, l.qtde);
            sqlite3_bind_text(saldo.s, 3, cod, -1, SQLITE_STATIC);
            sqlite3_step(saldo.s);
            sqlite3_reset(saldo.s);
            sqlite3_bind_double(estat.s, 1, l.qtde);
            sqlite3_bind_text(estat.s, 2, cod, -1, SQLITE_STATIC);
            sqlite3_step(estat.s);
            sqlite3_reset(estat.s);
            // Weighted average of the stock and the entry, using the balance read before saldo
            // raised it. With 100 units at 5 and an entry of 1 at 4.5, it gives 504.5 / 101, about
            // 4.995. Without a positive balance or an earlier average there is nothing to weigh,
            // and the entry's price becomes the average.
            sqlite3_bind_double(custo.s, 1, s > 0 && cm != 0 ? (s * cm + l.qtde * l.preco) / (s + l.qtde) : l.preco);
            sqlite3_bind_text(custo.s, 2, cod, -1, SQLITE_STATIC);
            sqlite3_step(custo.s);
            sqlite3_reset(custo.s);
            // A running index, so the binds below must stay in the order of the question marks in
            // the INSERT.
            int k = 1;
            sqlite3_bind_double(ins.s, k++, l.qtde * pl);
            sqlite3_bind_double(ins.s, k++, l.qtde * pb);
            // Family and subfamily live in strings local to this iteration, so SQLite is told to
            // copy them; the product code and description outlast the loop and need no copy.
            sqlite3_bind_text(ins.s, k++, fam.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins.s, k++, sub.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins.s, k++, cod, -1, SQLITE_STATIC);
            sqlite3_bind_text(ins.s, k++, descricoes[i].c_str(), -1, SQLITE_STATIC);
            // The price appears a second time as the unit cost, followed by the price times the
            // quantity as the total cost.
            for (double v : {l.qtde, l.preco, l.valor, l.valor_c_ipi, l.ipi, l.ipi_valor, l.preco, l.preco * l.qtde,
                             total})
                sqlite3_bind_double(ins.s, k++, v);
            sqlite3_step(ins.s);
            sqlite3_reset(ins.s);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.counters["linhas"] = kLinhas;
    paginas.conta(state);
}

// Neither benchmark sets a minimum time here, so they are reported under their bare names, the
// ones Finalize looks up.
BENCHMARK(BM_ConfirmaMovimento)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqlPuro)->Unit(benchmark::kMicrosecond);

// Prints the ratio of the two after the table.
class RazaoReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Times are kept by name before the table is printed. They come in each benchmark's own
        // unit, microseconds for both, so dividing one by the other is sound.
        for (const Run& r : runs) tempos[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Runs after the last benchmark. The ratio is left out when either time is missing, for
    // instance when a command-line filter selects just one of them.
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto a = tempos.find("BM_ConfirmaMovimento"), b = tempos.find("BM_SqlPuro");
        if (a != tempos.end() && b != tempos.end())
            std::printf("\nconfirma_movimento / plain SQL: %.2fx (goal: within 3x)\n", a->second / b->second);
    }
    std::map<std::string, double> tempos;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Builds the database before the benchmarks start, so its cost isn't charged to whichever runs
    // first.
    base();
    RazaoReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
