// The installment dialog's wiring: the hand-over and load, the check for
// accounts of the same order, the field checks and key messages, the split
// into the grid, the postings of each mode and the field lookups.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "finance/frmgeraprestacao.h"
#include "finance/abre_prestacao.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/controles.h"
#include "registers/regras/vendedor.h"
#include "settings/regras/preferencias.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

using finance::FrmGeraprestacao;

// Drives the installment dialog from its request to the posted accounts. SetUp seeds the names
// that the fields refer to, abre loads the dialog for a given mode, and preenche plays the caller
// filling in an order. From there the usual path is button 8 for the installments panel, 5 for the
// split into SUPERVISOR_CONTAS and the grid, and 9 for the posting into receber or pagar. A
// counter sale reaches the panel on activation instead and needs an open register; button 7 posts
// a single account without the split.
class GeraprestacaoTest : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
    // Each statement runs in its own test write scope, so a call in the middle of a test acts as a
    // change made elsewhere while the dialog is open. The text is read as UTF-8 because some names
    // have accents.
    void exec(const char* sql, const db::Params& p = {}) {
        const orv::db::EscopoDeTeste escopo_de_teste("outra estação: exec");
         c().execute(QString::fromUtf8(sql), p); }

    // The base class must run first, since the inserts use the connection. The rows form opposite
    // pairs: Vendas is a receivable category and Compras a payable one, C1 is a customer and F1 a
    // supplier, and LOJA1 is the origin. Each mode's lists can then be told apart by content.
    void SetUp() override {
        DataFolderTest::SetUp();
        exec("INSERT INTO caixa (Caixa) VALUES ('Loja')");
        exec("INSERT INTO categoria (Categoria, SubCategoria, tipo) VALUES ('Vendas', 'Balcão', 'R')");
        exec("INSERT INTO categoria (Categoria, SubCategoria, tipo) VALUES ('Vendas', 'Atacado', 'R')");
        exec("INSERT INTO categoria (Categoria, SubCategoria, tipo) VALUES ('Compras', 'Insumos', 'P')");
        exec("INSERT INTO documento (Documento) VALUES ('DINHEIRO')");
        exec("INSERT INTO documento (Documento) VALUES ('BOLETO')");
        exec("INSERT INTO companhia (Codigo, Razao, Cliente, pessoa, CNPJ) VALUES ('C1', 'Um', -1, '2', '11.222.333/0001-81')");
        exec("INSERT INTO companhia (Codigo, Razao, Fornecedor, pessoa, CPF) VALUES ('F1', 'Dois', -1, '1', '123.456.789-09')");
        exec("INSERT INTO companhia (Codigo, Razao, Origem, CNPJ) VALUES ('LOJA1', 'Loja', -1, '99.888.777/0001-66')");
        // The first set serves receivables and the second payables. Every name matches a row
        // inserted above, so a dialog filled from these defaults passes the registration checks.
        settings::inicia_padroes(c(), {"Loja", "Vendas", "Balcão", "LOJA1", "BOLETO"},
                                {"Loja", "Compras", "Insumos", "LOJA1", "DINHEIRO"});
        registers::Vendedor v;
        v.codigo = QStringLiteral("ANA");
        v.nome = QStringLiteral("Ana");
        // The 5 is a percentage, which later gives 5.00 on an order of 100.00.
        v.comissao = 5;
        registers::inclui_vendedor(c(), v);
    }

    // Loads the dialog with the caller's request; by default an account receivable outside an
    // order and a counter sale.
    finance::FrmGeraprestacao* abre(const QString& tipo = QStringLiteral("RECEBER"), bool pedido = false,
                                    bool balcao = false, const QString& cartao = {}) {
        auto* f = ui::Forms::load(new finance::FrmGeraprestacao({tipo, pedido, balcao, cartao, {}}));
        EXPECT_NE(f, nullptr);
        // The signal is connected after the load, so one sent while loading would not be noticed.
        // Using f as context ends the connection with the dialog. The parameter g hides the global
        // g() inside the lambda.
        if (f) QObject::connect(f, &finance::FrmGeraprestacao::contas_geradas, f, [this](bool g) { geradas = g; });
        return f;
    }
    // Starts false in each test, since gtest builds a new fixture object, and becomes true when
    // the signal carries true.
    bool geradas = false;   // the dialog told a counter sale's posting wrote accounts

    // The caller's fields of an order.
    void preenche(finance::FrmGeraprestacao* f) {
        // Fills just the order's own fields; account, category, origin and document keep the
        // defaults given by the load.
        f->cmbcompanhia->setText(QStringLiteral("C1"));
        f->txtValor->setText(QStringLiteral("100,00"));
        f->TxtPedido->setText(QStringLiteral("55"));
        f->MskVencimento->setText(QStringLiteral("10/01/2026"));
    }

    // The table name is inserted into the text because SQL cannot bind an identifier as a
    // parameter.
    int contas(const char* tabela = "receber") {
        return c().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(tabela))).toInt();
    }
    // Looks the dialog up by name, so a test can ask after closing without touching a pointer that
    // may be gone.
    bool aberto() { return ui::Forms::find(QStringLiteral("FrmGeraprestacao")) != nullptr; }
};

