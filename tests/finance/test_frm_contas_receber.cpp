// The receivables window wired through the scripted dialogs: the load's
// list, footers and marks; receiving with the difference entry; a list row
// received on another workstation first; cancelling; the field checks of
// "Confirmar"; the filter with its count label; the search; the marks; the
// print hand-over.
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPointer>
#include <QToolBar>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "finance/frm_contas_receber.h"
#include "finance/frmgeraprestacao.h"
#include "finance/regras/receber.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "reports/dados_relatorio.h"
#include "core/impressao.h"
#include <QDir>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFile>
#include "janela_contas_fixture.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;
using F = orv::finance::Frm_Contas_Receber;

namespace {

// Each test starts from four receivables: 1 and 2 are open, 3 is cancelled and 4 is received. The
// rows differ in amount, seller and due date, so a list or a total alone shows which rows a step
// has picked up.
class FrmContasReceberTest : public test::JanelaContasTest<F> {
protected:
    FrmContasReceberTest() : JanelaContasTest("Frm_Contas_Receber", "receber") {}

    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        // Flag columns hold -1 for yes and 0 for no. ALFA and BETA are customers, LOJA is an
        // origin, and the document CARTAO is the card one. Cod_Status is 1 for an open row, 3 for
        // a received one and 5 for a cancelled one. Many expected numbers below are sums of these
        // amounts, so changing a row here changes the results of several tests.
        g().conexao.executeScript(QStringLiteral(
            "INSERT INTO companhia (Cod_Comp, Codigo, Razao, CLIENTE, Origem, CNPJ) VALUES"
            " (1, 'ALFA', 'Alfa Ltda', -1, 0, '11.111.111/0001-11'), (2, 'BETA', 'Beta SA', -1, 0, NULL),"
            " (3, 'LOJA', 'Loja', 0, -1, NULL);"
            "INSERT INTO caixa (Cod_Caixa, Caixa, saldo) VALUES (1, 'BANCO', 1000);"
            "INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'VENDAS', 'BALCAO');"
            "INSERT INTO documento (Cod_Documento, Documento, CARTAO) VALUES (1, 'BOLETO', 0), (2, 'CARTAO', -1);"
            "INSERT INTO receber (id_receber, Vencimento, emissao, Cod_Comp, Cod_Origem, Cod_Caixa, Cod_Categ,"
            " Documento, Cod_Status, Valor, Selecionado, VENDEDOR_VENDA) VALUES"
            " (1, '2026-03-01', '2026-02-01', 1, 3, 1, 1, 1, 1, 1234.5, 0, 'ZE'),"
            " (2, '2026-03-10', '2026-02-10', 2, 3, 1, 1, 1, 1, 100, 0, 'ANA'),"
            " (3, '2026-02-01', '2026-01-01', 2, 3, 1, 1, 1, 5, 70, 0, 'ANA'),"
            " (4, '2026-01-15', '2026-01-01', 1, 3, 1, 1, 1, 3, 30, 0, 'ZE');"));
    }

    // The query has no WHERE clause because the fixture holds a single cash account; a second one
    // would make the value read here ambiguous.
    double saldo() { return g().conexao.scalar(QStringLiteral("SELECT saldo FROM caixa")).toDouble(); }
};

