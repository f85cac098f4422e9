// The express counter sale's end of a sale: closing by payment kind through
// the window's controls, a refusal before the coupon, a failure rolled back
// and tried again without a second coupon, installments that skip the
// totals and the receivable, the receipt with and without a layout,
// "Ferchar Orçamento", the sale number's check, and the cards listed when
// F8 opens the panel.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include "core/estado.h"
#include "finance/frmgeraprestacao.h"
#include "finance/regras/fechamentos.h"
#include "fiscal/frmimprimircupom.h"
#include "fiscal/venda_cupom.h"
#include "platform/report/preview.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "sales/balcao_pagamento_painel.h"
#include "sales/balcao_pagamento.h"
#include "sales/frmbalcaoexpr.h"
#include "sales/regras/balcao.h"
#include "support/testsupport.h"
#include "balcao_fixture.h"
#include "painel_pagamento_teste.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;

namespace {

// Each test starts from the seeded database built in SetUp, opens the real window with abre() and
// then checks the tables behind it through g().conexao. The helpers keep the tests on one standard
// sale, 2 x P1 at 10,00, so the figures expected below (20,00 in total, stock down by 2,
// commission 1) all follow from it.
class FrmBalcaoExprFechamentoTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        // The scope object is declared ahead of the first write and lives to the end of the
        // function. The tests below that change tables directly hold one too, while those that
        // work only through the window do not.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        test::prepara_pagamento_balcao(c, g().usuario_atual);
        // VALE is neither a debit nor a credit card, so it must be missing from both card lists
        // checked later. ANA's 5 % gives the commission expected in MOVIMENTO: 5 % of 20,00 is 1.
        c.executeScript(QStringLiteral(
            "INSERT INTO cartoes (cartao, tipo, caixa, DESCONTO) VALUES ('VALE', 'Pré-pago', 'Loja', 0);"
            "INSERT INTO vendedor (VENDEDOR, COMISSAO) VALUES ('ANA', 5);"));
        // Receivables store a document code, and the first test joins it back to these names, so a
        // kind with a receivable needs its row here. The names go through fromUtf8 because of the
        // accent in "Cartão".
        for (const char* d : {"Dinheiro", "Cheque", "Boleto", "Cartão", "Outros"})
            c.execute(QStringLiteral("INSERT INTO documento (Documento) VALUES (?)"), {QString::fromUtf8(d)});
    }
    frmbalcaoexpr* abre() { return test::abre_janela_balcao<frmbalcaoexpr>(QStringLiteral("frmbalcaoexpr")); }
    // 2 x P1 at 10,00 typed in the strip; "Concluir Venda" adds it and opens the panel.
    void venda_no_painel(frmbalcaoexpr* w) {
        test::poe_produto_balcao(w, QStringLiteral("P1"));
        w->itxtqtde->setText(QStringLiteral("2"));
        w->asImageCommand1_Click();
        ASSERT_FALSE(w->asFlatFrame2->isHidden());
        ASSERT_EQ(test::pagamento(w).total(), QStringLiteral("20,00"));
    }
    // A NULL result converts to 0, so an expected 0 does not by itself tell an empty column from a
    // stored zero.
    double valor(const QString& sql) { return g().conexao.scalar(sql).toDouble(); }
    int conta(const char* tabela) {
        return g().conexao.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(tabela))).toInt();
    }
    // Reads a column of fechamentos with no filter, which suits a day with a single row. The
    // column name is put into the text because SQL cannot bind an identifier as a parameter.
    double caixa(const char* col) {
        return valor(QStringLiteral("SELECT %1 FROM fechamentos").arg(QString::fromLatin1(col)));
    }
    // Finds the account's code by its name, so the tests do not depend on the order in which the
    // accounts were inserted.
    qint64 cod_caixa(const char* nome) {
        return g().conexao.scalar(QStringLiteral("SELECT Cod_Caixa FROM caixa WHERE Caixa = ?"), {QString::fromUtf8(nome)})
            .toLongLong();
    }
    // Puts the named files where the program looks for them, which lets a test decide which
    // layouts exist at a given moment. QFile::copy does not replace a file already there, and its
    // result is not checked.
    void copia_layouts(std::initializer_list<const char*> nomes) {
        for (const char* f : nomes)
            QFile::copy(test::sourceDir() + QStringLiteral("/data/layouts/") + QLatin1String(f), appPath(QLatin1String(f)));
    }
};

