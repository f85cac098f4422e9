// Opening the receivables list with a filter (state, due-date period and,
// in the second case, customer; the third case is the unfiltered list of
// open receivables the window opens with) over 100,000 receivables, as the window
// does it (the filter builder's query into the grid's data control, then
// the walk that sums the list's total), beside the same query run raw with
// sqlite3_step reading every column, in the same run.
//
//   bench_receber            (goal: the window's open within 2x of raw)
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QVariant>
#include <string>
#include "ensaio.h"
#include "finance/regras/filtro_contas.h"
#include "leitura_crua.h"
#include "postagens_medida.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/db/schema.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

// Spread evenly over the customers below, this gives each of them 200 receivables.
constexpr int kContas = 100000;
constexpr int kCompanhias = 500;

// The small tables are filled before the receivables, with keys counted from 1, so that the
// remainders used for each receivable land on rows that exist. After the constructor both
// benchmarks only read, so they see the same data.
struct BenchReceber {
    QTemporaryDir dir;
    db::Connection c;
    BenchReceber() {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: BenchReceber");
        c = db::schema::createOrUpgrade(dir.path(), QStringLiteral("contas"));
        // One transaction spans every table up to the commit, which spares a commit for each of
        // the more than 100,000 rows.
        c.begin();
        // Codes are padded to four digits, as in CLI0001. The first five companies alone get
        // Origem -1, and they are the ones the receivables use as Cod_Origem, 1 to 5.
        for (int i = 1; i <= kCompanhias; ++i)
            c.execute(QStringLiteral("INSERT INTO companhia (Cod_Comp, Codigo, Razao, CLIENTE, Origem) VALUES (?, ?, ?, -1, ?)"),
                      {i, QStringLiteral("CLI%1").arg(i, 4, 10, QLatin1Char('0')),
                       QStringLiteral("Cliente %1 Comércio Ltda").arg(i), i <= 5 ? -1 : 0});
        for (int i = 1; i <= 5; ++i)
            c.execute(QStringLiteral("INSERT INTO caixa (Cod_Caixa, Caixa, saldo) VALUES (?, ?, 0)"),
                      {i, QStringLiteral("CAIXA %1").arg(i)});
        // The ten rows share three category names, since i % 3 gives 0, 1 or 2, while each
        // subcategory is different.
        for (int i = 1; i <= 10; ++i)
            c.execute(QStringLiteral("INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (?, ?, ?)"),
                      {i, QStringLiteral("CATEGORIA %1").arg(i % 3), QStringLiteral("SUB %1").arg(i)});
        for (int i = 1; i <= 4; ++i)
            c.execute(QStringLiteral("INSERT INTO documento (Cod_Documento, Documento) VALUES (?, ?)"),
                      {i, QStringLiteral("DOC %1").arg(i)});
        const QString ins = QStringLiteral(
            "INSERT INTO receber (Vencimento, emissao, Recebimento, Cod_Comp, Cod_Origem, Cod_Caixa, Cod_Categ, Documento,"
            " Cod_Status, Valor, VALOR_ORIGINAL, Extenso, NDoc, Pedido, Cheque, obs_conta, VENDEDOR_VENDA, comissao,"
            " VALORCOMISSAO, base_comissao, Selecionado) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,-1)");
        const QDate d0(2024, 1, 1);
        // Of every eight receivables four have state 1, two state 3, one state 5 and one state 6:
        // 50,000, 25,000, 12,500 and 12,500 in all.
        static const int estados[] = {1, 1, 1, 3, 3, 5, 6, 1};
        for (int i = 0; i < kContas; ++i) {
            const int st = estados[i % 8];
            // Values run from 50 to 3785 (50 + 996 × 3.75) and repeat after 997 receivables.
            const double v = 50 + (i % 997) * 3.75;
            // Due dates cover 1,000 days with 100 receivables on each. As 8 and 500 both divide
            // 1,000, all those due on one day share state and customer, so changing a cycle length
            // changes how many rows a filter finds. For i = 3: state 3, due 4 January 2024, issued
            // 30 days earlier, received 6 January, customer 4, value 61.25. Only state 3 has a
            // receipt date.
            c.execute(ins, {d0.addDays(i % 1000), d0.addDays(i % 1000 - 30),
                            st == 3 ? QVariant(d0.addDays(i % 1000 + 2)) : QVariant(), 1 + i % kCompanhias, 1 + i % 5,
                            1 + i % 5, 1 + i % 10, 1 + i % 4, st, v, v, QStringLiteral("Valor por extenso da conta"),
                            QStringLiteral("NF%1").arg(i), QStringLiteral("%1").arg(i / 3), i % 9 == 0 ? -1 : 0,
                            i % 7 ? QVariant() : QVariant(QStringLiteral("observação da conta")),
                            QStringLiteral("VEND%1").arg(i % 12), 5.0, v * 0.05, 100.0});
        }
        c.commit();
    }
};