TEST_F(FrmContasReceberTest, LoadListsOpenRowsMarksThemAndShowsTheRowInHand) {
    F* w = abre();
    EXPECT_EQ(w->caption(), QStringLiteral("Contas à Receber"));
    EXPECT_EQ(ids(w), (QList<int>{1, 2}));
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("2  Registro(s) Selecionado(s)"));
    // The total is that of the open rows, 1234.50 + 100 = 1334.50; the cancelled 70 and the
    // received 30 are left out.
    EXPECT_EQ(w->RodapeValor->text(), QStringLiteral("R$ 1.334,50"));
    EXPECT_EQ(w->RodapeSelecionado->text(), QStringLiteral("2"));
    // Loading marks the whole table, including rows 3 and 4 that are not listed, while the footer
    // above counts just the two listed rows.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT count(*) FROM receber WHERE Selecionado = -1")).toInt(), 4);
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_FALSE(w->Tlb2->isVisibleTo(w));
    EXPECT_FALSE(w->botao(w->tlb, F::BtDetalhe)->isVisible());
    // The designed columns, in order, with the keys hidden after them.
    const QList<core::ColunaGrade> colunas = w->TDBGrid1->colunasLayout();
    // This has to stop the test when it fails, since the fixed positions up to 27 are read next.
    // From position 28 on, each column must be hidden.
    ASSERT_GE(colunas.size(), 28);
    EXPECT_EQ(colunas.at(3).titulo, QStringLiteral("Valor"));
    EXPECT_EQ(colunas.at(26).titulo, QStringLiteral("Selecionado"));
    EXPECT_EQ(colunas.at(27).titulo, QStringLiteral("Origem"));
    for (int i = 28; i < colunas.size(); ++i) EXPECT_TRUE(colunas.at(i).oculta) << colunas.at(i).campo.toStdString();

    linha(w, 1);
    EXPECT_EQ(w->MskVencimento->text(), QStringLiteral("01/03/2026"));
    EXPECT_EQ(w->cmbcompanhia->text(), QStringLiteral("ALFA"));
    EXPECT_EQ(w->cmborigem->text(), QStringLiteral("LOJA"));
    EXPECT_EQ(w->txtValor->text(), QStringLiteral("1.234,50"));
    // The fixture gives no VALOR_ORIGINAL, so the field shows zero and not a copy of the amount.
    EXPECT_EQ(w->txtvalororiginal->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->TxtStatus->text(), QStringLiteral("A RECEBER"));
    EXPECT_EQ(w->modo(), QStringLiteral("C"));
    EXPECT_EQ(w->id_conta(), 1);
    // The company lists offer customers and origins.
    EXPECT_GE(w->cmborigem->findText(QStringLiteral("LOJA")), 0);
    // findText gives -1 for a missing entry. ALFA has Origem 0 and so must be absent here,
    // although it is a valid customer.
    EXPECT_LT(w->cmborigem->findText(QStringLiteral("ALFA")), 0);
}

// The cheque mark is shown as a word; the row keeps -1 and the data frame
// reads it as ticked, also after the list is read again.
TEST_F(FrmContasReceberTest, ChequeColumnShowsSimOrNao) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ChequeColumnShowsSimOrNao");
    g().conexao.execute(QStringLiteral("UPDATE receber SET Cheque = -1, Num_Cheque = '000123' WHERE id_receber = 1"));
    F* w = abre();
    // The number passed to celula is the row's id_receber, not its place in the list. The call
    // also moves the grid to that row, which is why the check box below follows it without a
    // separate linha call.
    EXPECT_EQ(celula(w, 1, QStringLiteral("cheque")), QStringLiteral("Sim"));
    EXPECT_TRUE(w->ChkCheque->isChecked());
    EXPECT_EQ(celula(w, 2, QStringLiteral("cheque")), QStringLiteral("Não"));
    EXPECT_FALSE(w->ChkCheque->isChecked());
    // The search reads the list again and puts row 2 ahead of row 1, so the word must still belong
    // to the right row after the order has changed.
    w->Text1->setText(QStringLiteral("boleto"));
    w->Text1_Enter();
    EXPECT_EQ(celula(w, 1, QStringLiteral("cheque")), QStringLiteral("Sim"));
    EXPECT_EQ(celula(w, 3, QStringLiteral("cheque")), QStringLiteral("Não"));
    // The words exist in the grid alone; the table must keep the numeric flag.
    EXPECT_EQ(coluna(1, "Cheque").toInt(), -1);
    EXPECT_EQ(coluna(3, "Cheque").toInt(), 0);
}