// Runs six sales in a row through one open window, one for each row of the table below. Keeping
// the window open is the point: anything a sale leaves behind, such as a cheque number, a seller,
// a card or an old sale number, would show up in the next case.
TEST_F(FrmBalcaoExprFechamentoTest, FechaPorFormaDePagamento) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FechaPorFormaDePagamento");
    frmbalcaoexpr* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    ASSERT_EQ(w->itxtpedido->text(), QStringLiteral("42"));
    const struct {
        FormaBalcao forma;       // chosen by its key
        const char* cartao;      // typed in the kind's card box
        const char* coluna;      // fechamentos' column of the kind (besides TOTAL_VENDA, SALDO_CAIXA)
        const char* documento;   // MOVIMENTO.DOCUMENTO
        const char* receber;     // the receivable's document; nullptr: none
        double valor;            // the receivable's Valor
        const char* conta;       // its cash account
    } casos[] = {
        {FormaBalcao::Dinheiro, "", "SALDO_DINHEIRO", "DINHEIRO", nullptr, 0, ""},
        {FormaBalcao::Cheque, "", "cheque", "CHEQUE", "Cheque", 20, "Loja"},
        {FormaBalcao::Boleto, "", "boleto", "BOLETO", "Boleto", 20, "Loja"},
        {FormaBalcao::CartaoDebito, "ELO", "cartao", "CARTÃO", "Cartão", 19.4, "Cartões"},
        {FormaBalcao::CartaoCredito, "VISA", "CARTAOCREDITO", "CARTÃO", "Cartão", 19, "Cartões"},
        {FormaBalcao::Outros, "", "outros", "OUTROS", "Outros", 20, "Loja"},
    };
    // These two run across all the cases. Stock starts at 7 and loses 2 per sale, so it ends at
    // -5: the closing is expected to go through with the stock below zero. The number goes from 42
    // to 48.
    double saldo = 7;
    int numero = 42;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.documento);
        // Both tables are emptied before each case so that the counts and the unfiltered SELECTs
        // below see this sale's rows alone. fechamentos is left to add up, which is why it is
        // compared with its earlier values.
        g().conexao.execute(QStringLiteral("DELETE FROM receber"));
        g().conexao.execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        venda_no_painel(w);
        // A cheque number typed, then another kind chosen: the number stays
        // behind in its hidden box.
        p.escolhe_pela_tecla(FormaBalcao::Cheque);
        p.digita_cheque(QStringLiteral("000123"));
        p.escolhe_pela_tecla(k.forma);
        EXPECT_EQ(conta("MOVIMENTO"), 0) << "choosing the kind closes nothing";
        // An empty string means the kind has no card box to fill, so the test is on its first
        // character.
        if (*k.cartao) p.digita_cartao(k.forma, QString::fromUtf8(k.cartao));
        w->cmbvendedor->setText(QStringLiteral("ANA"));
        // Must be read before "Confirmar". TOTAL_VENDA grows with every case, 20 after the first
        // and 120 after the sixth, so only the difference of 20 can be checked in the same way
        // each time.
        const double antes = caixa(k.coluna), total_antes = caixa("TOTAL_VENDA");
        p.clica_em("Confirmar");
        EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();

        EXPECT_DOUBLE_EQ(caixa(k.coluna), antes + 20);
        EXPECT_DOUBLE_EQ(caixa("TOTAL_VENDA"), total_antes + 20);
        // The lines leave the work table once the sale is posted; rows left here would be sold
        // again to the next customer.
        EXPECT_EQ(test::linhas_balcao("CAIXA1"), 0);
        saldo -= 2;
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT SALDO FROM PRODUTOS WHERE CODIGO = 'P1'")), saldo);
        db::Recordset m = g().conexao.open(QStringLiteral("SELECT * FROM MOVIMENTO"));
        ASSERT_FALSE(m.Eof());
        EXPECT_EQ(m.text(QStringLiteral("DOCUMENTO")), QString::fromUtf8(k.documento));
        EXPECT_EQ(m.text(QStringLiteral("PEDIDO")), QString::number(numero));
        EXPECT_EQ(m.text(QStringLiteral("FECHAMENTO")), QStringLiteral("3"));
        // ANA's 5 % on 20,00. The seller is typed again in each case because closing clears the
        // box.
        EXPECT_DOUBLE_EQ(m.number(QStringLiteral("VALORCOMISSAO")), 1);
        if (!k.receber) {
            EXPECT_EQ(conta("receber"), 0);
        } else {
            ASSERT_EQ(conta("receber"), 1);
            EXPECT_EQ(g().conexao.scalar(QStringLiteral(
                          "SELECT d.documento FROM receber r JOIN documento d ON d.Cod_Documento = r.Documento")),
                      QString::fromUtf8(k.receber));
            EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT Valor FROM receber")), k.valor);
            // The original value stays at 20 even for a card, where Valor holds the amount after
            // the discount (19,40 or 19,00).
            EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VALOR_ORIGINAL FROM receber")), 20);
            EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT Cod_Caixa FROM receber")).toLongLong(), cod_caixa(k.conta));
            // For kinds without a card both sides are empty: toString() gives an empty string for
            // a NULL as well, so the check accepts either way of storing "no card".
            EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT CARTAO_REC FROM receber")).toString(), QString::fromUtf8(k.cartao));
            // Every case typed 000123 in the cheque box before choosing its kind. The number may
            // be stored for the cheque alone; for the others the column must be NULL, not an empty
            // text.
            EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT Num_Cheque FROM receber")).isNull(), k.forma != FormaBalcao::Cheque);
            EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT Pedido FROM receber")).toString(), QString::number(numero));
        }
        // Ready for the next customer: the next number, reserved.
        ++numero;
        EXPECT_EQ(w->itxtpedido->text(), QString::number(numero));
        // The number shown and the one saved in preferencia must move together: after the first
        // sale both are 43. If the saved one lagged behind, the same number could be handed out
        // twice.
        EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT balcao FROM preferencia")).toInt(), numero);
        EXPECT_TRUE(w->asFlatFrame2->isHidden());
        EXPECT_EQ(w->cmbvendedor->text(), QString());
        EXPECT_EQ(w->icmbrazao->text(), QStringLiteral("Consumidor"));
        EXPECT_EQ(w->Text4->text(), QStringLiteral("0,00"));
        // The button must be usable again after a closing, or the next case could not click it.
        EXPECT_TRUE(p.habilitado("Confirmar"));
    }
    // The next "Concluir Venda" lists the cards by kind and leaves the last one behind.
    w->asImageCommand1_Click();
    // The comparison covers order as well as content, and VALE must appear in neither list. VISA
    // was picked in an earlier case, so an empty credit box shows that the choice was dropped, and
    // cash is the kind selected again.
    const QStringList debito = p.cartoes(FormaBalcao::CartaoDebito);
    const QStringList credito = p.cartoes(FormaBalcao::CartaoCredito);
    EXPECT_EQ(debito, QStringList({QStringLiteral("ELO"), QStringLiteral("MAESTRO")}));
    EXPECT_EQ(credito, QStringList{QStringLiteral("VISA")});
    EXPECT_EQ(p.cartao(FormaBalcao::CartaoCredito), QString());
    EXPECT_TRUE(p.escolhida(FormaBalcao::Dinheiro));
}

