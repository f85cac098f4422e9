// The sales-order window's list side: load and row detail, menus by mode,
// search box, filter panel, steps from order to order, the invoice
// hand-over paths, the print request of the list and the grid layouts.
#include <gtest/gtest.h>
#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include "core/clstdbgrid.h"
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "finance/frm_consultareceita.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "core/impressao.h"
#include "sales/frmvenda.h"
#include "sales/f_nota.h"
#include "sales/venda_entrega_painel.h"
#include "sales/venda_linha_painel.h"
#include "sales/regras/pedido_itens.h"
#include "sales/venda_fixture.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "painel_pedido_teste.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;
using test::LinhaVenda;

namespace {

// Both the key the form registry opens the window by and the screen name the print request must
// carry, so the tests compare against this one constant.
const QString kVenda = QStringLiteral("frmvenda");

// SetUp runs before each test and gives it the same five sales lines, so the ids, counts and
// captions expected below are exact. Adding a line or a company here changes the results of nearly
// every test in the class.
class FrmVendaTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        // Declared before the base SetUp is called, so its lifetime covers the writes made there
        // as well as the inserts and the update below.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        // Each row stands for one case of the combo boxes: ACME is a customer only, BETA a
        // customer and an origin, ORIG an origin only, and FORN neither, so FORN must turn up in
        // no list. BETA carries a blank CNPJ mask, which the CNPJ list has to leave out.
        c.execute(QStringLiteral(
            "INSERT INTO companhia (Codigo, Razao, Cliente, Origem, CNPJ, PESSOA, CPF) VALUES "
            "('ACME', 'Acme', -1, 0, '11.111.111/0001-11', 2, NULL), "
            "('BETA', 'Beta', -1, -1, '__.___.___/____-__', 1, '123.456.789-00'), "
            "('ORIG', 'Origem', 0, -1, '22.222.222/0001-22', 2, NULL), "
            "('FORN', 'Fornecedor', 0, 0, '33.333.333/0001-33', 2, NULL)"));
        // The numbers after the calls are the ID_VENDA values, which follow the order of
        // insertion. The update below and all the expected id lists depend on that order, so a new
        // line belongs at the end. NINGUEM has no row in companhia on purpose, and "entregue" is
        // in lower case to show that status is matched whatever its case.
        auto l = [&c](const char* v, const char* p, const char* cia, const char* st) {
            LinhaVenda x;
            x.venda = QString::fromLatin1(v);
            x.produto = QString::fromLatin1(p);
            x.companhia = QString::fromLatin1(cia);
            x.status = QString::fromLatin1(st);
            return test::linha_venda(c, x);
        };
        l("10", "P1", "ACME", "PENDENTE");     // 1
        l("10", "P2", "ACME", "PENDENTE");     // 2
        l("11", "P1", "BETA", "entregue");     // 3
        l("15", "P3", "NINGUEM", "PENDENTE");  // 4
        l("15", "P4", "NINGUEM", "CANCELADO"); // 5
        c.execute(QStringLiteral("UPDATE VENDA SET PRECO_CHEIO = 12, VALOR_CHEIO = 0, QTDE_ENTREGUE = 2.5, "
                                 "NOTA = 77, PESOL = 1.5, DATA_ENTREGA = '2026-04-02' WHERE ID_VENDA = 2"));
    }
    frmvenda* abre() { return ui::Forms::get<frmvenda>(kVenda); }
    void linha(frmvenda* w, int i) { w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(i, 0)); }
    // Runs the list's own query and parameters again on the connection instead of reading the
    // grid. The result shows the rows and the order the window asked the database for, and leaves
    // the grid's current row where it was.
    QStringList ids(frmvenda* w) {
        QStringList r;
        db::Recordset rs(g().conexao.open(w->Adodc->recordSource(), w->Adodc->params()));
        for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("ID_VENDA"));
        return r;
    }
    QString atual(frmvenda* w) { return w->Adodc->recordset().text(QStringLiteral("ID_VENDA")); }
    static QStringList itens(ui::FlatCombo* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
    // QAction::isVisible() is a flag of the action itself, so this works without opening the menu.
    // Names come back in menu order, and the comparisons check that order too.
    static QStringList visiveis(frmvenda* w) {
        QStringList r;
        for (QAction* a : w->mnmenu->actions())
            if (a->isVisible()) r << a->objectName();
        return r;
    }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
};

