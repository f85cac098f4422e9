// The company register window: its toolbar's save, alter and delete with
// their messages, the CPF/CNPJ check of the document box (letters in a
// CNPJ), the postal-code and municipality lookups, the filter, sort and
// search of the list, the bulk tax panel, the contact actions and the
// mailing panel, wired through the scripted dialogs and the recording
// desktop.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include "core/estado.h"
#include "core/impressao.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "platform/ui/tema.h"
#include "registers/frm_cad_companhias.h"
#include "registers/regras/companhias.h"
#include "reference/regras/bancos_cep.h"
#include "reports/dados_relatorio.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "support/recording_desktop.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::registers;
using F = orv::registers::Frm_Cad_Companhias;

namespace {

// Fixture for the company register window. Tests write rows through the shared connection, open
// the window, drive its handlers either directly or with real mouse and key events, and then read
// back the table, the scripted dialogs and the recorded desktop calls. GoogleTest builds a new
// fixture object for each test, so the recorded calls start empty each time.
class FrmCompanhiasTest : public test::DataFolderTest {
protected:
    // The data folder is prepared first, then the recording desktop is put in place. Both must be
    // ready before a window opens, or an address opened by a contact action would not be recorded.
    void SetUp() override {
        test::DataFolderTest::SetUp();
        desktop::setDesktop(&mesa);
    }
    // The desktop is taken out before the base class cleans up. mesa is destroyed together with
    // the fixture, so a pointer left behind would dangle in the next test.
    void TearDown() override {
        desktop::setDesktop(nullptr);
        test::DataFolderTest::TearDown();
    }

    // The list is read when the window opens, so tests insert and adjust their rows before calling
    // this. The name is the one under which the window is registered, and the same one is used
    // later with isOpen.
    F* abre() {
        F* w = ui::Forms::get<F>(QStringLiteral("Frm_Cad_Companhias"));
        EXPECT_NE(w, nullptr);
        return w;
    }

    // A company written straight into the table.
    void linha(const QString& codigo, const QString& razao, const QString& extra = {}, const db::Params& v = {}) {
        // Declared ahead of the raw insert and alive until the helper returns, so it covers the
        // whole write. Tests that run their own INSERT or UPDATE on this connection hold one too.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: linha");
        db::Params p = {codigo, razao};
        p << v;
        // extra lists further column names separated by commas, and v holds one value for each of
        // them in the same order. With "Email, Emailcobranca" and two values the statement ends in
        // VALUES (?, ?, -1, '2', ?, ?). A differing count makes the SQL invalid. The fixed values
        // mark the row as a client (-1) and a legal entity ('2').
        g().conexao.execute(
            QStringLiteral("INSERT INTO companhia (Codigo, Razao, CLIENTE, pessoa%1) VALUES (?, ?, -1, '2'%2)")
                .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra,
                     QString(QStringLiteral(", ?")).repeated(v.size())),
            p);
    }

    // The column name goes into the SQL text because a name cannot be bound; the code is bound.
    // When no row has the code, the result is an invalid QVariant, which is how the tests check
    // that a company is absent: they ask for Cod_Comp and look at isValid().
    QVariant coluna(const QString& codigo, const QString& nome) {
        return g().conexao.scalar(QStringLiteral("SELECT %1 FROM companhia WHERE Codigo = ?").arg(nome), {codigo});
    }

    // Puts the window on a company the way the grid does. MoveFirst makes the search cover the
    // list from the top, wherever the window stood. AbsolutePosition counts from 1 and the model's
    // rows from 0, hence the minus one. An ASSERT here ends only this helper; the calling test
    // goes on.
    void seleciona(F* w, const QString& codigo) {
        db::Recordset& rs = w->Adodc->recordset();
        rs.MoveFirst();
        ASSERT_TRUE(rs.Find(QStringLiteral("Codigo"), codigo)) << codigo.toStdString();
        w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 0));
    }

    // Reads the codes in the order the list has them, so it serves for both content and sort
    // order. It walks the window's own recordset rather than a copy, and therefore goes back to
    // the first row at the end.
    QStringList codigos(F* w) {
        QStringList r;
        db::Recordset& rs = w->Adodc->recordset();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("Codigo"));
        rs.MoveFirst();
        return r;
    }

    // Flattens each recorded call into the method name, a space and the arguments joined by a bar,
    // such as "openUrl tel:1134567890", so that a whole sequence can be compared as one list.
    QStringList urls() {
        QStringList r;
        for (const auto& c : mesa.calls) r << c.method + QLatin1Char(' ') + c.args.join(QLatin1Char('|'));
        return r;
    }

    // The scripted dialogs live outside the fixture and collect messages until cleared. Tests call
    // clear() before a step whose messages they count, or earlier ones would be included.
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    // A member rather than a local, because setDesktop keeps its address from SetUp until
    // TearDown.
    test::RecordingDesktop mesa;
};

// An empty table leaves the window browsing, with nothing to alter or delete. The test then
// follows the two meanings of "Sair": leaving an edit, and closing the window.
TEST_F(FrmCompanhiasTest, AbreVazioNavegando) {
    F* w = abre();
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("0  Registro(s) Selecionado(s)"));
    EXPECT_TRUE(w->botao(F::BtIncluir)->isEnabled());
    EXPECT_TRUE(w->botao(F::BtFiltrar)->isEnabled());
    // Altering and deleting need a current row and saving needs an edit under way, so on an empty
    // list all three are off.
    EXPECT_FALSE(w->botao(F::BtAlterar)->isEnabled());
    EXPECT_FALSE(w->botao(F::BtExcluir)->isEnabled());
    EXPECT_FALSE(w->botao(F::BtGravar)->isEnabled());
    EXPECT_TRUE(w->botao(F::BtSair)->isEnabled());
    EXPECT_EQ(w->botao(F::BtSair)->text(), QStringLiteral("Sair"));
    EXPECT_EQ(w->botao(F::BtImpostos)->text(), QStringLiteral("Impostos"));
    // The blank window stands on a natural person with the caption "Nome". "Incluir" changes this
    // to a legal entity, as the next test checks.
    EXPECT_TRUE(w->OptFisica->isChecked());
    EXPECT_EQ(w->LblNome->text(), QStringLiteral("Nome"));
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_EQ(w->fcmbtipo->count(), 3);

    // isVisibleTo(w) tells whether the frame would show if the window did, so the choice of block
    // can be checked without the window on the screen.
    w->TabStrip1_Click(F::Cobranca);
    EXPECT_FALSE(w->blocos[F::Principal].frame->isVisibleTo(w));
    EXPECT_TRUE(w->blocos[F::Cobranca].frame->isVisibleTo(w));

    // "Sair" while adding returns to browsing without saving; a second one
    // closes the window.
    w->tlb_ButtonClick(F::BtIncluir);
    // Something is typed so that leaving has input to discard; the count of 0 below shows that
    // none of it reached the table.
    w->TXTCODIGO->setText(QStringLiteral("X1"));
    w->tlb_ButtonClick(F::BtSair);
    EXPECT_TRUE(w->botao(F::BtIncluir)->isEnabled());
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM companhia")).toInt(), 0);
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("Frm_Cad_Companhias")));
    w->tlb_ButtonClick(F::BtSair);
    // The window is looked up by name and w is not used again, since closing may have destroyed
    // the object it points to.
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("Frm_Cad_Companhias")));
}

