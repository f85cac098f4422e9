// The master-data register windows: the shared frame's browse and data-entry
// states, the save, change and delete paths of the six registers with their
// messages, and what each register does beyond the frame.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <functional>
#include "core/estado.h"
#include "core/impressao.h"
#include "core/tdbgrid.h"
#include "platform/db/linha_lida.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "registers/frm_cad_familia.h"
#include "registers/frm_cad_icms.h"
#include "registers/regras/aliquota_icms.h"
#include "registers/frm_cad_natureza.h"
#include "registers/frm_cad_transp.h"
#include "registers/frm_cad_vendedor.h"
#include "registers/frm_cartao_credito.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "support/recording_desktop.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::registers;

namespace {

// Drives real register windows against a fresh data folder and checks three things after each
// step: the window's state, the messages shown and the rows stored. Most tests call the window's
// methods directly without showing it; the ones about clicks, typing and layout show and activate
// it first. Dialogs are scripted: a test queues its answers beforehand, and the messages pile up
// until it clears them, so message counts depend on where the last clear stands. Windows,
// connection and dialogs are global, which is why windows are looked up by name.
class CadastrosJanelasTest : public test::DataFolderTest {
protected:
    template <class T>
    T* abre(const char* nome) {
        T* w = ui::Forms::get<T>(QString::fromLatin1(nome));
        // EXPECT does not stop the test, so a null pointer can still be returned; callers that
        // must stop there add their own ASSERT.
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    qint64 conta(const QString& tabela) {
        // The table name is joined into the SQL as it stands, so pass fixed names.
        return g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLongLong();
    }
    static void sai_do_campo(QWidget* w) {
        QFocusEvent ev(QEvent::FocusOut);
        // sendEvent delivers at once, so the effect of leaving the field can be checked on the
        // next line, and no real focus or shown window is needed.
        QCoreApplication::sendEvent(w, &ev);
    }
    // The captions of the visible toolbar buttons, separators as "-".
    static QStringList visiveis(const FrmCadastroBase* w) {
        QStringList r;
        // An action keeps its own visible flag, so this works while the window itself is not
        // shown.
        for (QAction* a : w->tlb->actions())
            if (a->isVisible()) r << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return r;
    }
    // isVisibleTo asks whether the frame would show if the window did; plain isVisible would be
    // false for a window that was not shown.
    static bool dados(const FrmCadastroBase* w) { return w->FrameInclusao->isVisibleTo(w); }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
};

// One register: its window, its table, how to type a row (variant 0 a first
// row, 1 a row the duplicate rule refuses), and its messages.
struct CasoRegistro {
    // The name must belong to the class that digita casts to, since static_cast does not check it.
    const char* janela;
    const char* tabela;
    std::function<void(FrmCadastroBase*, int)> digita;
    // Compared through fromUtf8 because the messages hold accented letters.
    const char* duplicado;
    const char* obrigatorio;   // the message of a save with empty fields
};

TEST_F(CadastrosJanelasTest, IncluirAlterarExcluirEMensagensDosSeisCadastros) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: IncluirAlterarExcluirEMensagensDosSeisCadastros");
    // The account that the card case types into CMBCAIXA.
    g().conexao.execute(QStringLiteral("INSERT INTO caixa (Caixa) VALUES ('Banco')"));
    const std::vector<CasoRegistro> casos = {
        {"Frm_Cad_natureza", "NATUREZA",
         [](FrmCadastroBase* b, int) {
             auto* w = static_cast<Frm_Cad_natureza*>(b);
             w->cdCodigo->setText(QStringLiteral("5102"));
             w->txtdescRicao->setText(QStringLiteral("Venda"));
         },
         "CFOP Já cadastrado!", "O CFOP  deve ser informado!"},
        {"Frm_Cad_familia", "familias",
         [](FrmCadastroBase* b, int i) {
             auto* w = static_cast<Frm_Cad_familia*>(b);
             // Variant 1 changes only the case, so "TINTAS" with the same description must be
             // refused as a repeat of "Tintas".
             w->TXTCDfamiliaICO->setText(i == 0 ? QStringLiteral("Tintas") : QStringLiteral("TINTAS"));
             w->txtdescRicao->setText(QStringLiteral("Látex"));
         },
         "Família e Subfamilia já cadastrada!", "A Família deve ser informada!"},
        {"Frm_Cad_icms", "ALIQUOTAICMS",
         [](FrmCadastroBase* b, int i) {
             auto* w = static_cast<Frm_Cad_icms*>(b);
             w->txtsigla->setText(i == 0 ? QStringLiteral("SP") : QStringLiteral("sp"));
             w->txticms->setText(QStringLiteral("18,00"));
         },
         "Este Estado já foi cadastrado!", "O Estado deve ser informado!"},
        {"frm_cartao_credito", "CARTOES_CREDITO",
         [](FrmCadastroBase* b, int) {
             auto* w = static_cast<frm_cartao_credito*>(b);
             w->txtCartao->setText(QStringLiteral("Visa"));
             w->CMBCAIXA->setText(QStringLiteral("Banco"));
         },
         "Este Cartão já foi cadastrado!", "O Cartão deve ser informado!"},
        {"Frm_Cad_transp", "transp",
         [](FrmCadastroBase* b, int i) {
             auto* w = static_cast<Frm_Cad_transp*>(b);
             // Variant 1 adds blanks around the name, so the duplicate check has to compare the
             // trimmed text.
             w->txttransportadora->setText(i == 0 ? QStringLiteral("Rápido Sul") : QStringLiteral(" Rápido Sul "));
         },
         "Transportadora já cadastrada!", "A Transportadora deve ser informada!"},
        {"Frm_Cad_Vendedor", "vendedor",
         [](FrmCadastroBase* b, int i) {
             auto* w = static_cast<Frm_Cad_Vendedor*>(b);
             // Here both differ: " ANA " must be trimmed and compared without regard to case to
             // meet "ana".
             w->TXTVENDEDOR->setText(i == 0 ? QStringLiteral("ana") : QStringLiteral(" ANA "));
             w->TXTNOME->setText(QStringLiteral("Ana"));
         },
         "Vendedor já cadastradas!", "O Vendedor deve ser informada!"},
    };
    for (const CasoRegistro& k : casos) {
        SCOPED_TRACE(k.janela);
        dlg().clear();
        const QString tabela = QString::fromLatin1(k.tabela);
        auto* w = abre<FrmCadastroBase>(k.janela);
        ASSERT_NE(w, nullptr);
        // The seller's window leaves the data frame after a save, so it needs two exceptions
        // below: the state expected after saving, and a new "Incluir" before the second row.
        const bool vendedor = w->objectName() == QLatin1String("Frm_Cad_Vendedor");

        // An empty list: "Alterar" and "Excluir" hidden.
        EXPECT_FALSE(w->botao(FrmCadastroBase::BtAlterar)->isVisible());
        EXPECT_FALSE(w->botao(FrmCadastroBase::BtExcluir)->isVisible());
        EXPECT_TRUE(w->botao(FrmCadastroBase::BtIncluir)->isVisible());

        w->incluir();
        EXPECT_TRUE(dados(w));
        // "I" marks a row being added and "A" one being changed; the save relies on the right one
        // being set.
        EXPECT_EQ(w->modo_cadastro, QStringLiteral("I"));
        EXPECT_TRUE(w->botao(FrmCadastroBase::BtGravar)->isVisible());
        k.digita(w, 0);
        w->gravar();
        EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
        EXPECT_EQ(conta(tabela), 1);
        // A saved new row leaves the data frame open for the next one, but
        // the seller's "Confirmar" returns to the list.
        EXPECT_EQ(dados(w), !vendedor);

        // The same row again: refused, typed values kept, nothing written.
        if (vendedor) w->incluir();
        // The other five registers are still adding at this point, so the row is typed straight
        // into the open frame.
        k.digita(w, 1);
        w->gravar();
        // Stops here on a wrong count, because the lines below index the first message. The count
        // runs from the clear at the top of the loop.
        ASSERT_EQ(dlg().messages.size(), 1u);
        EXPECT_EQ(dlg().messages[0].text, QString::fromUtf8(k.duplicado));
        EXPECT_EQ(dlg().messages[0].style, ui::vbOKOnly | ui::vbExclamation);
        EXPECT_EQ(dlg().messages[0].title, g().titulo_sistema);
        EXPECT_EQ(conta(tabela), 1);
        EXPECT_TRUE(dados(w));
        EXPECT_EQ(w->modo_cadastro, QStringLiteral("I"));

        // Empty fields: the register's required-field message.
        w->cancelar();
        // Cancelling and adding again drops the refused row's text, so this save finds the fields
        // empty.
        w->incluir();
        w->gravar();
        EXPECT_EQ(dlg().lastMessage(), QString::fromUtf8(k.obrigatorio));
        EXPECT_EQ(conta(tabela), 1);

        // Back to the list: the row is there and can be changed.
        w->cancelar();
        EXPECT_FALSE(dados(w));
        EXPECT_TRUE(w->botao(FrmCadastroBase::BtAlterar)->isVisible());
        // Nothing is selected first: the change applies to the list's current row, here its single
        // one.
        w->alterar();
        EXPECT_EQ(w->modo_cadastro, QStringLiteral("A"));
        EXPECT_TRUE(dados(w));
        // Clears the refusals above so that the next check speaks of this save alone.
        dlg().clear();
        // Saves the row unchanged. It must not be refused as a duplicate of itself.
        w->gravar();
        EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
        EXPECT_FALSE(dados(w));
        EXPECT_EQ(conta(tabela), 1);

        // "Excluir": No keeps the row, Yes removes it.
        dlg().answers = {ui::vbNo};
        // The answer is queued before the call, since the question is asked and answered inside
        // excluir.
        w->excluir();
        EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Tem certeza que deseja excluir este registro?"));
        EXPECT_EQ(dlg().messages.back().style, ui::vbYesNo | ui::vbQuestion);
        EXPECT_EQ(conta(tabela), 1);
        dlg().answers = {ui::vbYes};
        w->excluir();
        EXPECT_EQ(conta(tabela), 0);
        // The list is empty again, so both buttons go back to being hidden.
        EXPECT_FALSE(w->botao(FrmCadastroBase::BtAlterar)->isVisible());
        EXPECT_FALSE(w->botao(FrmCadastroBase::BtExcluir)->isVisible());
        // Closes this register's window before the next one has its turn.
        w->Unload();
    }
}

TEST_F(CadastrosJanelasTest, ListaDepoisDeNovaLinhaEValoresDeOutraLinhaAoAlterar) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: ListaDepoisDeNovaLinhaEValoresDeOutraLinhaAoAlterar");
    // A new nature: the list stands on it. A new family: on the row current
    // before the save.
    g().conexao.execute(QStringLiteral("INSERT INTO NATUREZA (cfop, NATUREZA) VALUES ('1102', 'Compra'), ('2102', 'X')"));
    auto* n = abre<Frm_Cad_natureza>("Frm_Cad_natureza");
    n->incluir();
    n->cdCodigo->setText(QStringLiteral("5102"));
    n->gravar();
    // The list was read again with three rows, and the new one is the current row.
    EXPECT_EQ(n->Adodc->recordset().text(QStringLiteral("cfop")), QStringLiteral("5102"));
    EXPECT_TRUE(n->cdCodigo->text().isEmpty());
    // The data frame stays open for another row, which is why "Gravar" and "Cancelar" lead the
    // visible buttons.
    EXPECT_EQ(visiveis(n).mid(0, 2), (QStringList{QStringLiteral("Gravar"), QStringLiteral("Cancelar")}));
    // Changing a row to another row's CFOP is accepted.
    n->cancelar();
    // Takes up 5102, still the list's current row after the save.
    n->alterar();
    n->cdCodigo->setText(QStringLiteral("1102"));
    n->gravar();
    EXPECT_TRUE(test::dialogs().messages.empty());
    // Two rows now: the 1102 inserted above and the former 5102. The duplicate rule seen when
    // adding is not applied by this register when changing.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM NATUREZA WHERE cfop = '1102'")).toInt(), 2);

