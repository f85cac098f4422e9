// The cash accounts register window: its toolbar, the add and alter paths
// with their messages (an altered balance posts its adjustment; missing
// posting defaults keep the window in alter mode), the delete refused for
// an account in use, the transfer panel and the chart and report buttons.
#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>
#include "core/estado.h"
#include "finance/frm_cad_caixas.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "core/impressao.h"
#include "settings/regras/preferencias.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

// These tests click the register's toolbar and panel buttons by calling the handlers directly,
// then check the outcome in three places: the widgets, the recorded dialogs and the database. Each
// test starts from the same two accounts, BANCO with 100 and COFRE with 0. The window and the
// assertions share the connection in g() and the dialog recorder behind dlg(). Answers to a
// question must therefore be queued before the click that asks it, and old messages cleared before
// checking that a click raised none.
class FrmCadCaixasTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        // Declared first so that it stays alive through both the base setup and the direct insert,
        // and ends with SetUp.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        // The codes are fixed because saldo(1) and saldo(2) look the accounts up by them.
        g().conexao.execute(QStringLiteral("INSERT INTO caixa (Cod_Caixa, Caixa, saldo) VALUES (1, 'BANCO', 100), "
                                           "(2, 'COFRE', 0)"));
    }
    Frm_Cad_Caixas* abre() { return ui::Forms::get<Frm_Cad_Caixas>(QStringLiteral("Frm_Cad_Caixas")); }
    double saldo(int id) {
        return g().conexao.scalar(QStringLiteral("SELECT saldo FROM caixa WHERE Cod_Caixa = ?"), {id}).toDouble();
    }
    // The text must be read as UTF-8, since one query searches for an accented name.
    qint64 conta(const char* sql) { return g().conexao.scalar(QString::fromUtf8(sql)).toLongLong(); }
    // Not part of SetUp, because the balance test first needs a save refused for want of these
    // defaults.
    static void padroes() {
        settings::inicia_padroes(g().conexao,
                                {QStringLiteral("BANCO"), QStringLiteral("V"), QStringLiteral("A"), QStringLiteral("LOJA"), {}, {}},
                                {});
    }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
};

TEST_F(FrmCadCaixasTest, ToolbarAddAndItsMessages) {
    Frm_Cad_Caixas* w = abre();
    ASSERT_NE(w, nullptr);
    QStringList legendas;
    // The separator is listed too because it takes up a button number: Cancelar is 5, the
    // separator 6 and Grafico 7, the same numbers clique_barra receives.
    for (QAction* a : w->tlb->actions()) legendas << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(legendas, (QStringList{"Incluir", "Alterar", "Gravar", "Excluir", "Cancelar", "-", "Grafico",
                                     QStringLiteral("Relatório"), QStringLiteral("TransferÊncia entre caixas"), "Sair"}));
    EXPECT_EQ(w->cmborigem->count(), 3);   // the empty entry and the two accounts

    w->clique_barra(1);
    EXPECT_EQ(w->txtSaldo->text(), QStringLiteral("0,00"));
    w->clique_barra(3);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("O Caixa deve ser informado!"));
    // Lower case on purpose: the duplicate check has to match the stored BANCO regardless of case.
    w->txtCaixa->setText(QStringLiteral("banco"));
    w->clique_barra(3);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Este Caixa já foi cadastrado!"));
    // The apostrophe would break a statement that pasted the name in unescaped, and the amount has
    // a thousands dot and a decimal comma, so it must be stored as 1234.5.
    w->txtCaixa->setText(QStringLiteral("D'Ávila"));
    w->txtSaldo->setText(QStringLiteral("1.234,50"));
    dlg().clear();
    w->clique_barra(3);
    EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
    // Opening balance stored, nothing posted, the panel open for the next one.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM caixa WHERE Caixa = 'D''Ávila' AND saldo = 1234.5"), 1);
    // Counts can't be negative, so a zero sum means both tables are empty.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM receber") + conta("SELECT COUNT(*) FROM pagar"), 0);
    EXPECT_TRUE(w->FrameInclusao->isVisibleTo(w));
    EXPECT_TRUE(w->txtCaixa->text().isEmpty());

    // The report hands on the list's query.
    w->clique_barra(5);
    w->clique_barra(8);
    EXPECT_EQ(test::dialogs().impressao.tela, QStringLiteral("Frm_Cad_Caixas"));
    EXPECT_EQ(test::dialogs().impressao.sql, w->Adodc->recordSource());
    EXPECT_EQ(test::dialogs().impressao.flag_impressao, QStringLiteral("Sim"));
}

TEST_F(FrmCadCaixasTest, AlteredBalancePostsAfterTheDefaultsAreSet) {
    Frm_Cad_Caixas* w = abre();
    w->clique_barra(2);
    // The name is locked while altering; only the balance is changed here.
    EXPECT_FALSE(w->txtCaixa->isEnabled());
    EXPECT_EQ(w->txtCaixa->text(), QStringLiteral("BANCO"));
    EXPECT_EQ(w->txtSaldo->text(), QStringLiteral("100,00"));
    w->txtSaldo->setText(QStringLiteral("250,00"));
    w->clique_barra(3);
    EXPECT_EQ(dlg().lastMessage(),
              QStringLiteral("Deve ser informado em preferência a CATEGORIA, SUBCATEGORIA, ORIGEM E CAIXA."));
    // A refused save must leave the stored balance alone and keep the panel in alter mode, so the
    // user can retry.
    EXPECT_DOUBLE_EQ(saldo(1), 100);
    EXPECT_TRUE(w->FrameInclusao->isVisibleTo(w));
    EXPECT_EQ(w->modo_cadastro, QStringLiteral("A"));

    padroes();
    dlg().clear();
    // Nothing is retyped: this save uses the 250,00 still in the box from the refused attempt.
    w->clique_barra(3);
    EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(saldo(1), 250);
    // The posting carries the difference, not the new balance: 250 - 100 = 150, booked in receber
    // because the balance rose.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM receber WHERE Valor = 150 AND Cod_Status = 3 AND Cod_Caixa = 1"), 1);
    EXPECT_FALSE(w->FrameInclusao->isVisibleTo(w));
}

