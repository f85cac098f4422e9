// The purchase-order window wired through the scripted dialogs: the load's
// list and detail panel; a new purchase from "Incluir" through the item
// checks to its confirmation or abandonment; the alteration of a pending
// line; the search box, the filter panel and browsing; the menu items and
// the hand-overs to printing, payables and the invoice.
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "finance/frmgeraprestacao.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "purchases/frmcompra.h"
#include "registers/frmorc2.h"
#include "core/impressao.h"
#include "settings/regras/preferencias.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"
#include "support/pessoa.h"

using namespace orv;
using namespace orv::purchases;
using F = orv::purchases::frmcompra;

namespace {

class FrmCompraTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        g().data_hoje = QDate(2026, 3, 2);
        g().conexao.executeScript(QStringLiteral(
            "INSERT INTO companhia (Cod_Comp, Codigo, Razao, Fornecedor, Origem, pessoa, CNPJ, CPF, ICMSST) VALUES"
            " (1, 'FORN', 'Fornecedor Ltda', -1, 0, '2', '11.111.111/0001-11', NULL, 18),"
            " (2, 'ZECA', 'José', -1, 0, '1', NULL, '123.456.789-00', NULL);"
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, CUSTO, ALIQUOTAIPI, SALDO, FAMILIA, PENDENTE_compra,"
            " DISPONIVEL) VALUES ('A', 'Parafuso', 'UN', 2.5, 10, 7, 'FIX', 0, 0), ('B', 'Porca', 'CX', 4, 0, 0,"
            " NULL, 0, 0);"
            "INSERT INTO COMPRA (ID_COMPRA, COMPRA, DATA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR,"
            " VALOR_C_IPI, STATUS, totalnota, NOTA, QTDE_ENTREGUE) VALUES"
            " (1, 40, '2026-01-10', 'FORN', 'A', 'Parafuso', 10, 2, 20, 20, 'PENDENTE', 20, NULL, 3),"
            " (2, 41, '2026-02-10', 'ZECA', 'B', 'Porca', 5, 4, 20, 20, 'RECEBIDO', 20, 77, 5),"
            " (3, 45, '2026-02-20', 'FORN', 'B', 'Porca', 1, 4, 4, 4, 'PENDENTE', 4, 0, 0);"
            "UPDATE PRODUTOS SET PENDENTE_compra = 7, DISPONIVEL = 7 WHERE CODIGO = 'A';"
            "UPDATE preferencia SET compra = 45;"));
    }
    F* abre() {
        F* w = ui::Forms::get<F>(QStringLiteral("frmcompra"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    QStringList lista(F* w) {
        QStringList r;
        db::Recordset& rs = w->Adodc->recordset();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) r << rs.text("COMPRA") + ':' + rs.text("PRODUTO");
        if (!r.isEmpty()) rs.MoveFirst();
        return r;
    }
    void linha(F* w, int id) {
        db::Recordset& rs = w->Adodc->recordset();
        rs.MoveFirst();
        ASSERT_TRUE(rs.Find(QStringLiteral("ID_COMPRA"), id)) << id;
        w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 0));
    }
    double contador(const char* produto) {
        return g().conexao.scalar("SELECT PENDENTE_compra FROM PRODUTOS WHERE CODIGO = ?", {QString::fromLatin1(produto)})
            .toDouble();
    }
    // Types one item into the entry panel.
    void item(F* w, const char* produto, const char* qtde) {
        w->icmbproduto->setText(QString::fromLatin1(produto));
        w->icmbproduto_LostFocus();
        w->itxtqtde->setText(QString::fromLatin1(qtde));
    }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
};

