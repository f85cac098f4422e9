// The quotation list wired through the scripted dialogs: the load with the
// pending lines and the menu rule, the filter with its count caption and
// its error, rejection, cancellation with its warnings, the search, the
// sales-order panel (reservation, conversion, list afterwards), printing and
// the filter's number boxes.
#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include <QDir>
#include <QFile>
#include "platform/db/recordset.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "reports/dados_relatorio.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include "quotations/campos_orcamento.h"
#include "quotations/frmorcam.h"
#include "core/impressao.h"
#include "settings/regras/preferencias.h"
#include "quotations/regras/orcamento_fixture.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using F = orv::quotations::frmORCAM;

namespace {

// Drives the quotation list form against a small seeded database by calling its click handlers or
// sending clicks. Each test opens the form, scripts the answers of the coming dialogs, acts, then
// compares the listed line ids, captions and panels with what is stored. Answers must be in place
// before the click that asks, since the handler runs through its question in the same call.
class FrmOrcamTest : public test::OrcamentoTest {
protected:
    void SetUp() override {
        // Tests that write straight to the database open such a scope around their own statements;
        // those that write through the form alone go without it.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::OrcamentoTest::SetUp();
        a = linha(QStringLiteral("7"), QStringLiteral("PENDENTE"), QStringLiteral("P2"), 3);
        // The mixed-case status is deliberate: the load has to list this line along with those
        // stored as PENDENTE.
        b = linha(QStringLiteral("7"), QStringLiteral("Pendente"), QStringLiteral("P1"), 2);
        c = linha(QStringLiteral("8"), QStringLiteral("CANCELADO"), QStringLiteral("P1"));
        d = linha(QStringLiteral("9"), QStringLiteral("PENDENTE"), QStringLiteral("P1"));
        // Both lines of quotation 7 carry the same term and total, which the sales-order panel
        // later shows as a due date 30 days ahead and as 1234,50.
        g().conexao.execute(QStringLiteral("UPDATE ORCAMENTO SET prazo = 30, totalnota = 1234.5 WHERE ORCAMENTO = 7"));
    }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    F* abre() {
        F* w = ui::Forms::get<F>(QStringLiteral("frmORCAM"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    QList<qint64> ids(F* w) {
        QList<qint64> r;
        // This is the form's own recordset, taken by reference, so the walk moves its current row
        // and leaves it on the last one. Call vai() afterwards if a test needs a particular row.
        // An empty list skips the loop and gives an empty result.
        db::Recordset& rs = w->Adodc->recordset();
        for (int i = 1; i <= rs.RecordCount(); ++i) {
            rs.setAbsolutePosition(i);
            r << rs.integer(QStringLiteral("ID_ORCAMENTO"));
        }
        return r;
    }
    // Grid rows count from 0, while the recordset positions used in ids() count from 1.
    void vai(F* w, int linha) { w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(linha, 0)); }
    // Read from the database at each call, so values taken before and after a click can be
    // compared.
    qint64 contador() { return settings::le_contador(g().conexao, settings::Contador::Venda); }
    // Line ids filled by SetUp: a and b belong to quotation 7 (products P2 and P1), c is the
    // cancelled line of 8, d the pending line of 9.
    qint64 a = 0, b = 0, c = 0, d = 0;
};

TEST_F(FrmOrcamTest, LoadListsPendingLinesAndMenusFollowTheMode) {
    F* w = abre();
    // b precedes a although it was inserted later: the rows come as 7/P1, 7/P2, 9/P1. The
    // cancelled c is left out.
    EXPECT_EQ(ids(w), (QList<qint64>{b, a, d}));
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("3  Registro(s)"));
    EXPECT_EQ(w->fcmbstatus->count(), 5);
    EXPECT_EQ(w->fcmbstatus->itemText(3), QStringLiteral("NÃO APROVADO"));
    EXPECT_TRUE(w->mnnovo->isVisible());
    EXPECT_FALSE(w->mnconfirmar->isVisible());
    EXPECT_FALSE(w->mnnota->isEnabled());

    w->tlb_ButtonClick(F::BtFiltro);
    EXPECT_TRUE(w->tlb->isHidden());
    EXPECT_FALSE(w->Tlb3->isHidden());
    EXPECT_FALSE(w->mnnovo->isVisible());
    EXPECT_TRUE(w->mnfiltar->isVisible());
    EXPECT_TRUE(w->mnvoltar->isVisible());
    // Numbers are offered once each: three pending lines give two entries, 7 and 9.
    EXPECT_EQ(w->cmbvenda->count(), 2);
    w->tlb_ButtonClick(F::BtSair);   // out of reach in filter mode: the menu's "Voltar" closes the panel
    w->mnvoltar->trigger();
    EXPECT_FALSE(w->tlb->isHidden());
    // A second opening lists the pending numbers once more, not twice.
    w->tlb_ButtonClick(F::BtFiltro);
    EXPECT_EQ(w->cmbvenda->count(), 2);
    EXPECT_TRUE(w->filtro_carregado());
}

TEST_F(FrmOrcamTest, FilterCaptionAndBadDate) {
    F* w = abre();
    w->tlb_ButtonClick(F::BtFiltro);
    // Typed in lower case on purpose; it must still find the stored CANCELADO.
    w->fcmbstatus->setText(QStringLiteral("cancelado"));
    w->Tlb3_ButtonClick(1);
    EXPECT_EQ(ids(w), (QList<qint64>{c}));
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("1  Registro(s) - Filtro Ativo"));
    EXPECT_TRUE(w->FrmFiltro->isHidden());

