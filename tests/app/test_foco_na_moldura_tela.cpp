// The keyboard of the window in use, on a real X server without a window
// manager (as a counter terminal in kiosk mode runs), with clicks and keys
// made by the X server (cliques_x.h):
//  - MolduraDaJanelaEmUso: a click on the title bar, the maximise or the
//    restore button of the window in use keeps what was typed in the
//    companies' search box; the next key goes after it.
//  - ArranjoGuardaOFoco: "Janelas › Lado a Lado", "Cascata" and "Horizontal",
//    picked from the main menu, keep the keyboard in the order's
//    "Observação"; nothing reaches "Código". The order maximised by its own
//    button after "Lado a Lado", with the products' register opened and
//    closed before, keeps it too (MaximizarDepoisDoLadoALado).
//  - VendaExpressaDepoisDoPedidoCompra: the express counter sale takes the
//    next code typed after "Pedido Compra" opened over it was closed by its
//    "Sair", by its close box, by Escape or by the program's own unload;
//    VendaExpressaDepoisDoSeletor: and after its product picker, in a real
//    modal loop, is unloaded by the program itself.
//  - VendaExpressaPeloTeclado: Escape on the payment panel goes back to the
//    lines, Escape and Alt+F4 on a sale with lines end at its question.
//  - CodigoRecusadoNaTela: an unknown code refused by the program's own
//    message box stays selected in either counter sale; the next code
//    replaces it.
//  - QtdeZeroClicada: the order's "Qtde" showing "0,00", entered by Tab or
//    given back after "A quantidade deve ser informada!", then clicked
//    into: the digits typed replace it, and the line stores them.
//  - VoltaPelaBarraDeOutraJanela: "ab" typed in a box, another window's
//    title bar clicked, then this window's: the next key goes after "ab"
//    (the products' and the companies' search, the express sale's
//    "Desc. %" and "Observação").
//  - TabEmVoltaDaJanela: in "Cadastro de Serviços" › "Incluir", Tab past
//    "LC Serviço" (the amounts are no tab stops) goes round to "Serviço",
//    Shift+Tab back; "Gravar" stores what the screen showed. In the
//    companies' register Tab and Shift+Tab pressed past every stop keep the
//    keyboard inside the window.
//  - JanelaPropriaFechada: after a window of its own (the preferences closed
//    by "Sair", a message box closed by Enter) the main window has the
//    keyboard again, so its keys act (F5 opens the counter sale).
// Run under xvfb-run with QT_QPA_PLATFORM=xcb (ctest's test_app_tela_*).
#include <gtest/gtest.h>
#include <QApplication>
#include <vector>
#include <QPointer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QStyle>
#include <functional>

#include "core/banco.h"
#include "entrada_tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "purchases/frmcompra.h"
#include "registers/frm_cad_companhias.h"
#include "registers/frm_cad_produtos.h"
#include "registers/frm_cad_servicos.h"
#include "sales/frmvenda.h"
#include "sales/janela_balcao.h"
#include "sales/regras/balcao.h"
#include "sales/regras/pedido_itens.h"
#include "settings/frmpreferencia.h"
#include "support/barra_de_titulo.h"
#include "support/procura_controle.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

using test::botao_da_barra;
using test::EntradaNaTela;
using test::na_barra_de_titulo;

// "Janelas" of the main menu clicked, then its item `item` ("mnladoalado").
void arranja_pelo_menu(shell::MDIForm1* principal, const char* item) {
    QMenuBar* barra = principal->menuPrincipal;
    QAction* janelas = principal->item(QStringLiteral("mnjanelas"));
    ASSERT_TRUE(janelas && janelas->menu());
    test::clica_x(barra, barra->actionGeometry(janelas).center());
    test::espera_visivel(janelas->menu());
    ASSERT_TRUE(janelas->menu()->isVisible());
    test::clica_x(janelas->menu(), janelas->menu()->actionGeometry(principal->item(QString::fromLatin1(item))).center());
    test::assenta();
}

// ------------------------------------------------------------ the frame

struct NaMoldura {
    const char* nome;
    bool maximizada;              // maximised (by its button) before the typing
    QStyle::SubControl onde;      // where the click falls after it
};
void PrintTo(const NaMoldura& c, std::ostream* os) { *os << c.nome; }

