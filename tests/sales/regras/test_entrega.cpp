// Delivery and cancellation of sales-order lines: counters, movements, the
// line states, a failure in the movement writer and a second workstation.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include "platform/db/connection.h"
#include <QDate>
#include <QTime>
#include "core/estado.h"
#include "sales/regras/entrega.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

// Runs delivery and cancellation of order lines against a real database and checks the three
// places they touch: the product counters in PRODUTOS, the line's state in VENDA and the rows
// added to MOVIMENTO. A test seeds products and lines through the fixture, calls the sales
// functions on the same connection, then reads single columns back. Seeding a line does not move
// the product's counters, so a test has to give the product a pending quantity that suits its
// lines. One helper writes through a second connection, to change a line behind the back of the
// first.
class EntregaTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        // The base set-up comes first because the insert below already uses the connection. The
        // company's name is read back later as the movement's RAZAO_MOV.
        DataFolderTest::SetUp();
        c().execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, pessoa) VALUES ('CLI', 'Cliente Ltda', '2')"));
    }
    db::Connection& c() { return g().conexao; }

    // A product with SALDO, PENDENTE_VENDA, PENDENTE_compra 0 and DISPONIVEL
    // in agreement.
    void produto(const QString& codigo, double saldo, double pendente, double custo = 0) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: produto");
        // DISPONIVEL is derived, not passed: 50 in stock with 10 pending is stored as 40. The
        // order counters NUMPEDvenda and QTDPEDvenda are left at their column defaults.
        c().execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, SALDO, PENDENTE_VENDA, PENDENTE_compra, "
                                   "DISPONIVEL, CUSTO) VALUES (?, ?, ?, ?, 0, ?, ?)"),
                    {codigo, QStringLiteral("Produto ") + codigo, saldo, pendente, saldo - pendente, custo});
    }
    // Inserts one order line and returns its ID_VENDA. The delivered quantity is a QVariant so
    // that a test can store Null as well as 0; PRODUTOS is not touched.
    qint64 linha(const QString& venda, const QString& produto, double qtde, QVariant entregue = 0.0,
                 const QString& companhia = QStringLiteral("CLI"), const QString& status = QStringLiteral("PENDENTE")) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: lambda");
        // The price is fixed at 5, so VALOR follows from the quantity (10 gives 50). The other
        // amounts are constants that the movement test relies on: IPI 10 %, ICMS 18 %, commission
        // 7.5, note total 99, freight 3.
        c().execute(QStringLiteral("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, QTDE_ENTREGUE, "
                                   "PRECO, VALOR, IPI, ICMS, COMISSAO, VALORCOMISSAO, TOTALNOTA, FRETE, STATUS, "
                                   "VENDEDOR_VENDA, ORIGEM_VENDA) "
                                   "VALUES (?, ?, ?, 'Desc', ?, ?, 5, ?, 10, 18, 5, 7.5, 99, 3, ?, 'VEND', 'ORI')"),
                    {venda, companhia, produto, qtde, entregue, qtde * 5, status});
        return c().lastInsertId();
    }
    // The column name is pasted into the SQL because an identifier cannot be bound; only the code
    // is a parameter. A Null column reads as 0 here, so this helper cannot tell the two apart.
    double prod(const QString& codigo, const char* col) {
        return c().scalar(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = ?").arg(QLatin1String(col)), {codigo})
            .toDouble();
    }
    // Hands back the raw QVariant, so the caller picks the conversion and Null stays visible.
    QVariant venda(qint64 id, const char* col) {
        return c().scalar(QStringLiteral("SELECT %1 FROM VENDA WHERE ID_VENDA = ?").arg(QLatin1String(col)), {id});
    }
    int movimentos() { return c().scalar(QStringLiteral("SELECT count(*) FROM MOVIMENTO")).toInt(); }
    // Runs a statement as another workstation would, on its own connection.
    void outra_estacao(const QString& sql) {
        sqlite3* outra = nullptr;
        ASSERT_EQ(sqlite3_open_v2(g().caminho_banco.toUtf8().constData(), &outra, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        // SQLite registers functions per connection, so this raw handle needs its own registration
        // before it runs SQL that may reach them.
        db::registerTextFunctions(outra);
        // No transaction is opened, so the statement commits by itself and the fixture's
        // connection sees it on its next read. That connection must not hold a write transaction
        // at this point, or the database would be locked.
        ASSERT_EQ(sqlite3_exec(outra, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << qPrintable(sql);
        sqlite3_close_v2(outra);
    }

    // A fixed day and time keep the dates stored in products and movements predictable.
    const QDate hoje{2026, 3, 10};
    const sales::CarimboPedido carimbo{QStringLiteral("SUPERVISOR"), hoje, QTime(9, 30)};
};

TEST_F(EntregaTest, PedidoInteiroEntregaORestoDeCadaLinhaDaCompanhia) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: PedidoInteiroEntregaORestoDeCadaLinhaDaCompanhia");
    produto(QStringLiteral("A"), 50, 10);
    produto(QStringLiteral("B"), 20, 4);
    // Counters that start above zero show that a delivery adds to them: 2 orders become 3, and 2.5
    // becomes 12.5.
    c().execute(QStringLiteral("UPDATE PRODUTOS SET NUMPEDvenda = 2, QTDPEDvenda = 2.5 WHERE CODIGO = 'A'"));
    const qint64 a = linha(QStringLiteral("7"), QStringLiteral("A"), 10, 3.0);
    const qint64 b = linha(QStringLiteral("7"), QStringLiteral("B"), 4, QVariant());
    // Same order number and product but another company, so a delivery that filtered by order
    // alone would return 3.
    const qint64 outra = linha(QStringLiteral("7"), QStringLiteral("B"), 1, 0.0, QStringLiteral("OUTRO"));
    // Already delivered in full, with its state in lower case, to show that the spelling does not
    // make it pending.
    const qint64 feita = linha(QStringLiteral("7"), QStringLiteral("A"), 2, 2.0, QStringLiteral("CLI"),
                               QStringLiteral("entregue"));

    EXPECT_EQ(sales::entrega_pedido(c(), QStringLiteral("7"), QStringLiteral("CLI"), hoje, carimbo), 2);

    // Line A: 7 of 10 remained.
    EXPECT_EQ(prod("A", "SALDO"), 43);
    // Only the 7 delivered now leave the pending 10, and 43 in stock less 3 pending gives the 40
    // available.
    EXPECT_EQ(prod("A", "PENDENTE_VENDA"), 3);
    EXPECT_EQ(prod("A", "DISPONIVEL"), 40);
    EXPECT_EQ(prod("A", "NUMPEDvenda"), 3);
    // The ordered quantity grows by the line's whole 10, not by the 7 delivered now; likewise the
    // last sale value is the line's full 50, not 7 x 5 = 35.
    EXPECT_EQ(prod("A", "QTDPEDvenda"), 12.5);
    EXPECT_EQ(prod("A", "VALORULTIMAvenda"), 50);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT DATAULTIMAvenda FROM PRODUTOS WHERE CODIGO = 'A'")).toString(),
              QStringLiteral("2026-03-10"));
    EXPECT_EQ(venda(a, "STATUS").toString(), QStringLiteral("ENTREGUE"));
    EXPECT_EQ(venda(a, "QTDE_ENTREGUE").toDouble(), 10);
    // Line B (Null delivered): its whole 4, its own value.
    EXPECT_EQ(prod("B", "SALDO"), 16);
    EXPECT_EQ(prod("B", "PENDENTE_VENDA"), 0);
    EXPECT_EQ(prod("B", "QTDPEDvenda"), 4);
    EXPECT_EQ(prod("B", "VALORULTIMAvenda"), 20);
    EXPECT_EQ(venda(b, "STATUS").toString(), QStringLiteral("ENTREGUE"));
    // Another company's line and a delivered line are untouched.
    EXPECT_EQ(venda(outra, "STATUS").toString(), QStringLiteral("PENDENTE"));
    EXPECT_EQ(venda(feita, "STATUS").toString(), QStringLiteral("entregue"));
    // One movement per delivered line, the order number in both columns.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT group_concat(QTDE || ':' || movimento || ':' || PEDIDO, ',') FROM "
                                        "(SELECT * FROM MOVIMENTO ORDER BY ID_MOV)"))
                  .toString(),
              QStringLiteral("7.0:7:7,4.0:7:7"));
    EXPECT_FALSE(c().inTransaction());

    // Nothing pending any more: nothing is written.
    EXPECT_EQ(sales::entrega_pedido(c(), QStringLiteral("7"), QStringLiteral("CLI"), hoje, carimbo), 0);
    EXPECT_EQ(movimentos(), 2);
}

