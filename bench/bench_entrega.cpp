// Delivering a 50-line sales order as a whole through the order's own code
// (sales::entrega_pedido: the pending lines read with what their movements
// copy, each product's counters and last-delivery columns, one "RETIRADA
// PEDIDO" movement per line through the movement owner, each line marked,
// one transaction),
// beside the same writes as plain prepared SQL in one transaction (the
// pending lines read, 50 product updates, 50 movement rows copied from their
// lines, 50 line updates). A fresh order is written before each run, outside
// the timing. Reports the time of each and their ratio.
//
//   bench_entrega            (goal: within 3x of the plain SQL)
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
#include "sales/regras/entrega.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

// Also the number of products and the count both benchmarks must reach, or the run is marked as
// failed.
constexpr int kLinhas = 50;

// Both benchmarks use this one database, so the orders and movements left by the first are there
// when the second runs.
struct DadosEntrega {
    QTemporaryDir tmp;
    db::Connection c;
    // Fixed, and repeated as literals in the plain movement insert, so both sides stamp the same
    // user, date and time.
    sales::CarimboPedido carimbo{QStringLiteral("SUPERVISOR"), QDate(2026, 3, 2), QTime(9, 30)};
    // Raised before use, so the first order is 1001 and no number comes twice.
    qint64 numero = 1000;

    DadosEntrega() {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: DadosEntrega");
        core::instala_dados(tmp.path(), QStringLiteral("senha-de-medida"));
        c = db::Connection::open(QDir(tmp.path()).filePath(QStringLiteral("contas.db")), false);
        c.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Estado) VALUES ('CLI', 'Cliente', 'SP')"));
        db::Transaction t(c);
        // Products P0 to P49 match the order's lines one to one. Each order takes 2 of each
        // product, so a stock of 100000 lasts 50000 orders.
        for (int i = 0; i < kLinhas; ++i)
            c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, CUSTO, SALDO, DISPONIVEL, "
                                     "PENDENTE_VENDA, PENDENTE_compra) VALUES (?, ?, 'UN', 2.5, 100000, 100000, 0, 0)"),
                      {QStringLiteral("P%1").arg(i), QStringLiteral("Produto %1").arg(i)});
        t.commit();
    }

    // A new pending order of kLinhas lines; answers its number.
    QString novo_pedido() {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: novo_pedido");
        const QString venda = QString::number(++numero);
        db::Transaction t(c);
        // Each line orders 3 with 1 already delivered, which leaves 2 to deliver; its value is 3 x
        // 9.99 = 29.97.
        for (int i = 0; i < kLinhas; ++i)
            c.execute(QStringLiteral("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, "
                                     "QTDE_ENTREGUE, PRECO, VALOR, IPI, ICMS, COMISSAO, VALORCOMISSAO, TOTALNOTA, "
                                     "STATUS, VENDEDOR_VENDA, ORIGEM_VENDA, FAMILIA, SUBFAMILIA, NOTA) VALUES "
                                     "(?, 'CLI', ?, ?, 'UN', 3, 1, 9.99, 29.97, 5, 18, 5, 1.5, 1500, 'PENDENTE', "
                                     "'VEND', 'ORI', 'FAM', 'SUB', 0)"),
                      {venda, QStringLiteral("P%1").arg(i), QStringLiteral("Produto %1").arg(i)});
        // The order is committed here, so the delivery that follows starts its own transaction.
        t.commit();
        return venda;
    }
};

DadosEntrega& dados_entrega() {
    static DadosEntrega d;
    return d;
}

void BM_EntregaPedido(benchmark::State& state) {
    DadosEntrega& d = dados_entrega();
    for (auto _ : state) {
        state.PauseTiming();
        const QString venda = d.novo_pedido();
        state.ResumeTiming();
        // The answer is compared with the number of lines, so a delivery that missed some is
        // reported as an error and not as a fast time.
        if (sales::entrega_pedido(d.c, venda, QStringLiteral("CLI"), QDate(2026, 3, 10), d.carimbo) != kLinhas)
            state.SkipWithError("entrega incompleta");
    }
}
BENCHMARK(BM_EntregaPedido)->Unit(benchmark::kMillisecond)->MinTime(bench::tempo_minimo(2.0));

