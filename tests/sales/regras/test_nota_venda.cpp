// The sale invoice's receivables and its confirmation into the order lines.
#include <gtest/gtest.h>
#include "pedido_fixture.h"
#include "platform/db/recordset.h"
#include "sales/regras/nota_venda.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;
using namespace orv::notas;

namespace {

// Checks how a sale invoice's instalments become receivables and how confirming the invoice writes
// its data on the order's lines. prepara_contas_nota first turns the customer, the origin and the
// stored defaults into keys, or tells which one stops the posting. Those keys then go to
// grava_contas_nota, which posts alone, or to confirma_nota, which posts and updates the lines as
// one unit. SetUp seeds order 77 with two lines, and contas() and dados() build full inputs in
// which a test changes just the field it is about. Dates and amounts travel as parallel six-slot
// lists, so a slot's position ties them together.
class NotaVenda : public test::PedidoTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        PedidoTest::SetUp();
        c().execute("INSERT INTO companhia (Codigo, Razao) VALUES ('MATRIZ', 'Matriz')");
        c().execute("INSERT INTO caixa (Caixa) VALUES ('CX')");
        c().execute("INSERT INTO categoria (Categoria, SubCategoria) VALUES ('VENDAS', 'NF')");
        c().execute("INSERT INTO documento (Documento) VALUES ('BOLETO')");
        // The row is replaced, not updated, so that the defaults are known in full: each of these
        // five names has its registered counterpart, and a test can break one at a time.
        c().execute("DELETE FROM preferencia");
        c().execute("INSERT INTO preferencia (CAIXAR, CATEGORIAR, SUBCATEGORIAR, DOCUMENTOR, ORIGEMR) "
                    "VALUES ('CX', 'VENDAS', 'NF', 'BOLETO', 'MATRIZ')");
        // The two lines differ by product alone. DATAC and VALORC start filled so that a
        // confirmation with an empty third slot can be seen to clear them, and ORIGEM_VENDA names
        // no registered company.
        for (const char* prod : {"A", "SERV"})
            c().execute("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, VALOR, ICMS, ORIGEM_VENDA, VENDEDOR_VENDA, "
                        "COMISSAO, STATUS, DATAC, VALORC) VALUES ('77', 'CLI', ?, 100, 18, 'NINGUEM', 'VEND', 5, "
                        "'PENDENTE', '2020-01-01', 9)",
                        {QString::fromLatin1(prod)});
    }

    // Input for two receivables, 1000 and 500, which add up to the invoice total of 1500. The
    // order number carries blanks on purpose, since the stored one must come out trimmed.
    ContasNota contas() {
        ContasNota d;
        d.pedido = " 77 ";
        d.nota = "1234";
        d.total_nota = 1500;
        // Slots 2 and 4 hold real dates. The fifth has an amount of 7,00 but 31 February does not
        // exist, so it must count as undated and post nothing.
        d.datas = {"__/__/____", "10/02/2026", "__/__/____", "10/04/2026", "31/02/2025", "__/__/____"};
        d.valores = {"0,00", "1.000,00", "0,00", "500,00", "7,00", "0,00"};
        d.vendedor = "VEND";
        d.comissao = 5;
        d.usuario = "SUPERVISOR";
        d.data_hoje = QDate(2026, 1, 10);
        d.hora = QTime(8, 0);
        // The spelled-out amount is made longer than 200 characters to force the cut that the
        // stored column needs.
        d.extenso = [](const QString& t) { return QStringLiteral("x").repeated(200) + t; };
        return d;
    }
    // The confirmation's own input, independent of contas(): its total is 210 and its single dated
    // instalment is not among the receivables' dates. A test can therefore tell which of the two
    // inputs a stored value came from.
    DadosNotaVenda dados() {
        DadosNotaVenda d;
        d.pedido = " 77 ";
        d.placa = " ABC1234 ";
        d.uf = "SP";
        d.natureza = "VENDA";
        d.nota = "1234";
        d.cfop = "5102";
        d.transportadora = "TR";
        d.base_calculo = "110,00";
        d.outras = "0,00";
        d.frete = "10,00";
        d.seguro = "0,00";
        d.tipofrete = "1";
        d.total = "210,00";
        d.produtos = "100,00";
        d.quantidade = "3,000";
        d.ipi = "0,00";
        d.icms = "28,80";
        d.marca = "M";
        d.especie = "CX";
        d.percentual_base_comissao = 87.5;
        d.data_hoje = QDate(2026, 1, 10);
        d.datas = {"10/02/2026", "__/__/____", "__/__/____", "__/__/____", "__/__/____", "__/__/____"};
        // The third amount is not a number, but its slot has no date. Here that is stored as Null,
        // whereas the same text in a dated receivable slot is refused.
        d.valores = {"210,00", "0,00", "abc", "0,00", "0,00", "0,00"};
        return d;
    }
};

