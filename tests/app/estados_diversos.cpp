// Working states of the report manager, the agenda and office windows and
// the shell's backup windows, reached through their own buttons and keys.
#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

#include "core/estado.h"
#include "estados_janelas.h"
#include "office/frm_contatos.h"
#include "office/janela_evento.h"
#include "office/mensageiro.h"
#include "office/frmmaps.h"
#include "platform/report/datafiles.h"
#include "platform/report/designer.h"
#include "platform/report/engine.h"
#include "platform/report/preview.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"
#include "reports/imprimir.h"
#include "sonda_janelas.h"
#include "sonda_loja.h"
#include "support/testsupport.h"

using namespace orv;

namespace {

// The cast is unchecked, so the caller must know the window's real class: each state below has to
// name the J that belongs to the form name it is registered under.
template <class J>
J* diversos_janela(ui::Form* f) {
    return static_cast<J*>(f);
}

// The report manager's toolbar button with caption `texto`.
void diversos_aperta(QToolBar* barra, const QString& texto) {
    // Captions are compared in full and with regard to case. The first match is triggered and ends
    // the search, and a caption that no action bears leaves the window as it was, without failing
    // the test.
    for (QAction* a : barra->actions())
        if (a->text() == texto) {
            a->trigger();
            return;
        }
}

// The wizard's steps after the first: title and description written, then
// "Próximo" up to `passo`.
void diversos_passos(ui::Form* f, int passo) {
    // Both the new-event and the edit-event states come through here, so "fNew" and "fEdit" must
    // both open a JanelaEvento.
    auto* j = diversos_janela<office::JanelaEvento>(f);
    j->txtTitle->setText(QStringLiteral("Reunião com fornecedor"));
    j->txtDes->setPlainText(QStringLiteral("Conferir o pedido de compra e as condições de pagamento."));
    // Counting starts at 1 because the window opens on its first step: passo 4 clicks for i = 1, 2
    // and 3, three times in all, and a passo of 1 would click nothing.
    for (int i = 1; i < passo; ++i) j->cmdNext->click();
}

// The constant exists for its initialiser, which files the states during static initialisation;
// the stored true is only there to make the call possible. The two captions must follow the
// toolbar's texts, since diversos_aperta passes over one it does not find.
const bool kEstadosImprimir = test::registra_estados(
    "Imprimir", {
                    {QStringLiteral("novo relatório"),
                     [](ui::Form* f) { diversos_aperta(diversos_janela<reports::Imprimir>(f)->Toolbar1, QStringLiteral("Incluir")); }},
                    {QStringLiteral("cópia"),
                     [](ui::Form* f) { diversos_aperta(diversos_janela<reports::Imprimir>(f)->Toolbar1, QStringLiteral("Copiar")); }},
                    {QStringLiteral("email"), [](ui::Form* f) { diversos_janela<reports::Imprimir>(f)->asImageCommand3->click(); }},
                });

// Every state begins on a freshly opened window, so each walks the whole way from step 1 instead
// of going on from the state before it.
const bool kEstadosEventoNovo = test::registra_estados(
    "fNew", {
                {QStringLiteral("passo 2 tipo"), [](ui::Form* f) { diversos_passos(f, 2); }},
                {QStringLiteral("passo 3 repetição"), [](ui::Form* f) { diversos_passos(f, 3); }},
                {QStringLiteral("passo 4 data"), [](ui::Form* f) { diversos_passos(f, 4); }},
                {QStringLiteral("passo 5 aviso"), [](ui::Form* f) { diversos_passos(f, 5); }},
            });

// Editing uses the same walk, which writes its own title and description over whatever the opened
// event holds.
const bool kEstadosEventoEdicao = test::registra_estados(
    "fEdit", {
                 {QStringLiteral("passo 2 tipo"), [](ui::Form* f) { diversos_passos(f, 2); }},
                 {QStringLiteral("passo 4 data"), [](ui::Form* f) { diversos_passos(f, 4); }},
             });

const bool kEstadosContatos = test::registra_estados(
    "Frm_Contatos", {
                        {QStringLiteral("inclusão"),
                         [](ui::Form* f) {
                             auto* c = diversos_janela<office::Frm_Contatos>(f);
                             // The button is pressed before the fields are written, so the texts
                             // land in the window as the inclusion left it.
                             ui::botao_barra(c->tlb, 1)->trigger();
                             c->txtnome2->setText(QStringLiteral("Parafusos e Ferragens Orvalta Ltda"));
                             c->txttel1->setText(QStringLiteral("(11) 3000-0000"));
                             c->txtcel->setText(QStringLiteral("(11) 99999-0001"));
                             c->TxtEmail->setText(QStringLiteral("comercial@tessoran.com.br"));
                         }},
                        {QStringLiteral("filtro"), [](ui::Form* f) { ui::botao_barra(diversos_janela<office::Frm_Contatos>(f)->tlb, 4)->trigger(); }},
                    });

// A message written to oneself and read in the received folder.
void diversos_mensagem_recebida(ui::Form* f) {
    auto* m = diversos_janela<office::Mensageiro>(f);
    m->mnnovo->trigger();
    // The recipient is the current user, which is what brings the message back into this same
    // window's received folder.
    m->txtPara->setEditText(g().usuario_atual);
    m->Command1->click();
    m->txtAssunto->setText(QStringLiteral("Pedido 77 - Parafuso sextavado"));
    m->memo->setPlainText(QStringLiteral("Conferir a entrega de 1.000,000 un a R$ 12.345,678."));
    m->benviar->click();
    // The recursive flag makes the search reach nested folders; without it findItems looks at the
    // top-level items alone. The caption must match exactly.
    const auto pastas = m->TreeView1->findItems(QStringLiteral("Recebidas Não Lidas"), Qt::MatchExactly | Qt::MatchRecursive);
    // Selecting an item in code does not emit itemClicked, so the signal is emitted by hand to run
    // what a click on the folder would. If the folder is not found, the state stays as sending
    // left it.
    if (!pastas.isEmpty()) emit m->TreeView1->itemClicked(pastas.first(), 0);
}

const bool kEstadosMensageiro = test::registra_estados(
    "Mensageiro", {
                      {QStringLiteral("nova mensagem"), [](ui::Form* f) { diversos_janela<office::Mensageiro>(f)->mnnovo->trigger(); }},
                      {QStringLiteral("mensagem recebida"), diversos_mensagem_recebida},
                  });

// The first state only gives the button the focus and does not click it; the second fills in the
// address and presses nothing.
const bool kEstadosMapas = test::registra_estados(
    "frmmaps", {
                   {QStringLiteral("opções do mapa"), [](ui::Form* f) { diversos_janela<office::frmmaps>(f)->asImageCommand6->setFocus(); }},
                   {QStringLiteral("endereço"),
                    [](ui::Form* f) {
                        auto* m = diversos_janela<office::frmmaps>(f);
                        m->TxtCEP->setText(QStringLiteral("01310-100"));
                        m->TxtEndereco->setText(QStringLiteral("Avenida Paulista, 1000 - conjunto 101"));
                        // setEditText writes free text, so the value need not be among the combo's
                        // entries, but it takes effect only while the combo is editable.
                        m->CmbBairro->setEditText(QStringLiteral("Bela Vista"));
                        m->CmbCidade->setEditText(QStringLiteral("São Paulo"));
                        m->CmbEstado->setEditText(QStringLiteral("SP"));
                    }},
               });

} // namespace