// Three lines of 3,33 with "Desconto %" 5 typed in the panel: the total
// under the lines is the sale's (9,99 less 0,50), not its lines' rounded one
// by one (3 x 3,16), and it is what the sale is stored and booked with.
TEST_F(FrmBalcaoExprFechamentoTest, TotalSobAsLinhasEODaVendaComDescontoPercentual) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: TotalSobAsLinhasEODaVendaComDescontoPercentual");
    g().conexao.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1, SALDO, DISPONIVEL) "
                                       "VALUES ('P3', 'Porca', 'UN', 3.33, 9, 9)"));
    frmbalcaoexpr* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    test::foco_na_janela(w, w->icmbproduto);
    // Typing the code and Return adds one unit. The same product entered three times must give
    // three lines, not one line of quantity 3, or there would be no rounding per line to tell
    // apart.
    for (int i = 0; i < 3; ++i) test::teclas(QStringLiteral("P3"), Qt::Key_Return);
    ASSERT_EQ(test::linhas_balcao("CAIXA1"), 3);
    QTest::mouseClick(w->asImageCommand1, Qt::LeftButton);
    ASSERT_FALSE(w->asFlatFrame2->isHidden());
    // Checked first because the discount is typed in the percentage box, which has to be the one
    // on show.
    ASSERT_TRUE(p.mostra_percentual());
    p.desconto_percentual(QStringLiteral("5"));
    EXPECT_EQ(p.subtotal(), QStringLiteral("9,99"));
    // 5 % of 9,99 is 0,4995, rounded once to 0,50, which leaves 9,49. Rounding each line to 3,16
    // would give 9,48 instead, a cent away.
    EXPECT_EQ(p.desconto(), QStringLiteral("0,50"));
    EXPECT_EQ(w->pagamento().total(), QStringLiteral("9,49"));
    EXPECT_EQ(w->itxttotalmovimento->text(), QStringLiteral("9,49"));

    p.clica_em("Confirmar");
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(conta("MOVIMENTO"), 3);
    // The values of the three rows must add up to the sale's 9,49, so they cannot all be stored as
    // 3,16. The tolerance is for the floating-point sum, far below a cent.
    EXPECT_NEAR(valor(QStringLiteral("SELECT sum(valor) FROM MOVIMENTO")), 9.49, 1e-9);
    EXPECT_NEAR(valor(QStringLiteral("SELECT TOTALNOTA FROM MOVIMENTO LIMIT 1")), 9.49, 1e-9);
    EXPECT_NEAR(caixa("TOTAL_VENDA"), 9.49, 1e-9);
}