// Covers a new company from start to end: the cleared fields, the checks in their fixed order, the
// values stored, the blank record that follows, and an amount that cannot be read.
TEST_F(FrmCompanhiasTest, IncluirGravaComAsVerificacoesNaOrdem) {
    // Stored in capitals so that "abc" below is refused as a duplicate, which shows that the
    // comparison ignores case.
    linha(QStringLiteral("ABC"), QStringLiteral("Existente"));
    F* w = abre();
    // Filled in while still browsing, so that "Incluir" has leftovers to clear; on blank boxes the
    // checks below would pass without any clearing.
    w->cmbvendedor->setText(QStringLiteral("JOSE"));
    w->txtiva->setText(QStringLiteral("5,00"));
    w->tlb_ButtonClick(F::BtIncluir);
    // A new company starts as a legal entity from empty fields.
    EXPECT_TRUE(w->OptJuridica->isChecked());
    EXPECT_EQ(w->LblNome->text(), QStringLiteral("Razão"));
    // The empty mask also tells which document is expected: this is the CNPJ pattern, while a
    // natural person's box shows ___.___.___-__.
    EXPECT_EQ(w->txtcnpj->Text(), QStringLiteral("__.___.___/____-__"));
    EXPECT_EQ(w->cmbvendedor->text(), QString());
    EXPECT_EQ(w->txtiva->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(w->botao(F::BtGravar)->isEnabled());
    EXPECT_FALSE(w->botao(F::BtIncluir)->isEnabled());

    // Each step satisfies the check that stopped an earlier one, so the message shows which check
    // comes next: code, type of company, name, duplicate code. A code of spaces counts as empty,
    // even with the type and name given. "N1" with neither type nor name reports the type first.
    struct Passo {
        const char* codigo;
        bool cliente;
        const char* nome;
        const char* mensagem;
    } passos[] = {
        {"", false, "", "O Código deve ser informado!"},
        {"  ", true, "X", "O Código deve ser informado!"},
        {"N1", false, "", "O tipo de ver informado."},
        {"N1", true, "", "A Razão deve ser informada!"},
        {"abc", true, "Nova", "Este Código já foi cadastrado!"},
    };
    for (const Passo& p : passos) {
        dlg().clear();
        w->TXTCODIGO->setText(QString::fromUtf8(p.codigo));
        w->ChkCliente->setChecked(p.cliente);
        w->TXTNOME->setText(QString::fromUtf8(p.nome));
        w->tlb_ButtonClick(F::BtGravar);
        // Exactly one message shows that saving stops at the first check that fails instead of
        // reporting them all.
        ASSERT_EQ(dlg().messages.size(), 1u) << p.mensagem;
        EXPECT_EQ(dlg().messages[0].text, QString::fromUtf8(p.mensagem));
    }
    // The dialogs are cleared at the start of a step, so the message of the last one is still
    // here. The single row counted below is the one inserted by the test itself.
    EXPECT_EQ(dlg().messages[0].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM companhia")).toInt(), 1);

    dlg().clear();
    // The spaces around the code are cut before it is stored, since the row is then found as "N1".
    // The client box is still ticked from the last refused step, so the type check passes.
    w->TXTCODIGO->setText(QStringLiteral(" N1 "));
    w->TXTNOME->setText(QStringLiteral("Nova Ltda"));
    w->txtcnpj->setText(QStringLiteral("11.222.333/0001-81"));
    // Typed the Brazilian way, with a dot for thousands and a comma for decimals: "1.500,5" must
    // be stored as 1500.5.
    w->TxtLimite->setText(QStringLiteral("1.500,5"));
    w->MaskEdBox1->setText(QStringLiteral("05/01/2026"));
    w->tlb_ButtonClick(F::BtGravar);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Cliente cadastrado com sucesso."));
    EXPECT_EQ(coluna(QStringLiteral("N1"), QStringLiteral("Razao")).toString(), QStringLiteral("Nova Ltda"));
    EXPECT_EQ(coluna(QStringLiteral("N1"), QStringLiteral("CNPJ")).toString(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(coluna(QStringLiteral("N1"), QStringLiteral("pessoa")).toString(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("N1"), QStringLiteral("Limite")).toDouble(), 1500.5);
    EXPECT_EQ(coluna(QStringLiteral("N1"), QStringLiteral("Usuario_COMP")).toString(), g().usuario_atual);
    // Ready for the next company: still editing, cleared, a legal entity.
    EXPECT_EQ(w->modo_cadastro(), QStringLiteral("I"));
    EXPECT_TRUE(w->botao(F::BtGravar)->isEnabled());
    EXPECT_EQ(w->TXTCODIGO->text(), QString());
    EXPECT_TRUE(w->OptJuridica->isChecked());
    EXPECT_TRUE(w->MaskEdBox1->vazio());

    // An amount box that holds no number stores nothing.
    dlg().clear();
    w->TXTCODIGO->setText(QStringLiteral("N2"));
    w->TXTNOME->setText(QStringLiteral("Outra"));
    // Saving N1 cleared the type boxes, so one has to be ticked again or the type message would
    // come first. ChkOrigem satisfies that check just as ChkCliente did.
    w->ChkOrigem->setChecked(true);
    w->TxtLimite->setText(QString());
    w->tlb_ButtonClick(F::BtGravar);
    ASSERT_EQ(dlg().messages.size(), 1u);
    EXPECT_TRUE(dlg().lastMessage().startsWith(QStringLiteral("Erro número #13 na Linha "))) << dlg().lastMessage().toStdString();
    // The failure leaves no row at all, not one with the limit missing, and the window keeps what
    // was typed so that the user can correct it and save again.
    EXPECT_FALSE(coluna(QStringLiteral("N2"), QStringLiteral("Cod_Comp")).isValid());
    EXPECT_EQ(w->TXTNOME->text(), QStringLiteral("Outra"));
}

// Every field a company is typed in, as "Gravar" leaves it for the next
// company: after a new company was saved (the blank record the window
// stays on), and at the next "Incluir" after saving a new or an altered
// one, nothing of the company saved is left, its taxes least of all.
TEST_F(FrmCompanhiasTest, DepoisDeGravarAProximaComecaEmBranco) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: DepoisDeGravarAProximaComecaEmBranco");
    linha(QStringLiteral("A0"), QStringLiteral("Antiga"));
    // preenche types JOSE as the salesman, so that name has to exist in the vendedor table.
    g().conexao.execute(QStringLiteral("INSERT INTO vendedor (VENDEDOR) VALUES ('JOSE')"));
    F* w = abre();
    // The boxes with a value of their own when blank.
    const QHash<QString, QString> em_branco = {{QStringLiteral("TxtLimite"), QStringLiteral("0")},
                                               {QStringLiteral("txtiva"), QStringLiteral("0,00")},
                                               {QStringLiteral("ticmsst"), QStringLiteral("0,00")}};
    // Gathers the input widgets from two roots, because the address blocks stand outside
    // FrameInclusao. The line edit inside a combo is left out: the combo itself is listed, and
    // filling or checking both would handle the same value twice. The list is built anew on each
    // call.
    auto campos = [w] {
        QList<QWidget*> r;
        for (QWidget* raiz : {static_cast<QWidget*>(w->FrameInclusao), w->enderecos})
            for (QWidget* c : raiz->findChildren<QWidget*>())
                if (qobject_cast<QLineEdit*>(c) || qobject_cast<ui::FlatCombo*>(c) || qobject_cast<ui::FlatMemo*>(c) ||
                    qobject_cast<QCheckBox*>(c))
                    if (!qobject_cast<QLineEdit*>(c) || !qobject_cast<ui::FlatCombo*>(c->parentWidget())) r << c;
        return r;
    };
    // Gives each field a recognisable value. The masked boxes are tried first because the plain
    // line-edit branch would give them text that is neither a document nor a date. Other boxes get
    // a letter and the first eight characters of their name: txtsuframa receives "x" + "txtsufra",
    // which is looked for after saving. Boxes with a blank value of their own are amounts and get
    // "12,50".
    auto preenche = [&](const QString& codigo) {
        for (QWidget* c : campos()) {
            const QString nome = c->objectName();
            if (auto* m = qobject_cast<ui::MaskEdBox*>(c)) {
                m->setText(m == w->txtcnpj ? QStringLiteral("11.222.333/0001-81") : QStringLiteral("05/01/2026"));
            } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
                e->setText(em_branco.contains(nome) ? QStringLiteral("12,50") : QStringLiteral("x") + nome.left(8));
            } else if (auto* b = qobject_cast<ui::FlatCombo*>(c)) {
                b->setText(b == w->cmbvendedor ? QStringLiteral("JOSE") : QStringLiteral("y") + nome.left(8));
            } else if (auto* o = qobject_cast<ui::FlatMemo*>(c)) {
                o->setPlainText(QStringLiteral("nota"));
            } else if (auto* k = qobject_cast<QCheckBox*>(c)) {
                k->setChecked(true);
            }
        }
        // Set last, because the loop has just written its generated text into the code box as
        // well.
        w->TXTCODIGO->setText(codigo);
    };
    // Uses the same order of types as preenche. A name missing from em_branco yields an empty
    // string, so plain boxes must be empty and the three amounts must show their zero. Masked
    // boxes are asked vazio(), since their text holds the mask characters even when blank. The
    // traces name the moment and the widget that failed.
    auto confere_em_branco = [&](const char* quando) {
        SCOPED_TRACE(quando);
        for (QWidget* c : campos()) {
            const QString nome = c->objectName();
            SCOPED_TRACE(nome.toStdString());
            if (auto* m = qobject_cast<ui::MaskEdBox*>(c)) EXPECT_TRUE(m->vazio()) << m->Text().toStdString();
            else if (auto* e = qobject_cast<QLineEdit*>(c)) EXPECT_EQ(e->text(), em_branco.value(nome));
            else if (auto* b = qobject_cast<ui::FlatCombo*>(c)) EXPECT_EQ(b->text(), QString());
            else if (auto* o = qobject_cast<ui::FlatMemo*>(c)) EXPECT_EQ(o->toPlainText(), QString());
            else if (auto* k = qobject_cast<QCheckBox*>(c)) { EXPECT_FALSE(k->isChecked()); }
        }
    };
    // Guards the two loops: if campos found few or no widgets, filling and checking would pass
    // without testing anything.
    ASSERT_GT(campos().size(), 60);

    w->tlb_ButtonClick(F::BtIncluir);
    preenche(QStringLiteral("N1"));
    w->tlb_ButtonClick(F::BtGravar);
    ASSERT_EQ(dlg().lastMessage(), QStringLiteral("Cliente cadastrado com sucesso."));
    // Shows that the filled values really were saved. Without this, blank fields afterwards could
    // simply mean that the filling had not worked.
    ASSERT_EQ(coluna(QStringLiteral("N1"), QStringLiteral("SUFRAMA")).toString(), QStringLiteral("xtxtsufra"));
    ASSERT_DOUBLE_EQ(coluna(QStringLiteral("N1"), QStringLiteral("iva")).toDouble(), 12.5);
    confere_em_branco("o registro em branco depois de gravar uma nova");

    // Back to the list, standing on the company saved, then "Incluir".
    w->tlb_ButtonClick(F::BtRetornar);
    seleciona(w, QStringLiteral("N1"));
    // Browsing brings the saved values back into the boxes, so the "Incluir" that follows has them
    // to clear.
    EXPECT_EQ(w->txtsuframa->text(), QStringLiteral("xtxtsufra"));
    w->tlb_ButtonClick(F::BtIncluir);
    confere_em_branco("Incluir depois de gravar uma nova");

    // An altered company saved, then "Incluir".
    w->tlb_ButtonClick(F::BtRetornar);
    seleciona(w, QStringLiteral("A0"));
    w->tlb_ButtonClick(F::BtAlterar);
    // The code stays A0, so the save changes the selected company itself.
    preenche(QStringLiteral("A0"));
    dlg().clear();
    w->tlb_ButtonClick(F::BtGravar);
    ASSERT_EQ(dlg().lastMessage(), QStringLiteral("Cliente cadastrado com sucesso."));
    // Saving an alteration returns the window to browsing, so "Incluir" follows directly here,
    // while after a new company "Retornar" had to come first.
    w->tlb_ButtonClick(F::BtIncluir);
    confere_em_branco("Incluir depois de gravar uma alterada");
}

// The address tabs stand outside the data frame: while browsing (the frame
// locked) they still choose the block shown, and the blocks show the
// company of the list's row.
TEST_F(FrmCompanhiasTest, EnderecosNavegaveisComOQuadroTravado) {
    // Six different street texts, one for each company and block, so that a wrong row and a wrong
    // tab can both be told from the text.
    linha(QStringLiteral("A1"), QStringLiteral("Alfa"), QStringLiteral("Endereco, ENDERECOENTREGA, Enderecocobranca"),
          {QStringLiteral("Rua Principal"), QStringLiteral("Rua da Entrega"), QStringLiteral("Rua da Cobrança")});
    linha(QStringLiteral("B2"), QStringLiteral("Beta"), QStringLiteral("Endereco, ENDERECOENTREGA, Enderecocobranca"),
          {QStringLiteral("Av. B"), QStringLiteral("Av. B entrega"), QStringLiteral("Av. B cobrança")});
    F* w = abre();
    // Needed for the isVisible check below, which is true only when the window itself is shown.
    w->show();
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_FALSE(w->blocos[F::Principal].endereco->isEnabled()) << "the addresses are locked with the data";
    ASSERT_TRUE(w->TabStrip1->isEnabled());
    ASSERT_TRUE(w->TabStrip1->isVisible());

    // The steps change one thing at a time before changing both: first another company on the same
    // tab, then another tab for the same company, then a new tab and a new company together.
    const struct {
        int aba;
        const char* codigo;
        const char* endereco;
    } passos[] = {
        {F::Cobranca, "A1", "Rua da Cobrança"}, {F::Cobranca, "B2", "Av. B cobrança"},
        {F::Principal, "B2", "Av. B"},          {F::Entrega, "A1", "Rua da Entrega"},
    };
    for (const auto& p : passos) {
        seleciona(w, QString::fromUtf8(p.codigo));
        // A click on the tab as the user makes it: a locked tab strip takes
        // no mouse.
        const QPointF ponto = w->TabStrip1->tabRect(p.aba).center();
        const QPointF tela = w->TabStrip1->mapToGlobal(ponto);
        QMouseEvent aperta(QEvent::MouseButtonPress, ponto, tela, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent solta(QEvent::MouseButtonRelease, ponto, tela, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w->TabStrip1, &aperta);
        QApplication::sendEvent(w->TabStrip1, &solta);
        EXPECT_EQ(w->TabStrip1->currentIndex(), p.aba);
        // Exactly one of the three blocks may show. Comparing k with the tab number also requires
        // the blocks and the tabs to be in the same order.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(w->blocos[k].frame->isVisibleTo(w), k == p.aba) << p.codigo << " " << k;
        EXPECT_EQ(w->blocos[p.aba].endereco->text(), QString::fromUtf8(p.endereco));
    }
    // Editing unlocks the addresses, browsing again locks them.
    w->tlb_ButtonClick(F::BtAlterar);
    EXPECT_TRUE(w->blocos[F::Entrega].endereco->isEnabled());
    w->tlb_ButtonClick(F::BtRetornar);
    EXPECT_FALSE(w->blocos[F::Entrega].endereco->isEnabled());
    EXPECT_TRUE(w->TabStrip1->isEnabled());
}

// The address tabs: the tab strip and the window keep their place and size
// whichever tab is shown (a strip that moved would put the next click on
// another control), on the work area of a 1024- and of a 1366-pixel screen.
TEST_F(FrmCompanhiasTest, AbasDeEnderecoNaoMovemAFaixaNemAJanela) {
    // Each pass builds its own MDI area and its own window, so the second width starts from a
    // fresh layout and not from one already settled at 1024 pixels.
    for (const int largura : {1024, 1366}) {
        SCOPED_TRACE(largura);
        QMdiArea area;
        area.resize(largura, 768 - 130);   // the screen less the main window's title, menu and status bar
        area.show();
        ui::Forms::setMdiArea(&area);
        F* w = abre();
        w->Show();
        // Lets the pending layout work finish before the reference positions are taken; otherwise
        // a late first layout would look like a move caused by the tabs.
        QCoreApplication::processEvents();
        ASSERT_NE(w->subWindow(), nullptr);
        // Measures the strip in the window's coordinates, so it notices a shift inside the window.
        // The window's own place and size in the area are compared separately.
        auto faixa = [w] { return QRect(w->TabStrip1->mapTo(w, QPoint(0, 0)), w->TabStrip1->size()); };
        const QRect faixa_antes = faixa();
        const QRect janela_antes = w->subWindow()->geometry();
        // Visits each tab and then reaches Cobranca a second time from a different tab, since a
        // shift could depend on which block was showing before.
        for (const int aba : {F::Entrega, F::Cobranca, F::Principal, F::Cobranca}) {
            SCOPED_TRACE(aba);
            const QPointF ponto = w->TabStrip1->tabRect(aba).center();
            const QPointF tela = w->TabStrip1->mapToGlobal(ponto);
            QMouseEvent aperta(QEvent::MouseButtonPress, ponto, tela, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QMouseEvent solta(QEvent::MouseButtonRelease, ponto, tela, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w->TabStrip1, &aperta);
            QApplication::sendEvent(w->TabStrip1, &solta);
            // A resize caused by the change of block may only be posted, so the events are run
            // before the positions are compared.
            QCoreApplication::processEvents();
            ASSERT_EQ(w->TabStrip1->currentIndex(), aba);
            EXPECT_TRUE(w->blocos[aba].frame->isVisibleTo(w));
            EXPECT_EQ(faixa(), faixa_antes);
            EXPECT_EQ(w->subWindow()->geometry(), janela_antes);
        }
        // The order matters: the window is unloaded, the forms let go of the area, and the
        // deferred deletions are carried out by hand, all while area still exists. processEvents
        // does not carry out deferred deletions outside a running event loop, and the next pass
        // must not find the old window.
        w->Unload();
        ui::Forms::setMdiArea(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The count caption follows every reading of the list: a save, a delete,
// the quick search and the sort order.
TEST_F(FrmCompanhiasTest, ContagemAcompanhaALista) {
    // Nine companies, so the save takes the count to 10 and the delete at the end brings it back
    // to 9.
    for (int i = 1; i <= 9; ++i) linha(QStringLiteral("C%1").arg(i), QStringLiteral("Companhia %1").arg(i));
    F* w = abre();
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("9  Registro(s) Selecionado(s)"));
    w->tlb_ButtonClick(F::BtIncluir);
    w->TXTCODIGO->setText(QStringLiteral("D1"));
    w->TXTNOME->setText(QStringLiteral("Décima"));
    w->ChkCliente->setChecked(true);
    w->tlb_ButtonClick(F::BtGravar);
    ASSERT_EQ(dlg().lastMessage(), QStringLiteral("Cliente cadastrado com sucesso."));
    EXPECT_EQ(w->Adodc->rowCount(), 10);
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("10  Registro(s) Selecionado(s)"));
    w->tlb_ButtonClick(F::BtRetornar);

    // The caption is compared with the rows actually listed, so this step tests that the two agree
    // and does not depend on how many companies the search matches.
    w->Text1->setText(QStringLiteral("C1"));
    w->Text1_Enter();
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("%1  Registro(s) Selecionado(s)").arg(w->Adodc->rowCount()));
    // An empty search brings the whole list back; the click on the sort button then reads it once
    // more, and the caption must still say 10.
    w->Text1->setText(QString());
    w->Text1_Enter();
    w->asFlatCommand4_Click();
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("10  Registro(s) Selecionado(s)"));

    seleciona(w, QStringLiteral("D1"));
    // Queued before the click, because the question is asked and answered while the handler runs.
    dlg().answers.push_back(ui::vbYes);
    w->tlb_ButtonClick(F::BtExcluir);
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("9  Registro(s) Selecionado(s)"));
}

// The quick-search box takes the button-face colours and the focus at load
// and at every activation, its whole text selected.
TEST_F(FrmCompanhiasTest, BuscaRapidaPreparadaNaCargaENaAtivacao) {
    F* w = abre();
    // Reads the box's background and text colours as a pair, so that both can be compared at once,
    // at load and again after activation.
    const auto cores = [w] {
        return std::pair(w->Text1->palette().color(QPalette::Base), w->Text1->palette().color(QPalette::Text));
    };
    const auto face = std::pair(ui::corVb(ui::Theme::kFaceBotao), ui::corVb(0x80000012));
    EXPECT_EQ(cores(), face);
    // Asks the window which of its widgets has the focus, which works while it is not active. The
    // last check asks the application instead, and that needs an active window.
    EXPECT_EQ(w->focusWidget(), w->Text1);

    // Undoes what loading prepared, the colours and the selection, so that only the activation can
    // bring them back.
    ui::defineCorFundo(w->Text1, Qt::white);
    ui::defineCorTexto(w->Text1, Qt::black);
    w->Text1->setText(QStringLiteral("zeta"));
    w->Text1->deselect();
    w->show();
    w->activateWindow();
    // The window is made active and the events are run, so that the activation reaches it before
    // the checks.
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    EXPECT_EQ(cores(), face);
    EXPECT_EQ(w->Text1->selectedText(), QStringLiteral("zeta"));
    EXPECT_EQ(QApplication::focusWidget(), w->Text1);
}

// Follows one alteration: the row shown while browsing, a code refused because another company has
// it, and a save that changes the name while the untouched values stay as they were stored.
TEST_F(FrmCompanhiasTest, AlterarMostraEGravaARazaoDoCodigo) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AlterarMostraEGravaARazaoDoCodigo");
    linha(QStringLiteral("A1"), QStringLiteral("Alfa"), QStringLiteral("CPF, RG, Limite, iva, SUBSTITUICAO"),
          {QStringLiteral("529.982.247-25"), QStringLiteral("12"), 1500.5, 12.5, QStringLiteral("sim")});
    // linha stores each company as '2', a legal entity. This one must be a natural person for the
    // window to tick OptFisica and show the CPF.
    g().conexao.execute(QStringLiteral("UPDATE companhia SET pessoa = '1' WHERE Codigo = 'A1'"));
    linha(QStringLiteral("B2"), QStringLiteral("Beta"));
    F* w = abre();
    seleciona(w, QStringLiteral("A1"));
    // Browsing shows the row under the grid's cursor.
    EXPECT_EQ(w->TXTNOME->text(), QStringLiteral("Alfa"));
    EXPECT_TRUE(w->OptFisica->isChecked());
    EXPECT_EQ(w->txtcnpj->Text(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(w->TxtLimite->text(), QStringLiteral("1.500,50"));
    EXPECT_EQ(w->txtiva->text(), QStringLiteral("12,50"));
    EXPECT_FALSE(w->chqsubst->isChecked());   // only "Sim" ticks it

    w->tlb_ButtonClick(F::BtAlterar);
    EXPECT_EQ(w->modo_cadastro(), QStringLiteral("A"));
    // The code of the other company, typed in lower case: it is refused as already taken, and the
    // check below shows that A1 kept its name.
    w->TXTCODIGO->setText(QStringLiteral("b2"));
    w->tlb_ButtonClick(F::BtGravar);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Esta razão já foi cadastrada!"));
    EXPECT_EQ(coluna(QStringLiteral("A1"), QStringLiteral("Razao")).toString(), QStringLiteral("Alfa"));

    dlg().clear();
    w->TXTCODIGO->setText(QStringLiteral("a1"));   // a change of case alone passes
    w->TXTNOME->setText(QStringLiteral("Alfa Nova"));
    w->tlb_ButtonClick(F::BtGravar);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Cliente cadastrado com sucesso."));
    // The company is now looked up by the code as typed, "a1", because the save replaced the code
    // along with the name.
    EXPECT_EQ(coluna(QStringLiteral("a1"), QStringLiteral("Razao")).toString(), QStringLiteral("Alfa Nova"));
    EXPECT_EQ(coluna(QStringLiteral("a1"), QStringLiteral("SUBSTITUICAO")).toString(), QStringLiteral("sim"))
        << "a box the user did not touch leaves the row's value";
    EXPECT_EQ(coluna(QStringLiteral("a1"), QStringLiteral("CPF")).toString(), QStringLiteral("529.982.247-25"));
    EXPECT_TRUE(w->botao(F::BtIncluir)->isEnabled());   // back to browsing
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
}

// Station 2 (this window) takes company C1 up; station 1 then stores
// "Fone 2"; station 2 changes only the contact, typed as a person types it,
// and clicks "Gravar": the phone stays.
TEST_F(FrmCompanhiasTest, DuasEstacoesAlterandoAMesmaCompanhia) {
    linha(QStringLiteral("C1"), QStringLiteral("Alfa"), QStringLiteral("Contato"), {QStringLiteral("ANA")});
    F* w = abre();
    w->show();
    w->activateWindow();
    // The typing below needs a window that has the keyboard, so the test waits until the window
    // system has made it active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    seleciona(w, QStringLiteral("C1"));
    test::clica(w->botao(F::BtAlterar));
    ASSERT_EQ(w->modo_cadastro(), QStringLiteral("A"));

    // A second connection to the same file plays station 1, apart from the connection the window
    // uses.
    db::Connection outra = db::Connection::openFile(g().caminho_banco);
    const qint64 cod = coluna(QStringLiteral("C1"), QStringLiteral("Cod_Comp")).toLongLong();
    // Station 1 also reads the row before changing it. The values as read go along with the save,
    // next to the changed copy, so that the two can be compared. The window's own reading took
    // place at "Alterar", before this save.
    CompanhiaLida estacao1 = *le_companhia_para_alterar(outra, cod);
    Companhia d1 = estacao1.mostrada;
    d1.principal.fone2 = QStringLiteral("3333-4444");
    const CarimboCompanhia carimbo{QStringLiteral("BIA"), QDate(2026, 3, 2), QTime(9, 0)};
    ASSERT_EQ(grava_companhia(outra, cod, d1, carimbo, &estacao1).situacao, SituacaoGravacao::Gravada);

    test::digita(w->TxtContato, QStringLiteral("BETO"), test::Depois::Fica);
    test::clica(w->botao(F::BtGravar));
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Cliente cadastrado com sucesso."));
    // Only the contact may be written. When the window read C1 the second phone was still empty,
    // so storing all the fields it shows would erase the 3333-4444 saved in between.
    EXPECT_EQ(coluna(QStringLiteral("C1"), QStringLiteral("Contato")).toString(), QStringLiteral("BETO"));
    EXPECT_EQ(coluna(QStringLiteral("C1"), QStringLiteral("Fone2")).toString(), QStringLiteral("3333-4444"));
}

// Three deletions: one answered no, one refused because a receivable refers to the company, and
// one that goes through.
TEST_F(FrmCompanhiasTest, ExcluirPerguntaERecusaCompanhiaReferida) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ExcluirPerguntaERecusaCompanhiaReferida");
    linha(QStringLiteral("A1"), QStringLiteral("Com conta"));
    linha(QStringLiteral("B2"), QStringLiteral("Livre"));
    // Takes the internal key from the company row itself, since receber refers to Cod_Comp and not
    // to the code the user sees.
    g().conexao.execute(QStringLiteral("INSERT INTO receber (Cod_Comp) SELECT Cod_Comp FROM companhia WHERE Codigo = 'A1'"));
    F* w = abre();

    seleciona(w, QStringLiteral("B2"));
    dlg().answers.push_back(ui::vbNo);
    w->tlb_ButtonClick(F::BtExcluir);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Tem certeza que deseja excluir este registro?"));
    EXPECT_TRUE(coluna(QStringLiteral("B2"), QStringLiteral("Cod_Comp")).isValid());

    seleciona(w, QStringLiteral("A1"));
    dlg().clear();
    // No answer is queued this time, and the question then counts as yes: the deletion goes ahead
    // as far as the refusal here, and all the way for B2 below.
    w->tlb_ButtonClick(F::BtExcluir);
    // The first message is the question and the second the refusal, so the reference is reported
    // only after the user has confirmed.
    ASSERT_EQ(dlg().messages.size(), 2u);
    EXPECT_TRUE(dlg().messages[1].text.startsWith(QStringLiteral("Esta companhia não pode ser excluída")));
    EXPECT_TRUE(coluna(QStringLiteral("A1"), QStringLiteral("Cod_Comp")).isValid());

    seleciona(w, QStringLiteral("B2"));
    dlg().clear();
    w->tlb_ButtonClick(F::BtExcluir);
    EXPECT_EQ(dlg().messages.size(), 1u);
    EXPECT_FALSE(coluna(QStringLiteral("B2"), QStringLiteral("Cod_Comp")).isValid());
    EXPECT_EQ(codigos(w), QStringList{QStringLiteral("A1")});
}

// Runs the check made on leaving the document box over valid, wrong, incomplete and empty values
// for both kinds of person. A refused document is wiped back to the empty mask, while an empty one
// passes without a message.
TEST_F(FrmCompanhiasTest, DocumentoVerificadoAoSair) {
    F* w = abre();
    w->tlb_ButtonClick(F::BtIncluir);
    // The valid and refused pairs differ only in the last check digit. For 529.982.247 the weights
    // 10 down to 2 give 295, which leaves 9 on division by 11, so the first digit is 11 - 9 = 2.
    // With that digit added, the weights 11 down to 2 give 347, which leaves 6, so the second is
    // 5. Hence -25 passes and -24 does not.
    const struct {
        bool fisica;
        const char* digitado;
        const char* mensagem;   // "" none
        const char* fica;       // the box's text afterwards
    } casos[] = {
        {true, "", "", "___.___.___-__"},
        {true, "529.982.247-25", "", "529.982.247-25"},
        {true, "529.982.247-24", "CPF invalido", "___.___.___-__"},
        {true, "529.982.247", "CPF invalido", "___.___.___-__"},
        {false, "", "", "__.___.___/____-__"},
        {false, "11.222.333/0001-81", "", "11.222.333/0001-81"},
        {false, "11.222.333/0001-82", "CNPJ invalido", "__.___.___/____-__"},
        {false, "11.222", "CNPJ invalido", "__.___.___/____-__"},
        // Letters in the first twelve places, taken in upper case.
        {false, "12.abc.345/01de-35", "", "12.ABC.345/01DE-35"},
        {false, "12.ABC.345/01DE-36", "CNPJ invalido", "__.___.___/____-__"},
    };
    for (const auto& k : casos) {
        dlg().clear();
        (k.fisica ? w->OptFisica : w->OptJuridica)->setChecked(true);
        // The argument is true for a legal entity. The kind of person has to be set before the
        // text, because it decides the mask that the text is fitted into.
        w->opcao_pessoa(!k.fisica);
        w->txtcnpj->setText(QString::fromUtf8(k.digitado));
        w->txtcnpj_LostFocus();
        EXPECT_EQ(dlg().lastMessage(), QString::fromUtf8(k.mensagem)) << k.digitado;
        EXPECT_EQ(w->txtcnpj->Text(), QString::fromUtf8(k.fica)) << k.digitado;
    }
    // A CPF box takes no letters.
    w->OptFisica->setChecked(true);
    w->opcao_pessoa(false);
    w->txtcnpj->setText(QStringLiteral("AB9.982.247-25"));
    EXPECT_FALSE(w->txtcnpj->Text().contains(QLatin1Char('A')));
}

// Builds small lookup databases and goes through the postal-code search for the main and delivery
// addresses, which report a missing code differently, and then the municipality code.
TEST_F(FrmCompanhiasTest, CepEMunicipio) {
    {
        // The postal codes are spread over several files: 01310-100 is looked up in b000009.db.
        // The file for 20000-000 is deliberately not created, which gives the missing-database
        // case further down.
        db::Connection b = db::Connection::open(dataPath(QStringLiteral("b000009.db")), true);
        b.execute(QStringLiteral("CREATE TABLE endERECO (CEP TEXT, ENDERECO TEXT, BAIRRO TEXT, CIDADE TEXT, ESTADO TEXT)"));
        // The district is NULL so that the lookup has to empty a box that already holds text, not
        // leave the old value beside the new street.
        b.execute(QStringLiteral("INSERT INTO endERECO VALUES ('01310100', 'Av. Paulista', NULL, 'São Paulo', 'SP')"));
        b.close();
        db::Connection m = db::Connection::open(dataPath(QStringLiteral("CODIGOMUNICIPIO.db")), true);
        m.execute(QStringLiteral("CREATE TABLE COMPLETO (MINICIPIO TEXT, UF TEXT, CODIGO_UF TEXT, CODIGO_MUNICIPIO TEXT)"));
        // State and municipality are stored apart; the window shows them joined, 35 and 50308
        // giving 3550308.
        m.execute(QStringLiteral("INSERT INTO COMPLETO VALUES ('São Paulo', 'SP', '35', '50308')"));
        m.close();
    }
    F* w = abre();
    w->tlb_ButtonClick(F::BtIncluir);
    BlocoEndereco& p = w->blocos[F::Principal];
    BlocoEndereco& e = w->blocos[F::Entrega];

    // Leaving the box of a code the database lacks: question, then the message.
    p.cep->setText(QStringLiteral("01.310-999"));
    // The box accepts the code with its dot and hyphen, and the message repeats only the digits,
    // 01310999. No answer is queued, so the question counts as yes and the search runs.
    w->cep_LostFocus(F::Principal);
    ASSERT_EQ(dlg().messages.size(), 2u);
    EXPECT_EQ(dlg().messages[0].text, QStringLiteral("Deseja localizar o endereço?"));
    EXPECT_EQ(dlg().messages[1].text, QStringLiteral("CEP & 01310999 NÃO LOCALIZADO"));

    dlg().clear();
    p.bairro->setText(QStringLiteral("antigo"));
    p.cep->setText(QStringLiteral("01310-100"));
    // Calls the search directly, without the question asked on leaving the box, so a successful
    // search must leave no message at all.
    w->localiza_endereco(F::Principal);
    EXPECT_TRUE(dlg().messages.empty());
    EXPECT_EQ(p.endereco->text(), QStringLiteral("Av. Paulista"));
    EXPECT_EQ(p.bairro->text(), QString());
    EXPECT_EQ(p.cidade->text(), QStringLiteral("São Paulo"));
    EXPECT_EQ(p.estado->text(), QStringLiteral("SP"));
    // Finding the main address also fills the municipality code, without the city box being left.
    EXPECT_EQ(w->txt_cod_mun->text(), QStringLiteral("3550308"));
    EXPECT_EQ(p.cep->text(), QStringLiteral("01310-100"));

    // With a street already there the box asks nothing.
    w->cep_LostFocus(F::Principal);
    EXPECT_TRUE(dlg().messages.empty());

    // Delivery: silent when not found; a missing database is reported and
    // changes nothing.
    e.cep->setText(QStringLiteral("01310-999"));
    w->localiza_endereco(F::Entrega);
    EXPECT_TRUE(dlg().messages.empty());
    e.cep->setText(QStringLiteral("20000-000"));
    e.endereco->setText(QStringLiteral("Rua X"));
    w->localiza_endereco(F::Entrega);
    ASSERT_EQ(dlg().messages.size(), 1u);
    EXPECT_TRUE(dlg().lastMessage().contains(QStringLiteral("b019034.db")));
    EXPECT_EQ(e.endereco->text(), QStringLiteral("Rua X"));

    // Municipality: blank city leaves the code; an unknown city says nothing.
    dlg().clear();
    p.cidade->setText(QStringLiteral("  "));
    // The first call comes from the number box with a blank city, the second from the city box
    // with a name that is not in the table. Both must keep the code found earlier.
    w->municipio_LostFocus(p.numero);
    p.cidade->setText(QStringLiteral("Lugar Nenhum"));
    w->municipio_LostFocus(p.cidade);
    EXPECT_EQ(w->txt_cod_mun->text(), QStringLiteral("3550308"));
    EXPECT_TRUE(dlg().messages.empty());
}

// With the municipality database as the installer lays it down, leaving the
// city fills the IBGE code of any Brazilian municipality.
TEST_F(FrmCompanhiasTest, CodigoIbgeDoBancoDaInstalacao) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CodigoIbgeDoBancoDaInstalacao");
    // Creates the databases in the test's data folder before the window opens, so that the lookup
    // finds them there.
    reference::cria_bancos_cep(g().caminho_dados);
    F* w = abre();
    w->tlb_ButtonClick(F::BtIncluir);
    BlocoEndereco& p = w->blocos[F::Principal];
    // The first two digits of an IBGE code stand for the state, 35 for SP, 53 for DF and 33 for
    // RJ, so the three cases cover three states. Two of the names hold an accent or spaces.
    const struct {
        const char *cidade, *uf, *codigo;
    } casos[] = {{"Campinas", "SP", "3509502"}, {"Brasília", "DF", "5300108"}, {"Rio de Janeiro", "RJ", "3304557"}};
    for (const auto& k : casos) {
        p.estado->setText(QString::fromUtf8(k.uf));
        p.cidade->setText(QString::fromUtf8(k.cidade));
        w->municipio_LostFocus(p.cidade);
        EXPECT_EQ(w->txt_cod_mun->text(), QString::fromLatin1(k.codigo)) << k.cidade;
    }
    EXPECT_TRUE(dlg().messages.empty());
}

// Takes one list through the filter panel, the sort button and the quick search in turn, then
// checks what the report receives. Each step starts from the state the previous one left.
TEST_F(FrmCompanhiasTest, FiltroOrdemEBuscaDaLista) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FiltroOrdemEBuscaDaLista");
    // The two orders run against each other: by code A1 comes first, by name B2 (Alfa) does.
    // Either order can therefore be recognised from the codes alone.
    linha(QStringLiteral("B2"), QStringLiteral("Alfa"), QStringLiteral("Cidade"), {QStringLiteral("Recife")});
    linha(QStringLiteral("A1"), QStringLiteral("Zeta"), QStringLiteral("Cidade"), {QStringLiteral("Natal")});
    // Turns B2 into a supplier only, since linha marks each row as a client. In these columns -1
    // means yes and 0 no, so the "Cliente" filter must leave just A1.
    g().conexao.execute(QStringLiteral("UPDATE companhia SET CLIENTE = 0, Fornecedor = -1 WHERE Codigo = 'B2'"));
    F* w = abre();
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("2  Registro(s) Selecionado(s)"));

    w->tlb_ButtonClick(F::BtFiltrar);
    EXPECT_TRUE(w->FrameFiltro->isVisibleTo(w));
    EXPECT_EQ(w->fcmbcidade->count(), 2);
    w->fcmbtipo->setText(QStringLiteral("Cliente"));
    w->btfil_Click();
    EXPECT_EQ(codigos(w), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("1  Registro(s) - Filtro Ativo"));
    EXPECT_FALSE(w->FrameFiltro->isVisibleTo(w));

    // Opening the panel again empties the type, so applying it at once lifts the filter. The
    // caption then has a third form, without "Selecionado(s)" and without "Filtro Ativo".
    w->tlb_ButtonClick(F::BtFiltrar);
    EXPECT_EQ(w->fcmbtipo->text(), QString());
    w->btfil_Click();
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("2  Registro(s)"));

    // The caption follows the order now in force: "Raz." when sorted by name, and "Cod." after the
    // second click returns to the code.
    w->asFlatCommand4_Click();
    EXPECT_EQ(w->asFlatCommand4->text(), QStringLiteral("Raz."));
    EXPECT_EQ(codigos(w), (QStringList{QStringLiteral("B2"), QStringLiteral("A1")}));
    w->asFlatCommand4_Click();
    EXPECT_EQ(w->asFlatCommand4->text(), QStringLiteral("Cod."));
    EXPECT_EQ(codigos(w), (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));

    // Part of a name in lower case is enough to find "Zeta", even with the list sorted by code.
    w->Text1->setText(QStringLiteral("zet"));
    w->Text1_Enter();
    EXPECT_EQ(codigos(w), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(w->TXTNOME->text(), QStringLiteral("Zeta"));

    // The report hands over the list as it stands.
    w->tlb_ButtonClick(F::BtRelatorio);
    EXPECT_EQ(test::dialogs().impressao.tela, QStringLiteral("Frm_Cad_Companhias"));
    // The query has placeholders, so its text is of use only together with the five bound values
    // checked below. The report thus covers the searched list, not the whole table.
    EXPECT_EQ(test::dialogs().impressao.sql, w->Adodc->recordSource());
    EXPECT_EQ(test::dialogs().impressao.parametros.size(), 5);
    EXPECT_EQ(test::dialogs().impressao.cliente_email, QStringLiteral("A1"));
    EXPECT_EQ(test::dialogs().impressao.flag_impressao, QStringLiteral("Sim"));
}

