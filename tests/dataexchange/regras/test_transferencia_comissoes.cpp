// Loading sellers' commissions: the three tables of a customer with a known
// seller, customers left alone, and a failing customer named while the
// others are written.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "dataexchange/regras/transferencia_comissoes.h"
#include "platform/db/recordset.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::dataexchange;

namespace {

// Seeds sellers and customers in a test database, runs carrega_comissoes and reads the seller and
// commission columns back. The order matters: seller rates, customers and any failing trigger must
// be in place before the call. The returned result tells how many customers were written and which
// failed, while the tables show what was really stored. Customers that are skipped appear in
// neither the count nor the failures.
class TransferenciaComissoesTest : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
    // VENDA and MOVIMENTO are tied to the company by its code, but receber by the generated id, so
    // the id is read before the next insert can replace it. The amounts 200, 50 and 10 differ so
    // that each table gives its own commission. A CLIENTE of -1 marks a customer, 0 does not.
    qint64 cliente(const char* codigo, const QVariant& vendedor, int cliente = -1) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: cliente");
        c().execute(QStringLiteral("INSERT INTO companhia (Codigo, CLIENTE, VENDEDOR_comp) VALUES (?, ?, ?)"), {codigo, cliente, vendedor});
        const qint64 id = c().lastInsertId();
        // A cancelled sale still earns its commission: the first test expects 10 on this line.
        c().execute(QStringLiteral("INSERT INTO VENDA (COMPANHIA, VALOR, STATUS) VALUES (?, 200, 'CANCELADO')"), {codigo});
        c().execute(QStringLiteral("INSERT INTO MOVIMENTO (COMPANHIA, valor) VALUES (?, 50)"), {codigo});
        c().execute(QStringLiteral("INSERT INTO receber (Cod_Comp, Valor) VALUES (?, 10)"), {id});
        return id;
    }
};

TEST_F(TransferenciaComissoesTest, GravaOsTresLancamentosENomeiaAsFalhas) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: GravaOsTresLancamentosENomeiaAsFalhas");
    c().execute(QStringLiteral("INSERT INTO vendedor (VENDEDOR, COMISSAO) VALUES ('ANA', 5), ('BIA', 2)"));
    const qint64 a = cliente("C1", "ANA");
    cliente("C2", "NINGUEM");        // seller not in the register
    cliente("C3", "ANA", 0);          // not a customer
    cliente("C4", "BIA");
    // Only C4 has BIA as its seller, so the trigger aborts that customer's movement update and
    // leaves C1 alone.
    c().execute(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON MOVIMENTO WHEN NEW.VENDEDOR_VENDA = 'BIA' "
                               "BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    const auto r = carrega_comissoes(c());
    // Only C1 counts: C2's seller is unknown, C3 is not a customer and C4 fails.
    EXPECT_EQ(r.clientes, 1);
    EXPECT_EQ(r.falhas, QStringList{QStringLiteral("C4")});
    // The rate is a percentage: 5 % of 200 is 10, of 50 is 2.5 and of 10 is 0.5.
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT VALORCOMISSAO FROM VENDA WHERE COMPANHIA = 'C1'")).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT VALORCOMISSAO FROM MOVIMENTO WHERE COMPANHIA = 'C1'")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT VALORCOMISSAO FROM receber WHERE Cod_Comp = ?"), {a}).toDouble(), 0.5);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT VENDEDOR_VENDA FROM receber WHERE Cod_Comp = ?"), {a}).toString(), "ANA");
    EXPECT_TRUE(c().scalar(QStringLiteral("SELECT VENDEDOR_VENDA FROM VENDA WHERE COMPANHIA = 'C2'")).isNull());
    EXPECT_TRUE(c().scalar(QStringLiteral("SELECT VENDEDOR_VENDA FROM VENDA WHERE COMPANHIA = 'C3'")).isNull());
    // The failed customer keeps nothing of its run, not even the sales lines.
    EXPECT_TRUE(c().scalar(QStringLiteral("SELECT VENDEDOR_VENDA FROM VENDA WHERE COMPANHIA = 'C4'")).isNull());
}

// A seller without a rate writes 0 % and 0; a line without a value keeps no
// amount; the customers are heard trimmed, in the order they are written.
TEST_F(TransferenciaComissoesTest, TaxaNulaContaComoZero) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: TaxaNulaContaComoZero");
    c().execute(QStringLiteral("INSERT INTO vendedor (VENDEDOR, COMISSAO) VALUES ('ANA', NULL)"));
    // The code is stored with its spaces here and in the lines that refer to it, so the lines are
    // found by the stored code even though the callback hears it trimmed.
    const qint64 a = cliente(" C1 ", "ANA");
    // This second sale shares the company code, which is why the queries below tell the two apart
    // by VALOR.
    c().execute(QStringLiteral("INSERT INTO VENDA (COMPANHIA, VALOR) VALUES (' C1 ', NULL)"));
    QStringList ouvidos;
    const auto r = carrega_comissoes(c(), [&](const QString& codigo) { ouvidos << codigo; });
    EXPECT_EQ(r.clientes, 1);
    EXPECT_EQ(ouvidos, QStringList{QStringLiteral("C1")});
    for (const char* sql : {"SELECT COMISSAO, VALORCOMISSAO FROM VENDA WHERE COMPANHIA = ' C1 ' AND VALOR = 200",
                            "SELECT COMISSAO, VALORCOMISSAO FROM MOVIMENTO WHERE COMPANHIA = ' C1 '"}) {
        const db::Recordset rs = c().open(QString::fromLatin1(sql));
        ASSERT_FALSE(rs.Eof()) << sql;
        // A null also converts to 0.0, so the null check is what proves that a zero was written.
        EXPECT_FALSE(rs.value(0).isNull()) << sql;
        EXPECT_DOUBLE_EQ(rs.value(0).toDouble(), 0.0) << sql;
        EXPECT_FALSE(rs.value(1).isNull()) << sql;
        EXPECT_DOUBLE_EQ(rs.value(1).toDouble(), 0.0) << sql;
    }
    const db::Recordset rec = c().open(QStringLiteral("SELECT comissao, VALORCOMISSAO FROM receber WHERE Cod_Comp = ?"), {a});
    EXPECT_FALSE(rec.value(0).isNull());
    EXPECT_FALSE(rec.value(1).isNull());
    EXPECT_TRUE(c().scalar(QStringLiteral("SELECT VALORCOMISSAO FROM VENDA WHERE COMPANHIA = ' C1 ' AND VALOR IS NULL")).isNull());
}

} // namespace
