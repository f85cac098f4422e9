// Receiving and cancelling purchase lines without a window: the average
// cost, partial and completing receipts with the statistics counted once,
// over-receipt, the movement written, the batch of one purchase and
// supplier, a line received on another workstation meanwhile, item and lot
// cancellation of a partly received line, and a failing movement write
// leaving everything as it was.
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "purchases/regras/compra.h"
#include "purchases/regras/recebimento.h"
#include "stock_ledger/regras/custo_medio.h"
#include "support/sqlite3_padrao.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::purchases;

namespace {

// Each test builds its purchase lines with linha() on top of two seeded products, calls the
// receiving or cancelling rules directly, then reads the tables back with produto(), compra() and
// movimentos(). SetUp() and linha() write plain SQL, so a line starts in exactly the state the
// test names, even half delivered. The product counters are seeded once and linha() does not raise
// them, so expected figures are counted from the seed and not from the lines inserted. The order
// of calls inside a test matters, since later expectations build on the stock, cost and status
// left by earlier ones.
class RecebimentoTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        // The seed keeps DISPONIVEL = SALDO + PENDENTE_compra - PENDENTE_VENDA: 10 + 30 - 0 = 40
        // for A and 0 + 12 - 0 = 12 for B. A starts with a Null order count and B with 3, so both
        // ways of counting on are met.
        c().executeScript(QStringLiteral(
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, SALDO, CUSTOMEDIO, PENDENTE_compra, PENDENTE_VENDA, DISPONIVEL,"
            " NUMPEDCOMPRA, QTDPEDCOMPRA) VALUES"
            " ('A', 'Parafuso', 10, 5, 30, 0, 40, NULL, 0), ('B', 'Porca', 0, 0, 12, 0, 12, 3, 30);"));
    }
    db::Connection& c() { return g().conexao; }
    // The stamp's date, 2 March, differs on purpose from dia(), 5 March, so a test can tell which
    // of the two a row was dated with.
    CarimboCompra carimbo() const { return {QStringLiteral("SUPERVISOR"), QDate(2026, 3, 2), QTime(10, 30)}; }
    QDate dia() const { return QDate(2026, 3, 5); }
    // Inserts one line of purchase 42 and returns its id. By default entregue is Null, a line with
    // nothing delivered yet; VALOR is the whole line, qtde x preco, whatever was delivered. The
    // blanks around FIX, the rates 10 and 18 and the totalnota of 999 are there for the movement
    // test to find again.
    qint64 linha(const char* produto, double qtde, double preco, QVariant entregue = {},
                 const char* companhia = "FORN", const char* status = "PENDENTE") {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: linha");
        c().execute(QStringLiteral("INSERT INTO COMPRA (COMPRA, COMPANHIA, STATUS, PRODUTO, DESCRICAO, FAMILIA, QTDE, "
                                   "QTDE_ENTREGUE, PRECO, VALOR, ipi, ICMS, totalnota, NOTA, UNIDADE) "
                                   "VALUES ('42', ?, ?, ?, 'Item', ' FIX ', ?, ?, ?, ?, 10, 18, 999, NULL, 'UN')"),
                    {QString::fromLatin1(companhia), QString::fromLatin1(status), QString::fromLatin1(produto), qtde,
                     entregue, preco, qtde * preco});
        return c().lastInsertId();
    }
    // The column name is pasted into the SQL because a placeholder can bind only values, so pass
    // literals here. A Null column reads as 0.
    double produto(const char* codigo, const char* coluna) {
        return c().scalar(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = ?").arg(QLatin1String(coluna)),
                          {QString::fromLatin1(codigo)})
            .toDouble();
    }
    // Returns the raw QVariant, so that a test can tell a Null column from a zero.
    QVariant compra(qint64 id, const char* coluna) {
        return c().scalar(QStringLiteral("SELECT %1 FROM COMPRA WHERE ID_COMPRA = ?").arg(QLatin1String(coluna)), {id});
    }
    int movimentos() { return c().scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt(); }
};