// The bulk change of taxes applies to the companies listed, not to the whole table: the search
// narrows the list to B2, and A1 must come out unchanged.
TEST_F(FrmCompanhiasTest, ImpostosNasCompanhiasListadas) {
    linha(QStringLiteral("A1"), QStringLiteral("A"));
    linha(QStringLiteral("B2"), QStringLiteral("B"));
    F* w = abre();
    w->Text1->setText(QStringLiteral("B2"));
    w->Text1_Enter();
    w->tlb_ButtonClick(F::BtImpostos);
    EXPECT_TRUE(w->asFlatFrame13->isVisibleTo(w));
    w->Check_st_alt->setChecked(true);
    w->txt_alt_iva->setText(QStringLiteral("12,5"));
    w->txt_alt_icms->setText(QStringLiteral("1.234,5"));
    w->asImageCommand5_Click();   // "Voltar" writes nothing
    EXPECT_EQ(coluna(QStringLiteral("B2"), QStringLiteral("SUBSTITUICAO")).toString(), QString());
    // Applies the values typed before "Voltar"; they are not entered again. The commas and dots
    // are read the Brazilian way, so "1.234,5" is stored as 1234.5.
    w->asImageCommand7_Click();
    EXPECT_FALSE(w->asFlatFrame13->isVisibleTo(w));
    EXPECT_EQ(coluna(QStringLiteral("B2"), QStringLiteral("SUBSTITUICAO")).toString(), QStringLiteral("Sim"));
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("B2"), QStringLiteral("iva")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("B2"), QStringLiteral("ICMSST")).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("A1"), QStringLiteral("iva")).toDouble(), 0);
}

