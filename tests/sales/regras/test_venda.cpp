// The sales-order list's queries: search terms, the filter's conditions,
// orderings and count flag, the print query of a list, and the step from
// order to order across gaps.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "finance/regras/filtro_contas.h"
#include "platform/db/recordset.h"
#include "sales/regras/faturamento.h"
#include "sales/regras/venda.h"
#include "sales/venda_fixture.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;
using test::LinhaVenda;

namespace {

// Gives the tests six sales lines in five orders (order 10 has two). Expected results are written
// as the ids those lines get on insertion, so moving, adding or removing an insert in SetUp shifts
// the lists the tests compare against.
class VendaTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: the connection taken on the next line is the one the
        // lines are inserted through.
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        // Puts one line in through the shared helper. Without the last two arguments a line has a
        // null invoice number and an empty seller, as order 100 has below.
        auto linha = [&c](const char* v, const char* p, const char* cia, const char* st, QDate d, double valor,
                          const char* desc, QVariant nota = {}, const char* vend = "") {
            LinhaVenda l;
            l.venda = QString::fromUtf8(v);
            l.produto = QString::fromUtf8(p);
            l.companhia = QString::fromUtf8(cia);
            l.status = QString::fromUtf8(st);
            l.data = d;
            l.valor = valor;
            l.descricao = QString::fromUtf8(desc);
            l.nota = nota;
            l.vendedor = QString::fromUtf8(vend);
            return test::linha_venda(c, l);
        };
        // ids 1..6
        linha("10", "P1", "ACME", "PENDENTE", QDate(2026, 3, 1), 50, "Parafuso", 100, "ANA");
        linha("10", "P2", "ACME", "PENDENTE", QDate(2026, 3, 1), 20, "Arruela", 100, "ANA");
        // The status is stored in lower case here, while the filter case asks for "Entregue" and
        // still expects this line, so the status has to match whatever its case.
        linha("11", "P1", "BETA", "entregue", QDate(2026, 3, 5), 30, "Parafuso", 101, "RUI");
        // The one cancelled line, and the one with an apostrophe and a percent sign. It also has
        // the newest date, so it would head the search results if cancelled lines were not left
        // out.
        linha("15", "P3", "O'NEIL", "CANCELADO", QDate(2026, 3, 9), 5, "Porca 50%", 102, "RUI");
        // As text "9" sorts after "15", and as a number before "10". This order therefore shows
        // which comparison a query uses.
        linha("9", "P3", "BETA", "PENDENTE", QDate(2026, 3, 5), 40, "Porca", QVariant(), "ANA");
        linha("100", "P2", "ACME", "PENDENTE", QDate(2026, 2, 1), 70, "Arruela");
    }
    // Runs the query and collects ID_VENDA in the order the rows arrive, so a comparison with a
    // list checks the ordering as well as the rows found.
    QStringList ids(const ConsultaVenda& q) {
        QStringList r;
        db::Recordset rs = g().conexao.open(q.sql, q.params);
        for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("ID_VENDA"));
        return r;
    }
    // Takes the typed text through both stages, splitting it into terms and then building the
    // query from them, so the search cases cover the two together.
    QStringList ids(const QString& termos) { return ids(busca_vendas(finance::termos_busca(termos))); }
};

TEST_F(VendaTest, ListaInicialEPedido) {
    EXPECT_EQ(ids(consulta_pendentes()), QStringList({"1", "2", "5", "6"}));
    // The order number compares as text: "10" is not "010".
    EXPECT_EQ(ids(consulta_pedido(QStringLiteral("10"))), QStringList({"1", "2"}));
    EXPECT_TRUE(ids(consulta_pedido(QStringLiteral("010"))).isEmpty());
    EXPECT_EQ(ids(consulta_pedido_descricao(QStringLiteral("10"))), QStringList({"2", "1"}));
    EXPECT_EQ(ids(consulta_pedido_descricao(QStringLiteral("15"))), QStringList({"4"}));   // cancelled too
}