class MolduraDaJanelaEmUso : public EntradaNaTela, public ::testing::WithParamInterface<NaMoldura> {};

TEST_P(MolduraDaJanelaEmUso, GuardaODigitado) {
    const NaMoldura& c = GetParam();
    auto* w = abre<registers::Frm_Cad_Companhias>("Frm_Cad_Companhias");
    ASSERT_NE(w, nullptr);
    QMdiSubWindow* sub = w->subWindow();
    ASSERT_NE(sub, nullptr);
    test::clica_x(w->Text1);
    if (c.maximizada) {
        test::clica_x(sub, na_barra_de_titulo(sub, QStyle::SC_TitleBarMaxButton));
        ASSERT_TRUE(sub->isMaximized());
        test::clica_x(w->Text1);
    }
    ASSERT_TRUE(w->Text1->hasFocus());
    test::digita_x(QStringLiteral("abc"));
    test::clica_x(sub, na_barra_de_titulo(sub, c.onde));
    ASSERT_EQ(principal->area()->activeSubWindow(), sub);
    test::digita_x(QStringLiteral("d"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("abcd"));
}

INSTANTIATE_TEST_SUITE_P(Tela, MolduraDaJanelaEmUso, ::testing::Values(
    NaMoldura{"barra_de_titulo", false, QStyle::SC_TitleBarLabel},
    NaMoldura{"maximizar", false, QStyle::SC_TitleBarMaxButton},
    NaMoldura{"restaurar", true, QStyle::SC_TitleBarNormalButton}),
    [](const auto& info) { return std::string(info.param.nome); });

// ------------------------------------------------------------ arrangement

struct ArranjoComFoco {
    const char* nome;
    const char* item;      // of the main menu's "Janelas"
    bool maximizada;       // the order maximised before
};
void PrintTo(const ArranjoComFoco& a, std::ostream* os) { *os << a.nome; }

class ArranjoGuardaOFoco : public EntradaNaTela, public ::testing::WithParamInterface<ArranjoComFoco> {};

TEST_P(ArranjoGuardaOFoco, ObservacaoContinua) {
    using sales::frmvenda;
    const ArranjoComFoco& a = GetParam();
    ASSERT_NE(abre<ui::Form>("Frm_Cad_Produtos"), nullptr);
    auto* w = abre<frmvenda>("frmvenda");
    ASSERT_NE(w, nullptr);
    if (a.maximizada) {
        w->subWindow()->showMaximized();
        test::assenta();
    }
    test::clica_x(botao_da_barra(w->tlb, w->botao(frmvenda::BtIncluir)));
    ASSERT_EQ(w->modo(), frmvenda::Modo::Entrada);
    QLineEdit* observacao = w->itxtobservacao;
    QWidget* codigo = test::controle_de(w, "icmbproduto");
    ASSERT_NE(codigo, nullptr);
    test::clica_x(observacao);
    ASSERT_TRUE(observacao->hasFocus());
    test::digita_x(QStringLiteral("h"));

    arranja_pelo_menu(principal, a.item);

    EXPECT_EQ(principal->area()->activeSubWindow(), w->subWindow());
    test::digita_x(QStringLiteral("z"));
    EXPECT_EQ(observacao->text(), QStringLiteral("hz"));
    EXPECT_TRUE(ui::textoDe(codigo).isEmpty()) << ui::textoDe(codigo).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM %1").arg(sales::tabela_venda_usuario(g().usuario_atual))).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tela, ArranjoGuardaOFoco, ::testing::Values(
    ArranjoComFoco{"lado_a_lado", "mnladoalado", false},
    ArranjoComFoco{"lado_a_lado_maximizada", "mnladoalado", true},
    ArranjoComFoco{"cascata_maximizada", "mncascata", true},
    ArranjoComFoco{"horizontal_maximizada", "mnhorizontal", true}),
    [](const auto& info) { return std::string(info.param.nome); });

// "Pedido Venda" (opens maximised) › "Incluir", "Cadastro › Produtos"
// opened and closed by its "Sair", "ab" typed in "Observação", "Janelas ›
// Lado a Lado", "c", then the order's own maximise button: the next key
// goes after "abc", and the order's date stays today's.
class MaximizarDepoisDoLadoALado : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {};