TEST_F(EntregaTest, ItemEmDuasPartesEAcimaDoResto) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ItemEmDuasPartesEAcimaDoResto");
    produto(QStringLiteral("A"), 50, 10);
    const qint64 id = linha(QStringLiteral("8"), QStringLiteral("A"), 10);

    // 4 of 10 leaves the line pending: stock and pending drop by 4 at once, but the order counter
    // waits for the line to be complete. The last sale value is written already.
    EXPECT_EQ(sales::entrega_item(c(), id, QStringLiteral("CLI"), 4, hoje, carimbo), sales::SituacaoEntrega::Parcial);
    EXPECT_EQ(prod("A", "SALDO"), 46);
    EXPECT_EQ(prod("A", "PENDENTE_VENDA"), 6);
    EXPECT_EQ(prod("A", "NUMPEDvenda"), 0);
    EXPECT_EQ(prod("A", "VALORULTIMAvenda"), 50);
    EXPECT_EQ(venda(id, "STATUS").toString(), QStringLiteral("PENDENTE"));
    EXPECT_EQ(venda(id, "QTDE_ENTREGUE").toDouble(), 4);

    // 4 + 6 reaches the 10 ordered, which closes the line. The order is counted once, with the
    // whole 10, although it left in two movements.
    EXPECT_EQ(sales::entrega_item(c(), id, QStringLiteral("CLI"), 6, hoje, carimbo), sales::SituacaoEntrega::Entregue);
    EXPECT_EQ(prod("A", "SALDO"), 40);
    EXPECT_EQ(prod("A", "PENDENTE_VENDA"), 0);
    EXPECT_EQ(prod("A", "DISPONIVEL"), 40);
    EXPECT_EQ(prod("A", "NUMPEDvenda"), 1);
    EXPECT_EQ(prod("A", "QTDPEDvenda"), 10);
    EXPECT_EQ(venda(id, "STATUS").toString(), QStringLiteral("ENTREGUE"));
    EXPECT_EQ(movimentos(), 2);

    // Over-delivery: SALDO drops by all 5 typed, PENDENTE_VENDA only by the 2
    // still pending on the line.
    const qint64 outro = linha(QStringLiteral("9"), QStringLiteral("A"), 2);
    // Puts the counters in step with the new line by hand: 40 in stock less 2 pending is 38
    // available.
    c().execute(QStringLiteral("UPDATE PRODUTOS SET PENDENTE_VENDA = 2, DISPONIVEL = 38 WHERE CODIGO = 'A'"));
    EXPECT_EQ(sales::entrega_item(c(), outro, QStringLiteral("CLI"), 5, hoje, carimbo),
              sales::SituacaoEntrega::Entregue);
    EXPECT_EQ(prod("A", "SALDO"), 35);
    EXPECT_EQ(prod("A", "PENDENTE_VENDA"), 0);
    EXPECT_EQ(prod("A", "DISPONIVEL"), 35);
    // The line records the 5 that left, above its own quantity of 2.
    EXPECT_EQ(venda(outro, "QTDE_ENTREGUE").toDouble(), 5);
}