TEST_F(GeraprestacaoTest, CargaPorTipoDeContaComPadroesSempre) {
    // Makes sure this really is a first opening: the load must fill the defaults without a stored
    // layout and create the file itself.
    ASSERT_FALSE(QFile::exists(appPath("contager.grx")));
    // Only "PAGAR" exactly gives payables.
    finance::FrmGeraprestacao* f = abre(QStringLiteral("pagar"));
    // Lower-case "pagar" falls to the receivable side, so Option1 is on and the seller panel is
    // shown.
    EXPECT_TRUE(f->Option1->isChecked());
    EXPECT_FALSE(f->asFlatFrame3->isHidden());
    EXPECT_EQ(f->Label17->text(), QStringLiteral("Recebimento"));
    // One entry, C1: the supplier F1 must not be offered for a receivable.
    EXPECT_EQ(f->cmbcompanhia->count(), 1);
    EXPECT_EQ(f->cmbcompanhia->itemText(0), QStringLiteral("C1"));
    EXPECT_EQ(f->cmborigem->itemText(0), QStringLiteral("LOJA1"));
    EXPECT_EQ(f->cmb_cnpj_gera_prestacao->itemText(0), QStringLiteral("99.888.777/0001-66"));
    // The defaults are filled on the first opening too, when no layout was stored yet.
    EXPECT_EQ(f->CMBCAIXA->text(), QStringLiteral("Loja"));
    EXPECT_EQ(f->CmbDocumento->text(), QStringLiteral("BOLETO"));
    EXPECT_EQ(f->MskEmissao->Text(), texto::formata_data(g().data_hoje));
    EXPECT_TRUE(QFile::exists(appPath("contager.grx")));
    EXPECT_TRUE(f->TDBGrid1->layouts().contains(QStringLiteral("lconP")));
    EXPECT_TRUE(f->TDBGrid1->layouts().contains(QStringLiteral("lconF")));
    // The first dialog is unloaded before another of the same name is loaded.
    f->Unload();

    f = abre(QStringLiteral("PAGAR"));
    EXPECT_TRUE(f->Option2->isChecked());
    EXPECT_TRUE(f->asFlatFrame3->isHidden());
    EXPECT_EQ(f->Label17->text(), QStringLiteral("Pagamento"));
    EXPECT_EQ(f->cmbcompanhia->itemText(0), QStringLiteral("F1"));
    // Of the three seeded categories just Compras is payable, so both Vendas rows must be left
    // out.
    EXPECT_EQ(f->CmbCategoria->count(), 1);
    EXPECT_EQ(f->CmbSubCategoria->text(), QStringLiteral("Insumos"));
    // "Pagar" and "Receber" hide and show the seller panel.
    f->Option1->click();
    EXPECT_FALSE(f->asFlatFrame3->isHidden());
    f->Option2->click();
    EXPECT_TRUE(f->asFlatFrame3->isHidden());
}