TEST_P(MaximizarDepoisDoLadoALado, GuardaObservacao) {
    using sales::frmvenda;
    auto* w = abre<frmvenda>("frmvenda");
    ASSERT_NE(w, nullptr);
    QMdiSubWindow* sub = w->subWindow();
    ASSERT_NE(sub, nullptr);
    test::clica_x(botao_da_barra(w->tlb, w->botao(frmvenda::BtIncluir)));
    ASSERT_EQ(w->modo(), frmvenda::Modo::Entrada);
    const QString data = w->Mskdata->text();

    auto* produtos = abre<registers::Frm_Cad_Produtos>("Frm_Cad_Produtos");
    ASSERT_NE(produtos, nullptr);
    test::clica_x(botao_da_barra(produtos->tlb, produtos->botao(registers::Frm_Cad_Produtos::BtSair)));
    ASSERT_EQ(ui::Forms::find(QStringLiteral("Frm_Cad_Produtos")), nullptr);
    ASSERT_EQ(principal->area()->activeSubWindow(), sub);

    QLineEdit* observacao = w->itxtobservacao;
    test::clica_x(observacao);
    ASSERT_TRUE(observacao->hasFocus());
    test::digita_x(QStringLiteral("ab"));

    arranja_pelo_menu(principal, "mnladoalado");
    test::digita_x(QStringLiteral("c"));
    ASSERT_EQ(observacao->text(), QStringLiteral("abc"));

    test::clica_x(sub, na_barra_de_titulo(sub, QStyle::SC_TitleBarMaxButton));
    ASSERT_TRUE(sub->isMaximized());
    test::digita_x(QStringLiteral("2"));
    EXPECT_EQ(observacao->text(), QStringLiteral("abc2"));
    EXPECT_TRUE(observacao->hasFocus());
    EXPECT_EQ(w->Mskdata->text(), data);
}

INSTANTIATE_TEST_SUITE_P(Tela, MaximizarDepoisDoLadoALado, ::testing::Values("pedido_venda"),
                         [](const auto& info) { return std::string(info.param); });

// ------------------------------------------------------------ kiosk

class VendaExpressaDepoisDoPedidoCompra : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {};

TEST_P(VendaExpressaDepoisDoPedidoCompra, OCodigoEntraNaVenda) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: OCodigoEntraNaVenda");
    g().conexao.execute(QStringLiteral("UPDATE preferencia SET TIPO_BALCAO = 'Expresso'"));
    principal->clica(QStringLiteral("mnvendabalcao"));
    auto* venda = qobject_cast<sales::JanelaBalcao*>(ui::Forms::find(QStringLiteral("frmbalcaoexpr")));
    ASSERT_NE(venda, nullptr) << test::dialogs().lastMessage().toStdString();
    test::espera_ativa(venda);
    const QString tabela = sales::tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"));
    const auto linhas = [&](const char* codigo) {
        return valor(QStringLiteral("SELECT count(*) FROM %1 WHERE PRODUTO = ?").arg(tabela), {QString::fromLatin1(codigo)}).toInt();
    };
    test::digita_x(QStringLiteral("pap01"));
    test::teclas_x({QStringLiteral("Return")});
    ASSERT_EQ(linhas("PAP01"), 1) << test::dialogs().lastMessage().toStdString();

    auto* compra = abre<purchases::frmcompra>("frmcompra");
    ASSERT_NE(compra, nullptr);
    const QString como = QString::fromLatin1(GetParam());
    if (como == QLatin1String("sair_da_compra")) {
        test::clica_x(botao_da_barra(compra->tlb, compra->botao(compra->tlb, purchases::frmcompra::BtSair)));
    } else if (como == QLatin1String("caixa_de_fechar_da_compra")) {
        QMdiSubWindow* sub = compra->subWindow();
        ASSERT_NE(sub, nullptr);
        test::clica_x(sub, na_barra_de_titulo(sub, QStyle::SC_TitleBarCloseButton));
    } else if (como == QLatin1String("unload_do_programa")) {
        // Neither a key nor a click: the program unloads the window itself.
        QTimer::singleShot(0, compra, [compra] { compra->Unload(); });
    } else {
        test::teclas_x({QStringLiteral("Escape")});
    }
    test::assenta();
    ASSERT_EQ(ui::Forms::find(QStringLiteral("frmcompra")), nullptr);
    ASSERT_EQ(principal->area()->activeSubWindow(), venda->subWindow());

    test::digita_x(QStringLiteral("can01"));
    test::teclas_x({QStringLiteral("Return")});
    EXPECT_EQ(linhas("CAN01"), 1) << test::dialogs().lastMessage().toStdString();
    EXPECT_TRUE(venda->icmbproduto->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Tela, VendaExpressaDepoisDoPedidoCompra,
                         ::testing::Values("sair_da_compra", "caixa_de_fechar_da_compra", "escape_na_compra",
                                           "unload_do_programa"),
                         [](const auto& info) { return std::string(info.param); });

