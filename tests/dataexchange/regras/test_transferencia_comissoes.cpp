// Loading sellers' commissions: the three tables of a customer with a known
// seller, customers left alone, and a failing customer named while the
// others are written.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "dataexchange/regras/transferencia_comissoes.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::dataexchange;

namespace {

class TransferenciaComissoesTest : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
    qint64 cliente(const char* codigo, const QVariant& vendedor, int cliente = -1) {
        c().execute(QStringLiteral("INSERT INTO companhia (Codigo, CLIENTE, VENDEDOR_comp) VALUES (?, ?, ?)"), {codigo, cliente, vendedor});
        const qint64 id = c().lastInsertId();
        c().execute(QStringLiteral("INSERT INTO VENDA (COMPANHIA, VALOR, STATUS) VALUES (?, 200, 'CANCELADO')"), {codigo});
        c().execute(QStringLiteral("INSERT INTO MOVIMENTO (COMPANHIA, valor) VALUES (?, 50)"), {codigo});
        c().execute(QStringLiteral("INSERT INTO receber (Cod_Comp, Valor) VALUES (?, 10)"), {id});
        return id;
    }
};

TEST_F(TransferenciaComissoesTest, GravaOsTresLancamentosENomeiaAsFalhas) {
    c().execute(QStringLiteral("INSERT INTO vendedor (VENDEDOR, COMISSAO) VALUES ('ANA', 5), ('BIA', 2)"));
    const qint64 a = cliente("C1", "ANA");
    cliente("C2", "NINGUEM");        // seller not in the register
    cliente("C3", "ANA", 0);          // not a customer
    cliente("C4", "BIA");
    c().execute(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON MOVIMENTO WHEN NEW.VENDEDOR_VENDA = 'BIA' "
                               "BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    const auto r = carrega_comissoes(c());
    EXPECT_EQ(r.clientes, 1);
    EXPECT_EQ(r.falhas, QStringList{QStringLiteral("C4")});
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT VALORCOMISSAO FROM VENDA WHERE COMPANHIA = 'C1'")).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT VALORCOMISSAO FROM MOVIMENTO WHERE COMPANHIA = 'C1'")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT VALORCOMISSAO FROM receber WHERE Cod_Comp = ?"), {a}).toDouble(), 0.5);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT VENDEDOR_VENDA FROM receber WHERE Cod_Comp = ?"), {a}).toString(), "ANA");
    EXPECT_TRUE(c().scalar(QStringLiteral("SELECT VENDEDOR_VENDA FROM VENDA WHERE COMPANHIA = 'C2'")).isNull());
    EXPECT_TRUE(c().scalar(QStringLiteral("SELECT VENDEDOR_VENDA FROM VENDA WHERE COMPANHIA = 'C3'")).isNull());
    // The failed customer keeps nothing of its run, not even the sales lines.
    EXPECT_TRUE(c().scalar(QStringLiteral("SELECT VENDEDOR_VENDA FROM VENDA WHERE COMPANHIA = 'C4'")).isNull());
}

} // namespace