// Activating the dialog looks for accounts already posted for its order and asks whether to go on.
// A Yes keeps the dialog and a No closes it, so the two answers need separate loads.
TEST_F(GeraprestacaoTest, ContasJaGeradasParaOPedido) {
    exec("INSERT INTO receber (Pedido, Valor) VALUES ('123', 1000)");
    // A different status on the second row shows that the total does not depend on it: 1000 + 500
    // = 1500.
    exec("INSERT INTO receber (Pedido, Valor, Cod_Status) VALUES ('123', 500, 5)");
    finance::FrmGeraprestacao* f = abre();
    // The spaces are ignored for the search, since the rows are stored under 123, but the message
    // repeats the text as typed, which explains its double spaces.
    f->TxtPedido->setText(QStringLiteral(" 123 "));
    f->Bcomissao->setText(QStringLiteral("50,00"));
    test::dialogs().answers.push_back(ui::vbYes);
    f->runActivate();
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Há contas geradas para o pedido  123  no total de R$ 1500,00\nDeseja Continuar?"));
    // Going on replaces the 50,00 set above with 100,00.
    EXPECT_EQ(f->Bcomissao->text(), QStringLiteral("100,00"));
    f->runActivate();   // asked once per load
    EXPECT_EQ(test::dialogs().messages.size(), 1u);
    f->Unload();

    f = abre();
    f->TxtPedido->setText(QStringLiteral("123"));
    test::dialogs().answers.push_back(ui::vbNo);
    f->runActivate();
    // The dialog is looked up once pending events have run, so a queued close is also covered.
    QCoreApplication::processEvents();
    EXPECT_FALSE(aberto());
}

