// The payables window wired through the scripted dialogs: the load's list,
// footers and marks; paying with the open payable of the unpaid part; a
// payable paid on another workstation first; the batch payment; entering a
// single payable and a series from the menu; cancelling; the filter and the
// menu's states; the search, the marks and the batch flag; the supplier
// card and the print hand-over.
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <functional>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "finance/frm_contas_pagar.h"
#include "finance/regras/pagar.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "reports/dados_relatorio.h"
#include <QDir>
#include <QFile>
#include "registers/frmorc2.h"
#include "core/impressao.h"
#include "janela_contas_fixture.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;
using P = orv::finance::Frm_Contas_Pagar;

namespace {

// Runs the payables window against four fixed payables and two accounts, calling its button and
// menu handlers directly and answering its questions from a scripted list. Each test opens the
// window, puts it on a row, acts, and then compares the fields with what the pagar and caixa
// tables hold. Answers have to be set before the call that asks the question, and a row has to be
// made current before a handler that acts on it.
class FrmContasPagarTest : public test::JanelaContasTest<P> {
protected:
    FrmContasPagarTest() : JanelaContasTest("Frm_Contas_Pagar", "pagar") {}

    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        // A fixed working day, which the batch payment panel proposes as its date. The issue date
        // of a new payable comes from the computer's clock instead.
        g().data_hoje = QDate(2026, 3, 20);
        // Rows 1 and 2 are open, 3 is cancelled and 4 is paid. The open ones draw on different
        // accounts, so a balance shows which of them was paid. Rows 3 and 4 carry the batch flag
        // to show that a batch passes over them, and every row starts unmarked so that the marking
        // done by the load can be seen.
        g().conexao.executeScript(QStringLiteral(
            "INSERT INTO companhia (Cod_Comp, Codigo, Razao, Fornecedor, Origem, CNPJ) VALUES"
            " (1, 'ALFA', 'Alfa Ltda', -1, 0, '11.111.111/0001-11'), (2, 'BETA', 'Beta SA', -1, 0, NULL),"
            " (3, 'LOJA', 'Loja', 0, -1, NULL);"
            "INSERT INTO caixa (Cod_Caixa, Caixa, saldo) VALUES (1, 'BANCO', 1000), (2, 'COFRE', 500);"
            "INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'COMPRAS', 'INSUMOS');"
            "INSERT INTO documento (Cod_Documento, Documento, CARTAO) VALUES (1, 'BOLETO', 0), (2, 'CARTAO', -1);"
            "INSERT INTO cartoes (cartao) VALUES ('VISA');"
            "INSERT INTO pagar (id_pagar, Vencimento, emissao, Cod_Comp, Cod_Origem, Cod_Caixa, Cod_Categ,"
            " Documento, Cod_Status, Valor, Selecionado, lote, NDoc) VALUES"
            " (1, '2026-03-01', '2026-02-01', 1, 3, 1, 1, 1, 2, 1234.5, 0, 'Sim', 'NF1'),"
            " (2, '2026-03-10', '2026-02-10', 2, 3, 2, 1, 1, 2, 100, 0, NULL, ''),"
            " (3, '2026-02-01', '2026-01-01', 2, 3, 1, 1, 1, 5, 70, 0, 'Sim', ''),"
            " (4, '2026-01-15', '2026-01-01', 1, 3, 1, 1, 1, 4, 30, 0, 'Sim', '');"));
    }

    // Reads the stored balance and not a window field, so the checks cover what a payment really
    // wrote.
    double saldo(int caixa) {
        return g().conexao.scalar(QStringLiteral("SELECT saldo FROM caixa WHERE Cod_Caixa = ?"), {caixa}).toDouble();
    }
    // Serves two purposes: it finds the row just inserted, and when it has not changed it shows
    // that nothing was inserted. Both rely on new ids being higher than the existing ones.
    int maior_id() { return g().conexao.scalar(QStringLiteral("SELECT max(id_pagar) FROM pagar")).toInt(); }
    // The chooser's "Simples" on the current row.
    void paga(P* w) {
        // Acts on the row that linha made current. Entering payment mode is not checked here,
        // because one test uses this helper to provoke a refusal that leaves the chooser open.
        w->tlb_ButtonClick(P::BtPagar);
        w->Option2->setChecked(true);
        w->asFlatCommand1_Click();
    }
};