// The express sale's product picker, a real modal window, unloaded by the
// program itself while it has the keyboard (neither a key nor a click):
// the next code typed reaches "Código".
class VendaExpressaDepoisDoSeletor : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {};

TEST_P(VendaExpressaDepoisDoSeletor, OCodigoEntraNaVenda) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: VendaExpressaDepoisDoSeletor");
    g().conexao.execute(QStringLiteral("UPDATE preferencia SET TIPO_BALCAO = 'Expresso'"));
    principal->clica(QStringLiteral("mnvendabalcao"));
    auto* venda = qobject_cast<sales::JanelaBalcao*>(ui::Forms::find(QStringLiteral("frmbalcaoexpr")));
    ASSERT_NE(venda, nullptr) << test::dialogs().lastMessage().toStdString();
    test::espera_ativa(venda);
    bool visto = false;
    test::dialogs().onModal[QStringLiteral("P_Produtos")] = [&visto](QWidget* w) {
        w->hide();
        QTimer descarga;
        descarga.setInterval(20);
        QObject::connect(&descarga, &QTimer::timeout, &descarga, [&descarga, &visto, w] {
            if (QApplication::activeWindow() != w->window()) return;
            descarga.stop();
            visto = true;
            static_cast<ui::Form*>(w)->Unload();
        });
        descarga.start();
        ui::QtDialogs proprio;
        proprio.showModal(w);
        return 0;
    };
    test::clica_x(venda->asFlatCommand1);
    for (int i = 0; i < 100 && !visto; ++i) test::assenta();
    ASSERT_TRUE(visto) << "the picker did not open";
    for (int i = 0; i < 50 && QApplication::activeWindow() != principal; ++i) {
        QThread::msleep(10);
        test::assenta();
    }
    test::digita_x(QStringLiteral("can01"));
    test::teclas_x({QStringLiteral("Return")});
    const QString tabela = sales::tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM %1 WHERE PRODUTO = 'CAN01'").arg(tabela)).toInt(), 1)
        << test::dialogs().lastMessage().toStdString();
    EXPECT_TRUE(venda->icmbproduto->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Tela, VendaExpressaDepoisDoSeletor, ::testing::Values("seletor_de_produtos"),
                         [](const auto& info) { return std::string(info.param); });

// The express sale at a terminal without a window manager, by the X
// server's keys alone: Escape on the payment panel goes back to the lines;
// Escape on the lines asks "Venda não concluido." and "Não" keeps the sale;
// Alt+F4 (the program's end) asks it too, and "Não" keeps the program and
// the sale, which goes on taking codes.
class VendaExpressaPeloTeclado : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {};