// The same writes as plain prepared statements in one transaction.
void BM_SqlSimplesEntrega(benchmark::State& state) {
    DadosEntrega& d = dados_entrega();
    // The statements are prepared once, outside the timing, so the loop measures their running and
    // not their parsing.
    const bench::ConexaoCrua crua(d.c);
    sqlite3* h = crua.handle();
    sqlite3_stmt *sel = nullptr, *prod = nullptr, *mov = nullptr, *lin = nullptr;
    // The unary plus keeps SQLite from using an index for STATUS or COMPANHIA, which leaves VENDA
    // as the column to search by.
    sqlite3_prepare_v2(h,
                       // Planned as the program plans it: through the order's
                       // number, the state and the customer only checked.
                       "SELECT ID_VENDA, PRODUTO, QTDE, QTDE_ENTREGUE, VALOR FROM VENDA WHERE VENDA = ? AND "
                       "+STATUS = 'PENDENTE' AND +COMPANHIA = 'CLI' ORDER BY ID_VENDA",
                       -1, &sel, nullptr);
    // The right-hand sides see the row as it was before the update, so DISPONIVEL has to repeat
    // the new SALDO and PENDENTE_VENDA in full. A first delivery with ?1 = 2 gives SALDO 99998,
    // PENDENTE_VENDA -2 and DISPONIVEL 99998 + 0 - (-2) = 100000. The last-order count rises by 1
    // and its quantity by ?2 = 3, the ordered amount and not the delivered one.
    sqlite3_prepare_v2(h,
                       "UPDATE PRODUTOS SET SALDO = COALESCE(SALDO, 0) - ?1, PENDENTE_VENDA = "
                       "COALESCE(PENDENTE_VENDA, 0) - ?1, DISPONIVEL = (COALESCE(SALDO, 0) - ?1) + "
                       "COALESCE(PENDENTE_compra, 0) - (COALESCE(PENDENTE_VENDA, 0) - ?1), NUMPEDvenda = "
                       "COALESCE(NUMPEDvenda, 0) + 1, QTDPEDvenda = COALESCE(QTDPEDvenda, 0) + ?2, DATAULTIMAvenda = "
                       "'2026-03-10', VALORULTIMAvenda = ?3 WHERE CODIGO = ?4",
                       -1, &prod, nullptr);
    // Copies the movement from the line and its product inside SQLite, with amounts worked out
    // again for the quantity delivered. For ?1 = 2: valor 19.98, ipi_valor 0.999, valor_c_ipi
    // 20.979, icms_valor 3.5964 and custo_total 5. The left join still writes a movement for a
    // line whose product is not registered, with no cost.
    sqlite3_prepare_v2(
        h,
        "INSERT INTO MOVIMENTO (status, movimento, PEDIDO, FAMILIA, SUBFAMILIA, COMPANHIA, PLACA_VEICULO, UF_VEICULO, "
        "comissao, VALORCOMISSAO, VENDEDOR_VENDA, data, origem, RAZAO_MOV, NOTA, PRODUTO, DESCRICAO, observacao, "
        "UNIDADE, QTDE, preco, valor, ipi, ipi_valor, valor_c_ipi, icms, icms_valor, NATUREZA, CFOP, TRANSPORTADORA, "
        "pesol, pesob, DATAA, DATAB, DATAC, DATAD, DATAE, DATAF, VALORA, VALORB, VALORC, VALORD, VALORE, VALORF, "
        "totalnota, OUTRAS_DESPESAS, FRETE, SEGURO, TIPOFRETE, QUANTIDADE, MARCA, ESPECIE, custo, custo_total, "
        "Usuario, Data_Usu, Hora_Usu) "
        "SELECT 'RETIRADA PEDIDO', v.VENDA, v.VENDA, v.FAMILIA, v.SUBFAMILIA, v.COMPANHIA, v.PLACA_VEICULO, "
        "v.UF_VEICULO, v.COMISSAO, v.VALORCOMISSAO, v.VENDEDOR_VENDA, '2026-03-10', v.ORIGEM_VENDA, "
        "(SELECT Razao FROM companhia WHERE Codigo = v.COMPANHIA AND Razao <> '' LIMIT 1), v.NOTA, v.PRODUTO, "
        "v.DESCRICAO, v.OBSERVACAO, v.UNIDADE, ?1, v.PRECO, v.PRECO * ?1, v.IPI, v.PRECO * ?1 * v.IPI / 100, "
        "v.PRECO * ?1 * v.IPI / 100 + v.PRECO * ?1, v.ICMS, v.PRECO * ?1 * v.ICMS / 100, v.NATUREZA, v.CFOP, "
        "v.TRANSPORTADORA, v.PESOL, v.PESOB, v.DATAA, v.DATAB, v.DATAC, v.DATAD, v.DATAE, v.DATAF, v.VALORA, "
        "v.VALORB, v.VALORC, v.VALORD, v.VALORE, v.VALORF, v.TOTALNOTA, v.OUTRAS_DESPESAS, v.FRETE, v.SEGURO, "
        "v.TIPOFRETE, v.QUANTIDADE, v.MARCA, v.ESPECIE, p.CUSTO, p.CUSTO * ?1, 'SUPERVISOR', '2026-03-02', "
        "'09:30:00' FROM VENDA v LEFT JOIN PRODUTOS p ON p.CODIGO = v.PRODUTO WHERE v.ID_VENDA = ?2",
        -1, &mov, nullptr);
    // Takes the order number alone and marks all pending lines at once, so it has to run after the
    // loop that reads them as pending.
    sqlite3_prepare_v2(h,
                       "UPDATE VENDA SET STATUS = 'ENTREGUE', QTDE_ENTREGUE = QTDE, DATA_ENTREGA = '2026-03-10' "
                       "WHERE VENDA = ? AND +STATUS = 'PENDENTE' AND +COMPANHIA = 'CLI'",
                       -1, &lin, nullptr);
    bench::ConexaoCrua::confere(h, {sel, prod, mov, lin});
    for (auto _ : state) {
        state.PauseTiming();
        const std::string venda = d.novo_pedido().toStdString();
        state.ResumeTiming();
        // IMMEDIATE takes the write lock at the start, instead of at the first update after
        // reading has begun.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(sel, 1, venda.c_str(), -1, SQLITE_TRANSIENT);
        int n = 0;
        // The reading stays open while the loop writes to PRODUTOS and MOVIMENTO. VENDA, the table
        // being read, is left alone until the loop ends.
        while (sqlite3_step(sel) == SQLITE_ROW) {
            const sqlite3_int64 id = sqlite3_column_int64(sel, 0);
            // SQLite's text pointer lasts only until the statement moves on, so the code is
            // copied.
            const std::string produto = reinterpret_cast<const char*>(sqlite3_column_text(sel, 1));
            const double qtde = sqlite3_column_double(sel, 2);
            // What is still to deliver: 3 - 1 = 2. Stock and movement use this; the last-order
            // quantity uses the full 3.
            const double q = qtde - sqlite3_column_double(sel, 3);
            sqlite3_bind_double(prod, 1, q);
            sqlite3_bind_double(prod, 2, qtde);
            sqlite3_bind_double(prod, 3, sqlite3_column_double(sel, 4));
            sqlite3_bind_text(prod, 4, produto.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(prod);
            // A statement has to be reset before its parameters can be bound again for the next
            // line.
            sqlite3_reset(prod);
            sqlite3_bind_double(mov, 1, q);
            sqlite3_bind_int64(mov, 2, id);
            sqlite3_step(mov);
            sqlite3_reset(mov);
            ++n;
        }
        // Ends the reading of VENDA before its lines are updated and the transaction is committed.
        sqlite3_reset(sel);
        // The lines delivered in one statement, as the program writes them.
        sqlite3_bind_text(lin, 1, venda.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(lin);
        sqlite3_reset(lin);
        // The commit falls inside the timing, since the program's delivery is also timed with its
        // transaction.
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        if (n != kLinhas) state.SkipWithError("entrega incompleta");
    }
    // Statements must be finalized while their connection still exists, so this comes before crua
    // goes out of scope.
    for (sqlite3_stmt* s : {sel, prod, mov, lin}) sqlite3_finalize(s);
}
BENCHMARK(BM_SqlSimplesEntrega)->Unit(benchmark::kMillisecond)->MinTime(bench::tempo_minimo(2.0));

} // namespace

int main(int argc, char** argv) {
    // The two names must match the registered ones exactly, with the suffix the library adds for
    // MinTime(2.0); changing that time above means changing them here.
    return bench::principal_razao(argc, argv, [] { dados_entrega(); }, "BM_EntregaPedido/min_time:2.000",
                                  "BM_SqlSimplesEntrega/min_time:2.000", "Entrega de " + std::to_string(kLinhas) + " linhas");
}
