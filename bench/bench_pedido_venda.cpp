// Confirming a 50-line sales order through the order's own code
// (sales::confirma_pedido: the customer check, the work rows read, each line
// written with its product's weights and pending counters, the order totals,
// one transaction), beside the same rows written as plain prepared SQL in
// one transaction (50 inserts into VENDA, 50 counter updates, the totals
// update). Reports the time of each and their ratio.
//
//   bench_pedido_venda            (goal: within 2x of the plain SQL by instructions,
//                                  1.5x on CPU time)
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTime>
#include <cstdio>
#include <map>
#include <string>
#include "ensaio.h"
#include "core/regras/instalacao.h"
#include "razao_sql.h"
#include "platform/db/connection.h"
#include "conexao_crua.h"
#include "sales/regras/pedido_confirmacao.h"
#include "sales/regras/pedido_itens.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

// Also the size the SQL totals in BM_SqlSimples are worked out for: 50 × 1.3485 = 67.425 of
// commission and 50 × 28.3185 = 1415.925 for the order. Changing it means changing those two
// literals as well.
constexpr int kLinhas = 50;
const QString kUsuario = QStringLiteral("SUPERVISOR");

// Both benchmarks write to this one database and draw their order numbers from `numero`, so
// neither reuses a number the other has taken. `tmp` is declared before `c` so that the connection
// is destroyed first, while its directory still exists.
struct Dados {
    QTemporaryDir tmp;
    db::Connection c;
    sales::CabecalhoPedido cab;
    sales::CarimboPedido carimbo{kUsuario, QDate(2026, 3, 2), QTime(9, 30)};
    qint64 numero = 1000;

    Dados() {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: Dados");
        core::instala_dados(tmp.path(), QStringLiteral("senha-de-medida"));
        c = db::Connection::open(QDir(tmp.path()).filePath(QStringLiteral("contas.db")), false);
        // The code CLI must match the customer in `cab` and the literal in the plain INSERT.
        c.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Estado) VALUES ('CLI', 'Cliente', 'SP')"));
        db::Transaction t(c);
        // The codes run from P0 to P49. The work rows below and the plain UPDATE build the same
        // codes again from the index.
        for (int i = 0; i < kLinhas; ++i)
            c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1, SALDO, DISPONIVEL, "
                                     "PENDENTE_VENDA, PESO_L, PESO_B) VALUES (?, ?, 'UN', 10, 1000, 1000, 0, 0.5, 0.6)"),
                      {QStringLiteral("P%1").arg(i), QStringLiteral("Produto %1").arg(i)});
        t.commit();
        // The header is filled by position, so its values must follow the field order of
        // CabecalhoPedido. Amounts and the date are text as typed, with a decimal comma. Later
        // only `venda` is changed, once per confirmation.
        cab = {QStringLiteral("0"), QStringLiteral("02/03/2026"), QStringLiteral("CLI"), QString(),
               QStringLiteral("10,00"), QString(), QStringLiteral("Obs"), QStringLiteral("VEND"),
               QStringLiteral("5,00"), QStringLiteral("0,00"), QStringLiteral("0"), QStringLiteral("0,00")};
        sales::esvazia_trabalho(c, kUsuario);
        // The work rows are put in once, outside the timed loop, and are not refilled between
        // iterations. Every confirmation therefore counts on finding all 50 still there.
        for (int i = 0; i < kLinhas; ++i) {
            // The typed total agrees with quantity and price: 3 × 9.99 = 29.97.
            const sales::LinhaDigitada l{QStringLiteral("P%1").arg(i), QStringLiteral("Produto %1").arg(i),
                                         QStringLiteral("UN"), QStringLiteral("3,00"), QStringLiteral("9,99"),
                                         QStringLiteral("29,97"), QStringLiteral("5,00"), QStringLiteral("18,00")};
            sales::inclui_item(c, kUsuario, cab, l, 0.5, carimbo);
        }
    }
};

Dados& dados() {
    static Dados d;
    return d;
}

// Each iteration confirms the same work rows under a new order number, the first one drawn being
// 1001. VENDA therefore grows by 50 rows an iteration. The line count is checked so that a
// confirmation that wrote less is not reported as a fast one.
void BM_ConfirmaPedido(benchmark::State& state) {
    Dados& d = dados();
    for (auto _ : state) {
        d.cab.venda = QString::number(++d.numero);
        const auto r = sales::confirma_pedido(d.c, kUsuario, d.cab, d.carimbo);
        if (r.linhas != kLinhas) state.SkipWithError("confirmação incompleta");
    }
}
BENCHMARK(BM_ConfirmaPedido)->Unit(benchmark::kMillisecond)->MinTime(bench::tempo_minimo(2.0));