TEST_F(NotaVenda, ContasDasPrestacoesDatadas) {
    const PreparoContasNota p = prepara_contas_nota(c(), "CLI", "NINGUEM");
    ASSERT_EQ(p.situacao, SituacaoContasNota::Pronto);
    // An origin no company bears takes the receivables' default origin.
    EXPECT_EQ(p.chaves.cod_origem, c().scalar("SELECT Cod_Comp FROM companhia WHERE Codigo = 'MATRIZ'").toLongLong());
    // Six slots go in and two entries come out: the date decides, not the amount.
    EXPECT_EQ(grava_contas_nota(c(), p.chaves, contas()), 2);
    db::Recordset rs = c().open("SELECT NDoc, Valor, NOTAFISCAL, TOTALNOTA, VENDEDOR_VENDA, COMISSAO, VALORCOMISSAO, "
                                "base_comissao, Pedido, lote, Cod_Status, length(Extenso), Vencimento "
                                "FROM receber ORDER BY id_receber");
    // The document number is the invoice number plus the slot's letter, so the second slot gives B
    // and the fourth gives D. Skipped slots keep their letters.
    EXPECT_EQ(rs.value(0).toString(), "1234- B");
    EXPECT_DOUBLE_EQ(rs.value(1).toDouble(), 1000);
    EXPECT_EQ(rs.value(2).toString(), "1234");
    EXPECT_DOUBLE_EQ(rs.value(3).toDouble(), 1500);
    EXPECT_EQ(rs.value(4).toString(), "VEND");
    EXPECT_DOUBLE_EQ(rs.value(5).toDouble(), 5);
    // The commission is taken on the instalment, not on the invoice: 5% of 1000 is 50.
    EXPECT_DOUBLE_EQ(rs.value(6).toDouble(), 50);
    EXPECT_DOUBLE_EQ(rs.value(7).toDouble(), 100);
    EXPECT_EQ(rs.value(8).toString(), "77");
    EXPECT_EQ(rs.value(9).toString(), "Sim");
    EXPECT_EQ(rs.value(10).toInt(), 1);
    // The text of over 200 characters is stored cut to 149.
    EXPECT_EQ(rs.value(11).toInt(), 149);
    EXPECT_EQ(rs.value(12).toString(), "2026-02-10");
    rs.MoveNext();
    EXPECT_EQ(rs.value(0).toString(), "1234- D");
    // The sum is by order, 1000 + 500, and finds the entries although the number is passed with a
    // leading blank.
    EXPECT_DOUBLE_EQ(soma_receber_pedido(c(), " 77"), 1500);

    // Slot 1 has neither NOTAFISCAL nor TOTALNOTA; no seller, no commission.
    ContasNota d = contas();
    d.datas[0] = "05/01/2026";
    d.vendedor.clear();
    // contas_vistas is left unset, so the order's two existing entries do not stop this second
    // posting. The rate of 5 is still in the input, yet without a seller it must not be stored.
    grava_contas_nota(c(), p.chaves, d);
    db::Recordset a = c().open("SELECT NOTAFISCAL, TOTALNOTA, VENDEDOR_VENDA, COMISSAO FROM receber WHERE NDoc = '1234- A'");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(a.value(i).isNull()) << i;
}

// The person was told of the order's receivables (none, then two); another
// workstation posts one more before the posting: nothing is posted, and
// the refusal says why. The count told still standing, it posts.
TEST_F(NotaVenda, ContasLancadasEmOutraEstacaoDepoisDaPerguntaNaoDobram) {
    const PreparoContasNota p = prepara_contas_nota(c(), "CLI", "NINGUEM");
    ASSERT_EQ(p.situacao, SituacaoContasNota::Pronto);
    ContasNota d = contas();
    d.contas_vistas = 0;
    {
        // A separate connection to the same database file plays the other workstation. Its two
        // entries must be visible to c() before the refusal is tried, which the count below
        // confirms.
        db::Connection outra = db::Connection::open(dataPath(QStringLiteral("contas.db")), false);
        grava_contas_nota(outra, p.chaves, contas());
    }
    ASSERT_EQ(c().scalar("SELECT COUNT(*) FROM receber").toInt(), 2);
    // The exception is caught by hand because its text matters too: std::invalid_argument is also
    // what a bad amount throws.
    try {
        grava_contas_nota(c(), p.chaves, d);
        ADD_FAILURE() << "posted over the other workstation's receivables";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), mensagem_contas_alteradas(true));
    }
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM receber").toInt(), 2);
    d.contas_vistas = 2;
    // With the right count the posting adds to what is there and replaces nothing: 2 + 2 gives 4.
    EXPECT_EQ(grava_contas_nota(c(), p.chaves, d), 2);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM receber").toInt(), 4);
}