// The opening list holds pending lines only: 3 is delivered and 5 is cancelled, which leaves 1, 2
// and 4.
TEST_F(FrmVendaTest, CargaListaEDetalheDaLinha) {
    frmvenda* w = abre();
    const test::LinhaPedido l = test::linha_pedido(w);
    ASSERT_TRUE(w);
    EXPECT_EQ(ids(w), QStringList({"1", "2", "4"}));
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("3  Registro(s)"));
    EXPECT_EQ(w->listas_filtro_carregadas, QStringLiteral("Nao"));
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    // Customers with a code and every origin; the empty CNPJ mask adds nothing.
    EXPECT_EQ(itens(w->fcmbcompanhias), QStringList({"ACME", "BETA", "ORIG"}));
    EXPECT_EQ(itens(w->icmbcompanhias), QStringList({"ACME", "BETA", "ORIG"}));
    EXPECT_EQ(itens(w->FCmbOrigem), QStringList({"BETA", "ORIG"}));
    EXPECT_EQ(itens(w->cmb_cnpj_venda), QStringList({"11.111.111/0001-11", "22.222.222/0001-22"}));
    EXPECT_EQ(itens(w->fcmbstatus), QStringList({"", "PENDENTE", "CANCELADO", "ENTREGUE"}));

    linha(w, 1);   // line 2: full price, delivered quantity, invoice, weight
    EXPECT_EQ(w->itxtpedido->text(), QStringLiteral("10"));
    EXPECT_EQ(w->cmb_cnpj_venda->text(), QStringLiteral("11.111.111/0001-11"));
    EXPECT_EQ(w->entrada().digitada().preco, QStringLiteral("12,00"));
    EXPECT_EQ(w->entrada().digitada().valor, QStringLiteral("10,00"));   // VALOR_CHEIO 0: VALOR
    EXPECT_EQ(w->itxtnota->text(), QStringLiteral("77"));
    EXPECT_EQ(w->txtentrega->Text(), QStringLiteral("02/04/2026"));
    EXPECT_TRUE(l.mostra_saldo());
    EXPECT_EQ(l.legenda_saldo(), QStringLiteral("Qtde Entr."));
    EXPECT_EQ(l.saldo(), QStringLiteral("2,50"));
    EXPECT_DOUBLE_EQ(w->entrada().peso_linha(), 1.5);
    EXPECT_EQ(w->lmovimento->text(), QStringLiteral("Pendente"));

    linha(w, 2);   // line 4: unknown customer, no invoice, nothing delivered
    EXPECT_EQ(w->cmb_cnpj_venda->text(), QString());
    EXPECT_EQ(w->itxtnota->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtentrega->ClipText().trimmed(), QString());
    EXPECT_FALSE(l.mostra_saldo());
    EXPECT_EQ(l.saldo(), QStringLiteral("0,00"));

    // While an order is being entered the detail does not follow the list.
    w->FrameInclusao->setEnabled(true);
    linha(w, 0);
    EXPECT_EQ(w->cmb_cnpj_venda->text(), QString());
}

