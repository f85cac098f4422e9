// Receiving and cancelling on the purchase-order window through the scripted
// dialogs: the chooser's item mode with its proposals and the item receipt,
// the batch panel with its invoice box and question, the cancel panel's
// checks and questions, and the chooser on an empty list.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "purchases/frmcompra.h"
#include "purchases/regras/recebimento.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using F = orv::purchases::frmcompra;

namespace {

// Fixture for the receiving and cancelling tests. Each test drives the window through its handlers
// or through simulated clicks and keys, queues the answers to its questions in the scripted
// dialogs, then reads COMPRA and PRODUTOS back with direct queries, so the stored effect is
// checked apart from what the window displays.
class FrmCompraRecebimentoTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        // Today is pinned because the receiving panels propose it as the delivery date; the tests
        // expect exactly 02/03/2026.
        g().data_hoje = QDate(2026, 3, 2);
        g().conexao.executeScript(QStringLiteral(
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, SALDO, CUSTOMEDIO, PENDENTE_compra, DISPONIVEL) VALUES"
            " ('A', 'Parafuso', 10, 2, 12, 22), ('B', 'Porca', 0, 0, 1, 1);"
            "INSERT INTO COMPRA (ID_COMPRA, COMPRA, DATA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR,"
            " STATUS, NOTA, QTDE_ENTREGUE, data_entrega) VALUES"
            " (1, 40, '2026-01-10', 'FORN', 'A', 'Parafuso', 10, 2, 20, 'PENDENTE', NULL, 3, NULL),"
            " (2, 40, '2026-01-10', 'FORN', 'B', 'Porca', 1, 4, 4, 'PENDENTE', NULL, NULL, NULL),"
            " (3, 41, '2026-02-10', 'FORN', 'A', 'Parafuso', 5, 2, 10, 'PENDENTE', 7, 0, '2026-02-20'),"
            " (4, 40, '2026-01-10', 'FORN', 'A', 'Parafuso', 2, 2, 4, 'RECEBIDO', NULL, 2, '2026-01-20');"));
    }
    F* abre() {
        F* w = ui::Forms::get<F>(QStringLiteral("frmcompra"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Selects a line by its ID_COMPRA instead of by its place on the screen, so tests don't depend
    // on the list's order. The line must be in the window's current list. A failed ASSERT leaves
    // only this helper, not the calling test.
    void linha(F* w, int id) {
        db::Recordset& rs = w->Adodc->recordset();
        rs.MoveFirst();
        ASSERT_TRUE(rs.Find(QStringLiteral("ID_COMPRA"), id)) << id;
        // AbsolutePosition counts from 1 and model rows from 0, hence the - 1.
        w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 0));
    }
    // The column name is spliced into the SQL because an identifier can't be a bound parameter;
    // only the id is bound.
    QVariant compra(int id, const char* coluna) {
        return g().conexao.scalar(QStringLiteral("SELECT %1 FROM COMPRA WHERE ID_COMPRA = ?").arg(QLatin1String(coluna)),
                                  {id});
    }
    // Converts the counter to double, so a NULL would read as 0.
    double produto(const char* codigo, const char* coluna) {
        return g().conexao
            .scalar(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = ?").arg(QLatin1String(coluna)),
                    {QString::fromLatin1(codigo)})
            .toDouble();
    }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
};

TEST_F(FrmCompraRecebimentoTest, ItemModeProposesTheRemainderAndReceivesTheLine) {
    F* w = abre();
    linha(w, 1);
    w->tlb_ButtonClick(F::BtReceber);
    // isHidden reads the widget's own hidden state, so these checks don't need the window to be on
    // screen.
    EXPECT_FALSE(w->asFlatFrame3->isHidden());
    EXPECT_FALSE(w->FrameGrid->isEnabled());
    w->asFlatCommand1_Click();
    EXPECT_TRUE(w->asFlatFrame3->isHidden());
    EXPECT_TRUE(w->FrameInclusao->isEnabled());
    EXPECT_FALSE(w->asFlatCommand8->isHidden());
    // isEnabledTo looks at the box's state relative to the frame and ignores whether the frame
    // itself is enabled. That matters at the end of the test, where the box must be enabled again
    // although the frame is already disabled.
    EXPECT_FALSE(w->icmbproduto->isEnabledTo(w->FrameInclusao));
    EXPECT_EQ(w->lmovimento->text(), "Entregar Item");
    EXPECT_EQ(w->LSALDO->text(), "Qtde Entr.");
    EXPECT_EQ(w->itxttotalmovimento->text(), "10,00");
    EXPECT_EQ(w->itxtsaldo->text(), "3,00");
    EXPECT_EQ(w->itxtqtde->text(), "7,00");
    EXPECT_EQ(w->txtentrega->text(), "02/03/2026");   // no receiving date yet: today
    EXPECT_EQ(w->Mskdata->text(), "10/01/2026");

    w->txtentrega->setText(QString());
    w->asFlatCommand8_Click();
    EXPECT_EQ(dlg().lastMessage(), "A data de Entrega do Pedido deve ser informada!");
    // The date is valid again before the quantity is zeroed, so the next refusal can only come
    // from the quantity check.
    w->txtentrega->setText(QStringLiteral("05/03/2026"));
    w->itxtqtde->setText(QStringLiteral("0"));
    w->asFlatCommand8_Click();
    EXPECT_EQ(dlg().lastMessage(), "A quantidade deve ser informada!");
    EXPECT_TRUE(w->FrameInclusao->isEnabled());   // item mode stays open
    EXPECT_DOUBLE_EQ(produto("A", "SALDO"), 10);

    w->itxtqtde->setText(QStringLiteral("7,00"));
    w->asFlatCommand8_Click();
    EXPECT_EQ(dlg().lastMessage(), "Item Recebido.");
    EXPECT_EQ(compra(1, "STATUS").toString(), "RECEBIDO");
    EXPECT_DOUBLE_EQ(compra(1, "QTDE_ENTREGUE").toDouble(), 10);
    EXPECT_DOUBLE_EQ(produto("A", "SALDO"), 17);
    EXPECT_DOUBLE_EQ(produto("A", "PENDENTE_compra"), 5);
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_TRUE(w->FrameGrid->isEnabled());
    EXPECT_TRUE(w->asFlatCommand8->isHidden());
    EXPECT_TRUE(w->icmbproduto->isEnabledTo(w->FrameInclusao));
    EXPECT_EQ(w->LSALDO->text(), "Saldo");
}

