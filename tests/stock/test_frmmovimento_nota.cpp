// The movement window's invoice panel: its load from the list's current
// line, the field lookups and recomputation, the split's messages and the
// emission handed to the report manager, through the scripted dialogs.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QMouseEvent>
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/texto/formato.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "reports/imprimir.h"
#include "core/impressao.h"
#include "notas/regras/calculo_nota.h"
#include "stock/frmmovimento.h"
#include "support/principal_dicas.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using F = orv::stock::FRMMOVIMENTO;

namespace {

// Fixture for the invoice panel. Its rows are small enough to check by hand, and the tests drive
// the window's own slots and signals instead of simulated typing, so each expected amount below
// can be worked out from the inserts in SetUp.
class FrmMovimentoNotaTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        c().execute("INSERT INTO companhia (Codigo, Razao, Estado) VALUES ('CIA', 'Cia Ltda', 'SP')");
        c().execute("INSERT INTO ALIQUOTAICMS (SIGLAESTADO, ICMS, reducao) VALUES ('SP', 18, 20)");
        // P1 carries the base reduction flag and P2 doesn't, so with the 20 percent reduction of
        // SP only the first line's base shrinks. The expected base and ICMS depend on this pair.
        c().execute("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, REDUCAOBASECALC) VALUES ('P1', 'Parafuso', -1), "
                    "('P2', 'Porca', 0)");
        c().execute("INSERT INTO NATUREZA (NATUREZA, cfop) VALUES ('VENDA', '5.102')");
        // Both values come back in the tests: 120 is the number the panel proposes, and 4 is the
        // row count an invoice is filled up to.
        c().execute("UPDATE preferencia SET NOTA = 120, N_PRODUTOS = 4");
        // Movement 9 of CIA: two withdrawals and a cancelled line; an order
        // delivery of the same number.
        linha("RETIRADA", "P1", 100, 10, 0);
        // The amounts outside the invoice are ten times larger (500 and 1000 against 50 and 100),
        // so a cancelled line or order delivery that slipped into the sums would show at once in
        // the totals.
        linha("RETIRADA", "P2", 50, 5, 1.5);
        linha("CANCELADO", "P2", 500, 50, 0);
        linha("RETIRADA PEDIDO", "P1", 1000, 100, 0);
    }
    db::Connection& c() { return g().conexao; }
    // NOTA is left out of the insert and stays null, while DATAA gets a date. The emission test
    // relies on both: it counts rows that gained a number and lost that date.
    void linha(const char* status, const char* produto, double valor, double ipi_valor, double outras) {
        const orv::db::EscopoDeTeste escopo_de_teste("outra estação: linha");
        c().execute("INSERT INTO MOVIMENTO (movimento, status, COMPANHIA, PRODUTO, DESCRICAO, QTDE, valor, ipi_valor, "
                    "icms, pesol, pesob, FRETE, OUTRAS_DESPESAS, DATAA, data) "
                    "VALUES ('9', ?, 'CIA', ?, 'Item', 1, ?, ?, 18, 1, 1.2, 5, ?, '2020-01-01', '2026-01-02')",
                    {QString::fromUtf8(status), QString::fromLatin1(produto), valor, ipi_valor, outras});
    }
    // Opens the window with the list on the line of kind `status` and runs
    // "Nota Fiscal".
    F* abre_nota(const char* status = "RETIRADA") {
        F* w = ui::Forms::get<F>(QStringLiteral("FRMMOVIMENTO"));
        db::Recordset& rs = w->Adodc->recordset();
        // Stops at the first line of the wanted kind, because the panel loads from the list's
        // current line. A kind that isn't in the list leaves the recordset at its end, so callers
        // should ask for one that SetUp inserted.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            if (rs.text(QStringLiteral("status")) == QString::fromUtf8(status)) break;
        w->tlb_ButtonClick(F::BtNotaFiscal);
        return w;
    }
    // Raises the field's lost-focus signal directly, so the handlers run without the window being
    // shown or holding the real focus.
    static void sai(QWidget* campo) { emit ui::Eventos::de(campo)->LostFocus(); }
    QString hoje() const { return texto::formata_data(g().data_hoje); }
};