TEST_F(FrmCompraTest, LoadListsPendingLinesAndTheDetailPanelFollowsTheRow) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: LoadListsPendingLinesAndTheDetailPanelFollowsTheRow");
    F* w = abre();
    EXPECT_EQ(w->caption(), "Pedido Compra");
    EXPECT_EQ(lista(w), (QStringList{"40:A", "45:B"}));
    EXPECT_EQ(w->Lfiltro->text(), "2  Registro(s) Selecionado(s)");
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_GE(w->icmbcompanhias->findText("ZECA"), 0);
    EXPECT_GE(w->cmb_cnpj_compra->findText("11.111.111/0001-11"), 0);
    EXPECT_EQ(w->fcmbstatus->count(), 4);
    EXPECT_FALSE(w->botao(w->tlb, F::BtDetalhe)->isVisible());

    linha(w, 1);
    EXPECT_EQ(w->Mskdata->text(), "10/01/2026");
    EXPECT_EQ(w->itxtpedido->text(), "40");
    EXPECT_EQ(w->cmb_cnpj_compra->text(), "11.111.111/0001-11");
    EXPECT_EQ(w->itxtqtde->text(), "10,00");
    EXPECT_EQ(w->itxtvalor->text(), "20,00");
    EXPECT_EQ(w->itxtnota->text(), "0");
    EXPECT_EQ(w->lmovimento->text(), "Pendente");
    EXPECT_FALSE(w->asFlatFrame13->isHidden());   // 3 received
    EXPECT_EQ(w->itxtsaldo->text(), "3,00");

    // A line without delivery date or registered supplier clears those boxes.
    g().conexao.execute("UPDATE COMPRA SET DATA_ENTREGA = '2026-04-01' WHERE ID_COMPRA = 1");
    g().conexao.execute("UPDATE COMPRA SET COMPANHIA = 'NINGUEM' WHERE ID_COMPRA = 3");
    w->Adodc->Refresh();
    linha(w, 1);
    EXPECT_EQ(w->txtentrega->text(), "01/04/2026");
    linha(w, 3);
    EXPECT_EQ(w->txtentrega->text(), "__/__/____");
    EXPECT_EQ(w->cmb_cnpj_compra->text(), "");

    // The menu follows the toolbar in view.
    EXPECT_TRUE(w->mnimprimir->isVisible());
    EXPECT_FALSE(w->mnconfirmar->isVisible());
}

TEST_F(FrmCompraTest, NewPurchaseReservesTheNumberChecksItemsAndConfirms) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: NewPurchaseReservesTheNumberChecksItemsAndConfirms");
    const QString tabela = QStringLiteral("SUPERVISOR_COMPRA");
    g().conexao.execute("INSERT INTO SUPERVISOR_COMPRA (COMPRA, PRODUTO) VALUES ('9', 'VELHO')");
    F* w = abre();
    w->tlb_ButtonClick(F::BtIncluir);
    EXPECT_EQ(w->modo_pedido(), "I");
    EXPECT_EQ(w->itxtpedido->text(), "46");
    EXPECT_EQ(settings::le_contador(g().conexao, settings::Contador::Compra), 46);
    EXPECT_EQ(w->lfiltro2->text(), "0  Registro(s) ");
    EXPECT_EQ(w->itxttotalmovimento->text(), "");
    EXPECT_EQ(w->itxtnota->text(), "0");
    EXPECT_EQ(w->Mskdata->text(), "02/03/2026");
    EXPECT_TRUE(w->tlb->isHidden());
    EXPECT_TRUE(w->mnconfirmar->isVisible());

    // "Adicionar" refusals, in their order.
    struct Caso {
        const char* data;
        const char* companhia;
        const char* produto;
        const char* qtde;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"", "FORN", "A", "1", "A data do Pedido  deve ser informada!"},
        {"31/02/2026", "FORN", "A", "1", "A data do Pedido deve ser informada!"},
        {"02/03/2026", "", "A", "1", "A companhia deve ser informada!"},
        {"02/03/2026", "FORN", "", "1", "O produto deve ser informado!"},
        {"02/03/2026", "FORN", "A", "0", "A quantidade deve ser informada!"},
        {"02/03/2026", "NINGUEM", "A", "1", "Companhia não cadastrada!"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        dlg().clear();
        w->Mskdata->setText(QString::fromLatin1(k.data));
        w->icmbcompanhias->setText(QString::fromUtf8(k.companhia));
        w->icmbproduto->setText(QString::fromLatin1(k.produto));
        w->itxtqtde->setText(QString::fromLatin1(k.qtde));
        w->itxtpreco->setText("1,00");
        w->asImageCommand7_Click();
        EXPECT_EQ(dlg().lastMessage(), QString::fromUtf8(k.mensagem));
        EXPECT_EQ(w->lfiltro2->text(), "0  Registro(s) ");
    }
    // A cost of 0 asks; No writes nothing.
    dlg().clear();
    w->Mskdata->setText("02/03/2026");
    w->icmbcompanhias->setText("FORN");
    w->icmbcompanhias_LostFocus();
    item(w, "B", "2");
    w->itxtpreco->setText("0,00");
    dlg().answers = {ui::vbNo};
    w->asImageCommand7_Click();
    EXPECT_TRUE(dlg().saw("O preço não foi informado. Deseja continuar?"));
    EXPECT_EQ(w->lfiltro2->text(), "0  Registro(s) ");

    // Product lookup: cost, IPI, unit and the supplier's ICMS; value = cost x quantity.
    item(w, "A", "3");
    EXPECT_EQ(w->itxtpreco->text(), "2,50");
    EXPECT_EQ(w->itxtvalor->text(), "7,50");
    EXPECT_EQ(w->itxtipi->text(), "10,00");
    EXPECT_EQ(w->itxticms->text(), "18,00");
    EXPECT_EQ(w->itxtunidade->text(), "UN");
    EXPECT_FALSE(w->itxtunidade->isEnabled());
    w->itxtvalor->setText("200,00");
    w->asImageCommand7_Click();
    EXPECT_EQ(w->lfiltro2->text(), "1  Registro(s) ");
    EXPECT_EQ(w->itxttotalmovimento->text(), "220,00");
    EXPECT_EQ(w->icmbproduto->text(), "");
    item(w, "NOVO", "1");   // not registered: accepted, unit typeable
    EXPECT_TRUE(w->itxtunidade->isEnabled());
    w->itxtpreco->setText("5,00");
    w->Tlb2_ButtonClick(F::BtProximo);
    EXPECT_EQ(w->itxttotalmovimento->text(), "225,00");
    EXPECT_EQ(g().conexao.scalar("SELECT familia FROM SUPERVISOR_COMPRA WHERE PRODUTO = 'NOVO'").toString(), "Familia");
    EXPECT_EQ(g().conexao.scalar("SELECT COUNT(*) FROM SUPERVISOR_COMPRA WHERE PRODUTO = 'VELHO'").toInt(), 0);

    dlg().clear();
    dlg().answers = {ui::vbYes};
    w->Tlb2_ButtonClick(F::BtConfirmar);
    EXPECT_TRUE(dlg().saw("Confirmar esse Pedido ?"));
    EXPECT_FALSE(w->tlb->isHidden());
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_EQ(lista(w), (QStringList{"46:A", "46:NOVO"}));
    EXPECT_EQ(w->Lfiltro->text(), "2  Registro(s) ");
    EXPECT_EQ(w->lmovimento->text(), "Pendente");
    EXPECT_DOUBLE_EQ(contador("A"), 10);
    EXPECT_DOUBLE_EQ(g().conexao.scalar("SELECT MAX(totalnota) FROM COMPRA WHERE COMPRA = 46").toDouble(), 225);
    EXPECT_TRUE(w->asImageCommand7->isHidden());
}