// Checks the addresses that the contact captions hand to the desktop, built from the text in the
// boxes, and then the recipient list that the mailing panel passes to the e-mail window.
TEST_F(FrmCompanhiasTest, AcoesDeContatoEMalaDireta) {
    linha(QStringLiteral("A1"), QStringLiteral("A"), QStringLiteral("Email, Emailcobranca"),
          {QStringLiteral("a@x.com"), QStringLiteral(" cob@x.com ")});
    linha(QStringLiteral("B2"), QStringLiteral("B"));
    F* w = abre();
    BlocoEndereco& p = w->blocos[F::Principal];
    BlocoEndereco& c = w->blocos[F::Cobranca];
    p.ddd->setText(QStringLiteral("11"));
    p.fone1->setText(QStringLiteral("3456-7890"));
    // With no area code in its own box, the phone carries it in brackets. Only the digits are
    // kept, so "(21) 2222-3333" becomes 2122223333.
    c.ddd->setText(QString());
    c.fone2->setText(QStringLiteral("(21) 2222-3333"));
    p.site->setText(QStringLiteral("www.exemplo.com.br/a b"));
    // A site with a scheme of its own, other than a web address: its caption counts as handled,
    // but nothing may be opened for it.
    c.site->setText(QStringLiteral("javascript:alert(1)"));
    p.email->setText(QStringLiteral("joão&cia@x.com"));
    // A postal code with no digits counts as missing, so the map search uses the street, city and
    // state instead.
    p.cep->setText(QStringLiteral(" - "));
    p.endereco->setText(QStringLiteral("Rua A & B, 10"));
    p.cidade->setText(QStringLiteral("Campinas"));
    p.estado->setText(QStringLiteral("SP"));
    for (const char* r : {"Label13", "Label47", "Label26", "Label48", "Label16", "Label9"})
        EXPECT_TRUE(w->rotulo_Click(QString::fromLatin1(r))) << r;
    const QStringList esperado = {
        QStringLiteral("openUrl tel:1134567890"),
        QStringLiteral("openUrl tel:2122223333"),
        QStringLiteral("openUrl http://www.exemplo.com.br/a%20b"),
        QStringLiteral("openUrl mailto:jo%C3%A3o%26cia@x.com"),
        QStringLiteral("openUrl https://maps.google.com/maps?f=q&hi=pt-br&q=  Rua A %26 B%2C 10 Campinas SP  "),
    };
    EXPECT_EQ(urls(), esperado);

    // The main Skype caption over an empty box shows nothing.
    mesa.calls.clear();
    EXPECT_TRUE(w->rotulo_Click(QStringLiteral("Label27")));
    EXPECT_TRUE(dlg().modalShown.empty());

    w->tlb_ButtonClick(F::BtMalaDireta);
    EXPECT_TRUE(w->asFlatFrame3->isVisibleTo(w));
    w->asImageCommand3_Click();
    // The e-mail window opens with the list; the mail client gets nothing yet.
    EXPECT_TRUE(mesa.calls.empty());
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("frmEmail")));
    // The two addresses of A1 are joined by a semicolon, with the spaces around the second one
    // cut. B2 has no e-mail and adds nothing, not even an empty entry.
    EXPECT_EQ(ui::Forms::find(QStringLiteral("frmEmail"))->findChild<QPlainTextEdit*>(QStringLiteral("txtPara"))->toPlainText(),
              QStringLiteral("a@x.com; cob@x.com"));
    EXPECT_TRUE(w->asFlatFrame3->isVisibleTo(w));

    mesa.calls.clear();
    // With both boxes unticked there are no addresses to gather, and again nothing may reach the
    // desktop.
    w->Check1->setChecked(false);
    w->Check3->setChecked(false);
    w->asImageCommand3_Click();
    EXPECT_TRUE(mesa.calls.empty());
}