// Breaks one field at a time on an otherwise valid order and expects the matching refusal from
// both the installments button and the direct confirmation.
TEST_F(GeraprestacaoTest, ConferenciasEChavesNaOrdem) {
    struct Caso {
        // Spoils a single field after preenche, so the expected message can have just one cause.
        std::function<void(finance::FrmGeraprestacao*)> estraga;
        const char* mensagem;
    };
    // 31/02/2024 is not a calendar day and gets the same answer as a missing date. Insumos does
    // exist, but under Compras; paired with the default Vendas it must be refused, so category and
    // subcategory are checked together.
    const Caso casos[] = {
        {[](finance::FrmGeraprestacao* f) { f->MskVencimento->setText(QStringLiteral("31/02/2024")); },
         "Data de Vencimento deve ser informada!"},
        {[](finance::FrmGeraprestacao* f) { f->CMBCAIXA->setText({}); }, "O Caixa deve ser informado!"},
        {[](finance::FrmGeraprestacao* f) { f->txtValor->setText({}); }, "O Valor deve ser informado!"},
        {[](finance::FrmGeraprestacao* f) { f->cmbcompanhia->setText({}); }, "A Companhia deve ser informada!"},
        {[](finance::FrmGeraprestacao* f) { f->CmbDocumento->setText({}); }, "O Documento deve ser informado!"},
        {[](finance::FrmGeraprestacao* f) { f->MskEmissao->setText({}); }, "Data da Emissão deve ser informada!"},
        {[](finance::FrmGeraprestacao* f) { f->CMBCAIXA->setText(QStringLiteral("Cofre")); }, "Caixa não cadastrado!"},
        {[](finance::FrmGeraprestacao* f) { f->cmbcompanhia->setText(QStringLiteral("X9")); }, "Companhia não cadastrada!"},
        {[](finance::FrmGeraprestacao* f) { f->cmborigem->setText(QStringLiteral("X9")); }, "Origem não cadastrada!"},
        {[](finance::FrmGeraprestacao* f) { f->CmbSubCategoria->setText(QStringLiteral("Insumos")); }, "Categoria não cadastrada!"},
        {[](finance::FrmGeraprestacao* f) { f->CmbDocumento->setText(QStringLiteral("PIX")); }, "Documento não cadastrado!"},
    };
    for (const Caso& caso : casos) {
        finance::FrmGeraprestacao* f = abre();
        preenche(f);
        caso.estraga(f);
        // Cleared after the field is spoiled, so what is read next comes from the click.
        test::dialogs().clear();
        f->asFlatCommand8_Click();
        EXPECT_EQ(test::dialogs().lastMessage(), QString::fromUtf8(caso.mensagem));
        EXPECT_TRUE(f->asFlatFrame2->isHidden()) << caso.mensagem;
        // "Confirmar" asks first, then checks the same way.
        test::dialogs().clear();
        f->asFlatCommand7_Click();
        // Two messages, the question and then the refusal. No answer was queued, so an unanswered
        // question counts as agreement here.
        ASSERT_EQ(test::dialogs().messages.size(), 2u);
        EXPECT_EQ(test::dialogs().lastMessage(), QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(contas(), 0);
        f->Unload();
        QCoreApplication::processEvents();
    }
}

// Takes an order through the split, a correction in the grid and the posting, and checks what the
// dialog keeps for the next entry. Splitting is repeated on purpose, since each split has to
// discard the rows of the one before.
TEST_F(GeraprestacaoTest, PrestacoesDivididasELancadasVoltamAosDados) {
    // A leftover row in the table behind the grid; entering the panel has to clear it, which the
    // row count of 0 below confirms.
    exec("INSERT INTO SUPERVISOR_CONTAS (VALOR) VALUES (1)");
    finance::FrmGeraprestacao* f = abre();
    preenche(f);
    f->cmbvendedor->setText(QStringLiteral("ANA"));
    f->TXTCOMISSAO->setText(QStringLiteral("5,00"));
    f->asFlatCommand8_Click();
    ASSERT_FALSE(f->asFlatFrame2->isHidden());
    EXPECT_TRUE(f->asFlatFrame4->isHidden());
    EXPECT_EQ(f->Adodc->rowCount(), 0);   // the previous rows are gone
    EXPECT_EQ(f->ndatavencimento->Text(), QStringLiteral("10/01/2026"));
    EXPECT_EQ(f->lista_cartoes, QStringList{QString()});

    f->txtprestacao->setText(QStringLiteral("3"));
    f->txtnperiodo->setText(QStringLiteral("30"));
    f->asFlatCommand5_Click();
    ASSERT_EQ(f->Adodc->rowCount(), 3);
    EXPECT_EQ(f->TDBGrid1->Caption(3), QStringLiteral("Valor"));
    // Zero is raised to 1 and written back to the field, while -2 below is refused with a message.
    f->txtprestacao->setText(QStringLiteral("0"));   // a second split replaces the first
    f->asFlatCommand5_Click();
    EXPECT_EQ(f->txtprestacao->text(), QStringLiteral("1"));
    ASSERT_EQ(f->Adodc->rowCount(), 1);
    f->txtprestacao->setText(QStringLiteral("-2"));
    f->asFlatCommand5_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O número de prestação não pode ser inferior a 1"));
    // Returns to three rows after the refusal; the cell change and the posting below rely on them.
    f->txtprestacao->setText(QStringLiteral("3"));
    f->asFlatCommand5_Click();
    // The user changes a cell of a row: the posting reads it.
    QAbstractItemModel* m = f->TDBGrid1->model();
    // Row 1, column 4 is the document of the second installment. The edit must reach the table at
    // once, because the posting works from the stored rows; the count that follows confirms it.
    ASSERT_TRUE(m->setData(m->index(1, 4), QStringLiteral("DINHEIRO"), Qt::EditRole));
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM SUPERVISOR_CONTAS WHERE DOCUMENTO = 'DINHEIRO'")).toInt(), 1);

    f->asFlatCommand9_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Contas geradas com sucesso."));
    EXPECT_EQ(contas(), 3);
    // 100.00 does not divide evenly by three (3 x 33.33 = 99.99), so a total of exactly 100 shows
    // that the leftover cent was assigned to an installment.
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT sum(Valor) FROM receber")).toDouble(), 100.0);
    // The commission of 5% on 100.00 is spread over the installments and must still add up to
    // 5.00.
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT sum(VALORCOMISSAO) FROM receber")).toDouble(), 5.0);
    // Just the edited installment carries DINHEIRO; receber stores the document's code, hence the
    // join to its name.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM receber r JOIN documento d ON d.Cod_Documento = r.Documento "
                                        "WHERE d.Documento = 'DINHEIRO'")).toInt(), 1);
    EXPECT_FALSE(f->abertura().balcao);
    // Account mode: back to the cleared data panel; seller and base stay.
    EXPECT_TRUE(f->asFlatFrame2->isHidden());
    EXPECT_TRUE(f->cmbcompanhia->text().isEmpty());
    EXPECT_TRUE(f->TxtPedido->text().isEmpty());
    EXPECT_EQ(f->txtValor->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->cmbvendedor->text(), QStringLiteral("ANA"));
    // The company's code has to be reset along with its text, or the next account could take the
    // previous company.
    EXPECT_EQ(f->codigo_companhia, 0);
}