// The supplier and CNPJ lists hold what begins with the text typed, a page
// at a time, of the suppliers and origins alone: a code typed completes from
// the register, the drop-down lists that beginning and a pick there is the
// purchase's supplier (its CNPJ shown on leaving); a CNPJ typed finds its
// supplier; the line stored carries the supplier chosen.
TEST_F(FrmCompraTest, FornecedorECnpjPorPrefixoPelasTeclas) {
    {
        const orv::db::EscopoDeTeste escopo("fixture: suppliers beyond one page of the lists, and customers");
        g().conexao.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
            "INSERT INTO companhia (Codigo, Razao, Fornecedor, Cliente, Origem, pessoa, CNPJ) "
            "SELECT printf('F%02d', i), printf('Fornecedor %02d', i), -1, 0, 0, '2', "
            "printf('50.000.0%02d/0001-00', i) FROM n"));
        g().conexao.execute(QStringLiteral(
            "INSERT INTO companhia (Codigo, Razao, Fornecedor, Cliente, Origem, pessoa, CNPJ) VALUES "
            "('F3Z', 'Cliente', 0, -1, 0, '2', '50.000.039/0001-99')"));
    }
    F* w = abre();
    ui::FlatCombo* companhia = w->icmbcompanhias;
    ui::FlatCombo* cnpj = w->cmb_cnpj_compra;
    EXPECT_EQ(companhia->count(), 40);   // a page, not the register
    w->tlb_ButtonClick(F::BtIncluir);
    test::janela_ativa(companhia);
    QTest::mouseClick(companhia->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(companhia->lineEdit(), QStringLiteral("f3"), Qt::NoModifier, 10);
    EXPECT_EQ(test::le(companhia), QStringLiteral("F30"));   // offered
    EXPECT_EQ(companhia->count(), 10);   // F30 to F39: the customer F3Z is no supplier
    QTest::keyClick(companhia, Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_TRUE(companhia->view()->isVisible());
    QTest::keyClick(companhia->view(), Qt::Key_Down);   // from F30, the entry shown
    QTest::keyClick(companhia->view(), Qt::Key_Return);
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(companhia->text(), QStringLiteral("F31"));
    EXPECT_EQ(cnpj->text(), QStringLiteral("50.000.031/0001-00"));

    QTest::mouseClick(cnpj->lineEdit(), Qt::LeftButton);
    cnpj->lineEdit()->selectAll();
    QTest::keyClicks(cnpj->lineEdit(), QStringLiteral("50.000.04"), Qt::NoModifier, 10);
    EXPECT_EQ(test::le(cnpj), QStringLiteral("50.000.040/0001-00"));
    EXPECT_EQ(cnpj->count(), 10);
    QTest::keyClicks(cnpj->lineEdit(), QStringLiteral("5"), Qt::NoModifier, 10);
    EXPECT_EQ(test::le(cnpj), QStringLiteral("50.000.045/0001-00"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);   // the offer taken
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(companhia->text(), QStringLiteral("F45"));

    item(w, "A", "1");
    w->itxtpreco->setText("1,00");
    w->asImageCommand7_Click();
    EXPECT_EQ(g().conexao.scalar("SELECT COMPANHIA FROM SUPERVISOR_COMPRA WHERE PRODUTO = 'A'").toString(), "F45");
}

TEST_F(FrmCompraTest, VoltarGivesTheNumberBackOnlyWhileTheCounterHoldsIt) {
    F* w = abre();
    w->tlb_ButtonClick(F::BtIncluir);
    ASSERT_EQ(w->itxtpedido->text(), "46");
    dlg().clear();
    w->Tlb2_ButtonClick(F::BtVoltar);   // no line: nothing asked
    EXPECT_TRUE(dlg().messages.empty());
    EXPECT_EQ(settings::le_contador(g().conexao, settings::Contador::Compra), 45);
    EXPECT_FALSE(w->tlb->isHidden());

    w->tlb_ButtonClick(F::BtIncluir);
    w->icmbcompanhias->setText("FORN");
    item(w, "A", "1");
    w->asImageCommand7_Click();
    item(w, "B", "2");
    w->asImageCommand7_Click();
    ASSERT_EQ(w->itxttotalmovimento->text(), "10,75");   // 2,75 + 8,00
    // "Excluir Item" deletes the selected line and the total follows the stored lines.
    w->TDBGrid2->setCurrentIndex(w->TDBGrid2->model()->index(0, 0));
    dlg().answers = {ui::vbYes};
    w->Tlb2_ButtonClick(F::BtExcluirItem);
    EXPECT_TRUE(dlg().saw("Tem certeza que deseja excluir este registro?"));
    EXPECT_EQ(w->lfiltro2->text(), "1  Registro(s) ");
    EXPECT_EQ(w->itxttotalmovimento->text(), "8,00");
    dlg().answers = {ui::vbNo};
    w->Tlb2_ButtonClick(F::BtVoltar);
    EXPECT_TRUE(dlg().saw("Pedido não concluido.\nDeseja cancelar esse Pedido?"));
    EXPECT_TRUE(w->tlb->isHidden());   // still typing
    // Another workstation starts a purchase: 46 is no longer given back.
    db::Connection outra = db::Connection::open(g().caminho_banco, false);
    settings::reserva_numero(outra, settings::Contador::Compra);
    dlg().answers = {ui::vbYes};
    w->Tlb2_ButtonClick(F::BtVoltar);
    EXPECT_EQ(settings::le_contador(g().conexao, settings::Contador::Compra), 47);
}

// Without a settings row (a new database, or one emptied), "Incluir" makes
// the row and numbers from it, so that the next purchase, on this
// workstation or another, never gets the same number again.
TEST_F(FrmCompraTest, NewPurchaseWithoutSettingsRowCreatesItAndNumbersOn) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: NewPurchaseWithoutSettingsRowCreatesItAndNumbersOn");
    g().conexao.execute("DELETE FROM preferencia");
    F* w = abre();
    w->tlb_ButtonClick(F::BtIncluir);
    EXPECT_EQ(w->itxtpedido->text(), "1");
    EXPECT_EQ(g().conexao.scalar("SELECT COUNT(*) FROM preferencia").toInt(), 1);
    EXPECT_EQ(settings::le_contador(g().conexao, settings::Contador::Compra), 1);
    db::Connection outra = db::Connection::open(g().caminho_banco, false);
    EXPECT_EQ(settings::reserva_numero(outra, settings::Contador::Compra), 2);
}

TEST_F(FrmCompraTest, AlteringAPendingLineReplacesItAndMovesTheCounters) {
    F* w = abre();
    linha(w, 1);
    w->menu_alterar_Click(1);   // the drop-down was never opened: nothing
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    w->tlb_ButtonDropDown();
    w->menu_alterar_Click(1);
    ASSERT_TRUE(w->FrameInclusao->isEnabled());
    EXPECT_FALSE(w->tlb->isEnabled());
    w->itxtqtde->setText("12,00");
    dlg().answers = {ui::vbYes};
    w->cmdalterar_Click();
    EXPECT_TRUE(dlg().saw("Registro Alterado."));
    EXPECT_TRUE(w->tlb->isEnabled());
    EXPECT_EQ(g().conexao.scalar("SELECT COUNT(*) FROM COMPRA WHERE ID_COMPRA = 1").toInt(), 0);
    EXPECT_DOUBLE_EQ(contador("A"), 9);   // 7 pending, 10 - 3 taken back, 12 - 3 added
    EXPECT_DOUBLE_EQ(g().conexao.scalar("SELECT QTDE_ENTREGUE FROM COMPRA WHERE COMPRA = 40").toDouble(), 3);

    // A received line cannot be altered.
    w->tlb_ButtonClick(F::BtFiltro);
    w->fcmbstatus->setText("RECEBIDO");
    w->Tlb3_ButtonClick(1);
    dlg().clear();
    w->menu_alterar_Click(1);
    EXPECT_EQ(dlg().lastMessage(), "O pedido já foi entregue não pode ser alterado.");
}

// The line opened with "Alterar Item" (purchase 45's, the list's last) is
// altered meanwhile on another workstation (its alteration stores the line
// anew): "Alterar" here writes nothing and says so; the panel closes and the
// list stands on purchase 45's line as stored now, shown in the panel, so
// that the next "Alterar Item" + "Alterar" changes that line and purchase 40
// keeps its own.
TEST_F(FrmCompraTest, ItemAlteradoEmOutraEstacaoNaoGravaEDiz) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: ItemAlteradoEmOutraEstacaoNaoGravaEDiz");
    F* w = abre();
    ASSERT_EQ(lista(w), (QStringList{"40:A", "45:B"}));
    linha(w, 3);
    w->tlb_ButtonDropDown();
    w->menu_alterar_Click(1);
    ASSERT_TRUE(w->FrameInclusao->isEnabled());
    {
        db::Connection outra = db::Connection::openFile(g().caminho_banco);
        outra.execute(QStringLiteral("UPDATE COMPRA SET ID_COMPRA = 103, QTDE = 6 WHERE ID_COMPRA = 3"));
    }
    w->itxtqtde->setText("2,00");
    dlg().answers = {ui::vbYes};
    w->cmdalterar_Click();
    EXPECT_TRUE(dlg().lastMessage().startsWith(QStringLiteral("Este item foi alterado ou excluído em outra estação")))
        << dlg().lastMessage().toStdString();
    EXPECT_FALSE(dlg().saw("Registro Alterado."));
    EXPECT_DOUBLE_EQ(g().conexao.scalar("SELECT QTDE FROM COMPRA WHERE COMPRA = 45").toDouble(), 6);
    EXPECT_DOUBLE_EQ(contador("A"), 7);
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_TRUE(w->tlb->isEnabled());
    db::Recordset& rs = w->Adodc->recordset();
    EXPECT_EQ(rs.value(QStringLiteral("ID_COMPRA")).toLongLong(), 103) << "the list read again, on purchase 45";
    EXPECT_EQ(w->itxtqtde->text(), QStringLiteral("6,00"));

    w->tlb_ButtonDropDown();
    w->menu_alterar_Click(1);
    ASSERT_TRUE(w->FrameInclusao->isEnabled());
    w->itxtqtde->setText("2,00");
    dlg().answers = {ui::vbYes};
    w->cmdalterar_Click();
    EXPECT_TRUE(dlg().saw("Registro Alterado."));
    EXPECT_EQ(g().conexao.scalar("SELECT group_concat(COMPRA || ':' || PRODUTO || ':' || QTDE, ' ') FROM "
                                 "(SELECT * FROM COMPRA WHERE STATUS = 'PENDENTE' ORDER BY COMPRA)")
                  .toString(),
              QStringLiteral("40:A:10.0 45:B:2.0"));
    EXPECT_DOUBLE_EQ(contador("A"), 7);
}