TEST_P(VendaExpressaPeloTeclado, EscapeEAltF4TerminamNaPergunta) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: EscapeEAltF4TerminamNaPergunta");
    g().conexao.execute(QStringLiteral("UPDATE preferencia SET TIPO_BALCAO = 'Expresso'"));
    std::vector<int> encerramentos;
    core::define_encerramento([&encerramentos](int codigo) { encerramentos.push_back(codigo); });
    principal->clica(QStringLiteral("mnvendabalcao"));
    auto* venda = qobject_cast<sales::JanelaBalcao*>(ui::Forms::find(QStringLiteral("frmbalcaoexpr")));
    ASSERT_NE(venda, nullptr) << test::dialogs().lastMessage().toStdString();
    QPointer<sales::JanelaBalcao> guarda(venda);
    test::espera_ativa(venda);
    const QString tabela = sales::tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"));
    const auto linhas = [&] { return valor(QStringLiteral("SELECT count(*) FROM %1").arg(tabela)).toInt(); };
    test::digita_x(QStringLiteral("pap01"));
    test::teclas_x({QStringLiteral("Return")});
    ASSERT_EQ(linhas(), 1) << test::dialogs().lastMessage().toStdString();
    const QString pergunta = QStringLiteral("Venda não concluido.\nDeseja cancelar essa Venda?");

    test::clica_x(venda->asImageCommand1);
    test::assenta();
    const QWidget* painel = test::le_texto<QLabel>(venda, "Troco")->parentWidget();
    ASSERT_TRUE(painel->isVisible());
    test::dialogs().clear();
    test::teclas_x({QStringLiteral("Escape")});
    test::assenta();
    ASSERT_TRUE(guarda && guarda->isVisible()) << "Escape closed the sale";
    EXPECT_FALSE(painel->isVisible());
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();

    test::dialogs().answers = {ui::vbNo};
    test::teclas_x({QStringLiteral("Escape")});
    test::assenta();
    EXPECT_EQ(test::dialogs().lastMessage(), pergunta);
    ASSERT_TRUE(guarda && guarda->isVisible());

    test::dialogs().clear();
    test::dialogs().answers = {ui::vbNo};
    test::teclas_x({QStringLiteral("F4")}, {QStringLiteral("Alt_L")});
    for (int i = 0; i < 20 && test::dialogs().messages.empty(); ++i) test::assenta();
    EXPECT_EQ(test::dialogs().lastMessage(), pergunta);
    EXPECT_TRUE(encerramentos.empty());
    ASSERT_TRUE(guarda && guarda->isVisible());
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("MDIForm1")));
    EXPECT_EQ(linhas(), 1);

    // The sale goes on: a code clicked into "Código" and typed is sold
    // (where "Voltar" itself leaves the keyboard is the panel's own step).
    test::espera_ativa(venda);
    test::clica_x(venda->icmbproduto);
    test::digita_x(QStringLiteral("can01"));
    test::teclas_x({QStringLiteral("Return")});
    EXPECT_EQ(linhas(), 2) << test::dialogs().lastMessage().toStdString();
    core::define_encerramento({});
}

INSTANTIATE_TEST_SUITE_P(Tela, VendaExpressaPeloTeclado, ::testing::Values("sem_gerenciador"),
                         [](const auto& info) { return std::string(info.param); });

// ------------------------------------------------------------ a code refused

// An unknown code typed in "Código" of either counter sale and Enter: the
// program's own message box (a real one, answered by Enter once it has the
// keyboard) refuses it; the code stays selected, so the next code typed
// replaces it and goes in as a line.
class CodigoRecusadoNaTela : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {};

TEST_P(CodigoRecusadoNaTela, OProximoCodigoSubstitui) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: OProximoCodigoSubstitui");
    const QString tipo = QString::fromLatin1(GetParam());
    g().conexao.execute(QStringLiteral("UPDATE preferencia SET TIPO_BALCAO = ?"), {tipo});
    principal->clica(QStringLiteral("mnvendabalcao"));
    auto* venda = qobject_cast<sales::JanelaBalcao*>(ui::Forms::find(
        tipo == QLatin1String("Detalhado") ? QStringLiteral("frmbalcao") : QStringLiteral("frmbalcaoexpr")));
    ASSERT_NE(venda, nullptr) << test::dialogs().lastMessage().toStdString();
    test::espera_ativa(venda);
    ASSERT_TRUE(venda->icmbproduto->hasFocus());
    ui::QtDialogs proprio;
    ui::setDialogs(&proprio);
    int caixas = 0;
    QTimer enter;
    enter.setInterval(20);
    QObject::connect(&enter, &QTimer::timeout, &enter, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa || QApplication::activeWindow() != caixa) return;
        ++caixas;
        test::teclas_x({QStringLiteral("Return")});
    });
    enter.start();
    test::digita_x(QStringLiteral("xyz99"));
    test::teclas_x({QStringLiteral("Return")});
    for (int i = 0; i < 50 && (QApplication::activeModalWidget() || QApplication::activeWindow() != principal); ++i) {
        QThread::msleep(10);
        test::assenta();
    }
    enter.stop();
    ui::setDialogs(&test::dialogs());
    EXPECT_GE(caixas, 1) << "the refusal's message box";
    const QString tabela = sales::tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"));
    ASSERT_EQ(valor(QStringLiteral("SELECT count(*) FROM %1").arg(tabela)).toInt(), 0);
    EXPECT_TRUE(venda->icmbproduto->hasFocus());
    EXPECT_EQ(venda->icmbproduto->lineEdit()->selectedText().toUpper(), QStringLiteral("XYZ99"));

    test::digita_x(QStringLiteral("can01"));
    test::teclas_x({QStringLiteral("Return")});
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM %1 WHERE PRODUTO = 'CAN01'").arg(tabela)).toInt(), 1)
        << venda->icmbproduto->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tela, CodigoRecusadoNaTela, ::testing::Values("Detalhado", "Expresso"),
                         [](const auto& info) { return std::string(info.param); });