TEST_F(FrmMovimentoNotaTest, CargaDoMovimentoDaLinhaAtual) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CargaDoMovimentoDaLinhaAtual");
    F* w = abre_nota();
    // An assertion that stops the test, since none of the fields mean anything if the panel didn't
    // open.
    ASSERT_FALSE(w->Frame8->isHidden());
    EXPECT_EQ(w->ntxtproduto->text(), "150,00");
    EXPECT_EQ(w->ntxtipi->text(), "15,00");
    // 100 less 20 percent is 80 for P1, plus the full 50 of P2, gives 130. The ICMS is 18 percent
    // of that, 23,40.
    EXPECT_EQ(w->ntxtbasecalculo->text(), "130,00");
    EXPECT_EQ(w->ntxticms->text(), "23,40");
    // Both lines carry a freight of 5 and the panel shows 5, not 10: the freight isn't summed over
    // the lines, unlike products, IPI and weight.
    EXPECT_EQ(w->ntxtfrete->text(), "5,00");
    EXPECT_EQ(w->ntxtoutradespesa->text(), "1,50");   // of the last line
    // Products 150, IPI 15, freight 5 and other expenses 1,50. The ICMS isn't added on top.
    EXPECT_EQ(w->ntxttotalnota->text(), "171,50");
    EXPECT_EQ(w->ntxtpesobruto->text(), "2,400");
    EXPECT_EQ(w->ntxttipofrete->text(), "1");
    EXPECT_EQ(w->ntxtnota->text(), "120");
    // Loading makes no split yet: the count is 0 and the first due date still shows its empty
    // mask.
    EXPECT_EQ(w->txtprestacao->text(), "0");
    EXPECT_EQ(w->TXTDATA[0]->objectName(), "TXTDATAA");
    EXPECT_EQ(w->TXTDATA[0]->Text(), "__/__/____");
    EXPECT_TRUE(w->chqfixo->isChecked());
    EXPECT_DOUBLE_EQ(w->n_produtos, 4);
    EXPECT_EQ(w->Adodc->recordset().RecordCount(), 2) << "the grid shows the movement's own lines";

    // Cancelled lines and entries make no invoice.
    w->asFlatCommand3_Click();
    EXPECT_TRUE(w->Frame8->isHidden());
    // Replacing the record source puts the list on a cancelled line without going through
    // abre_nota, so the same window instance has to refuse it and keep the panel hidden.
    w->Adodc->setRecordSource("SELECT * FROM MOVIMENTO WHERE status = 'CANCELADO'");
    w->tlb_ButtonClick(F::BtNotaFiscal);
    EXPECT_EQ(test::dialogs().lastMessage(), "Para a emissão da Nota Fiscal, o movimento deve ser de RETIRADA.");
    EXPECT_TRUE(w->Frame8->isHidden());

    // A company that is not registered: the panel opens emptied, with the
    // message.
    c().execute("UPDATE MOVIMENTO SET COMPANHIA = 'NINGUEM'");
    w->Adodc->setRecordSource("SELECT * FROM MOVIMENTO WHERE status = 'RETIRADA'");
    w->tlb_ButtonClick(F::BtNotaFiscal);
    EXPECT_EQ(test::dialogs().lastMessage(), "Não foi encontrado registros para emissão de NF.");
    EXPECT_FALSE(w->Frame8->isHidden());
    EXPECT_EQ(w->ntxttotalnota->text(), "0,00");
    // The movement keeps the company code it was loaded with even though no such company was
    // found; only the amounts are emptied.
    EXPECT_EQ(w->movimento_nota.companhia, "NINGUEM");
}