TEST_F(EntregaTest, QuantidadesRecusadas) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: QuantidadesRecusadas");
    for (const char* t : {"0", "-1", "abc", "", "0,00"}) {
        EXPECT_THROW(sales::quantidade_entrega(QString::fromUtf8(t)), std::invalid_argument) << t;
    }
    // The decimal separator in typed text is the comma.
    EXPECT_EQ(sales::quantidade_entrega(QStringLiteral("2,50")), 2.5);
    produto(QStringLiteral("A"), 50, 10);
    const qint64 id = linha(QStringLiteral("8"), QStringLiteral("A"), 10);
    // The delivery itself refuses zero, not just the text conversion, and does so with no movement
    // or stock change left behind.
    EXPECT_THROW(sales::entrega_item(c(), id, QStringLiteral("CLI"), 0, hoje, carimbo), std::invalid_argument);
    EXPECT_EQ(movimentos(), 0);
    EXPECT_EQ(prod("A", "SALDO"), 50);
}

TEST_F(EntregaTest, ValoresDoMovimento) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ValoresDoMovimento");
    produto(QStringLiteral("A"), 50, 10, 2.5);
    const qint64 id = linha(QStringLiteral("8"), QStringLiteral("A"), 10);
    // DATAB and VALORB stay unset, so the table below can check that empty instalment fields
    // arrive as Null and not as zero or blank text.
    c().execute(QStringLiteral("UPDATE VENDA SET DATAA = '2026-04-01', VALORA = 12, NOTA = 55 WHERE ID_VENDA = ?"), {id});
    const std::optional<qint64> mov =
        sales::carregar_movimento(c(), id, 3, QStringLiteral("__/__/____"), carimbo);
    ASSERT_TRUE(mov);
    // Amounts follow the 3 moved, not the 10 ordered: 3 x 5 = 15, 10 % IPI is 1.5, together 16.5,
    // 18 % ICMS is 2.7, and cost is 3 x 2.5 = 7.5. The note total, commission and freight are the
    // line's own values, not prorated.
    struct Caso {
        const char* coluna;
        QVariant esperado;
    } casos[] = {
        {"status", QStringLiteral("RETIRADA PEDIDO")}, {"QTDE", 3.0},          {"valor", 15.0},
        {"ipi_valor", 1.5},                            {"valor_c_ipi", 16.5},  {"icms_valor", 2.7},
        {"totalnota", 99.0},                           {"VALORCOMISSAO", 7.5}, {"FRETE", 3.0},
        {"SEGURO", 0.0},                               {"RAZAO_MOV", QStringLiteral("Cliente Ltda")},
        {"data", QStringLiteral("2026-03-10")},        {"DATAA", QStringLiteral("2026-04-01")},
        {"DATAB", QVariant()},                         {"VALORA", 12.0},       {"VALORB", QVariant()},
        {"NOTA", 55.0},                                {"custo", 2.5},         {"custo_total", 7.5},
        {"FECHAMENTO", QVariant()},                    {"Usuario", QStringLiteral("SUPERVISOR")},
    };
    for (const Caso& k : casos) {
        const QVariant v =
            c().scalar(QStringLiteral("SELECT %1 FROM MOVIMENTO WHERE ID_MOV = ?").arg(QLatin1String(k.coluna)), {*mov});
        // Null is tested first because a text comparison would accept an empty string in its
        // place. Doubles get a tolerance, since products such as 15 x 0.18 need not be exact in
        // binary.
        if (k.esperado.isNull()) EXPECT_TRUE(v.isNull()) << k.coluna;
        else if (k.esperado.typeId() == QMetaType::Double) EXPECT_NEAR(v.toDouble(), k.esperado.toDouble(), 1e-9) << k.coluna;
        else EXPECT_EQ(v.toString(), k.esperado.toString()) << k.coluna;
    }
    // Cost 2,5 x 4 on a typed date; an unknown product leaves the cost empty.
    const std::optional<qint64> m2 = sales::carregar_movimento(c(), id, 4, QStringLiteral("05/03/2026"), carimbo);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT custo_total FROM MOVIMENTO WHERE ID_MOV = ?"), {*m2}).toDouble(), 10);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT data FROM MOVIMENTO WHERE ID_MOV = ?"), {*m2}).toString(),
              QStringLiteral("2026-03-05"));
    // ZZ has no row in PRODUTOS; the movement is still written.
    const qint64 sem_produto = linha(QStringLiteral("8"), QStringLiteral("ZZ"), 1);
    const std::optional<qint64> m3 = sales::carregar_movimento(c(), sem_produto, 1, QString(), carimbo);
    EXPECT_TRUE(c().scalar(QStringLiteral("SELECT custo FROM MOVIMENTO WHERE ID_MOV = ?"), {*m3}).isNull());
    // No such line: nothing written.
    EXPECT_FALSE(sales::carregar_movimento(c(), 0, 1, QString(), carimbo));
    EXPECT_EQ(movimentos(), 3);
}