    g().conexao.execute(QStringLiteral("INSERT INTO familias (familia, subfamilia) VALUES ('A', '1'), ('B', '1')"));
    auto* f = abre<Frm_Cad_familia>("Frm_Cad_familia");
    f->TDBGrid1->setCurrentIndex(f->TDBGrid1->model()->index(1, 0));
    // Confirms that the second row is B, otherwise the check after the save would prove nothing
    // about returning to it.
    ASSERT_EQ(f->Adodc->recordset().text(QStringLiteral("familia")), QStringLiteral("B"));
    f->incluir();
    EXPECT_EQ(f->TXTCDfamiliaICO->count(), 3);   // the empty entry, A and B
    f->TXTCDfamiliaICO->setText(QStringLiteral("Nova"));
    f->gravar();
    // Back on B and not on "Nova", unlike the nature register above.
    EXPECT_EQ(f->Adodc->recordset().text(QStringLiteral("familia")), QStringLiteral("B"));
    // The new family is listed at once, once.
    EXPECT_GE(f->TXTCDfamiliaICO->findText(QStringLiteral("Nova")), 0);
    // The three entries counted before plus "Nova"; five would mean the name had been added twice.
    EXPECT_EQ(f->TXTCDfamiliaICO->count(), 4);
}

TEST_F(CadastrosJanelasTest, ErroDoBancoMostraACaixaEMantemADigitacao) {
    {
        // The scope lives only in this block, so it has ended before the window makes its own
        // save.
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        // SQLite runs this before each insert into NATUREZA and aborts the statement with the text
        // 'recusado', which makes the window's save fail inside the database.
        g().conexao.execute(
            QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON NATUREZA BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    auto* w = abre<Frm_Cad_natureza>("Frm_Cad_natureza");
    w->incluir();
    w->cdCodigo->setText(QStringLiteral("5102"));
    w->gravar();
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    // 19 is SQLite's constraint error, the code that RAISE(ABORT) gives; 'recusado' is the
    // trigger's text and the window's name closes the message.
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Erro número # 19 na Linha  0 - recusado - gerado por Frm_Cad_natureza"));
    EXPECT_EQ(test::dialogs().messages[0].style, ui::vbOKOnly);
    EXPECT_TRUE(dados(w));
    EXPECT_EQ(w->cdCodigo->text(), QStringLiteral("5102"));
    // The failed save must end its transaction, or the next save would begin inside it.
    EXPECT_FALSE(g().conexao.inTransaction());
    // "Gravar" has to be usable again so that the user can retry with the text still there.
    EXPECT_TRUE(w->botao(FrmCadastroBase::BtGravar)->isEnabled());
    EXPECT_EQ(FrmCadastroBase::texto_erro_cadastro(-2147217900, 0, QStringLiteral("d"), QStringLiteral("o")),
              QStringLiteral("Erro número #-2147217900 na Linha  0 - d - gerado por o"));
}

TEST_F(CadastrosJanelasTest, AlteracaoQueFalhaGuardaALinhaEOTextoDigitado) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AlteracaoQueFalhaGuardaALinhaEOTextoDigitado");
    // A failed save reads the list again; the retried save still changes the
    // row taken up, not the list's first row, and nothing typed is lost.
    g().conexao.execute(QStringLiteral("INSERT INTO NATUREZA (cfop, NATUREZA) VALUES ('1102', 'Compra'), ('2102', 'X')"));
    // The trigger refuses updates only, so the rows above could be inserted and just the window's
    // change fails.
    g().conexao.execute(
        QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON NATUREZA BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    auto* w = abre<Frm_Cad_natureza>("Frm_Cad_natureza");
    // The second row is chosen on purpose: a retry that fell back to the first row would then
    // change 1102 and be noticed.
    w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(1, 0));
    ASSERT_EQ(w->Adodc->recordset().text(QStringLiteral("cfop")), QStringLiteral("2102"));
    // Goes through the toolbar handler, the way a click does, instead of calling alterar directly.
    w->tlb_ButtonClick(FrmCadastroBase::BtAlterar);
    w->txtdescRicao->setText(QStringLiteral("Devolução"));
    w->tlb_ButtonClick(FrmCadastroBase::BtGravar);
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_TRUE(dados(w));
    EXPECT_EQ(w->cdCodigo->text(), QStringLiteral("2102"));
    EXPECT_EQ(w->txtdescRicao->text(), QStringLiteral("Devolução"));

    // Removes the obstacle; the same window, still holding the typed text, can now save.
    g().conexao.execute(QStringLiteral("DROP TRIGGER recusa"));
    w->tlb_ButtonClick(FrmCadastroBase::BtGravar);
    // Still one message, the one from the failed save, so the retry raised none.
    EXPECT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_FALSE(dados(w));
    // Both rows are read: the one taken up must hold the new text and the first must be untouched.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT NATUREZA FROM NATUREZA WHERE cfop = '2102'")).toString(),
              QStringLiteral("Devolução"));
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT NATUREZA FROM NATUREZA WHERE cfop = '1102'")).toString(),
              QStringLiteral("Compra"));
}