    w->tlb_ButtonClick(F::BtFiltro);
    // The status is emptied so that the bad date is the one thing left to refuse.
    w->fcmbstatus->setText(QString());
    w->MskVenci1->setText(QStringLiteral("31/02/2026"));
    w->MskVenci2->setText(QStringLiteral("01/03/2026"));
    w->Tlb3_ButtonClick(1);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Verifique se alguma data não é válida!"));
    EXPECT_FALSE(w->FrmFiltro->isHidden());
    // A refused filter leaves the former result in place, so the list still holds the cancelled
    // line found before.
    EXPECT_EQ(ids(w), (QList<qint64>{c}));

    w->MskVenci1->setText(QString());
    // MskVenci2 still holds 01/03/2026 at this click, yet all four lines return, the cancelled one
    // included, and the caption drops "Filtro Ativo".
    w->asImageCommand9_Click();
    EXPECT_EQ(ids(w).size(), 4);
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("4  Registro(s)"));
}

TEST_F(FrmOrcamTest, RejectCancelAndSearch) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: RejectCancelAndSearch");
    F* w = abre();
    // Stored after the form has loaded, and still counted in cmbmotivo below: the reasons are read
    // later than the load.
    g().conexao.execute(QStringLiteral("UPDATE ORCAMENTO SET MOTIVO = 'Prazo' WHERE ID_ORCAMENTO = ?"), {c});
    vai(w, 0);   // quotation 7
    w->tlb_ButtonClick(F::BtNaoAprovar);
    EXPECT_FALSE(w->asFlatFrame3->isHidden());
    // The grid is locked while the panel is open and released once the rejection goes through, so
    // the chosen row cannot change underneath it.
    EXPECT_FALSE(w->FrameGrid->isEnabled());
    EXPECT_EQ(w->Text3->text(), QStringLiteral("7"));
    EXPECT_EQ(w->cmbmotivo->count(), 1);
    w->cmbmotivo->setText(QStringLiteral("Caro"));
    dlg().answers = {ui::vbNo};
    w->asFlatCommand1_Click();
    EXPECT_FALSE(w->asFlatFrame3->isHidden());
    dlg().answers = {ui::vbYes};
    w->asFlatCommand1_Click();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Deseja confirmar esse orçamento como NÂO APROVADO?"));
    EXPECT_TRUE(w->asFlatFrame3->isHidden());
    EXPECT_TRUE(w->FrameGrid->isEnabled());
    // The selected row was b, yet a changes too and both leave the list: a rejection covers the
    // whole quotation.
    EXPECT_EQ(status(a), QStringLiteral("NÃO APROVADO"));
    EXPECT_EQ(ids(w), (QList<qint64>{d}));
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("1  Registro(s)"));   // the count follows the list

    // Search shows every line of a quotation, in any state.
    w->txtpesquisa->setText(QStringLiteral("8"));
    w->asFlatCommand13_Click();
    EXPECT_EQ(ids(w), (QList<qint64>{c}));
    // The caption after a search ends in a space and the one after the load does not; the
    // comparison is exact, so keep both forms.
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("1  Registro(s) "));
    w->tlb_ButtonClick(F::BtCancelar);
    w->asImageCommand1_Click();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Este Orçamento já está cancelada!"));
    EXPECT_FALSE(w->asFlatFrame2->isHidden());

    // "Lote" cancels every line whatever its state; the choice stays.
    w->txtpesquisa->setText(QStringLiteral("7"));
    w->asFlatCommand13_Click();
    // The panel is still open from the refused cancellation, so the choice can be made without
    // opening it again. Quotation 7 is NÃO APROVADO by now.
    w->Option2->setChecked(true);
    dlg().answers = {ui::vbYes};
    w->asImageCommand1_Click();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Tem certeza que deseja cancelar este Orçamento?"));
    EXPECT_EQ(status(a), QStringLiteral("CANCELADO"));
    EXPECT_EQ(status(b), QStringLiteral("CANCELADO"));
    EXPECT_TRUE(w->asFlatFrame2->isHidden());
    EXPECT_TRUE(w->Option2->isChecked());

    // An empty list warns and keeps the panel open.
    w->txtpesquisa->setText(QStringLiteral("404"));
    w->asFlatCommand13_Click();
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("0  Registro(s) "));
    w->tlb_ButtonClick(F::BtCancelar);
    w->asImageCommand1_Click();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Deve existir pelo menos um registro selecionado!"));
    EXPECT_FALSE(w->asFlatFrame2->isHidden());
}

