// Turning a quotation into a sales order: the sales-order columns, the
// product counters, the states, a rollback that leaves nothing, a quotation
// converted meanwhile at another workstation, and the order-number
// reservation from two workstations.
#include <gtest/gtest.h>
#include "orcamento_fixture.h"
#include "platform/db/recordset.h"
#include "quotations/regras/conversao_pedido.h"
#include "quotations/regras/orcamento.h"
#include "settings/regras/preferencias.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::quotations;

namespace {

// Adds a ready order request and readers for the rows a conversion touches. The tests run the
// conversion and then compare VENDA, PRODUTOS and ORCAMENTO, since a conversion writes to the
// three of them together.
class Conversao : public test::OrcamentoTest {
protected:
    // Fills in what a conversion needs except the delivery date, which stays unset so that a test
    // can check both cases. The date and time are fixed because they reappear in the expected
    // order rows.
    PedidoDoOrcamento pedido(const QString& numero, qint64 venda = 41) {
        PedidoDoOrcamento p;
        p.orcamento = numero;
        p.venda = venda;
        p.data = QDate(2026, 4, 2);
        p.usuario = QStringLiteral("SUPERVISOR");
        p.hora = QTime(9, 30, 0);
        return p;
    }
    // A column name cannot be bound as a parameter, so it is placed in the SQL text and only the
    // product code is bound. A Null counter reads as 0 here, so this helper cannot tell Null from
    // zero.
    double contador(const char* col, const char* codigo) {
        return g().conexao.scalar(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = ?").arg(QLatin1String(col)),
                                  {QString::fromLatin1(codigo)}).toDouble();
    }
    int vendas() { return g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM VENDA")).toInt(); }
};

TEST_F(Conversao, SalesOrderColumnsFromTheQuotationLines) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SalesOrderColumnsFromTheQuotationLines");
    db::Connection& c = g().conexao;
    // A full product line with a registered seller, a service line with
    // Null sources and a seller that is not registered.
    c.execute(QStringLiteral(
        "INSERT INTO ORCAMENTO (ORCAMENTO, STATUS, COMPANHIA, origem_orcamento, VENDEDOR, PRODUTO, DESCRICAO, "
        "TIPO_PROD, FAMILIA, SUBFAMILIA, UNIDADE, QTDE, PRECODESCONTO, VALORCOMDESCONTO, VALORCOMIPIDESCONTO, ipi, "
        "ipi_valor, icms, icms_valor, ISS, totalnota, pesol, pesob, CONDENTREGA, transportadora, observacao) VALUES "
        "('9', 'PENDENTE', 'CLI', ' ORI ', 'ANA ', ' P1 ', ' Parafuso ', 'P', ' FER ', ' SUB ', ' UN ', 3, 66.67, "
        "200, 210, 5, 10, 18, 36, 0, 260, 1.5, 1.8, ' 10 dias ', ' T1 ', ' obs '), "
        "('9', 'pendente', 'CLI', NULL, 'ZE', 'SRV', NULL, 'S', NULL, NULL, NULL, 2, 30, 60, 60, NULL, NULL, NULL, "
        "NULL, 5, 260, NULL, NULL, NULL, NULL, NULL), "
        "('9', 'PENDENTE', 'CLI', NULL, NULL, 'P2', 'Porca', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
        "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    PedidoDoOrcamento p = pedido(QStringLiteral("9"));
    // Set for this test alone; it must show up as DATA_ENTREGA in the three order lines.
    p.entrega = QDate(2026, 5, 1);
    const ResultadoConversao r = converte_em_pedido(c, p);
    EXPECT_EQ(r.linhas, 3);
    // The second line is stored as 'pendente', so a count of 3 also shows that the state is
    // matched without regard to case.
    EXPECT_EQ(r.confirmadas, 3);

    // This one list serves as the SELECT columns and as the names read back, and the expected
    // strings below follow its order. Adding or moving a column means changing the three strings
    // as well.
    const QString colunas = QStringLiteral(
        "STATUS VENDA FAMILIA SUBFAMILIA TIPO_PRO COMPANHIA DATA CONDICAOENTREGA DATA_ENTREGA TRANSPORTADORA pesol "
        "pesob ORIGEM_VENDA ORCAMENTO PRODUTO DESCRICAO observacao QTDE preco UNIDADE valor valor_c_ipi ipi "
        "ipi_valor icms icms_valor totalnota ISS VENDEDOR_VENDA comissao valorcomissao Usuario Data_Usu Hora_Usu");
    db::Recordset rs = c.open(QStringLiteral("SELECT %1 FROM VENDA ORDER BY ID_VENDA").arg(
        QString(colunas).replace(QLatin1Char(' '), QStringLiteral(", "))));
    const QStringList nomes = colunas.split(QLatin1Char(' '));
    // Reads the current row and then moves to the next, so the three checks below must stay in
    // insertion order. Null is spelled out as <null> to keep it apart from empty text, which a
    // plain text read would not show.
    const auto linha_de = [&] {
        QStringList v;
        for (const QString& n : nomes) v << (rs.isNull(n) ? QStringLiteral("<null>") : rs.text(n));
        rs.MoveNext();
        return v.join(QLatin1Char('|')).toStdString();
    };
    // Text such as ' FER ' arrives trimmed, but the seller keeps its trailing space and is still
    // matched to ANA. Her rate of 2.5% on the value of 200 gives the commission of 5. Price and
    // value come from the margined columns, 66.67 and 200.
    EXPECT_EQ(linha_de(), std::string("PENDENTE|41|FER|SUB|P|CLI|02/04/2026|10 dias|01/05/2026|T1|1,5|1,8|ORI|9|"
                                         "P1|Parafuso|obs|3|66,67|UN|200|210|5|10|18|36|260|0|ANA |2,5|5|"
                                         "SUPERVISOR|02/04/2026|09:30:00"));
    // Null sources become empty text or 0. ZE is not in the seller table, so the rate and the
    // commission stay Null instead of turning into 0, while the name is still copied.
    EXPECT_EQ(linha_de(), std::string("PENDENTE|41|||S|CLI|02/04/2026||01/05/2026||0|0||9|SRV|||2|30||60|60|0|0|"
                                         "0|0|260|5|ZE|<null>|<null>|SUPERVISOR|02/04/2026|09:30:00"));
    // A line with no type is written as a product, P. With no seller the name is empty and both
    // commission columns are Null.
    EXPECT_EQ(linha_de(), std::string("PENDENTE|41|||P|CLI|02/04/2026||01/05/2026||0|0||9|P2|Porca||0|0||0|0|0|0|"
                                         "0|0|0|0||<null>|<null>|SUPERVISOR|02/04/2026|09:30:00"));

    // Counters: the product line books 3 on P1; the service line books
    // nothing; P2's Null counters count as 0.
    EXPECT_EQ(contador("DISPONIVEL", "P1"), 7);
    // Pending grows by the quantity sold, 2 + 3 = 5, as available falls from 10 to 7. Stock stays
    // at 12, so the two counters still add up to it.
    EXPECT_EQ(contador("PENDENTE_VENDA", "P1"), 5);
    EXPECT_EQ(contador("SALDO", "P1"), 12);
    // This line's quantity is Null too, so nothing is taken from the Null counter and the result
    // is 0.
    EXPECT_EQ(contador("DISPONIVEL", "P2"), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO WHERE STATUS = 'CONFIRMADO'")).toInt(), 3);
}

TEST_F(Conversao, OnlyPendingLinesAreCopiedAndNoDateLeavesDeliveryNull) {
    db::Connection& c = g().conexao;
    const qint64 a = linha(QStringLiteral("9"), QStringLiteral("PENDENTE"), QStringLiteral("P1"), 2);
    // The cancelled line has the same product with a different quantity. Were it copied as well,
    // the available count would end at 10 - 2 - 4 = 4 and not 8.
    const qint64 b = linha(QStringLiteral("9"), QStringLiteral("CANCELADO"), QStringLiteral("P1"), 4);
    const ResultadoConversao r = converte_em_pedido(c, pedido(QStringLiteral("9")));
    EXPECT_EQ(r.linhas, 1);
    EXPECT_EQ(status(a), QStringLiteral("CONFIRMADO"));
    EXPECT_EQ(status(b), QStringLiteral("CANCELADO"));
    EXPECT_EQ(contador("DISPONIVEL", "P1"), 8);
    // Without a delivery date the column must hold Null, not an empty or made-up date.
    EXPECT_TRUE(c.scalar(QStringLiteral("SELECT DATA_ENTREGA FROM VENDA")).isNull());
}

TEST_F(Conversao, NothingCopyableWritesNothing) {
    db::Connection& c = g().conexao;
    // A customer that is not registered, and a quotation with no pending line.
    const qint64 a = linha(QStringLiteral("9"), QStringLiteral("PENDENTE"), QStringLiteral("P1"), 2,
                           QStringLiteral("NINGUEM"));
    linha(QStringLiteral("10"), QStringLiteral("CONFIRMADO"), QStringLiteral("P1"));
    // Number 9 has an unregistered customer, 10 has only a confirmed line and 11 has no lines. The
    // three answer zero without throwing.
    for (const char* numero : {"9", "10", "11"}) {
        const ResultadoConversao r = converte_em_pedido(c, pedido(QString::fromLatin1(numero)));
        EXPECT_EQ(r.linhas, 0);
        EXPECT_EQ(r.confirmadas, 0);
    }
    EXPECT_EQ(vendas(), 0);
    // The line that could not be copied must stay pending, otherwise the quotation would look
    // converted with no order behind it.
    EXPECT_EQ(status(a), QStringLiteral("PENDENTE"));
    EXPECT_EQ(contador("DISPONIVEL", "P1"), 10);
    // A blank quotation number or an order number of 0 is a caller's error and throws, unlike a
    // quotation that merely has nothing to copy.
    EXPECT_THROW(converte_em_pedido(c, pedido(QStringLiteral(" "))), std::invalid_argument);
    EXPECT_THROW(converte_em_pedido(c, pedido(QStringLiteral("9"), 0)), std::invalid_argument);
}

TEST_F(Conversao, AFailureRollsEverythingBack) {
    db::Connection& c = g().conexao;
    const qint64 a = linha(QStringLiteral("9"), QStringLiteral("PENDENTE"), QStringLiteral("P1"), 2);
    linha(QStringLiteral("9"), QStringLiteral("PENDENTE"), QStringLiteral("P2"), 1);
    // The second sales-order line is refused after the first was written
    // and its counters moved.
    {
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        // The trigger refuses P2 alone, so the P1 line is accepted first and there is real work to
        // undo.
        c.execute(QStringLiteral("CREATE TRIGGER recusa_p2 BEFORE INSERT ON VENDA WHEN NEW.PRODUTO = 'P2' "
                                 "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    EXPECT_THROW(converte_em_pedido(c, pedido(QStringLiteral("9"))), db::Error);
    // The connection is shared, so a transaction left open here would take in whatever is written
    // next. The checks that follow compare each table with its state before the call: no order
    // lines, P1 back at 10 and 2, the line still pending.
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(vendas(), 0);
    EXPECT_EQ(contador("DISPONIVEL", "P1"), 10);
    EXPECT_EQ(contador("PENDENTE_VENDA", "P1"), 2);
    EXPECT_EQ(status(a), QStringLiteral("PENDENTE"));
}

TEST_F(Conversao, QuotationConvertedMeanwhileAtAnotherWorkstation) {
    // A second connection to the same database file stands in for the other workstation, so it
    // sees what the first one has committed.
    db::Connection outra = db::Connection::open(dataPath(QStringLiteral("contas.db")), false);
    linha(QStringLiteral("9"), QStringLiteral("PENDENTE"), QStringLiteral("P1"), 2);
    EXPECT_EQ(converte_em_pedido(outra, pedido(QStringLiteral("9"), 50)).linhas, 1);
    // This workstation's panel still shows the quotation: its conversion
    // finds no pending line and writes nothing more.
    EXPECT_EQ(converte_em_pedido(g().conexao, pedido(QStringLiteral("9"), 51)).linhas, 0);
    // One order line and a single move of the counter, 10 - 2 = 8. A second conversion would have
    // left 6 and sold the goods twice.
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(contador("DISPONIVEL", "P1"), 8);
    // Nor is it rejected afterwards.
    EXPECT_EQ(rejeita_orcamento(g().conexao, QStringLiteral("9"), QStringLiteral("caro")), 0);
}

TEST_F(Conversao, TwoWorkstationsReserveTwoOrderNumbers) {
    db::Connection outra = db::Connection::open(dataPath(QStringLiteral("contas.db")), false);
    const qint64 n1 = settings::reserva_numero(g().conexao, settings::Contador::Venda);
    const qint64 n2 = settings::reserva_numero(outra, settings::Contador::Venda);
    // The second reservation goes through another connection and still gets the next number, so
    // the counter has to be read from the database and not from a value kept in memory.
    EXPECT_EQ(n2, n1 + 1);
    EXPECT_EQ(settings::le_contador(g().conexao, settings::Contador::Venda), n2);
}

} // namespace