TEST_F(FrmContasPagarTest, LoadListsOpenPayablesMarksThemAndShowsTheRowInHand) {
    P* w = abre();
    EXPECT_EQ(w->caption(), QStringLiteral("Contas à Pagar"));
    // The paid and the cancelled payable are left out, and the earlier due date comes first.
    EXPECT_EQ(ids(w), (QList<int>{1, 2}));
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("2  Registro(s) Selecionado(s)"));
    // 1234.50 + 100.00, the two listed rows.
    EXPECT_EQ(w->RodapeValor->text(), QStringLiteral("R$ 1.334,50"));
    EXPECT_EQ(w->RodapeSelecionado->text(), QStringLiteral("2"));
    // The load marks all four stored rows, including the two it does not list, while the footer
    // above counts just the listed ones.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT count(*) FROM pagar WHERE Selecionado = -1")).toInt(), 4);
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_FALSE(w->Tlb2->isVisibleTo(w));
    EXPECT_FALSE(w->mnconfirmar->isVisible());
    EXPECT_FALSE(w->botao(w->tlb, P::BtSelecionar)->isVisible());

    linha(w, 1);
    EXPECT_EQ(w->MskVencimento->text(), QStringLiteral("01/03/2026"));
    EXPECT_EQ(w->CmbCompanhia->text(), QStringLiteral("ALFA"));
    EXPECT_EQ(w->CmbOrigem->text(), QStringLiteral("LOJA"));
    EXPECT_EQ(w->CmbCaixa->text(), QStringLiteral("BANCO"));
    EXPECT_EQ(w->txtValor->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(w->txtNDoc->text(), QStringLiteral("NF1"));
    EXPECT_EQ(w->TxtStatus->text(), QStringLiteral("A PAGAR"));
    // An empty column leaves the field as the clearing set it.
    linha(w, 2);
    EXPECT_TRUE(w->txtNDoc->text().isEmpty());
    EXPECT_EQ(w->modo(), QStringLiteral("C"));
    EXPECT_EQ(w->id_conta(), 2);
    // The company lists offer suppliers and origins.
    EXPECT_GE(w->CmbOrigem->findText(QStringLiteral("LOJA")), 0);
    // findText gives -1 for a missing entry. ALFA is a supplier but is not flagged as an origin,
    // so it must not be offered here.
    EXPECT_LT(w->CmbOrigem->findText(QStringLiteral("ALFA")), 0);
}

TEST_F(FrmContasPagarTest, ChequeColumnShowsSimOrNao) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ChequeColumnShowsSimOrNao");
    // Written before the window opens, so that the load already reads the changed cheque mark.
    g().conexao.execute(QStringLiteral("UPDATE pagar SET Cheque = -1, Num_Cheque = '000123' WHERE id_pagar = 2"));
    P* w = abre();
    EXPECT_EQ(celula(w, 1, QStringLiteral("cheque")), QStringLiteral("Não"));
    EXPECT_EQ(celula(w, 2, QStringLiteral("cheque")), QStringLiteral("Sim"));
    EXPECT_TRUE(w->ChkCheque->isChecked());
    // The words belong to the display: the table keeps -1 and 0.
    EXPECT_EQ(coluna(2, "Cheque").toInt(), -1);
    EXPECT_EQ(coluna(1, "Cheque").toInt(), 0);
}