TEST_F(FrmMovimentoNotaTest, CamposRecalculamEDividem) {
    F* w = abre_nota();
    // Typed in lower case although the table holds VENDA, so the lookup has to ignore case.
    w->ncmbnatureza->setText("venda");
    sai(w->ncmbnatureza);
    EXPECT_EQ(w->ncmbcfop->text(), "5.102");
    w->ncmbnatureza->setText("OUTRA");
    sai(w->ncmbnatureza);
    EXPECT_EQ(w->ncmbcfop->text(), "5.102") << "an unknown nature keeps the CFOP";
    // The lookup also works the other way: leaving the CFOP finds its nature and replaces the
    // unknown OUTRA left by the step before.
    sai(w->ncmbcfop);
    EXPECT_EQ(w->ncmbnatureza->text(), "VENDA");
    w->txtufveiculo->setText(" sp ");
    sai(w->txtufveiculo);
    EXPECT_EQ(w->txtufveiculo->text(), "SP");

    // Leaving the freight reformats it, recomputes, puts today back and
    // splits: a count of 0 becomes 1, on the fixed day a month later.
    w->ndatavencimento->setText("01/01/2020");
    w->ntxtfrete->setText("12,5");
    sai(w->ntxtfrete);
    EXPECT_EQ(w->ntxtfrete->text(), "12,50");
    // Only the freight changed, from 5 to 12,50, so the total goes from 171,50 to 179,00. The
    // single instalment then takes the whole amount.
    EXPECT_EQ(w->ntxttotalnota->text(), "179,00");
    EXPECT_EQ(w->ndatavencimento->Text(), hoje());
    EXPECT_EQ(w->txtprestacao->text(), "1");
    EXPECT_EQ(w->TXTVALOR[0]->text(), "179,00");
    EXPECT_EQ(w->TXTDATA[0]->Text(),
              texto::formata_data(notas::proximo_dia_fixo(g().data_hoje, g().data_hoje.day())));

    // Counts the split refuses leave the rows as they were.
    for (const char* n : {"7", "-2"}) {
        w->txtprestacao->setText(QString::fromLatin1(n));
        w->asFlatCommand5_Click();
        EXPECT_EQ(w->TXTVALOR[0]->text(), "179,00");
    }
    EXPECT_EQ(test::dialogs().lastMessage(), "O número de prestação não pode ser inferior a 1");
    w->txtprestacao->setText("7");
    w->asFlatCommand5_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), "Não pode haver mais de 6 prestações para a emissão da Nota Fiscal");

    // The count is a whole number: a fraction goes to the nearest, halves to
    // the even neighbour; a text or a count past 16 bits is no number and
    // keeps the rows.
    const struct {
        const char* contagem;
        int linhas;
        const char* valor_a;
    } casos[] = {{"2,5", 2, "89,50"}, {"3,5", 4, "44,75"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.contagem);
        w->txtprestacao->setText(QString::fromLatin1(k.contagem));
        w->asFlatCommand5_Click();
        EXPECT_EQ(w->TXTVALOR[0]->text(), k.valor_a);
        // The last expected row has a date and the one after it is blank, which pins the exact
        // number of rows. A new case needs a row beyond its last one for the second check.
        EXPECT_NE(w->TXTDATA[size_t(k.linhas - 1)]->Text(), "__/__/____");
        EXPECT_EQ(w->TXTDATA[size_t(k.linhas)]->Text(), "__/__/____");
    }
    for (const char* n : {"dois", "40000"}) {
        SCOPED_TRACE(n);
        // Both counts give the same message, so the log is emptied each time; otherwise the second
        // could pass on the message of the first.
        test::dialogs().clear();
        w->txtprestacao->setText(QString::fromLatin1(n));
        w->asFlatCommand5_Click();
        EXPECT_EQ(test::dialogs().lastMessage(), "O campo deve ser numérico");
        EXPECT_EQ(w->TXTVALOR[0]->text(), "44,75");
    }
}

TEST_F(FrmMovimentoNotaTest, ConfirmarEmiteEImprime) {
    F* w = abre_nota();
    // A number with a letter in it must stop the emission before anything is written, so no line
    // may have a number afterwards.
    w->ntxtnota->setText("12a");
    w->asFlatCommand4_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), "O campo deve ser Númerico.");
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM MOVIMENTO WHERE NOTA IS NOT NULL").toInt(), 0);

    QString tela, sql;
    int linhas = 0;
    // The handler stands in for the user at the print dialog. It captures the screen name and the
    // query and counts the query's rows while the dialog is still open, in the middle of the
    // emission.
    test::dialogs().onModal[QStringLiteral("Imprimir")] = [&](QWidget*) {
        tela = test::dialogs().impressao.tela;
        sql = test::dialogs().impressao.sql;
        linhas = c().open(sql).RecordCount();
        return 0;
    };
    // Differs from the proposed 120 on purpose: the counter ending at 131 shows that it follows
    // the number typed, where counting on from the stored one would give 121.
    w->ntxtnota->setText("130");
    w->asFlatCommand4_Click();
    EXPECT_EQ(tela, "FRMMOVIMENTO_nota");
    EXPECT_EQ(linhas, 4);   // two lines and two filler rows
    EXPECT_TRUE(w->asFlatCommand4->isEnabled());
    EXPECT_EQ(c().scalar("SELECT NOTA FROM preferencia").toInt(), 131);
    // Movement 9 has four lines, but just the two withdrawals get the number and lose their DATAA;
    // the cancelled line and the order delivery stay out.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM MOVIMENTO WHERE NOTA = 130 AND DATAA IS NULL").toInt(), 2);
    EXPECT_FALSE(w->Frame8->isHidden()) << "the panel stays for another emission";
}

