// The purchase-invoice window: the load of a purchase with its grossed-up
// totals and first split, the recomputation, the split's refusals, the field
// behaviour (amounts, nature and CFOP, plate state, date captions, close),
// the invoice number both commands refuse, and the NF-e and print commands
// with their payables, file, monitor and what a refusal leaves.
#include <QDir>
#include <QFile>
#include "core/estado.h"
#include "platform/desktop/desktop.h"
#include "platform/report/datafiles.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "purchases/f_nota_compra.h"
#include "core/impressao.h"
#include "notas/janela_nota_teste.h"
#include "support/testsupport.h"
#include "support/valida_nfe.h"
#include "support/recording_desktop.h"
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace orv;
using purchases::f_nota_compra;

namespace {

// Fixture for the window tests. SetUp seeds one purchase, 42 of supplier FORN, whose lines differ
// on purpose, so that each expected total or header shows which lines were counted and which was
// read last. Tests get the window through abre() and drive it by setting fields, emitting events
// and calling handlers.
class FNotaCompra : public test::JanelaNotaTest {
protected:
    // The base SetUp runs first, because everything after it writes to the database it prepares.
    // The expected amounts throughout derive from these rows: changing a value, rate or weight
    // here moves totals in several tests.
    void SetUp() override {
        JanelaNotaTest::SetUp();
        semeia_nota("FORN", "Fornecedor", "IMPORTACAO", "3102");
        // NOTA is the invoice counter: a purchase not yet invoiced is offered 321, and a
        // successful issue leaves 322. N_PRODUTOS is the number of product rows on the printed
        // note, checked again in the print test.
        exec("UPDATE preferencia SET NOTA = 321, N_PRODUTOS = 10");
        // A service line, products of 1000 at 12 %, a cancelled line.
        exec("INSERT INTO COMPRA (COMPRA, COMPANHIA, PRODUTO, VALOR, ICMS, STATUS, "
             "tipo_Pro) "
             "VALUES ('42', 'FORN', 'MONTAGEM', 200, 12, 'PENDENTE', 'S')");
        // The product code carries blanks around it, and nature, CFOP, carrier and freight type
        // differ from those of the next line. None of these header values may show in the loaded
        // window. tipo_Pro is left unset, and the line still counts as a product.
        exec("INSERT INTO COMPRA (COMPRA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, ICMS, PESOL, "
             "STATUS, NATUREZA, CFOP, MARCA, "
             "ESPECIE, TRANSPORTADORA, TIPOFRETE) VALUES ('42', 'FORN', ' A ', 'Peça A', 2, 300, "
             "600, 12, 2, 'PENDENTE', 'X', 'Y', "
             "'M', 'caixa', 'TR0', '2')");
        // Last live line, so the header comes from it: nature IMPORTACAO, carrier TR1. Its blank
        // MARCA and NULL ESPECIE must load as empty fields, and the missing TIPOFRETE as 1.
        // RECEBIDO counts toward the totals just like PENDENTE.
        exec("INSERT INTO COMPRA (COMPRA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, ICMS, PESOL, "
             "STATUS, NATUREZA, CFOP, MARCA, "
             "ESPECIE, TRANSPORTADORA) VALUES ('42', 'FORN', 'A', 'Peça A', 1, 400, 400, 12, 1.5, "
             "'RECEBIDO', 'IMPORTACAO', '3102', "
             "'  ', NULL, 'TR1')");
        // The amount is large so that a query that forgets to leave out cancelled lines misses the
        // expected totals by far.
        exec("INSERT INTO COMPRA (COMPRA, COMPANHIA, PRODUTO, VALOR, ICMS, STATUS) "
             "VALUES ('42', 'FORN', 'A', 5000, 12, 'CANCELADO')");
    }