TEST_F(FrmCompraRecebimentoTest, BatchPanelProposesTodayAndTheInvoiceAndReceivesAfterYes) {
    F* w = abre();
    linha(w, 1);
    w->tlb_ButtonClick(F::BtReceber);
    test::clica(w->Option2);
    test::tecla(w, Qt::Key_Return);   // Enter confirms the chooser
    EXPECT_TRUE(w->asFlatFrame3->isHidden());
    EXPECT_FALSE(w->asFlatFrame2->isHidden());
    EXPECT_EQ(w->MaskEdBox1->text(), "02/03/2026");
    EXPECT_EQ(w->Text1->text(), "0");
    EXPECT_FALSE(w->Frame4->isEnabled());

    w->MaskEdBox1->setText(QString());
    w->asFlatCommand6_Click();
    EXPECT_EQ(dlg().lastMessage(), "A data da entrega deve ser informada.");
    w->MaskEdBox1->setText(QStringLiteral("04/03/2026"));
    // Text that is no number doesn't stop the receipt: the question is still asked, and after Yes
    // the box shows 0.
    w->Text1->setText(QStringLiteral("abc"));
    dlg().answers = {ui::vbNo};
    w->asFlatCommand6_Click();
    EXPECT_EQ(dlg().lastMessage(), "Confirmar o recebimento por lote do pedido: 40 ?");
    EXPECT_EQ(compra(1, "STATUS").toString(), "PENDENTE");
    EXPECT_FALSE(w->asFlatFrame2->isHidden());

    // Answering No left the panel open with its contents, so the same button is pressed again
    // without going back through the chooser.
    dlg().answers = {ui::vbYes};
    w->asFlatCommand6_Click();
    EXPECT_EQ(w->Text1->text(), "0");
    for (int id : {1, 2}) {
        EXPECT_EQ(compra(id, "STATUS").toString(), "RECEBIDO") << id;
        EXPECT_EQ(compra(id, "NOTA").toDouble(), 0);
    }
    EXPECT_EQ(compra(4, "data_entrega").toString(), "2026-01-20");   // received before: untouched
    EXPECT_EQ(compra(3, "STATUS").toString(), "PENDENTE");            // another purchase
    EXPECT_DOUBLE_EQ(produto("A", "SALDO"), 17);
    EXPECT_DOUBLE_EQ(produto("B", "SALDO"), 1);
    EXPECT_TRUE(w->asFlatFrame2->isHidden());
    EXPECT_TRUE(w->FrameGrid->isEnabled());
    EXPECT_TRUE(w->Frame4->isEnabled());
}