// Pays 1000 of the 1234.50 owed and takes it from COFRE although the payable names BANCO. The
// account typed at payment time is the one charged and stored, and the unpaid part becomes a new
// open payable.
TEST_F(FrmContasPagarTest, PartialPaymentFromAnotherAccountBooksTheRemainder) {
    P* w = abre();
    linha(w, 1);
    paga(w);
    ASSERT_EQ(w->modo(), QStringLiteral("R"));
    EXPECT_FALSE(w->asFlatFrame1->isVisibleTo(w));
    EXPECT_FALSE(w->FrameGrid->isEnabled());
    EXPECT_TRUE(w->mnconfirmar->isVisible());
    w->MskRecebimento->setText(QStringLiteral("12/03/2026"));
    w->txtValor->setText(QStringLiteral("1000,00"));
    w->CmbCaixa->setText(QStringLiteral("COFRE"));
    // Two answers, in the order of the questions: the payment itself, then the new payable for the
    // difference.
    dlg().answers = {ui::vbYes, ui::vbYes};
    w->Tlb2_ButtonClick(1);
    EXPECT_TRUE(dlg().saw(QStringLiteral("Confirma o Pagamento dessa Conta?")));
    EXPECT_TRUE(dlg().saw(QStringLiteral("Laçar conta com a diferença entre o Valor Original e o Valor Recebido?")));
    EXPECT_EQ(coluna(1, "Cod_Status").toInt(), StatusPago);
    EXPECT_DOUBLE_EQ(coluna(1, "Valor").toDouble(), 1000);
    EXPECT_EQ(coluna(1, "Cod_Caixa").toInt(), 2);
    EXPECT_EQ(coluna(1, "pagamento").toString(), QStringLiteral("2026-03-12"));
    // 500 - 1000: a payment may take an account below zero. BANCO, the account first planned,
    // keeps its 1000.
    EXPECT_DOUBLE_EQ(saldo(2), -500);
    EXPECT_DOUBLE_EQ(saldo(1), 1000);
    // The remainder is the newest row, so it has the highest id.
    const int resto = maior_id();
    EXPECT_EQ(coluna(resto, "Cod_Status").toInt(), StatusAPagar);
    EXPECT_DOUBLE_EQ(coluna(resto, "Valor").toDouble(), 234.5);
    EXPECT_TRUE(coluna(resto, "pagamento").isNull());
    // The remainder keeps the original due date, which also puts it ahead of row 2 in the reloaded
    // list.
    EXPECT_EQ(coluna(resto, "Vencimento").toString(), QStringLiteral("2026-03-01"));
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_TRUE(w->tlb->isVisibleTo(w));
    // The grid stands on the row the list's buttons act on, and the fields show it.
    ASSERT_TRUE(w->TDBGrid1->currentIndex().isValid());
    // The paid row has left the list and the remainder has taken the first place. Grid, current id
    // and fields must agree, or the next button would act on a row other than the one shown.
    EXPECT_EQ(w->TDBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(w->id_conta(), resto);
    EXPECT_EQ(w->txtValor->text(), QStringLiteral("234,50"));
    EXPECT_EQ(ids(w), (QList<int>{resto, 2}));

    // No to the payment question writes nothing and stays in payment mode.
    linha(w, 2);
    paga(w);
    w->MskRecebimento->setText(QStringLiteral("12/03/2026"));
    dlg().answers = {ui::vbNo};
    w->Tlb2_ButtonClick(1);
    EXPECT_EQ(coluna(2, "Cod_Status").toInt(), StatusAPagar);
    EXPECT_EQ(w->modo(), QStringLiteral("R"));
    // The full amount asks no question about a difference.
    dlg().clear();
    // A single answer is enough: the amount field still holds the full 100 that row 2 owes.
    dlg().answers = {ui::vbYes};
    w->Tlb2_ButtonClick(1);
    // The partial payment above did ask this question, so the check depends on the dialogs having
    // been cleared in between.
    EXPECT_FALSE(dlg().saw(QStringLiteral("Laçar conta com a diferença entre o Valor Original e o Valor Recebido?")));
    // -500 left by the first payment, less 100.
    EXPECT_DOUBLE_EQ(saldo(2), -600);
}

TEST_F(FrmContasPagarTest, PayableAlreadyPaidElsewhereIsNotPaidAgain) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: PayableAlreadyPaidElsewhereIsNotPaidAgain");
    P* w = abre();
    // Paid elsewhere before the chooser: the chooser refuses and stays open.
    linha(w, 2);
    // A second connection to the same database file plays the other workstation. The window is not
    // told of the change, so its list still shows row 2 as open.
    db::Connection outra = db::Connection::openFile(g().caminho_banco);
    // Changes the state alone and moves no money. The refusal that follows shows that the state is
    // read again from the database and not taken from the list.
    outra.execute(QStringLiteral("UPDATE pagar SET Cod_Status = 4 WHERE id_pagar = 2"));
    paga(w);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Só podem ser pagas contas com o status a pagar!"));
    EXPECT_TRUE(w->asFlatFrame1->isVisibleTo(w));
    w->asFlatCommand2_Click();
    EXPECT_TRUE(w->FrameGrid->isEnabled());

    // Paid elsewhere while the panel is open: the save pays nothing.
    linha(w, 1);
    paga(w);
    w->MskRecebimento->setText(QStringLiteral("12/03/2026"));
    // The other workstation's payment goes through the same rule function, with the full 1234.50,
    // so no remainder arises. It happens after the panel opened, which means the check made by the
    // chooser has already passed and the save has to check again.
    DadosPagar d;
    d.vencimento = d.emissao = d.pagamento = QDate(2026, 3, 10);
    d.cod_comp = 1;
    d.cod_origem = 3;
    d.cod_caixa = 1;
    d.cod_categ = 1;
    d.documento = 1;
    d.valor = 1234.5;
    ASSERT_EQ(paga_pagar(outra, 1, d, {}).resultado, ResultadoPagar::Feito);
    dlg().answers = {ui::vbYes};
    w->Tlb2_ButtonClick(1);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Só podem ser pagas contas com o status a pagar!"));
    EXPECT_DOUBLE_EQ(saldo(1), 1000 - 1234.5);   // counted once
    // The refused save still ends payment mode, since the payable can no longer be paid.
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
}