// Opened in a main window's area, the list opens wider when its columns
// do not all show at the window's own width: whole in a 1366-pixel area
// (a layout of columns 1150 pixels wide), and never past a 1024-pixel one;
// with every column of the table it takes the 1366-pixel area's width.
TEST_F(FrmVendaTest, AbreMaisLargaParaAsColunasDaLista) {
    // The first number is the width of the area, the second the width the shown columns may add up
    // to. 0 leaves the grid's own layout untouched, with more columns than the area can hold.
    for (const auto& [largura, ate] : {std::pair{1366, 1150}, std::pair{1024, 1150}, std::pair{1366, 0}}) {
        SCOPED_TRACE(testing::Message() << largura << " " << ate);
        QMdiArea area;
        area.resize(largura, 700);
        area.show();
        ui::Forms::setMdiArea(&area);
        frmvenda* w = abre();
        ASSERT_TRUE(w);
        if (ate > 0) {
            QList<core::ColunaGrade> colunas = w->TDBGrid1->colunasLayout();
            int soma = 0;
            for (core::ColunaGrade& c : colunas) {
                // A column that would pass the limit is hidden and adds nothing to the sum, so a
                // narrower one after it can still fit: at 1100 of 1150, a column of 100 is hidden
                // and a later one of 50 is kept. Columns already hidden stay hidden.
                c.oculta = c.oculta || soma + c.largura > ate;
                if (!c.oculta) soma += c.largura;
            }
            w->TDBGrid1->aplicaColunas(colunas);
        }
        // Taken after the layout is applied and before Show(), since the widening happens on
        // showing. It is the base the later width is compared with.
        const int desenhada = w->width();
        w->Show();
        QMdiSubWindow* sub = w->subWindow();
        ASSERT_NE(sub, nullptr);
        // The subwindow's geometry is in the viewport's coordinates, so the rectangle starts at 0,
        // 0. Containing it whole checks the position as well as the size.
        const QRect visivel(QPoint(0, 0), area.viewport()->size());
        EXPECT_TRUE(visivel.contains(sub->geometry())) << sub->geometry().x() << "+" << sub->width();
        // The header's length is the sum of the shown sections, hidden ones counting as nothing.
        // Against the viewport's width it tells whether all columns fit without scrolling.
        const int colunas = w->TDBGrid1->horizontalHeader()->length();
        const int a_vista = w->TDBGrid1->viewport()->width();
        if (largura == 1366 && ate > 0) {
            EXPECT_GT(w->width(), desenhada);
            EXPECT_LE(colunas, a_vista);
            EXPECT_LE(a_vista - colunas, 2) << "wider than the columns need";
        } else if (largura == 1366) {
            EXPECT_EQ(sub->width(), visivel.width());
        } else {
            // The difference between the subwindow and the form is the frame. With a frame of 10
            // in a 1024-pixel viewport, the form must be at least as wide as the smaller of its
            // drawn width and 1014: the area may limit it, but nothing else may shrink it.
            EXPECT_GE(w->width(), qMin(desenhada, visivel.width() - (sub->width() - w->width())));
        }
        w->Unload();
        // The area is a local of this pass, so the registry must let go of it before it is
        // destroyed. The pending deferred deletions are then run at once, while the area still
        // exists, instead of during the next pass.
        ui::Forms::setMdiArea(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrmVendaTest, MenusPorModoEComandos) {
    frmvenda* w = abre();
    const QStringList lista = {"mnnovo", "mnalterar", "mnexcluir", "mnpedisele", "mnfiltar", "mnimprimir",
                               "mnnota", "mngerarcontas", "mnser", "mnvoltar"};
    EXPECT_EQ(visiveis(w), lista);
    struct Modo {
        QToolBar* barra;
        QStringList itens;
    };
    // The menu follows whichever toolbar is shown. The list toolbar comes last on purpose: it
    // leaves the menu in its list state, which the check with no toolbar below expects to find
    // unchanged.
    const Modo modos[] = {
        {w->Tlb2, {"mnnovo", "mnconfirmar", "mnexcluir", "mnpedisele", "mnser", "mnvoltar"}},
        {w->Tlb3, {"mnpedisele", "mnfiltar", "mnser", "mnvoltar"}},
        {w->tlb, lista},
    };
    for (const Modo& m : modos) {
        // Exactly one toolbar may be shown at a time, because that is how the window tells its
        // mode.
        for (QToolBar* t : {w->tlb, w->Tlb2, w->Tlb3}) t->setVisible(t == m.barra);
        w->carregarmenu();
        EXPECT_EQ(visiveis(w), m.itens) << m.barra->objectName().toStdString();
    }
    // No toolbar: the items stay as they are.
    w->tlb->hide();
    w->carregarmenu();
    EXPECT_EQ(visiveis(w), lista);

    using C = frmvenda::Comando;
    using M = frmvenda::Modo;
    // A menu item stands for a pair of numbers, or for nothing when it has no command in that
    // mode. The same item can differ by mode: "mnvoltar" gives {1, 26} in the list, {2, 12} in
    // entry and {3, 3} in the filter. Others, such as "mnpedisele", give the same pair in more
    // than one mode.
    struct Caso {
        const char* item;
        M modo;
        std::optional<C> esperado;
    };
    const Caso casos[] = {
        {"mnnovo", M::Lista, C{1, 1}},         {"mnnovo", M::Entrada, C{2, 1}},     {"mnnovo", M::Filtro, {}},
        {"mnconfirmar", M::Entrada, C{2, 8}},  {"mnconfirmar", M::Lista, {}},       {"mnalterar", M::Lista, C{1, 2}},
        {"mnexcluir", M::Lista, C{1, 3}},      {"mnexcluir", M::Entrada, C{2, 10}}, {"mnpedisele", M::Filtro, C{1, 24}},
        {"mnpedisele", M::Nenhum, C{1, 24}},   {"mnfiltar", M::Lista, C{1, 4}},     {"mnfiltar", M::Filtro, C{3, 1}},
        {"mnimprimir", M::Lista, C{1, 5}},     {"mnnota", M::Lista, C{1, 10}},      {"mngerarcontas", M::Lista, C{0, 12}},
        {"mnvoltar", M::Lista, C{1, 26}},      {"mnvoltar", M::Entrada, C{2, 12}},  {"mnvoltar", M::Filtro, C{3, 3}},
        {"mnvoltar", M::Nenhum, {}},           {"mnsalvar", M::Entrada, C{1, 14}},  {"mncarregar", M::Filtro, C{1, 15}},
        {"mnpadrao", M::Lista, C{1, 16}},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(frmvenda::comando_do_menu(QString::fromLatin1(k.item), k.modo), k.esperado) << k.item;

    // Drop-down memory: positions 2 and 12 only.
    w->tlb_ButtonDropDown(frmvenda::BtContas);
    EXPECT_EQ(w->botao_menu, QStringLiteral("12"));
    w->tlb_ButtonDropDown(frmvenda::BtFiltro);
    EXPECT_EQ(w->botao_menu, QStringLiteral("12"));
    w->tlb_ButtonDropDown(frmvenda::BtAlterar);
    EXPECT_EQ(w->botao_menu, QStringLiteral("2"));
    // The three free shortcuts are distinct from F2..F9 and from each other.
    EXPECT_NE(w->mnconfirmar->shortcut(), w->mnpedisele->shortcut());
    EXPECT_NE(w->mnpedisele->shortcut(), w->mncarregar->shortcut());
    // "Selecionar Pedido" works while the filter toolbar is shown.
    w->tlb->hide();
    w->Tlb3->show();
    w->itxtpedido->setText(QStringLiteral("15"));
    w->mnpedisele->trigger();
    EXPECT_EQ(ids(w), QStringList({"4", "5"}));
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("2  Registro(s) "));
}

TEST_F(FrmVendaTest, CaixaDeBusca) {
    frmvenda* w = abre();
    test::digita(w->Text1, QStringLiteral("  p1 "), test::Depois::Fica);
    test::tecla(w, Qt::Key_Return);
    EXPECT_EQ(ids(w), QStringList({"3", "1"}));   // same date: "11" before "10"
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("2  Registro(s)"));
    EXPECT_TRUE(w->Text1->text().isEmpty());
    test::digita(w->Text1, QStringLiteral("*15"), test::Depois::Fica);
    test::tecla(w, Qt::Key_Return);              // the order, cancelled line included
    EXPECT_EQ(ids(w), QStringList({"4", "5"}));
    // The captions are compared to the last blank. Picking one order from the menu writes a
    // trailing blank after "Registro(s)"; its absence here shows that the caption is still the one
    // from the search for p1, whose count also happened to be 2.
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("2  Registro(s)"));   // unchanged
    EXPECT_TRUE(w->Text1->text().isEmpty());
    test::digita(w->Text1, QStringLiteral("   "), test::Depois::Fica);
    test::tecla(w, Qt::Key_Return);              // nothing happens
    EXPECT_EQ(ids(w), QStringList({"4", "5"}));
    int k = 'a';
    w->Text1->setText(QStringLiteral("p1"));
    // An ordinary letter must not start the search. A search would have emptied the box, as Return
    // does above.
    w->Text1_KeyPress(k);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("p1"));
    EXPECT_TRUE(w->isEnabled());
}

