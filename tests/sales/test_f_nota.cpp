// The sale-invoice window: the load of an order, the totals and the split it
// runs, the field lookups, the date labels and the confirmation.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QApplication>
#include <QtTest/QTest>
#include "core/estado.h"
#include "platform/report/datafiles.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "sales/f_nota.h"
#include "reports/imprimir.h"
#include "core/impressao.h"
#include "notas/janela_nota_teste.h"
#include "notas/regras/numero_nota.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using sales::f_nota;

namespace {

// Seeds one order, 77, whose figures the tests below trace by hand, and gives them the window
// through abre(). A test changes the boxes, runs a handler or sends real keys, then reads both the
// window and the tables, since a confirmation or a print has to agree in the two. FNotaImpressa
// builds on the same order for the printed page.
class FNota : public test::JanelaNotaTest {
protected:
    // Cash box, category, subcategory and document are registered and also set as the receivable
    // defaults in preferencia, because a confirmation without CAIXAR posts no accounts. NOTA = 501
    // is the number the window proposes for an order not yet invoiced; the number tests count on
    // from there.
    void SetUp() override {
        JanelaNotaTest::SetUp();
        semeia_nota("CLI", "Cliente", "VENDA", "5102");
        exec("INSERT INTO caixa (Caixa) VALUES ('CX')");
        exec("INSERT INTO categoria (Categoria, SubCategoria) VALUES ('VENDAS', 'NF')");
        exec("INSERT INTO documento (Documento) VALUES ('BOLETO')");
        exec("UPDATE preferencia SET CAIXAR = 'CX', CATEGORIAR = 'VENDAS', SUBCATEGORIAR = 'NF', "
             "DOCUMENTOR = 'BOLETO', ORIGEMR = 'CLI', NOTA = 501, credito_icms = NULL");
        // The worked example: a product line and a service line, ICMS 18, freight 10.
        exec("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, VALOR, ICMS, PESOL, FRETE, STATUS, NATUREZA, CFOP, "
             "MARCA, QUANTIDADE, VENDEDOR_VENDA, COMISSAO, DATAB, VALORB) "
             "VALUES ('77', 'CLI', 'A', 100, 18, 1.5, 10, 'PENDENTE', 'X', 'Y', 'M', 4, 'VEND', 5, '2020-01-01', 3)");
        // This line is read after the product line, so the nature, CFOP and brand boxes show its
        // values: VENDA and 5102 instead of X and Y, and the three blanks as an empty brand. ISS 5
        // on 50 gives the 2,50 of the load. Both lines carry freight 10, yet the invoice shows
        // 10,00 and not 20,00.
        exec("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, VALOR, ICMS, ISS, FRETE, STATUS, NATUREZA, CFOP, MARCA, "
             "QUANTIDADE, PEDIDO_CLIENTE, VENDEDOR_VENDA, COMISSAO) "
             "VALUES ('77', 'CLI', 'SERV', 50, 18, 5, 10, 'PENDENTE', 'VENDA', '5102', '   ', 4, '4512', 'VEND', 5)");
        // The cancelled line has a value large enough to show in any total it leaked into. It
        // stays out of the totals and of the printed rows, but confirming the order updates it
        // too, which is why the counts on VENDA below expect 3 rows and those on supervisor_nota
        // 2.
        exec("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, VALOR, ICMS, STATUS) "
             "VALUES ('77', 'CLI', 'A', 1000, 18, 'CANCELADO')");
    }