// Receives 60 of the 100 due on row 2. The row becomes received at 60, the cash account goes from
// 1000 to 1060, and the remaining 40 becomes a new open row that keeps the due date of 10 March.
TEST_F(FrmContasReceberTest, PartialReceiptBooksTheDifferenceAsANewOpenRow) {
    F* w = abre();
    linha(w, 2);
    w->tlb_ButtonClick(F::BtReceber);
    ASSERT_EQ(w->modo(), QStringLiteral("R"));
    EXPECT_TRUE(w->FrameInclusao->isEnabled());
    // The masked box returns its placeholders and slashes as text, so these are stripped before
    // testing that no receipt date has been proposed.
    EXPECT_TRUE(w->MskRecebimento->text().remove(QLatin1Char('_')).remove(QLatin1Char('/')).isEmpty());
    w->MskRecebimento->setText(QStringLiteral("12/03/2026"));
    w->txtValor->setText(QStringLiteral("60,00"));
    // The first Yes is for the receipt itself and the second for booking the difference, which is
    // asked because 60 is less than the stored 100.
    dlg().answers = {ui::vbYes, ui::vbYes};
    w->Tlb2_ButtonClick(1);
    EXPECT_TRUE(dlg().saw(QStringLiteral("Confirma o Recebimento dessa Conta?")));
    EXPECT_TRUE(dlg().saw(QStringLiteral("Laçar conta com a diferença entre o Valor Original e o Valor Recebido?")));
    EXPECT_EQ(coluna(2, "Cod_Status").toInt(), StatusRecebido);
    EXPECT_DOUBLE_EQ(coluna(2, "Valor").toDouble(), 60);
    // The receipt overwrites the original value with the amount received; the former 100 survives
    // only as the sum of the two rows, 60 + 40.
    EXPECT_DOUBLE_EQ(coluna(2, "VALOR_ORIGINAL").toDouble(), 60);
    EXPECT_DOUBLE_EQ(saldo(), 1060);
    // The new row's key is not known beforehand, but it is the highest one because the fixture
    // stops at 4.
    const int novo = g().conexao.scalar(QStringLiteral("SELECT max(id_receber) FROM receber")).toInt();
    EXPECT_EQ(coluna(novo, "Cod_Status").toInt(), StatusAReceber);
    EXPECT_DOUBLE_EQ(coluna(novo, "Valor").toDouble(), 40);
    EXPECT_TRUE(coluna(novo, "Recebimento").isNull());
    EXPECT_EQ(coluna(novo, "Vencimento").toString(), QStringLiteral("2026-03-10"));
    EXPECT_FALSE(coluna(novo, "Extenso").toString().isEmpty());
    // Back to the list, which no longer holds the received row. The grid
    // stands on the row the list's buttons act on, and the fields show it.
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_TRUE(w->tlb->isVisibleTo(w));
    ASSERT_TRUE(w->TDBGrid1->currentIndex().isValid());
    EXPECT_EQ(w->TDBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(w->id_conta(), 1);
    EXPECT_EQ(w->MskVencimento->text(), QStringLiteral("01/03/2026"));
    EXPECT_EQ(ids(w), (QList<int>{1, novo}));

    // Answering No to the receipt's question writes nothing.
    linha(w, 1);
    w->tlb_ButtonClick(F::BtReceber);
    w->MskRecebimento->setText(QStringLiteral("12/03/2026"));
    // The amount of row 1 is left as it was, so the receipt's question is the one to answer. After
    // No the data frame stays open for another try.
    dlg().answers = {ui::vbNo};
    w->Tlb2_ButtonClick(1);
    EXPECT_EQ(coluna(1, "Cod_Status").toInt(), StatusAReceber);
    EXPECT_TRUE(w->FrameInclusao->isEnabled());
}

// The receipt and the difference entry are saved separately. When the second write fails, the
// first must stand, and the window must move to inclusion mode with the 40 still to be booked, so
// that confirming again does not receive the row twice.
TEST_F(FrmContasReceberTest, FailedDifferenceEntryKeepsTheReceiptAndWaitsForAnotherConfirm) {
    {
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        // The condition on 40 singles out the difference row, 100 - 60, so the update of row 2 and
        // the cash account is not disturbed. The enclosing block ends the fixture's write scope
        // before the window does its own writing.
        g().conexao.execute(QStringLiteral("CREATE TRIGGER falha_diferenca BEFORE INSERT ON receber WHEN NEW.Valor = 40 "
                                           "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END"));
    }
    F* w = abre();
    linha(w, 2);
    w->tlb_ButtonClick(F::BtReceber);
    w->MskRecebimento->setText(QStringLiteral("12/03/2026"));
    w->txtValor->setText(QStringLiteral("60,00"));
    dlg().answers = {ui::vbYes, ui::vbYes};
    w->Tlb2_ButtonClick(1);
    EXPECT_TRUE(dlg().lastMessage().startsWith(QStringLiteral("Erro número #"))) << dlg().lastMessage().toStdString();
    EXPECT_EQ(coluna(2, "Cod_Status").toInt(), StatusRecebido);
    EXPECT_DOUBLE_EQ(saldo(), 1060);
    // Mode I, in place of R, is what makes the next confirm insert the remaining row and not
    // repeat the receipt.
    EXPECT_EQ(w->modo(), QStringLiteral("I"));
    EXPECT_TRUE(w->FrameInclusao->isEnabled());
    EXPECT_EQ(w->txtValor->text(), QStringLiteral("40,00"));
    // A transaction left open by the failed insert would hold up the retry below and could take
    // later writes with it.
    EXPECT_FALSE(g().conexao.inTransaction());

    {
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        g().conexao.execute(QStringLiteral("DROP TRIGGER falha_diferenca"));
    }
    // Messages are cleared so that the empty list checked after the retry proves that it neither
    // asked a question nor reported an error.
    dlg().clear();
    w->Tlb2_ButtonClick(1);
    EXPECT_TRUE(dlg().messages.empty());
    // Exactly one row is expected: the refused attempt left nothing behind and the retry inserted
    // once.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT count(*) FROM receber WHERE Valor = 40 AND Cod_Status = 1 "
                                                "AND Recebimento IS NULL")).toInt(), 1);
    // The new row is still to be received, so the balance keeps the 60 booked by the first confirm
    // and gains nothing more.
    EXPECT_DOUBLE_EQ(saldo(), 1060);
    EXPECT_TRUE(w->FrameInclusao->isEnabled());   // the data frame stays open, emptied
    EXPECT_EQ(w->txtValor->text(), QStringLiteral("0,00"));
}