TEST_F(CadastrosJanelasTest, SairRelatorioELayouts) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SairRelatorioELayouts");
    auto* w = abre<Frm_Cad_natureza>("Frm_Cad_natureza");
    // The first opening stores the designed look under both names.
    const QString grx = test::readText(appPath(QStringLiteral("natureza.grx")));
    EXPECT_TRUE(grx.contains(QStringLiteral("lconP")));
    EXPECT_TRUE(grx.contains(QStringLiteral("lconF")));

    w->tlb_ButtonClick(FrmCadastroBase::BtRelatorio);
    EXPECT_EQ(test::dialogs().impressao.flag_impressao, QStringLiteral("Sim"));
    EXPECT_EQ(test::dialogs().impressao.tela, QStringLiteral("Frm_Cad_natureza"));
    // The report receives the list's own query, so it prints the rows that the list is built from.
    EXPECT_EQ(test::dialogs().impressao.sql, w->Adodc->recordSource());
    // back() on an empty list is undefined, hence the ASSERT first.
    ASSERT_FALSE(test::dialogs().modalShown.empty());
    EXPECT_EQ(test::dialogs().modalShown.back(), QStringLiteral("Imprimir"));

    w->tlb_ButtonClick(FrmCadastroBase::BtIncluir);
    // "Sair" works in two steps here: from the data frame it returns to the list, and from the
    // list it closes the window.
    w->tlb_ButtonClick(FrmCadastroBase::BtSair);
    EXPECT_FALSE(dados(w));
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("Frm_Cad_natureza")));
    w->tlb_ButtonClick(FrmCadastroBase::BtSair);
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("Frm_Cad_natureza")));

    // The ICMS register: eight buttons, "Sair" closes from the data frame.
    auto* i = abre<Frm_Cad_icms>("Frm_Cad_icms");
    // actions() also counts the hidden ones, so the number does not depend on the window's state.
    EXPECT_EQ(i->tlb->actions().size(), 8);
    i->tlb_ButtonClick(FrmCadastroBase::BtIncluir);
    // This window's "Sair" goes by BtSairCurta where the nature window's is BtSair, and one click
    // closes it even while a row is being added.
    i->tlb_ButtonClick(FrmCadastroBase::BtSairCurta);
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("Frm_Cad_icms")));
    EXPECT_EQ(conta(QStringLiteral("ALIQUOTAICMS")), 0);
}