    // Returns the window already open without looking at `pedido`, so asking for another order
    // while one is open gives back the first. Tests that open a second order or a fresh load must
    // have closed the window before. In exchange, a test can type into the window and then call a
    // helper that opens it again, and the typed values are still there.
    f_nota* abre(const QString& pedido = QStringLiteral("77")) {
        // The window still open is the one a second look finds.
        if (auto* aberta = qobject_cast<f_nota*>(ui::Forms::find(QStringLiteral("f_nota")))) return aberta;
        return f_nota::carrega(pedido);
    }
    // Closed means no longer found by name in ui::Forms; the window pointer itself isn't used, as
    // it may be gone by then.
    bool aberto() { return ui::Forms::find(QStringLiteral("f_nota")) != nullptr; }
    // Counts the whole receber table, not one order's accounts, so a test that posts twice sees
    // the sum.
    int contas() { return c().scalar("SELECT COUNT(*) FROM receber").toInt(); }
};

// The load by hand: products 100 and services 50 plus freight 10 make the total 160. The ICMS base
// is 100 + 10 = 110, while the ICMS amount is 18% of 100, of 50 and of the freight: 18 + 9 + 1,80
// = 28,80. The total goes whole into the first installment, dated today, and the next slot stays
// blank.
TEST_F(FNota, CargaDoPedidoComTotaisEUmaPrestacao) {
    f_nota* f = abre();
    ASSERT_NE(f, nullptr);
    const QString hoje = texto::formata_data(QDate::currentDate());
    const struct { QLineEdit* campo; const char* texto; } casos[] = {
        {f->ntxtpedido, "77"},       {f->ntxtnota, "501"},          {f->ntxtcompanhia, "CLI"},
        {f->ntxtproduto, "100,00"},  {f->txtservico, "50,00"},      {f->txtiss, "2,50"},
        {f->ntxtbasecalculo, "110,00"}, {f->ntxticms, "28,80"},     {f->ntxtpesoliquido, "1,500"},
        {f->ntxtfrete, "10,00"},     {f->ntxtseguro, "0,00"},       {f->ntxttotalnota, "160,00"},
        {f->ntxtmarca, ""},          {f->ntxtqtde, "4,000"},        {f->taliquota, "0,00"},
        {f->txt_iaic, "PEDIDO CLIENTE : 4512"}, {f->txtprestacao, "1"}, {f->TXTVALOR[0], "160,00"},
        {f->TXTVALOR[1], "0,00"},
    };
    for (const auto& k : casos) EXPECT_EQ(k.campo->text(), QString::fromUtf8(k.texto)) << k.campo->objectName().toStdString();
    EXPECT_EQ(f->ncmbnatureza->currentText(), "VENDA");   // the last line read
    EXPECT_EQ(f->ncmbcfop->currentText(), "5102");
    EXPECT_EQ(f->ntxtdada->Text(), hoje);
    EXPECT_EQ(f->TXTDATA[0]->Text(), hoje);
    EXPECT_EQ(f->TXTDATA[1]->Text(), "__/__/____");
    // ICMS on the freight is 18% of 10 = 1,80; shared between the order's two open lines it is
    // 0,90 each. A third share would mean the cancelled line was counted.
    EXPECT_DOUBLE_EQ(f->valores.icms_frete, 1.8);
    EXPECT_DOUBLE_EQ(f->valores.icms_frete_por_item, 0.9);
    EXPECT_EQ(f->ncmbtransportadora->count(), 1);
    EXPECT_EQ(f->ncmbnatureza->count(), 1);
    EXPECT_TRUE(test::dialogs().messages.empty());
}

// The invoice left by Escape, its close box or Alt+F4: untouched, it closes
// at once; with something typed (the additional information, a freight),
// the plain question is asked first: "Não" keeps the window and the text,
// "Sim" closes.
TEST_F(FNota, SairComDigitadoPergunta) {
    const QString pergunta = QStringLiteral("Há dados digitados nesta janela que não foram gravados.\n"
                                            "Deseja fechar a janela e descartá-los?");
    // Each way out is tried twice: on an untouched window, then on one with text typed. The
    // dialogs are cleared at the top, so a message left by the previous way out can't satisfy or
    // spoil the checks.
    for (const test::Saida s : test::kSaidas) {
        SCOPED_TRACE(test::nome_da_saida(s));
        test::dialogs().clear();
        f_nota* f = abre();
        ASSERT_NE(f, nullptr);
        test::sai(f, s);
        EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
        EXPECT_FALSE(aberto());
        QApplication::processEvents();

        // The first window has to be closed by now, or abre() would hand it back instead of
        // loading the order afresh.
        f = abre();
        ASSERT_NE(f, nullptr);
        // A QPointer turns null when the window is destroyed, so a window that closes on "Não"
        // fails the assertion below instead of leaving a dangling pointer to read.
        QPointer<f_nota> guarda(f);
        test::digita(f->txt_iaic, QStringLiteral("Entregar pela manha"), test::Depois::Fica);
        // The answer is queued before the exit, because the question is asked and answered while
        // the exit is being handled.
        test::respondera(ui::vbNo);
        test::sai(f, s);
        EXPECT_EQ(test::dialogs().lastMessage(), pergunta);
        ASSERT_TRUE(guarda && aberto());
        EXPECT_EQ(f->txt_iaic->text(), QStringLiteral("Entregar pela manha"));
        test::respondera(ui::vbYes);
        test::sai(f, s);
        EXPECT_FALSE(aberto());
        QApplication::processEvents();
    }
}

// An order without lines still gives a window: the message is shown, the total reads 0,00 and the
// first installment has no date, where a found order would have today's.
TEST_F(FNota, PedidoSemLinhas) {
    f_nota* f = abre(QStringLiteral("999"));
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Não foi encontrado registros para emissão de NF."));
    EXPECT_EQ(f->ntxttotalnota->text(), "0,00");
    EXPECT_EQ(f->TXTDATA[0]->Text(), "__/__/____");
    EXPECT_EQ(f->ncmbnatureza->currentText(), "");
}

// Drives the recomputation and the split directly through their methods, so what they return and
// what they leave in the boxes can be checked without the focus events.
TEST_F(FNota, RecalculoEPrestacoes) {
    f_nota* f = abre();
    // The recomputation counts the line kinds by tipo_pro (none here: both products).
    f->ntxtseguro->setText("12,50");
    // A wrong installment amount is planted to show that the recomputation overwrites it: 150 + 10
    // freight + 12,50 insurance = 172,50. Products rise from the 100,00 of the load to 150,00,
    // since the service line now counts as a product too, and the freight per item is 10 / 2 = 5.
    f->TXTVALOR[0]->setText("1,00");
    ASSERT_TRUE(f->calc_tot_nota());
    EXPECT_EQ(f->ntxtproduto->text(), "150,00");
    EXPECT_EQ(f->ntxttotalnota->text(), "172,50");
    EXPECT_EQ(f->TXTVALOR[0]->text(), "172,50");
    EXPECT_DOUBLE_EQ(f->valores.frete_por_item, 5);

    // Split: 3 every 30 days; then refusals leave the slots as they were.
    f->txtprestacao->setText("3");
    // The dates count days, not months: from 10/01/2011, slot 1 falls 60 days later on 11/03 and
    // slot 2 90 days later on 10/04, so the first installment is one period after the base date.
    // Each amount is 172,50 / 3 = 57,50.
    f->txtnperiodo->setText("30");
    f->ndatavencimento->setText("10/01/2011");
    f->asFlatCommand5_Click();
    EXPECT_EQ(f->TXTDATA[1]->Text(), "11/03/2011");
    EXPECT_EQ(f->TXTVALOR[0]->text(), "57,50");
    // 7 is over the limit of 6, -2 is under 1 and x is not a number. Each gives one message, three
    // in all, and the third slot keeps the date of the last accepted split.
    for (const char* n : {"7", "-2", "x"}) {
        f->txtprestacao->setText(QString::fromLatin1(n));
        f->asFlatCommand5_Click();
        EXPECT_EQ(f->TXTDATA[2]->Text(), "10/04/2011") << n;
    }
    EXPECT_EQ(test::dialogs().messages.size(), 3u);
    EXPECT_TRUE(test::dialogs().saw("Não pode haver mais de 6 prestações para a emissão da Nota Fiscal"));
    EXPECT_TRUE(test::dialogs().saw("O número de prestação não pode ser inferior a 1"));
    // A text that is not a number in insurance is reported, nothing breaks.
    f->ntxtseguro->setText("abc");
    // Called directly, the recomputation answers false for the bad text. Leaving the box is a
    // different path, which puts 0,00 there and recomputes.
    EXPECT_FALSE(f->calc_tot_nota());
}

// setEditText and setText don't move the keyboard, so the lookups are triggered by emitting the
// LostFocus a person would cause by leaving the box.
TEST_F(FNota, NaturezaCfopRotulosEFrame) {
    f_nota* f = abre();
    f->ncmbnatureza->setEditText("SEM CFOP");
    emit ui::Eventos::de(f->ncmbnatureza)->LostFocus();
    EXPECT_EQ(f->ncmbcfop->currentText(), "");
    // A nature that isn't found must leave the CFOP as typed, whereas the one before emptied it.
    // Leaving the CFOP box then looks the other way round: 5102 brings VENDA back over the text
    // that matched nothing.
    f->ncmbnatureza->setEditText("NENHUMA");
    f->ncmbcfop->setEditText("5102");
    emit ui::Eventos::de(f->ncmbnatureza)->LostFocus();
    EXPECT_EQ(f->ncmbcfop->currentText(), "5102");
    emit ui::Eventos::de(f->ncmbcfop)->LostFocus();
    EXPECT_EQ(f->ncmbnatureza->currentText(), "VENDA");
    f->txtufveiculo->setText("sp");
    emit ui::Eventos::de(f->txtufveiculo)->LostFocus();
    EXPECT_EQ(f->txtufveiculo->text(), "SP");
    f->taliquota->setText("x");
    emit ui::Eventos::de(f->taliquota)->LostFocus();
    EXPECT_EQ(f->taliquota->text(), "0,00");

    // The working date is set to a day of its own, so the label is shown to write g().data_hoje
    // into its date box and not some date left from the load. A label whose box is disabled writes
    // nothing.
    g().data_hoje = QDate(2026, 5, 4);
    f->rotulo_data_Click(f->Label51);
    EXPECT_EQ(f->TXTDATA[2]->Text(), "04/05/2026");
    f->MaskEdBox1->setEnabled(false);
    f->rotulo_data_Click(f->Label11);
    EXPECT_EQ(f->MaskEdBox1->Text(), "__/__/____");

    // Holds the frame's hidden flag, despite the name. isHidden() reads the frame's own state and
    // not that of its parents, so the comparison holds whether or not the window is on screen. Two
    // clicks must bring the frame back to where it began.
    const bool visivel = f->asFlatFrame5->isHidden();
    f->Command1_Click();
    f->Command1_Click();
    EXPECT_EQ(f->asFlatFrame5->isHidden(), visivel);
}

TEST_F(FNota, CamposDeValorFormatamERecalculam) {
    f_nota* f = abre();
    // Leaving the freight empty writes 0,00 and recomputes the totals.
    f->ntxtfrete->setText(QString());
    // Without freight the total is 100 + 50 = 150,00. The busy cursor has to be released once the
    // recomputation ends.
    emit ui::Eventos::de(f->ntxtfrete)->LostFocus();
    EXPECT_EQ(f->ntxtfrete->text(), "0,00");
    EXPECT_EQ(f->ntxttotalnota->text(), "150,00");
    EXPECT_FALSE(ui::cursor_esta_ocupado());
    // An installment amount is formatted and nothing else changes.
    f->TXTVALOR[1]->setText("12,5");
    // The first installment staying at 150,00 shows that leaving an installment box doesn't run
    // the split or the totals over what was typed.
    emit ui::Eventos::de(f->TXTVALOR[1])->LostFocus();
    EXPECT_EQ(f->TXTVALOR[1]->text(), "12,50");
    EXPECT_EQ(f->TXTVALOR[0]->text(), "150,00");
    // Letters in insurance: the message, 0,00 and the totals with 0.
    f->ntxtseguro->setText("abc");
    emit ui::Eventos::de(f->ntxtseguro)->LostFocus();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O campo deve ser numérico"));
    EXPECT_EQ(f->ntxtseguro->text(), "0,00");
    EXPECT_EQ(f->ntxttotalnota->text(), "150,00");
}

// Two installments of 160 give two accounts of 80,00, hence the amount in words. The order number
// is typed with blanks around it and must still reach the lines of order 77; a gross weight that
// is not a number becomes 0,000 and doesn't stop the confirmation.
TEST_F(FNota, ConfirmacaoGravaContasELinhasEFecha) {
    f_nota* f = abre();
    f->txtprestacao->setText("2");
    f->asFlatCommand5_Click();
    f->ntxtpesobruto->setText("abc");
    f->ntxtpedido->setText(" 77 ");
    test::dialogs().answers = {ui::vbYes};
    f->cmdConfirmar_Click();
    EXPECT_EQ(f->ntxtpesobruto->text(), "0,000");
    EXPECT_TRUE(test::dialogs().saw("Confirma a inclusão das conta a receber? "));
    EXPECT_EQ(test::dialogs().lastMessage(), "Conta gerada com sucesso.");
    EXPECT_EQ(contas(), 2);
    // No invoice was issued to the order: the proposed number is not recorded.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM VENDA WHERE NOTA IS NULL AND TOTALNOTA = 160 AND DATAB IS NOT NULL")
                  .toInt(),
              3);
    // scalar() gives the first row, so this is the account with the lowest id_receber.
    EXPECT_EQ(c().scalar("SELECT Extenso FROM receber ORDER BY id_receber").toString(),
              "Oitenta reais");
    EXPECT_FALSE(aberto());