BenchReceber& bench_receber() {
    static BenchReceber f;
    return f;
}

// State "A RECEBER", a 90-day due period and, with range(0) 1, one customer;
// range(0) 2 is the list the window opens with (every open receivable).
finance::ConsultaFiltrada bench_filtro(int caso) {
    // The unfiltered list comes as a different type, so its SQL and parameters are repacked for
    // the callers to treat all three cases alike.
    if (caso == 2) {
        const finance::ConsultaContas q = finance::lista_contas_abertas(finance::TipoConta::Receber);
        return {q.sql, q.params, false};
    }
    return bench::receber_90_dias(caso == 1);
}

// The query comes from `bench_filtro`, as in BM_ListaReceberCrua, so the same argument gives both
// the same SQL and parameters.
void BM_ListaReceberJanela(benchmark::State& state) {
    const finance::ConsultaFiltrada q = bench_filtro(int(state.range(0)));
    bench::abre_como_janela(state, bench_receber().c, q.sql, q.params, "rows");
}

void BM_ListaReceberCrua(benchmark::State& state) {
    const finance::ConsultaFiltrada q = bench_filtro(int(state.range(0)));
    const std::string sql = q.sql.toStdString();
    sqlite3* db = bench_receber().c.handle();
    std::string texto;
    for (auto _ : state) {
        // Prepared anew in each iteration, so that parsing and planning count as part of opening
        // the list.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        for (int i = 0; i < q.params.size(); ++i) {
            const QVariant& p = q.params[i];
            // SQLite has no date type, so a date is bound as ISO text such as 2024-01-31, whose
            // text order is also date order. Parameters are numbered from 1, hence i + 1.
            if (p.typeId() == QMetaType::QDate) {
                const std::string d = p.toDate().toString(Qt::ISODate).toStdString();
                sqlite3_bind_text(st, i + 1, d.c_str(), int(d.size()), SQLITE_TRANSIENT);
            } else if (p.typeId() == QMetaType::Int) {
                // Bound as an integer because SQLite does not treat the number 1 and the text '1'
                // as equal unless a column's affinity converts one of them.
                sqlite3_bind_int(st, i + 1, p.toInt());
            } else {
                const std::string s = p.toString().toStdString();
                sqlite3_bind_text(st, i + 1, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
            }
        }
        // Assigned, not added, so the counter shows the rows of a single pass, under the same name
        // the window's benchmark is given.
        state.counters["rows"] = double(bench::le_tudo_cru(st, texto));
    }
}

} // namespace

// The arguments are the `caso` values of `bench_filtro`. Both benchmarks need the same list, or a
// case would have no counterpart to compare with.
BENCHMARK(BM_ListaReceberJanela)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(bench::tempo_minimo(1));
BENCHMARK(BM_ListaReceberCrua)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(bench::tempo_minimo(1));

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Fills the database before any benchmark starts; otherwise the first one to run would build
    // it.
    bench_receber();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