TEST_F(FrmCompraTest, AddingALineToAPendingPurchaseAndTheSupplierPicker) {
    F* w = abre();
    linha(w, 3);
    w->tlb_ButtonDropDown();
    w->menu_alterar_Click(2);   // "Incluir Item": the purchase's header, an empty item
    ASSERT_TRUE(w->FrameInclusao->isEnabled());
    EXPECT_EQ(w->itxtpedido->text(), "45");
    EXPECT_EQ(w->icmbproduto->text(), "");
    item(w, "A", "5");
    dlg().answers = {ui::vbYes};
    w->asFlatCommand9_Click();
    EXPECT_TRUE(dlg().saw("Deseja Incluir o Item?"));
    EXPECT_TRUE(dlg().saw("Registro Incluido."));
    EXPECT_DOUBLE_EQ(contador("A"), 12);
    EXPECT_EQ(g().conexao.scalar("SELECT COUNT(*) FROM COMPRA WHERE COMPRA = 45 AND totalnota = 17.75").toInt(), 2);

    // "+": an empty box opens the picker on no company; a chosen one comes back.
    w->tlb_ButtonClick(F::BtIncluir);
    QString entrada = "?";
    dlg().onModal["frmorc2"] = [&entrada](QWidget* janela) {
        entrada = qobject_cast<registers::frmorc2*>(janela)->entrada();
        qobject_cast<registers::frmorc2*>(janela)->entrega("ZECA");
        return 0;
    };
    w->Command2_Click();
    EXPECT_EQ(entrada, "");
    EXPECT_EQ(w->icmbcompanhias->text(), "ZECA");
    EXPECT_EQ(w->cmb_cnpj_compra->text(), "123.456.789-00");   // a person: its CPF
    EXPECT_EQ(w->itxticms->text(), "0,00");
    w->icmbcompanhias->setText("FORN");
    w->Command2_Click();
    EXPECT_EQ(entrada, "FORN");   // the picker opens on the registered company
    const size_t mostrados = dlg().modalShown.size();
    w->icmbcompanhias->setText("NINGUEM");
    w->Command2_Click();   // an unknown code shows nothing
    EXPECT_EQ(dlg().modalShown.size(), mostrados);
    EXPECT_EQ(w->icmbcompanhias->text(), "NINGUEM");
}