TEST_F(NotaVenda, ParadasAntesDeQualquerEscrita) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ParadasAntesDeQualquerEscrita");
    // Each case breaks one thing. Blank text counts as a missing default, while a Null origin has
    // its own outcome. "SELECT 1" changes nothing, because in that case the customer itself is the
    // unknown one.
    const struct {
        const char* sql;
        const char* cliente;
        SituacaoContasNota sit;
    } casos[] = {
        {"UPDATE preferencia SET DOCUMENTOR = '  '", "CLI", SituacaoContasNota::SemPadroes},
        {"DELETE FROM preferencia", "CLI", SituacaoContasNota::SemPadroes},
        {"UPDATE preferencia SET CAIXAR = 'OUTRO'", "CLI", SituacaoContasNota::CaixaNaoCadastrado},
        {"SELECT 1", "NINGUEM", SituacaoContasNota::CompanhiaNaoCadastrada},
        {"UPDATE preferencia SET ORIGEMR = NULL", "CLI", SituacaoContasNota::OrigemNaoCadastrada},
        {"UPDATE preferencia SET SUBCATEGORIAR = 'X'", "CLI", SituacaoContasNota::CategoriaNaoCadastrada},
        {"UPDATE preferencia SET DOCUMENTOR = 'PIX'", "CLI", SituacaoContasNota::DocumentoNaoCadastrado},
    };
    for (const auto& k : casos) {
        // The rollback restores SetUp's defaults, so a case never inherits the damage done by the
        // one before it.
        db::Transaction t(c());
        c().execute(QString::fromLatin1(k.sql));
        EXPECT_EQ(prepara_contas_nota(c(), QString::fromLatin1(k.cliente), "NINGUEM").situacao, k.sit) << k.sql;
        t.rollback();
    }
    // A registered origin is taken as it is.
    EXPECT_EQ(prepara_contas_nota(c(), "CLI", "CLI").chaves.cod_origem,
              prepara_contas_nota(c(), "CLI", "CLI").chaves.cod_comp);
}

TEST_F(NotaVenda, ConfirmacaoGravaAsColunasEmTodasAsLinhas) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ConfirmacaoGravaAsColunasEmTodasAsLinhas");
    // Invoice 1234 was issued to the order: the confirmation records it.
    c().execute("INSERT INTO notas (NOTA, TIPO_NOTA, PEDIDO, CLIENTE) VALUES (1234, 'VENDA', '77', 'CLI')");
    const PreparoContasNota p = prepara_contas_nota(c(), "CLI", "");
    const ResultadoConfirmaNota r = confirma_nota(c(), dados(), std::make_pair(p.chaves, contas()));
    EXPECT_EQ(r.linhas, 2);
    EXPECT_EQ(r.contas, 2);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM receber").toInt(), 2);
    db::Recordset rs = c().open("SELECT PLACA_VEICULO, NOTA, TOTALNOTA, QUANTIDADE, base_comissao, datanota, DATAA, "
                                "VALORA, DATAC, VALORC, VALORB FROM VENDA ORDER BY ID_VENDA");
    // Both lines receive the same values: the total of 210 is the whole invoice's and is repeated,
    // not divided between them.
    for (int linha = 0; linha < 2; ++linha, rs.MoveNext()) {
        EXPECT_EQ(rs.value(0).toString(), "ABC1234");
        EXPECT_EQ(rs.value(1).toLongLong(), 1234);
        EXPECT_DOUBLE_EQ(rs.value(2).toDouble(), 210);
        EXPECT_DOUBLE_EQ(rs.value(3).toDouble(), 3);
        EXPECT_DOUBLE_EQ(rs.value(4).toDouble(), 87.5);
        EXPECT_EQ(rs.value(5).toString(), "2026-01-10");
        EXPECT_EQ(rs.value(6).toString(), "2026-02-10");
        EXPECT_DOUBLE_EQ(rs.value(7).toDouble(), 210);
        EXPECT_TRUE(rs.value(8).isNull());   // dated before, empty now
        EXPECT_TRUE(rs.value(9).isNull());   // not a number
        EXPECT_DOUBLE_EQ(rs.value(10).toDouble(), 0);
    }
    // An unknown order is not an error, it updates zero lines. Passing std::nullopt confirms
    // without posting receivables.
    EXPECT_EQ(confirma_nota(c(), [&] { auto d = dados(); d.pedido = "999"; return d; }(), std::nullopt).linhas, 0);
}