TEST_F(CadastrosJanelasTest, IcmsSiglaNumerosECamposVazios) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: IcmsSiglaNumerosECamposVazios");
    // A Null rate and a whole number, to see how each is shown: the Null as 0,00 and the 10 as
    // 10,00.
    g().conexao.execute(QStringLiteral("INSERT INTO ALIQUOTAICMS (SIGLAESTADO, ICMS, reducao) VALUES ('MG', NULL, 10)"));
    auto* w = abre<Frm_Cad_icms>("Frm_Cad_icms");
    w->alterar();
    EXPECT_EQ(w->txticms->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->txtreducao->text(), QStringLiteral("10,00"));
    w->cancelar();

    w->incluir();
    w->txtsigla->setText(QStringLiteral("rjx"));   // a third character is not taken
    EXPECT_EQ(w->txtsigla->text(), QStringLiteral("rj"));
    // The capitals come on leaving the field, not while typing.
    sai_do_campo(w->txtsigla);
    EXPECT_EQ(w->txtsigla->text(), QStringLiteral("RJ"));
    w->txticms->setText(QStringLiteral("12,5"));
    // Leaving the field also rewrites the number with two decimals, 12,5 to 12,50.
    sai_do_campo(w->txticms);
    EXPECT_EQ(w->txticms->text(), QStringLiteral("12,50"));
    w->gravar();
    // Stored as the number 12.5, so the decimal comma of the screen does not reach the column.
    EXPECT_DOUBLE_EQ(g().conexao.scalar(QStringLiteral("SELECT ICMS FROM ALIQUOTAICMS WHERE SIGLAESTADO = 'RJ'")).toDouble(),
                     12.5);
    // Ready for the next state; the list on the row current before.
    EXPECT_TRUE(dados(w));
    EXPECT_EQ(w->txtsigla->text(), QString());
    EXPECT_EQ(w->txticms->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->Adodc->recordset().text(QStringLiteral("SIGLAESTADO")), QStringLiteral("MG"));

    // A rate that is no number takes the error path: nothing written.
    w->txtsigla->setText(QStringLiteral("BA"));
    // The field is not left before saving, so the text reaches the save as typed and fails there
    // when converted.
    w->txticms->setText(QStringLiteral("abc"));
    w->gravar();
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Erro número # 13 na Linha  0 - ")));
    // MG and RJ; BA was not written.
    EXPECT_EQ(conta(QStringLiteral("ALIQUOTAICMS")), 2);
}