TEST(CustoMedioRecebimento, FollowsTheFourCases) {
    struct Caso {
        double saldo, custo, qtde, preco, esperado;
    } casos[] = {
        {10, 5, 10, 7, 6},    // weighted: (10 x 5 + 10 x 7) / 20
        {10, 0, 4, 3, 3},     // no cost yet: the price
        {10, 5, 4, 0, 5},     // no price: unchanged
        {0, 5, 4, 3, 3},      // no stock: the price
        {-2, 5, 4, 3, 3},
    };
    // Negative stock counts as no stock: weighting -2 at 5 with 4 at 3 would give (-10 + 12) / 2 =
    // 1, while the rule takes the price, 3.
    for (const Caso& k : casos)
        EXPECT_DOUBLE_EQ(stock_ledger::custo_medio(k.saldo, k.custo, k.qtde, k.preco), k.esperado) << k.saldo << ' ' << k.custo;
}

TEST_F(RecebimentoTest, PartialThenCompletingReceiptCountsTheLineOnce) {
    // Ordered 10 with 4 already delivered, so 6 remain; the two receipts of 3 below first leave
    // the line open and then close it.
    const qint64 id = linha("A", 10, 7, 4);
    Recebimento r = recebe_item(c(), id, 3, dia(), carimbo());
    EXPECT_EQ(r.situacao, SituacaoRecebimento::Recebido);
    EXPECT_FALSE(r.completo);
    EXPECT_EQ(compra(id, "STATUS").toString(), "PENDENTE");
    EXPECT_DOUBLE_EQ(compra(id, "QTDE_ENTREGUE").toDouble(), 7);
    EXPECT_DOUBLE_EQ(produto("A", "SALDO"), 13);
    EXPECT_DOUBLE_EQ(produto("A", "PENDENTE_compra"), 27);
    // Receiving moves 3 from pending to stock, 13 + 27, so what is available stays at 40.
    EXPECT_DOUBLE_EQ(produto("A", "DISPONIVEL"), 40);
    // The partial receipt has not counted the purchase yet; the seeded Null also reads as 0 here.
    EXPECT_DOUBLE_EQ(produto("A", "NUMPEDCOMPRA"), 0);
    EXPECT_DOUBLE_EQ(produto("A", "CUSTOMEDIO"), (10 * 5 + 3 * 7) / 13.0);
    // The value of the last purchase is the whole line, 10 x 7 = 70, not the 3 x 7 = 21 just
    // received.
    EXPECT_DOUBLE_EQ(produto("A", "VALORULTIMACOMPRA"), 70);

    r = recebe_item(c(), id, 3, dia().addDays(1), carimbo());
    EXPECT_TRUE(r.completo);
    EXPECT_EQ(compra(id, "STATUS").toString(), "RECEBIDO");
    EXPECT_DOUBLE_EQ(compra(id, "QTDE_ENTREGUE").toDouble(), 10);
    EXPECT_EQ(compra(id, "data_entrega").toDate(), dia().addDays(1));
    EXPECT_DOUBLE_EQ(produto("A", "NUMPEDCOMPRA"), 1);   // Null before
    // The completing receipt adds the line's full ordered quantity, 10, though only 6 of it came
    // in through this test's receipts.
    EXPECT_DOUBLE_EQ(produto("A", "QTDPEDCOMPRA"), 10);
    EXPECT_EQ(c().scalar("SELECT DATAULTIMACOMPRA FROM PRODUTOS WHERE CODIGO = 'A'").toDate(), dia().addDays(1));
    EXPECT_EQ(movimentos(), 2);

    // The line is no longer pending: a further click moves nothing.
    EXPECT_EQ(recebe_item(c(), id, 3, dia(), carimbo()).situacao, SituacaoRecebimento::NaoPendente);
    EXPECT_DOUBLE_EQ(produto("A", "SALDO"), 16);
    EXPECT_EQ(movimentos(), 2);
}