// With no invoice issued to the order (1234 is another order's), the
// confirmation records no number: not on the lines, not in the receivables.
TEST_F(NotaVenda, ConfirmacaoSemNotaEmitidaNaoGravaNumero) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ConfirmacaoSemNotaEmitidaNaoGravaNumero");
    c().execute("INSERT INTO notas (NOTA, TIPO_NOTA, PEDIDO, CLIENTE) VALUES (1234, 'VENDA', '78', 'CLI')");
    const PreparoContasNota p = prepara_contas_nota(c(), "CLI", "");
    const ResultadoConfirmaNota r = confirma_nota(c(), dados(), std::make_pair(p.chaves, contas()));
    // The form still says 1234, but the number is taken from the register of issued invoices,
    // where it belongs to order 78. The rest of the confirmation goes ahead.
    EXPECT_FALSE(r.nota.has_value());
    EXPECT_EQ(r.contas, 2);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM VENDA WHERE NOTA IS NULL AND TOTALNOTA = 210").toInt(), 2);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM receber WHERE NDoc LIKE '%1234%' OR NOTAFISCAL LIKE '%1234%'").toInt(), 0);
    // Without a number the separator and the slot letter remain, so the two entries can still be
    // told apart.
    EXPECT_EQ(c().scalar("SELECT group_concat(NDoc, '|') FROM (SELECT NDoc FROM receber ORDER BY NDoc)").toString(),
              "- B|- D");
}

TEST_F(NotaVenda, FalhaDesfazContasELinhas) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FalhaDesfazContasELinhas");
    const PreparoContasNota p = prepara_contas_nota(c(), "CLI", "");
    // The order lines' update fails after the receivables were written.
    c().execute("CREATE TRIGGER falha BEFORE UPDATE ON VENDA BEGIN SELECT RAISE(ABORT, 'falha'); END");
    // The receivables are written before the lines, so finding none afterwards shows that both
    // steps share one transaction.
    EXPECT_THROW(confirma_nota(c(), dados(), std::make_pair(p.chaves, contas())), db::Error);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM receber").toInt(), 0);
    c().execute("DROP TRIGGER falha");
    // An amount that is not a number in a dated slot: nothing at all.
    ContasNota d = contas();
    // Slot 4 is dated, so its amount must be readable. Slot 2 is valid and comes earlier, yet it
    // must not remain posted either.
    d.valores[3] = "abc";
    EXPECT_THROW(confirma_nota(c(), dados(), std::make_pair(p.chaves, d)), std::invalid_argument);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM receber").toInt(), 0);
    EXPECT_TRUE(c().scalar("SELECT NOTA FROM VENDA LIMIT 1").isNull());
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(NotaVenda, LinhasDaCargaSemCanceladas) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: LinhasDaCargaSemCanceladas");
    // The status is in lower case and the product is a third one, so a cancelled line that slipped
    // through would change the size checked below.
    c().execute("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, VALOR, STATUS, TIPO_PRO) "
                "VALUES ('77', 'CLI', 'B', 5, 'cancelado', 's')");
    c().execute("UPDATE VENDA SET TIPO_PRO = 's' WHERE PRODUTO = 'A'");
    // The flag picks how a service is recognised. With true, the product register decides and
    // TIPO_PRO is ignored: A is marked 's' but is registered, so it counts as goods.
    const QList<LinhaPedidoNota> carga = linhas_nota(c(), "77", true);
    ASSERT_EQ(carga.size(), 2);
    EXPECT_FALSE(carga[0].calculo.servico);   // A is registered
    EXPECT_TRUE(carga[1].calculo.servico);    // SERV is not
    EXPECT_EQ(carga[0].tipofrete, "1");
    EXPECT_FALSE(carga[0].datas[0].isValid());
    EXPECT_EQ(carga[0].datas[2], QDate(2020, 1, 1));
    // With false, TIPO_PRO decides and the register is ignored, which reverses both answers for
    // the same two lines.
    const QList<LinhaPedidoNota> totais = linhas_nota(c(), "77", false);
    EXPECT_TRUE(totais[0].calculo.servico);   // tipo_pro "s"
    EXPECT_FALSE(totais[1].calculo.servico);  // tipo_pro empty
}

} // namespace
