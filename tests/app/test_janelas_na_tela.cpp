// Child windows on a real X server.
//  - FicaNaFrente: the window in use stays in front: a window that raises
// a message box (a real one, answered with Enter through the X server) is
//    still the active child window, on top and with the keyboard, when the
//    box is gone, although another window opened earlier stands behind it
//    and the field that had the focus was hidden or disabled meanwhile.
//  - Arranjo: "Janelas › Cascata" and "Lado a Lado" with five windows open
//    keep every window whole inside the area, the active one on top; a
//    window smaller than its layout scrolls instead of being squeezed.
//  - AbreMaximizada: a window opened while the active one is maximised
//    fills the area.
// Run under xvfb-run with QT_QPA_PLATFORM=xcb (ctest's test_app_tela_*).
#include <gtest/gtest.h>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QStyle>
#include <QThread>
#include <functional>

#include "entrada_tela.h"
#include "office/frm.h"
#include "platform/ui/controles.h"
#include "purchases/frmcompra.h"
#include "support/barra_de_titulo.h"
#include "support/scripted_dialogs.h"

using namespace orv;

namespace {

using test::botao_da_barra;
using test::EntradaNaTela;
using test::espera_ativa;

// The test's dialog service, but its message boxes are real ones, shown
// over the active window and answered by Enter pressed on the X server (the
// default button, "Sim" of a question).
class CaixasDeVerdade : public test::ScriptedDialogs {
public:
    int msgBox(const QString& text, int style, const QString& title) override {
        const int resposta = ScriptedDialogs::msgBox(text, style, title);
        QMessageBox caixa(QMessageBox::Question, ui::titleOr(title), text, QMessageBox::Yes | QMessageBox::No,
                          QApplication::activeWindow());
        caixa.setDefaultButton(QMessageBox::Yes);
        caixa.setWindowModality(Qt::ApplicationModal);
        caixa.show();
        espera_ativa(&caixa);
        test::teclas_x({QStringLiteral("Return")});
        // Its own loop, as a message box has (not exec: see UmCliqueComMensagem).
        for (int i = 0; i < 300 && caixa.isVisible(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return resposta;
    }
};

// A window opened through its menu item.
struct Janela {
    const char* item;
    const char* nome;
};

struct JanelaEmUso {
    const char* nome;
    Janela atras;                                     // opened first, left behind
    Janela em_uso;                                    // the window the person works in
    std::function<void(ui::Form*)> levanta_caixa;     // its work that raises a box
    const char* mensagem;
};
void PrintTo(const JanelaEmUso& c, std::ostream* os) { *os << c.nome; }

class FicaNaFrente : public EntradaNaTela, public ::testing::WithParamInterface<JanelaEmUso> {
protected:
    void SetUp() override {
        EntradaNaTela::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ui::setDialogs(&m_caixas);
    }
    void TearDown() override {
        ui::setDialogs(&test::dialogs());
        EntradaNaTela::TearDown();
    }
    ui::Form* abre_pelo_menu(const Janela& j) {
        principal->clica(QString::fromLatin1(j.item));
        ui::Form* f = ui::Forms::find(QString::fromLatin1(j.nome));
        if (f && f->isVisible()) espera_ativa(f);
        return f;
    }
    CaixasDeVerdade m_caixas;
};

TEST_P(FicaNaFrente, DepoisDaCaixa) {
    const JanelaEmUso& c = GetParam();
    ASSERT_NE(abre_pelo_menu(c.atras), nullptr);
    ui::Form* w = abre_pelo_menu(c.em_uso);
    ASSERT_NE(w, nullptr);
    QMdiArea* area = principal->area();
    ASSERT_EQ(area->activeSubWindow(), w->subWindow());
    c.levanta_caixa(w);
    // The box gone, a window manager gives the activation back to the main
    // window (the X server of the tests has none).
    espera_ativa(principal);
    bool viu = false;
    for (const auto& m : m_caixas.messages) viu = viu || m.text.startsWith(QString::fromUtf8(c.mensagem));
    ASSERT_TRUE(viu) << m_caixas.lastMessage().toStdString();
    EXPECT_EQ(area->activeSubWindow(), w->subWindow()) << "still the active window";
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).constLast(), w->subWindow()) << "still on top";
    QWidget* foco = QApplication::focusWidget();
    EXPECT_TRUE(foco && w->subWindow()->isAncestorOf(foco))
        << "the keyboard is in it: " << (foco ? foco->objectName().toStdString() : "none");
}

// Pedido Compra › Receber › Lote › Receber on the first order.
void recebe_lote(ui::Form* f) {
    using purchases::frmcompra;
    auto* w = static_cast<frmcompra*>(f);
    test::clica_x(botao_da_barra(w->tlb, w->botao(w->tlb, frmcompra::BtReceber)));
    test::clica_x(w->Option2, QPoint(8, w->Option2->height() / 2));   // on its circle
    ASSERT_TRUE(w->Option2->isChecked());
    test::clica_x(w->asFlatCommand1);
    ASSERT_TRUE(w->asFlatCommand6->isVisible())
        << static_cast<test::ScriptedDialogs&>(ui::dialogs()).lastMessage().toStdString();
    test::clica_x(w->asFlatCommand6);
}

// The agenda's Eventos › Limpar Evento.
void limpa_eventos(ui::Form* f) {
    auto* w = static_cast<office::frm*>(f);
    test::clica_x(w->barra, w->barra->actionGeometry(w->mnuEvent->menuAction()).center());
    test::espera_visivel(w->mnuEvent);
    ASSERT_TRUE(w->mnuEvent->isVisible());
    test::clica_x(w->mnuEvent, w->mnuEvent->actionGeometry(w->mnuResetEvt).center());
}

INSTANTIATE_TEST_SUITE_P(Tela, FicaNaFrente, ::testing::Values(
    JanelaEmUso{"compra_recebe_lote_agenda_atras", {"mnagenda", "frm"}, {"mncompra", "frmcompra"}, recebe_lote,
                "Confirmar o recebimento por lote do pedido: 1 ?"},
    JanelaEmUso{"agenda_limpa_compra_atras", {"mncompra", "frmcompra"}, {"mnagenda", "frm"}, limpa_eventos, "Resetar Eventos?"}),
    [](const auto& info) { return std::string(info.param.nome); });

// ------------------------------------------------------------ arrangement

struct Arranjo {
    const char* nome;
    const char* item;   // of the main menu's "Janelas"
    bool lado_a_lado;
};
void PrintTo(const Arranjo& a, std::ostream* os) { *os << a.nome; }

class ArranjoDasJanelas : public EntradaNaTela, public ::testing::WithParamInterface<Arranjo> {};

TEST_P(ArranjoDasJanelas, CadaJanelaInteiraNaArea) {
    const Arranjo& a = GetParam();
    for (const char* nome : {"frmcompra", "Frm_Cad_Produtos", "Frm_Cad_Companhias", "FRMMOVIMENTO", "frmvenda"})
        ASSERT_NE(abre<ui::Form>(nome), nullptr) << nome;
    QMdiArea* area = principal->area();
    QMdiSubWindow* ativa = area->activeSubWindow();
    ASSERT_NE(ativa, nullptr);
    QList<QMdiSubWindow*> janelas;
    QString nomes;
    for (QMdiSubWindow* s : area->subWindowList())
        if (s->isVisible()) {
            janelas << s;
            nomes += s->windowTitle() + QLatin1Char(' ');
        }
    ASSERT_EQ(janelas.size(), 5) << nomes.toStdString();

    // "Janelas" on the main menu, then the item.
    QMenuBar* barra = principal->menuPrincipal;
    QAction* menu_janelas = principal->item(QStringLiteral("mnjanelas"));
    ASSERT_TRUE(menu_janelas && menu_janelas->menu());
    test::clica_x(barra, barra->actionGeometry(menu_janelas).center());
    QMenu* menu = menu_janelas->menu();
    test::espera_visivel(menu);
    ASSERT_TRUE(menu->isVisible());
    test::clica_x(menu, menu->actionGeometry(principal->item(QString::fromLatin1(a.item))).center());
    test::assenta();
    test::fotografa(principal, QStringLiteral("%1x%2_arranjo_%3")
                                   .arg(principal->width())
                                   .arg(principal->height())
                                   .arg(QString::fromLatin1(a.nome)));

    const QRect visivel = area->viewport()->rect();
    EXPECT_EQ(area->activeSubWindow(), ativa);
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).constLast(), ativa) << "the active window on top";
    for (QMdiSubWindow* s : janelas) {
        ui::Form* f = ui::Forms::daMoldura(s);
        ASSERT_NE(f, nullptr);
        const std::string nome = f->objectName().toStdString();
        EXPECT_TRUE(visivel.contains(s->geometry()))
            << nome << " at " << s->x() << "," << s->y() << " " << s->width() << "x" << s->height() << " outside "
            << visivel.width() << "x" << visivel.height();
        const QSize minimo = f->minimumSizeHint();
        EXPECT_GE(f->width(), minimo.width()) << nome << ": squeezed, not scrolled";
        EXPECT_GE(f->height(), minimo.height()) << nome << ": squeezed, not scrolled";
        if (a.lado_a_lado) {
            EXPECT_GE(s->width(), visivel.width() / 5 - 1) << nome << ": its share of the area";
            for (QMdiSubWindow* outra : janelas) {
                if (outra != s) {
                    EXPECT_FALSE(s->geometry().intersects(outra->geometry())) << nome;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tela, ArranjoDasJanelas, ::testing::Values(
    Arranjo{"cascata", "mncascata", false}, Arranjo{"lado_a_lado", "mnladoalado", true}),
    [](const auto& info) { return std::string(info.param.nome); });

// ------------------------------------------------------------ maximised

// A window opened from the menu while the active one is maximised opens
// maximised as well, filling the area (not maximised at its own size), and
// restored it takes its normal size inside the area.
class AbreMaximizada : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {};

TEST_P(AbreMaximizada, OcupaAArea) {
    auto* primeira = abre<ui::Form>("Frm_Cad_Produtos");
    ASSERT_NE(primeira, nullptr);
    QMdiArea* area = principal->area();
    QMdiSubWindow* sub = area->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    // The maximise button of its title bar.
    test::clica_x(sub, test::na_barra_de_titulo(sub, QStyle::SC_TitleBarMaxButton));
    test::assenta();
    ASSERT_TRUE(sub->isMaximized());

    auto* w = abre<ui::Form>(GetParam());
    ASSERT_NE(w, nullptr);
    QMdiSubWindow* nova = area->activeSubWindow();
    ASSERT_NE(nova, sub);
    EXPECT_TRUE(nova->isMaximized());
    const QRect visivel = area->viewport()->rect();
    EXPECT_EQ(nova->geometry(), visivel) << nova->x() << "," << nova->y() << " " << nova->width() << "x"
                                         << nova->height();
    nova->showNormal();
    test::assenta();
    EXPECT_TRUE(visivel.contains(nova->geometry()));
    EXPECT_LT(nova->height(), visivel.height() + 1);
}

INSTANTIATE_TEST_SUITE_P(Tela, AbreMaximizada, ::testing::Values("frmcompra"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