TEST_F(FrmOrcamTest, SalesOrderPanelReservesAndConverts) {
    F* w = abre();
    const qint64 antes = contador();
    vai(w, 0);
    w->tlb_ButtonClick(F::BtConfirmar);
    // The order number is taken as soon as the panel opens, before anything is confirmed.
    EXPECT_EQ(contador(), antes + 1);
    EXPECT_EQ(w->Text7->text(), QString::number(antes + 1));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("7"));
    // Each of the two lines stores the quotation's total, so the panel shows 1234,50 and not the
    // sum 2469,00.
    EXPECT_EQ(w->Text4->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(w->MaskEdBox1->text(), texto::formata_data(g().data_hoje.addDays(30)));
    // The panel lists the lines as a, b, unlike the load, which gave b, a.
    EXPECT_EQ(ids(w), (QList<qint64>{a, b}));
    w->asFlatCommand4_Click();
    w->tlb_ButtonClick(F::BtConfirmar);
    // Leaving the panel does not give its number back. With a counter at 10, the first opening
    // takes 11 and the second 12.
    EXPECT_EQ(contador(), antes + 2);

    dlg().answers = {ui::vbNo};
    w->asFlatCommand3_Click();
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM VENDA")).toInt(), 0);
    EXPECT_FALSE(w->asFlatFrame22->isHidden());

    dlg().answers = {ui::vbYes};
    w->asFlatCommand3_Click();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Orçamento transformado em pedido."));
    // The order bears the number of the second reservation, with one VENDA row for each of the two
    // quotation lines.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE VENDA = ?"), {antes + 2}).toInt(), 2);
    EXPECT_EQ(status(a), QStringLiteral("CONFIRMADO"));
    EXPECT_TRUE(w->asFlatFrame22->isHidden());
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("2  Registro(s) Selecionado(s)"));

    // A quotation without pending lines: the panel opens, the list empties
    // and no number is reserved.
    w->tlb_ButtonClick(F::BtConfirmar);
    EXPECT_EQ(contador(), antes + 2);
    EXPECT_TRUE(ids(w).isEmpty());
}

TEST_F(FrmOrcamTest, PrintingHandsExactlyTheListedLinesInOrder) {
    F* w = abre();
    w->tlb_ButtonClick(F::BtImprimir);
    const auto& p = test::dialogs().impressao;
    EXPECT_EQ(p.tela, QStringLiteral("frmORCAM"));
    EXPECT_EQ(p.cliente_email, QStringLiteral("CLI"));
    // Fatal on purpose, because back() on an empty list is undefined.
    ASSERT_FALSE(dlg().modalShown.empty());
    EXPECT_EQ(dlg().modalShown.back(), QStringLiteral("Imprimir"));
    QList<qint64> impressos;
    // The query handed to printing is run again with its parameters: its rows must match the
    // loaded list in content and in order.
    db::Recordset rs = g().conexao.open(p.sql, p.parametros);
    for (; !rs.Eof(); rs.MoveNext()) impressos << rs.integer(QStringLiteral("ID_ORCAMENTO"));
    EXPECT_EQ(impressos, (QList<qint64>{b, a, d}));

    // The delivered layout prints them with the customer's name.
    const QDir src(test::sourceDir() + QStringLiteral("/data/layouts"));
    // The layouts are copied into the test's application folder, since the path opened below is
    // built from caminho_app.
    for (const QString& f : src.entryList(QDir::Files)) QFile::copy(src.filePath(f), appPath(f));
    reports::Carrega_relatorio(p);
    ASSERT_EQ(reports::motor().RvbInit(report::layoutFilePath(g().caminho_app, QStringLiteral("orcamentos"))), 0);
    const QString dump = report::textDump(reports::motor().run());
    // This is line b, the one with product P1 in quotation 7; its quantity 2 prints as 2,00.
    EXPECT_TRUE(dump.contains(QStringLiteral("7 | 10/03/2026 | CLI | Cliente | P1 | 2,00"))) << dump.toStdString();
}