TEST_F(FrmContasReceberTest, RowReceivedOnAnotherWorkstationFirstStopsTheReceipt) {
    F* w = abre();
    linha(w, 2);
    w->tlb_ButtonClick(F::BtReceber);
    w->MskRecebimento->setText(QStringLiteral("12/03/2026"));

    // A second connection to the same database file plays the other workstation. It receives row 2
    // after this window has taken it up, so the window goes on with a state that is out of date.
    db::Connection outra = db::Connection::openFile(g().caminho_banco);
    DadosReceber d;
    d.vencimento = d.emissao = d.recebimento = QDate(2026, 3, 10);
    d.cod_comp = 2;
    d.cod_origem = 3;
    d.cod_caixa = 1;
    d.cod_categ = 1;
    d.documento = 1;
    d.valor = 100;
    ASSERT_EQ(recebe_receber(outra, 2, d, {}), ResultadoReceber::Feito);

    dlg().answers = {ui::vbYes};
    w->Tlb2_ButtonClick(1);
    // The user's Yes is not enough: the state has to be checked against the database when the
    // receipt is written, not against the list loaded earlier.
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("A conta deve está Pendente para ser Recebida."));
    // The other connection raised the balance from 1000 to 1100; a second booking would have made
    // it 1200.
    EXPECT_DOUBLE_EQ(saldo(), 1100);   // counted once
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    // The refusal also reads the list again, which drops row 2 now that it is received.
    EXPECT_EQ(ids(w), (QList<int>{1}));
}

