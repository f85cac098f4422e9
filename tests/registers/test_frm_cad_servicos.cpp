// The services register window: required and unique code with its messages
// on adding and on altering, amounts from the fields, and the delete refused
// for a service a bill of materials names.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "registers/frm_cad_servicos.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::registers;
using S = orv::registers::Frm_Cad_servicos;

namespace {

// Drives the services window through its toolbar handler and fields, then checks the result in the
// SERVICOS table over the shared connection, so the screen and what was stored are both verified.
class FrmServicosTest : public test::DataFolderTest {
protected:
    S* abre() { return ui::Forms::get<S>(QStringLiteral("Frm_Cad_servicos")); }
    int servicos() { return g().conexao.scalar(QStringLiteral("SELECT count(*) FROM SERVICOS")).toInt(); }
};

// One running scenario: each step relies on the rows and the selected line left by the one before,
// so the order matters. MO is added, then PI; PI is later refused MO's code, and it is PI that
// gets deleted.
TEST_F(FrmServicosTest, IncluiAlteraEExcluiComAsMensagensDoRegistro) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: IncluiAlteraEExcluiComAsMensagensDoRegistro");
    S* w = abre();
    ASSERT_NE(w, nullptr);
    w->tlb_ButtonClick(S::BtIncluir);
    w->tlb_ButtonClick(S::BtGravar);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O serviço deve ser informado!"));

    w->TXTCDSERVICO->setText(QStringLiteral("MO"));
    w->txtdescRicao->setText(QStringLiteral("Montagem"));
    // Typed in Brazilian format: the dot groups thousands and the comma marks decimals, so
    // "1.234,5" must be stored as 1234.5.
    w->txtValor->setText(QStringLiteral("1.234,5"));
    w->tlb_ButtonClick(S::BtGravar);
    EXPECT_EQ(servicos(), 1);
    EXPECT_DOUBLE_EQ(g().conexao.scalar(QStringLiteral("SELECT VALOR FROM SERVICOS")).toDouble(), 1234.5);
    EXPECT_EQ(w->txtValor->text(), QStringLiteral("0,00")) << "ready for the next service";

    // Lower case on purpose: "mo" has to collide with the stored "MO". The refusal leaves the
    // window still adding, so the next save needs only another code, not a new BtIncluir.
    w->TXTCDSERVICO->setText(QStringLiteral("mo"));
    w->tlb_ButtonClick(S::BtGravar);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Servico já cadastrado!"));
    w->TXTCDSERVICO->setText(QStringLiteral("PI"));
    w->tlb_ButtonClick(S::BtGravar);
    EXPECT_EQ(servicos(), 2);
    w->tlb_ButtonClick(S::BtCancelar);

    // Altering PI to MO's code is refused as well.
    db::Recordset& rs = w->Adodc->recordset();
    rs.MoveFirst();
    ASSERT_TRUE(rs.Find(QStringLiteral("CD_SERVICO"), QStringLiteral("PI")));
    // AbsolutePosition counts from 1 and model rows from 0, so position 2 is row 1.
    w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 0));
    w->tlb_ButtonClick(S::BtAlterar);
    EXPECT_EQ(w->TXTCDSERVICO->text(), QStringLiteral("PI"));
    w->TXTCDSERVICO->setText(QStringLiteral("MO"));
    w->tlb_ButtonClick(S::BtGravar);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Servico já cadastrado!"));
    w->tlb_ButtonClick(S::BtCancelar);

    // This row makes PI a component of K, which must block the delete even though the user answers
    // yes.
    g().conexao.execute(QStringLiteral("INSERT INTO LISTA (COMPOSTO, SIMPLES, QTDESIMPLES, Tipo) VALUES ('K', 'PI', 1, 'SERVIÇO')"));
    test::dialogs().answers = {ui::vbYes};
    w->tlb_ButtonClick(S::BtExcluir);
    EXPECT_TRUE(test::dialogs().lastMessage().contains(QStringLiteral("LISTA.SIMPLES")));
    EXPECT_EQ(servicos(), 2);
    // With the reference gone, the same delete on the same selected row goes through and only MO
    // remains.
    g().conexao.execute(QStringLiteral("DELETE FROM LISTA"));
    test::dialogs().answers = {ui::vbYes};
    w->tlb_ButtonClick(S::BtExcluir);
    EXPECT_EQ(servicos(), 1);
}

TEST_F(FrmServicosTest, TabEEnterPassamPelosValoresEVoltamAoServico) {
    // Inside the main window's area, as the program shows it.
    QMdiArea area;
    area.resize(1024, 600);
    area.show();
    // Set before the window is opened and shown, so that it gets the subwindow checked below.
    ui::Forms::setMdiArea(&area);
    S* w = abre();
    ASSERT_NE(w, nullptr);
    w->Show();
    QCoreApplication::processEvents();
    ASSERT_NE(w->subWindow(), nullptr);
    // Both keys must follow the same path. The cancel ending each pass lets the next one start
    // again from BtIncluir.
    for (const Qt::Key k : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(k == Qt::Key_Tab ? "Tab" : "Enter");
        test::clica(w->botao(S::BtIncluir));
        test::foco_na_janela(w, w->TXTCDSERVICO);
        test::teclas(QStringLiteral("INST"), k);
        test::teclas(QStringLiteral("Instalacao"), k);
        test::teclas(QStringLiteral("7.02"), k);
        // The amounts are reached with the mouse: the keyboard goes round to
        // the first field, and what is typed next does not land in LC Serviço.
        test::teclas(QStringLiteral("X"));
        EXPECT_EQ(w->txt_lcservico->text(), QStringLiteral("7.02"));
        EXPECT_EQ(w->txtiss->text(), QStringLiteral("0,00"));
        EXPECT_EQ(QApplication::focusWidget(), w->TXTCDSERVICO);
        test::clica(w->botao(S::BtCancelar));
    }
    w->Unload();
    // The area is local to this test, so the global pointer to it is cleared before it goes out of
    // scope.
    ui::Forms::setMdiArea(nullptr);
    // Deferred deletes are run here by hand, while the area still exists, since no event loop
    // returns to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