TEST_F(VendaTest, BuscaPorTermos) {
    // The expected ids are in result order. Terms narrow the result together: "arruela, acme"
    // needs both on the same line, though each may match a different column.
    struct Caso {
        const char* texto;
        QStringList esperado;
    };
    // Newest date first, order number descending as text ("9" before "11"),
    // then description.
    const Caso casos[] = {
        {"parafuso", {"3", "1"}},
        {"P", {"5", "3", "2", "1", "6"}},                        // every line but the cancelled one
        {"arruela, acme", {"2", "6"}},
        {"ruela,ACME", {"2", "6"}},
        {",,,,", {"5", "3", "2", "1", "6"}},                      // no term: every line not cancelled
        {"porca", {"5"}},                                        // the cancelled "Porca 50%" is left out
        {"50%", {}},                                              // "%" is searched as typed
        {"parafuso,parafuso,parafuso,acme,beta", {"1"}},           // only four terms: "beta" ignored
        {"p,p,p,p,inexistente", {"5", "3", "2", "1", "6"}},
        {",x,y,z,parafuso", {}},                                  // leading comma counts as a term
        {"o'neil", {}},                                           // apostrophe searched as typed
        {"entregue", {"3"}},
        {"rui", {"3"}},
    };
    for (const Caso& k : casos) EXPECT_EQ(ids(QString::fromUtf8(k.texto)), k.esperado) << k.texto;
    // The text is cut to four pieces before empty ones are dropped. Here the empty piece before
    // the first comma takes one of the four places, so "d" is lost and three terms remain.
    EXPECT_EQ(finance::termos_busca(QStringLiteral(",a,b,c,d")), QStringList({"a", "b", "c"}));
}

TEST_F(VendaTest, PedidoDaBusca) {
    // A leading asterisk, after any blanks, marks the text as an order number. All asterisks are
    // then removed and the outer blanks trimmed, but a blank inside the number stays.
    EXPECT_EQ(pedido_da_busca(QStringLiteral("  *10 ")), QStringLiteral("10"));
    EXPECT_EQ(pedido_da_busca(QStringLiteral("*1*0*")), QStringLiteral("10"));
    EXPECT_EQ(pedido_da_busca(QStringLiteral("* 1 0")), QStringLiteral("1 0"));
    // An asterisk alone still counts as an order search, with an empty number. That differs from
    // the next case, where the text does not start with one and there is no order number at all.
    EXPECT_EQ(pedido_da_busca(QStringLiteral("*")), QString());
    EXPECT_EQ(pedido_da_busca(QStringLiteral("10*")), std::nullopt);
}

