// The postings and the lists at 1x, 10x and 100x of the other benchmarks'
// data: a shop of 50,000 products, 100,000 receivables of 500 customers and
// a customer with 5,000 order lines (1,000 of them pending), then ten and a
// hundred times as much, generated inside SQLite (recursive CTEs) in a fresh
// data folder for each scale and thrown away after it. At each scale:
//  - CodigoDigitado: the counter sale's product box looking a code up
//    (registers::le_produto_por_codigo_ou_fabricante: a product's code, a
//    maker's code, a code no product has);
//  - FechamentoBalcao: the counter-sale closing of 30 lines;
//  - Entrega: the delivery of a 50-line order of the customer whose history
//    grows;
//  - ConfirmaPedido: the 50-line sales-order save;
//  - ListaReceber: the receivables list of one customer, open, due in 90
//    days, read as the window reads it;
// each beside its plain-SQL floor (the same statements, prepared once, on
// the same data). The table at the end gives each step's CPU time at every
// scale and its growth from 1x, beside the floor's: a step whose growth
// runs ahead of its floor's reads what it does not show.
//
//   bench_escala                      (1x, 10x and 100x)
//   ORVALTA_ESCALAS=1,10 bench_escala (the scales to run)
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTime>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "ensaio.h"
#include "core/regras/instalacao.h"
#include "core/regras/tabelas_usuario.h"
#include "finance/regras/fechamentos.h"
#include "finance/regras/filtro_contas.h"
#include "leitura_crua.h"
#include "postagens_medida.h"
#include "platform/db/connection.h"
#include "conexao_crua.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "registers/regras/produtos.h"
#include "sales/regras/balcao.h"
#include "sales/regras/entrega.h"
#include "sales/regras/fechamento_balcao.h"
#include "sales/regras/pedido_confirmacao.h"
#include "sales/regras/pedido_itens.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

// Times five shop operations against hand-written SQL equivalents while the database grows, and
// prints how much slower each one gets. main registers the kPassos entries for one scale after
// another, and each benchmark function asks escala() for the data set of its scale, which is built
// on first use and shared by the runs that follow. Later runs therefore meet rows that earlier
// ones wrote, so the functions that write add fresh lines or take a new order number at each
// iteration. EscalaReporter collects the CPU times as runs end and prints the growth table after
// the last one.
constexpr int kProdutos = 50000, kContas = 100000, kCompanhias = 500, kLinhasCliente = 5000;
constexpr int kLinhasPedido = 50, kLinhasBalcao = 30;
const QString kUsuario = QStringLiteral("SUPERVISOR");

// A prepared statement of the floors, finalized at the end of its scope.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* h, const std::string& sql) {
        sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr);
        bench::ConexaoCrua::confere(h, {s});
    }
    ~Stmt() { sqlite3_finalize(s); }
    // Not copyable: two copies would hold the same handle and finalize it twice.
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    // Runs the statement once and makes it ready for the next use. The reset keeps the bound
    // values, so a caller binds again only what changes. For a SELECT this reads the first row at
    // most.
    void passo() {
        sqlite3_step(s);
        sqlite3_reset(s);
    }
};

// One scale's data folder.
struct Escala {
    int fator;
    // Declared ahead of the connection on purpose: members are destroyed in reverse order, so the
    // connection goes before the folder holding its database is removed.
    QTemporaryDir tmp;
    db::Connection c;
    QString balcao;
    // Last order number handed out, shared by the delivery and the order-save benchmarks and by
    // their floors. It starts well above the generated orders, which run from 1000000 to 1099999
    // at 100x (500,000 lines, five to an order), so a new order never picks up generated lines.
    qint64 numero = 9000000;
    sales::CabecalhoPedido cab;
    sales::CarimboPedido carimbo{kUsuario, QDate(2026, 3, 2), QTime(9, 30)};