// ICMS RJ read at 12 here and on another workstation, which stores 7; 9
// typed here is refused naming 7; the value first read (12), typed after
// the message, is what "Gravar" then stores.
TEST_F(CadastrosJanelasTest, DepoisDaMensagemOValorDigitadoEGravado) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: DepoisDaMensagemOValorDigitadoEGravado");
    g().conexao.execute(QStringLiteral("INSERT INTO ALIQUOTAICMS (SIGLAESTADO, ICMS, reducao) VALUES ('RJ', 12, 0)"));
    auto* w = abre<Frm_Cad_icms>("Frm_Cad_icms");
    w->show();
    w->activateWindow();
    // This test clicks and types into the window, so it waits until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const auto icms = [] {
        return g().conexao.scalar(QStringLiteral("SELECT ICMS FROM ALIQUOTAICMS WHERE SIGLAESTADO = 'RJ'")).toDouble();
    };
    // Takes the row up while it holds 12, the value that the later comparison starts from.
    test::clica(w->botao(FrmCadastroBase::BtAlterar));
    ASSERT_TRUE(dados(w));
    {
        // A second connection to the same file plays the other workstation. It is local to the
        // block, so it is gone before this window saves.
        db::Connection outra = db::Connection::openFile(g().caminho_banco);
        const qint64 id = outra.scalar(QStringLiteral("SELECT IDSIGLA FROM ALIQUOTAICMS")).toLongLong();
        db::LinhaLida lida = *db::le_linha_lida(outra, QStringLiteral("ALIQUOTAICMS"), QStringLiteral("IDSIGLA"), id);
        // The first set of values is what the other station read (12), the second what it stores
        // (7).
        altera_aliquota(outra, lida, {QStringLiteral("RJ"), 12, 0}, {QStringLiteral("RJ"), 7, 0});
    }
    test::digita(w->txticms, QStringLiteral("9"), test::Depois::Fica);
    test::clica(w->botao(FrmCadastroBase::BtGravar));
    ASSERT_EQ(dlg().messages.size(), 1u);
    EXPECT_TRUE(dlg().lastMessage().startsWith(QStringLiteral("O campo \"ICMS\" (agora está gravado: 7) foi alterado")))
        << dlg().lastMessage().toStdString();
    // The refused save must leave the other station's 7 in place.
    EXPECT_DOUBLE_EQ(icms(), 7);
    EXPECT_TRUE(dados(w));

    // 12 equals the value first read. A save that compared the field only with that value would
    // see no change and leave 7 stored, so after the message the typed value has to count as a
    // change.
    test::digita(w->txticms, QStringLiteral("12"), test::Depois::Fica);
    test::clica(w->botao(FrmCadastroBase::BtGravar));
    // Still the single message from before: the user has been told of the 7, so the second save
    // goes through.
    EXPECT_EQ(dlg().messages.size(), 1u) << dlg().lastMessage().toStdString();
    EXPECT_FALSE(dados(w));
    EXPECT_DOUBLE_EQ(icms(), 12);
}

// The data frame of a new row, shown as the program shows the window (the
// ICMS rates modally, over the preferences): each label stands right above
// its field, the fields together at the top (the ICMS rates' three fields
// once stood at the foot of the frame, their labels half way up).
TEST_F(CadastrosJanelasTest, CadaRotuloLogoAcimaDoSeuCampo) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CadaRotuloLogoAcimaDoSeuCampo");
    // An ASSERT inside the lambda leaves the lambda alone; the loop that calls it carries on with
    // the next window.
    const auto confere = [this](FrmCadastroBase* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        test::clica(w->botao(FrmCadastroBase::BtIncluir));
        ASSERT_TRUE(dados(w));
        int rotulos = 0;
        for (const QLabel* l : w->FrameInclusao->findChildren<QLabel*>()) {
            // The buddy is the field that the label belongs to. Labels without one, or hidden in
            // this window, are left out.
            const QWidget* campo = l->buddy();
            if (!campo || !l->isVisibleTo(w)) continue;
            ++rotulos;
            // Where its text ends, as the label places it in its height.
            const int texto = l->sizeHint().height();
            const Qt::Alignment a = l->alignment();
            // Finds where the text ends inside the label's box. With a text 16 high in a label 40
            // high, the end is 16 when aligned to the top, 40 to the bottom, and (40 + 16) / 2 =
            // 28 when centred.
            const int fim = a & Qt::AlignTop ? texto : a & Qt::AlignBottom ? l->height() : (l->height() + texto) / 2;
            // Both points are mapped to the frame, so label and field can be compared even when
            // they sit in different containers.
            const int fim_do_rotulo = l->mapTo(w->FrameInclusao, QPoint(0, fim)).y();
            const int topo_do_campo = campo->mapTo(w->FrameInclusao, QPoint(0, 0)).y();
            // One pixel of overlap is allowed.
            EXPECT_GE(topo_do_campo, fim_do_rotulo - 1) << l->text().toStdString();
            // The gap must be smaller than the field itself. For a text ending at 28 and a field
            // 24 high, a field starting at 32 passes and one starting at 52 fails.
            EXPECT_LT(topo_do_campo - fim_do_rotulo, campo->height()) << l->text().toStdString();
        }
        // Without this, a frame in which no label had a buddy would pass unchecked.
        EXPECT_GT(rotulos, 0);
    };
    for (const char* nome : {"Frm_Cad_icms", "Frm_Cad_natureza", "Frm_Cad_familia", "frm_cartao_credito", "Frm_Cad_transp"}) {
        SCOPED_TRACE(nome);
        const QString janela = QString::fromLatin1(nome);
        if (janela == QLatin1String("Frm_Cad_icms")) {
            bool visto = false;
            // The handler receives the modal window while it is being shown, so the layout is
            // checked there; visto proves that it really ran.
            dlg().onModal[janela] = [&](QWidget* w) {
                visto = true;
                confere(static_cast<FrmCadastroBase*>(w));
                return 0;
            };
            ui::Forms::show(janela, true);
            EXPECT_TRUE(visto);
            // The handler refers to visto, which ends with this pass of the loop, so it must not
            // stay registered.
            dlg().onModal.erase(janela);
        } else {
            auto* w = abre<FrmCadastroBase>(nome);
            ASSERT_NE(w, nullptr);
            w->show();
            confere(w);
        }
        // Uses find and not get, so that a window already closed is not opened again just to be
        // unloaded.
        if (ui::Form* f = ui::Forms::find(janela)) f->Unload();
    }
}