TEST_F(VendaTest, FiltroCondicoesOrdemEContagem) {
    // The flag `ativo` tells whether a condition narrows the list. Choosing an ordering leaves it
    // false, and so does a date or invoice bound that is ignored because its partner is missing.
    struct Caso {
        const char* nome;
        FiltroVenda f;
        QStringList esperado;
        bool ativo;
    };
    // Starts from a default filter and changes just the fields a case names, so what is left unset
    // keeps its default.
    auto f = [](auto ajusta) {
        FiltroVenda x;
        ajusta(x);
        return x;
    };
    const Caso casos[] = {
        {"vazio, por Venda (texto)", {}, {"1", "2", "6", "3", "4", "5"}, false},
        {"so a primeira data", f([](FiltroVenda& x) { x.data_de = QDate(2026, 3, 5); }),
         {"1", "2", "6", "3", "4", "5"}, false},
        {"periodo inclusivo", f([](FiltroVenda& x) {
             x.data_de = QDate(2026, 3, 5);
             x.data_ate = QDate(2026, 3, 9);
         }),
         {"3", "4", "5"}, true},
        {"nota igual", f([](FiltroVenda& x) { x.nota_de = 101; }), {"3"}, true},
        {"nota faixa", f([](FiltroVenda& x) {
             // With both ends given the invoice numbers form an inclusive range, whereas the start
             // alone, in the case above, means equality.
             x.nota_de = 101;
             x.nota_ate = 102;
         }),
         {"3", "4"}, true},
        {"so nota final", f([](FiltroVenda& x) { x.nota_ate = 101; }), {"1", "2", "6", "3", "4", "5"}, false},
        {"cancelado", f([](FiltroVenda& x) { x.status = QStringLiteral("CANCELADO"); }), {"4"}, true},
        {"estado sem caixa", f([](FiltroVenda& x) { x.status = QStringLiteral("Entregue"); }), {"3"}, true},
        {"duas listas", f([](FiltroVenda& x) {
             x.companhia = QStringLiteral("BETA");
             x.produto = QStringLiteral("P3");
         }),
         {"5"}, true},
        {"vendedor por cliente", f([](FiltroVenda& x) {
             x.vendedor = QStringLiteral("ANA");
             x.ordem = OrdemVenda::Cliente;
         }),
         {"1", "2", "5"}, true},
        {"valor", f([](FiltroVenda& x) { x.ordem = OrdemVenda::Valor; }), {"4", "2", "3", "5", "1", "6"}, false},
        {"cliente - data", f([](FiltroVenda& x) { x.ordem = OrdemVenda::ClienteData; }),
         {"6", "1", "2", "3", "5", "4"}, false},
        {"nenhuma opcao", f([](FiltroVenda& x) { x.ordem = OrdemVenda::Nenhuma; }),
         {"1", "2", "6", "3", "5", "4"}, false},
        {"pedido", f([](FiltroVenda& x) { x.venda = QStringLiteral("11"); }), {"3"}, true},
    };
    for (const Caso& k : casos) {
        const ConsultaVenda q = filtra_vendas(k.f);
        EXPECT_EQ(ids(q), k.esperado) << k.nome;
        EXPECT_EQ(q.filtro_ativo, k.ativo) << k.nome;
    }
}

TEST_F(VendaTest, ImpressaoDaLista) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ImpressaoDaLista");
    db::Connection& c = g().conexao;
    c.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao) VALUES ('ACME', 'Acme Ltda'), ('BETA', 'Beta SA')"));
    FiltroVenda f;
    // The seller is a bound value, so the print query has to carry the list's parameters along
    // with its conditions. They are passed again when it is opened.
    f.vendedor = QStringLiteral("ANA");
    f.ordem = OrdemVenda::Cliente;
    const ConsultaVenda lista = filtra_vendas(f);
    const ConsultaVenda q = consulta_impressao(lista);
    // The print query keeps the list's ordering but puts the table name before each column, as it
    // also reads the customer's Razao from companhia.
    EXPECT_TRUE(q.sql.endsWith(QStringLiteral("ORDER BY venda.COMPANHIA, venda.PRODUTO"))) << q.sql.toStdString();
    db::Recordset rs = c.open(q.sql, q.params);
    QStringList linhas;
    for (; !rs.Eof(); rs.MoveNext()) linhas << rs.text(QStringLiteral("ID_VENDA")) + rs.text(QStringLiteral("Razao"));
    EXPECT_EQ(linhas, QStringList({"1Acme Ltda", "2Acme Ltda", "5Beta SA"}));
    // A list without ORDER BY hands over none; the clause is found whatever its case.
    EXPECT_TRUE(clausula_ordem(QStringLiteral("SELECT * FROM VENDA")).isEmpty());
    // The clause comes back exactly as written, in its own case and with its direction.
    EXPECT_EQ(clausula_ordem(QStringLiteral("select x order by \"DATA\" DESC")), QStringLiteral("order by \"DATA\" DESC"));
    const ConsultaVenda sem = consulta_impressao({QStringLiteral("SELECT VENDA.* FROM VENDA WHERE VENDA = ?"), {"10"}});
    EXPECT_FALSE(sem.sql.contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive));
    // Both lines of order 10 belong to ACME, which is registered above, so neither drops out of
    // the print.
    EXPECT_EQ(c.open(sem.sql, sem.params).RecordCount(), 2);
    // A grid-sorted query (quoted column, direction) is qualified as well.
    const ConsultaVenda ord = consulta_impressao(
        {QStringLiteral("SELECT VENDA.* FROM VENDA ORDER BY \"VALOR\" DESC"), {}});
    EXPECT_TRUE(ord.sql.endsWith(QStringLiteral("ORDER BY venda.\"VALOR\" DESC"))) << ord.sql.toStdString();
    EXPECT_EQ(c.open(ord.sql).RecordCount(), 5);   // O'NEIL is not registered
}

