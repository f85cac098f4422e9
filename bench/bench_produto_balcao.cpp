// The product reads of the postings and of the counter sale's product box,
// in a register of 50,000 products:
//  - BM_CodigoDigitado: registers::le_produto_por_codigo_ou_fabricante, the
//    product box's look-up of a code typed, in turn a product's code, a
//    maker's code and a code no product has (goal: well under 1 ms);
//  - BM_ProdutoPorCodigo: registers::le_produto_por_codigo, the one product
//    reader of every posting's lines, beside
//  - BM_SqlSimplesProduto: the same columns read by plain prepared SQL.
//
//   bench_produto_balcao
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <string>
#include <vector>
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "registers/regras/produtos.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

// Must stay above the highest code the benchmarks ask for, P48213 (99 × 487), or some of the reads
// meant to find a product would find none.
constexpr int kProdutos = 50000;

// The register is filled once and afterwards only read, so the benchmarks can share it in any
// order. `dir` comes before `c` so that the connection is destroyed before its directory is
// removed.
struct Cadastro {
    QTemporaryDir dir;
    db::Connection c;
    Cadastro() {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: Cadastro");
        c = db::schema::createOrUpgrade(dir.path(), QStringLiteral("contas"));
        // One transaction for all 50,000 inserts; a commit for each row would make the set-up far
        // slower.
        db::Transaction t(c);
        // Product i gets the code P<i> and the maker's code FAB-<i>, so any number below 50,000
        // can be looked up either way. Columns not named in the INSERT keep their schema defaults.
        for (int i = 0; i < kProdutos; ++i)
            c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CODIGOFABRICANTE, UNIDADE, FAMILIA, "
                                     "SUBFAMILIA, PRECO1, PRECO2, PRECO3, CUSTO, SALDO, DISPONIVEL, ALIQUOTAICMS, "
                                     "PESO_L, DATAULTIMAVENDA) VALUES (?, ?, ?, 'UN', 'FAM', 'SUB', 9.99, 9.5, 9, 5, "
                                     "100, 100, 18, 0.5, '2026-03-01')"),
                      {QStringLiteral("P%1").arg(i), QStringLiteral("Produto %1").arg(i),
                       QStringLiteral("FAB-%1").arg(i)});
        t.commit();
    }
};

Cadastro& cadastro() {
    static Cadastro c;
    return c;
}

// The index goes 0, 1, 2, 0 and so on, so the reported time is the average of the three kinds of
// look-up, not the cost of one. The maker's code is asked in lower case while the register holds
// FAB-27182, which brings a difference of case into the look-up.
void BM_CodigoDigitado(benchmark::State& state) {
    Cadastro& b = cadastro();
    const QString codigos[] = {QStringLiteral("P31415"), QStringLiteral("fab-27182"), QStringLiteral("NENHUM")};
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(registers::le_produto_por_codigo_ou_fabricante(b.c, codigos[i++ % 3]));
}
BENCHMARK(BM_CodigoDigitado)->Unit(benchmark::kMicrosecond);

void BM_ProdutoPorCodigo(benchmark::State& state) {
    Cadastro& b = cadastro();
    std::vector<QString> codigos;
    // The step of 487 spreads the 100 codes from P0 to P48213 instead of reading neighbouring
    // rows. They are built before the loop to keep string formatting out of the timing.
    for (int i = 0; i < 100; ++i) codigos.push_back(QStringLiteral("P%1").arg(i * 487));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(registers::le_produto_por_codigo(b.c, codigos[i++ % 100]));
}
BENCHMARK(BM_ProdutoPorCodigo)->Unit(benchmark::kMicrosecond);

// The register's 44 columns of the product, each read as its stored type.
void BM_SqlSimplesProduto(benchmark::State& state) {
    Cadastro& b = cadastro();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(b.c.handle(),
                       "SELECT CODIGO, DESCRICAO, CODIGOFABRICANTE, MARCA, LOCALIZACAO, FAMILIA, SUBFAMILIA, FORNECEDOR, "
                       "PRECO1, PRECO2, PRECO3, COMISSAO1, COMISSAO2, COMISSAO3, FATOR1, FATOR2, FATOR3, CUSTOMEDIO, "
                       "CUSTO, CLASSFISCAL, CLASSTRIBUTARIA, ALIQUOTAICMS, ALIQUOTAIPI, UNIDADE, VALORULTIMACOMPRA, "
                       "VALORULTIMAVENDA, NUMPEDVENDA, QTDPEDVENDA, NUMPEDCOMPRA, QTDPEDCOMPRA, "
                       "SUBSTITUICAO_TRIBUTARIA_COMPRA, SALDO, DISPONIVEL, PENDENTE_VENDA, PENDENTE_compra, PESO_L, "
                       "PESO_B, QTDEMINIMA, QTDESEGURANCA, caminhoimagem, REDUCAOBASECALC, DATAULTIMAVENDA, "
                       "DATAULTIMACOMPRA, composto FROM PRODUTOS WHERE CODIGO = ? ORDER BY COD_PROD LIMIT 1",
                       -1, &st, nullptr);
    std::vector<std::string> codigos;
    // The same 100 codes as in BM_ProdutoPorCodigo, so both benchmarks read the same rows in the
    // same order.
    for (int i = 0; i < 100; ++i) codigos.push_back("P" + std::to_string(i * 487));
    size_t i = 0;
    std::string texto;
    double soma = 0;
    for (auto _ : state) {
        // SQLITE_STATIC binds without a copy, which is valid because `codigos` outlives the loop
        // and is not changed in it. Call 0 asks for P0, call 1 for P487, and call 100 returns to
        // P0.
        sqlite3_bind_text(st, 1, codigos[i++ % 100].c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) {
            for (int col = 0; col < sqlite3_column_count(st); ++col) {
                // The type is asked before the value is read, because SQLite leaves it undefined
                // after a conversion. Text is copied into one buffer that is reused, NULL costs
                // nothing more, and numbers, whole or real, are added up as doubles.
                switch (sqlite3_column_type(st, col)) {
                case SQLITE_TEXT:
                    texto.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                 size_t(sqlite3_column_bytes(st, col)));
                    break;
                case SQLITE_NULL: break;
                default: soma += sqlite3_column_double(st, col);
                }
            }
        }
        // Needed before the next bind: SQLite refuses to bind to a statement that has been stepped
        // and not reset.
        sqlite3_reset(st);
        // The last text and the running sum have no meaning of their own; handing them over keeps
        // the compiler from dropping the column reads.
        benchmark::DoNotOptimize(texto);
        benchmark::DoNotOptimize(soma);
    }
    sqlite3_finalize(st);
}
BENCHMARK(BM_SqlSimplesProduto)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Building the register here keeps the 50,000 inserts out of the first benchmark that runs.
    cadastro();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