// A posting with one unusable row must write nothing and leave the panel and the order in place to
// be corrected.
TEST_F(GeraprestacaoTest, LancamentoComNomeQueFaltaFicaNoPainel) {
    finance::FrmGeraprestacao* f = abre();
    preenche(f);
    f->asFlatCommand8_Click();
    f->txtprestacao->setText(QStringLiteral("2"));
    f->asFlatCommand5_Click();
    // Spoils the last of the two rows. The first is still valid, so zero accounts afterwards shows
    // that the posting is all or nothing.
    exec("UPDATE SUPERVISOR_CONTAS SET CATEGORIA = 'Nada' WHERE ID_CONTA = (SELECT max(ID_CONTA) FROM SUPERVISOR_CONTAS)");
    f->asFlatCommand9_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Categoria não cadastrada!"));
    EXPECT_EQ(contas(), 0);
    EXPECT_FALSE(f->asFlatFrame2->isHidden());
    EXPECT_EQ(f->cmbcompanhia->text(), QStringLiteral("C1"));
}

// In a counter sale, activation goes straight to the installments panel, and the posting also adds
// the amount to the user's open register, closes the dialog and signals success.
TEST_F(GeraprestacaoTest, BalcaoAbrePrestacoesELancaNoCaixa) {
    // The posting needs this open register; ABERTO uses -1 for true.
    exec("INSERT INTO fechamentos (ABERTURA, USUARIO, ABERTO) VALUES (1, 'SUPERVISOR', -1)");
    finance::FrmGeraprestacao* f = abre(QStringLiteral("RECEBER"), false, true);
    preenche(f);
    f->CmbDocumento->setText(QStringLiteral("DINHEIRO"));
    f->runActivate();
    ASSERT_FALSE(f->asFlatFrame2->isHidden());
    f->asFlatCommand5_Click();
    f->asFlatCommand9_Click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(aberto());
    EXPECT_TRUE(geradas);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT Cod_Status FROM receber")).toInt(), 3);
    // The document is DINHEIRO, so the 100.00 lands in the register's dinheiro column.
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT dinheiro FROM fechamentos")).toDouble(), 100.0);
}