TEST_F(RecebimentoTest, OverReceiptMovesItAllButLowersPendingOnlyByTheRemainder) {
    const qint64 id = linha("B", 10, 2);
    const Recebimento r = recebe_item(c(), id, 12, dia(), carimbo());
    EXPECT_TRUE(r.completo);
    EXPECT_DOUBLE_EQ(compra(id, "QTDE_ENTREGUE").toDouble(), 12);
    EXPECT_DOUBLE_EQ(produto("B", "SALDO"), 12);
    // Pending falls by the 10 still open, 12 - 10 = 2, while stock takes all 12. The 2 extra units
    // therefore raise what is available from 12 to 14.
    EXPECT_DOUBLE_EQ(produto("B", "PENDENTE_compra"), 2);
    EXPECT_DOUBLE_EQ(produto("B", "DISPONIVEL"), 14);
    EXPECT_DOUBLE_EQ(produto("B", "CUSTOMEDIO"), 2);
    EXPECT_DOUBLE_EQ(produto("B", "NUMPEDCOMPRA"), 4);
    // The statistics add the 10 ordered, not the 12 received: 30 + 10 = 40.
    EXPECT_DOUBLE_EQ(produto("B", "QTDPEDCOMPRA"), 40);
}

TEST_F(RecebimentoTest, RefusedReceiptsWriteNothing) {
    const qint64 id = linha("A", 10, 7);
    for (double q : {0.0, -1.0}) {
        try {
            recebe_item(c(), id, q, dia(), carimbo());
            ADD_FAILURE() << q;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "A quantidade deve ser informada!");
        }
    }
    EXPECT_THROW(recebe_item(c(), id, 1, QDate(), carimbo()), std::invalid_argument);
    // An unknown id is reported as a result, whereas a bad quantity or date throws.
    EXPECT_EQ(recebe_item(c(), 999, 1, dia(), carimbo()).situacao, SituacaoRecebimento::NaoEncontrado);

    // Received on another workstation between the list and the click.
    db::Connection outra = db::Connection::openFile(g().caminho_banco);
    recebe_item(outra, id, 10, dia(), carimbo());
    // The status is judged from the database at the time of the call, so the second receipt finds
    // the line closed. Stock stays at 10 + 10 = 20, with the other connection's movement as the
    // only one.
    EXPECT_EQ(recebe_item(c(), id, 10, dia(), carimbo()).situacao, SituacaoRecebimento::NaoPendente);
    EXPECT_DOUBLE_EQ(produto("A", "SALDO"), 20);
    EXPECT_EQ(movimentos(), 1);
}