// Follows a CNPJ with letters from the keyboard through the check and the table to the report's
// data file, since any of these steps could drop or change the letters.
TEST_F(FrmCompanhiasTest, CnpjComLetrasDigitadoChegaAoArquivoDoRelatorio) {
    F* w = abre();
    w->tlb_ButtonClick(F::BtIncluir);
    w->TXTCODIGO->setText(QStringLiteral("L1"));
    w->TXTNOME->setText(QStringLiteral("Letras S.A."));
    w->ChkCliente->setChecked(true);
    // The typing starts at the first place of the mask; the fourteen characters then fill the open
    // places and the mask supplies the separators.
    w->txtcnpj->setCursorPosition(0);
    // A letter counts as its character code less 48, so A is 17 and E is 21. The first twelve
    // characters give a weighted sum of 459, which leaves 8 on division by 11, so the first check
    // digit is 11 - 8 = 3. The second sum is 424 and leaves 6, giving 5. The number therefore ends
    // in 35.
    for (QChar ch : QStringLiteral("12abc34501de35")) {
        // The event has a text but no key code, so the box has to take the character from the
        // text.
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w->txtcnpj, &tecla);
    }
    EXPECT_EQ(w->txtcnpj->Text(), QStringLiteral("12.ABC.345/01DE-35"));
    w->txtcnpj_LostFocus();
    EXPECT_TRUE(dlg().messages.empty());
    w->tlb_ButtonClick(F::BtGravar);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Cliente cadastrado com sucesso."));
    EXPECT_EQ(coluna(QStringLiteral("L1"), QStringLiteral("CNPJ")).toString(), QStringLiteral("12.ABC.345/01DE-35"));

    // The report data file keeps the letters.
    w->tlb_ButtonClick(F::BtRetornar);
    w->tlb_ButtonClick(F::BtRelatorio);
    // The report reads from a shared recordset, so it must be open before the data is generated
    // and closed afterwards. It is opened here with the query and values that the window handed
    // over, which ties the result to the list shown.
    reports::relatorio_recordset() = g().conexao_aux.open(test::dialogs().impressao.sql, test::dialogs().impressao.parametros);
    reports::gera_dados_relatorio(test::dialogs().impressao);
    reports::relatorio_recordset().Close();
    // The data file is read as text in spite of its name. The quotation marks in the search make
    // sure that the whole field matches, not just a part of a longer value.
    const QString dados = test::readText(appPath(QStringLiteral("Customer.db")));
    EXPECT_TRUE(dados.contains(QStringLiteral("\"12.ABC.345/01DE-35\""))) << dados.toStdString();
}

} // namespace