// After a sale to a customer, the next sale shows the default customer and
// nobody's data: not the last customer's CPF, address, telephone and
// e-mail; nor does a code that is not registered.
TEST_F(FrmBalcaoExprFechamentoTest, VendaSeguinteNaoMostraOsDadosDoClienteAnterior) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: VendaSeguinteNaoMostraOsDadosDoClienteAnterior");
    g().conexao.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Cliente, pessoa, CPF, RG, Fone1, Email, "
                                       "Endereco, Cidade) VALUES ('JOAO', 'João da Silva', -1, '1', '123.456.789-09', "
                                       "'RG9', '3333-4444', 'joao@exemplo.com.br', 'Rua A, 1', 'Santos')"));
    frmbalcaoexpr* w = abre();
    // Reads the boxes anew at each call, in the order of the list expected below. Its six entries
    // must match the size of the empty list that follows.
    auto dados = [w] {
        return QStringList{w->asFlatTextBox7->text(), w->asFlatTextBox6->text(), w->TxtFone1->text(),
                           w->TxtEmail->text(), w->TxtEndereco->text(), w->CmbCidade->text()};
    };
    const QStringList nenhum(6);
    // Selecting the text first makes the typed code replace the one in the box instead of being
    // added to it. Tab then leaves the box, as an operator would, so that the customer is looked
    // up.
    auto cliente = [w](const QString& codigo) {
        test::foco_na_janela(w, w->icmbcompanhias);
        if (auto* e = w->icmbcompanhias->lineEdit()) e->selectAll();
        test::teclas(codigo, Qt::Key_Tab);
    };
    cliente(QStringLiteral("JOAO"));
    ASSERT_EQ(w->icmbrazao->text(), QStringLiteral("João da Silva"));
    // Without this the later check for empty boxes would prove nothing, since they might never
    // have been filled.
    ASSERT_EQ(dados(), (QStringList{"123.456.789-09", "RG9", "3333-4444", "joao@exemplo.com.br", "Rua A, 1", "Santos"}));
    venda_no_painel(w);
    test::pagamento(w).clica_em("Confirmar");
    ASSERT_EQ(conta("MOVIMENTO"), 1) << test::dialogs().lastMessage().toStdString();

    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("Consumidor"));
    EXPECT_EQ(w->icmbrazao->text(), QStringLiteral("Consumidor"));
    EXPECT_EQ(dados(), nenhum);
    // The caption belongs to the previous customer's data too, so it must be back to "CNPJ" along
    // with the emptied boxes.
    EXPECT_EQ(w->Label18->text(), QStringLiteral("CNPJ"));

    // João is entered again so that the boxes have something to lose when the unknown code
    // follows. Going straight to NINGUEM would find them already empty.
    cliente(QStringLiteral("JOAO"));
    cliente(QStringLiteral("NINGUEM"));
    EXPECT_EQ(dados(), nenhum);
}

// Two workstations logged in under one name share the sale's work table:
// the other one's line, added while this one's payment panel is open, is
// not paid for by a total that never counted it. "Confirmar" refuses with
// nothing posted and goes back to the lines, now both with their total; the
// next payment closes them.
TEST_F(FrmBalcaoExprFechamentoTest, LinhaDeOutraEstacaoComOMesmoUsuarioNaoFechaSemSerVista) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: LinhaDeOutraEstacaoComOMesmoUsuarioNaoFechaSemSerVista");
    g().conexao.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1, SALDO, DISPONIVEL) "
                                       "VALUES ('P3', 'Porca', 'UN', 3.33, 9, 9)"));
    frmbalcaoexpr* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    test::foco_na_janela(w, w->icmbproduto);
    test::teclas(QStringLiteral("P3"), Qt::Key_Return);
    ASSERT_EQ(test::linhas_balcao("CAIXA1"), 1);
    QTest::mouseClick(w->asImageCommand1, Qt::LeftButton);
    ASSERT_FALSE(w->asFlatFrame2->isHidden());
    ASSERT_EQ(p.total(), QStringLiteral("3,33"));
    {
        // A second connection to the same file plays the other workstation: its change reaches the
        // database with nothing told to the window. The block closes it before "Confirmar" is
        // clicked.
        db::Connection outra = db::Connection::openFile(g().caminho_banco);
        // The table name comes from the user and the till, so both workstations write to the same
        // one. The added line is worth 20,00, which with the 3,33 already shown makes the 23,33
        // expected after the refusal.
        outra.execute(QStringLiteral("INSERT INTO %1 (CUPOM, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, PRECO, VALOR, IPI) "
                                     "VALUES (43, 'Consumidor', 'P1', 'Parafuso', 'UN', 2, 10, 20, 0)")
                          .arg(sales::tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"))));
    }
    p.clica_em("Confirmar");
    EXPECT_EQ(test::dialogs().lastMessage(), QString::fromUtf8(kLinhasMudaramBalcao));
    EXPECT_EQ(conta("MOVIMENTO"), 0);
    EXPECT_DOUBLE_EQ(caixa("TOTAL_VENDA"), 0);
    // The refusal discards neither line; both stay for the next attempt.
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 2);
    EXPECT_TRUE(w->asFlatFrame2->isHidden()) << "back to the lines";
    EXPECT_EQ(w->itxttotalmovimento->text(), QStringLiteral("23,33"));
    EXPECT_EQ(QApplication::focusWidget(), w->icmbproduto) << "the next code typed goes into the sale";

    // Clears the recorded refusal, so that the check for no messages after the second "Confirmar"
    // speaks of that attempt alone.
    test::dialogs().clear();
    QTest::mouseClick(w->asImageCommand1, Qt::LeftButton);
    ASSERT_FALSE(w->asFlatFrame2->isHidden());
    // The reopened panel must take its total from the lines as they now are, not from the 3,33 it
    // showed before.
    EXPECT_EQ(p.total(), QStringLiteral("23,33"));
    p.clica_em("Confirmar");
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(conta("MOVIMENTO"), 2);
    EXPECT_NEAR(caixa("TOTAL_VENDA"), 23.33, 1e-9);
    EXPECT_NEAR(valor(QStringLiteral("SELECT sum(valor) FROM MOVIMENTO")), 23.33, 1e-9);
}