TEST_F(RecebimentoTest, MovementCarriesTheLineAndTheAmountsOfTheQuantityReceived) {
    const qint64 id = linha("A", 10, 2.5);
    recebe_item(c(), id, 4, dia(), carimbo());
    db::Recordset m = c().open(QStringLiteral("SELECT * FROM MOVIMENTO"));
    ASSERT_FALSE(m.Eof());
    EXPECT_EQ(m.text("status"), QString::fromUtf8("INCLUSÃO PEDIDO"));
    EXPECT_EQ(m.text("PEDIDO"), "42");
    EXPECT_EQ(m.text("movimento"), "42");
    // The line was stored with blanks around FIX; the movement reads back without them.
    EXPECT_EQ(m.text("FAMILIA"), "FIX");
    EXPECT_EQ(m.text("COMPANHIA"), "FORN");
    EXPECT_EQ(m.value("data").toDate(), dia());
    EXPECT_DOUBLE_EQ(m.number("NOTA"), 0);
    EXPECT_DOUBLE_EQ(m.number("QTDE"), 4);
    EXPECT_DOUBLE_EQ(m.number("preco"), 2.5);
    // Amounts follow the 4 units received, not the 10 ordered: 4 x 2.5 = 10, IPI at 10 % is 1 and
    // ICMS at 18 % is 1.8.
    EXPECT_DOUBLE_EQ(m.number("valor"), 10);
    EXPECT_DOUBLE_EQ(m.number("ipi_valor"), 1);
    EXPECT_DOUBLE_EQ(m.number("valor_c_ipi"), 11);
    // The movement's cost is the line's price, not the product's new average, which would be (10 x
    // 5 + 4 x 2.5) / 14, about 4.29.
    EXPECT_DOUBLE_EQ(m.number("custo"), 2.5);
    EXPECT_DOUBLE_EQ(m.number("custo_total"), 10);
    EXPECT_DOUBLE_EQ(m.number("icms_valor"), 1.8);
    // The invoice total is carried over as stored on the line, not scaled to the quantity
    // received.
    EXPECT_DOUBLE_EQ(m.number("totalnota"), 999);
    EXPECT_EQ(m.text("Usuario"), "SUPERVISOR");

    // An invalid date dates the movement with the stamp's date.
    carregar_movimento(c(), id, 1, QDate(), carimbo());
    EXPECT_EQ(c().scalar("SELECT data FROM MOVIMENTO ORDER BY ID_MOV DESC LIMIT 1").toDate(), carimbo().data);
}

TEST_F(RecebimentoTest, BatchReceivesThePendingLinesOfThePurchaseAndSupplierForTheirRemainder) {
    const qint64 parcial = linha("A", 10, 7, 4);
    const qint64 outra_linha = linha("A", 5, 5);
    const qint64 b = linha("B", 2, 3);
    const qint64 recebida = linha("B", 8, 3, 8, "FORN", "RECEBIDO");
    const qint64 outro_fornecedor = linha("B", 6, 3, {}, "OUTRO");

    // Three lines qualify: the already received one and the other supplier's are passed over,
    // though both belong to purchase 42.
    EXPECT_EQ(recebe_lote(c(), "42", "FORN", dia(), "123", carimbo()), 3);
    for (qint64 id : {parcial, outra_linha, b}) {
        EXPECT_EQ(compra(id, "STATUS").toString(), "RECEBIDO");
        EXPECT_DOUBLE_EQ(compra(id, "QTDE_ENTREGUE").toDouble(), compra(id, "QTDE").toDouble());
        EXPECT_EQ(compra(id, "data_entrega").toDate(), dia());
        EXPECT_DOUBLE_EQ(compra(id, "NOTA").toDouble(), 123);
    }
    EXPECT_DOUBLE_EQ(produto("A", "SALDO"), 21);              // 6 + 5
    EXPECT_DOUBLE_EQ(produto("A", "PENDENTE_compra"), 19);
    EXPECT_DOUBLE_EQ(produto("A", "NUMPEDCOMPRA"), 2);
    EXPECT_DOUBLE_EQ(produto("A", "QTDPEDCOMPRA"), 15);
    // Cost applied line after line: (10x5 + 6x7) / 16, then with 5 at 5.
    const double passo = (10 * 5 + 6 * 7) / 16.0;
    // The second line starts from the stock and cost the first one left: 92 / 16 = 5.75, then (92
    // + 25) / 21, about 5.57.
    EXPECT_DOUBLE_EQ(produto("A", "CUSTOMEDIO"), (16 * passo + 5 * 5) / 21.0);
    EXPECT_DOUBLE_EQ(produto("B", "SALDO"), 2);
    EXPECT_EQ(compra(recebida, "data_entrega"), QVariant());
    EXPECT_EQ(compra(outro_fornecedor, "STATUS").toString(), "PENDENTE");
    // One movement per line, in the order the lines were inserted, each for the remainder: 10 - 4
    // = 6, then 5 and 2.
    EXPECT_EQ(c().scalar("SELECT GROUP_CONCAT(QTDE) FROM (SELECT QTDE FROM MOVIMENTO ORDER BY ID_MOV)").toString(),
              "6.0,5.0,2.0");
}