    // Again: the second question; No still writes the order and closes.
    f = abre();
    // The reloaded window is back to one installment of 160,00. That is the figure the question
    // adds to the 2 accounts already posted: 3 accounts, total 320,00.
    test::dialogs().answers = {ui::vbNo};
    f->cmdConfirmar_Click();
    // The question names what is posted and what posting again adds.
    QString pergunta;
    // Picked out by its first words, since it need not be the last message shown. The text is then
    // checked at both ends; what stands between the parentheses is left unchecked.
    for (const auto& m : test::dialogs().messages)
        if (m.text.startsWith("Há contas")) pergunta = m.text;
    EXPECT_TRUE(pergunta.startsWith("Há contas a receber geradas para esse pedido, Deseja lançar novamente? Já lançadas: "
                                    "2 contas (")) << pergunta.toStdString();
    EXPECT_TRUE(pergunta.endsWith("), total 160,00; lançar novamente acrescenta 1 conta, total 160,00: ficam 3 contas, "
                                  "total 320,00.")) << pergunta.toStdString();
    EXPECT_EQ(contas(), 2);
    EXPECT_FALSE(aberto());
}

// One missing default is enough: the notice names the four fields and no account is posted. The
// order's lines still get their total, the window closes and the cursor is released.
TEST_F(FNota, SemPadroesDeReceberAvisaEConfirmaSemContas) {
    exec("UPDATE preferencia SET CAIXAR = NULL");
    f_nota* f = abre();
    test::dialogs().answers = {ui::vbYes};
    f->cmdConfirmar_Click();
    EXPECT_TRUE(test::dialogs().saw("Deve ser infomado em Preferências os campos Caixa; Categoria; SubCategoria e "
                                    "Documento.\nPara que possar gerar as contas A Receber."));
    EXPECT_EQ(contas(), 0);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM VENDA WHERE NOTA IS NULL AND TOTALNOTA = 160").toInt(), 3);
    EXPECT_FALSE(aberto());
    EXPECT_FALSE(ui::cursor_esta_ocupado());
}