    // An open window is returned whatever pedido asks for. A test that wants another purchase, or
    // a fresh load of the same one, must first close the window with asFlatCommand3_Click() and
    // then use the new pointer.
    f_nota_compra* abre(const QString& pedido = QStringLiteral("42")) {
        // The window still open is the one a second look finds.
        if (auto* aberta = qobject_cast<f_nota_compra*>(ui::Forms::find(QStringLiteral("f_nota_compra"))))
            return aberta;
        return f_nota_compra::carrega(pedido);
    }
    bool aberto() { return ui::Forms::find(QStringLiteral("f_nota_compra")) != nullptr; }
};

// Checks the state right after loading. The product total of 1000 is grossed up by 18 %: 1000 /
// 0,82 = 1219,51, and 12 % of that is the ICMS of 146,34. The service's 200 stays in its own
// field, outside the invoice total. The net weight adds the PESOL of the lines without multiplying
// by quantity: 2 + 1,5 = 3,500.
TEST_F(FNotaCompra, CargaDoPedidoComBaseCalculadaPorDentro) {
    f_nota_compra* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Faturar Pedido Entrada"));
    const QString hoje = texto::formata_data(QDate::currentDate());
    const struct {
        QLineEdit* campo;
        const char* texto;
    } casos[] = {
        {f->ntxtpedido, "42"},
        {f->ntxtnota, "321"},
        {f->ntxtcompanhia, "FORN"},
        {f->ntxtproduto, "1000,00"},
        {f->txtservico, "200,00"},
        {f->txtiss, "0,00"},
        {f->ntxtbasecalculo, "1219,51"},
        {f->ntxttotalnota, "1219,51"},
        {f->ntxticms, "146,34"},
        {f->ntxtipi, "0,00"},
        {f->ntxtpesoliquido, "3,500"},
        {f->ntxtpesobruto, "0,000"},
        {f->ntxtqtde, "0,000"},
        {f->ntxtmarca, ""},
        {f->ntxtespecie, ""},
        {f->ntxttipofrete, "1"},
        {f->txtprestacao, "1"},
        {f->TXTVALOR[0], "1219,51"},
        {f->TXTVALOR[1], "0,00"},
    };
    // The loop uses EXPECT and prints the widget's object name, so one run reports all the wrong
    // fields instead of stopping at the first.
    for (const auto& k : casos)
        EXPECT_EQ(k.campo->text(), QString::fromUtf8(k.texto)) << k.campo->objectName().toStdString();
    // The header shown is the last line read.
    EXPECT_EQ(f->ncmbnatureza->currentText(), "IMPORTACAO");
    EXPECT_EQ(f->ncmbtransportadora->currentText(), "TR1");
    EXPECT_EQ(f->ntxtdada->Text(), hoje);
    EXPECT_EQ(f->TXTDATA[0]->Text(), hoje);
    EXPECT_EQ(f->TXTDATA[1]->Text(), "__/__/____");
    // The percentage by which the gross-up raised the base: (1219,51 - 1000) / 1000 x 100 =
    // 21,951.
    EXPECT_NEAR(f->estado.acrescimo_base, 21.951, 1e-3);
    // 144 is 12 % of 1200, that is, of the products and the service together, while 146,3415 comes
    // from the grossed-up product base. The increase is about 1,63 %, hence the wider tolerance
    // than on the line above.
    EXPECT_NEAR(f->estado.acrescimo_icms, (146.3415 - 144) / 144 * 100, 1e-2);
    EXPECT_DOUBLE_EQ(f->estado.base_substituicao, 1000);
    EXPECT_DOUBLE_EQ(f->estado.n_produtos_nota, 10);
    EXPECT_TRUE(f->opt1->isChecked());
    EXPECT_TRUE(f->Option1->isChecked());
    EXPECT_TRUE(f->Option6->isChecked());
    // isHidden() reads the frame's own flag. isVisible() would also be false whenever the parent
    // window is not on screen, so it could not tell a closed frame from an unshown window.
    EXPECT_TRUE(f->asFlatFrame5->isHidden());
    EXPECT_EQ(f->ncmbnatureza->count(), 1);
    EXPECT_EQ(f->ncmbtransportadora->count(), 1);
    EXPECT_TRUE(test::dialogs().messages.empty());
    EXPECT_FALSE(ui::cursor_esta_ocupado());
}

// A purchase invoiced before is offered its own number again; another
// purchase of the same supplier, the counter's.
TEST_F(FNotaCompra, CompraFaturadaReabreComSeuNumero) {
    // These statements reproduce by hand what an issue leaves behind: the row in notas, the number
    // on the lines of the purchase, and the counter moved on to 322.
    exec("INSERT INTO notas (NOTA, CLIENTE, TIPO_NOTA) VALUES (321, 'FORN', 'COMPRA')");
    exec("UPDATE COMPRA SET NOTA = 321 WHERE COMPRA = '42'");
    exec("UPDATE preferencia SET NOTA = 322");
    exec("INSERT INTO COMPRA (COMPRA, COMPANHIA, PRODUTO, VALOR, ICMS, STATUS) "
         "VALUES ('43', 'FORN', 'A', 10, 12, 'PENDENTE')");
    f_nota_compra* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ntxtnota->text(), "321");
    // Without this close, abre() would hand back the window of purchase 42 and the second half
    // would check the wrong purchase.
    f->asFlatCommand3_Click();
    f = abre(QStringLiteral("43"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ntxtnota->text(), "322");
}

// With no live line left the window still opens, after a message. It keeps the purchase number,
// but offers no invoice number and makes no split, so the first due date stays an empty mask. The
// busy cursor must be released on this early path too.
TEST_F(FNotaCompra, PedidoSemLinhasMostraSoONumero) {
    exec("UPDATE COMPRA SET STATUS = 'CANCELADO'");
    f_nota_compra* f = abre();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Não foi encontrado registros para emissão de NF."));
    EXPECT_EQ(f->ntxtpedido->text(), "42");
    EXPECT_EQ(f->ntxttotalnota->text(), "0,00");
    EXPECT_EQ(f->ntxtnota->text(), "");
    EXPECT_EQ(f->TXTDATA[0]->Text(), "__/__/____");
    EXPECT_FALSE(ui::cursor_esta_ocupado());
}

// Leaving a charge field recomputes the totals and then splits the new total over the installments
// already typed, so one event covers both: 1236,36 / 2 = 618,18 each.
TEST_F(FNotaCompra, FreteRecalculaTotaisEPrestacoes) {
    f_nota_compra* f = abre();
    f->txtprestacao->setText("2");
    f->ntxtfrete->setText("100");
    // setText() does not move the focus, so the event is emitted by hand. The formatting and the
    // recomputation hang on it, not on the text change.
    emit ui::Eventos::de(f->ntxtfrete)->LostFocus();
    // The recomputation counts the lines by their kind; the cancelled line
    // of 5000 never counts (the load left it out too).
    EXPECT_EQ(f->ntxtfrete->text(), "100,00");
    EXPECT_EQ(f->ntxtproduto->text(), "1000,00");
    EXPECT_EQ(f->txtservico->text(), "200,00");
    // The recomputation divides by 0,88, from the 12 % of the lines, where the load divided by
    // 0,82. The freight is added after the division and is not itself grossed up.
    EXPECT_EQ(f->ntxtbasecalculo->text(), "1236,36"); // 1000 / 0,88 + 100
    EXPECT_EQ(f->ntxttotalnota->text(), "1236,36");
    // The load left the gross weight at 0,000; the recomputation fills it with the net weight.
    EXPECT_EQ(f->ntxtpesobruto->text(), f->ntxtpesoliquido->text());
    // 18 % of the freight of 100. The lines' 12 % would have given 12. On the next line the
    // freight joins the substitution base at face value: 1000 + 100.
    EXPECT_DOUBLE_EQ(f->estado.icms_frete, 18);
    EXPECT_DOUBLE_EQ(f->estado.base_substituicao, 1100);
    EXPECT_EQ(f->TXTVALOR[0]->text(), "618,18");
    EXPECT_EQ(f->TXTVALOR[1]->text(), "618,18");
    // Letters in insurance: the message, 0,00 and the totals again.
    f->ntxtseguro->setText("abc");
    emit ui::Eventos::de(f->ntxtseguro)->LostFocus();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O campo deve ser numérico"));
    EXPECT_EQ(f->ntxtseguro->text(), "0,00");
    EXPECT_EQ(f->ntxttotalnota->text(), "1236,36");
    EXPECT_FALSE(ui::cursor_esta_ocupado());
}

// A refused count must leave the three installments already on screen as they were. Zero is not
// refused: it becomes 1, the first installment takes the whole total again and the other dates are
// cleared.
TEST_F(FNotaCompra, PrestacoesRecusadasMantemAsLinhas) {
    f_nota_compra* f = abre();
    f->txtprestacao->setText("3");
    f->txtnperiodo->setText("30");
    f->ndatavencimento->setText("15/12/2026");
    f->asFlatCommand5_Click();
    // The first due date is one period after the base date: 15/12/2026 plus 30 days. The third,
    // checked in the loop below, is 90 days after it, 15/03/2027.
    EXPECT_EQ(f->TXTDATA[0]->Text(), "14/01/2027");
    // 1219,51 does not divide evenly by 3. The first installment takes the leftover cent, 406,51 +
    // 2 x 406,50, so the installments add up to the total exactly.
    EXPECT_EQ(f->TXTVALOR[0]->text(), "406,51");
    // One count above the limit, one below it and one that is not a number. The last date exists
    // only with three installments, so finding it unchanged shows that no new split was made.
    for (const char* n : {"7", "-1", "x"}) {
        f->txtprestacao->setText(QString::fromLatin1(n));
        f->asFlatCommand5_Click();
        EXPECT_EQ(f->TXTDATA[2]->Text(), "15/03/2027") << n;
    }
    EXPECT_TRUE(test::dialogs().saw("Não pode haver mais de 6 prestações para a emissão da Nota Fiscal"));
    EXPECT_TRUE(test::dialogs().saw("O número de prestação não pode ser inferior a 1"));
    f->txtprestacao->setText("0");
    f->asFlatCommand5_Click();
    EXPECT_EQ(f->txtprestacao->text(), "1");
    EXPECT_EQ(f->TXTVALOR[0]->text(), "1219,51");
    EXPECT_EQ(f->TXTDATA[1]->Text(), "__/__/____");
}

// Nature and CFOP fill each other when left. A nature without a CFOP empties the CFOP field, an
// unknown nature leaves the CFOP as typed, and leaving the CFOP brings back its nature.
TEST_F(FNotaCompra, NaturezaCfopPlacaRotulosEFechar) {
    f_nota_compra* f = abre();
    f->ncmbnatureza->setEditText("SEM CFOP");
    emit ui::Eventos::de(f->ncmbnatureza)->LostFocus();
    EXPECT_EQ(f->ncmbcfop->currentText(), "");
    f->ncmbnatureza->setEditText("NENHUMA");
    f->ncmbcfop->setEditText("3102");
    emit ui::Eventos::de(f->ncmbnatureza)->LostFocus();
    EXPECT_EQ(f->ncmbcfop->currentText(), "3102");
    emit ui::Eventos::de(f->ncmbcfop)->LostFocus();
    EXPECT_EQ(f->ncmbnatureza->currentText(), "IMPORTACAO");
    EXPECT_EQ(f->ntxttotalnota->text(),
              "1219,51"); // the nature recomputes nothing
    f->txtufveiculo->setText("sp");
    emit ui::Eventos::de(f->txtufveiculo)->LostFocus();
    EXPECT_EQ(f->txtufveiculo->text(), "SP");
    // The net weight keeps the text as typed, while the quantity below it is formatted to two
    // places. The two fields look alike but do not share a format.
    f->ntxtpesoliquido->setText("1,5");
    emit ui::Eventos::de(f->ntxtpesoliquido)->LostFocus();
    EXPECT_EQ(f->ntxtpesoliquido->text(), "1,5");
    f->ntxtqtde->setText("12,5");
    emit ui::Eventos::de(f->ntxtqtde)->LostFocus();
    EXPECT_EQ(f->ntxtqtde->text(), "12,50");

    // The captions write the program's own date, g().data_hoje, into the field beside them. A
    // fixed day that differs from the system clock proves which of the two is used.
    g().data_hoje = QDate(2026, 5, 4);
    f->rotulo_data_Click(f->Label11);
    EXPECT_EQ(f->MaskEdBox1->Text(), "04/05/2026");
    f->rotulo_data_Click(f->Label56);
    EXPECT_EQ(f->TXTDATA[5]->Text(), "04/05/2026");

    // The same button opens and closes the frame, so it is pressed twice to check both directions.
    f->Command1_Click();
    EXPECT_FALSE(f->asFlatFrame5->isHidden());
    f->Command1_Click();
    EXPECT_TRUE(f->asFlatFrame5->isHidden());
    f->asFlatCommand3_Click();
    EXPECT_FALSE(aberto());
    EXPECT_TRUE(test::dialogs().messages.empty());
}

TEST_F(FNotaCompra, NumeroDaNotaQueNaoEInteiroERecusado) {
    f_nota_compra* f = abre();
    // Both commands must refuse the number before doing anything else, and must leave the frame
    // enabled so that the user can correct the field and click again.
    for (QPushButton* b : {f->asImageCommand2, f->asFlatCommand4}) {
        f->ntxtnota->setText("12/3");
        b->click();
        EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O campo deve ser Númerico."));
        EXPECT_TRUE(f->asFlatFrame2->isEnabled());
    }
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM pagar").toInt(), 0);
    // A click while the frame is disabled does nothing at all.
    f->asFlatFrame2->setEnabled(false);
    // This text would bring up the refusal message if the handler got as far as the number, so an
    // unchanged message count shows that the disabled frame is tested first.
    f->ntxtnota->setText("abc");
    const size_t antes = test::dialogs().messages.size();
    // The handler is called directly: click() does nothing on a disabled button, and would then
    // pass without reaching the handler's own test of the frame.
    f->asImageCommand2_Click();
    EXPECT_EQ(test::dialogs().messages.size(), antes);
}

// The NF-e command and the print over a complete company, supplier and
// payables defaults.
class FNotaCompraNfe : public FNotaCompra {
protected:
    // Completes what an issue needs beyond the lines: the issuer's data, the supplier's address,
    // the service's record and the payables defaults, whose names must match the rows inserted for
    // them. Tests provoke a refusal by blanking one of these values. The folder for the file must
    // exist beforehand, because the command does not create it; a failed ASSERT here keeps the
    // test body from running.
    void SetUp() override {
        FNotaCompra::SetUp();
        desktop::setDesktop(&m_desktop);
        exec("UPDATE companhia SET Endereco = 'Main Street', NUMERO_PRINCIPAL = '10', IBGE = '9999999', "
             "Estado = 'EX' WHERE Codigo = 'FORN'");
        exec("INSERT INTO companhia (Codigo, Razao) VALUES ('MATRIZ', 'Matriz')");
        exec("INSERT INTO SERVICOS (CD_SERVICO, LCSERVICO, ISS) VALUES ('MONTAGEM', '14.01', 5)");
        exec("UPDATE PRODUTOS SET CODIGOFABRICANTE = 'FAB-A'");
        exec("UPDATE COMPRA SET DESCRICAO = 'Item ' || PRODUTO");
        exec("INSERT INTO caixa (Caixa) VALUES ('CX')");
        exec("INSERT INTO categoria (Categoria, SubCategoria) VALUES ('COMPRAS', 'NF')");
        exec("INSERT INTO documento (Documento) VALUES ('BOLETO')");
        exec("UPDATE preferencia SET CAIXAP = 'CX', CATEGORIAP = 'COMPRAS', SUBCATEGORIAP = 'NF', "
             "DOCUMENTOP = 'BOLETO', ORIGEMP = 'MATRIZ', RAZAO = 'Orvalta Ltda', CNPJ = '12.345.678/0001-95', "
             "INSCRICAO_ESTADUAL = '123456', ENDERECO = 'Rua A', NUMERO = '1', BAIRRO = 'Centro', ESTADO = 'SP', "
             "CIDADE = 'Campinas', CODIGO_UF = '35', NUMERO_MUNICIPIO = '3509502', "
             "CAMINHO_NOTA_FISCAL_ELETRONICA_MONITOR = '/opt/nfe/monitor'");
        ASSERT_TRUE(QDir(dataPath(QString())).mkdir(QStringLiteral("nfe_gerada")));
    }
    // The desktop is unset before the fixture goes away, because m_desktop is a member and the
    // global pointer would otherwise outlive it.
    void TearDown() override {
        desktop::setDesktop(nullptr);
        FNotaCompra::TearDown();
    }
    int inteiro(const char* sql) { return c().scalar(QString::fromUtf8(sql)).toInt(); }
    // The file name carries the invoice number, so this path holds only for issues under 321, the
    // number seeded in the counter.
    QString arquivo() { return dataPath(QStringLiteral("nfe_gerada/NFE321.TXT")); }
    test::RecordingDesktop m_desktop;
};

TEST_F(FNotaCompraNfe, NfeGravaContasDadosEArquivoEAbreOMonitor) {
    f_nota_compra* f = abre();
    f->txtprestacao->setText("2");
    f->asFlatCommand5_Click();
    // The first answer is for the payables question, the second for the offer to open the monitor.
    test::dialogs().answers = {ui::vbYes, ui::vbYes};
    f->asImageCommand2->click();
    EXPECT_TRUE(test::dialogs().saw("Confirma a inclusão das conta a pagar? "));
    EXPECT_TRUE(test::dialogs().saw("Conta gerada com sucesso."));
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Nota Gerada com Sucesso.\nAbrir NFe Monitor?"));
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM pagar WHERE NOTAFISCAL = '321' AND Pedido = '42'"), 2);
    EXPECT_EQ(inteiro("SELECT NOTA FROM preferencia"), 322);
    QFile nfe(arquivo());
    ASSERT_TRUE(nfe.open(QIODevice::ReadOnly));
    const QByteArray b = nfe.readAll();
    EXPECT_TRUE(b.startsWith("A|1.04|NFe|\r\nB|35| |IMPORTACAO|1|55|1|321|"));
    EXPECT_TRUE(b.contains("\r\nE05|Main Street|10| | |9999999|EXTERIOR|EX| |2496|ESTADOS UNIDOS| |\r\n"));
    // The file's third item: the service and the two products are numbered together, and the
    // cancelled line gets no number.
    EXPECT_TRUE(b.contains("\r\nH|3| |\r\n"));
    EXPECT_EQ(f->erro_consistencia, QStringLiteral("Não"));
    ASSERT_EQ(m_desktop.calls.size(), 1u);
    EXPECT_EQ(m_desktop.calls[0].args.value(0), QStringLiteral("/opt/nfe/monitor"));
    EXPECT_TRUE(f->asFlatFrame2->isEnabled());
    EXPECT_FALSE(ui::cursor_esta_ocupado());
    EXPECT_FALSE(c().inTransaction());

    // Again, declining the payables and the monitor: the file replaced, the other question.
    f->ntxtnota->setText("321");
    test::dialogs().answers = {ui::vbNo, ui::vbNo};
    f->asImageCommand2->click();
    QString pergunta;
    // The messages of both issues are still in the list and the monitor question comes after this
    // one, so the payables question is searched for by its opening words rather than taken from
    // the end.
    for (const auto& m : test::dialogs().messages)
        if (m.text.startsWith("Há contas")) pergunta = m.text;
    EXPECT_TRUE(pergunta.startsWith("Há contas a pagar geradas para esse pedido, Deseja lançar novamente? Já lançadas: "
                                    "2 contas (")) << pergunta.toStdString();
    EXPECT_TRUE(pergunta.contains("; lançar novamente acrescenta 2 contas, total ")) << pergunta.toStdString();
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM pagar"), 2);
    EXPECT_EQ(m_desktop.calls.size(), 1u);
}

// A purchase invoiced in two installments reopens with them, not with a
// new split of its total; issued again with other installments, the NF-e
// asks first, and "Não" leaves the file, the purchase and the payables as
// they were and puts the two back.
TEST_F(FNotaCompraNfe, CompraFaturadaReabreComSuasPrestacoes) {
    f_nota_compra* f = abre();
    f->txtprestacao->setText("2");
    f->txtnperiodo->setText("30");
    f->asFlatCommand5_Click();
    const QString datas[2] = {f->TXTDATA[0]->Text(), f->TXTDATA[1]->Text()};
    const QString valores[2] = {f->TXTVALOR[0]->text(), f->TXTVALOR[1]->text()};
    test::dialogs().answers = {ui::vbYes, ui::vbNo};
    f->asImageCommand2->click();
    ASSERT_EQ(test::dialogs().lastMessage(), QStringLiteral("Nota Gerada com Sucesso.\nAbrir NFe Monitor?"));
    ASSERT_EQ(inteiro("SELECT COUNT(*) FROM pagar"), 2);
    // Closing makes the next abre() load from the database; otherwise it would return this window,
    // with the typed values still in it.
    f->asFlatCommand3_Click();

    f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ntxtnota->text(), "321");
    EXPECT_EQ(f->txtprestacao->text(), "2");
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(f->TXTDATA[i]->Text(), datas[i]) << i;
        EXPECT_EQ(f->TXTVALOR[i]->text(), valores[i]) << i;
    }
    EXPECT_EQ(f->TXTDATA[2]->Text(), "__/__/____");

    QFile nfe(arquivo());
    ASSERT_TRUE(nfe.open(QIODevice::ReadOnly));
    const QByteArray antes = nfe.readAll();
    // Closed so that the later open() starts reading again from the beginning, and so that the
    // file is not held open while the command runs.
    nfe.close();
    f->txtprestacao->setText("1");
    f->asFlatCommand5_Click();
    // The earlier messages are dropped so that the count of exactly one below means that the
    // command stopped at this question, before those about payables and the monitor.
    test::dialogs().clear();
    test::dialogs().answers = {ui::vbNo};
    f->asImageCommand2->click();
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(
        QStringLiteral("As prestações foram alteradas: a nota 321 foi emitida com 2 prestações (%1 %2; ")
            .arg(datas[0], valores[0])));
    EXPECT_TRUE(test::dialogs().lastMessage().contains(QStringLiteral("como as contas a pagar lançadas")));
    ASSERT_TRUE(nfe.open(QIODevice::ReadOnly));
    EXPECT_EQ(nfe.readAll(), antes);
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM pagar"), 2);
    // Three lines carry DATAB, the service and both products, so the refused issue has not undone
    // what the first one wrote. The cancelled line has none.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM COMPRA WHERE COMPRA = '42' AND DATAB IS NOT NULL"), 3);
    EXPECT_EQ(f->txtprestacao->text(), "2");
    EXPECT_EQ(f->TXTVALOR[1]->text(), valores[1]);
    EXPECT_TRUE(f->asFlatFrame2->isEnabled());
    EXPECT_FALSE(ui::cursor_esta_ocupado());
}