TEST_F(FrmCompraTest, CancelPanelNeedsTheRightAndItsBackButtonRestoresTheDetailPanel) {
    F* w = abre();
    g().usuario_atual = "MARIA";   // no row, no right
    w->tlb_ButtonClick(F::BtCancelar);
    EXPECT_EQ(dlg().lastMessage(), "Usuário sem permissão.");
    EXPECT_TRUE(w->asFlatFrame4->isHidden());
    g().usuario_atual = "SUPERVISOR";
    w->tlb_ButtonClick(F::BtCancelar);
    EXPECT_FALSE(w->asFlatFrame4->isHidden());
    EXPECT_FALSE(w->FrameGrid->isEnabled());
    w->asImageCommand5_Click();
    EXPECT_TRUE(w->asFlatFrame4->isHidden());
    EXPECT_TRUE(w->FrameGrid->isEnabled());
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    linha(w, 3);
    EXPECT_EQ(w->itxtpedido->text(), "45");   // the detail panel follows the list again
}

TEST_F(FrmCompraTest, SearchFilterAndBrowsing) {
    F* w = abre();
    w->Text2->setText(" *41 ");
    w->Text2_Enter();
    EXPECT_EQ(lista(w), (QStringList{"41:B"}));
    EXPECT_EQ(w->Lfiltro->text(), "1  Registro(s) Selecionado(s)");   // the count follows, the words stay
    EXPECT_EQ(w->Text2->text(), "");

    w->Text2->setText("porca, forn");
    w->Text2_Enter();
    EXPECT_EQ(lista(w), (QStringList{"45:B"}));
    EXPECT_EQ(w->Lfiltro->text(), "1  Registro(s) Selecionado(s)");

    w->tlb_ButtonClick(F::BtFiltro);
    EXPECT_FALSE(w->Tlb3->isHidden());
    EXPECT_FALSE(w->mnnovo->isVisible());
    w->Tlb3_ButtonClick(1);
    EXPECT_EQ(lista(w), (QStringList{"40:A", "41:B", "45:B"}));
    EXPECT_EQ(w->Lfiltro->text(), "3  Registro(s)");
    w->tlb_ButtonClick(F::BtFiltro);
    EXPECT_EQ(w->cmbvenda->count(), 2);   // emptied before it is filled again
    w->fcmbstatus->setText("pendente");
    w->Tlb3_ButtonClick(1);
    EXPECT_EQ(w->Lfiltro->text(), "2  Registro(s) - Filtro Ativo");
    w->tlb_ButtonClick(F::BtFiltro);
    w->txtmovimento1->setText("x");
    w->Tlb3_ButtonClick(1);
    EXPECT_FALSE(w->FrmFiltro->isHidden());   // refused: the panel stays open
    w->Tlb3_ButtonClick(2);
    EXPECT_EQ(w->txtmovimento1->text(), "");
    w->Tlb3_ButtonClick(3);
    EXPECT_EQ(w->Lfiltro->text(), "2  Registro(s) - Filtro Ativo");

    linha(w, 1);
    w->asFlatCommand5_Click();   // 40 -> 41 (received lines too)
    EXPECT_EQ(lista(w), (QStringList{"41:B"}));
    EXPECT_EQ(w->lmovimento->text(), "Recebido");
    w->asFlatCommand5_Click();   // 42 to 44 are tried first
    EXPECT_EQ(lista(w), (QStringList{"45:B"}));
    w->asFlatCommand3_Click();
    EXPECT_EQ(lista(w), (QStringList{"40:A"}));
    EXPECT_EQ(w->Lfiltro->text(), "1  Registro(s) ");
}