// The same, the other workstation changing the line shown to another
// product at the same price: the count and the total agree, the line does
// not. Refused with nothing posted; the next payment posts the product now
// shown.
TEST_F(FrmBalcaoExprFechamentoTest, LinhaTrocadaEmOutraEstacaoPorOutroProdutoDeMesmoPrecoNaoFecha) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: LinhaTrocadaEmOutraEstacaoPorOutroProdutoDeMesmoPrecoNaoFecha");
    g().conexao.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1, SALDO, DISPONIVEL) "
                                       "VALUES ('P3', 'Porca', 'UN', 3.33, 9, 9), ('P4', 'Arruela', 'UN', 3.33, 9, 9)"));
    frmbalcaoexpr* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    test::foco_na_janela(w, w->icmbproduto);
    test::teclas(QStringLiteral("P3"), Qt::Key_Return);
    ASSERT_EQ(test::linhas_balcao("CAIXA1"), 1);
    QTest::mouseClick(w->asImageCommand1, Qt::LeftButton);
    ASSERT_FALSE(w->asFlatFrame2->isHidden());
    {
        db::Connection outra = db::Connection::openFile(g().caminho_banco);
        // Only the product and its description change. There is still one line of 3,33, so a check
        // based on the count and the sum would let P4 be sold while the operator saw P3.
        outra.execute(QStringLiteral("UPDATE %1 SET PRODUTO = 'P4', DESCRICAO = 'Arruela' WHERE PRODUTO = 'P3'")
                          .arg(sales::tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"))));
    }
    p.clica_em("Confirmar");
    EXPECT_EQ(test::dialogs().lastMessage(), QString::fromUtf8(kLinhasMudaramBalcao));
    EXPECT_EQ(conta("MOVIMENTO"), 0);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT SALDO FROM PRODUTOS WHERE CODIGO = 'P3'")), 9);
    EXPECT_TRUE(w->asFlatFrame2->isHidden()) << "back to the lines";

    test::dialogs().clear();
    QTest::mouseClick(w->asImageCommand1, Qt::LeftButton);
    ASSERT_FALSE(w->asFlatFrame2->isHidden());
    p.clica_em("Confirmar");
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(conta("MOVIMENTO"), 1);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT PRODUTO FROM MOVIMENTO")).toString(), QStringLiteral("P4"));
    // One unit of the product actually posted leaves stock, 9 to 8, whereas P3 stayed at 9 after
    // the refusal.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT SALDO FROM PRODUTOS WHERE CODIGO = 'P4'")), 8);
}

// A sale that is bound to fail must be refused before the coupon window opens, because a printed
// coupon cannot be undone with the database. The tables, the sale number and the panel must all be
// as they were.
TEST_F(FrmBalcaoExprFechamentoTest, RecusaAntesDoCupomNaoMudaNada) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: RecusaAntesDoCupomNaoMudaNada");
    // Set before the window is opened, so that the window comes up with the fiscal printer in use.
    g().conexao.execute(QStringLiteral("UPDATE preferencia SET BEMATECh = -1"));
    frmbalcaoexpr* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    ASSERT_EQ(w->usa_impressora_fiscal, QStringLiteral("Sim"));
    venda_no_painel(w);
    // Removed after the sale is already in the panel, so that the closing itself meets the missing
    // category. Boleto is chosen because it creates a receivable, which cash does not.
    g().conexao.execute(QStringLiteral("DELETE FROM categoria"));
    p.escolhe(FormaBalcao::Boleto);
    w->mnconcluir->trigger();   // F9 with the panel shown closes
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Categoria Vendas com a SubCategoria Balcão não cadastrada, não foi possível gerar conta."));
    EXPECT_TRUE(test::dialogs().modalShown.empty()) << "no coupon for a sale that cannot close";
    EXPECT_EQ(conta("MOVIMENTO"), 0);
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1);
    EXPECT_DOUBLE_EQ(caixa("TOTAL_VENDA"), 0);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT SALDO FROM PRODUTOS WHERE CODIGO = 'P1'")), 7);
    EXPECT_EQ(w->itxtpedido->text(), QStringLiteral("42"));
    // The panel stays open with its button enabled, so the operator can try again once the
    // category exists.
    EXPECT_FALSE(w->asFlatFrame2->isHidden());
    EXPECT_TRUE(p.habilitado("Confirmar"));
}