TEST_F(FrmCadCaixasTest, AccountInUseIsNotDeleted) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AccountInUseIsNotDeleted");
    g().conexao.execute(QStringLiteral("INSERT INTO pagar (Cod_Caixa, Cod_Status) VALUES (1, 2)"));
    Frm_Cad_Caixas* w = abre();
    // With a yes queued, a declined confirmation can't be what keeps the account.
    dlg().answers = {ui::vbYes};
    w->clique_barra(4);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Este Caixa possui contas lançadas e não pode ser excluído!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM caixa"), 2);
}

TEST_F(FrmCadCaixasTest, TransferPanelRefusesThenBooks) {
    Frm_Cad_Caixas* w = abre();
    // A marker text, to show that opening the panel resets the amount but leaves the note as it
    // was.
    w->txtobservacao->setText(QStringLiteral("anterior"));
    w->clique_barra(9);
    EXPECT_TRUE(w->Frame1->isVisibleTo(w));
    EXPECT_EQ(w->txtvalor->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->txtobservacao->text(), QStringLiteral("anterior"));

    w->asFlatCommand1_Click();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("O valor deve ser informado."));

    w->cmborigem->setText(QStringLiteral("BANCO"));
    w->cmbdestino->setText(QStringLiteral("CAIXINHA"));
    w->txtvalor->setText(QStringLiteral("40,00"));
    // After a no, the question is still the last message, so the unknown account CAIXINHA is
    // reported only once the user has confirmed.
    dlg().answers = {ui::vbNo};
    w->asFlatCommand1_Click();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Confirmar a tranferência entre caixas?"));
    dlg().answers = {ui::vbYes};
    w->asFlatCommand1_Click();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Caixa não cadastrado!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM receber"), 0);

    // Only the destination is corrected; origin and amount survive the failed attempts. Moving 40
    // leaves 100 - 40 = 60 in BANCO and 0 + 40 = 40 in COFRE.
    w->cmbdestino->setText(QStringLiteral("COFRE"));
    dlg().answers = {ui::vbYes};
    w->asFlatCommand1_Click();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Transferência entre caixas efetuada."));
    EXPECT_DOUBLE_EQ(saldo(1), 60);
    EXPECT_DOUBLE_EQ(saldo(2), 40);
    EXPECT_FALSE(w->Frame1->isVisibleTo(w));
    // Reads the list's own recordset, which would still show 100 if the transfer didn't refresh
    // it.
    EXPECT_EQ(w->Adodc->recordset().number(QStringLiteral("saldo")), 60);
}

// Escape on the transfer panel goes back to the list as its "Sair" does; the
// register stays open and nothing is booked.
TEST_F(FrmCadCaixasTest, EscapeOnTheTransferPanelGoesBackToTheList) {
    Frm_Cad_Caixas* w = abre();
    // Becomes null if the window is destroyed, so the check after Escape never touches a dangling
    // pointer.
    QPointer<Frm_Cad_Caixas> guarda(w);
    w->clique_barra(9);
    ASSERT_TRUE(w->Frame1->isVisibleTo(w));
    // Leaves an unsaved amount in the panel, which Escape must drop without any message.
    test::digita(w->txtvalor, QStringLiteral("40,00"), test::Depois::Fica);
    dlg().clear();
    test::sai(w, test::Saida::Escape);
    ASSERT_TRUE(guarda && guarda->isVisible()) << "Escape closed the register";
    EXPECT_FALSE(w->Frame1->isVisibleTo(w));
    EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM receber"), 0);
    EXPECT_DOUBLE_EQ(saldo(1), 100);
}

TEST_F(FrmCadCaixasTest, ChartButtonWritesTheFileInTheProgramsFolder) {
    Frm_Cad_Caixas* w = abre();
    w->clique_barra(7);
    const QString texto = test::readText(appPath(QStringLiteral("grafico.TXT")));
    // Each line is four padded columns, 30 + 20 + 20 + 20 characters, ended by CR LF. Balances use
    // a decimal point here, not the comma shown on screen. The third column is 120 on both lines,
    // while the fourth goes from 0 to -20.
    EXPECT_EQ(texto, QStringLiteral("BANCO").leftJustified(30) + QStringLiteral("100.00").leftJustified(20) +
                         QStringLiteral("120").leftJustified(20) + QStringLiteral("0").leftJustified(20) +
                         QStringLiteral("\r\n") + QStringLiteral("COFRE").leftJustified(30) +
                         QStringLiteral("0.00").leftJustified(20) + QStringLiteral("120").leftJustified(20) +
                         QStringLiteral("-20").leftJustified(20) + QStringLiteral("\r\n"));
}

} // namespace
