#include <gtest/gtest.h>
#include <functional>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "support/testsupport.h"

using namespace orv::ui;

namespace {

struct Contagem { int load = 0, activate = 0, queryUnload = 0, unload = 0; };

class frmContado : public Form {
    Q_OBJECT
public:
    explicit frmContado(const QString& nome, Contagem* c) : Form(nome), c(c) {
        txt = new QLineEdit(this);
        txt->setObjectName(QStringLiteral("txtvalor"));
        cmdOk = new QPushButton(QStringLiteral("OK"), this);
        cmdOk->setObjectName(QStringLiteral("cmdok"));
        connect(cmdOk, &QPushButton::clicked, this, [this] { Tag = txt->text(); Unload(); });
    }
    void Form_Load() override {
        ++c->load;
        if (recusaAoCarregar) Unload();
    }
    void Form_Activate() override { ++c->activate; }
    bool Form_QueryUnload() override { ++c->queryUnload; return podeFechar; }
    void Form_Unload() override { ++c->unload; }
    Contagem* c;
    bool podeFechar = true;
    bool recusaAoCarregar = false;
    QLineEdit* txt;
    QPushButton* cmdOk;
};

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        orv::test::dialogs().clear();
        c = Contagem{};
        for (const char* n : {"frmUm", "frmDois"}) {
            QString nome = QString::fromLatin1(n);
            Forms::registerFactory(nome, [this, nome] { return new frmContado(nome, &c); });
        }
    }
    void TearDown() override {
        Forms::unloadAll();
        Forms::setMdiArea(nullptr);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Contagem c;
};