TEST_F(FNota, FalhaNaConfirmacaoDesfazTudoEMantemAJanela) {
    f_nota* f = abre();
    // The trigger makes every update of VENDA fail, so the confirmation breaks while writing the
    // order. No account may be left in receber, whichever of the two was written first, and the
    // window stays open for another try.
    exec("CREATE TRIGGER falha BEFORE UPDATE ON VENDA BEGIN SELECT RAISE(ABORT, 'falha'); END");
    test::dialogs().answers = {ui::vbYes};
    f->cmdConfirmar_Click();
    EXPECT_EQ(contas(), 0);
    EXPECT_TRUE(aberto());
    EXPECT_FALSE(ui::cursor_esta_ocupado());
    // The style may carry button bits besides the icon, so the critical icon is tested with a mask
    // instead of comparing the whole value.
    EXPECT_EQ(test::dialogs().messages.back().style & ui::vbCritical, int(ui::vbCritical));

    // A customer no longer registered: the message, nothing written.
    exec("DROP TRIGGER falha");
    // The window was loaded while the customer existed, so this shows that the confirmation looks
    // the customer up again instead of relying on the load.
    exec("DELETE FROM companhia");
    f->cmdConfirmar_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), "Não foi encontrado o cliente para emissão da NF.");
    EXPECT_TRUE(aberto());
}