// Here the failure comes after the coupon. The database work must be rolled back whole while the
// window remembers that the coupon was printed, so that a second attempt closes the sale without
// printing another one.
TEST_F(FrmBalcaoExprFechamentoTest, FalhaDesfazTudoECupomNaoSeRepete) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FalhaDesfazTudoECupomNaoSeRepete");
    g().conexao.execute(QStringLiteral("UPDATE preferencia SET BEMATECh = -1"));
    frmbalcaoexpr* w = abre();
    venda_no_painel(w);
    test::pagamento(w).escolhe(FormaBalcao::Cheque);
    // The trigger makes the insert of the receivable fail, which happens after the coupon step. A
    // cheque is used because it creates a receivable.
    g().conexao.execute(QStringLiteral(
        "CREATE TRIGGER falha_receber BEFORE INSERT ON receber BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    int cupons = 0;
    QString forma;
    std::vector<fiscal::LinhaCupom> itens;
    // Runs in place of the modal coupon window. It copies what is needed while that window exists,
    // marks the coupon as opened and presses F9 again, which must not start a second closing
    // inside the first.
    test::dialogs().onModal[QStringLiteral("frmimprimircupom")] = [&](QWidget* janela) {
        ++cupons;
        auto* cupom = qobject_cast<fiscal::frmimprimircupom*>(janela);
        forma = cupom->cupom().forma_pagamento;
        itens = cupom->cupom().venda->linhas_cupom();
        cupom->define_cupom_aberto(QStringLiteral("SIM"));
        w->mnconcluir->trigger();   // F9 while the coupon window is up
        return 0;
    };
    test::pagamento(w).clica_em("Confirmar");
    EXPECT_EQ(cupons, 1);
    EXPECT_EQ(forma, QStringLiteral("Cheque"));
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0].produto.toString(), QStringLiteral("P1"));
    // A single message also shows that the F9 pressed during the coupon did not run a closing of
    // its own.
    ASSERT_EQ(test::dialogs().messages.size(), 1u) << "the standard error text, once";
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Erro número")))
        << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(conta("MOVIMENTO"), 0);
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1) << "the sale is kept";
    EXPECT_DOUBLE_EQ(caixa("TOTAL_VENDA"), 0);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT SALDO FROM PRODUTOS WHERE CODIGO = 'P1'")), 7);
    EXPECT_TRUE(test::pagamento(w).habilitado("Confirmar"));

    // With the cause removed, the same sale is confirmed again from the panel, with no line typed
    // anew.
    g().conexao.execute(QStringLiteral("DROP TRIGGER falha_receber"));
    test::pagamento(w).clica_em("Confirmar");
    EXPECT_EQ(cupons, 1) << "the coupon printed for this sale is not printed again";
    EXPECT_EQ(conta("MOVIMENTO"), 1);
    EXPECT_EQ(conta("receber"), 1);
    // The flag is -1 for a sale with a coupon even though the coupon came from the first attempt;
    // the closing without a coupon, tested further down, stores 0.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT flag FROM MOVIMENTO")).toInt(), -1);
    // 20 and not 40: the failed attempt left nothing in the totals.
    EXPECT_DOUBLE_EQ(caixa("cheque"), 20);

    // The next sale prints its own coupon.
    venda_no_painel(w);
    test::pagamento(w).clica_em("Confirmar");
    EXPECT_EQ(cupons, 2);
}

// Once the installments dialog reports that it posted, the window must finish the sale without
// booking the totals or creating a receivable itself, or the money would count twice. Until then
// the sale can no longer be abandoned.
TEST_F(FrmBalcaoExprFechamentoTest, PrestacoesPulamTotaisEReceber) {
    frmbalcaoexpr* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    venda_no_painel(w);
    p.escolhe_pela_tecla(FormaBalcao::CartaoCredito);
    p.digita_cartao(FormaBalcao::CartaoCredito, QStringLiteral("VISA"));
    QString documento, cartao, valor_dialogo, pedido;
    // The handler replaces the dialog's work and merely emits its signal, so nothing is really
    // booked. That is why the totals and receivables below must be zero: any amount there would
    // come from the sale window.
    test::dialogs().onModal[QStringLiteral("FrmGeraprestacao")] = [&](QWidget* d) {
        auto* f = qobject_cast<finance::FrmGeraprestacao*>(d);
        documento = f->CmbDocumento->text();
        valor_dialogo = f->txtValor->text();
        pedido = f->TxtPedido->text();
        cartao = f->abertura().cartao_balcao;
        EXPECT_TRUE(f->abertura().balcao);
        emit f->contas_geradas(true);   // the dialog posted
        return 0;
    };
    p.clica_em("Gerar Prestações");
    EXPECT_EQ(documento, QStringLiteral("CARTÃO"));
    EXPECT_EQ(cartao, QStringLiteral("VISA"));
    // The dialog receives the full 20,00, not the 19,00 that a plain VISA receivable would carry.
    EXPECT_EQ(valor_dialogo, QStringLiteral("20,00"));
    EXPECT_EQ(pedido, QStringLiteral("42"));
    EXPECT_TRUE(p.habilitado("Gerar Prestações"));

    p.clica_em("Voltar");
    // Going back would leave accounts already generated for a sale that never closed, so "Voltar"
    // is refused and the panel stays.
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Essa venda já foi incluida no Fechamento, deve ser Confirmada."));
    EXPECT_FALSE(w->asFlatFrame2->isHidden());

    p.clica_em("Confirmar");
    EXPECT_EQ(conta("MOVIMENTO"), 1);
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 0);
    EXPECT_DOUBLE_EQ(caixa("TOTAL_VENDA"), 0) << "the dialog booked it";
    EXPECT_EQ(conta("receber"), 0);
    EXPECT_FALSE(w->marcas().contas_geradas_de) << "freed by its closing";
    EXPECT_TRUE(w->asFlatFrame2->isHidden());

    // The next sale books and posts again; its "Voltar" is not refused.
    venda_no_painel(w);
    // The refusal from the earlier "Voltar" is still recorded and would make the next check fail.
    test::dialogs().clear();
    p.clica_em("Voltar");
    EXPECT_TRUE(test::dialogs().messages.empty());
    EXPECT_TRUE(w->asFlatFrame2->isHidden());
}

