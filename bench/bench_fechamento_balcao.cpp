// Closing a 30-line counter sale paid by debit card through the closing's own
// code (sales::fecha_venda_balcao: the open cash register and the five
// receivable names resolved inside the transaction, 30 "RETIRADA BALCÃO"
// movements through the movement owner in a savepoint each with the
// product's cost and the seller's commission, 30 relative stock updates, the
// work table emptied, the cash-register totals, the card receivable at the
// card's net value in the card's account, the next sale number, one
// transaction), beside the same reads and writes as plain prepared SQL in one
// transaction. The sale's lines are written before each run, outside the
// timing. Reports the time of each and their ratio.
//
//   bench_fechamento_balcao      (goal: within 3x of the plain SQL)
#include <benchmark/benchmark.h>
#include <cmath>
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
#include "postagens_medida.h"
#include "razao_sql.h"
#include "core/regras/tabelas_usuario.h"
#include "finance/regras/fechamentos.h"
#include "platform/db/connection.h"
#include "conexao_crua.h"
#include "sales/regras/balcao.h"
#include "sales/regras/fechamento_balcao.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

// Number of lines in the sale, of products seeded (P0 to P29) and of movements expected from
// either benchmark. The plain SQL carries the sale's total as the literal 599.4, which is 30 x
// 19.98, so a change here has to be carried into those literals too.
constexpr int kLinhasBalcao = 30;
// The plain SQL spells this user out as 'SUPERVISOR' in its statements, so the two must change
// together or its updates would match no open register.
const QString kUsuarioBalcao = QStringLiteral("SUPERVISOR");

// Database and open connection shared by both benchmarks. The directory is declared before the
// connection, so destruction in reverse order lets go of the connection before the directory is
// removed. State carries over between runs: movements and receivables pile up and stock goes down,
// while the work table is emptied by each closing.
struct DadosFechamento {
    QTemporaryDir tmp;
    db::Connection c;
    QString tabela;

    DadosFechamento() {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: DadosFechamento");
        core::instala_dados(tmp.path(), QStringLiteral("senha-de-medida"));
        c = db::Connection::open(QDir(tmp.path()).filePath(QStringLiteral("contas.db")), false);
        // The user's own tables are completed just when the first counter table is absent, so an
        // installation that already made them is left as it is.
        if (!c.tableExists(kUsuarioBalcao + QStringLiteral("_balcao1"))) core::completa_tabelas_usuario(c, kUsuarioBalcao);
        tabela = sales::tabela_balcao(kUsuarioBalcao, QStringLiteral("CAIXA1"));
        // These are the names both closings look up: the account, the customer, the shop as
        // origin, the category and the seller. The card has an account of its own, 'Cartões', and
        // a 3 percent discount, so the receivable differs from the sale in both account and value:
        // 599.4 becomes 581.418.
        c.executeScript(QStringLiteral(
            "INSERT INTO caixa (Caixa) VALUES ('Loja');"
            "INSERT INTO caixa (Caixa) VALUES ('Cartões');"
            "INSERT INTO categoria (Categoria, SubCategoria, tipo) VALUES ('Vendas', 'Balcão', 'R');"
            "INSERT INTO companhia (Codigo, Razao, Cliente) VALUES ('Consumidor', 'Consumidor', -1);"
            "INSERT INTO companhia (Codigo, Razao, Origem) VALUES ('LOJA1', 'Loja', -1);"
            "INSERT INTO cartoes (cartao, tipo, caixa, DESCONTO) VALUES ('ELO', 'Débito', 'Cartões', 3);"
            "INSERT INTO vendedor (VENDEDOR, COMISSAO) VALUES ('VEND', 5);"));
        c.execute(QStringLiteral("INSERT INTO documento (Documento) VALUES (?)"), {QStringLiteral("Cartão")});
        // The next sale number is kept by updating an existing row, so one has to be there; an
        // UPDATE on an empty table would change nothing.
        if (c.scalar(QStringLiteral("SELECT count(*) FROM preferencia")).toInt() == 0)
            c.execute(QStringLiteral("INSERT INTO preferencia (balcao) VALUES (0)"));
        // The register has to be open before the first closing: the plain SQL adds its totals to
        // this user's row in fechamentos with ABERTO = -1.
        finance::abre_caixa(c, {1, QDate(2026, 3, 2), QStringLiteral("08:00:00"), kUsuarioBalcao, 0});
        // One transaction spares a commit per product. Each closing takes 2 units of every
        // product, so a stock of 100000 lasts for 50000 closings before it reaches zero.
        db::Transaction t(c);
        for (int i = 0; i < kLinhasBalcao; ++i)
            c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, CUSTO, SALDO, DISPONIVEL) "
                                     "VALUES (?, ?, 'UN', 2.5, 100000, 100000)"),
                      {QStringLiteral("P%1").arg(i), QStringLiteral("Produto %1").arg(i)});
        t.commit();
    }

    // The sale's lines, as the entry line writes them.
    void novas_linhas() {
        // Called by both benchmarks with the clock stopped, because each closing deletes the lines
        // it has consumed.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: as linhas da venda, como a linha de entrada as grava");
        db::Transaction t(c);
        // Each line is 2 x 9.99 = 19.98, or 20.979 with 5 percent IPI, and thirty of them make
        // 599.4. A table name can't be a bound parameter in SQL, so it is placed in the text with
        // arg, while the product's code and description are bound.
        for (int i = 0; i < kLinhasBalcao; ++i)
            c.execute(QStringLiteral("INSERT INTO %1 (CUPOM, COMPANHIA, familia, subfamilia, PRODUTO, DESCRICAO, QTDE, "
                                     "PRECO, VALOR, PRECODESCONTO, VALORCOMDESCONTO, PESOL, UNIDADE, IPI, "
                                     "VALORCOMIPIDESCONTO, ICMS) VALUES ('9', 'Consumidor', 'FAM', 'SUB', ?, ?, 2, "
                                     "9.99, 19.98, 9.99, 19.98, 0.5, 'UN', 5, 20.979, 18)")
                          .arg(tabela),
                      {QStringLiteral("P%1").arg(i), QStringLiteral("Produto %1").arg(i)});
        t.commit();
    }
};