TEST_F(RecebimentoTest, CancellationTakesOnlyWhatThePendingLineStillCounts) {
    const qint64 parcial = linha("A", 10, 7, 4);
    const qint64 inteira = linha("A", 5, 7);
    const qint64 recebida = linha("A", 3, 7, 3, "FORN", "RECEBIDO");

    EXPECT_EQ(cancela_item(c(), parcial), SituacaoCancelamentoCompra::Cancelado);
    // Only the undelivered 10 - 4 = 6 leaves pending and available; the 4 already delivered stay
    // in stock, so SALDO does not move.
    EXPECT_DOUBLE_EQ(produto("A", "PENDENTE_compra"), 24);
    EXPECT_DOUBLE_EQ(produto("A", "DISPONIVEL"), 34);
    EXPECT_DOUBLE_EQ(produto("A", "SALDO"), 10);
    EXPECT_EQ(compra(parcial, "STATUS").toString(), "CANCELADO");
    EXPECT_EQ(cancela_item(c(), parcial), SituacaoCancelamentoCompra::NaoPendente);
    EXPECT_EQ(cancela_item(c(), recebida), SituacaoCancelamentoCompra::NaoPendente);

    const qint64 nova = linha("A", 2, 7, 1);
    // The lot skips the line cancelled above and the received one, leaving inteira and nova.
    // Together they take 5 + 1 = 6 off both counters.
    EXPECT_EQ(cancela_lote(c(), "42"), 2);
    EXPECT_DOUBLE_EQ(produto("A", "PENDENTE_compra"), 18);   // 5 + (2 - 1)
    EXPECT_DOUBLE_EQ(produto("A", "DISPONIVEL"), 28);
    for (qint64 id : {inteira, nova}) EXPECT_EQ(compra(id, "STATUS").toString(), "CANCELADO");
    EXPECT_EQ(compra(recebida, "STATUS").toString(), "RECEBIDO");
    EXPECT_EQ(cancela_lote(c(), "42"), 0);
}

TEST_F(RecebimentoTest, FailingMovementWriteLeavesCountersMovementsAndLinesUnchanged) {
    const qint64 a = linha("A", 10, 7);
    const qint64 b = linha("B", 2, 3);
    {
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        // The trigger refuses movements of product B only, so in the batch line A can be written
        // before B fails. That makes the test prove that A's work is undone too, not just that B's
        // is missing.
        c().execute(QStringLiteral("CREATE TEMP TRIGGER falha_movimento BEFORE INSERT ON MOVIMENTO WHEN NEW.PRODUTO = 'B' "
                                   "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END"));
    }
    EXPECT_THROW(recebe_lote(c(), "42", "FORN", dia(), "1", carimbo()), db::Error);
    EXPECT_THROW(recebe_item(c(), b, 2, dia(), carimbo()), db::Error);
    // A transaction left open after the exception would hold up later writes on this connection.
    EXPECT_FALSE(c().inTransaction());
    EXPECT_DOUBLE_EQ(produto("A", "SALDO"), 10);
    EXPECT_DOUBLE_EQ(produto("A", "PENDENTE_compra"), 30);
    EXPECT_DOUBLE_EQ(produto("A", "CUSTOMEDIO"), 5);
    EXPECT_DOUBLE_EQ(produto("B", "SALDO"), 0);
    EXPECT_EQ(movimentos(), 0);
    for (qint64 id : {a, b}) EXPECT_EQ(compra(id, "STATUS").toString(), "PENDENTE");
    // Still Null as inserted, not a zero written and left behind.
    EXPECT_EQ(compra(a, "QTDE_ENTREGUE"), QVariant());
}