// A purchase whose lines fall on fractions of a cent (1,5 x 0,67 = 1,005),
// without ICMS: the total the window shows and splits, the file's items,
// products and invoice total, its installments and the payables posted all
// count each line to the cent and come to 4,99.
TEST_F(FNotaCompraNfe, FracoesDeCentavoFechamNaJanelaNoArquivoENasContas) {
    const struct {
        double qtde, preco;
    } linhas[] = {{1.5, 0.67}, {0.5, 0.57}, {2.5, 1.07}, {0.5, 2.01}};
    for (const auto& l : linhas)
        exec("INSERT INTO COMPRA (COMPRA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, ICMS, STATUS, NATUREZA, "
             "CFOP, tipo_Pro) VALUES ('43', 'FORN', 'A', 'Peça A', ?, ?, ?, 0, 'PENDENTE', 'IMPORTACAO', '3102', 'P')",
             {l.qtde, l.preco, l.qtde * l.preco});
    f_nota_compra* f = abre(QStringLiteral("43"));
    // The freight typed: the recomputation, whose ICMS base takes the lines' rate (0).
    f->ntxtfrete->setText("0");
    emit ui::Eventos::de(f->ntxtfrete)->LostFocus();
    f->txtprestacao->setText("2");
    f->asFlatCommand5_Click();
    EXPECT_EQ(f->ntxttotalnota->text(), "4,99");
    test::dialogs().answers = {ui::vbYes, ui::vbNo};
    f->asImageCommand2->click();
    ASSERT_EQ(test::dialogs().lastMessage(), QStringLiteral("Nota Gerada com Sucesso.\nAbrir NFe Monitor?"));
    // The tolerance is far below a cent: it absorbs the floating-point error of the sum but not a
    // wrong installment.
    EXPECT_NEAR(c().scalar("SELECT SUM(Valor) FROM pagar WHERE Pedido = '43'").toDouble(), 4.99, 1e-9);
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM pagar WHERE Pedido = '43'"), 2);
    QFile nfe(arquivo());
    ASSERT_TRUE(nfe.open(QIODevice::ReadOnly));
    const QByteArray b = nfe.readAll();
    EXPECT_TRUE(test::confere_totais_nfe(b).isEmpty());
    double itens = 0, parcelas = 0;
    QStringList w02;
    for (const QString& linha : QString::fromLatin1(b).split(QStringLiteral("\r\n"))) {
        // split() returns at least one element even for the empty text after the last line break,
        // so campos[0] is valid on each pass. The higher positions go through value(), which gives
        // an empty string on short records.
        const QStringList campos = linha.split(QLatin1Char('|'));
        if (campos[0] == QLatin1String("I")) itens += campos.value(11).toDouble();
        if (campos[0] == QLatin1String("W02")) w02 = campos;
        if (campos[0] == QLatin1String("Z")) {
            static const QRegularExpression parcela(QStringLiteral("= \\d\\d/\\d\\d/\\d{4}  ([0-9.]+) \\]"));
            for (auto m = parcela.globalMatch(campos.value(2)); m.hasNext();) parcelas += m.next().captured(1).toDouble();
        }
    }
    EXPECT_NEAR(itens, 4.99, 1e-9);
    EXPECT_EQ(w02.value(5), "4.99");
    EXPECT_EQ(w02.value(14), "4.99");
    EXPECT_NEAR(parcelas, 4.99, 1e-9);
}

