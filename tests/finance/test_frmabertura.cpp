// The cash-register windows: the menu items' preconditions, the opening
// with its number reservation and fiscal preparation, cash in and cash out,
// and the closing with its prints.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include "core/estado.h"
#include "finance/frmabertura.h"
#include "finance/frmfechamento.h"
#include "finance/frminclusaocaixa.h"
#include "finance/frmretiradacaixa.h"
#include "finance/regras/fechamentos.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "core/impressao.h"
#include "shell/comandos.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

// Exercises the cash register's life for the current user: opening, cash in and out, and closing,
// through both the menu commands and the windows. Two pieces of stored state link the steps: the
// counter in preferencia, which hands out opening numbers, and the fechamentos row, which holds
// the open register and its balance. The tests set up or change that state through the rules or
// plain SQL, act on a window, then read the state back. Opening has to come before movements and
// closing, and questions take their answers from test::dialogs(), queued before the click.
class CaixaBalcaoTest : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
    // Holds the last number reserved, so a window showing 3 goes with a counter of 3.
    qint64 contador() { return c().scalar(QStringLiteral("SELECT abertura FROM preferencia")).toLongLong(); }
    // Opens register number 1 through the rule, without the window. The assertion inside leaves
    // this helper alone on failure; the calling test goes on.
    void abre(double valor) {
        ASSERT_TRUE(abre_caixa(c(), {1, g().data_hoje, QStringLiteral("08:00:00"), g().usuario_atual, valor}));
    }
};

// Each menu item is tried in both register states; aberto in a case is the state the item needs.
// For mnabertura that is false, so in the second pass it must answer that the register is already
// open.
TEST_F(CaixaBalcaoTest, MenuItemsAskForTheRegisterClosedOrOpen) {
    auto& d = test::dialogs();
    struct Caso { const char* item; const char* janela; bool aberto; };
    const Caso casos[] = {{"mnabertura", "FRMABERTURA", false},
                          {"mnfechamento", "frmfechamento", true},
                          {"mninclusao", "frminclusaocaixa", true},
                          {"mnretirada", "Frmretiradacaixa", true}};
    // The closed pass has to come first: abre runs once at the start of the second pass and the
    // register then stays open for all four items.
    for (bool aberto : {false, true}) {
        if (aberto) abre(0);
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.item);
            // Drops what the previous item left, so the checks on messages and modals concern this
            // item alone.
            d.clear();
            shell::executa_comando(QString::fromLatin1(k.item));
            if (k.aberto == aberto) {
                EXPECT_TRUE(d.messages.empty());
                ASSERT_EQ(d.modalShown.size(), 1u);
                EXPECT_EQ(d.modalShown.front(), QString::fromLatin1(k.janela));
            } else {
                EXPECT_TRUE(d.modalShown.empty());
                EXPECT_EQ(d.lastMessage(), aberto ? QStringLiteral("O Caixa já está aberto.")
                                                  : QStringLiteral("O Caixa não está aberto."));
            }
            // Unloads whatever the item opened, so the next item starts without a window left from
            // this one.
            ui::Forms::unloadAll();
        }
    }
}