// An invoice number no document carries, typed into "Nota Fiscal": the
// receipt is refused naming the box, before its question, and nothing is
// received; a whole number is stored on the lines.
TEST_F(FrmCompraRecebimentoTest, BatchInvoiceNumberBelowZeroIsRefused) {
    F* w = abre();
    linha(w, 1);
    // The window is shown and activated because the loop checks QApplication::focusWidget, which
    // is null when no window of the application has the focus.
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->tlb_ButtonClick(F::BtReceber);
    test::clica(w->Option2);
    test::tecla(w, Qt::Key_Return);
    ASSERT_FALSE(w->asFlatFrame2->isHidden());
    for (const char* nota : {"-5", "12,5"}) {
        // Emptied on each pass so that a count of exactly one message proves the refusal came
        // without the confirmation question.
        dlg().clear();
        test::digita(w->Text1, QString::fromLatin1(nota), test::Depois::Fica);
        test::clica(w->asFlatCommand6);
        ASSERT_EQ(dlg().messages.size(), 1u) << nota;
        EXPECT_EQ(dlg().lastMessage(), "O campo Nota Fiscal deve ser um número inteiro positivo.") << nota;
        EXPECT_EQ(compra(1, "STATUS").toString(), "PENDENTE");
        EXPECT_TRUE(compra(1, "NOTA").isNull());
        EXPECT_DOUBLE_EQ(produto("A", "SALDO"), 10);
        EXPECT_FALSE(w->asFlatFrame2->isHidden());
        EXPECT_EQ(QApplication::focusWidget(), w->Text1);
    }
    test::digita(w->Text1, QStringLiteral("123"), test::Depois::Fica);
    dlg().answers = {ui::vbYes};
    test::clica(w->asFlatCommand6);
    EXPECT_EQ(dlg().lastMessage(), "Confirmar o recebimento por lote do pedido: 40 ?") << w->Text1->text().toStdString();
    EXPECT_TRUE(w->asFlatFrame2->isHidden());
    for (int id : {1, 2}) {
        EXPECT_EQ(compra(id, "STATUS").toString(), "RECEBIDO") << id;
        EXPECT_EQ(compra(id, "NOTA").toLongLong(), 123) << id;
    }
    // The rule refuses it on any road.
    const purchases::CarimboCompra carimbo{QStringLiteral("SUPERVISOR"), QDate(2026, 3, 2), QTime(8, 0)};
    EXPECT_THROW(purchases::recebe_lote(g().conexao, "41", "FORN", QDate(2026, 3, 2), "-5", carimbo),
                 std::invalid_argument);
    EXPECT_EQ(compra(3, "STATUS").toString(), "PENDENTE");
}

TEST_F(FrmCompraRecebimentoTest, CancelPanelChecksTheLineAndAsksBeforeCancelling) {
    F* w = abre();
    g().usuario_atual = "SUPERVISOR";
    w->tlb_ButtonClick(F::BtReceber);   // narrows the list to purchase 40, line 1 first
    w->asFlatCommand2_Click();
    EXPECT_TRUE(w->FrameGrid->isEnabled());
    EXPECT_TRUE(w->Tlb3->isEnabled());

    linha(w, 4);
    w->tlb_ButtonClick(F::BtCancelar);
    w->asImageCommand4_Click();
    EXPECT_EQ(dlg().lastMessage(), "O pedido deve estar Pendente!");
    EXPECT_FALSE(w->asFlatFrame4->isHidden());

    linha(w, 1);
    dlg().answers = {ui::vbNo};
    w->asImageCommand4_Click();
    EXPECT_EQ(dlg().lastMessage(), "Tem certeza que deseja cancelar este Item?");
    EXPECT_EQ(compra(1, "STATUS").toString(), "PENDENTE");
    EXPECT_TRUE(w->asFlatFrame4->isHidden());

    // Answering No closed the panel, so it has to be opened again and the line selected again.
    w->tlb_ButtonClick(F::BtCancelar);
    linha(w, 1);
    dlg().answers = {ui::vbYes};
    w->asImageCommand4_Click();
    EXPECT_EQ(compra(1, "STATUS").toString(), "CANCELADO");
    EXPECT_DOUBLE_EQ(produto("A", "PENDENTE_compra"), 5);   // 10 - 3 received
    // Cancelling removes the outstanding 7 from what is expected: DISPONIVEL goes from 22 to 15,
    // while the stock on hand stays at 10.
    EXPECT_DOUBLE_EQ(produto("A", "DISPONIVEL"), 15);
    EXPECT_DOUBLE_EQ(produto("A", "SALDO"), 10);

    w->tlb_ButtonClick(F::BtCancelar);
    w->Option4->setChecked(true);
    linha(w, 2);
    dlg().answers = {ui::vbYes};
    w->asImageCommand4_Click();
    EXPECT_EQ(dlg().lastMessage(), "Tem certeza que deseja cancelar este Pedido?");
    EXPECT_EQ(compra(2, "STATUS").toString(), "CANCELADO");
    EXPECT_EQ(compra(3, "STATUS").toString(), "PENDENTE");
    EXPECT_DOUBLE_EQ(produto("B", "PENDENTE_compra"), 0);
}

TEST_F(FrmCompraRecebimentoTest, ChooserOnAnEmptyListWarns) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ChooserOnAnEmptyListWarns");
    // The lines are deleted before the window is obtained, so it has no line to select when the
    // chooser is confirmed.
    g().conexao.execute(QStringLiteral("DELETE FROM COMPRA"));
    F* w = abre();
    w->tlb_ButtonClick(F::BtReceber);
    w->asFlatCommand1_Click();
    EXPECT_EQ(dlg().lastMessage(), "Deve existir pelo menos um registro selecionado!");
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
}

} // namespace