// A refused number must leave no trace in the work table. The accepted print then writes
// everything together: two work rows (the cancelled line stays out), the entry in notas, the
// counter moved from 501 to 502 and the data files the layout reads. At the end the button is
// enabled again and no transaction is left open.
TEST_F(FNota, ImprimirNotaGravaTudoEEntregaAoRelatorio) {
    f_nota* f = abre();
    EXPECT_EQ(f->asFlatCommand4->objectName(), "asFlatCommand4");
    f->ntxtnota->setText("abc");
    f->asFlatCommand4_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), "O campo deve ser Númerico.");
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM supervisor_nota").toInt(), 0);

    // Answering No to the receivables still prints.
    f->ntxtnota->setText("501");
    test::dialogs().answers = {ui::vbNo};
    f->asFlatCommand4_Click();
    EXPECT_TRUE(test::dialogs().saw("Confirma a inclusão das conta a receber? "));
    EXPECT_EQ(contas(), 0);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM supervisor_nota WHERE NOTA = 501").toInt(), 2);
    EXPECT_EQ(c().scalar("SELECT NOTA FROM preferencia").toInt(), 502);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM notas WHERE NOTA = 501").toInt(), 1);
    EXPECT_EQ(test::dialogs().impressao.tela, "frmvenda_nota");
    // The data files hold this print's rows; the manager keeps them.
    EXPECT_EQ(test::dialogs().impressao.flag_impressao, "Nao");
    EXPECT_EQ(report::readDataFile(appPath("Customer.db")).size(), 2);
    EXPECT_TRUE(f->asFlatCommand4->isEnabled());
    EXPECT_FALSE(c().inTransaction());
}

// Another workstation printed the proposed number for another order while
// the window was open: the print is refused, the next free number proposed
// in the box, and the next click prints with it.
TEST_F(FNota, NumeroTomadoPorOutraEstacaoPropoeOProximo) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: NumeroTomadoPorOutraEstacaoPropoeOProximo");
    f_nota* f = abre();
    ASSERT_EQ(f->ntxtnota->text(), "501");
    // A second connection to the same database file stands for the other workstation. It is opened
    // after abre(), so the window already holds 501 when that number is taken and the counter
    // moves to 502.
    db::Connection outra = db::Connection::open(g().caminho_banco, false);
    outra.execute("INSERT INTO notas (NOTA, CLIENTE, PEDIDO, TIPO_NOTA) VALUES (501, 'CLI', '78', 'VENDA')");
    outra.execute("UPDATE preferencia SET NOTA = 502");
    test::dialogs().modalShown.clear();
    test::dialogs().answers = {ui::vbNo};
    f->asFlatCommand4_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), notas::mensagem_numero_nota_usado(501, 502));
    EXPECT_EQ(f->ntxtnota->text(), "502");
    // No modal window shown means the refusal came before the print manager opened. Together with
    // the empty register for order 77, this shows the first click did nothing but propose 502.
    EXPECT_TRUE(test::dialogs().modalShown.empty());
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM notas WHERE PEDIDO = '77'").toInt(), 0);
    EXPECT_FALSE(c().inTransaction());

    // The second click needs an answer of its own. It uses 502 and moves the counter to 503, so no
    // number is skipped by the refusal.
    test::dialogs().answers = {ui::vbNo};
    f->asFlatCommand4_Click();
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM notas WHERE PEDIDO = '77' AND NOTA = 502").toInt(), 1);
    EXPECT_EQ(c().scalar("SELECT NOTA FROM preferencia").toInt(), 503);
}