// ------------------------------------------------------------ "0,00"

class QtdeZeroClicada : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {};

TEST_P(QtdeZeroClicada, ODigitadoSubstitui) {
    using sales::frmvenda;
    auto* w = abre<frmvenda>("frmvenda");
    ASSERT_NE(w, nullptr);
    test::clica_x(botao_da_barra(w->tlb, w->botao(frmvenda::BtIncluir)));
    ASSERT_EQ(w->modo(), frmvenda::Modo::Entrada);
    QWidget* codigo = test::controle_de(w, "icmbproduto");
    QLineEdit* qtde = test::controle_de<QLineEdit>(w, "itxtqtde");
    ASSERT_TRUE(codigo && qtde);
    QAction* proximo = w->botao_entrada(frmvenda::Bt2Proximo);
    const QString tabela = sales::tabela_venda_usuario(g().usuario_atual);
    test::clica_x(w->icmbcompanhias);
    test::digita_x(QStringLiteral("mercado"));

    // Given back after the message.
    test::clica_x(codigo);
    test::digita_x(QStringLiteral("gra01"));
    test::clica_x(botao_da_barra(w->Tlb2, proximo));
    ASSERT_TRUE(test::dialogs().saw(QStringLiteral("A quantidade deve ser informada!")))
        << test::dialogs().lastMessage().toStdString();
    ASSERT_TRUE(qtde->hasFocus());
    ASSERT_EQ(qtde->text(), QStringLiteral("0,00"));
    test::clica_x(qtde, QPoint(qtde->width() - 4, qtde->height() / 2));   // after "0,00"
    test::digita_x(QStringLiteral("10"));
    EXPECT_EQ(qtde->text(), QStringLiteral("10"));
    test::clica_x(botao_da_barra(w->Tlb2, proximo));
    ASSERT_EQ(valor(QStringLiteral("SELECT count(*) FROM %1").arg(tabela)).toInt(), 1)
        << test::dialogs().lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT QTDE FROM %1").arg(tabela)).toDouble(), 10);

    // Entered by Tab from the code.
    test::clica_x(codigo);
    test::digita_x(QStringLiteral("pap01"));
    for (int i = 0; i < 4 && !qtde->hasFocus(); ++i) test::teclas_x({QStringLiteral("Tab")});
    ASSERT_TRUE(qtde->hasFocus());
    ASSERT_EQ(qtde->text(), QStringLiteral("0,00"));
    test::clica_x(qtde, QPoint(qtde->width() - 4, qtde->height() / 2));
    test::digita_x(QStringLiteral("3"));
    EXPECT_EQ(qtde->text(), QStringLiteral("3"));
    test::clica_x(botao_da_barra(w->Tlb2, proximo));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT QTDE FROM %1 WHERE PRODUTO = 'PAP01'").arg(tabela)).toDouble(), 3)
        << test::dialogs().lastMessage().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tela, QtdeZeroClicada, ::testing::Values("pedido_venda"),
                         [](const auto& info) { return std::string(info.param); });

// ------------------------------------------------------------ a window of its own

class JanelaPropriaFechada : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {};