TEST_F(VendaTest, PedidoVizinhoAtravesDeLacunas) {
    const db::Connection& c = g().conexao;
    struct Caso {
        const char* atual;
        int passo;
        std::optional<QString> esperado;
    };
    // The step goes number by number until an order exists: from 11 it passes 12, 13 and 14 to
    // reach 15. The current number is read as a number, so "0009" leads to "10", while text that
    // is not a number gives no neighbour.
    const Caso casos[] = {
        {"11", 1, QStringLiteral("15")},   {"15", -1, QStringLiteral("11")}, {"10", 1, QStringLiteral("11")},
        {"9", 1, QStringLiteral("10")},    {"1", -1, std::nullopt},          {"100", 1, std::nullopt},
        {"100", -1, std::nullopt},         // 99 .. 91 hold nothing: a gap of nine stops the step
        {"A12", 1, std::nullopt},          {"", 1, std::nullopt},             {"0009", 1, QStringLiteral("10")},
    };
    for (const Caso& k : casos) EXPECT_EQ(pedido_vizinho(c, QString::fromUtf8(k.atual), k.passo), k.esperado) << k.atual;
}

TEST_F(VendaTest, ListasDoFiltro) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ListasDoFiltro");
    // Each number appears once, though order 10 has two lines, and they run from highest to lowest
    // by value; as text, "9" would come first.
    EXPECT_EQ(numeros_pedidos(g().conexao), QStringList({"100", "15", "11", "10", "9"}));
    g().conexao.execute(QStringLiteral("UPDATE VENDA SET PEDIDO_CLIENTE = 'PC-2' WHERE ID_VENDA IN (1, 2)"));
    g().conexao.execute(QStringLiteral("UPDATE VENDA SET PEDIDO_CLIENTE = 'PC-1' WHERE ID_VENDA = 3"));
    EXPECT_EQ(pedidos_cliente(g().conexao), QStringList({"PC-1", "PC-2"}));
}

TEST_F(VendaTest, ContasVencidasDoCliente) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ContasVencidasDoCliente");
    db::Connection& c = g().conexao;
    const QDate hoje(2026, 5, 10);
    // Inserts a receivable with just the columns the count depends on: customer, due date and
    // status.
    auto conta = [&c](qint64 comp, QDate venc, int status) {
        c.execute(QStringLiteral("INSERT INTO receber (Cod_Comp, Vencimento, Cod_Status, Valor) VALUES (?, ?, ?, 1)"),
                  {comp, venc, status});
    };
    conta(7, hoje, 1);                    // due today: not overdue
    conta(7, hoje.addDays(-3), 3);        // received
    conta(7, hoje.addDays(-3), 5);        // cancelled
    conta(8, hoje.addDays(-3), 1);        // another customer
    // Each of the four rows so far misses a single condition, so a count above zero means that one
    // of the conditions is not applied.
    EXPECT_EQ(receber_vencidas(c, 7, hoje), 0);
    // One day late, still open and of the right customer, this is the first row to meet all the
    // conditions.
    conta(7, hoje.addDays(-1), 1);
    EXPECT_EQ(receber_vencidas(c, 7, hoje), 1);
}

} // namespace