// Order 77 was printed as invoice 501 (its register entry, its lines, the
// counter at 502). Reopened, the window shows 501; a person types the
// counter's 502 over it and clicks "Confirmar": the lines and the
// receivables keep 501, the counter stays, the window says so, and order 78
// is still offered 502.
TEST_F(FNota, PedidoFaturadoReabreComSeuNumeroEConfirmaSemTomarOutro) {
    exec("INSERT INTO notas (NOTA, CLIENTE, PEDIDO, TIPO_NOTA) VALUES (501, 'CLI', '77', 'VENDA')");
    exec("UPDATE VENDA SET NOTA = 501 WHERE VENDA = '77'");
    exec("UPDATE preferencia SET NOTA = 502");
    exec("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, VALOR, ICMS, STATUS) VALUES ('78', 'CLI', 'A', 10, 18, 'PENDENTE')");
    f_nota* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ntxtnota->text(), "501");

    f->show();
    f->activateWindow();
    // The number is typed with real mouse and key events, so the window has to be active before
    // they are sent. Ctrl+A selects the 501 first; without it the keys would add to the number
    // instead of replacing it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::mouseClick(f->ntxtnota, Qt::LeftButton);
    QTest::keyClick(f->ntxtnota, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f->ntxtnota, QStringLiteral("502"), Qt::NoModifier, 10);
    QApplication::processEvents();
    ASSERT_EQ(f->ntxtnota->text(), "502");
    test::dialogs().answers = {ui::vbYes};
    QTest::mouseClick(f->cmdConfirmar, Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_TRUE(test::dialogs().saw(sales::mensagem_nota_nao_gravada(502, 501)));
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM VENDA WHERE VENDA = '77' AND NOTA = 501").toInt(), 3);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM VENDA WHERE NOTA = 502").toInt(), 0);
    // Needed for the next check to mean something: with no accounts at all, a count of wrong
    // document numbers would be 0 as well. In that pattern the underscore stands for exactly one
    // character after "501- ".
    EXPECT_GT(contas(), 0);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM receber WHERE NDoc NOT LIKE '501- _'").toInt(), 0);
    EXPECT_EQ(c().scalar("SELECT NOTA FROM preferencia").toInt(), 502);
    EXPECT_EQ(c().scalar("SELECT group_concat(NOTA || '/' || PEDIDO) FROM notas").toString(), "501/77");
    EXPECT_FALSE(aberto());

    // Works because the window of order 77 has just closed; otherwise abre() would return it and
    // ignore the 78.
    f = abre(QStringLiteral("78"));
    EXPECT_EQ(f->ntxtnota->text(), "502");
}

// The print through the report manager and the delivered layout: the manager
// is open while another workstation changes the work table, and what prints
// is still this print's build.
class FNotaImpressa : public FNota {
protected:
    // Adds what the layout prints and the base order lacks: descriptions, the manufacturer and
    // fiscal codes, and the customer's and carrier's towns. TIPO_PRO = 'S' makes SERV a service on
    // the page, and N_PRODUTOS = 4 reserves four product rows, so one product leaves three blank
    // ones.
    void SetUp() override {
        FNota::SetUp();
        for (const char* f : {"nota_venda.fp", "SALES.DF", "SALES.DB"})
            QFile::copy(test::sourceDir() + QStringLiteral("/data/layouts/") + QLatin1String(f), appPath(QLatin1String(f)));
        exec("UPDATE VENDA SET DESCRICAO = 'Parafuso sextavado' WHERE PRODUTO = 'A'");
        exec("UPDATE VENDA SET DESCRICAO = 'Instalação', TIPO_PRO = 'S' WHERE PRODUTO = 'SERV'");
        exec("UPDATE PRODUTOS SET CODIGOFABRICANTE = 'FAB-9', CLASSFISCAL = '7318' WHERE CODIGO = 'A'");
        exec("UPDATE companhia SET CNPJ = '12.345.678/0001-90', Cidade = 'Niterói', Estado = 'RJ' WHERE Codigo = 'CLI'");
        exec("UPDATE transp SET CIDADE_TRANSP = 'Duque de Caxias' WHERE CODIGOTRANSPORTADORS = 'TR1'");
        exec("UPDATE preferencia SET N_PRODUTOS = 4");
    }
    // Clicks the print button; while the manager is open, `entretanto` runs,
    // then the manager prints its first layout. Answers the printed document.
    report::Document imprime(const std::function<void()>& entretanto) {
        // If the test has already opened the window, this is the same one, so weights and other
        // values typed before the call go into the print.
        f_nota* f = abre();
        f->ncmbtransportadora->setCurrentText("TR1");
        report::Document doc;
        auto& d = test::dialogs();
        // Both handlers are set before the click because the manager and the preview open inside
        // it. `entretanto` runs once the print's data is built and before the layout is chosen,
        // the moment at which another workstation could interfere.
        d.onModal[QStringLiteral("Imprimir")] = [&](QWidget* w) {
            entretanto();
            auto* m = qobject_cast<reports::Imprimir*>(w);
            m->selecionaLinha(0);
            m->cmdConfirmar_Click();
            return 0;
        };
        d.onModal[QStringLiteral("VisualizarRelatorio")] = [&](QWidget* w) {
            // The document is copied out while the preview exists; if the print never gets that
            // far, the returned document has no pages and the callers' first assertion reports it.
            doc = qobject_cast<report::VisualizarRelatorio*>(w)->document();
            return 0;
        };
        d.answers = {ui::vbNo};
        f->asFlatCommand4_Click();
        return doc;
    }
    // The top of the first text element that holds `texto`, or -1.
    static double topo(const report::Document& doc, const QString& texto) {
        // Looks at the first page alone and wants the whole text equal, not contained. value(0) on
        // a document without pages gives an empty page, so the answer is -1 instead of an
        // out-of-range access.
        for (const report::Element& e : doc.pages.value(0).elements)
            if (e.kind == report::Element::Text && e.text == texto) return e.rect.top();
        return -1;
    }
};