TEST_F(FormsTest, TouchingLoadsHiddenOnceAndNamesIgnoreCase) {
    EXPECT_FALSE(Forms::isOpen(QStringLiteral("frmum")));
    Form* f = Forms::get(QStringLiteral("FRMUM"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("frmUm"));
    EXPECT_TRUE(f->isLoaded());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(c.load, 1);
    EXPECT_EQ(c.activate, 0);
    EXPECT_EQ(Forms::get(QStringLiteral("frmUm")), f);
    EXPECT_EQ(Forms::find(QStringLiteral("frmum")), f);
    EXPECT_EQ(c.load, 1);
    EXPECT_EQ(Forms::openForms(), QList<Form*>{f});
}

TEST_F(FormsTest, AWindowThatUnloadsItselfWhileLoadingIsNotShown) {
    Forms::registerFactory(QStringLiteral("frmRecusa"), [this] {
        auto* f = new frmContado(QStringLiteral("frmRecusa"), &c);
        f->recusaAoCarregar = true;
        return f;
    });
    EXPECT_EQ(Forms::get(QStringLiteral("frmRecusa")), nullptr);
    EXPECT_EQ(Forms::show(QStringLiteral("frmRecusa")), 0);
    EXPECT_EQ(c.load, 2);
    EXPECT_EQ(c.unload, 2);
    EXPECT_EQ(c.activate, 0);
    EXPECT_FALSE(Forms::isOpen(QStringLiteral("frmRecusa")));
    EXPECT_TRUE(Forms::registeredNames().contains(QStringLiteral("frmRecusa")));
}

TEST_F(FormsTest, UnknownNamesShowNothing) {
    EXPECT_EQ(Forms::get(QStringLiteral("frmInexistente")), nullptr);
    EXPECT_EQ(Forms::show(QStringLiteral("frmInexistente")), -1);
    EXPECT_TRUE(Forms::openForms().isEmpty());
}

TEST_F(FormsTest, ShowActivatesOnceAndUnloadRemoves) {
    Forms::show(QStringLiteral("frmUm"));
    Form* f = Forms::find(QStringLiteral("frmUm"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(c.activate, 1);
    f->Show();                      // already the active window
    QCoreApplication::processEvents();
    EXPECT_EQ(c.activate, 1);
    EXPECT_EQ(c.load, 1);

    QPointer<Form> p(f);
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(c.queryUnload, 1);
    EXPECT_EQ(c.unload, 1);
    EXPECT_FALSE(Forms::isOpen(QStringLiteral("frmUm")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());

    // A new use creates and loads a new instance.
    Forms::get(QStringLiteral("frmUm"));
    EXPECT_EQ(c.load, 2);
}

TEST_F(FormsTest, RefusedUnloadKeepsTheWindow) {
    auto* f = Forms::get<frmContado>(QStringLiteral("frmUm"));
    f->Show();
    f->podeFechar = false;
    EXPECT_FALSE(f->Unload());
    EXPECT_FALSE(f->close());       // the user closing the frame: same path
    EXPECT_EQ(c.queryUnload, 2);
    EXPECT_EQ(c.unload, 0);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Forms::find(QStringLiteral("frmUm")), f);
    f->podeFechar = true;
    EXPECT_TRUE(f->close());
    EXPECT_EQ(c.unload, 1);
    EXPECT_FALSE(Forms::isOpen(QStringLiteral("frmUm")));
}

TEST_F(FormsTest, HideThenShowActivatesAgain) {
    auto* f = Forms::get<frmContado>(QStringLiteral("frmUm"));
    f->Show();
    f->Hide();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(Forms::isOpen(QStringLiteral("frmUm")));   // hidden, still loaded
    f->Show();
    EXPECT_EQ(c.activate, 2);
    EXPECT_EQ(c.load, 1);
}

TEST_F(FormsTest, ModalShowRunsTheScriptAndReturnsItsAnswer) {
    auto& d = orv::test::dialogs();
    int ativacoesNoModal = -1;
    d.onModal[QStringLiteral("frmDois")] = [&](QWidget* w) {
        auto* f = static_cast<frmContado*>(w);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->isModalShown());
        ativacoesNoModal = c.activate;
        f->txt->setText(QStringLiteral("escolhido"));
        return 7;
    };
    EXPECT_EQ(Forms::show(QStringLiteral("frmDois"), true), 7);
    EXPECT_EQ(ativacoesNoModal, 1);       // loaded and activated before the script ran
    ASSERT_EQ(d.modalShown.size(), 1u);
    EXPECT_EQ(d.modalShown[0], QStringLiteral("frmDois"));
    Form* f = Forms::find(QStringLiteral("frmDois"));
    ASSERT_NE(f, nullptr);                // hidden afterwards, not unloaded
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->isModalShown());
    EXPECT_EQ(static_cast<frmContado*>(f)->txt->text(), QStringLiteral("escolhido"));
}

// A window of its own that gave itself no place opens centred on the
// screen's available area, modal or not; one that placed itself keeps its
// place.
TEST_F(FormsTest, WindowWithoutAPlaceOpensCentredOnTheScreen) {
    auto& d = orv::test::dialogs();
    QRect visto;
    d.onModal[QStringLiteral("frmDois")] = [&](QWidget* w) {
        visto = QRect(w->pos(), w->size());
        return 0;
    };
    Form* f = Forms::get(QStringLiteral("frmDois"));
    ASSERT_NE(f, nullptr);
    f->resize(300, 200);
    Forms::show(QStringLiteral("frmDois"), true);
    const QRect area = f->screen()->availableGeometry();
    EXPECT_LE(std::abs(visto.center().x() - area.center().x()), 2) << visto.x();
    EXPECT_LE(std::abs(visto.center().y() - area.center().y()), 2) << visto.y();

    Form* g = Forms::get(QStringLiteral("frmUm"));
    g->move(10, 20);
    d.onModal[QStringLiteral("frmUm")] = [&](QWidget* w) {
        visto = QRect(w->pos(), w->size());
        return 0;
    };
    Forms::show(QStringLiteral("frmUm"), true);
    EXPECT_EQ(visto.topLeft(), QPoint(10, 20));

    // Shown as a window of its own, not modally: centred too.
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Form* h = Forms::get(QStringLiteral("frmDois"));
    h->resize(300, 200);
    h->Show();
    EXPECT_LE(std::abs(h->pos().x() + 150 - area.center().x()), 2) << h->pos().x();
    EXPECT_LE(std::abs(h->pos().y() + 100 - area.center().y()), 2) << h->pos().y();
}

TEST_F(FormsTest, ModalWindowUnloadedByItsOwnButton) {
    auto& d = orv::test::dialogs();
    d.onModal[QStringLiteral("frmDois")] = [](QWidget* w) {
        auto* f = static_cast<frmContado*>(w);
        f->txt->setText(QStringLiteral("123"));
        f->cmdOk->click();
        return 0;
    };
    auto* f = Forms::get<frmContado>(QStringLiteral("frmDois"));
    QPointer<frmContado> p(f);
    f->Show(true);
    EXPECT_EQ(c.unload, 1);
    EXPECT_FALSE(Forms::isOpen(QStringLiteral("frmDois")));
    ASSERT_FALSE(p.isNull());             // deleted later, still readable now
    EXPECT_EQ(p->Tag, QStringLiteral("123"));
}

// The program's own service: Show(true) waits until the window goes away.
TEST_F(FormsTest, ModalShowWithTheQtServiceWaitsForTheWindow) {
    QtDialogs qt;
    setDialogs(&qt);
    auto* f = Forms::get<frmContado>(QStringLiteral("frmDois"));
    bool modalAberta = false;
    QTimer::singleShot(0, f, [&] {
        modalAberta = f->isVisible() && f->isModal();
        f->txt->setText(QStringLiteral("ok"));
        f->cmdOk->click();              // the window's own button unloads it
    });
    f->Show(true);
    setDialogs(&orv::test::dialogs());
    EXPECT_TRUE(modalAberta);
    EXPECT_EQ(c.activate, 1);
    EXPECT_EQ(c.unload, 1);
    EXPECT_FALSE(Forms::isOpen(QStringLiteral("frmDois")));
}

TEST_F(FormsTest, ModalWithoutScriptIsJustShownAndHidden) {
    EXPECT_EQ(Forms::show(QStringLiteral("frmDois"), true), 0);
    EXPECT_EQ(orv::test::dialogs().modalShown.size(), 1u);
    EXPECT_FALSE(Forms::find(QStringLiteral("frmDois"))->isVisible());
}

TEST_F(FormsTest, MdiChildrenOpenInTheAreaAndActivateWhenSwitched) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    Forms::setMdiArea(&area);
    auto* um = Forms::get<frmContado>(QStringLiteral("frmUm"));
    auto* dois = Forms::get<frmContado>(QStringLiteral("frmDois"));
    um->setMdiChild(true);
    dois->setMdiChild(true);
    um->setCaption(QStringLiteral("Primeira"));

    um->Show();
    ASSERT_NE(um->subWindow(), nullptr);
    EXPECT_EQ(um->frame(), um->subWindow());
    EXPECT_EQ(um->subWindow()->mdiArea(), &area);
    EXPECT_EQ(um->subWindow()->windowTitle(), QStringLiteral("Primeira"));
    EXPECT_TRUE(um->isVisible());
    EXPECT_EQ(c.activate, 1);

    dois->Show();
    EXPECT_EQ(c.activate, 2);
    EXPECT_EQ(area.activeSubWindow(), dois->subWindow());

    area.setActiveSubWindow(um->subWindow());   // the user clicks the first again
    EXPECT_EQ(c.activate, 3);
    area.setActiveSubWindow(um->subWindow());
    EXPECT_EQ(c.activate, 3);

    // The user closes the frame: the same unload path.
    QPointer<QMdiSubWindow> sub = um->subWindow();
    sub->close();
    EXPECT_EQ(c.unload, 1);
    EXPECT_FALSE(Forms::isOpen(QStringLiteral("frmUm")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    EXPECT_EQ(area.subWindowList().size(), 1);

    dois->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(FormsTest, WithoutAreaAnMdiChildIsATopLevelWindow) {
    auto* f = Forms::get<frmContado>(QStringLiteral("frmUm"));
    f->setMdiChild(true);
    f->Show();
    EXPECT_EQ(f->subWindow(), nullptr);
    EXPECT_TRUE(f->isWindow());
    EXPECT_TRUE(f->isVisible());
}

TEST_F(FormsTest, UnloadAllRunsEveryUnload) {
    Forms::get(QStringLiteral("frmUm"));
    Forms::show(QStringLiteral("frmDois"));
    Forms::unloadAll();
    EXPECT_EQ(c.unload, 2);
    EXPECT_TRUE(Forms::openForms().isEmpty());
}

TEST_F(FormsTest, AFormCreatedDirectlyJoinsTheRegistryWhenShown) {
    auto* f = new frmContado(QStringLiteral("frmAvulso"), &c);
    f->Show();
    EXPECT_EQ(c.load, 1);
    EXPECT_EQ(Forms::find(QStringLiteral("FRMAVULSO")), f);
    f->Unload();
    EXPECT_FALSE(Forms::isOpen(QStringLiteral("frmAvulso")));
}

// A window with a panel that appears later (a payment or invoice panel).
class frmComPainel : public Form {
    Q_OBJECT
public:
    frmComPainel() : Form(QStringLiteral("frmComPainel")) {
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLineEdit(this));
        painel = new QWidget(this);
        painel->setMinimumHeight(350);
        painel->hide();
        l->addWidget(painel);
        setMdiChild(true);
    }
    QWidget* painel;
};

TEST_F(FormsTest, AChildWindowGrowsToAPanelShownAndStaysInsideTheArea) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    Forms::setMdiArea(&area);
    auto* f = new frmComPainel;
    f->resize(300, 80);
    f->move(40, 400);   // low in the area: the grown frame would pass its bottom
    f->Show();
    QMdiSubWindow* sub = f->subWindow();
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->pos(), QPoint(40, 400));

    f->painel->show();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_GE(f->painel->height(), 350);
    const QRect visivel(QPoint(0, 0), area.viewport()->size());
    EXPECT_TRUE(visivel.contains(sub->geometry())) << sub->geometry().y() << " " << sub->geometry().height();
    EXPECT_EQ(sub->x(), 40);
    f->Unload();
}