TEST_F(FrmCompraTest, MenuItemsPressTheButtonsTheyName) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: MenuItemsPressTheButtonsTheyName");
    F* w = abre();
    linha(w, 1);
    g().conexao.execute("UPDATE COMPRA SET COMPANHIA = 'NINGUEM' WHERE ID_COMPRA = 1");
    w->Adodc->Refresh();
    linha(w, 1);
    w->mnnota->trigger();   // "Nota Filcal" -> "Faturar - Nota Fiscal"
    EXPECT_EQ(dlg().lastMessage(), "Cliente não cadastrado!");

    linha(w, 3);
    QString tipo;
    dlg().onModal["FrmGeraprestacao"] = [&tipo](QWidget* d) {
        tipo = qobject_cast<finance::FrmGeraprestacao*>(d)->abertura().tipo_conta;
        EXPECT_EQ(d->findChild<QLineEdit*>("TxtPedido")->text(), "45");
        EXPECT_EQ(d->findChild<QLineEdit*>("txtValor")->text(), "4,00");
        return 0;
    };
    w->mngerarcontas->trigger();   // "Gerar Contas" -> "Contas"
    EXPECT_EQ(tipo, "PAGAR");
    ASSERT_FALSE(dlg().modalShown.empty());
    EXPECT_EQ(dlg().modalShown.back(), "FrmGeraprestacao");

    // "Imprimir": exactly the listed lines, in the list's order.
    dlg().onModal["Imprimir"] = [](QWidget*) { return 0; };
    w->mnimprimir->trigger();
    const auto& p = test::dialogs().impressao;
    EXPECT_EQ(p.tela, "frmcompra");
    db::Recordset rs = g().conexao.open(p.sql, p.parametros);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text("COMPRA");
    EXPECT_EQ(r, (QStringList{"45"}));   // line 1's supplier is not registered

    w->mnvoltar->trigger();   // "Voltar" in the list -> "Sair": the window closes
    EXPECT_EQ(ui::Forms::find(QStringLiteral("frmcompra")), nullptr);
}