// The report designer is opened by the report manager's "Alterar" on a
// layout, not from the registry: it is measured on the screen on each of its
// property pages, with a text item chosen.
class SondaDesigner : public test::DataFolderTest, public ::testing::WithParamInterface<int> {};

TEST_P(SondaDesigner, CabeNaTela) {
    // GTEST_SKIP returns from the test, so on another platform no file is written and no window
    // opens.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "a sonda da tela pede o X";
    const QString app = g().caminho_app;
    // The tables are laid down before fparam points the engine at their folder. The one Customer
    // row carries a value for each of the two fields declared in Customer.df.
    report::writeLines(app + QStringLiteral("/SALES.DF"), {QStringLiteral("VENDA   ,10,T,0")});
    report::writeLines(app + QStringLiteral("/SALES.DB"), {});
    report::writeLines(app + QStringLiteral("/Customer.df"), {QStringLiteral("Nome   ,30,T,0"), QStringLiteral("Valor   ,8,F,2")});
    report::writeLines(app + QStringLiteral("/Customer.db"), {QStringLiteral("\"Alfa\",12345.678")});
    report::Engine engine;
    engine.fparam(app);
    test::Achados achados;
    bool medido = false;
    const int pagina = GetParam();
    // The handler must be in place before edita is called, because the window is measured while
    // that call is still running. It captures the locals by reference, and they outlive the call.
    test::dialogs().onModal[QStringLiteral("DesignerRelatorio")] = [&](QWidget* w) {
        auto* d = static_cast<report::DesignerRelatorio*>(w);
        for (QAction* a : d->tlbDesigner->actions())
            if (a->text() == QLatin1String("Texto")) a->trigger();
        d->tabPropriedades->setCurrentIndex(pagina);
        // Events settle after the page change and before the measuring, so that the new page is
        // laid out when its sizes are read.
        test::assenta();
        achados.junta(test::mede(d, d, nullptr, test::desenho_de(d)), QString());
        achados.junta(test::mede_na_tela(d), QString());
        test::fotografa(d, QStringLiteral("designer-%1").arg(pagina));
        // Without this mark, a designer that never opened would leave achados empty and the test
        // would pass with nothing measured.
        medido = true;
        return 0;
    };
    test::dialogs().answers.push_back(ui::vbNo);   // leaving without saving
    ASSERT_TRUE(report::DesignerRelatorio::edita(app + QStringLiteral("/sonda.rpt"), engine));
    EXPECT_TRUE(medido);
    EXPECT_TRUE(achados.vazio()) << achados.texto().toStdString();
}