    // Builds everything the benchmarks of one scale need: the installed data folder, the small
    // registers, the generated rows, and the working lines of one sales order. It is slow at the
    // larger scales, which is why escala() keeps the result between runs.
    explicit Escala(int f) : fator(f) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: a loja de medida, na escala pedida");
        std::fprintf(stderr, "Gerando os dados de %dx...\n", fator);
        core::instala_dados(tmp.path(), QStringLiteral("senha-de-medida"));
        c = db::Connection::open(QDir(tmp.path()).filePath(QStringLiteral("contas.db")), false);
        if (!c.tableExists(kUsuario + QStringLiteral("_balcao1"))) core::completa_tabelas_usuario(c, kUsuario);
        // The name of the counter-sale table for this user and register. It is spliced into the
        // SQL text wherever it is used, because SQLite cannot bind a table name as a parameter.
        balcao = sales::tabela_balcao(kUsuario, QStringLiteral("CAIXA1"));
        // Row count at this scale, as text for the script below: 50,000 products at 10x give
        // "500000". The product is taken in 64 bits.
        const auto n = [this](int base) { return QString::number(qint64(base) * fator); };
        c.executeScript(QStringLiteral(
            "INSERT INTO caixa (Caixa) VALUES ('Loja');"
            "INSERT INTO caixa (Caixa) VALUES ('Cartões');"
            "INSERT INTO categoria (Categoria, SubCategoria, tipo) VALUES ('Vendas', 'Balcão', 'R');"
            "INSERT INTO companhia (Codigo, Razao, Cliente, Estado) VALUES ('Consumidor', 'Consumidor', -1, 'SP');"
            "INSERT INTO companhia (Codigo, Razao, Origem) VALUES ('LOJA1', 'Loja', -1);"
            "INSERT INTO companhia (Codigo, Razao, Cliente, Estado) VALUES ('CLI', 'Cliente', -1, 'SP');"
            "INSERT INTO cartoes (cartao, tipo, caixa, DESCONTO) VALUES ('ELO', 'Débito', 'Cartões', 3);"
            "INSERT INTO vendedor (VENDEDOR, COMISSAO) VALUES ('VEND', 5);"
            "INSERT INTO documento (Documento) VALUES ('Cartão');"));
        // The closing's floor numbers its sale with an UPDATE of this table, which would touch no
        // row if it were empty. A row is added only when there is none, so that an installed one
        // is not doubled.
        if (c.scalar(QStringLiteral("SELECT count(*) FROM preferencia")).toInt() == 0)
            c.execute(QStringLiteral("INSERT INTO preferencia (balcao) VALUES (0)"));
        // Opened for the same user whose open register the closing's floor reads and updates.
        finance::abre_caixa(c, {1, QDate(2026, 3, 2), QStringLiteral("08:00:00"), kUsuario, 0});
        db::Transaction t(c);
        // The scale multiplies products, receivables and order lines but not customers, so each of
        // the 500 customers owns 200 receivables at 1x and 2,000 at 10x. Their codes run from 1001
        // to 1500, which is what 1001 + i % 500 yields. Every fifth order line is pending with
        // nothing delivered; the rest are delivered in full. In the SQL, a modulo sign followed by
        // a space is left alone by arg(), while %1 to %5 are replaced.
        c.executeScript(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1) "
                "INSERT INTO PRODUTOS (CODIGO, CODIGOFABRICANTE, DESCRICAO, UNIDADE, familia, subfamilia, PRECO1, "
                "CUSTO, SALDO, DISPONIVEL, PENDENTE_VENDA, PENDENTE_compra, PESO_L, PESO_B) "
                "SELECT 'P' || i, 'F' || i, 'Produto ' || i, 'UN', 'FAM', 'SUB', 10, 2.5, 1000000, 1000000, 0, 0, "
                "0.5, 0.6 FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                "INSERT INTO companhia (Cod_Comp, Codigo, Razao, Cliente, Estado) "
                "SELECT 1000 + i, 'CLI' || substr('0000' || i, -4), 'Cliente ' || i || ' Comércio Ltda', -1, 'SP' "
                "FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %3 - 1) "
                "INSERT INTO receber (Vencimento, emissao, Recebimento, Cod_Comp, Cod_Origem, Cod_Caixa, Cod_Categ, "
                "Documento, Cod_Status, Valor, VALOR_ORIGINAL, Extenso, NDoc, Pedido, obs_conta, VENDEDOR_VENDA, "
                "comissao, VALORCOMISSAO, base_comissao, Selecionado) "
                "SELECT date('2024-01-01', '+' || (i % 1000) || ' days'), "
                "date('2024-01-01', '+' || (i % 1000 - 30) || ' days'), "
                "CASE WHEN i % 8 IN (3, 4) THEN date('2024-01-01', '+' || (i % 1000 + 2) || ' days') END, "
                "1001 + i % %2, "
                "(SELECT Cod_Comp FROM companhia WHERE Codigo = 'LOJA1'), 1 + i % 2, 1, 1, "
                "CASE i % 8 WHEN 3 THEN 3 WHEN 4 THEN 3 WHEN 5 THEN 5 WHEN 6 THEN 6 ELSE 1 END, "
                "50 + (i % 997) * 3.75, 50 + (i % 997) * 3.75, 'Valor por extenso da conta', 'NF' || i, "
                "CAST(i / 3 AS TEXT), CASE WHEN i % 7 = 0 THEN 'observação da conta' END, 'VEND' || (i % 12), 5, "
                "(50 + (i % 997) * 3.75) * 0.05, 100, -1 FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %4 - 1) "
                "INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, QTDE_ENTREGUE, PRECO, VALOR, "
                "IPI, ICMS, COMISSAO, VALORCOMISSAO, TOTALNOTA, STATUS, VENDEDOR_VENDA, ORIGEM_VENDA, FAMILIA, "
                "SUBFAMILIA, NOTA, DATA) "
                "SELECT CAST(1000000 + i / 5 AS TEXT), 'CLI', 'P' || (i % %5), 'Produto ' || (i % %5), 'UN', 3, "
                "CASE WHEN i % 5 = 0 THEN 0 ELSE 3 END, 9.99, 29.97, 5, 18, 5, 1.5, 150, "
                "CASE WHEN i % 5 = 0 THEN 'PENDENTE' ELSE 'ENTREGUE' END, 'VEND', 'ORI', 'FAM', 'SUB', 0, "
                "date('2020-01-01', '+' || (i / 50) || ' days') FROM n;")
                .arg(n(kProdutos), QString::number(kCompanhias), n(kContas), n(kLinhasCliente), n(kProdutos)));
        t.commit();
        // The order head used by every save, with amounts typed the Brazilian way. Its number is
        // only a placeholder: BM_ConfirmaPedido puts a new one in before each save.
        cab = {QStringLiteral("0"), QStringLiteral("02/03/2026"), QStringLiteral("CLI"), QString(),
               QStringLiteral("10,00"), QString(), QStringLiteral("Obs"), QStringLiteral("VEND"),
               QStringLiteral("5,00"), QStringLiteral("0,00"), QStringLiteral("0"), QStringLiteral("0,00")};
        // Cleared first so that the order holds exactly the kLinhasPedido lines added next. They
        // are entered once per scale and not again between saves, so BM_ConfirmaPedido depends on
        // a save leaving them in place; its line count would show it if one did not.
        sales::esvazia_trabalho(c, kUsuario);
        for (int i = 0; i < kLinhasPedido; ++i)
            sales::inclui_item(c, kUsuario, cab,
                               {codigo(i), QStringLiteral("Produto %1").arg(i), QStringLiteral("UN"),
                                QStringLiteral("3,00"), QStringLiteral("9,99"), QStringLiteral("29,97"),
                                QStringLiteral("5,00"), QStringLiteral("18,00")},
                               0.5, carimbo);
        std::fprintf(stderr, "Dados de %dx prontos.\n", fator);
    }

    // The products the postings' lines take: spread over the register.
    QString codigo(int i) const { return QStringLiteral("P%1").arg(qint64(i) * 997 * fator % (qint64(kProdutos) * fator)); }

    // A new pending order of the customer; answers its number.
    QString novo_pedido() {
        // Raised before use, so the first order is 9000001 and no number is given twice within a
        // scale.
        const QString venda = QString::number(++numero);
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: um pedido pendente do cliente, para a entrega");
        db::Transaction t(c);
        // Each line orders 3 and has 1 already delivered, which leaves 2 to deliver. The delivery
        // thus has to work with the remainder and not with the ordered quantity.
        for (int i = 0; i < kLinhasPedido; ++i)
            c.execute(QStringLiteral("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, "
                                     "QTDE_ENTREGUE, PRECO, VALOR, IPI, ICMS, COMISSAO, VALORCOMISSAO, TOTALNOTA, "
                                     "STATUS, VENDEDOR_VENDA, ORIGEM_VENDA, FAMILIA, SUBFAMILIA, NOTA) VALUES "
                                     "(?, 'CLI', ?, 'Produto', 'UN', 3, 1, 9.99, 29.97, 5, 18, 5, 1.5, 1500, "
                                     "'PENDENTE', 'VEND', 'ORI', 'FAM', 'SUB', 0)"),
                      {venda, codigo(i)});
        t.commit();
        return venda;
    }

    // The counter sale's lines, as its entry line writes them.
    void linhas_balcao() {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: as linhas da venda no balcão, como a linha de entrada as grava");
        db::Transaction t(c);
        // Each line sells 2 at 9.99, which is 19.98, or 20.979 with the 5% IPI. Thirty lines come
        // to 599.40 before IPI, the amount the closing's floor adds to the register.
        for (int i = 0; i < kLinhasBalcao; ++i)
            c.execute(QStringLiteral("INSERT INTO %1 (CUPOM, COMPANHIA, familia, subfamilia, PRODUTO, DESCRICAO, QTDE, "
                                     "PRECO, VALOR, PRECODESCONTO, VALORCOMDESCONTO, PESOL, UNIDADE, IPI, "
                                     "VALORCOMIPIDESCONTO, ICMS) VALUES ('9', 'Consumidor', 'FAM', 'SUB', ?, 'Produto', "
                                     "2, 9.99, 19.98, 9.99, 19.98, 0.5, 'UN', 5, 20.979, 18)")
                          .arg(balcao),
                      {codigo(i)});
        t.commit();
    }
};