TEST_F(EntregaTest, FalhaNoMovimentoNaoDeixaNada) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FalhaNoMovimentoNaoDeixaNada");
    produto(QStringLiteral("A"), 50, 10);
    produto(QStringLiteral("B"), 50, 10);
    produto(QStringLiteral("C"), 50, 10);
    const qint64 a = linha(QStringLiteral("7"), QStringLiteral("A"), 1);
    linha(QStringLiteral("7"), QStringLiteral("B"), 2);
    linha(QStringLiteral("7"), QStringLiteral("C"), 3);
    // The trigger rejects only the middle line's product, so another line has been handled before
    // the failure whichever way the ids are walked. RAISE(ABORT) undoes just the failing insert
    // and leaves the transaction open, so the delivery must roll back the earlier line itself.
    c().execute(QStringLiteral("CREATE TRIGGER mov_falha BEFORE INSERT ON MOVIMENTO WHEN NEW.PRODUTO = 'B' "
                               "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END"));
    EXPECT_THROW(sales::entrega_pedido(c(), QStringLiteral("7"), QStringLiteral("CLI"), hoje, carimbo), db::Error);
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(movimentos(), 0);
    for (const char* p : {"A", "B", "C"}) {
        EXPECT_EQ(prod(p, "SALDO"), 50) << p;
        EXPECT_EQ(prod(p, "PENDENTE_VENDA"), 10) << p;
    }
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM VENDA WHERE STATUS = 'PENDENTE'")).toInt(), 3);
    // The item delivery of the failing product rolls back likewise.
    EXPECT_THROW(sales::entrega_item(c(), a + 1, QStringLiteral("CLI"), 1, hoje, carimbo), db::Error);
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(prod("B", "SALDO"), 50);
}