// The delivered layout prints the invoice's header (number, nature, CFOP,
// customer) with its lines: the header rides on the invoice's group, read
// with the first row.
TEST_F(FrmMovimentoNotaTest, LayoutEntregueImprimeCabecalhoELinhas) {
    for (const char* f : {"nota_movimento.fp", "SALES.DF", "SALES.DB"})
        QFile::copy(test::sourceDir() + QStringLiteral("/data/layouts/") + QLatin1String(f), appPath(QLatin1String(f)));
    F* w = abre_nota();
    // The nature and CFOP are set without leaving the fields, so no lookup runs and the print gets
    // exactly these texts.
    w->ncmbnatureza->setText("VENDA");
    w->ncmbcfop->setText("5.102");
    w->ntxtnota->setText("130");
    report::Document doc;
    auto& d = test::dialogs();
    // Confirming the first entry of the print dialog leads on to the preview, so both handlers
    // have to be in place before the emission starts.
    d.onModal[QStringLiteral("Imprimir")] = [](QWidget* m) {
        auto* imprimir = qobject_cast<reports::Imprimir*>(m);
        imprimir->selecionaLinha(0);
        imprimir->cmdConfirmar_Click();
        return 0;
    };
    d.onModal[QStringLiteral("VisualizarRelatorio")] = [&](QWidget* m) {
        // The document is taken out while the preview is open, so that it can be examined after
        // the dialog has returned.
        doc = qobject_cast<report::VisualizarRelatorio*>(m)->document();
        return 0;
    };
    w->asFlatCommand4_Click();
    ASSERT_EQ(doc.pages.size(), 1) << d.lastMessage().toStdString();
    const QString dump = report::textDump(doc);
    // The number is printed with zeros up to six digits, 130 as 000130. The other texts cover the
    // header, a line's description and the total.
    for (const char* texto : {"000130", "VENDA", "5.102", "Cia Ltda", "Item", "171,50"})
        EXPECT_TRUE(dump.contains(QString::fromUtf8(texto))) << texto << "\n" << dump.toStdString();
}

TEST_F(FrmMovimentoNotaTest, EnterAndaNaOrdemDoPainel) {
    F* w = abre_nota();
    // Unlike the other panel tests, this one follows the real keyboard focus, so the window has to
    // be shown and activated, and the events handled, before a field can take it.
    w->show();
    w->activateWindow();
    QApplication::processEvents();
    // The focus is on the field or inside it (a combo's edit box).
    auto em = [](QWidget* alvo) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == alvo || alvo->isAncestorOf(f));
    };
    const struct {
        QWidget *de, *para;
        const char* caso;
    } casos[] = {
        {w->ncmbcfop, w->ntxtcompanhia, "CFOP passes over the total"},
        {w->ntxtespecie, w->ndatavencimento, "kind of volumes to the first due date"},
        {w->txtnperiodo, w->asFlatCommand4, "period to Confirmar"},
        {w->TXTVALOR[0], w->TXTVALOR[3], "amounts down the columns"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        k.de->setFocus();
        QApplication::processEvents();
        // Makes sure the starting field really has the focus; without that, the final check would
        // say nothing about the key.
        ASSERT_TRUE(em(k.de));
        int tecla = 13;
        emit ui::Eventos::de(k.de)->KeyPress(tecla);
        QApplication::processEvents();
        // A second pass takes up whatever the first one left queued, so the focus has settled
        // before it is read.
        QApplication::processEvents();
        EXPECT_TRUE(em(k.para)) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                : std::string("none"));
    }
}

// The pointer over the panel's buttons puts their hints in the main
// window's status bar.
TEST_F(FrmMovimentoNotaTest, DicasDosBotoesDoPainel) {
    // The substitute has to be registered before the main window is first asked for: the cast on
    // the next line is valid because the factory given here builds that type. It stays in scope
    // for the whole test.
    const test::JanelaSubstituta substituta(QStringLiteral("MDIForm1"), [] { return new test::PrincipalDicas(); });
    auto* principal = static_cast<test::PrincipalDicas*>(ui::Forms::get(QStringLiteral("MDIForm1")));
    F* w = abre_nota();
    w->show();
    QApplication::processEvents();
    const struct {
        QWidget* botao;
        const char* dica;
    } casos[] = {
        {w->asFlatCommand5, "Gerar Prestação."},
        {w->asFlatCommand4, "Confirmar Nota."},
        {w->asFlatCommand3, "Voltar."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.dica);
        // Emptied before each button, so a hint left by the previous one can't satisfy the check.
        principal->dica.clear();
        const QPointF meio = QRectF(k.botao->rect()).center();
        // A move with no button pressed, aimed at the button's centre. It is delivered directly
        // and handled before sendEvent returns, so the hint can be read at once and the real
        // pointer doesn't matter.
        QMouseEvent mov(QEvent::MouseMove, meio, k.botao->mapToGlobal(meio), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(k.botao, &mov);
        EXPECT_EQ(principal->dica, QString::fromUtf8(k.dica));
    }
}

} // namespace