// "Filtro" then the panel's "Confirmar", pressed on the toolbars with the
// mouse: each button's action runs once its click is over, so that the
// toolbar is not hidden inside its own button's click (the quick click on
// the toolbar shown in its place would go unanswered); with every box
// empty the list shows every line and the panel closes.
TEST_F(FrmVendaTest, FiltroEConfirmarPelosBotoesDasBarras) {
    frmvenda* w = abre();
    w->show();
    QAction* filtro = w->botao(frmvenda::BtFiltro);
    ASSERT_NE(filtro, nullptr);
    filtro->trigger();
    EXPECT_FALSE(w->tlb->isHidden()) << "the toolbar stays while its button's click is handled";
    ui::processa_eventos();
    ASSERT_EQ(w->modo(), frmvenda::Modo::Filtro);
    // An empty status means no condition on status, so delivered and cancelled lines come in too.
    w->fcmbstatus->setText(QString());
    ui::botao_barra(w->Tlb3, frmvenda::Bt3Confirmar)->trigger();
    EXPECT_EQ(w->modo(), frmvenda::Modo::Filtro);
    ui::processa_eventos();
    EXPECT_EQ(w->modo(), frmvenda::Modo::Lista);
    EXPECT_TRUE(w->FrmFiltro->isHidden());
    QStringList todas = ids(w);
    // Only the set of lines matters here, so the order is taken out. Sorting as text is enough
    // while the ids have one digit.
    todas.sort();
    EXPECT_EQ(todas, QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("5  Registro(s)"));
}