TEST_F(FrmOrcamTest, FilterNumberBoxRefusesTextsThatAreNoNumber) {
    F* w = abre();
    w->tlb_ButtonClick(F::BtFiltro);
    w->show();
    for (const auto& [texto, esperado, mensagem] :
         {std::tuple{"12a", "", true}, std::tuple{"12", "12", false}, std::tuple{"", "", false}}) {
        dlg().clear();
        w->txtnota1->setText(QString::fromLatin1(texto));
        // setText does not move the focus, so the leaving event is sent by hand to run the check.
        // "12a" is emptied with a message, "12" stays, and an empty box passes silently.
        emit ui::Eventos::de(w->txtnota1)->LostFocus();
        EXPECT_EQ(w->txtnota1->text(), QString::fromLatin1(esperado));
        EXPECT_EQ(dlg().saw(QStringLiteral("O campo deve ser Númerico.")), mensagem);
    }
    // "ID" keeps any text without a message.
    w->txtmovimento1->setText(QStringLiteral("abc"));
    emit ui::Eventos::de(w->txtmovimento1)->LostFocus();
    EXPECT_EQ(w->txtmovimento1->text(), QStringLiteral("abc"));
    EXPECT_TRUE(dlg().messages.empty());
}

// The number family the quotation editor's amount boxes use.
TEST_F(FrmOrcamTest, NumberFieldsFormatOrRefuseOnLeaving) {
    QWidget janela;
    auto* campo = new QLineEdit(&janela);
    // The wiring is tried on a bare field in a plain window, without the editor. Unlike the filter
    // box, a refused text becomes 0,00 instead of blank, and an empty field becomes 0,00 without a
    // message.
    quotations::campos::liga(&janela, campo, quotations::campos::Entrada::Foco, quotations::campos::Saida::Numero);
    struct Caso { const char* texto; const char* fica; bool mensagem; };
    for (const Caso& k : {Caso{"abc", "0,00", true}, Caso{"12,5", "12,50", false}, Caso{"", "0,00", false}}) {
        SCOPED_TRACE(k.texto);
        dlg().clear();
        campo->setText(QString::fromLatin1(k.texto));
        emit ui::Eventos::de(campo)->LostFocus();
        EXPECT_EQ(campo->text(), QString::fromLatin1(k.fica));
        EXPECT_EQ(dlg().saw(QStringLiteral("O campo deve ser numérico")), k.mensagem);
    }
}

// A failed status change or conversion is reported, changes nothing and
// leaves its panel open.
TEST_F(FrmOrcamTest, FailuresAreReportedAndKeepThePanelOpen) {
    F* w = abre();
    {
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        // The trigger makes the database abort each row update on ORCAMENTO, so the rejection and
        // the conversion both fail inside their write. The order counter lies outside its reach,
        // so the panel can still open.
        g().conexao.execute(QStringLiteral("CREATE TRIGGER recusa_orc BEFORE UPDATE ON ORCAMENTO "
                                           "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    vai(w, 0);
    w->tlb_ButtonClick(F::BtNaoAprovar);
    dlg().answers = {ui::vbYes};
    w->asFlatCommand1_Click();
    // Two messages: the confirmation question, then the report of the failure.
    EXPECT_EQ(dlg().messages.size(), 2u);
    EXPECT_FALSE(w->asFlatFrame3->isHidden());
    w->asFlatCommand2_Click();

    w->tlb_ButtonClick(F::BtConfirmar);
    // Cleared after the panel has opened, so the count below covers the conversion alone.
    dlg().clear();
    dlg().answers = {ui::vbYes};
    w->asFlatCommand3_Click();
    EXPECT_EQ(dlg().messages.size(), 2u);
    EXPECT_FALSE(w->asFlatFrame22->isHidden());
    // The trigger does not guard VENDA, so a zero here shows that a refused status update leaves
    // no half-made order behind.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM VENDA")).toInt(), 0);
    EXPECT_EQ(status(a), QStringLiteral("PENDENTE"));
    EXPECT_FALSE(g().conexao.inTransaction());
}

// A date caption opens the calendar only while its box is enabled.
TEST_F(FrmOrcamTest, DateCaptionPicksADateWhileItsBoxIsEnabled) {
    F* w = abre();
    // A fixed today gives the calendar pick a known result, 01/04/2026.
    g().data_hoje = QDate(2026, 4, 1);
    test::clica_em(w->tlb, "Filtro");   // the filter panel, where the captions stand
    w->MskVenci2->setEnabled(false);
    test::clica(w->Label1);
    EXPECT_TRUE(w->MskVenci2->vazio());
    // The counterpart: MskVenci1 is still enabled, so clicking its caption fills it.
    test::clica(w->Label26);
    EXPECT_EQ(w->MskVenci1->text(), QStringLiteral("01/04/2026"));
}

} // namespace
