// The pending order lines' count, kept by the lines' triggers: after the
// owner's deliveries, cancellations, inclusion and deletion, another
// workstation's plain statements (a state's case changed, a line with no
// state) and a failure rolled back, it equals the rows of the window's
// opening list.
#include <gtest/gtest.h>
#include <QDate>
#include <QTime>
#include <functional>
#include "core/estado.h"
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"
#include "platform/db/recordset.h"
#include "sales/regras/entrega.h"
#include "sales/regras/venda.h"
#include "support/sqlite3_padrao.h"
#include "support/testsupport.h"

using namespace orv;

namespace {

// A single test runs a chain of actions on the order lines and calls confere after each one.
// confere compares the number kept in venda_pendentes with the rows of the pending query and with
// a direct count over VENDA. The actions come from the sales functions, from a raw connection and
// from statements that fail or are rolled back. They share one database and run in order, so later
// steps rely on the states left by earlier ones.
class LinhasPendentes : public test::DataFolderTest {
protected:
    void SetUp() override {
        const db::EscopoDeTeste escopo("fixture: três pedidos, linhas de cada estado");
        DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        c.executeScript(QStringLiteral(
            "INSERT INTO companhia (Codigo, Razao, pessoa) VALUES ('CLI', 'Cliente Ltda', '2');"
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, SALDO, PENDENTE_VENDA, PENDENTE_compra, DISPONIVEL)"
            " VALUES ('P1', 'Produto', 100, 20, 0, 80);"
            "INSERT INTO VENDA (ID_VENDA, VENDA, COMPANHIA, PRODUTO, QTDE, QTDE_ENTREGUE, STATUS) VALUES"
            " (1, '10', 'CLI', 'P1', 2, 0, 'PENDENTE'), (2, '10', 'CLI', 'P1', 3, 0, 'PENDENTE'),"
            " (3, '11', 'CLI', 'P1', 4, 0, 'PENDENTE'), (4, '11', 'CLI', 'P1', 5, 0, 'pendente'),"
            " (5, '12', 'CLI', 'P1', 6, 0, 'PENDENTE'), (6, '12', 'CLI', 'P1', 1, 1, 'ENTREGUE'),"
            " (7, '12', 'CLI', 'P1', 1, 0, 'CANCELADO'), (8, '13', 'CLI', 'P1', 1, 0, NULL);"));
    }

    static void confere() {
        const db::Connection& c = g().conexao;
        const sales::ConsultaVenda q = sales::consulta_pendentes();
        const int listadas = int(c.open(q.sql, q.params).RecordCount());
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE STATUS = 'PENDENTE'")).toInt(), listadas);
        // The count lives in a single row; a missing or second row is an error even if the number
        // happens to match.
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM venda_pendentes")).toInt(), 1);
        // Compared as an optional, so having no count fails even when the list is empty.
        EXPECT_EQ(sales::linhas_pendentes(c), std::optional<int>(listadas));
    }
    // Fixed user, date and time for the deliveries, so that the test does not depend on the clock.
    const sales::CarimboPedido carimbo{QStringLiteral("SUPERVISOR"), QDate(2026, 3, 12), QTime(9, 30)};
};

TEST_F(LinhasPendentes, AsAcoesDoDonoEDeOutraEstacaoEAsFalhasMantemAContagem) {
    db::Connection& c = g().conexao;
    confere();
    // Pins the starting value at five; confere alone would also accept counts that agree on a
    // wrong number.
    EXPECT_EQ(sales::linhas_pendentes(c), std::optional<int>(5));
    struct Caso {
        const char* nome;
        std::function<void()> faz;
    };
    const std::vector<Caso> casos = {
        {"entrega parcial", [&] {
             EXPECT_EQ(sales::entrega_item(c, 1, QStringLiteral("CLI"), 1, QDate(2026, 3, 12), carimbo),
                       sales::SituacaoEntrega::Parcial);
         }},
        {"entrega do resto", [&] {
             EXPECT_EQ(sales::entrega_item(c, 1, QStringLiteral("CLI"), 1, QDate(2026, 3, 12), carimbo),
                       sales::SituacaoEntrega::Entregue);
         }},
        {"entrega do pedido", [&] { EXPECT_EQ(sales::entrega_pedido(c, QStringLiteral("11"), QStringLiteral("CLI"),
                                                                     QDate(2026, 3, 12), carimbo), 2); }},
        {"cancelamento da linha", [&] { EXPECT_TRUE(sales::cancela_item(c, 2)); }},
        {"cancelamento do pedido", [&] { EXPECT_EQ(sales::cancela_pedido(c, QStringLiteral("12")), 1); }},
        {"linha importada", [&] {
             sales::importa_linha_venda(c, {{QStringLiteral("VENDA"), QStringLiteral("20")},
                                            {QStringLiteral("STATUS"), QStringLiteral("PENDENTE")}});
         }},
        {"exclusão das canceladas", [&] {
             // At least three lines must go: 2 and 5, cancelled by the steps above, and 7 from the
             // fixture.
             db::Transaction t(c);
             EXPECT_GE(sales::exclui_vendas_canceladas(c), 3);
             t.commit();
         }},
        // Another workstation's own connection, the triggers in the file.
        {"outra estação", [&] {
             test::ConexaoCrua fora(g().caminho_banco, false);
             // Moves lines into and out of the pending state through NULL, delivered and
             // cancelled, several rows per statement. The last update changes only the letter
             // case, which must not count a line twice or drop it.
             fora.executa(QStringLiteral(
                 "INSERT INTO VENDA (VENDA, STATUS) VALUES ('30', 'PENDENTE'), ('30', 'Pendente'), ('31', NULL),"
                 " ('32', NULL);"
                 "UPDATE VENDA SET STATUS = 'ENTREGUE' WHERE VENDA = '32';"
                 "UPDATE VENDA SET STATUS = 'CANCELADO' WHERE STATUS = 'ENTREGUE';"
                 "UPDATE VENDA SET STATUS = 'PENDENTE' WHERE STATUS IS NULL;"
                 "UPDATE VENDA SET STATUS = 'ENTREGUE' WHERE VENDA = '30' AND STATUS = 'Pendente';"
                 "UPDATE VENDA SET STATUS = upper(STATUS);"));
         }},
        {"outra estação apaga", [&] {
             test::ConexaoCrua(g().caminho_banco, false)
                 .executa(QStringLiteral("DELETE FROM VENDA WHERE VENDA = '30'"));
         }},
        // A statement failing on its second line, and a transaction rolled
        // back: what the triggers wrote goes back with them.
        {"falhas desfeitas", [&] {
             const db::EscopoDeTeste escopo("gravações que falham");
             // The CASE turns key 8 into 1, which another line already has, so the whole statement
             // fails and is undone.
             EXPECT_THROW(c.execute(QStringLiteral("UPDATE VENDA SET STATUS = 'ENTREGUE', ID_VENDA = CASE ID_VENDA "
                                                   "WHEN 8 THEN 1 ELSE ID_VENDA END WHERE ID_VENDA IN (3, 8)")),
                          db::Error);
             // There is no commit, so the insert and the delete are rolled back when t goes out of
             // scope, before confere runs.
             db::Transaction t(c);
             c.execute(QStringLiteral("INSERT INTO VENDA (VENDA, STATUS) VALUES ('40', 'PENDENTE')"));
             c.execute(QStringLiteral("DELETE FROM VENDA WHERE STATUS = 'PENDENTE' AND VENDA <> '40'"));
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        k.faz();
        // Checking after each step ties a wrong count to the action that caused it.
        confere();
    }
}

} // namespace