// The scale being measured; the one before is thrown away with its folder.
Escala& escala(int fator) {
    static std::unique_ptr<Escala> atual;
    if (!atual || atual->fator != fator) {
        // Dropped before the new one is built. Assigning directly would construct the new scale
        // first and keep both data folders on disk for that time.
        atual.reset();
        atual = std::make_unique<Escala>(fator);
    }
    return *atual;
}

// ------------------------------------------------------------ a code typed

void BM_CodigoDigitado(benchmark::State& state) {
    // Asked for ahead of the loop, where the clock is not yet running, so generating the data does
    // not count in the time. The other benchmarks do the same.
    Escala& e = escala(int(state.range(0)));
    // At 1x these are P24925, found by its own code, F16666, found only by the maker's code, and
    // one that neither column holds. They are taken in turn, so the reported time is the mean of
    // the three cases.
    const QString codigos[] = {e.codigo(kLinhasPedido / 2), QStringLiteral("F%1").arg(kProdutos * e.fator / 3),
                               QStringLiteral("NAO-HA")};
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(registers::le_produto_por_codigo_ou_fabricante(e.c, codigos[i++ % 3]));
}

void BM_CodigoDigitadoSql(benchmark::State& state) {
    Escala& e = escala(int(state.range(0)));
    sqlite3* h = e.c.handle();
    Stmt codigo(h, "SELECT * FROM PRODUTOS WHERE CODIGO = ? ORDER BY COD_PROD LIMIT 1");
    Stmt fabricante(h, "SELECT * FROM PRODUTOS WHERE CODIGOFABRICANTE = ? ORDER BY COD_PROD LIMIT 1");
    const std::string codigos[] = {e.codigo(kLinhasPedido / 2).toStdString(),
                                   "F" + std::to_string(kProdutos * e.fator / 3), "NAO-HA"};
    std::string texto;
    int i = 0;
    for (auto _ : state) {
        const std::string& k = codigos[i++ % 3];
        bool achou = false;
        // The product's own code is tried first and the maker's code only when that finds nothing.
        // Three iterations therefore cost five SELECTs: one for the first code and two for each of
        // the others.
        for (Stmt* s : {&codigo, &fabricante}) {
            sqlite3_bind_text(s->s, 1, k.c_str(), int(k.size()), SQLITE_STATIC);
            if (sqlite3_step(s->s) == SQLITE_ROW) {
                // Copies out every text column, so that the floor also pays for reading the row
                // and not just for finding it. The string lives outside the loop, which lets its
                // buffer be reused.
                for (int col = 0; col < sqlite3_column_count(s->s); ++col)
                    if (sqlite3_column_type(s->s, col) == SQLITE_TEXT)
                        texto.assign(reinterpret_cast<const char*>(sqlite3_column_text(s->s, col)));
                achou = true;
            }
            // Done before leaving the loop on a hit as well: SQLite refuses to bind to a statement
            // that has been stepped and not reset.
            sqlite3_reset(s->s);
            if (achou) break;
        }
        benchmark::DoNotOptimize(achou);
    }
}