// Printing the receipt is tried first with no layout registered for the screen and then with the
// delivered one. It runs on the second till, so the work table checked is that of CAIXA2.
TEST_F(FrmBalcaoExprFechamentoTest, ReciboSemLayoutEComOEntregue) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ReciboSemLayoutEComOEntregue");
    copia_layouts({"SALES.DF", "SALES.DB"});
    frmbalcaoexpr* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    w->Tlb2_ButtonClick(frmbalcaoexpr::BtCaixa2);
    venda_no_painel(w);
    // 10 % off before anything is paid: a negative change until the paid amount changes.
    p.desconto_percentual(QStringLiteral("10"));
    EXPECT_EQ(p.percentual(), QStringLiteral("10,0000"));
    EXPECT_EQ(p.desconto(), QStringLiteral("2,00"));
    EXPECT_EQ(p.total(), QStringLiteral("18,00"));
    // Nothing is paid yet, so the change is 0 less 18,00. Paying 20 then turns it into 2,00.
    EXPECT_EQ(p.troco(), QStringLiteral("-18,00"));
    p.paga(QStringLiteral("20"));
    EXPECT_EQ(p.troco(), QStringLiteral("2,00"));

    // The delivered registration points at a file that is not there yet.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT nome FROM relatorios WHERE tela = 'frmbalcaoexpr'")).toString(),
              QStringLiteral("balcaoexpr"));
    // Renaming the screen hides the registration without deleting it, so it can be put back below.
    // That step has to search by nome, since tela no longer matches.
    g().conexao.execute(QStringLiteral("UPDATE relatorios SET tela = 'outra' WHERE tela = 'frmbalcaoexpr'"));
    p.clica_em("Imprimir");
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Deve ser Editado Um relatório."));
    EXPECT_TRUE(p.habilitado("Imprimir")) << "usable again after a missing layout";
    db::Recordset rs = g().conexao.open(QStringLiteral("SELECT DESCONTOVALOR, DESCONTO, PAGO, TROCO FROM %1")
                                            .arg(tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA2"))));
    // The payment figures are on the sale's line even though no layout was found. DESCONTOVALOR
    // holds the total after the discount (20 less 2 is 18), and DESCONTO the discount itself.
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("DESCONTOVALOR")), 18);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("DESCONTO")), 2);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("PAGO")), 20);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("TROCO")), 2);

    // The delivered layout, through Ctrl+F5.
    g().conexao.execute(QStringLiteral("UPDATE relatorios SET tela = 'frmbalcaoexpr' WHERE nome = 'balcaoexpr'"));
    copia_layouts({"balcaoexpr.fp"});
    test::dialogs().clear();
    QString dump;
    // Takes the text of the report while the preview is up, so its content can be checked after
    // the window has closed.
    test::dialogs().onModal[QStringLiteral("VisualizarRelatorio")] = [&](QWidget* v) {
        dump = report::textDump(qobject_cast<report::VisualizarRelatorio*>(v)->document());
        return 0;
    };
    w->mnimprimir->trigger();
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    for (const char* t : {"Recibo de venda expressa", "Parafuso", "Consumidor", "18,00", "20,00", "2,00"})
        EXPECT_TRUE(dump.contains(QString::fromUtf8(t))) << t << "\n" << dump.toStdString();
    EXPECT_EQ(test::linhas_balcao("CAIXA2"), 1) << "the receipt posts nothing";
}