TEST_F(FrmContasReceberTest, ConfirmChecksEachFieldInTurn) {
    struct Caso {
        std::function<void(F*)> muda;
        const char* mensagem;
    };
    // Each case spoils one field of an otherwise valid row, so the message can come from that
    // field alone. 31/02/2026 has the shape of a date but is not in the calendar and must be
    // refused like a missing one. Ticking the cheque box is enough to fail because row 1 has no
    // cheque number.
    const QList<Caso> casos = {
        {[](F* w) { w->MskVencimento->setText(QStringLiteral("31/02/2026")); }, "Data de Vencimento deve ser informada!"},
        {[](F* w) { w->CMBCAIXA->setText(QString()); }, "O Caixa deve ser informado!"},
        {[](F* w) { w->ChkCheque->setChecked(true); }, "O número do cheque deve ser informado!"},
        {[](F* w) { w->CMBCAIXA->setText(QStringLiteral("NENHUM")); }, "Caixa não cadastrado!"},
        {[](F* w) { w->cmborigem->setText(QStringLiteral("XX")); }, "Origem não cadastrada!"},
        {[](F* w) { w->CmbSubCategoria->setText(QStringLiteral("OUTRA")); }, "Categoria não cadastrada!"},
    };
    F* w = abre();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        // Taking the row up afresh brings back its stored values, so the field spoiled by the
        // previous case does not reach this one.
        linha(w, 1);
        w->tlb_ButtonClick(F::BtAlterar);
        ASSERT_EQ(w->modo(), QStringLiteral("A"));
        k.muda(w);
        dlg().clear();
        w->Tlb2_ButtonClick(1);
        EXPECT_EQ(dlg().lastMessage(), QString::fromUtf8(k.mensagem));
        EXPECT_TRUE(w->FrameInclusao->isEnabled());
        // Button 2 gives up the alteration and returns to the list. Without it the next round
        // would start with the data frame still open.
        w->Tlb2_ButtonClick(2);
    }
    EXPECT_TRUE(coluna(1, "Usuario").isNull());   // nothing written

    // A clean alteration writes and goes back to the list.
    linha(w, 1);
    w->tlb_ButtonClick(F::BtAlterar);
    w->txtNDoc->setText(QStringLiteral("NF 9"));
    dlg().clear();
    w->Tlb2_ButtonClick(1);
    EXPECT_TRUE(dlg().messages.empty());
    EXPECT_EQ(coluna(1, "NDoc").toString(), QStringLiteral("NF 9"));
    EXPECT_DOUBLE_EQ(coluna(1, "Valor").toDouble(), 1234.5);
    // The fixture left this column unset; saving an alteration of an open row fills it with the
    // current amount.
    EXPECT_DOUBLE_EQ(coluna(1, "VALOR_ORIGINAL").toDouble(), 1234.5);
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
}

TEST_F(FrmContasReceberTest, CancelAndTheCancelledAndReceivedRowsOfAFilter) {
    F* w = abre();
    // The filter lists every state but the cancelled ones.
    w->tlb_ButtonClick(F::BtFiltro);
    EXPECT_TRUE(w->FrmFiltro->isVisibleTo(w));
    w->Tlb3_ButtonClick(Frm_Contas_Receber::Bt3Confirmar);
    // The order is by due date: 15 January, 1 March, 10 March. The received row 4 joins the open
    // ones and the cancelled row 3 stays out.
    EXPECT_EQ(ids(w), (QList<int>{4, 1, 2}));
    // With no criterion filled in, the label gives the count without the "Filtro Ativo" ending
    // that appears further down. The total is 30 + 1234.50 + 100 = 1364.50.
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("3  Registro(s)"));
    EXPECT_EQ(w->RodapeValor->text(), QStringLiteral("R$ 1.364,50"));
    EXPECT_FALSE(w->FrmFiltro->isVisibleTo(w));

    // Cancelling a received row takes its amount off the cash account.
    linha(w, 4);
    EXPECT_FALSE(w->MskVencimento->isEnabled());   // a received row is locked
    dlg().answers = {ui::vbYes};
    w->tlb_ButtonClick(F::BtCancelar);
    EXPECT_EQ(coluna(4, "Cod_Status").toInt(), StatusCancelado);
    // Row 4 had brought in 30, so cancelling it leaves 1000 - 30 = 970.
    EXPECT_DOUBLE_EQ(saldo(), 970);
    // The totals follow the list read again, which the cancelled row has left.
    EXPECT_EQ(w->RodapeValor->text(), QStringLiteral("R$ 1.334,50"));

    // Filtering on "CANCELADO" lists them; cancelling again is refused.
    w->tlb_ButtonClick(F::BtFiltro);
    w->CmbStatus->setText(QStringLiteral("CANCELADO"));
    // The seller matters here: row 4 has just been cancelled too, but it belongs to ZE, so ANA
    // leaves row 3 alone in the list.
    w->cmbvendedor->setText(QStringLiteral("ANA"));
    w->Tlb3_ButtonClick(Frm_Contas_Receber::Bt3Confirmar);
    EXPECT_EQ(ids(w), (QList<int>{3}));
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("1  Registro(s) - Filtro Ativo"));
    linha(w, 3);
    dlg().clear();
    w->tlb_ButtonClick(F::BtCancelar);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Esta conta já está cancelada!"));
    // Row 3 is worth 70, so a second cancellation that got through would show in the balance.
    EXPECT_DOUBLE_EQ(saldo(), 970);
    w->tlb_ButtonClick(F::BtAlterar);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Contas Canceladas não podem ser alteradas!"));

    // "Limpar Filtro" keeps the seller.
    w->tlb_ButtonClick(F::BtFiltro);
    w->Tlb3_ButtonClick(Frm_Contas_Receber::Bt3LimparFiltro);
    EXPECT_TRUE(w->CmbStatus->text().isEmpty());
    EXPECT_EQ(w->cmbvendedor->text(), QStringLiteral("ANA"));
    w->Tlb3_ButtonClick(Frm_Contas_Receber::Bt3Cancelar);
    EXPECT_TRUE(w->tlb->isVisibleTo(w));
}