// The pending purchase lines' count, kept by the lines' triggers, after
// receipts, cancellations, another workstation's statements and a failure
// rolled back: the rows of the window's opening list.
TEST_F(RecebimentoTest, AContagemMantidaDasLinhasSegueCadaGravacao) {
    // Compares three counts that must agree: the rows of the opening list, a direct COUNT, and the
    // maintained figure. Running it after every step shows which kind of write makes them drift
    // apart.
    const auto confere = [this] {
        const ConsultaCompra q = compras_pendentes();
        const int listadas = int(c().open(q.sql, q.params).RecordCount());
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM COMPRA WHERE STATUS = 'PENDENTE'")).toInt(),
                  listadas);
        EXPECT_EQ(linhas_compras_pendentes(c()), std::optional<int>(listadas));
    };
    // The lower-case status of x counts as pending as well, which is why three lines are expected
    // below.
    const qint64 a = linha("A", 10, 2), b = linha("B", 4, 3), x = linha("A", 1, 1, {}, "FORN", "pendente");
    const qint64 r = linha("B", 2, 1, 2.0, "FORN", "RECEBIDO");
    confere();
    EXPECT_EQ(linhas_compras_pendentes(c()), std::optional<int>(3));
    // The cases run in this order on the same rows, so one cannot be moved or dropped alone.
    // Starting from 3, the pending count goes 3, 2, 1, 1, 3 and 2.
    const std::vector<std::pair<const char*, std::function<void()>>> casos = {
        {"recebimento parcial", [&] { EXPECT_FALSE(recebe_item(c(), a, 4, dia(), carimbo()).completo); }},
        {"recebimento do resto", [&] { EXPECT_TRUE(recebe_item(c(), a, 6, dia(), carimbo()).completo); }},
        {"cancelamento", [&] { EXPECT_EQ(cancela_item(c(), x), SituacaoCancelamentoCompra::Cancelado); }},
        {"falhas desfeitas", [&] {
             const db::EscopoDeTeste escopo("gravações que falham");
             // Row r is given the id that row a already holds, so the statement fails on the
             // duplicate. The status changes it made to other rows, and their effect on the count,
             // must go with it.
             EXPECT_THROW(c().execute(QStringLiteral("UPDATE COMPRA SET STATUS = 'RECEBIDO', ID_COMPRA = CASE "
                                                     "ID_COMPRA WHEN ? THEN ? ELSE ID_COMPRA END WHERE ID_COMPRA >= ?"),
                                      {r, a, b}),
                          db::Error);
             // Nothing commits t, so the delete is rolled back when it leaves scope; the batch
             // case still finds line b to receive.
             db::Transaction t(c());
             c().execute(QStringLiteral("DELETE FROM COMPRA"));
         }},
        {"outra estação", [&] {
             // These statements bypass the purchase rules and the test's own connection, so the
             // count can follow them only through triggers stored in the database. They cover
             // inserts, changes from and to Null, and deletes. Line b and the two lines of
             // purchase 50 end up pending; the batch after it then receives only b, since the
             // others are not of purchase 42.
             test::ConexaoCrua(g().caminho_banco, false)
                 .executa(QStringLiteral("INSERT INTO COMPRA (COMPRA, STATUS) VALUES ('50', 'PENDENTE'), ('50', NULL),"
                                         " ('51', NULL);"
                                         "UPDATE COMPRA SET STATUS = 'RECEBIDO' WHERE COMPRA = '51';"
                                         "UPDATE COMPRA SET STATUS = 'CANCELADO' WHERE STATUS = 'RECEBIDO';"
                                         "UPDATE COMPRA SET STATUS = 'PENDENTE' WHERE STATUS IS NULL;"
                                         "DELETE FROM COMPRA WHERE STATUS = 'CANCELADO'"));
         }},
        {"lote", [&] { EXPECT_EQ(recebe_lote(c(), QStringLiteral("42"), QStringLiteral("FORN"), dia(),
                                             QStringLiteral("0"), carimbo()), 1); }},
    };
    for (const auto& [nome, faz] : casos) {
        SCOPED_TRACE(nome);
        faz();
        confere();
    }
}

} // namespace