// The handlers are called directly in this test, so they act at once and no events need processing
// between a click and its checks.
TEST_F(FrmVendaTest, PainelDeFiltro) {
    frmvenda* w = abre();
    // Pressed twice to show that the button does not toggle the panel and that the lists are not
    // filled a second time: each order number still appears once in cmbvenda, highest first.
    w->tlb_ButtonClick(frmvenda::BtFiltro);
    w->tlb_ButtonClick(frmvenda::BtFiltro);
    EXPECT_EQ(w->modo(), frmvenda::Modo::Filtro);
    // isHidden() reports the panel's own flag, whereas isVisible() would also depend on its
    // parents being on screen.
    EXPECT_FALSE(w->FrmFiltro->isHidden());
    EXPECT_EQ(itens(w->cmbvenda), QStringList({"15", "11", "10"}));
    EXPECT_EQ(w->listas_filtro_carregadas, QStringLiteral("Sim"));

    // An invalid date in a filled range: the message, the panel stays open.
    w->MskVenci1->setText(QStringLiteral("31/02/2026"));
    w->MskVenci2->setText(QStringLiteral("01/03/2026"));
    w->Tlb3_ButtonClick(frmvenda::Bt3Confirmar);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Verifique se alguma data não é válida!"));
    EXPECT_EQ(w->modo(), frmvenda::Modo::Filtro);
    EXPECT_EQ(ids(w), QStringList({"1", "2", "4"}));
    // "Limpar Filtro" empties the order dates only.
    w->txtnota1->setText(QStringLiteral("7a"));
    // Clearing the impossible date matters for the next step too: the invoice box keeps "7a", and
    // the following "Confirmar" then stops at that box and not at the date.
    w->Tlb3_ButtonClick(frmvenda::Bt3LimparFiltro);
    EXPECT_TRUE(w->MskVenci1->ClipText().trimmed().isEmpty());
    EXPECT_EQ(w->txtnota1->text(), QStringLiteral("7a"));
    // A letter in an invoice box: refused and emptied, no query.
    w->Tlb3_ButtonClick(frmvenda::Bt3Confirmar);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("O campo deve ser Númerico."));
    EXPECT_TRUE(w->txtnota1->text().isEmpty());
    EXPECT_EQ(w->modo(), frmvenda::Modo::Filtro);

    w->fcmbstatus->setText(QStringLiteral("CANCELADO"));
    w->Tlb3_ButtonClick(frmvenda::Bt3Confirmar);
    EXPECT_EQ(ids(w), QStringList({"5"}));
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("1  Registro(s) - Filtro Ativo"));
    EXPECT_EQ(w->modo(), frmvenda::Modo::Lista);
    // The filter mode's menu has no print item, so seeing it again proves that the menu was
    // rebuilt when the panel closed.
    EXPECT_TRUE(w->mnimprimir->isVisible());

    // Every field empty, ordered by customer: every line, no "Filtro Ativo".
    w->tlb_ButtonClick(frmvenda::BtFiltro);
    // The status box has to be emptied by hand, since the filter before this one set it to
    // CANCELADO. Ordered by customer, ACME gives 1 and 2, BETA 3 and NINGUEM 4 and 5.
    w->fcmbstatus->setText(QString());
    w->Option4->setChecked(true);
    w->mnfiltar->trigger();
    EXPECT_EQ(ids(w), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("5  Registro(s)"));
    // "Cancelar" keeps the list and the fields.
    w->tlb_ButtonClick(frmvenda::BtFiltro);
    w->fcmbcompanhias->setText(QStringLiteral("BETA"));
    w->mnvoltar->trigger();
    EXPECT_EQ(ids(w).size(), 5);
    EXPECT_EQ(w->fcmbcompanhias->text(), QStringLiteral("BETA"));
    EXPECT_EQ(w->modo(), frmvenda::Modo::Lista);
}