// What is typed in the purchase's product and supplier boxes is what the
// line stores: a beginning is kept as typed (the purchase takes a code not
// registered), never completed into the code it begins; an exact code wins
// over the longer ones; the code offered goes in only when taken (End); a
// supplier's beginning is refused. Real keys, the work table's line checked.
TEST_F(FrmCompraTest, CodigoDigitadoEOQueACompraGuarda) {
    {
        const orv::db::EscopoDeTeste escopo("fixture: codes that begin others");
        g().conexao.executeScript(QStringLiteral(
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, CUSTO) VALUES ('CAD01', 'Cadeira', 'UN', 3), "
            "('1000', 'Mil', 'UN', 3), ('100', 'Cem', 'UN', 3), ('10', 'Dez', 'UN', 3);"));
    }
    const struct {
        const char* nome;
        const char* fornecedor;
        const char* digitado;
        bool toma;              // End pressed: the offer taken
        const char* guardado;   // the line's PRODUTO; empty: refused with `mensagem`
        const char* mensagem;
    } casos[] = {
        {"comeco guardado como digitado", "FORN", "CA", false, "CA", ""},
        {"exato ao lado dos mais longos", "FORN", "10", false, "10", ""},
        {"oferta tomada pelo End", "FORN", "CA", true, "CAD01", ""},
        {"comeco do fornecedor recusado", "FO", "10", false, "", "Companhia não cadastrada!"},
    };
    F* w = abre();
    w->tlb_ButtonClick(F::BtIncluir);
    const QString tabela = QStringLiteral("SUPERVISOR_COMPRA");
    auto linhas = [&] { return g().conexao.scalar("SELECT count(*) FROM " + tabela).toInt(); };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        dlg().clear();
        const int antes = linhas();
        test::digita(w->icmbcompanhias, QString::fromUtf8(k.fornecedor));
        test::digita(w->icmbproduto, QString::fromUtf8(k.digitado), test::Depois::Fica);
        if (k.toma) test::tecla(w, Qt::Key_End);
        test::tecla(w, Qt::Key_Tab);
        test::digita(w->itxtqtde, QStringLiteral("1"));
        test::digita(w->itxtpreco, QStringLiteral("1,00"));
        test::clica(w->asImageCommand7);
        const QString guardado = QString::fromUtf8(k.guardado);
        if (guardado.isEmpty()) {
            EXPECT_EQ(dlg().lastMessage(), QString::fromUtf8(k.mensagem));
            EXPECT_EQ(linhas(), antes);
        } else {
            EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
            EXPECT_EQ(linhas(), antes + 1);
            EXPECT_EQ(g().conexao.scalar("SELECT PRODUTO FROM " + tabela + " ORDER BY rowid DESC LIMIT 1").toString(),
                      guardado);
        }
    }
}