// Builds the fixture on the first call and hands back the same object afterwards, so both
// benchmarks run on one database with the same seeded rows.
DadosFechamento& dados_fechamento() {
    static DadosFechamento d;
    return d;
}

void BM_FechamentoBalcao(benchmark::State& state) {
    DadosFechamento& d = dados_fechamento();
    // The sale is put together once and reused; the lines seen are the one part refreshed in each
    // iteration.
    sales::VendaBalcao v = bench::venda_balcao_cartao(kUsuarioBalcao);
    for (auto _ : state) {
        state.PauseTiming();
        d.novas_linhas();
        // The lines as the window last added them up: the closing compares
        // them with the work table inside its transaction.
        const sales::TotaisBalcao vistos = sales::calc_total_balcao(d.c, d.tabela, 0);
        v.linhas_vistas = vistos.vistas;
        state.ResumeTiming();
        const sales::ResultadoFechamento r = sales::fecha_venda_balcao(d.c, v);
        // A refused or partial closing would do less work and make the ratio look better than it
        // is, so a refusal, a movement count other than 30 or a missing receivable ends the run
        // with an error instead of a time.
        if (r.recusa || r.movimentos != kLinhasBalcao || !r.id_receber) state.SkipWithError("fechamento incompleto");
    }
}
BENCHMARK(BM_FechamentoBalcao)->Unit(benchmark::kMillisecond)->MinTime(bench::tempo_minimo(2.0));