TEST_F(FrmVendaTest, NavegacaoEDetalhe) {
    frmvenda* w = abre();
    EXPECT_TRUE(w->FrameInclusao->isHidden());   // opens in the large list, in place of the detail
    EXPECT_FALSE(w->asFlatCommand14->isHidden());
    linha(w, 0);
    w->asFlatCommand14_Click();               // Detalhar: the lines of order 10
    EXPECT_FALSE(w->FrameInclusao->isHidden());  // the detail above the list
    EXPECT_FALSE(w->asFlatFrame5->isHidden());
    EXPECT_EQ(ids(w), QStringList({"1", "2"}));
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("2  Registro(s) "));
    // The step goes to order 11 although its only line is delivered: stepping does not keep the
    // opening list's limit to pending lines.
    w->asFlatCommand10_Click();
    EXPECT_EQ(ids(w), QStringList({"3"}));
    EXPECT_EQ(w->lmovimento->text(), QStringLiteral("Entregue"));
    w->asFlatCommand10_Click();               // 12 to 14 skipped
    EXPECT_EQ(ids(w), QStringList({"4", "5"}));
    w->asFlatCommand10_Click();               // nothing up to 24: unchanged
    EXPECT_EQ(ids(w), QStringList({"4", "5"}));
    w->asFlatCommand11_Click();
    EXPECT_EQ(ids(w), QStringList({"3"}));
    w->asFlatCommand15_Click();
    EXPECT_TRUE(w->asFlatFrame5->isHidden());
    EXPECT_EQ(ids(w), QStringList({"3"}));    // the query is kept
    // A failing step reports and leaves the window usable.
    {
        const orv::db::EscopoDeTeste fixture("fixture: a tabela deixa de existir");
        // Renaming the table makes the next query fail for real. The inner block ends the write
        // scope before the step is tried, so the window's own code runs outside it.
        g().conexao.execute(QStringLiteral("ALTER TABLE VENDA RENAME TO VENDA_X"));
    }
    w->asFlatCommand11_Click();
    EXPECT_FALSE(dlg().messages.empty());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(ui::cursor_esta_ocupado());
    {
        const orv::db::EscopoDeTeste fixture("fixture: a tabela deixa de existir");
        // The table gets its name back before the test ends, so the tear-down finds it as SetUp
        // left it.
        g().conexao.execute(QStringLiteral("ALTER TABLE VENDA_X RENAME TO VENDA"));
    }
}