TEST_F(EntregaTest, CancelamentoDeItemEDePedido) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CancelamentoDeItemEDePedido");
    produto(QStringLiteral("A"), 20, 5);
    // Deliberately out of step with 20 - 5 = 15: cancelling 3 must give 10 + 3 = 13, whereas
    // recomputing from stock and pending would give 18.
    c().execute(QStringLiteral("UPDATE PRODUTOS SET DISPONIVEL = 10 WHERE CODIGO = 'A'"));
    produto(QStringLiteral("B"), 30, 10);
    c().execute(QStringLiteral("UPDATE PRODUTOS SET PENDENTE_VENDA = NULL WHERE CODIGO = 'B'"));
    const qint64 a = linha(QStringLiteral("5"), QStringLiteral("A"), 3);
    EXPECT_TRUE(sales::cancela_item(c(), a));
    EXPECT_EQ(prod("A", "PENDENTE_VENDA"), 2);
    EXPECT_EQ(prod("A", "DISPONIVEL"), 13);
    EXPECT_EQ(prod("A", "SALDO"), 20);
    EXPECT_EQ(venda(a, "STATUS").toString(), QStringLiteral("CANCELADO"));
    // A second cancellation of the same line changes nothing.
    EXPECT_FALSE(sales::cancela_item(c(), a));
    EXPECT_EQ(prod("A", "PENDENTE_VENDA"), 2);

    // The order: a part-delivered line gives back 6, a Null counter ends at
    // minus the quantity, a delivered line keeps its state.
    const qint64 parte = linha(QStringLiteral("6"), QStringLiteral("A"), 10, 4.0);
    // The Null pending counter counts as 0, so cancelling 3 leaves -3.
    const qint64 nulo = linha(QStringLiteral("6"), QStringLiteral("B"), 3);
    const qint64 feita = linha(QStringLiteral("6"), QStringLiteral("A"), 1, 1.0, QStringLiteral("CLI"),
                               QStringLiteral("Entregue"));
    EXPECT_EQ(sales::cancela_pedido(c(), QStringLiteral("6")), 2);
    EXPECT_EQ(prod("A", "PENDENTE_VENDA"), -4);
    EXPECT_EQ(prod("A", "DISPONIVEL"), 19);
    EXPECT_EQ(prod("B", "PENDENTE_VENDA"), -3);
    EXPECT_EQ(venda(parte, "STATUS").toString(), QStringLiteral("CANCELADO"));
    EXPECT_EQ(venda(nulo, "STATUS").toString(), QStringLiteral("CANCELADO"));
    EXPECT_EQ(venda(feita, "STATUS").toString(), QStringLiteral("Entregue"));
    EXPECT_EQ(sales::cancela_pedido(c(), QStringLiteral("6")), 0);
}