// The same reads and writes as plain prepared statements in one transaction.
void BM_SqlSimplesFechamento(benchmark::State& state) {
    DadosFechamento& d = dados_fechamento();
    const bench::ConexaoCrua crua(d.c);
    sqlite3* h = crua.handle();
    const std::string tabela = d.tabela.toStdString();
    // Compiles a statement once, outside the loop, so that the timing covers running it and not
    // parsing it. Each one goes through confere straight after being prepared, before anything is
    // bound to it.
    auto prepara = [h](const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr);
        bench::ConexaoCrua::confere(h, {s});
        return s;
    };
    // The row read here isn't used afterwards; the statement is run for the cost of the lookup,
    // which the closing also has to make.
    sqlite3_stmt* aberto = prepara("SELECT ABERTURA FROM fechamentos WHERE USUARIO = 'SUPERVISOR' AND ABERTO = -1");
    // Fetches five keys and the seller's commission as a single row. A scalar subquery that finds
    // nothing gives NULL, which SQLite's column functions read as 0. The loop takes the columns by
    // position, 0 to 5, so their order here matters.
    sqlite3_stmt* chaves = prepara(
        "SELECT (SELECT Cod_Caixa FROM caixa WHERE Caixa = 'Loja'), "
        "(SELECT Cod_Comp FROM companhia WHERE Codigo = 'Consumidor'), "
        "(SELECT Cod_Comp FROM companhia WHERE Codigo = 'LOJA1'), "
        "(SELECT Cod_Categ FROM categoria WHERE Categoria = 'Vendas' AND SubCategoria = 'Balcão'), "
        "(SELECT Cod_Documento FROM documento WHERE Documento = 'Cartão'), "
        "(SELECT COMISSAO FROM vendedor WHERE VENDEDOR = 'VEND')");
    // The spread of the total over the lines, which the program writes line
    // by line before it reads them for the movements.
    sqlite3_stmt* parte_le = prepara("SELECT ID_BALCAO, PRECO, QTDE, IPI FROM " + tabela + " ORDER BY ID_BALCAO DESC");
    // The parameters are, in order, the unit price, the line's value, its value with IPI and the
    // line's id.
    sqlite3_stmt* parte_grava = prepara("UPDATE " + tabela +
                                        " SET PRECODESCONTO = ?, VALORCOMDESCONTO = ?, VALORCOMIPIDESCONTO = ? "
                                        "WHERE ID_BALCAO = ?");
    // Runs after parte_grava has gone over the table, so the prices and values it returns are the
    // rounded ones just written in the same transaction. The loop reads the columns by index, from
    // 0 for FAMILIA to 11 for PESOL.
    sqlite3_stmt* linhas = prepara("SELECT FAMILIA, SUBFAMILIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, PRECODESCONTO, "
                                   "VALORCOMDESCONTO, IPI, VALORCOMIPIDESCONTO, ICMS, PESOL FROM " +
                                   tabela + " ORDER BY ID_BALCAO DESC, PRODUTO");
    // Should a code occur more than once, the product with the lowest COD_PROD supplies the cost.
    sqlite3_stmt* custo = prepara("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = ? ORDER BY COD_PROD LIMIT 1");
    // What varies by line is numbered ?1 to ?17 and what is the same for the whole sale is written
    // in the text, such as the commission of 5 and the total of 599.4. Those constants have to
    // agree with the fixture's rows.
    sqlite3_stmt* mov = prepara(
        "INSERT INTO MOVIMENTO (status, movimento, PEDIDO, FAMILIA, SUBFAMILIA, COMPANHIA, comissao, VALORCOMISSAO, "
        "VENDEDOR_VENDA, data, origem, RAZAO_MOV, PRODUTO, DESCRICAO, UNIDADE, QTDE, preco, valor, ipi, ipi_valor, "
        "valor_c_ipi, icms, icms_valor, pesol, totalnota, custo, custo_total, Usuario, Data_Usu, Hora_Usu, "
        "FECHAMENTO, DOCUMENTO, flag) VALUES ('RETIRADA BALCÃO', '9', '9', ?1, ?2, 'Consumidor', 5, ?3, 'VEND', "
        "'2026-03-02', 'LOJA1', 'Consumidor', ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, 599.4, ?16, ?17, "
        "'SUPERVISOR', '2026-03-02', '10:00:00', '1', 'CARTÃO', 0)");
    // The numbered ?1 appears twice, so one bind lowers both balances. The change is relative, and
    // COALESCE makes a NULL balance count as 0, where NULL minus a quantity would stay NULL.
    sqlite3_stmt* estoque =
        prepara("UPDATE PRODUTOS SET SALDO = COALESCE(SALDO, 0) - ?1, DISPONIVEL = COALESCE(DISPONIVEL, 0) - ?1 "
                "WHERE CODIGO = ?2");
    sqlite3_stmt* esvazia = prepara("DELETE FROM " + tabela);
    // One amount goes to three totals, the sales, the register's balance and the card column, in
    // the user's open row.
    sqlite3_stmt* caixa = prepara(
        "UPDATE fechamentos SET TOTAL_VENDA = COALESCE(TOTAL_VENDA, 0) + ?1, SALDO_CAIXA = COALESCE(SALDO_CAIXA, 0) "
        "+ ?1, cartao = COALESCE(cartao, 0) + ?1 WHERE USUARIO = 'SUPERVISOR' AND ABERTO = -1");
    // With the LEFT JOIN the card's row comes back even if its account isn't in caixa; the key is
    // then NULL, reads as 0, and the receivable falls back to the shop's account.
    sqlite3_stmt* cartao = prepara("SELECT c.DESCONTO, x.Cod_Caixa FROM cartoes c LEFT JOIN caixa x ON x.Caixa = "
                                   "c.caixa WHERE c.cartao = 'ELO'");
    // Keeps both figures: the net value in ?6 and the full 599.4 in VALOR_ORIGINAL.
    sqlite3_stmt* receber = prepara(
        "INSERT INTO receber (Vencimento, emissao, Cod_Comp, Cod_Caixa, Documento, Cod_Origem, Cod_Categ, Valor, "
        "NDoc, Pedido, Cod_Status, lote, Usuario, Data_Usu, Hora_Usu, Extenso, VALOR_ORIGINAL, CARTAO_REC, OBS_CONTA) "
        "VALUES ('2026-04-10', '2026-03-02', ?1, ?2, ?3, ?4, ?5, ?6, '', '9', 1, 'Sim', 'SUPERVISOR', '2026-03-02', "
        "'10:00:00', '', 599.4, 'ELO', '')");
    // Picks the row with the lowest id, the same one le_numero reads back by ordering on id and
    // taking the first.
    sqlite3_stmt* numero = prepara("UPDATE preferencia SET balcao = COALESCE(balcao, 0) + 1 WHERE id_preferencia = "
                                   "(SELECT MIN(id_preferencia) FROM preferencia)");
    sqlite3_stmt* le_numero = prepara("SELECT balcao FROM preferencia ORDER BY id_preferencia LIMIT 1");
    // Runs a statement once and resets it for the next use; its bindings survive the reset. It
    // suits statements whose result isn't needed, since the current row can't be read after the
    // reset.
    auto passo = [](sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    for (auto _ : state) {
        state.PauseTiming();
        d.novas_linhas();
        state.ResumeTiming();
        // IMMEDIATE takes the write lock at once, so the reads that follow and the writes based on
        // them fall under the same lock, and the whole closing costs one commit.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_step(aberto);
        sqlite3_reset(aberto);
        // The keys are copied into variables before the reset, which ends the row they are read
        // from.
        sqlite3_step(chaves);
        const sqlite3_int64 k_caixa = sqlite3_column_int64(chaves, 0), k_comp = sqlite3_column_int64(chaves, 1),
                            k_origem = sqlite3_column_int64(chaves, 2), k_categ = sqlite3_column_int64(chaves, 3),
                            k_doc = sqlite3_column_int64(chaves, 4);
        const double comissao = sqlite3_column_double(chaves, 5);
        sqlite3_reset(chaves);
        // The table is updated while it is being read. The update leaves ID_BALCAO alone, and that
        // is the column the read is ordered by. For a price of 9.99, a quantity of 2 and 5 percent
        // IPI, the value is 19.98 and the value with IPI goes from 20.979 to 20.98.
        while (sqlite3_step(parte_le) == SQLITE_ROW) {
            const double p = std::round(sqlite3_column_double(parte_le, 1) * 1000) / 1000,
                         q = sqlite3_column_double(parte_le, 2), ipi = sqlite3_column_double(parte_le, 3);
            sqlite3_bind_double(parte_grava, 1, p);
            sqlite3_bind_double(parte_grava, 2, std::round(p * q * 100) / 100);
            sqlite3_bind_double(parte_grava, 3, std::round((1 + ipi / 100) * p * q * 100) / 100);
            sqlite3_bind_value(parte_grava, 4, sqlite3_column_value(parte_le, 0));
            passo(parte_grava);
        }
        sqlite3_reset(parte_le);
        int n = 0;
        while (sqlite3_step(linhas) == SQLITE_ROW) {
            // Copied because the pointer SQLite returns stops being valid at the next step of
            // linhas, and the code is bound to three other statements below.
            const std::string produto = reinterpret_cast<const char*>(sqlite3_column_text(linhas, 2));
            const double q = sqlite3_column_double(linhas, 5), p = sqlite3_column_double(linhas, 6),
                         valor = sqlite3_column_double(linhas, 7), ipi = sqlite3_column_double(linhas, 8),
                         icms = sqlite3_column_double(linhas, 10);
            sqlite3_bind_text(custo, 1, produto.c_str(), -1, SQLITE_TRANSIENT);
            // A product that isn't found costs 0 and the movement is still written.
            const double c = sqlite3_step(custo) == SQLITE_ROW ? sqlite3_column_double(custo, 0) : 0;
            sqlite3_reset(custo);
            // Family and subfamily pass from columns 0 and 1 to parameters 1 and 2 as SQLite
            // values, so a NULL stays NULL.
            for (int i : {1, 2}) sqlite3_bind_value(mov, i, sqlite3_column_value(linhas, i - 1));
            // The commission is a percentage of the discounted value: 5 x 19.98 / 100 = 0.999.
            sqlite3_bind_double(mov, 3, comissao * valor / 100);
            sqlite3_bind_text(mov, 4, produto.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_value(mov, 5, sqlite3_column_value(linhas, 3));
            sqlite3_bind_value(mov, 6, sqlite3_column_value(linhas, 4));
            sqlite3_bind_double(mov, 7, q);
            sqlite3_bind_double(mov, 8, p);
            sqlite3_bind_double(mov, 9, valor);
            sqlite3_bind_double(mov, 10, ipi);
            // The tax is worked out on quantity times price and not rounded: 2 x 9.99 x 5 / 100 =
            // 0.999 for IPI, and 3.5964 for ICMS at 18 percent.
            sqlite3_bind_double(mov, 11, q * p * ipi / 100);
            sqlite3_bind_value(mov, 12, sqlite3_column_value(linhas, 9));
            sqlite3_bind_double(mov, 13, icms);
            sqlite3_bind_double(mov, 14, q * p * icms / 100);
            sqlite3_bind_value(mov, 15, sqlite3_column_value(linhas, 11));
            sqlite3_bind_double(mov, 16, c);
            sqlite3_bind_double(mov, 17, c * q);
            passo(mov);
            sqlite3_bind_double(estoque, 1, q);
            sqlite3_bind_text(estoque, 2, produto.c_str(), -1, SQLITE_TRANSIENT);
            passo(estoque);
            ++n;
        }
        sqlite3_reset(linhas);
        // The table may be emptied now that the loop over its lines has ended and its statement is
        // reset.
        passo(esvazia);
        sqlite3_bind_double(caixa, 1, 599.4);
        passo(caixa);
        sqlite3_step(cartao);
        const double desconto = sqlite3_column_double(cartao, 0);
        const sqlite3_int64 conta_cartao = sqlite3_column_int64(cartao, 1);
        sqlite3_reset(cartao);
        sqlite3_bind_int64(receber, 1, k_comp);
        // Zero stands for a card without an account, in which case the shop's account takes the
        // receivable.
        sqlite3_bind_int64(receber, 2, conta_cartao ? conta_cartao : k_caixa);
        sqlite3_bind_int64(receber, 3, k_doc);
        sqlite3_bind_int64(receber, 4, k_origem);
        sqlite3_bind_int64(receber, 5, k_categ);
        // The card's discount is taken off the total: 599.4 x (1 - 3 / 100) = 581.418.
        sqlite3_bind_double(receber, 6, 599.4 * (1 - desconto / 100));
        passo(receber);
        passo(numero);
        passo(le_numero);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        // Holds this side to the same 30 lines as the closing, so that the two times are for equal
        // work.
        if (n != kLinhasBalcao) state.SkipWithError("fechamento incompleto");
    }
    // Every statement made by prepara has to be in this list, as nothing else finalizes them; it
    // is done while crua is still in scope.
    for (sqlite3_stmt* s : {aberto, chaves, parte_le, parte_grava, linhas, custo, mov, estoque, esvazia, caixa, cartao, receber, numero, le_numero})
        sqlite3_finalize(s);
}
BENCHMARK(BM_SqlSimplesFechamento)->Unit(benchmark::kMillisecond)->MinTime(bench::tempo_minimo(2.0));

} // namespace

int main(int argc, char** argv) {
    // The two names are the ones the library reports, with the minimum time as a suffix, so they
    // must follow the benchmarks' function names and the 2.0 given to tempo_minimo at
    // registration.
    return bench::principal_razao(argc, argv, [] { dados_fechamento(); }, "BM_FechamentoBalcao/min_time:2.000",
                                  "BM_SqlSimplesFechamento/min_time:2.000", "Fechamento de " + std::to_string(kLinhasBalcao) + " linhas");
}