TEST_F(FrmContasPagarTest, BatchPaymentPaysTheOpenRowsOfTheBatch) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: BatchPaymentPaysTheOpenRowsOfTheBatch");
    // Lower case with blanks around it still counts as being in the batch, so rows 1 and 2 are
    // both due to be paid.
    g().conexao.execute(QStringLiteral("UPDATE pagar SET lote = ' sim ' WHERE id_pagar = 2"));
    P* w = abre();
    w->tlb_ButtonClick(P::BtPagar);
    // Option1 leads to the batch panel, where the paga helper's Option2 leads to the payment of
    // one row.
    w->Option1->setChecked(true);
    w->asFlatCommand1_Click();
    EXPECT_TRUE(w->asFlatFrame2->isVisibleTo(w));
    EXPECT_EQ(w->MaskEdBox1->text(), QStringLiteral("20/03/2026"));
    // "Voltar" pays nothing.
    w->Command2_Click();
    EXPECT_EQ(coluna(1, "Cod_Status").toInt(), StatusAPagar);
    EXPECT_TRUE(w->tlb->isEnabled());

    w->tlb_ButtonClick(P::BtPagar);
    w->Option1->setChecked(true);
    w->asFlatCommand1_Click();
    w->MaskEdBox1->setText(QString());
    // The panel stays open after this refusal, so the date can be corrected and confirmed without
    // choosing the batch again.
    w->Command1_Click();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Data de Pagamento deve ser informada!"));
    w->MaskEdBox1->setText(QStringLiteral("21/03/2026"));
    dlg().answers = {ui::vbYes};
    w->Command1_Click();
    EXPECT_TRUE(dlg().saw(QStringLiteral("Confirma o Pagamento por Lote?")));
    for (int id : {1, 2}) {
        EXPECT_EQ(coluna(id, "Cod_Status").toInt(), StatusPago);
        EXPECT_EQ(coluna(id, "pagamento").toString(), QStringLiteral("2026-03-21"));
    }
    // Each payable is charged to its own account: BANCO pays 1234.50 and COFRE pays 100. Had the
    // cancelled row 3 or the paid row 4 been taken along, BANCO would be lower by a further 70 or
    // 30.
    EXPECT_DOUBLE_EQ(saldo(1), 1000 - 1234.5);
    EXPECT_DOUBLE_EQ(saldo(2), 400);
    EXPECT_EQ(coluna(4, "pagamento").toString(), QString());   // a paid row is passed over
    EXPECT_FALSE(w->asFlatFrame2->isVisibleTo(w));
    EXPECT_TRUE(w->FrameGrid->isEnabled());
}