// ------------------------------------------------------------ counter-sale closing

void BM_FechamentoBalcao(benchmark::State& state) {
    Escala& e = escala(int(state.range(0)));
    sales::VendaBalcao v = bench::venda_balcao_cartao(kUsuario);
    for (auto _ : state) {
        // Writing the lines and adding them up happens with the clock stopped; only the closing
        // itself is timed.
        state.PauseTiming();
        e.linhas_balcao();
        const sales::TotaisBalcao vistos = sales::calc_total_balcao(e.c, e.balcao, 0);
        // Refreshed at each iteration, because the lines have just been written anew, while the
        // rest of the sale is built once and reused.
        v.linhas_vistas = vistos.vistas;
        state.ResumeTiming();
        const sales::ResultadoFechamento r = sales::fecha_venda_balcao(e.c, v);
        // A refused closing, or one that did not write one movement per line, marks the run as
        // failed. EscalaReporter then leaves its time out of the table.
        if (r.recusa || r.movimentos != kLinhasBalcao) state.SkipWithError("fechamento incompleto");
    }
}

// The closing's reads and writes: the open register, the lines, each line's
// cost, movement and stock, the lines cleared, the register's totals, the
// receivable, the sale's number.
void BM_FechamentoBalcaoSql(benchmark::State& state) {
    Escala& e = escala(int(state.range(0)));
    // Declared ahead of the statements, so that they are finalized before it is destroyed.
    const bench::ConexaoCrua crua(e.c);
    sqlite3* h = crua.handle();
    const std::string tabela = e.balcao.toStdString();
    Stmt aberto(h, "SELECT ABERTURA FROM fechamentos WHERE USUARIO = 'SUPERVISOR' AND ABERTO = -1");
    Stmt linhas(h, "SELECT PRODUTO, QTDE, PRECODESCONTO, VALORCOMDESCONTO FROM " + tabela + " ORDER BY ID_BALCAO");
    Stmt custo(h, "SELECT CUSTO FROM PRODUTOS WHERE CODIGO = ? ORDER BY COD_PROD LIMIT 1");
    Stmt mov(h, "INSERT INTO MOVIMENTO (status, movimento, COMPANHIA, data, PRODUTO, QTDE, preco, valor, custo) "
                "VALUES ('RETIRADA BALCÃO', '9', 'Consumidor', '2026-03-02', ?, ?, ?, ?, ?)");
    // ?1 appears twice but is bound once, so both stock columns drop by the same quantity.
    Stmt estoque(h, "UPDATE PRODUTOS SET SALDO = COALESCE(SALDO, 0) - ?1, DISPONIVEL = COALESCE(DISPONIVEL, 0) - ?1 "
                    "WHERE CODIGO = ?2");
    Stmt esvazia(h, "DELETE FROM " + tabela);
    Stmt caixa(h, "UPDATE fechamentos SET TOTAL_VENDA = COALESCE(TOTAL_VENDA, 0) + 599.4 "
                  "WHERE USUARIO = 'SUPERVISOR' AND ABERTO = -1");
    // The amount follows from the data: 599.40 less the 3% discount registered for the card is
    // 581.418, rounded to 581.42.
    Stmt receber(h, "INSERT INTO receber (Vencimento, emissao, Cod_Comp, Cod_Caixa, Documento, Cod_Status, Valor, "
                    "Pedido) VALUES ('2026-04-10', '2026-03-02', 1, 1, 1, 1, 581.42, '9')");
    Stmt numero(h, "UPDATE preferencia SET balcao = COALESCE(balcao, 0) + 1");
    for (auto _ : state) {
        state.PauseTiming();
        e.linhas_balcao();
        state.ResumeTiming();
        // One transaction holds all the writes of a closing. Left in autocommit, each statement
        // would pay for a commit of its own and the floor would no longer be a low mark. IMMEDIATE
        // takes the write lock at the start and not at the first write.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        aberto.passo();
        while (sqlite3_step(linhas.s) == SQLITE_ROW) {
            // Copied because SQLite's pointer is good only until the row is left, and the code is
            // bound to three statements.
            const std::string produto = reinterpret_cast<const char*>(sqlite3_column_text(linhas.s, 0));
            const double q = sqlite3_column_double(linhas.s, 1);
            sqlite3_bind_text(custo.s, 1, produto.c_str(), -1, SQLITE_TRANSIENT);
            // A line whose product is not registered goes on with cost 0.
            const double c = sqlite3_step(custo.s) == SQLITE_ROW ? sqlite3_column_double(custo.s, 0) : 0;
            sqlite3_reset(custo.s);
            sqlite3_bind_text(mov.s, 1, produto.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(mov.s, 2, q);
            sqlite3_bind_double(mov.s, 3, sqlite3_column_double(linhas.s, 2));
            sqlite3_bind_double(mov.s, 4, sqlite3_column_double(linhas.s, 3));
            sqlite3_bind_double(mov.s, 5, c);
            mov.passo();
            sqlite3_bind_double(estoque.s, 1, q);
            sqlite3_bind_text(estoque.s, 2, produto.c_str(), -1, SQLITE_TRANSIENT);
            estoque.passo();
        }
        sqlite3_reset(linhas.s);
        esvazia.passo();
        caixa.passo();
        receber.passo();
        numero.passo();
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
}

// ------------------------------------------------------------ delivery

void BM_Entrega(benchmark::State& state) {
    Escala& e = escala(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // A new order each time, since delivered lines are no longer pending and could not be
        // delivered again. The orders stay in the table, so the customer's history also grows a
        // little with each iteration.
        const QString venda = e.novo_pedido();
        state.ResumeTiming();
        if (sales::entrega_pedido(e.c, venda, QStringLiteral("CLI"), QDate(2026, 3, 10), e.carimbo) != kLinhasPedido)
            state.SkipWithError("entrega incompleta");
    }
}

// The delivery's writes: the order's pending lines read by its number, each
// product's counters, one movement copied from each line, each line marked.
void BM_EntregaSql(benchmark::State& state) {
    Escala& e = escala(int(state.range(0)));
    const bench::ConexaoCrua crua(e.c);
    sqlite3* h = crua.handle();
    // The unary plus keeps SQLite from using an index on STATUS or COMPANHIA, leaving the order
    // number as the term to search by. The cost then follows the size of the order and not the
    // customer's history.
    Stmt sel(h, "SELECT ID_VENDA, PRODUTO, QTDE, QTDE_ENTREGUE, VALOR FROM VENDA WHERE VENDA = ? AND "
                "+STATUS = 'PENDENTE' AND +COMPANHIA = 'CLI' ORDER BY ID_VENDA");
    // Stock and pending quantity fall by what is delivered now (?1, here 2), while the ordered
    // total rises by the line's full quantity (?2, here 3).
    Stmt prod(h, "UPDATE PRODUTOS SET SALDO = COALESCE(SALDO, 0) - ?1, PENDENTE_VENDA = COALESCE(PENDENTE_VENDA, 0) "
                 "- ?1, NUMPEDvenda = COALESCE(NUMPEDvenda, 0) + 1, QTDPEDvenda = COALESCE(QTDPEDvenda, 0) + ?2, "
                 "DATAULTIMAvenda = '2026-03-10', VALORULTIMAvenda = ?3 WHERE CODIGO = ?4");
    // The movement is valued on the delivered part: 9.99 * 2 = 19.98. The LEFT JOIN keeps the
    // movement when the product is not registered, with a null cost.
    Stmt mov(h, "INSERT INTO MOVIMENTO (status, movimento, PEDIDO, COMPANHIA, data, PRODUTO, DESCRICAO, UNIDADE, QTDE, "
                "preco, valor, custo) SELECT 'RETIRADA PEDIDO', v.VENDA, v.VENDA, v.COMPANHIA, '2026-03-10', "
                "v.PRODUTO, v.DESCRICAO, v.UNIDADE, ?1, v.PRECO, v.PRECO * ?1, p.CUSTO FROM VENDA v "
                "LEFT JOIN PRODUTOS p ON p.CODIGO = v.PRODUTO WHERE v.ID_VENDA = ?2");
    Stmt lin(h, "UPDATE VENDA SET STATUS = 'ENTREGUE', QTDE_ENTREGUE = QTDE, DATA_ENTREGA = '2026-03-10' "
                "WHERE ID_VENDA = ?");
    for (auto _ : state) {
        state.PauseTiming();
        const std::string venda = e.novo_pedido().toStdString();
        state.ResumeTiming();
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(sel.s, 1, venda.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(sel.s) == SQLITE_ROW) {
            const sqlite3_int64 id = sqlite3_column_int64(sel.s, 0);
            const std::string produto = reinterpret_cast<const char*>(sqlite3_column_text(sel.s, 1));
            // What is still to be delivered: 3 ordered less 1 delivered gives 2.
            const double qtde = sqlite3_column_double(sel.s, 2), q = qtde - sqlite3_column_double(sel.s, 3);
            sqlite3_bind_double(prod.s, 1, q);
            sqlite3_bind_double(prod.s, 2, qtde);
            sqlite3_bind_double(prod.s, 3, sqlite3_column_double(sel.s, 4));
            sqlite3_bind_text(prod.s, 4, produto.c_str(), -1, SQLITE_TRANSIENT);
            prod.passo();
            sqlite3_bind_double(mov.s, 1, q);
            sqlite3_bind_int64(mov.s, 2, id);
            mov.passo();
            sqlite3_bind_int64(lin.s, 1, id);
            lin.passo();
        }
        sqlite3_reset(sel.s);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
}

// ------------------------------------------------------------ sales-order save

void BM_ConfirmaPedido(benchmark::State& state) {
    Escala& e = escala(int(state.range(0)));
    for (auto _ : state) {
        // Without a new number, each save would add to or collide with the order of the one
        // before.
        e.cab.venda = QString::number(++e.numero);
        if (sales::confirma_pedido(e.c, kUsuario, e.cab, e.carimbo).linhas != kLinhasPedido)
            state.SkipWithError("confirmação incompleta");
    }
}

// The order's writes: each line inserted, its product's counters, the totals.
void BM_ConfirmaPedidoSql(benchmark::State& state) {
    Escala& e = escala(int(state.range(0)));
    const bench::ConexaoCrua crua(e.c);
    sqlite3* h = crua.handle();
    // The fixed values are those of the order head applied to each line: 9.99 less 10% is 8.99,
    // three of them 26.97, with 5% IPI 28.3185, and a 5% commission on 26.97 is 1.3485.
    Stmt ins(h, "INSERT INTO VENDA (STATUS, VENDA, COMPANHIA, DESCONTO, DATA, PRODUTO, DESCRICAO, UNIDADE, QTDE, PRECO, "
                "VALOR, IPI, ICMS, VALOR_C_IPI, COMISSAO, VALORCOMISSAO, PESOL, PESOB, TIPO_PRO, VENDEDOR_VENDA, "
                "Usuario) VALUES ('PENDENTE', ?, 'CLI', 10, '2026-03-02', ?, 'Produto', 'UN', 3, 8.99, 26.97, 5, "
                "18, 28.3185, 5, 1.3485, 1.5, 1.8, 'P', 'VEND', 'SUPERVISOR')");
    // Saving an order only reserves goods: it raises the pending quantity and lowers the available
    // one. SALDO is left alone here and falls in the delivery.
    Stmt upd(h, "UPDATE PRODUTOS SET PENDENTE_VENDA = COALESCE(PENDENTE_VENDA, 0) + 3, "
                "DISPONIVEL = COALESCE(DISPONIVEL, 0) - 3 WHERE CODIGO = ?");
    // Runs after the inserts because it writes the order's totals on every one of its lines: 50 *
    // 1.3485 = 67.425 and 50 * 28.3185 = 1415.925.
    Stmt tot(h, "UPDATE VENDA SET VALOR_TOT_COMISSAO = 67.425, TOTALNOTA = 1415.925 WHERE VENDA = ?");
    std::vector<std::string> codigos;
    // Made before the loop, so that building the strings is not timed.
    for (int i = 0; i < kLinhasPedido; ++i) codigos.push_back(e.codigo(i).toStdString());
    for (auto _ : state) {
        const std::string numero = std::to_string(++e.numero);
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const std::string& codigo : codigos) {
            sqlite3_bind_text(ins.s, 1, numero.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins.s, 2, codigo.c_str(), -1, SQLITE_TRANSIENT);
            ins.passo();
            sqlite3_bind_text(upd.s, 1, codigo.c_str(), -1, SQLITE_TRANSIENT);
            upd.passo();
        }
        sqlite3_bind_text(tot.s, 1, numero.c_str(), -1, SQLITE_TRANSIENT);
        tot.passo();
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
}

// ------------------------------------------------------------ receivables list

void BM_ListaReceber(benchmark::State& state) {
    Escala& e = escala(int(state.range(0)));
    const finance::ConsultaFiltrada q = bench::receber_90_dias(true);
    // The timing loop runs inside this helper, which is why it is given the state. The counter
    // name is the same one the floor sets, so the two row counts can be compared.
    bench::abre_como_janela(state, e.c, q.sql, q.params, "linhas");
}

void BM_ListaReceberSql(benchmark::State& state) {
    Escala& e = escala(int(state.range(0)));
    const finance::ConsultaFiltrada q = bench::receber_90_dias(true);
    const std::string sql = q.sql.toStdString();
    std::vector<std::string> params;
    // Dates become ISO text such as 2026-03-02, which sorts in date order. Everything is bound as
    // text, and SQLite converts it when comparing with a column of numeric affinity. The strings
    // outlive the loop, as SQLITE_STATIC requires.
    for (const QVariant& p : q.params)
        params.push_back(p.typeId() == QMetaType::QDate ? p.toDate().toString(Qt::ISODate).toStdString()
                                                        : p.toString().toStdString());
    std::string texto;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // Prepared at each iteration, unlike in the other floors, so this time includes compiling
        // the query.
        sqlite3_prepare_v2(e.c.handle(), sql.c_str(), -1, &st, nullptr);
        for (size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(st, int(i) + 1, params[i].c_str(), int(params[i].size()), SQLITE_STATIC);
        state.counters["linhas"] = double(bench::le_tudo_cru(st, texto));
    }
}

// ------------------------------------------------------------ the table

struct Passo {
    // Also the key of the times: the floor is registered under this name plus "Sql", and the table
    // looks it up the same way.
    const char* nome;
    void (*proprio)(benchmark::State&);
    void (*sql)(benchmark::State&);
    benchmark::TimeUnit unidade;
};
// The order here is the order of the runs within a scale and of the rows in the table. An entry
// added to this list is registered and printed with no other change.
const Passo kPassos[] = {
    {"CodigoDigitado", BM_CodigoDigitado, BM_CodigoDigitadoSql, benchmark::kMicrosecond},
    {"FechamentoBalcao", BM_FechamentoBalcao, BM_FechamentoBalcaoSql, benchmark::kMillisecond},
    {"Entrega", BM_Entrega, BM_EntregaSql, benchmark::kMillisecond},
    {"ConfirmaPedido", BM_ConfirmaPedido, BM_ConfirmaPedidoSql, benchmark::kMillisecond},
    {"ListaReceber", BM_ListaReceber, BM_ListaReceberSql, benchmark::kMillisecond},
};

// After the runs: each step's CPU time per scale and its growth from the
// first scale, beside its floor's.
class EscalaReporter : public benchmark::ConsoleReporter {
public:
    // Needs at least one scale, since the first one is the base of the growth; fatores() always
    // gives one.
    explicit EscalaReporter(std::vector<int> fatores) : m_fatores(std::move(fatores)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        // Failed runs and aggregates such as means are left out. The key joins only the function
        // name and its argument, as in "Entrega/10", without the minimum time that the full run
        // name carries. The time is divided back to seconds so that steps shown in different units
        // are stored alike: 2.5 ms becomes 0.0025. With repetitions, the last one stays.
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                m_cpu[r.run_name.function_name + "/" + r.run_name.args] =
                    r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nTempo de CPU por execução, do passo e do seu SQL simples, e o crescimento de cada um desde %dx\n",
                    m_fatores.front());
        std::printf("%-17s", "passo");
        for (int f : m_fatores) std::printf(" %11dx %9s", f, "SQL");
        for (size_t i = 1; i < m_fatores.size(); ++i) std::printf("  cresc. %4dx (SQL)", m_fatores[i]);
        std::printf("\n");
        for (const Passo& p : kPassos) {
            const std::string sql = std::string(p.nome) + "Sql";
            const double mult = benchmark::GetTimeUnitMultiplier(p.unidade);
            const char* un = p.unidade == benchmark::kMicrosecond ? "us" : "ms";
            std::printf("%-17s", p.nome);
            for (int f : m_fatores) std::printf(" %9.3f %s %9.3f", tempo(p.nome, f) * mult, un, tempo(sql, f) * mult);
            const double base = tempo(p.nome, m_fatores.front()), base_sql = tempo(sql, m_fatores.front());
            // Starts at the second scale, as the first is the base. A step at 2 ms at 1x and 5 ms
            // at 10x shows 2.50x. A step that was filtered out or failed counts as 0, so a growth
            // measured from it prints as inf or nan.
            for (size_t i = 1; i < m_fatores.size(); ++i)
                std::printf("  %9.2fx (%5.2fx)", tempo(p.nome, m_fatores[i]) / base, tempo(sql, m_fatores[i]) / base_sql);
            std::printf("\n");
        }
    }

private:
    double tempo(const std::string& passo, int fator) const {
        // Rebuilds the key in the form ReportRuns stores it; the two must change together.
        const auto it = m_cpu.find(passo + "/" + std::to_string(fator));
        return it == m_cpu.end() ? 0 : it->second;
    }
    std::vector<int> m_fatores;
    std::map<std::string, double> m_cpu;
};

std::vector<int> fatores() {
    std::vector<int> r;
    const char* e = std::getenv("ORVALTA_ESCALAS");
    // An unset variable and an empty one both give the default scales.
    std::string t = e && *e ? e : "1,10,100";
    // Cuts the list at the commas, keeping its order: "1,10" gives 1 and then 10. A comma at the
    // end adds nothing. The first value becomes the base of the growth even when it is not the
    // smallest.
    for (size_t i = 0; i < t.size();) {
        const size_t fim = t.find(',', i);
        r.push_back(std::atoi(t.substr(i, fim == std::string::npos ? std::string::npos : fim - i).c_str()));
        if (fim == std::string::npos) break;
        i = fim + 1;
    }
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::vector<int> escalas = fatores();
    // Scale by scale, so that one data folder lives at a time.
    for (int f : escalas)
        for (const Passo& p : kPassos) {
            // Benchmarks run in the order they are registered, so each step is followed directly
            // by its floor on the same data set. Putting the scales in the inner loop would have
            // escala() generate the data again for every step.
            benchmark::RegisterBenchmark(p.nome, p.proprio)->Arg(f)->Unit(p.unidade)->MinTime(bench::tempo_minimo(0.5));
            benchmark::RegisterBenchmark((std::string(p.nome) + "Sql").c_str(), p.sql)->Arg(f)->Unit(p.unidade)->MinTime(bench::tempo_minimo(0.5));
        }
    benchmark::Initialize(&argc, argv);
    // Handed to the run by address, so it must outlive it. The table comes out when the run calls
    // Finalize at its end.
    EscalaReporter reporter(escalas);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