// Walks the counter through its cases: 0 to 1 and back to 0 on a plain exit, then 1 to 2 by
// another connection, where the exit must leave it alone. The last window therefore gets 3 and is
// the one finally stored.
TEST_F(CaixaBalcaoTest, OpeningReservesItsNumberAndGivesItBackOnSair) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: OpeningReservesItsNumberAndGivesItBackOnSair");
    auto& d = test::dialogs();
    // Loading the window is what reserves the number; no button has been pressed when the counter
    // already reads 1.
    auto* w = ui::Forms::get<FRMABERTURA>(QStringLiteral("FRMABERTURA"));
    EXPECT_EQ(w->txtabertura->text(), QStringLiteral("1"));
    EXPECT_EQ(contador(), 1);
    EXPECT_EQ(w->txtusuario->text(), g().usuario_atual);
    // "Sair" gives the number back while it is still the latest...
    w->asFlatCommand2_Click();
    EXPECT_EQ(contador(), 0);
    w = ui::Forms::get<FRMABERTURA>(QStringLiteral("FRMABERTURA"));
    EXPECT_EQ(w->txtabertura->text(), QStringLiteral("1"));
    // ...and not once another workstation reserved the next one meanwhile:
    // the first one is skipped for good.
    {
        // A second connection to the same file plays the other workstation. The counter goes from
        // 1 to 2 while the window still shows 1, so its number is no longer the latest. The block
        // closes this connection before the window acts again.
        db::Connection outra = db::Connection::openFile(g().caminho_banco);
        outra.execute(QStringLiteral("UPDATE preferencia SET abertura = abertura + 1"));
    }
    w->asFlatCommand2_Click();
    EXPECT_EQ(contador(), 2);
    w = ui::Forms::get<FRMABERTURA>(QStringLiteral("FRMABERTURA"));
    EXPECT_EQ(w->txtabertura->text(), QStringLiteral("3"));
    // Unloading without any button also returns the number: the counter was 3 with this window
    // loaded and is 2 afterwards.
    ui::Forms::unloadAll();
    EXPECT_EQ(contador(), 2);

    // No keeps the window and its number; Yes stores it with a float of 0.
    w = ui::Forms::get<FRMABERTURA>(QStringLiteral("FRMABERTURA"));
    // The answer is queued before the click because the question is raised and answered inside it.
    d.answers = {ui::vbNo};
    w->asFlatCommand1_Click();
    EXPECT_EQ(d.lastMessage(), QStringLiteral("Confirmar a abertura de número 3 do caixa, para o usuário ") +
                                   g().usuario_atual + QStringLiteral("?"));
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("FRMABERTURA")));
    EXPECT_FALSE(caixa_aberto(c(), g().usuario_atual));
    d.answers = {ui::vbYes};
    w->asFlatCommand1_Click();
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("FRMABERTURA")));
    const auto a = le_caixa_aberto(c(), g().usuario_atual);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->abertura, 3);
    EXPECT_EQ(a->data_abertura, g().data_hoje);
    // No amount was typed in this window, so a blank value has to be taken as an opening float of
    // zero.
    EXPECT_EQ(a->saldo_caixa, 0);
    // No fiscal printer: no settings file.
    EXPECT_FALSE(QDir(dataPath(QStringLiteral("ARQUIVOS_FISCAIS"))).exists());
}

// Leaving the opening as a person steps back (Escape, the close box,
// Alt+F4) gives its number back as "Sair" does: the next opening takes it.
TEST_F(CaixaBalcaoTest, OpeningLeftByAKeyOrTheCloseBoxGivesItsNumberBack) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: OpeningLeftByAKeyOrTheCloseBoxGivesItsNumberBack");
    // Each pass expects number 1 again, so an exit that kept its number would also break the pass
    // that follows it.
    for (const test::Saida s : test::kSaidas) {
        SCOPED_TRACE(test::nome_da_saida(s));
        auto* w = ui::Forms::get<FRMABERTURA>(QStringLiteral("FRMABERTURA"));
        EXPECT_EQ(w->txtabertura->text(), QStringLiteral("1"));
        EXPECT_EQ(contador(), 1);
        // An amount is typed first, so the exit is tried on a window holding input rather than on
        // an untouched one.
        test::digita(w->txtValor, QStringLiteral("50"), test::Depois::Fica);
        test::sai(w, s);
        EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("FRMABERTURA")));
        EXPECT_EQ(contador(), 0);
        // Lets pending events run before a window of the same name is loaded again.
        QApplication::processEvents();
    }
    // A stored opening keeps its number.
    auto* w = ui::Forms::get<FRMABERTURA>(QStringLiteral("FRMABERTURA"));
    test::respondera(ui::vbYes);
    test::clica(w->asFlatCommand1);
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("FRMABERTURA")));
    // The window has closed here too, but the counter stays at 1: giving back a stored number
    // would let the next opening take it again.
    EXPECT_EQ(contador(), 1);
    EXPECT_EQ(le_caixa_aberto(c(), g().usuario_atual)->abertura, 1);
}