// The counter sale's installments panel opens with the keyboard in
// "Número de Prestações": the count typed at once is the split's.
TEST_F(GeraprestacaoTest, BalcaoAbreComOTecladoNoNumeroDePrestacoes) {
    exec("INSERT INTO fechamentos (ABERTURA, USUARIO, ABERTO) VALUES (1, 'SUPERVISOR', -1)");
    finance::FrmGeraprestacao* f = abre(QStringLiteral("RECEBER"), false, true);
    preenche(f);
    f->CmbDocumento->setText(QStringLiteral("DINHEIRO"));
    // Keyboard focus needs a window that is really active, so this test activates it through the
    // helper instead of calling runActivate.
    test::janela_ativa(f);
    ASSERT_FALSE(f->asFlatFrame2->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), f->txtprestacao);
    test::teclas(QStringLiteral("3"));
    // Exactly "3": the key must not be added to a value the field already held.
    EXPECT_EQ(f->txtprestacao->text(), QStringLiteral("3"));
}

// The cash register closed while the counter sale's installments were
// being split: "Confirmar" answers "O Caixa não está aberto.", posts
// nothing and tells the sale nothing was posted; the dialog stays.
TEST_F(GeraprestacaoTest, BalcaoComCaixaFechadoNaoLanca) {
    exec("INSERT INTO fechamentos (ABERTURA, USUARIO, ABERTO) VALUES (1, 'SUPERVISOR', -1)");
    finance::FrmGeraprestacao* f = abre(QStringLiteral("RECEBER"), false, true);
    preenche(f);
    f->CmbDocumento->setText(QStringLiteral("DINHEIRO"));
    f->runActivate();
    ASSERT_FALSE(f->asFlatFrame2->isHidden());
    test::clica(f->asFlatCommand5);
    // Closed after the split and before the posting, so the check at activation cannot catch it;
    // the posting has to look at the register itself.
    exec("UPDATE fechamentos SET ABERTO = 0");
    test::clica(f->asFlatCommand9);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O Caixa não está aberto."));
    EXPECT_TRUE(aberto());
    EXPECT_FALSE(geradas);
    EXPECT_EQ(contas(), 0);
    // The row was inserted without dinheiro, so COALESCE reads an absent amount as zero.
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT COALESCE(dinheiro, 0) FROM fechamentos")).toDouble(), 0.0);
}