TEST_F(FrmContasPagarTest, MenuEntryChecksFieldsThenWritesOnePayableOrASeries) {
    P* w = abre();
    w->mnincluir_Click();
    ASSERT_EQ(w->modo(), QStringLiteral("I"));
    EXPECT_EQ(w->MskEmissao->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(w->MskRecebimento->isEnabled());
    EXPECT_TRUE(w->mnconfirmar->isVisible());
    EXPECT_FALSE(w->mnincluir->isVisible());
    // One step of the entry: muda fills in or corrects something, and mensagem is the complaint
    // expected from the next confirmation.
    struct Caso {
        std::function<void(P*)> muda;
        const char* mensagem;
    };
    // The steps add up on the same form, so their order must follow the order of the window's
    // checks. Empty fields are reported before unknown names: MASTER is typed early but refused
    // only once the origin is filled in. The last step fails because COMPRAS has no sub-category
    // yet.
    const QList<Caso> casos = {
        {[](P*) {}, "Data de Vencimento deve ser informada!"},
        {[](P* w) { w->MskVencimento->setText(QStringLiteral("10/04/2026")); }, "O Caixa deve ser informado!"},
        {[](P* w) {
             // The document type CARTAO carries the card flag, which makes a card name required.
             // The focus handler is called by hand because setting text from code moves no focus.
             w->CmbCaixa->setText(QStringLiteral("BANCO"));
             w->CmbDocumento->setText(QStringLiteral("CARTAO"));
             w->CmbDocumento_LostFocus();
         },
         "O CARTAO deve ser informado!"},
        {[](P* w) { w->CmbCARTAO->setText(QStringLiteral("MASTER")); }, "A Companhia deve ser informada!"},
        {[](P* w) { w->CmbCompanhia->setText(QStringLiteral("BETA")); }, "A Categoria deve ser informada!"},
        {[](P* w) { w->CmbCategoria->setText(QStringLiteral("COMPRAS")); }, "A Origem deve ser informada!"},
        {[](P* w) { w->CmbOrigem->setText(QStringLiteral("LOJA")); }, "Cartão não cadastrado!"},
        {[](P* w) { w->CmbCARTAO->setText(QStringLiteral("VISA")); }, "Categoria não cadastrada!"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        k.muda(w);
        // Cleared at each step so that a confirmation that shows nothing cannot pass on the
        // message of the step before.
        dlg().clear();
        w->mnconfirmar_Click();
        EXPECT_EQ(dlg().lastMessage(), QString::fromUtf8(k.mensagem));
    }
    EXPECT_EQ(maior_id(), 4);   // nothing written

    // One payable: its card and note kept, state 2; entry mode stays.
    w->CmbSubCategoria->setText(QStringLiteral("INSUMOS"));
    w->txtValor->setText(QStringLiteral("250,00"));
    w->TxtObs->setText(QStringLiteral("nota"));
    dlg().clear();
    w->mnconfirmar_Click();
    EXPECT_TRUE(dlg().messages.empty());
    const int um = maior_id();
    EXPECT_EQ(coluna(um, "Cod_Status").toInt(), StatusAPagar);
    EXPECT_EQ(coluna(um, "CARTAO").toString(), QStringLiteral("VISA"));
    EXPECT_EQ(coluna(um, "obs_conta").toString(), QStringLiteral("nota"));
    EXPECT_FALSE(coluna(um, "Extenso").toString().isEmpty());
    EXPECT_EQ(w->modo(), QStringLiteral("I"));
    EXPECT_TRUE(w->FrameInclusao->isEnabled());
    // Slashes, blanks and underscores are taken off first, so a field that shows only its empty
    // mask counts as cleared.
    EXPECT_TRUE(w->MskEmissao->text().remove(QLatin1Char('/')).trimmed().remove(QLatin1Char('_')).isEmpty());

    // A series: No writes nothing; its checks; then three equal bills.
    auto serie = [w] {
        // Fills the whole form again, since saving the single payable cleared its issue date and
        // the series needs every field.
        w->MskVencimento->setText(QStringLiteral("31/01/2026"));
        w->MskEmissao->setText(QStringLiteral("01/01/2026"));
        w->CmbCaixa->setText(QStringLiteral("BANCO"));
        w->txtValor->setText(QStringLiteral("100,00"));
        w->CmbCompanhia->setText(QStringLiteral("ALFA"));
        w->CmbCategoria->setText(QStringLiteral("COMPRAS"));
        w->CmbSubCategoria->setText(QStringLiteral("INSUMOS"));
        w->CmbOrigem->setText(QStringLiteral("LOJA"));
        w->CmbDocumento->setText(QStringLiteral("BOLETO"));
        w->CmbDocumento_LostFocus();
        w->TxtObs->setText(QStringLiteral("aluguel"));
        // In Qt, setChecked emits no clicked signal, so the click handler is called directly on
        // the next line.
        w->ChkLote->setChecked(true);
        w->ChkLote_Click();
    };
    serie();
    // Switching to a series carries the due date already typed over to the series panel as its
    // first date.
    EXPECT_EQ(w->MskVencimento_L->text(), QStringLiteral("31/01/2026"));
    dlg().answers = {ui::vbNo};
    w->Tlb2_ButtonClick(1);
    EXPECT_EQ(maior_id(), um);
    dlg().clear();
    dlg().answers = {ui::vbYes};
    w->Tlb2_ButtonClick(1);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Número de Prestações deve ser informado!"));
    w->TxtPrestacoes->setText(QStringLiteral("3"));
    // With this box off a period has to be given. With it on, as set further down, none is needed
    // and the bills fall due month by month.
    w->ChkDias->setChecked(false);
    dlg().answers = {ui::vbYes};
    w->Tlb2_ButtonClick(1);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Período deve ser informado!"));
    w->ChkDias->setChecked(true);
    dlg().clear();
    dlg().answers = {ui::vbYes};
    w->Tlb2_ButtonClick(1);
    EXPECT_TRUE(dlg().saw(QStringLiteral("Atenção!\nConfirma a Inclusão das Contas a Pagar por Lote?")));
    // Stops the test if the count is wrong, because the loop reads the three bills by the ids that
    // follow um.
    ASSERT_EQ(maior_id(), um + 3);
    // Each date is counted from the first one, not from the bill before: 31 January gives 28
    // February and then 31 March. Stepping on from 28 February would give 28 March.
    const QStringList esperado = {QStringLiteral("2026-01-31"), QStringLiteral("2026-02-28"), QStringLiteral("2026-03-31")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(coluna(um + 1 + i, "Vencimento").toString(), esperado[i]);
        // Every bill has the full 100 that was typed; the amount is not divided by three.
        EXPECT_DOUBLE_EQ(coluna(um + 1 + i, "Valor").toDouble(), 100);
        // The note of a series goes to OBS and leaves obs_conta null, while the single payable
        // above stored its note in obs_conta.
        EXPECT_EQ(coluna(um + 1 + i, "OBS").toString(), QStringLiteral("aluguel"));
        EXPECT_TRUE(coluna(um + 1 + i, "obs_conta").isNull());
    }
    EXPECT_FALSE(w->ChkLote->isChecked());
    EXPECT_FALSE(w->Frame_Lote->isVisibleTo(w));

    // "Sair" leaves editing, a second "Sair" closes the window.
    w->mnsair_Click();
    EXPECT_TRUE(w->tlb->isVisibleTo(w));
    EXPECT_TRUE(w->mnincluir->isVisible());
    EXPECT_FALSE(w->mnconfirmar->isVisible());
}

TEST_F(FrmContasPagarTest, AlterAndCancelWithBalances) {
    P* w = abre();
    // The filter lists every state but the cancelled ones.
    w->Filtar_Click();
    EXPECT_TRUE(w->FrmFiltro->isVisibleTo(w));
    EXPECT_FALSE(w->mnincluir->isVisible());
    w->Tlb3_ButtonClick(Frm_Contas_Pagar::Bt3Confirmar);
    // By due date: 15 January, 1 March, 10 March. Only the cancelled row 3 is missing.
    EXPECT_EQ(ids(w), (QList<int>{4, 1, 2}));
    // No criterion was entered, so the label does not speak of an active filter, as it does
    // further down once a state is chosen.
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("3  Registro(s)"));

    // The toolbar's "Alterar" refuses a paid payable; the menu's opens it locked.
    linha(w, 4);
    EXPECT_FALSE(w->MskVencimento->isEnabled());
    w->tlb_ButtonClick(P::BtAlterar);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("A conta deve está Pendente para ser Alterada."));
    w->mnalterar_Click();
    ASSERT_EQ(w->modo(), QStringLiteral("A"));
    EXPECT_FALSE(w->txtValor->isEnabled());
    // The amount of a paid payable is locked, but the order field can still be changed, and saving
    // it must leave the state as paid.
    w->TxtPedido->setText(QStringLiteral("P9"));
    dlg().clear();
    w->Tlb2_ButtonClick(1);
    EXPECT_TRUE(dlg().messages.empty());
    EXPECT_EQ(coluna(4, "Pedido").toString(), QStringLiteral("P9"));
    EXPECT_EQ(coluna(4, "Cod_Status").toInt(), StatusPago);
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_EQ(w->id_conta(), 4);

    // Cancelling the paid row gives its amount back; an open one moves nothing.
    linha(w, 4);
    dlg().answers = {ui::vbYes};
    w->tlb_ButtonClick(P::BtCancelar);
    EXPECT_EQ(coluna(4, "Cod_Status").toInt(), StatusCancelado);
    // 1000 + 30, the amount of row 4 returned to BANCO.
    EXPECT_DOUBLE_EQ(saldo(1), 1030);
    linha(w, 2);
    dlg().answers = {ui::vbNo};
    w->tlb_ButtonClick(P::BtCancelar);
    EXPECT_EQ(coluna(2, "Cod_Status").toInt(), StatusAPagar);
    dlg().answers = {ui::vbYes};
    w->tlb_ButtonClick(P::BtCancelar);
    EXPECT_EQ(coluna(2, "Cod_Status").toInt(), StatusCancelado);
    // Row 2 was never paid, so its 100 never left COFRE and nothing is given back.
    EXPECT_DOUBLE_EQ(saldo(2), 500);

    // Filtering on "CANCELADO"; cancelling or altering again is refused.
    w->tlb_ButtonClick(P::BtFiltro);
    w->CmbStatus->setText(QStringLiteral("CANCELADO"));
    w->Tlb3_ButtonClick(Frm_Contas_Pagar::Bt3Confirmar);
    // Rows 4 and 2 were cancelled just above and join row 3, which was cancelled from the start.
    // The order is again by due date.
    EXPECT_EQ(ids(w), (QList<int>{4, 3, 2}));
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("3  Registro(s) - Filtro Ativo"));
    linha(w, 3);
    dlg().clear();
    w->tlb_ButtonClick(P::BtCancelar);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Esta conta já está cancelada!"));
    w->mnalterar_Click();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Contas Canceladas não podem ser alteradas!"));
    // Had row 3 been cancelled a second time with a refund, its 70 would have raised this to 1100.
    EXPECT_DOUBLE_EQ(saldo(1), 1030);

    // "Sair" closes the open filter and gives the menu back.
    w->Filtar_Click();
    w->mnsair_Click();
    EXPECT_FALSE(w->FrmFiltro->isVisibleTo(w));
    EXPECT_TRUE(w->Filtar->isVisible());
}