// With the fiscal printer enabled, confirming the opening also prepares a folder for the day and
// the settings file, then tries the X reading. The reading comes after the register is stored, so
// its failure must not undo the opening.
TEST_F(CaixaBalcaoTest, OpeningWithTheFiscalPrinterMakesItsSettingsAndReadsX) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: OpeningWithTheFiscalPrinterMakesItsSettingsAndReadsX");
    auto& d = test::dialogs();
    c().execute(QStringLiteral("UPDATE preferencia SET BEMATECh = -1"));
    {
        // The block closes the file, and so flushes it, before the window needs it. Its path is
        // just C:\, so the day found later in ARQUIVOS_FISCAIS/BemaFI32.INI has to come from the
        // opening.
        QFile f(appPath(QStringLiteral("bemapadrao.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Sistema]\r\nPath=C:\\\r\n");
    }
    auto* w = ui::Forms::get<FRMABERTURA>(QStringLiteral("FRMABERTURA"));
    // Brazilian notation: the dot groups thousands and the comma marks decimals, giving 1200.5.
    // That value is exact in binary, so a plain equality check is enough.
    w->txtValor->setText(QStringLiteral("1.200,50"));
    d.answers = {ui::vbYes};
    w->asFlatCommand1_Click();
    EXPECT_EQ(le_caixa_aberto(c(), g().usuario_atual)->valor_abertura, 1200.5);
    // The folder is named after the system date, not g().data_hoje, in the form 05_03_2026.
    const QString dia = QDate::currentDate().toString(QStringLiteral("dd_MM_yyyy"));
    EXPECT_TRUE(QDir(dataPath(QStringLiteral("ARQUIVOS_FISCAIS/") + dia)).exists());
    EXPECT_TRUE(test::readText(dataPath(QStringLiteral("ARQUIVOS_FISCAIS/BemaFI32.INI"))).contains(dia));
    // No printer connected: the X reading reports it under its title, and
    // the register stays open.
    ASSERT_FALSE(d.messages.empty());
    // The confirmation question is recorded in the same list, so the reading's error is looked for
    // at the back.
    EXPECT_EQ(d.messages.back().text, QStringLiteral("Erro de comunicação com a impressora."));
    EXPECT_EQ(d.messages.back().title, QStringLiteral("Leitura X"));
    EXPECT_TRUE(caixa_aberto(c(), g().usuario_atual));
}

// Runs both movement windows against one open register, so the balance carries over from case to
// case.
TEST_F(CaixaBalcaoTest, CashInAndOutRefuseZeroAndReportTheAmount) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CashInAndOutRefuseZeroAndReportTheAmount");
    auto& d = test::dialogs();
    abre(500);
    struct Caso { const char* janela; const char* valor; const char* mensagem; double saldo; };
    // The order matters because saldo is the running balance: 500 stays through the two refusals,
    // then 500 + 150 = 650, then 650 - 20.50 = 629.50.
    const Caso casos[] = {
        {"frminclusaocaixa", "0,00", "O valor deve ser informado.", 500},
        {"frminclusaocaixa", "", "O valor deve ser informado.", 500},
        {"frminclusaocaixa", "150,00", "Inclusão de R$150,00 efetuado com sucesso.", 650},
        {"Frmretiradacaixa", "20,50", "Retirada de R$20,50 efetuado com sucesso.", 629.5},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.valor);
        // Cash in and cash out share this class; the form name decides which of the two is loaded.
        auto* w = ui::Forms::get<FrmMovimentoCaixa>(QString::fromLatin1(k.janela));
        EXPECT_EQ(w->txtusuario->text(), g().usuario_atual);
        w->txtValor->setText(QString::fromUtf8(k.valor));
        w->asFlatCommand1_Click();
        EXPECT_EQ(d.lastMessage(), QString::fromUtf8(k.mensagem));
        EXPECT_DOUBLE_EQ(le_caixa_aberto(c(), g().usuario_atual)->saldo_caixa, k.saldo);
        ui::Forms::unloadAll();
    }
    // Closed on another workstation after the window opened: nothing written.
    auto* w = ui::Forms::get<FrmMovimentoCaixa>(QStringLiteral("frminclusaocaixa"));
    // The window is already loaded, so the open register it found is out of date. The click has to
    // look at the stored state again instead of relying on the load.
    c().execute(QStringLiteral("UPDATE fechamentos SET ABERTO = 0"));
    w->txtValor->setText(QStringLiteral("5"));
    w->asFlatCommand1_Click();
    EXPECT_EQ(d.lastMessage(), QStringLiteral("O Caixa não está aberto."));
}