// A purchase with a line not confirmed, left by Escape, the close box or
// Alt+F4: "Pedido não concluido." is asked; "Não" keeps the entry and its
// line; "Sim" abandons it, the number given back: Escape goes back to the
// list, the close box and Alt+F4 close the window.
TEST_F(FrmCompraTest, SairComLinhaPerguntaENaoGuardaALinha) {
    for (const test::Saida s : test::kSaidas) {
        SCOPED_TRACE(test::nome_da_saida(s));
        F* w = abre();
        QPointer<F> guarda(w);
        test::janela_ativa(w);
        w->tlb_ButtonClick(F::BtIncluir);
        w->icmbcompanhias->setText("FORN");
        item(w, "A", "1");
        w->asImageCommand7_Click();
        ASSERT_EQ(w->lfiltro2->text(), "1  Registro(s) ") << dlg().lastMessage().toStdString();

        dlg().clear();
        dlg().answers = {ui::vbNo};
        test::sai(w, s);
        EXPECT_EQ(dlg().lastMessage(), "Pedido não concluido.\nDeseja cancelar esse Pedido?");
        ASSERT_TRUE(guarda && guarda->isVisible()) << "the window closed on \"Não\"";
        EXPECT_TRUE(w->tlb->isHidden());   // still typing
        EXPECT_EQ(w->lfiltro2->text(), "1  Registro(s) ");

        dlg().answers = {ui::vbYes};
        test::sai(w, s);
        EXPECT_EQ(settings::le_contador(g().conexao, settings::Contador::Compra), 45);
        if (s == test::Saida::Escape) {
            ASSERT_TRUE(guarda && guarda->isVisible());
            EXPECT_FALSE(w->tlb->isHidden());
            test::sai(w, s);
        }
        EXPECT_TRUE(!guarda || !guarda->isVisible()) << "the window stayed";
        if (guarda) guarda->Unload();
        QApplication::processEvents();
    }
}

} // namespace