TEST_F(GeraprestacaoTest, ProtocoloDoChamadorAteOModal) {
    // The caller's order: request, first access (the load), fields, modal show.
    exec("INSERT INTO fechamentos (ABERTURA, USUARIO, ABERTO) VALUES (1, 'SUPERVISOR', -1)");
    // The card name is given with spaces around it and has to be stored as VISA on both
    // installments.
    finance::FrmGeraprestacao* f = abre(QStringLiteral("RECEBER"), false, true, QStringLiteral(" VISA "));
    preenche(f);
    f->txtValor->setText(QStringLiteral("90,00"));
    f->CmbDocumento->setText(QStringLiteral("BOLETO"));
    bool painel = false;
    // Runs in place of the modal loop and plays the user. The panel's state is read first, because
    // the posting at the end closes the dialog.
    test::dialogs().onModal[QStringLiteral("FrmGeraprestacao")] = [&painel](QWidget* w) {
        auto* d = static_cast<finance::FrmGeraprestacao*>(w);
        painel = !d->asFlatFrame2->isHidden();   // activation opened the installments panel
        d->txtprestacao->setText(QStringLiteral("2"));
        d->asFlatCommand5_Click();
        d->asFlatCommand9_Click();
        return 0;
    };
    // The fields have to be filled before this call: showing activates the dialog, and activation
    // opens the panel from what they hold.
    f->Show(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(painel);
    EXPECT_FALSE(aberto());
    EXPECT_TRUE(geradas);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM receber WHERE CARTAO_REC = 'VISA'")).toInt(), 2);
    // Both installments add up in the boleto column, 90.00 in all, since the document chosen was
    // BOLETO.
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT boleto FROM fechamentos")).toDouble(), 90.0);
}

// Posts one payable straight from the data panel in order mode, where a successful posting closes
// the dialog instead of clearing it for another entry.
TEST_F(GeraprestacaoTest, ContaAvulsaPerguntaELancaUma) {
    finance::FrmGeraprestacao* f = abre(QStringLiteral("PAGAR"), true);
    preenche(f);
    // Replaces the customer from preenche with the supplier, the kind of company a payable takes.
    f->cmbcompanhia->setText(QStringLiteral("F1"));
    test::dialogs().answers.push_back(ui::vbNo);
    f->asFlatCommand7_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Confirma a inclusão dessa conta a pagar? "));
    EXPECT_EQ(contas("pagar"), 0);
    // The queued No was used up by the first click, so this question meets no answer and the
    // posting goes ahead.
    f->asFlatCommand7_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Conta gerada com sucesso."));
    EXPECT_EQ(contas("pagar"), 1);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT Cod_Status FROM pagar")).toInt(), 2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(aberto());   // order mode closes
}

// Calls the leave handlers directly, without moving the focus, and checks both a match and a miss
// for the lookups by tax number and by seller.
TEST_F(GeraprestacaoTest, BuscasAoSairDosCampos) {
    finance::FrmGeraprestacao* f = abre();
    f->cmb_cnpj_gera_prestacao->setText(QStringLiteral("11.222.333/0001-81"));
    f->cmb_cnpj_gera_prestacao_LostFocus();
    EXPECT_EQ(f->cmbcompanhia->text(), QStringLiteral("C1"));
    // The same digits without punctuation find nothing, because the number is matched as written.
    // A miss leaves the company as it was.
    f->cmb_cnpj_gera_prestacao->setText(QStringLiteral("11222333000181"));   // other punctuation: nothing
    f->cmb_cnpj_gera_prestacao_LostFocus();
    EXPECT_EQ(f->cmbcompanhia->text(), QStringLiteral("C1"));
    f->cmbcompanhia->setText(QStringLiteral("F1"));
    f->cmbcompanhia_LostFocus();
    // F1 is registered with a CPF and no CNPJ, so the box receives the CPF.
    EXPECT_EQ(f->cmb_cnpj_gera_prestacao->text(), QStringLiteral("123.456.789-09"));

    // Lower case still finds ANA, and the seller's commission of 5 is shown as 5,00.
    f->cmbvendedor->setText(QStringLiteral("ana"));
    f->cmbvendedor_LostFocus();
    EXPECT_EQ(f->TXTCOMISSAO->text(), QStringLiteral("5,00"));
    f->cmbvendedor->setText(QStringLiteral("NINGUEM"));
    f->TXTCOMISSAO->setText(QStringLiteral("7"));
    f->cmbvendedor_LostFocus();
    // An unknown seller does not touch the typed commission beyond formatting it, from 7 to 7,00.
    EXPECT_EQ(f->TXTCOMISSAO->text(), QStringLiteral("7,00"));

    // A date label writes the picker's date (today when closed without a
    // choice) into its box, only while the box is enabled.
    f->MskRecebimento->setText(QString());
    f->MskRecebimento->setEnabled(false);
    f->Label17_Click();
    // With the box disabled the click must leave it empty; enabled below, the same click fills in
    // today's date.
    EXPECT_TRUE(f->MskRecebimento->vazio());
    f->MskRecebimento->setEnabled(true);
    f->Label17_Click();
    EXPECT_EQ(f->MskRecebimento->Text(), texto::formata_data(g().data_hoje));

    f->CmbSubCategoria->setText(QStringLiteral("Outra"));
    f->CmbCategoria->setText(QStringLiteral("Vendas"));
    f->CmbCategoria_LostFocus();
    // Leaving the category reloads the list with the two Vendas subcategories, Balcão and Atacado.
    EXPECT_EQ(f->CmbSubCategoria->count(), 2);
    // The typed text survives the reload even though it is in neither entry; the check for
    // unregistered names comes later, on confirmation.
    EXPECT_EQ(f->CmbSubCategoria->text(), QStringLiteral("Outra"));
}

} // namespace