// Two failures at different stages, a blank CNPJ and a missing output folder. In both the user
// agrees to the payables, yet none may remain, and the counter must still offer 321. The second
// try uses the same window, which shows that a refusal leaves it usable.
TEST_F(FNotaCompraNfe, RecusaOuPastaAusenteNaoGuardamNada) {
    exec("UPDATE preferencia SET CNPJ = ' '");
    f_nota_compra* f = abre();
    test::dialogs().answers = {ui::vbYes};
    f->asImageCommand2->click();
    ASSERT_FALSE(test::dialogs().messages.empty());
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Os dados do emitente deve ser informado em preferências."));
    EXPECT_EQ(test::dialogs().messages.back().title, QStringLiteral("Programa"));
    EXPECT_EQ(f->erro_consistencia, QStringLiteral("Sim"));
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM pagar"), 0);
    EXPECT_EQ(inteiro("SELECT NOTA FROM preferencia"), 321);
    EXPECT_FALSE(QFile::exists(arquivo()));

    exec("UPDATE preferencia SET CNPJ = '12.345.678/0001-95'");
    ASSERT_TRUE(QDir(dataPath(QStringLiteral("nfe_gerada"))).removeRecursively());
    test::dialogs().answers = {ui::vbYes};
    f->asImageCommand2->click();
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Erro. Nota Fiscal não foi gerada, verifique os dados cadastrais e a unidade [W]."));
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM pagar"), 0);
    EXPECT_EQ(inteiro("SELECT NOTA FROM preferencia"), 321);
    EXPECT_FALSE(QDir(dataPath(QStringLiteral("nfe_gerada"))).exists());
    EXPECT_TRUE(f->asFlatFrame2->isEnabled());
    EXPECT_FALSE(ui::cursor_esta_ocupado());
    EXPECT_TRUE(m_desktop.calls.empty());
}