TEST_P(JanelaPropriaFechada, ATeclaDaPrincipalAge) {
    const QString caso = QString::fromLatin1(GetParam());
    if (caso == QLatin1String("preferencias_sair")) {
        abre<settings::FRMpreferencia>("FRMpreferencia", [](settings::FRMpreferencia* w) { test::clica_x(w->asFlatCommand2); });
        ASSERT_EQ(ui::Forms::find(QStringLiteral("FRMpreferencia")), nullptr);
    } else {
        // The program's own message box, answered by Enter once it has the keyboard.
        QTimer enter;
        enter.setInterval(20);
        QObject::connect(&enter, &QTimer::timeout, &enter, [&enter] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa || QApplication::activeWindow() != caixa) return;
            enter.stop();
            test::teclas_x({QStringLiteral("Return")});
        });
        enter.start();
        ui::QtDialogs proprio;
        EXPECT_EQ(proprio.msgBox(QStringLiteral("Preço não cadastrado."), ui::vbOKOnly, {}), ui::vbOK);
    }
    for (int i = 0; i < 50 && QApplication::activeWindow() != principal; ++i) {
        QThread::msleep(10);
        test::assenta();
    }
    EXPECT_EQ(QApplication::activeWindow(), principal);
    test::teclas_x({QStringLiteral("F5")});
    EXPECT_NE(ui::Forms::find(QStringLiteral("frmbalcao")), nullptr) << test::dialogs().lastMessage().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tela, JanelaPropriaFechada, ::testing::Values("preferencias_sair", "caixa_de_mensagem"),
                         [](const auto& info) { return std::string(info.param); });

// ------------------------------------------------------------ back by another window's title bar

struct DeVolta {
    const char* nome;
    const char* janela;                             // the window's form name
    std::function<QLineEdit*(ui::Form*)> caixa;    // the box typed in
    const char* antes;                              // typed before leaving
    const char* depois;                             // typed after coming back
    const char* fica;                               // what the box then reads
};
void PrintTo(const DeVolta& c, std::ostream* os) { *os << c.nome; }

class VoltaPelaBarraDeOutraJanela : public EntradaNaTela, public ::testing::WithParamInterface<DeVolta> {};

TEST_P(VoltaPelaBarraDeOutraJanela, GuardaODigitado) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: GuardaODigitado");
    const DeVolta& c = GetParam();
    if (QString::fromLatin1(c.janela) == QLatin1String("frmbalcaoexpr")) {
        g().conexao.execute(QStringLiteral("UPDATE preferencia SET TIPO_BALCAO = 'Expresso'"));
        principal->clica(QStringLiteral("mnvendabalcao"));
    } else {
        abre<ui::Form>(c.janela);
    }
    auto* w = ui::Forms::find(QString::fromLatin1(c.janela));
    ASSERT_NE(w, nullptr) << test::dialogs().lastMessage().toStdString();
    test::espera_ativa(w);
    QLineEdit* caixa = c.caixa(w);
    ASSERT_NE(caixa, nullptr);
    test::clica_x(caixa);
    ASSERT_TRUE(caixa->hasFocus());
    caixa->selectAll();
    test::digita_x(QString::fromLatin1(c.antes));

    auto* outra = abre<ui::Form>("Frm_Cad_servicos");
    ASSERT_NE(outra, nullptr);
    ASSERT_NE(outra->subWindow(), nullptr);
    {
        // Both title bars in sight: this window at the top, the other below.
        const QSize area = principal->area()->viewport()->size();
        if (w->subWindow()->isMaximized()) w->subWindow()->showNormal();
        w->subWindow()->move(0, 0);
        outra->subWindow()->setGeometry(area.width() / 3, area.height() / 2, area.width() * 2 / 3 - 4,
                                        area.height() / 2 - 4);
        test::assenta();
    }
    test::clica_x(outra->subWindow(), na_barra_de_titulo(outra->subWindow(), QStyle::SC_TitleBarLabel));
    ASSERT_EQ(principal->area()->activeSubWindow(), outra->subWindow());
    test::clica_x(w->subWindow(), na_barra_de_titulo(w->subWindow(), QStyle::SC_TitleBarLabel));
    ASSERT_EQ(principal->area()->activeSubWindow(), w->subWindow());
    test::digita_x(QString::fromLatin1(c.depois));
    EXPECT_EQ(caixa->text(), QString::fromLatin1(c.fica));
    EXPECT_TRUE(caixa->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Tela, VoltaPelaBarraDeOutraJanela,
    ::testing::Values(
        DeVolta{"produtos_pesquisa", "Frm_Cad_Produtos",
                [](ui::Form* f) -> QLineEdit* { return static_cast<registers::Frm_Cad_Produtos*>(f)->Text1; }, "ab",
                "h", "abh"},
        DeVolta{"companhias_pesquisa", "Frm_Cad_Companhias",
                [](ui::Form* f) -> QLineEdit* { return static_cast<registers::Frm_Cad_Companhias*>(f)->Text1; }, "ab",
                "h", "abh"},
        DeVolta{"venda_expressa_desconto", "frmbalcaoexpr",
                [](ui::Form* f) { return f->findChild<QLineEdit*>(QStringLiteral("itxtdescontoitem")); }, "12", "3",
                "123"},
        DeVolta{"venda_expressa_observacao", "frmbalcaoexpr",
                [](ui::Form* f) { return static_cast<sales::JanelaBalcao*>(f)->itxtobservacao; }, "ab", "h", "abh"}),
    [](const auto& info) { return std::string(info.param.nome); });