// The same writes as plain prepared statements in one transaction.
void BM_SqlSimples(benchmark::State& state) {
    Dados& d = dados();
    const bench::ConexaoCrua crua(d.c);
    sqlite3* h = crua.handle();
    sqlite3_stmt *ins = nullptr, *upd = nullptr, *tot = nullptr;
    // The literals are one line already worked out: 9.99 less 10% is 8.99, times 3 is 26.97; IPI
    // at 5% is 1.3485, giving 28.3185; commission at 5% is also 1.3485. ICMS at 18% is taken on
    // the full 29.97, giving 5.3946. The weights are 3 × 0.5 and 3 × 0.6. Only order number, code
    // and description are bound.
    sqlite3_prepare_v2(h,
                       "INSERT INTO VENDA (STATUS, VENDA, PEDIDO_CLIENTE, FAMILIA, SUBFAMILIA, COMPANHIA, DESCONTO, "
                       "DATA, DATA_ENTREGA, NOTA, PRODUTO, DESCRICAO, UNIDADE, OBSERVACAO, QTDE, PRECO_CHEIO, "
                       "VALOR_CHEIO, PRECO, VALOR, IPI, ICMS, IPI_VALOR, VALOR_C_IPI, ICMS_VALOR, COMISSAO, "
                       "VALORCOMISSAO, PESOL, PESOB, TIPO_PRO, VENDEDOR_VENDA, Usuario, Data_Usu, Hora_Usu) VALUES "
                       "('PENDENTE', ?, '', '', '', 'CLI', 10, '2026-03-02', NULL, 0, ?, ?, 'UN', 'Obs', 3, 9.99, "
                       "29.97, 8.99, 26.97, 5, 18, 1.3485, 28.3185, 5.3946, 5, 1.3485, 1.5, 1.8, 'P', 'VEND', "
                       "'SUPERVISOR', '2026-03-02', '09:30:00')",
                       -1, &ins, nullptr);
    // Without COALESCE a NULL counter would stay NULL, since NULL + 3 is NULL in SQL.
    sqlite3_prepare_v2(h,
                       "UPDATE PRODUTOS SET PENDENTE_VENDA = COALESCE(PENDENTE_VENDA, 0) + 3, "
                       "DISPONIVEL = COALESCE(DISPONIVEL, 0) - 3 WHERE CODIGO = ?",
                       -1, &upd, nullptr);
    sqlite3_prepare_v2(h, "UPDATE VENDA SET VALOR_TOT_COMISSAO = 67.425, TOTALNOTA = 1415.925 WHERE VENDA = ?", -1,
                       &tot, nullptr);
    bench::ConexaoCrua::confere(h, {ins, upd, tot});
    for (auto _ : state) {
        const qint64 numero = ++d.numero;
        // IMMEDIATE takes the write lock at the start rather than at the first INSERT, and the
        // single transaction makes the 50 lines share one commit.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < kLinhas; ++i) {
            const std::string codigo = "P" + std::to_string(i);
            const std::string descricao = "Produto " + std::to_string(i);
            sqlite3_bind_int64(ins, 1, numero);
            // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on a
            // string that lives for one pass of the loop.
            sqlite3_bind_text(ins, 2, codigo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, descricao.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(ins);
            // A statement must be reset before it can be bound and run again; the reset keeps the
            // old bindings, which the next pass overwrites.
            sqlite3_reset(ins);
            sqlite3_bind_text(upd, 1, codigo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(upd);
            sqlite3_reset(upd);
        }
        // The totals go last because the UPDATE finds its rows by order number: before the inserts
        // it would match none.
        sqlite3_bind_int64(tot, 1, numero);
        sqlite3_step(tot);
        sqlite3_reset(tot);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    // The statements are prepared and finalized outside the loop, so the timing covers binding and
    // running them, not parsing.
    sqlite3_finalize(ins);
    sqlite3_finalize(upd);
    sqlite3_finalize(tot);
}
BENCHMARK(BM_SqlSimples)->Unit(benchmark::kMillisecond)->MinTime(bench::tempo_minimo(2.0));

} // namespace

int main(int argc, char** argv) {
    // The two names must equal the ones the benchmark library composes, minimum time included. A
    // change to MinTime or to a function's name has to be repeated here. The lambda builds the
    // fixture through `dados()`.
    return bench::principal_razao(argc, argv, [] { dados(); }, "BM_ConfirmaPedido/min_time:2.000",
                                  "BM_SqlSimples/min_time:2.000", "Confirmação de " + std::to_string(kLinhas) + " linhas");
}