TEST_F(FrmContasReceberTest, SearchMarksAndPrint) {
    F* w = abre();
    // The spaces and lower case are deliberate: the text is trimmed and matched in part, without
    // regard to case, against the state's name. It finds a row that the opening list had left out.
    w->Text1->setText(QStringLiteral(" cancel "));
    w->Text1_Enter();
    EXPECT_EQ(ids(w), (QList<int>{3}));
    EXPECT_TRUE(w->Text1->text().isEmpty());
    EXPECT_EQ(w->RodapeValor->text(), QStringLiteral("R$ 70,00"));

    w->Text1->setText(QStringLiteral("boleto"));
    w->Text1_Enter();
    // The four rows share the document BOLETO. A search lists them from the latest due date to the
    // earliest, the reverse of the filter's order.
    EXPECT_EQ(ids(w), (QList<int>{2, 1, 3, 4}));
    EXPECT_EQ(w->RodapeSelecionado->text(), QStringLiteral("4"));

    // Two double-clicks bring the mark, the total and the count back.
    linha(w, 2);
    // The double-click flips the mark in the table as well as in the footers. The total adds up
    // the marked rows of the list: 1434.50 with the four of them, and 1334.50 once the 100 of row
    // 2 is out.
    w->TDBGrid1_DblClick();
    EXPECT_EQ(coluna(2, "Selecionado").toInt(), 0);
    EXPECT_EQ(w->RodapeSelecionado->text(), QStringLiteral("3"));
    EXPECT_EQ(w->RodapeValor->text(), QStringLiteral("R$ 1.334,50"));
    // The same row must stay in hand after the refresh, or the second double-click would flip the
    // mark of another one.
    EXPECT_EQ(w->id_conta(), 2);
    w->TDBGrid1_DblClick();
    EXPECT_EQ(coluna(2, "Selecionado").toInt(), -1);
    EXPECT_EQ(w->RodapeSelecionado->text(), QStringLiteral("4"));
    EXPECT_EQ(w->RodapeValor->text(), QStringLiteral("R$ 1.434,50"));

    confere_impressao(w, QStringLiteral("BETA"));
}