TEST_F(EntregaTest, LinhaEntregueNoutraEstacaoEntreListaEClique) {
    produto(QStringLiteral("A"), 50, 10);
    const qint64 id = linha(QStringLiteral("8"), QStringLiteral("A"), 10);
    // The list read the line as pending; another workstation delivers it.
    outra_estacao(QStringLiteral("UPDATE VENDA SET STATUS = 'ENTREGUE', QTDE_ENTREGUE = 10 WHERE ID_VENDA = %1").arg(id));
    // The state is checked against the database at the time of the call, so a line delivered
    // meanwhile is reported and nothing is written.
    EXPECT_EQ(sales::entrega_item(c(), id, QStringLiteral("CLI"), 4, hoje, carimbo),
              sales::SituacaoEntrega::NaoPendente);
    EXPECT_FALSE(sales::cancela_item(c(), id));
    EXPECT_EQ(prod("A", "SALDO"), 50);
    EXPECT_EQ(prod("A", "PENDENTE_VENDA"), 10);
    EXPECT_EQ(movimentos(), 0);
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(EntregaTest, SemNota) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SemNota");
    // Null, empty text, a blank and zero, as number or as text, all count as having no invoice.
    for (const QVariant& v : {QVariant(), QVariant(QString()), QVariant(QStringLiteral(" ")), QVariant(0),
                              QVariant(QStringLiteral("0"))})
        EXPECT_TRUE(sales::sem_nota(v)) << v.toString().toStdString();
    EXPECT_FALSE(sales::sem_nota(QVariant(123)));
    produto(QStringLiteral("A"), 50, 10);
    linha(QStringLiteral("8"), QStringLiteral("A"), 1);
    EXPECT_TRUE(sales::pendente_sem_nota(c(), QStringLiteral("8"), QStringLiteral("CLI")));
    // No filter is needed, as the table holds a single line.
    c().execute(QStringLiteral("UPDATE VENDA SET NOTA = 12"));
    EXPECT_FALSE(sales::pendente_sem_nota(c(), QStringLiteral("8"), QStringLiteral("CLI")));
    // An order with no lines answers false, so the result needs at least one pending line without
    // an invoice.
    EXPECT_FALSE(sales::pendente_sem_nota(c(), QStringLiteral("9"), QStringLiteral("CLI")));
}

} // namespace