TEST_F(CadastrosJanelasTest, CartaoConjuntosDeBotoesDiasBonusECarimbo) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CartaoConjuntosDeBotoesDiasBonusECarimbo");
    // One account has an empty name; the box below offers two entries, so the blank one is left
    // out.
    g().conexao.execute(QStringLiteral("INSERT INTO caixa (Caixa) VALUES ('Banco'), (''), ('Cofre')"));
    g().usuario_atual = QStringLiteral("MARIA");
    // User and date are fixed before the save because the row is stamped with them.
    g().data_hoje = QDate(2026, 5, 4);
    auto* w = abre<frm_cartao_credito>("frm_cartao_credito");
    EXPECT_EQ(w->CMBCAIXA->count(), 2);
    // The table is empty, so "Alterar" and "Excluir" are missing; they are inserted into this same
    // list further down.
    const QStringList lista = {QStringLiteral("Incluir"), QStringLiteral("-"), QStringLiteral("Relatório"),
                               QStringLiteral("-"), QStringLiteral("Salvar Layout"), QStringLiteral("Carregar Layout"),
                               QStringLiteral("Layout Padrão"), QStringLiteral("-"), QStringLiteral("Sair")};
    EXPECT_EQ(visiveis(w), lista);

    w->incluir();
    // There is no "Cancelar" on the first new row; it appears only after a save, as the next
    // button check shows.
    EXPECT_EQ(visiveis(w), (QStringList{QStringLiteral("Gravar"), QStringLiteral("-"), QStringLiteral("Sair")}));
    w->txtCartao->setText(QStringLiteral("Visa"));
    w->CMBCAIXA->setText(QStringLiteral("Conta nova"));   // no account: stored as typed
    w->TXTDIAS_BONUS->setText(QStringLiteral("3,5"));
    sai_do_campo(w->TXTDIAS_BONUS);
    EXPECT_EQ(w->TXTDIAS_BONUS->text(), QStringLiteral("3,50"));
    w->gravar();
    EXPECT_EQ(visiveis(w), (QStringList{QStringLiteral("Gravar"), QStringLiteral("Cancelar"), QStringLiteral("-"),
                                        QStringLiteral("Sair")}));
    EXPECT_EQ(w->TXTDESCONTO->text(), QStringLiteral("0,00"));
    // After the save the bonus goes back to a plain 0, while the discount is shown as 0,00.
    EXPECT_EQ(w->TXTDIAS_BONUS->text(), QStringLiteral("0"));
    db::Recordset rs = g().conexao.open(QStringLiteral("SELECT * FROM CARTOES_CREDITO"));
    EXPECT_EQ(rs.text(QStringLiteral("caixa")), QStringLiteral("Conta nova"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("DIAS_BONUS")), 3.5);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("DESCONTO")), 0);
    EXPECT_EQ(rs.text(QStringLiteral("Usuario")), QStringLiteral("MARIA"));
    EXPECT_EQ(rs.value(QStringLiteral("Data_Usu")).toDate(), QDate(2026, 5, 4));
    // The test sets no hour, so it can only check that one was stored.
    EXPECT_FALSE(rs.text(QStringLiteral("hora_usu")).isEmpty());

    // An empty bonus text fails through the error path; nothing written.
    w->txtCartao->setText(QStringLiteral("Master"));
    w->CMBCAIXA->setText(QStringLiteral("Banco"));
    // Emptied by hand, since the window itself resets the field to 0. An empty text is not read as
    // zero.
    w->TXTDIAS_BONUS->clear();
    w->gravar();
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Erro número # 13")));
    EXPECT_EQ(conta(QStringLiteral("CARTOES_CREDITO")), 1);
    // Keys: letters are dropped, one comma.
    int k = 'a';
    // The key travels by reference: the handler drops it by setting it to 0, which is what the
    // next line reads.
    emit ui::Eventos::de(w->TXTDIAS_BONUS)->KeyPress(k);
    EXPECT_EQ(k, 0);

    w->cancelar();
    QStringList comLinha = lista;
    comLinha.insert(1, QStringLiteral("Alterar"));
    // Position 2 counts the "Alterar" just inserted, giving Incluir, Alterar, Excluir and then the
    // separator.
    comLinha.insert(2, QStringLiteral("Excluir"));
    EXPECT_EQ(visiveis(w), comLinha);
    w->alterar();
    EXPECT_EQ(w->TXTDIAS_BONUS->text(), QStringLiteral("3,50"));
    w->tlb_ButtonClick(FrmCadastroBase::BtSair);
    // "Sair" from the data frame brings back the list's full set of buttons instead of closing the
    // window.
    EXPECT_EQ(visiveis(w), comLinha);
}

// Adds to the window fixture a desktop that records calls instead of opening anything, and a small
// postal-code database. The seller's test uses it as well, because that window has the same
// address lookup.
class TranspTest : public CadastrosJanelasTest {
protected:
    void SetUp() override {
        CadastrosJanelasTest::SetUp();
        desktop::setDesktop(&m_desk);
        // A postal-code database for codes beginning 0 to 9.
        db::Connection cep = db::Connection::openFile(dataPath(QStringLiteral("b000009.db")), true);
        // The single address has a Null district and a lower-case state, so the tests can see how
        // a missing value and the letter case reach the fields.
        cep.executeScript(QStringLiteral(
            "CREATE TABLE endERECO (CEP TEXT, ENDERECO TEXT, BAIRRO TEXT, CIDADE TEXT, ESTADO TEXT);"
            "INSERT INTO endERECO VALUES ('01310100', 'Avenida Paulista', NULL, 'São Paulo', 'sp');"));
    }
    void TearDown() override {
        // The global pointer must be cleared here, since m_desk ends with the fixture.
        desktop::setDesktop(nullptr);
        CadastrosJanelasTest::TearDown();
    }
    test::RecordingDesktop m_desk;
};