TEST_F(FrmContasReceberTest, FieldLookupsOnLeaving) {
    F* w = abre();
    linha(w, 1);
    w->tlb_ButtonClick(F::BtAlterar);
    // A card document shows the card box; another type hides and empties it.
    w->CmbDocumento->setText(QStringLiteral("CARTAO"));
    // Setting the text from code does not move the focus, so the handler that reacts to leaving
    // the field is called by hand, here and for the category below.
    w->CmbDocumento_LostFocus();
    EXPECT_TRUE(w->cmbcartao->isVisibleTo(w));
    w->cmbcartao->setText(QStringLiteral("VISA"));
    w->CmbDocumento->setText(QStringLiteral("BOLETO"));
    w->CmbDocumento_LostFocus();
    EXPECT_FALSE(w->cmbcartao->isVisibleTo(w));
    EXPECT_TRUE(w->cmbcartao->text().isEmpty());
    // The CNPJ as stored finds its company; other punctuation finds nothing.
    w->cmbcompanhia->setText(QString());
    w->cmb_cnpj_cr->setText(QStringLiteral("11111111000111"));
    // This raises the control's own event and does not call a handler, so the test also covers the
    // wiring between the combo and the form.
    emit ui::Eventos::de(w->cmb_cnpj_cr)->LostFocus();
    EXPECT_TRUE(w->cmbcompanhia->text().isEmpty());
    w->cmb_cnpj_cr->setText(QStringLiteral("11.111.111/0001-11"));
    emit ui::Eventos::de(w->cmb_cnpj_cr)->LostFocus();
    EXPECT_EQ(w->cmbcompanhia->text(), QStringLiteral("ALFA"));
    // The category's subcategories replace the list and keep the text.
    w->CmbSubCategoria->setText(QStringLiteral("XX"));
    w->CmbCategoria->setText(QStringLiteral("VENDAS"));
    w->CmbCategoria_LostFocus();
    // VENDAS has the single subcategory BALCAO. The typed XX is not in the refilled list and yet
    // must not be wiped.
    EXPECT_EQ(w->CmbSubCategoria->count(), 1);
    EXPECT_EQ(w->CmbSubCategoria->text(), QStringLiteral("XX"));
    // A name chosen in "Razão" fills the filter's company code.
    w->Fcmbrazao->setText(QStringLiteral("Beta SA"));
    w->Fcmbrazao_Click();
    EXPECT_EQ(w->FCmbCompanhia->text(), QStringLiteral("BETA"));
}

TEST_F(FrmContasReceberTest, AmountKeysAndDateLabels) {
    F* w = abre();
    linha(w, 1);
    w->tlb_ButtonClick(F::BtAlterar);
    w->txtValor->setText(QString());
    // The characters arrive one at a time, as from a keyboard. The leading minus and the digits
    // pass, the letter is dropped, and of the point and the two commas a single decimal comma
    // remains, giving -12,50.
    for (QChar ch : QStringLiteral("-1a2.,5,0")) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w->txtValor, &tecla);
    }
    EXPECT_EQ(w->txtValor->text(), QStringLiteral("-12,50"));
    // Leaving the alteration puts the window back into browsing, the state that the first label
    // click below depends on.
    w->Tlb2_ButtonClick(2);

    // A data-frame label does nothing while browsing; a filter label always
    // writes the picked date (today when the picker is left without one).
    g().data_hoje = QDate(2026, 4, 1);
    auto clique = [](QLabel* l) {
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(l, &solta);
    };
    const QString antes = w->MskRecebimento->text();
    clique(w->Label2);
    EXPECT_EQ(w->MskRecebimento->text(), antes);
    clique(w->Label45);
    EXPECT_EQ(w->MskVenci1->text(), QStringLiteral("01/04/2026"));
}