// The values are tab indexes, so this list must follow the designer's property pages. Each one is
// a test of its own with a new fixture and a newly opened designer.
INSTANTIATE_TEST_SUITE_P(Tela, SondaDesigner, ::testing::Values(0, 1, 2, 3));

// The report preview a printed report opens: a two-page document, on its
// first and its last page.
class SondaVisualizacao : public test::DataFolderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SondaVisualizacao, CabeNaTela) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "a sonda da tela pede o X";
    report::Document doc;
    doc.title = QStringLiteral("Vendas por produtos");
    // Two default-built pages are the fewest for which the first and the last differ.
    doc.pages.resize(2);
    test::Achados achados;
    bool medido = false;
    const bool ultima = GetParam();
    test::dialogs().onModal[QStringLiteral("VisualizarRelatorio")] = [&](QWidget* w) {
        auto* v = static_cast<report::VisualizarRelatorio*>(w);
        // With false the preview is measured on the page it opens at; with true the button takes
        // it to the last page first.
        if (ultima) v->cmdUltima->click();
        test::assenta();
        achados.junta(test::mede(v, v, nullptr, test::desenho_de(v)), QString());
        achados.junta(test::mede_na_tela(v), QString());
        test::fotografa(v, QStringLiteral("visualizacao-%1").arg(int(ultima)));
        medido = true;
        return 0;
    };
    // The handler registered above does its work during this call, and medido tells afterwards
    // whether it ran.
    report::VisualizarRelatorio::mostra(doc);
    EXPECT_TRUE(medido);
    EXPECT_TRUE(achados.vazio()) << achados.texto().toStdString();
}

// Bool() gives false and then true, so the photographs are named visualizacao-0 and
// visualizacao-1.
INSTANTIATE_TEST_SUITE_P(Tela, SondaVisualizacao, ::testing::Bool());