TEST_F(TranspTest, NomeCnpjConsultaDeCepEAtalhos) {
    auto* w = abre<Frm_Cad_transp>("Frm_Cad_transp");
    w->incluir();
    // The empty mask is text too, and is stored and read back with its underscores further down.
    EXPECT_EQ(w->tctcnpj->Text(), QStringLiteral("__.___.___/____-__"));
    w->txttransportadora->setText(QStringLiteral("  Rápido  "));
    // Leaving the postal code with the address empty offers the lookup.
    w->TxtCEP->setText(QStringLiteral("01.310-100"));
    // Queued first, because the question comes up while the field is being left.
    test::dialogs().answers = {ui::vbYes};
    sai_do_campo(w->TxtCEP);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Deseja localizar o endereço?"));
    // The lookup goes by digits: 01.310-100 finds the row stored as 01310100.
    EXPECT_EQ(w->TxtEndereco->text(), QStringLiteral("Avenida Paulista"));
    EXPECT_EQ(w->CmbEstado->text(), QStringLiteral("sp"));   // as found in this register
    EXPECT_EQ(w->CmbBairro->text(), QString());
    // With the address filled nothing is asked.
    test::dialogs().clear();
    sai_do_campo(w->TxtCEP);
    EXPECT_TRUE(test::dialogs().messages.empty());
    w->gravar();
    db::Recordset rs = g().conexao.open(QStringLiteral("SELECT * FROM transp"));
    // The blanks typed around the name are gone in the stored row.
    EXPECT_EQ(rs.text(QStringLiteral("CODIGOTRANSPORTADORS")), QStringLiteral("Rápido"));
    EXPECT_EQ(rs.text(QStringLiteral("CNPJ")), QStringLiteral("__.___.___/____-__"));
    // The postal code keeps its dot and dash when stored, unlike in the lookup.
    EXPECT_EQ(rs.text(QStringLiteral("CEP_TRANSP")), QStringLiteral("01.310-100"));
    w->cancelar();
    w->alterar();
    EXPECT_EQ(w->tctcnpj->Text(), QStringLiteral("__.___.___/____-__"));
    EXPECT_EQ(w->txttransportadora->text(), QStringLiteral("Rápido"));

    // Not found; letters only; a database that is missing.
    test::dialogs().clear();
    // Its digits, 0999999, are what the message shows. The database exists but has no such row.
    w->TxtCEP->setText(QStringLiteral("0999-999"));
    w->asFlatCommand1_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("CEP & 0999999 NÃO LOCALIZADO"));
    test::dialogs().clear();
    w->TxtCEP->setText(QStringLiteral("abc"));
    // No digits are left to look up, so the click does nothing and says nothing.
    w->asFlatCommand1_Click();
    EXPECT_TRUE(test::dialogs().messages.empty());
    w->TxtCEP->setText(QStringLiteral("99999-999"));
    // This code belongs to a database that the fixture did not create. The failure ends in a
    // message, and the address found earlier stays in its field.
    w->asFlatCommand1_Click();
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Não foi possível consultar o CEP")));
    EXPECT_EQ(w->TxtEndereco->text(), QStringLiteral("Avenida Paulista"));

    // Site and e-mail open only as http(s) and a percent-encoded mailto.
    w->txtsite->setText(QStringLiteral("javascript:alert(1)"));
    w->Label26_Click();
    w->TxtEmail->clear();
    w->Label16_Click();
    // Neither a site with another scheme nor an empty e-mail may reach the desktop.
    EXPECT_TRUE(m_desk.calls.empty());
    w->txtsite->setText(QStringLiteral("www.rapido.com.br"));
    w->Label26_Click();
    w->TxtEmail->setText(QStringLiteral("vendas rápido@x.com.br"));
    // The blank becomes %20 and the á its two UTF-8 bytes, %C3%A1, while the @ stays as it is.
    w->Label16_Click();
    ASSERT_EQ(m_desk.calls.size(), 2u);
    EXPECT_EQ(m_desk.calls[0].args, QStringList{QStringLiteral("http://www.rapido.com.br")});
    EXPECT_EQ(m_desk.calls[1].args, QStringList{QStringLiteral("mailto:vendas%20r%C3%A1pido@x.com.br")});
}

TEST(EnderecoSite, SoHttpEHttps) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SoHttpEHttps");
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"https://a.com.br/x", "https://a.com.br/x"}, {"HTTP://a.com", "http://a.com"},
        {"a.com/x y", "http://a.com/x%20y"},          {"file:///etc/passwd", ""},
        {"ftp://a.com", ""},                          {"   ", ""},
    };
    for (const auto& [site, esperado] : casos) EXPECT_EQ(endereco_site(QString::fromUtf8(site)), QString::fromUtf8(esperado)) << site;
}