// "Ferchar Orçamento" prints the receipt and closes the sale with no coupon, even with the fiscal
// printer in use. The coupon must be left out for this one closing and come back for the next.
TEST_F(FrmBalcaoExprFechamentoTest, FecharOrcamentoSemCupom) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FecharOrcamentoSemCupom");
    g().conexao.execute(QStringLiteral("UPDATE preferencia SET BEMATECh = -1"));
    copia_layouts({"balcaoexpr.fp"});   // no "SALES" files: that set is empty
    frmbalcaoexpr* w = abre();
    w->mnorcamento->trigger();   // panel hidden: nothing
    EXPECT_TRUE(test::dialogs().modalShown.empty());
    venda_no_painel(w);
    int previas = 0, cupons = 0;
    QString dump;
    test::dialogs().onModal[QStringLiteral("VisualizarRelatorio")] = [&](QWidget* v) {
        dump = report::textDump(qobject_cast<report::VisualizarRelatorio*>(v)->document());
        // The comma operator counts the call and then returns 0 as the dialog's result.
        return ++previas, 0;
    };
    test::dialogs().onModal[QStringLiteral("frmimprimircupom")] = [&](QWidget*) { return ++cupons, 0; };
    w->mnorcamento->trigger();
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(previas, 1);
    EXPECT_TRUE(dump.contains(QLatin1String("Parafuso"))) << dump.toStdString();
    EXPECT_EQ(cupons, 0);
    EXPECT_EQ(conta("MOVIMENTO"), 1);
    // 0 marks the sale as closed without a coupon, against the -1 of a sale that printed one.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT flag FROM MOVIMENTO")).toInt(), 0);
    EXPECT_DOUBLE_EQ(caixa("dinheiro"), 20);
    // The mode must be back to "Sim" by the time the closing ends, otherwise the following sales
    // would also go without a coupon.
    EXPECT_EQ(w->modo_cupom, QStringLiteral("Sim"));

    // The next plain closing prints its coupon again.
    venda_no_painel(w);
    test::pagamento(w).clica_em("Confirmar");
    EXPECT_EQ(cupons, 1);
    EXPECT_EQ(conta("MOVIMENTO"), 2);
}

// Leaving the number box with a letter in it gives a warning, and a valid number gives none. The
// handler is called directly, so the test does not depend on focus moving.
TEST_F(FrmBalcaoExprFechamentoTest, NumeroDaVendaDeveSerNumerico) {
    frmbalcaoexpr* w = abre();
    w->itxtpedido->setText(QStringLiteral("4a"));
    w->itxtpedido_LostFocus();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O pedido deve ser numérico."));
    EXPECT_EQ(test::dialogs().messages.back().title, QStringLiteral("Orvaltado"));
    test::dialogs().clear();
    w->itxtpedido->setText(QStringLiteral("43"));
    w->itxtpedido_LostFocus();
    EXPECT_TRUE(test::dialogs().messages.empty());
}

// F8 from the keyboard opens the panel with the cards listed by kind, as
// "Finalizar Venda" does: the card is picked in its box by the arrow key and
// F9 closes the sale on it.
TEST_F(FrmBalcaoExprFechamentoTest, F8ListaOsCartoesParaEscolher) {
    frmbalcaoexpr* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    test::foco_na_janela(w, w->icmbproduto);
    test::teclas(QStringLiteral("P1"), Qt::Key_Return);
    ASSERT_EQ(test::linhas_balcao("CAIXA1"), 1);
    test::teclas(QString(), Qt::Key_F8);
    ASSERT_FALSE(w->asFlatFrame2->isHidden());
    EXPECT_EQ(p.cartoes(FormaBalcao::CartaoDebito).size(), 2);
    EXPECT_EQ(p.cartoes(FormaBalcao::CartaoCredito).size(), 1);
    // F5 selects credit and puts the keyboard in its card box. The empty text in these calls means
    // that the key alone is sent.
    test::teclas(QString(), Qt::Key_F5);
    ASSERT_TRUE(p.teclado_no_cartao(FormaBalcao::CartaoCredito));
    // VISA is the one credit card registered, so a single step down must reach it. Had F8 not
    // filled the list, there would be nothing to pick.
    test::teclas(QString(), Qt::Key_Down);
    EXPECT_EQ(p.cartao(FormaBalcao::CartaoCredito), QStringLiteral("VISA"));
    test::teclas(QString(), Qt::Key_F9);
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(conta("MOVIMENTO"), 1);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT CARTAO_REC FROM receber")).toString(), QStringLiteral("VISA"));
    // One unit at 10,00 less VISA's 5 %.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT Valor FROM receber")), 9.5);
}

// A cheque number is kept as typed, leading zeros and letters included,
// after its box is left: it is what the sale's receivable stores.
TEST_F(FrmBalcaoExprFechamentoTest, NumeroDoChequeFicaComoDigitado) {
    frmbalcaoexpr* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    // The two samples fail differently if the number is treated as numeric: 000123 would lose its
    // zeros and AB-0045 is no number at all.
    for (const char* numero : {"000123", "AB-0045"}) {
        SCOPED_TRACE(numero);
        {
            // The scope covers the direct delete alone and ends before the window is used. The
            // delete leaves the unfiltered SELECT at the end with this sale's receivable as its
            // single row.
            const orv::db::EscopoDeTeste escopo("fixture: sem contas a receber");
            g().conexao.execute(QStringLiteral("DELETE FROM receber"));
        }
        venda_no_painel(w);
        p.escolhe_pela_tecla(FormaBalcao::Cheque);
        test::dialogs().clear();
        p.digita_cheque(QString::fromLatin1(numero));
        EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
        // Checked before confirming, so a change made on leaving the box can be told from one made
        // when the sale is stored.
        EXPECT_EQ(p.cheque(), QString::fromLatin1(numero));
        p.clica_em("Confirmar");
        EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
        EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT Num_Cheque FROM receber")).toString(), QString::fromLatin1(numero));
    }
}

} // namespace