TEST_F(FNotaImpressa, LayoutEntregueComCabecalhoItensFillersServicosEParcelas) {
    f_nota* f = abre();
    // Read from the window before the click, so the page is compared with what the person saw when
    // asking for the print.
    const QString total = f->ntxttotalnota->text(), parcela = f->TXTVALOR[0]->text(), vence = f->TXTDATA[0]->Text();
    const report::Document doc = imprime([] {});
    ASSERT_EQ(doc.pages.size(), 1) << test::dialogs().lastMessage().toStdString();
    const QString dump = report::textDump(doc);
    for (const QString& texto : {QStringLiteral("Nota Fiscal | Nº | 000501"),
                                 QStringLiteral("Cliente | 12.345.678/0001-90 | CLI"),
                                 QStringLiteral("Niterói | RJ"),
                                 QStringLiteral("TR1"),
                                 QStringLiteral("Duque de Caxias"),
                                 QStringLiteral("FAB-9 | Parafuso sextavado | 7318"),
                                 QStringLiteral("Instalação"),
                                 vence, parcela, total})
        EXPECT_TRUE(dump.contains(texto)) << texto.toStdString() << "\n" << dump.toStdString();
    // Three blank filler lines (4 lines, 1 product) between the product and the service.
    const double produto = topo(doc, QStringLiteral("Parafuso sextavado")), servico = topo(doc, QStringLiteral("Instalação"));
    // Rules out the -1 of a text not found, which would make the distance below meaningless. From
    // the product to the service there are four rows of 5: the product's own and the three
    // fillers.
    ASSERT_GT(produto, 0);
    EXPECT_DOUBLE_EQ(servico - produto, 4 * 5.0);
    for (const report::Element& e : doc.pages[0].elements)
        if (e.kind == report::Element::Text && !e.text.isEmpty()) {
            // Both bounds are strict, so the other texts of the product row and of the service
            // row, which share their tops, don't count as fillers.
            EXPECT_FALSE(e.rect.top() > produto && e.rect.top() < servico) << "filler lines print blank: " << e.text.toStdString();
        }

    // The same document as a PDF file and as a page image.
    report::writePdf(doc, appPath("nota.pdf"));
    EXPECT_GT(QFile(appPath("nota.pdf")).size(), 1000);
    QImage pagina(1240, 1754, QImage::Format_RGB32);   // A4 at 150 dpi
    pagina.setDotsPerMeterX(5906);
    pagina.setDotsPerMeterY(5906);
    pagina.fill(Qt::white);
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the pixels are read.
        QPainter p(&pagina);
        report::paintPage(p, doc, 0);
    }
    // Samples one pixel in four each way, about 136,000 points, and counts those darker than mid
    // grey. The bound is low on purpose: it tells a drawn page from a blank one without tying the
    // test to fonts.
    int escuros = 0;
    for (int y = 0; y < pagina.height(); y += 4)
        for (int x = 0; x < pagina.width(); x += 4) escuros += qGray(pagina.pixel(x, y)) < 128;
    EXPECT_GT(escuros, 500);
}