TEST_F(FrmContasReceberTest, IncluirOpensTheInstallmentDialogForReceivablesAndRequeries) {
    // The scope lasts for the whole test because the insert happens inside the dialog callback,
    // while the button click is still running.
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: IncluirOpensTheInstallmentDialogForReceivablesAndRequeries");
    F* w = abre();
    // It starts false and is set in the callback alone, so the check below also fails if the
    // dialog is not opened at all.
    bool receber = false;
    dlg().onModal[QStringLiteral("FrmGeraprestacao")] = [&](QWidget* d) {
        receber = qobject_cast<finance::FrmGeraprestacao*>(d)->abertura().tipo_conta != QStringLiteral("PAGAR");
        // The dialog posts a receivable before it closes.
        g().conexao.execute(QStringLiteral("INSERT INTO receber (id_receber, Vencimento, Cod_Comp, Cod_Origem, Cod_Caixa, "
                                           "Cod_Categ, Documento, Cod_Status, Valor) VALUES (9, '2026-05-01', 1, 3, 1, 1, 1, 1, 5)"));
        return 0;
    };
    w->tlb_ButtonClick(F::BtIncluir);
    EXPECT_TRUE(receber);
    EXPECT_EQ(ids(w), (QList<int>{1, 2, 9}));
    // Row 9 was inserted without a value for Selecionado and is counted all the same, which makes
    // three.
    EXPECT_EQ(w->RodapeSelecionado->text(), QStringLiteral("3"));   // the totals follow the list
}

// Runs the report layouts over the two open rows. The general total must agree with the window's
// footer, 1334.50 for 2 records, while the layout by company gives ALFA its own 1234.50.
TEST_F(FrmContasReceberTest, DeliveredLayoutsPrintTheListAsItStands) {
    copia_layouts();
    F* w = abre();
    QString dump = imprime_com(w, QStringLiteral("contas_receber"));
    EXPECT_TRUE(dump.contains(QStringLiteral("01/03/2026 | ALFA | Alfa Ltda | BOLETO"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("Total geral | 1.334,50\nTotal de registros: | 2"))) << dump.toStdString();
    dump = roda(QStringLiteral("contas_receber_companhia"));
    EXPECT_TRUE(dump.contains(QStringLiteral("Total da companhia | 1.234,50"))) << dump.toStdString();
}

// A receivable taken up by "Alterar" with its "NDoc" typed, left by Escape,
// the close box or Alt+F4: the question; "Não" keeps the form with what was
// typed, "Sim" closes the window and nothing is written. Taken up with
// nothing typed, it closes at once.
TEST_F(FrmContasReceberTest, SairComDigitadoPerguntaENaoGuardaODigitado) {
    const QString pergunta = QStringLiteral(
        "Há dados digitados nesta janela que não foram gravados.\nDeseja fechar a janela e descartá-los?");
    for (const test::Saida s : test::kSaidas) {
        SCOPED_TRACE(test::nome_da_saida(s));
        F* w = abre();
        // The window may be destroyed on closing. The guarded pointer then turns null, so the
        // checks can tell a closed window without touching a dead one.
        QPointer<F> guarda(w);
        linha(w, 1);
        w->tlb_ButtonClick(F::BtAlterar);
        ASSERT_EQ(w->modo(), QStringLiteral("A"));
        test::digita(w->txtNDoc, QStringLiteral("NF 9"), test::Depois::Fica);
        dlg().clear();
        dlg().answers = {ui::vbNo};
        test::sai(w, s);
        EXPECT_EQ(dlg().lastMessage(), pergunta);
        ASSERT_TRUE(guarda && guarda->isVisible()) << "the window closed on \"Não\"";
        EXPECT_EQ(w->txtNDoc->text(), QStringLiteral("NF 9"));

        dlg().answers = {ui::vbYes};
        test::sai(w, s);
        // Closing may either destroy the window or just hide it, and both count as closed.
        EXPECT_TRUE(!guarda || !guarda->isVisible()) << "\"Sim\" kept the window";
        EXPECT_TRUE(coluna(1, "Usuario").isNull());   // nothing written
        // A window that was only hidden is unloaded, so the next way of leaving starts with a new
        // one and not with the text typed in this round.
        if (guarda) guarda->Unload();
        QCoreApplication::processEvents();
    }

    // Same row and same button, but with nothing typed: being in alteration mode must not by
    // itself bring up the question.
    F* w = abre();
    QPointer<F> guarda(w);
    linha(w, 1);
    test::janela_ativa(w);
    w->tlb_ButtonClick(F::BtAlterar);
    dlg().clear();
    test::sai(w, test::Saida::Escape);
    EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
    EXPECT_TRUE(!guarda || !guarda->isVisible());
}

} // namespace