// Each case opens the window afresh, sets up at most one open receivable for ACME, presses the
// invoice button and looks at which window came up. Due today does not count as overdue; due
// yesterday stops a user without the right and asks a user who has it.
TEST_F(FrmVendaTest, FaturamentoCaminhos) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FaturamentoCaminhos");
    db::Connection& c = g().conexao;
    const qint64 acme = c.scalar(QStringLiteral("SELECT Cod_Comp FROM companhia WHERE Codigo = 'ACME'")).toLongLong();
    struct Caso {
        const char* nome;
        int linha;                       // list row
        QDate vencimento;                // of an open receivable of ACME
        bool com_direito;
        std::deque<int> respostas;
        bool nota, consulta;
        const char* mensagem;
    };
    const QDate hoje = g().data_hoje;
    const Caso casos[] = {
        {"vence hoje", 0, hoje, true, {}, true, false, ""},
        {"sem direito", 0, hoje.addDays(-1), false, {}, false, false, "O cliente tem contas em aberto."},
        {"sim: consulta", 0, hoje.addDays(-1), true, {ui::vbYes}, false, true, ""},
        {"nao: nota", 0, hoje.addDays(-1), true, {ui::vbNo}, true, false, ""},
        {"cliente desconhecido", 2, QDate(), true, {}, false, false, "Cliente não cadastrado!"},
    };
    const QString supervisor = g().usuario_atual;
    for (const Caso& k : casos) {
        // Removes the former case's receivable, which would otherwise still count as overdue in
        // the next one.
        c.execute(QStringLiteral("DELETE FROM receber"));
        if (k.vencimento.isValid())
            c.execute(QStringLiteral("INSERT INTO receber (Cod_Comp, Vencimento, Cod_Status, Valor) VALUES (?, ?, 1, 5)"),
                      {acme, k.vencimento});
        frmvenda* w = abre();
        linha(w, k.linha);
        // The user is switched only once the window is open and its row chosen, and switched back
        // right after the click. The right is thus missing for the invoice button alone, not for
        // opening the next case's window.
        g().usuario_atual = k.com_direito ? supervisor : QStringLiteral("ninguem");
        dlg().clear();
        dlg().answers.assign(k.respostas.begin(), k.respostas.end());
        // Both windows are unloaded first, so that the lookup after the click cannot find one left
        // by an earlier case and read its order or customer.
        ui::Forms::unload(QStringLiteral("f_nota"));
        ui::Forms::unload(QStringLiteral("Frm_ConsultaReceita"));
        w->tlb_ButtonClick(frmvenda::BtFaturar);
        g().usuario_atual = supervisor;
        const bool nota = std::count(dlg().modalShown.begin(), dlg().modalShown.end(), QStringLiteral("f_nota")) > 0;
        const bool consulta = std::count(dlg().modalShown.begin(), dlg().modalShown.end(),
                                         QStringLiteral("Frm_ConsultaReceita")) > 0;
        EXPECT_EQ(nota, k.nota) << k.nome;
        EXPECT_EQ(consulta, k.consulta) << k.nome;
        const auto* janela_nota = qobject_cast<const f_nota*>(ui::Forms::find(QStringLiteral("f_nota")));
        const auto* janela_consulta =
            qobject_cast<const finance::Frm_ConsultaReceita*>(ui::Forms::find(QStringLiteral("Frm_ConsultaReceita")));
        if (nota) { EXPECT_EQ(janela_nota ? janela_nota->pedido() : QString(), QStringLiteral("10")) << k.nome; }
        if (consulta) {
            EXPECT_EQ(janela_consulta ? janela_consulta->companhia() : QString(), QStringLiteral("ACME")) << k.nome;
        }
        // An empty expected message means that the text is not checked in that case, not that no
        // message may appear.
        if (*k.mensagem) { EXPECT_EQ(dlg().lastMessage(), QString::fromUtf8(k.mensagem)) << k.nome; }
        EXPECT_FALSE(ui::cursor_esta_ocupado()) << k.nome;
        w->Unload();
    }
}

TEST_F(FrmVendaTest, ImpressaoDaListaFiltrada) {
    frmvenda* w = abre();
    core::PedidoRelatorio& p = test::dialogs().impressao;
    p = {};
    QStringList impressas;
    // Runs in place of the print dialog, at the moment the window asks for it. The request is held
    // by reference, so the query and parameters are those just filled in. Ids are appended, so the
    // list has to be cleared between two prints.
    dlg().onModal[QStringLiteral("Imprimir")] = [&impressas, &p](QWidget*) {
        db::Recordset rs = g().conexao.open(p.sql, p.parametros);
        for (; !rs.Eof(); rs.MoveNext()) impressas << rs.text(QStringLiteral("ID_VENDA"));
        return 0;
    };
    w->tlb_ButtonClick(frmvenda::BtFiltro);
    w->Option5->setChecked(true);             // by product
    w->Tlb3_ButtonClick(frmvenda::Bt3Confirmar);
    // The request takes its customer from the current row. By product and then customer, the first
    // row is P1 of ACME, hence the "ACME" expected below.
    linha(w, 0);
    w->tlb_ButtonClick(frmvenda::BtImprimir);
    EXPECT_EQ(p.tela, kVenda);
    EXPECT_EQ(p.flag_impressao, QStringLiteral("Sim"));
    EXPECT_EQ(p.cliente_email, QStringLiteral("ACME"));
    EXPECT_TRUE(p.sql.endsWith(QStringLiteral("ORDER BY venda.PRODUTO, venda.COMPANHIA"))) << p.sql.toStdString();
    // Lines of unregistered customers have no companhia row to print with.
    EXPECT_EQ(impressas, QStringList({"1", "3", "2"}));
    // A list re-sorted by the grid prints in the grid's order.
    impressas.clear();
    w->grade_venda->reordena_fonte(w->Adodc->recordset().fieldIndex(QStringLiteral("PRODUTO")), QStringLiteral("DESC"));
    linha(w, 0);
    w->tlb_ButtonClick(frmvenda::BtImprimir);
    EXPECT_TRUE(p.sql.endsWith(QStringLiteral("PRODUTO\" DESC"))) << p.sql.toStdString();
    EXPECT_EQ(impressas, QStringList({"2", "1", "3"}));
    // An empty list prints nothing.
    dlg().modalShown.clear();
    // A search with no match leaves the list empty, and the print button must then stop before the
    // dialog opens.
    test::digita(w->Text1, QStringLiteral("inexistente"), test::Depois::Fica);
    test::tecla(w, Qt::Key_Return);
    w->tlb_ButtonClick(frmvenda::BtImprimir);
    EXPECT_TRUE(dlg().modalShown.empty());
}