// The words of a PDF page by page: text, left edge and top in millimetres.
struct PalavraPdf {
    QString texto;
    double x, y;
    // Counted from 1.
    int pagina;
};
// Runs pdftotext with its output sent to stdout and reads it line by line. The result is empty
// when the tool isn't installed, and also when it fails or yields no words, so the caller can't
// tell these apart. The words keep the order of the output, which the search for a word and its
// predecessor depends on.
std::vector<PalavraPdf> palavras_pdf(const QString& arquivo) {
    std::vector<PalavraPdf> r;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return r;
    QProcess p;
    p.start(tool, {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    static const QRegularExpression palavra(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    int pagina = 0;
    for (const QString& linha : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // The page line comes before its words, so the counter is already right when they are
        // stored. Positions come in points, 72 to the inch: 72 becomes 25,4 mm.
        if (linha.contains(QLatin1String("<page "))) ++pagina;
        const auto m = palavra.match(linha);
        if (m.hasMatch())
            r.push_back({m.captured(3), m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72, pagina});
    }
    return r;
}

// An invoice longer than a page: every page carries the invoice's header
// (number, customer, carrier, the column captions), the last one the
// totals with the ISS amount; each weight stands under its own caption.
TEST_F(FNotaImpressa, VariasPaginasRepetemOCabecalhoETrazemOIss) {
    // Forty more product lines overflow the first page. They carry no ISS, so the amount stays at
    // the 2,50 of the service line.
    for (int i = 0; i < 40; ++i)
        exec("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, ICMS, STATUS) "
             "VALUES ('77', 'CLI', 'A', 'Arruela lisa', 1, 1, 1, 18, 'PENDENTE')");
    f_nota* f = abre();
    f->ntxtpesobruto->setText("12,500");
    f->ntxtpesoliquido->setText("10,250");
    const QString iss = f->txtiss->text();
    ASSERT_EQ(iss, "2,50");
    const report::Document doc = imprime([] {});
    ASSERT_GE(doc.pages.size(), 2) << test::dialogs().lastMessage().toStdString();
    // The dump marks each page with this heading. The empty piece before the first heading is
    // dropped, so the pieces match the pages one to one.
    const QStringList paginas = report::textDump(doc).split(QStringLiteral("--- Página "), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), doc.pages.size());
    for (const QString& pagina : paginas) {
        for (const QString& texto : {QStringLiteral("Nota Fiscal | Nº | 000501"),
                                     QStringLiteral("Cliente | 12.345.678/0001-90 | CLI"), QStringLiteral("TR1"),
                                     QStringLiteral("Descrição")})
            EXPECT_TRUE(pagina.contains(texto)) << texto.toStdString() << "\n" << pagina.toStdString();
        // Once per page: the header must repeat on a new page but not be printed twice on the same
        // one.
        EXPECT_EQ(pagina.count(QStringLiteral("Nota Fiscal | Nº")), 1);
    }
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("Valor do ISS"))) << paginas.last().toStdString();
    EXPECT_TRUE(paginas.last().contains(iss)) << paginas.last().toStdString();
    // One occurrence in the whole document, already found on the last page, means the earlier
    // pages don't carry the totals.
    EXPECT_EQ(report::textDump(doc).count(QStringLiteral("Valor do ISS")), 1);

    // What a reader sees in the PDF: the gross weight's value under "Peso
    // bruto", well apart from the "Peso líquido" caption.
    report::writePdf(doc, appPath("nota.pdf"));
    const std::vector<PalavraPdf> palavras = palavras_pdf(appPath("nota.pdf"));
    // The checks on the document above have already run by here, and a failure among them still
    // counts; what is skipped is the position of the words.
    if (palavras.empty()) GTEST_SKIP() << "pdftotext not installed";
    // Finds the first such word on page 1, if asked only right after a given word: "bruto" and
    // "líquido" are captions here when "Peso" stands before them.
    auto acha = [&](const QString& texto, const QString& anterior = {}) -> const PalavraPdf* {
        for (size_t i = 0; i < palavras.size(); ++i)
            if (palavras[i].pagina == 1 && palavras[i].texto == texto &&
                (anterior.isEmpty() || (i > 0 && palavras[i - 1].texto == anterior)))
                return &palavras[i];
        return nullptr;
    };
    const PalavraPdf* bruto = acha(QStringLiteral("bruto"), QStringLiteral("Peso"));
    const PalavraPdf* liquido = acha(QStringLiteral("líquido"), QStringLiteral("Peso"));
    const PalavraPdf* valor_bruto = acha(QStringLiteral("12,500"));
    const PalavraPdf* valor_liquido = acha(QStringLiteral("10,250"));
    ASSERT_TRUE(bruto && liquido && valor_bruto && valor_liquido);
    // The caption starts at "Peso", the word before the one found. Stepping back one element is
    // valid because the search with a predecessor never matches the first word, and the pointers
    // lead into the vector itself.
    const double legenda_bruto = (&bruto[-1])->x, legenda_liquido = (&liquido[-1])->x;
    EXPECT_NEAR(valor_bruto->x, legenda_bruto, 1.0);
    EXPECT_NEAR(valor_liquido->x, legenda_liquido, 1.0);
    // Each value starts within 1 mm of its own caption; the gross one must also begin more than 20
    // mm to the left of the net caption, so the two columns can't be read as one.
    EXPECT_LT(valor_bruto->x, legenda_liquido - 20);
}

TEST_F(FNotaImpressa, OutraEstacaoMudandoATabelaNaoMudaOImpresso) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: OutraEstacaoMudandoATabelaNaoMudaOImpresso");
    const report::Document doc = imprime([] {
        db::Connection outra = db::Connection::open(g().caminho_banco, false);
        outra.execute("UPDATE supervisor_nota SET DESCRICAO = 'Trocada', NOTA = 999");
    });
    // Confirms that the other workstation's change did reach every row of the work table. Without
    // this, the unchanged page below could simply mean that nothing had been altered.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM supervisor_nota WHERE DESCRICAO = 'Trocada'").toInt(),
              c().scalar("SELECT COUNT(*) FROM supervisor_nota").toInt());
    const QString dump = report::textDump(doc);
    EXPECT_TRUE(dump.contains(QStringLiteral("Parafuso sextavado"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("000501"))) << dump.toStdString();
    EXPECT_FALSE(dump.contains(QStringLiteral("Trocada"))) << dump.toStdString();
}

} // namespace