TEST_F(TranspTest, VendedorConfirmarVoltarNumerosEConsultaEmMaiusculas) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: VendedorConfirmarVoltarNumerosEConsultaEmMaiusculas");
    // A row with everything but the code Null: the numbers must show as 0,00 and the name as
    // empty.
    g().conexao.execute(QStringLiteral("INSERT INTO vendedor (VENDEDOR, nome, COMISSAO, META) VALUES ('imp', NULL, NULL, NULL)"));
    auto* w = abre<Frm_Cad_Vendedor>("Frm_Cad_Vendedor");
    // The fields follow the list's current row: a seller of the data import.
    w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(0, 0));
    w->alterar();
    EXPECT_EQ(w->TXTCOMISSAO->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->txtmeta->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->TXTNOME->text(), QString());
    // This window keeps its list in view while a row is edited, so toolbar and list are disabled
    // instead of hidden, and "Voltar" or "Confirmar" must enable them again.
    EXPECT_FALSE(w->tlb->isEnabled());
    EXPECT_FALSE(w->FrameGrid->isEnabled());
    EXPECT_TRUE(w->FrameGrid->isVisibleTo(w));
    w->asImageCommand8_Click();   // "Voltar"
    EXPECT_TRUE(w->tlb->isEnabled());
    EXPECT_TRUE(w->FrameGrid->isEnabled());
    EXPECT_FALSE(dados(w));

    w->incluir();
    w->TXTVENDEDOR->setText(QStringLiteral(" bia "));
    w->TXTNOME->setText(QStringLiteral("Bia"));
    w->TXTCOMISSAO->setText(QStringLiteral("2,5"));
    // Not a number, yet "Confirmar" turns it into 0 and saves, where the ICMS window reports an
    // error for such a text.
    w->txtmeta->setText(QStringLiteral("muito"));
    w->TxtCEP->setText(QStringLiteral("01310 100"));
    w->asFlatCommand1_Click();
    // The seller's window puts the found address in capitals; the carrier's window takes it as
    // stored.
    EXPECT_EQ(w->TxtEndereco->text(), QStringLiteral("AVENIDA PAULISTA"));
    EXPECT_EQ(w->CmbCidade->text(), QStringLiteral("SÃO PAULO"));
    w->TxtContato->setText(QStringLiteral("oculto"));
    w->asImageCommand9_Click();   // "Confirmar"
    EXPECT_EQ(w->txtmeta->text(), QStringLiteral("0"));
    EXPECT_FALSE(dados(w));
    EXPECT_TRUE(w->tlb->isEnabled());
    // The list stands on its first row, the imported seller, and not on the one just added.
    EXPECT_EQ(w->Adodc->recordset().AbsolutePosition(), 1);
    // The row is found under 'bia', so the code was trimmed on its way to the table although the
    // field still shows the blanks.
    db::Recordset rs = g().conexao.open(QStringLiteral("SELECT * FROM vendedor WHERE VENDEDOR = 'bia'"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("COMISSAO")), 2.5);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("META")), 0);
    EXPECT_EQ(rs.text(QStringLiteral("Contato")), QStringLiteral("oculto"));
    EXPECT_EQ(rs.text(QStringLiteral("estado")), QStringLiteral("SP"));
    // While browsing, the hidden fields follow the list's current row.
    ASSERT_EQ(w->TXTVENDEDOR->text(), QStringLiteral(" bia "));
    // The list already stands on row 0, and selecting the current row again signals no change, so
    // the test moves away and back to have the fields filled.
    w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(1, 0));
    w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(0, 0));
    EXPECT_EQ(w->Adodc->recordset().text(QStringLiteral("VENDEDOR")), QStringLiteral("imp"));
    EXPECT_EQ(w->TXTVENDEDOR->text(), QStringLiteral("imp"));
    EXPECT_EQ(w->TXTCOMISSAO->text(), QStringLiteral("0,00"));

    // Leaving the street asks only while the code is filled and the street empty.
    w->incluir();
    test::dialogs().clear();
    test::dialogs().answers = {ui::vbNo};
    w->TxtCEP->setText(QStringLiteral("abc"));
    sai_do_campo(w->TxtEndereco);
    // "abc" is enough to bring up the question: the code only has to be filled, not valid.
    EXPECT_EQ(test::dialogs().messages.size(), 1u);
    w->TxtEndereco->setText(QStringLiteral("Rua"));
    sai_do_campo(w->TxtEndereco);
    EXPECT_EQ(test::dialogs().messages.size(), 1u);
    // Leaving the code asks even with the street filled.
    sai_do_campo(w->TxtCEP);
    // The carrier's window asks nothing in this case, because there a filled address stops the
    // question.
    EXPECT_EQ(test::dialogs().messages.size(), 2u);
    // A name of blanks is accepted; a code of blanks is not.
    w->TXTVENDEDOR->setText(QStringLiteral("   "));
    w->TXTNOME->setText(QStringLiteral(" "));
    w->asImageCommand9_Click();
    // The name is a blank as well, but it is the code that the message complains of.
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O Vendedor deve ser informada!"));
    w->TXTVENDEDOR->setText(QStringLiteral("c"));
    w->TXTNOME->clear();
    w->asImageCommand9_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O nome do vendedor!"));
    // The imported seller and bia; neither refused save added a row.
    EXPECT_EQ(conta(QStringLiteral("vendedor")), 2);
}

// A row being added with something typed, left by Escape, the close box or
// Alt+F4: the question; "Não" keeps the window with what was typed, "Sim"
// closes it and nothing is stored. A row taken up with nothing typed yet
// closes at once.
TEST_F(CadastrosJanelasTest, SairComDigitadoPerguntaENaoGuardaODigitado) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SairComDigitadoPerguntaENaoGuardaODigitado");
    const QString pergunta = QStringLiteral(
        "Há dados digitados nesta janela que não foram gravados.\nDeseja fechar a janela e descartá-los?");
    for (const test::Saida s : test::kSaidas) {
        SCOPED_TRACE(test::nome_da_saida(s));
        auto* w = abre<Frm_Cad_transp>("Frm_Cad_transp");
        ASSERT_NE(w, nullptr);
        // Closing may delete the window. The guard then turns null, while the plain pointer would
        // be left dangling.
        QPointer<Frm_Cad_transp> guarda(w);
        test::clica(w->botao(FrmCadastroBase::BtIncluir));
        test::digita(w->txttransportadora, QStringLiteral("Rapido Sul"), test::Depois::Fica);
        dlg().clear();
        dlg().answers = {ui::vbNo};
        test::sai(w, s);
        EXPECT_EQ(dlg().lastMessage(), pergunta);
        // Has to stop the test on failure, because the next line reads the field through the plain
        // pointer.
        ASSERT_TRUE(guarda && guarda->isVisible()) << "the window closed on \"Não\"";
        EXPECT_EQ(w->txttransportadora->text(), QStringLiteral("Rapido Sul"));

        dlg().answers = {ui::vbYes};
        test::sai(w, s);
        // Deleted or merely hidden, both count as closed.
        EXPECT_TRUE(!guarda || !guarda->isVisible()) << "\"Sim\" kept the window";
        EXPECT_EQ(conta(QStringLiteral("transp")), 0);
        // A window that was only hidden is unloaded, so the next way of leaving starts on a new
        // one.
        if (guarda) guarda->Unload();
        QApplication::processEvents();
    }

    auto* w = abre<Frm_Cad_transp>("Frm_Cad_transp");
    ASSERT_NE(w, nullptr);
    QPointer<Frm_Cad_transp> guarda(w);
    // "Incluir" alone, with nothing typed, must not count as data that could be lost.
    test::clica(w->botao(FrmCadastroBase::BtIncluir));
    dlg().clear();
    test::sai(w, test::Saida::Escape);
    EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
    EXPECT_TRUE(!guarda || !guarda->isVisible());
}

} // namespace