// Incomplete payables defaults stop the payables alone. The message about them stands between the
// confirmation and the success message, and the file is still written.
TEST_F(FNotaCompraNfe, ContasParadasNaoImpedemAArquivo) {
    const struct {
        const char* sql;
        const char* mensagem;
        int estilo;
    } casos[] = {
        {"UPDATE preferencia SET DOCUMENTOP = ' '",
         "Deve ser infomado em Preferências os campos Caixa; Categoria; SubCategoria e Documento.", ui::vbOKOnly},
        {"UPDATE preferencia SET ORIGEMP = NULL, DOCUMENTOP = 'BOLETO'", "Origem não cadastrada. Verificar no pedido.",
         ui::vbExclamation},
    };
    f_nota_compra* f = abre();
    // The cases run in order on one window: the second statement restores the document blanked by
    // the first, so that the missing origin is the one fault left. Changing the preferences after
    // the load works because the command reads them when it runs.
    for (const auto& k : casos) {
        exec(k.sql);
        test::dialogs().messages.clear();
        test::dialogs().answers = {ui::vbYes, ui::vbNo};
        f->asImageCommand2->click();
        ASSERT_EQ(test::dialogs().messages.size(), 3u) << k.sql;
        EXPECT_EQ(test::dialogs().messages[1].text, QString::fromUtf8(k.mensagem));
        EXPECT_EQ(test::dialogs().messages[1].style, k.estilo);
        EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Nota Gerada com Sucesso.\nAbrir NFe Monitor?"));
        EXPECT_EQ(inteiro("SELECT COUNT(*) FROM pagar"), 0);
        // The success moved the counter on, so the number is typed back for the next round to
        // write the same file.
        f->ntxtnota->setText("321");
    }
    EXPECT_TRUE(QFile::exists(arquivo()));
}

// Printing advances the counter just as the NF-e does, even when the payables are declined. A
// gross weight that is not a number becomes 0,000 and does not stop the print.
TEST_F(FNotaCompraNfe, ImprimirGravaEEntregaAoRelatorio) {
    f_nota_compra* f = abre();
    f->ntxtpesobruto->setText("abc");
    test::dialogs().answers = {ui::vbNo};
    f->asFlatCommand4->click();
    EXPECT_EQ(f->ntxtpesobruto->text(), "0,000");
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM pagar"), 0);
    EXPECT_EQ(inteiro("SELECT NOTA FROM preferencia"), 322);
    EXPECT_EQ(test::dialogs().impressao.tela, "frmvenda_nota");
    // The data files hold this print's rows (items and blank filler rows); the manager keeps them.
    EXPECT_EQ(test::dialogs().impressao.flag_impressao, "Nao");
    // The 10 is the N_PRODUTOS seeded by the base fixture; a change there changes this count.
    EXPECT_EQ(report::readDataFile(appPath("Customer.db")).size(), 10 + 1);
    EXPECT_TRUE(f->asFlatFrame2->isEnabled());
    EXPECT_FALSE(c().inTransaction());
}

} // namespace