TEST_F(FrmVendaTest, LayoutsESair) {
    frmvenda* w = abre();
    EXPECT_EQ(w->TDBGrid1->LayoutFileName(), QStringLiteral("PVENDA.grx"));
    QStringList nomes = w->TDBGrid1->layouts();
    nomes.sort();
    EXPECT_EQ(nomes, QStringList({"lconF", "lconP"}));
    const int largura = w->TDBGrid1->columnWidth(0);
    // The 40 extra pixels mark the user's layout. Saving must come before the default is restored,
    // or the default width would be what is stored.
    w->TDBGrid1->setColumnWidth(0, largura + 40);
    w->mnsalvar->trigger();
    w->mnpadrao->trigger();
    EXPECT_EQ(w->TDBGrid1->columnWidth(0), largura);
    w->Unload();
    // The pointer is taken again because Unload() ended the former window. The saved width is
    // checked only after "mncarregar" has loaded it.
    w = abre();                               // the user's layout survives the reopening
    w->mncarregar->trigger();
    EXPECT_EQ(w->TDBGrid1->columnWidth(0), largura + 40);

    // "Sair" while an order is being edited returns to the list.
    w->tlb->hide();
    // Entry mode is set up by hand, through the toolbar shown and the enabled frame. "Sair" must
    // then leave the entry only; from the list, the next "mnvoltar" closes the window.
    w->Tlb2->show();
    w->FrameInclusao->setEnabled(true);
    w->tlb_ButtonClick(frmvenda::BtSair);
    EXPECT_TRUE(ui::Forms::isOpen(kVenda));
    EXPECT_EQ(w->modo(), frmvenda::Modo::Lista);
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    w->mnvoltar->trigger();
    EXPECT_FALSE(ui::Forms::isOpen(kVenda));
}

TEST_F(FrmVendaTest, NovoPedidoCancelamentoELegendas) {
    frmvenda* w = abre();
    w->mnnovo->trigger();
    EXPECT_EQ(w->modo(), frmvenda::Modo::Entrada);
    EXPECT_TRUE(w->FrameInclusao->isEnabled());
    EXPECT_TRUE(w->mnconfirmar->isVisible());
    EXPECT_EQ(w->TXTCOMISSAO->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(w->icmbcompanhias->text().isEmpty());
    EXPECT_TRUE(test::linha_pedido(w).mostra_confirmar());
    // The entry frame's date caption fills its box only while it is enabled.
    dlg().onModal[QStringLiteral("frmcalenderdata")] = [](QWidget*) { return 0; };
    // For a release, the button let go is named first and the set still held down is empty. The
    // same event is sent to both captions.
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    w->Mskdata->setEnabled(false);
    w->Mskdata->setText(QString());
    QCoreApplication::sendEvent(w->Label26, &solta);
    EXPECT_TRUE(w->Mskdata->ClipText().trimmed().isEmpty());
    QCoreApplication::sendEvent(w->Label25, &solta);   // filter caption: the login day
    EXPECT_EQ(w->MskVenci1->Text(), g().data_hoje.toString(QStringLiteral("dd/MM/yyyy")));
    w->Tlb2_ButtonClick(frmvenda::Bt2Voltar);           // no line typed: back to the list unasked
    EXPECT_EQ(w->modo(), frmvenda::Modo::Lista);

    // The cancel panel asks for the right first.
    g().usuario_atual = QStringLiteral("ninguem");
    // Without the right the command ends at the message: the cancel panel stays closed and the
    // grid's frame stays enabled, so the list can still be used.
    w->mnexcluir->trigger();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Usuário sem permissão."));
    EXPECT_FALSE(test::entrega_pedido(w).mostra(test::EntregaPedido::Painel::Cancelamento));
    EXPECT_TRUE(w->FrameGrid->isEnabled());
}

} // namespace