// A window with a list of ten 100-pixel columns, opened 600 pixels wide.
class frmComLista : public Form {
    Q_OBJECT
public:
    explicit frmComLista(bool lista_fixa) : Form(QStringLiteral("frmComLista")) {
        auto* l = new QVBoxLayout(this);
        lista = new QTableView(this);
        lista->setModel(new QStandardItemModel(3, 10, lista));
        for (int i = 0; i < 10; ++i) lista->setColumnWidth(i, 100);
        if (lista_fixa) lista->setFixedWidth(300);
        l->addWidget(lista);
        setMdiChild(true);
        resize(600, 300);
        move(500, 10);
    }
    int colunas() const { return lista->horizontalHeader()->length(); }
    int a_vista() const { return lista->viewport()->width(); }
    QTableView* lista;
};

TEST_F(FormsTest, AChildWindowWhoseColumnsAreCutOpensWiderWithinTheArea) {
    struct Caso {
        const char* nome;
        int area;
        bool lista_fixa;
        bool maximizada;
    };
    for (const Caso& c : {Caso{"area larga", 1366, false, false}, Caso{"area estreita", 800, false, false},
                          Caso{"lista que nao cresce", 1366, true, false}, Caso{"maximizada", 1366, false, true}}) {
        SCOPED_TRACE(c.nome);
        QMdiArea area;
        area.resize(c.area, 600);
        area.show();
        Forms::setMdiArea(&area);
        auto* f = new frmComLista(c.lista_fixa);
        if (c.maximizada) f->setWindowState(Qt::WindowMaximized);
        f->Show();
        QMdiSubWindow* sub = f->subWindow();
        ASSERT_NE(sub, nullptr);
        const int visivel = area.viewport()->width();
        if (c.maximizada) sub->showNormal();
        EXPECT_TRUE(QRect(QPoint(0, 0), area.viewport()->size()).contains(sub->geometry())) << sub->geometry().x();
        EXPECT_EQ(f->height(), 300);
        if (c.lista_fixa || c.maximizada) {
            // Nothing to gain, or the normal size it asked for kept.
            EXPECT_EQ(f->width(), 600);
        } else if (c.area == 1366) {
            // Wider by what the columns missed: they show whole, no more.
            EXPECT_GT(f->width(), 600);
            EXPECT_LE(f->colunas(), f->a_vista());
            EXPECT_LE(f->a_vista() - f->colunas(), 2);
        } else {
            EXPECT_EQ(sub->width(), visivel);
            EXPECT_GT(f->colunas(), f->a_vista());
        }
        f->Unload();
        Forms::setMdiArea(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A main window stand-in: a strip for its menu over the area of child windows.
struct PrincipalComArea {
    QWidget janela;
    QMdiArea* area;
    PrincipalComArea() {
        auto* l = new QVBoxLayout(&janela);
        l->setContentsMargins(0, 0, 0, 0);
        auto* menu = new QWidget(&janela);
        menu->setFixedHeight(60);
        l->addWidget(menu);
        area = new QMdiArea(&janela);
        l->addWidget(area, 1);
        janela.setGeometry(0, 0, 800, 560);
        janela.show();
        Forms::setMdiArea(area);
    }
    QRect trabalho() const { return QRect(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size()); }
    // Two child windows: `antes` opened first (first in the focus chain),
    // then `emUso`, active with the focus in its field.
    std::pair<frmContado*, frmContado*> duas_janelas() {
        auto* antes = Forms::get<frmContado>(QStringLiteral("frmDois"));
        antes->setMdiChild(true);
        antes->Show();
        auto* emUso = Forms::get<frmContado>(QStringLiteral("frmUm"));
        emUso->setMdiChild(true);
        emUso->Show();
        QApplication::setActiveWindow(&janela);
        emUso->txt->setFocus();
        return {antes, emUso};
    }
};

// The window in use stays in front. A message box (another window of the
// program) takes the activation from the main window; the window that
// raised it locks itself while it works, so that its field loses the focus
// while the main window is not active. The main window, active again, gives
// the focus back to that window: not to the first field of the window
// opened before it, which would come in front. A window just opened is in
// front and active.
TEST_F(FormsTest, AfterABoxTheWindowThatRaisedItStaysInFront) {
    PrincipalComArea p;
    auto [antes, emUso] = p.duas_janelas();
    ASSERT_EQ(p.area->activeSubWindow(), emUso->subWindow());
    ASSERT_TRUE(emUso->txt->hasFocus());

    QWidget caixa;
    caixa.resize(200, 100);
    caixa.show();
    QApplication::setActiveWindow(&caixa);
    emUso->setEnabled(false);   // locked while it works
    emUso->setEnabled(true);
    caixa.hide();
    QApplication::setActiveWindow(&p.janela);

    EXPECT_EQ(p.area->activeSubWindow(), emUso->subWindow());
    EXPECT_EQ(p.area->subWindowList(QMdiArea::StackingOrder).constLast(), emUso->subWindow());
    EXPECT_TRUE(emUso->txt->hasFocus()) << "the field that had the focus has it again";

    // Its field left disabled: the window still keeps the focus.
    QApplication::setActiveWindow(&caixa);
    emUso->setEnabled(false);
    emUso->txt->setEnabled(false);
    emUso->setEnabled(true);
    QApplication::setActiveWindow(&p.janela);
    EXPECT_EQ(p.area->activeSubWindow(), emUso->subWindow());
    EXPECT_TRUE(emUso->subWindow()->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == emUso->subWindow());
    emUso->txt->setEnabled(true);

    // The window opened first, shown again (from its menu item), comes in
    // front and active.
    antes->Show();
    EXPECT_EQ(p.area->activeSubWindow(), antes->subWindow());
    EXPECT_EQ(p.area->subWindowList(QMdiArea::StackingOrder).constLast(), antes->subWindow());
    emUso->Unload();
    antes->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The same after what a window does while its box is up: the field that
// had the focus hidden (a panel closed) or disabled on its own, or Qt's
// focus chain having moved the focus into the window opened before. Each
// time the window in use keeps the keyboard and stays in front.
TEST_F(FormsTest, AfterABoxTheWindowInUseKeepsTheKeyboardWhateverHappenedToItsField) {
    struct Caso {
        const char* nome;
        std::function<void(frmContado* emUso, frmContado* antes)> enquanto_aberta;
    };
    const Caso casos[] = {
        {"campo escondido", [](frmContado* w, frmContado*) { w->txt->hide(); }},
        {"campo desabilitado", [](frmContado* w, frmContado*) { w->txt->setEnabled(false); }},
        {"foco levado a outra janela", [](frmContado*, frmContado* a) { a->txt->setFocus(); }},
    };
    for (const Caso& k : casos) {
        PrincipalComArea p;
        auto [antes, emUso] = p.duas_janelas();
        ASSERT_TRUE(emUso->txt->hasFocus()) << k.nome;

        QWidget caixa;
        caixa.resize(200, 100);
        caixa.show();
        QApplication::setActiveWindow(&caixa);
        k.enquanto_aberta(emUso, antes);
        caixa.hide();
        QApplication::setActiveWindow(&p.janela);

        EXPECT_EQ(p.area->activeSubWindow(), emUso->subWindow()) << k.nome;
        EXPECT_EQ(p.area->subWindowList(QMdiArea::StackingOrder).constLast(), emUso->subWindow()) << k.nome;
        QWidget* foco = QApplication::focusWidget();
        EXPECT_TRUE(foco && emUso->subWindow()->isAncestorOf(foco)) << k.nome;
        emUso->Unload();
        antes->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An arrangement lets a window become smaller than its layout and scroll;
// a window of a fixed size (the side menu) keeps it and shows no bars.
TEST_F(FormsTest, AnArrangementScrollsOnlyWindowsThatCanBeSmaller) {
    PrincipalComArea p;
    auto [fixa, livre] = p.duas_janelas();
    fixa->setFixedSize(120, 300);
    const auto barras = [](Form* f) {
        auto* rolagem = qobject_cast<QAbstractScrollArea*>(f->parentWidget() ? f->parentWidget()->parentWidget() : nullptr);
        return rolagem ? rolagem->verticalScrollBarPolicy() : Qt::ScrollBarAlwaysOn;
    };
    ASSERT_EQ(barras(fixa), Qt::ScrollBarAlwaysOff);
    ASSERT_EQ(barras(livre), Qt::ScrollBarAlwaysOff);
    Forms::permiteMenor(fixa->subWindow());
    Forms::permiteMenor(livre->subWindow());
    EXPECT_EQ(barras(fixa), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(barras(livre), Qt::ScrollBarAsNeeded);
    fixa->Unload();
    livre->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window of its own that places itself at the screen's top (over the main
// window's menu, its title bar above the screen) opens inside the main
// window's area of child windows instead, made smaller to fit it.
TEST_F(FormsTest, AWindowOfItsOwnPlacedAtTheTopOpensInsideTheWorkArea) {
    PrincipalComArea p;
    auto& d = orv::test::dialogs();
    QRect visto;
    d.onModal[QStringLiteral("frmDois")] = [&](QWidget* w) {
        visto = w->frameGeometry();
        return 0;
    };
    Form* f = Forms::get(QStringLiteral("frmDois"));
    ASSERT_NE(f, nullptr);
    f->setGeometry(0, 2, 780, 540);   // taller than the area
    Forms::show(QStringLiteral("frmDois"), true);
    EXPECT_TRUE(p.trabalho().contains(visto))
        << visto.x() << "," << visto.y() << " " << visto.width() << "x" << visto.height() << " in "
        << p.trabalho().y() << "+" << p.trabalho().height();

    // Not modal either, and a place inside the area is kept.
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Form* g = Forms::get(QStringLiteral("frmDois"));
    const QPoint dentro = p.trabalho().topLeft() + QPoint(30, 40);
    g->resize(300, 200);
    g->move(dentro);
    g->Show();
    EXPECT_EQ(g->frameGeometry().topLeft(), dentro);
    g->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

#include "test_form.moc"