// ------------------------------------------------------------ Tab round the window

class TabEmVoltaDaJanela : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {};

TEST_P(TabEmVoltaDaJanela, DaUltimaParadaVoltaAPrimeira) {
    using S = registers::Frm_Cad_servicos;
    auto* w = abre<S>("Frm_Cad_servicos");
    ASSERT_NE(w, nullptr);
    test::clica_x(botao_da_barra(w->tlb, w->botao(S::BtIncluir)));
    ASSERT_TRUE(w->TXTCDSERVICO->hasFocus());
    test::digita_x(QStringLiteral("inst"));
    test::teclas_x({QStringLiteral("Tab")});
    test::digita_x(QStringLiteral("pintura"));
    test::teclas_x({QStringLiteral("Tab")});
    test::digita_x(QStringLiteral("7.02"));
    test::teclas_x({QStringLiteral("Tab")});
    EXPECT_TRUE(w->TXTCDSERVICO->hasFocus());
    EXPECT_EQ(w->TXTCDSERVICO->selectedText(), QStringLiteral("inst"));
    test::teclas_x({QStringLiteral("Tab")}, {QStringLiteral("Shift_L")});
    EXPECT_TRUE(w->txt_lcservico->hasFocus());
    test::teclas_x({QStringLiteral("Tab")});
    ASSERT_TRUE(w->TXTCDSERVICO->hasFocus());
    EXPECT_EQ(w->txt_lcservico->text(), QStringLiteral("7.02"));
    EXPECT_EQ(w->txtiss->text(), QStringLiteral("0,00"));
    test::clica_x(botao_da_barra(w->tlb, w->botao(S::BtGravar)));
    EXPECT_EQ(valor(QStringLiteral("SELECT CD_SERVICO || '|' || DESCRICAO || '|' || LCSERVICO || '|' || ISS FROM "
                                   "SERVICOS WHERE CD_SERVICO = 'inst'"))
                  .toString(),
              QStringLiteral("inst|pintura|7.02|0.0"));
}

TEST_P(TabEmVoltaDaJanela, NenhumaTeclaLevaOTecladoParaForaDaJanela) {
    using C = registers::Frm_Cad_Companhias;
    auto* w = abre<C>("Frm_Cad_Companhias");
    ASSERT_NE(w, nullptr);
    test::clica_x(botao_da_barra(w->tlb, w->botao(C::BtIncluir)));
    for (const bool volta : {false, true}) {
        SCOPED_TRACE(volta ? "Shift+Tab" : "Tab");
        QWidget* primeiro = QApplication::focusWidget();
        ASSERT_TRUE(primeiro && w->isAncestorOf(primeiro));
        bool deu_a_volta = false;
        for (int i = 0; i < 60 && !deu_a_volta; ++i) {
            test::teclas_x({QStringLiteral("Tab")}, volta ? QStringList{QStringLiteral("Shift_L")} : QStringList{});
            QWidget* f = QApplication::focusWidget();
            ASSERT_TRUE(f && w->isAncestorOf(f)) << i << ": " << (f ? f->objectName().toStdString() : "nenhum");
            deu_a_volta = f == primeiro;
        }
        EXPECT_TRUE(deu_a_volta);
    }
}

INSTANTIATE_TEST_SUITE_P(Tela, TabEmVoltaDaJanela, ::testing::Values("na_area"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