TEST_F(FrmContasPagarTest, SearchMarksBatchFlagCardAndPrint) {
    P* w = abre();
    // A search text of blanks alone leaves the list as it was.
    w->Text1->setText(QStringLiteral("   "));
    w->Text1_Enter();
    EXPECT_EQ(ids(w), (QList<int>{1, 2}));
    // Terms separated by commas must all match, and part of a word is enough. "boleto" fits all
    // four rows and "cancel" just the state of row 3, so the search also reaches rows the opening
    // list leaves out.
    w->Text1->setText(QStringLiteral("boleto, cancel"));
    w->Text1_Enter();
    EXPECT_EQ(ids(w), (QList<int>{3}));
    EXPECT_TRUE(w->Text1->text().isEmpty());
    EXPECT_EQ(w->RodapeValor->text(), QStringLiteral("R$ 70,00"));
    w->Text1->setText(QStringLiteral("boleto"));
    w->Text1_Enter();
    // Here the latest due date comes first, from 10 March back to 15 January, the reverse of the
    // opening list.
    EXPECT_EQ(ids(w), (QList<int>{2, 1, 3, 4}));

    // A double-click turns the mark over with the total and count.
    linha(w, 2);
    w->TDBGrid1_DblClick();
    EXPECT_EQ(coluna(2, "Selecionado").toInt(), 0);
    EXPECT_EQ(w->RodapeSelecionado->text(), QStringLiteral("3"));
    // The four rows add up to 1434.50, and taking the mark off row 2 removes its 100. The total
    // follows the marks, not the rows listed.
    EXPECT_EQ(w->RodapeValor->text(), QStringLiteral("R$ 1.334,50"));
    // Takes the mark off every row; Command6 below puts it back on all four.
    w->Command3_Click();
    EXPECT_EQ(w->RodapeValor->text(), QStringLiteral("R$ 0,00"));
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT count(*) FROM pagar WHERE Selecionado = 0")).toInt(), 4);
    w->Command6_Click();
    EXPECT_EQ(w->RodapeSelecionado->text(), QStringLiteral("4"));

    // "Lote" switches the row in or out of the batch.
    linha(w, 2);
    w->mnlote_Click();
    // Row 2 started with no value in lote. The first switch puts it in, and the second writes
    // "Não" rather than going back to null.
    EXPECT_EQ(coluna(2, "lote").toString(), QStringLiteral("Sim"));
    w->mnlote_Click();
    EXPECT_EQ(coluna(2, "lote").toString(), QStringLiteral("Não"));

    // The supplier card: the picker opens on the typed company and hands another back.
    w->mnincluir_Click();
    w->CmbCompanhia->setText(QStringLiteral("ALFA"));
    QString aberta;
    // Runs in place of the modal picker and receives its window: it notes the code the picker was
    // opened with, then hands back BETA as if the user had chosen it.
    dlg().onModal[QStringLiteral("frmorc2")] = [&aberta](QWidget* janela) {
        aberta = qobject_cast<registers::frmorc2*>(janela)->entrada();
        qobject_cast<registers::frmorc2*>(janela)->entrega(QStringLiteral("BETA"));
        return 1;
    };
    w->asFlatCommand3_Click();
    EXPECT_EQ(aberta, QStringLiteral("ALFA"));
    EXPECT_EQ(w->CmbCompanhia->text(), QStringLiteral("BETA"));
    // A code that no company has opens nothing.
    w->CmbCompanhia->setText(QStringLiteral("NINGUEM"));
    // Counted beforehand, so an unchanged number shows that no picker was opened for the unknown
    // code.
    const auto mostradas = dlg().modalShown.size();
    w->asFlatCommand3_Click();
    EXPECT_EQ(dlg().modalShown.size(), mostradas);
    EXPECT_EQ(w->CmbCompanhia->text(), QStringLiteral("NINGUEM"));
    // Leaves the entry begun above, so that the list can be used again for the print check.
    w->Tlb2_ButtonClick(2);

    linha(w, 1);
    confere_impressao(w, QStringLiteral("ALFA"));
}

TEST_F(FrmContasPagarTest, DeliveredLayoutsPrintTheListAsItStands) {
    copia_layouts();
    // Two layouts are registered for this window without the test inserting them; both are printed
    // below.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT count(*) FROM relatorios WHERE tela = 'Frm_Contas_Pagar'")).toInt(), 2);
    P* w = abre();
    QString dump = imprime_com(w, QStringLiteral("contas_pagar"));
    EXPECT_TRUE(dump.contains(QStringLiteral("01/03/2026 | ALFA | Alfa Ltda | BOLETO"))) << dump.toStdString();
    // 1234.50 + 100.00 over two records: the report follows the rows on screen, without the paid
    // and the cancelled payable.
    EXPECT_TRUE(dump.contains(QStringLiteral("Total geral | 1.334,50\nTotal de registros: | 2"))) << dump.toStdString();
    dump = roda(QStringLiteral("contas_pagar_companhia"));
    // ALFA also owns the paid row 4, but its 30 is not in the list, so the company's total is that
    // of row 1 alone.
    EXPECT_TRUE(dump.contains(QStringLiteral("Total da companhia | 1.234,50"))) << dump.toStdString();
}

} // namespace