// Builds a register with a known float, sales and movements, checks the sums the window shows,
// then its prints, and finally the closing itself. The closing is refused until the defaults exist
// and then still needs a Yes.
TEST_F(CaixaBalcaoTest, ClosingShowsTheTotalsAndClosesAfterTheDefaults) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ClosingShowsTheTotalsAndClosesAfterTheDefaults");
    auto& d = test::dialogs();
    abre(100);
    {
        // Both sales are added in one transaction, committed before the window loads and reads the
        // totals.
        db::Transaction t(c());
        soma_venda_caixa(c(), g().usuario_atual, FormaCaixa::Dinheiro, 10);
        soma_venda_caixa(c(), g().usuario_atual, FormaCaixa::Cheque, 5);
        t.commit();
    }
    movimenta_caixa(c(), g().usuario_atual, MovimentoCaixa::Inclusao, 2);
    movimenta_caixa(c(), g().usuario_atual, MovimentoCaixa::Retirada, 1);
    auto* w = ui::Forms::get<frmfechamento>(QStringLiteral("frmfechamento"));
    EXPECT_EQ(w->txtabertura->text(), QStringLiteral("1"));
    EXPECT_EQ(w->txtdinheiro->text(), QStringLiteral("10,00"));
    EXPECT_EQ(w->txtcheque->text(), QStringLiteral("5,00"));
    EXPECT_EQ(w->txttotalvenda->text(), QStringLiteral("15,00"));
    EXPECT_EQ(w->txtvendas->text(), QStringLiteral("15,00"));
    // The float and the cash parts: 100 + 10 + 2 - 1 = 111. The cheque of 5 is left out here.
    EXPECT_EQ(w->txtcaixa->text(), QStringLiteral("111,00"));
    // Adds the cheque to the cash figure: 111 + 5 = 116.
    EXPECT_EQ(w->txttotalcaixa->text(), QStringLiteral("116,00"));
    EXPECT_EQ(w->txtduplicata->text(), QStringLiteral("0,00"));

    // The prints hand the opening's number and user as parameters.
    d.onModal[QStringLiteral("Imprimir")] = [](QWidget*) { return 0; };
    w->asImageCommand1_Click();
    EXPECT_EQ(test::dialogs().impressao.tela, QStringLiteral("frmfechamentoMND"));
    // The opening number travels as text and is the single parameter of this print.
    EXPECT_EQ(test::dialogs().impressao.parametros, (QVariantList{QStringLiteral("1")}));
    w->asFlatCommand3_Click();
    EXPECT_EQ(test::dialogs().impressao.tela, QStringLiteral("frmfechamento"));
    EXPECT_EQ(test::dialogs().impressao.flag_impressao, QStringLiteral("Sim"));
    // The user's name must not be written into the SQL text; it goes as a parameter.
    EXPECT_FALSE(test::dialogs().impressao.sql.contains(g().usuario_atual));

    // The receivable defaults are required.
    w->asFlatCommand2_Click();
    EXPECT_EQ(d.lastMessage(), QStringLiteral("Deve ser informado em preferência a CATEGORIA, SUBCATEGORIA, ORIGEM E CAIXA."));
    EXPECT_TRUE(caixa_aberto(c(), g().usuario_atual));
    // Filled fields are enough for the check: this test adds no records with these names, and the
    // closing still goes on to its question.
    c().execute(QStringLiteral("UPDATE preferencia SET ORIGEMR = 'O', CATEGORIAR = 'C', SUBCATEGORIAR = 'S', CAIXAR = 'X'"));
    // The question comes after the defaults check, so the earlier refusal needed no answer. A No
    // leaves the register open.
    d.answers = {ui::vbNo};
    w->asFlatCommand2_Click();
    EXPECT_TRUE(caixa_aberto(c(), g().usuario_atual));
    d.answers = {ui::vbYes};
    w->asFlatCommand2_Click();
    EXPECT_FALSE(caixa_aberto(c(), g().usuario_atual));
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frmfechamento")));
    // The closing is dated with the program's own day, g().data_hoje, the same source as the
    // opening date.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT DATA_FECHAMENTO FROM fechamentos")).toDate(), g().data_hoje);
}

} // namespace
