#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QVBoxLayout>
#include <array>

#include "support/pessoa.h"
#include "platform/ui/form.h"

using namespace orv::ui;

namespace {

// Counts the triggers of a menu item bound to `tecla` on the menu bar `barra`.
struct Item {
    int disparos = 0;
    QAction* acao = nullptr;
    void monta(QMenuBar* barra, const QKeySequence& tecla) {
        acao = barra->addMenu(QStringLiteral("Menu"))->addAction(QStringLiteral("Item"));
        acao->setShortcut(tecla);
        QObject::connect(acao, &QAction::triggered, barra, [this] { ++disparos; });
    }
};

// A child window with its own menu bar binding F2, as the order list and the
// counter sale both do, and a text box that takes the focus.
class frmTeclaF2 : public Form {
    Q_OBJECT
public:
    explicit frmTeclaF2(const QString& nome) : Form(nome) {
        auto* l = new QVBoxLayout(this);
        auto* barra = new QMenuBar(this);
        l->setMenuBar(barra);
        f2.monta(barra, QKeySequence(Qt::Key_F2));
        txt = new QLineEdit(this);
        l->addWidget(txt);
    }
    Item f2;
    QLineEdit* txt;
};

// The main window: a menu bar binding F2 (also bound by the children) and F9
// (bound by none), a text box of its own and the MDI area.
class JanelaPrincipal : public QWidget {
public:
    JanelaPrincipal() {
        auto* l = new QVBoxLayout(this);
        auto* barra = new QMenuBar(this);
        l->setMenuBar(barra);
        f2.monta(barra, QKeySequence(Qt::Key_F2));
        f9.monta(barra, QKeySequence(Qt::Key_F9));
        txt = new QLineEdit(this);
        l->addWidget(txt);
        area = new QMdiArea(this);
        l->addWidget(area, 1);
    }
    Item f2, f9;
    QLineEdit* txt;
    QMdiArea* area;
};


class AtalhosTest : public ::testing::Test {
protected:
    void SetUp() override {
        principal.resize(900, 700);
        principal.show();
        principal.activateWindow();
        QCoreApplication::processEvents();
        Forms::setMdiArea(principal.area);
        for (const char* n : {"frmTeclaA", "frmTeclaB"}) {
            const QString nome = QString::fromLatin1(n);
            Forms::registerFactory(nome, [nome] { return new frmTeclaF2(nome); });
            auto* f = Forms::get<frmTeclaF2>(nome);
            f->setMdiChild(true);
            f->Show();
        }
        a = Forms::get<frmTeclaF2>(QStringLiteral("frmTeclaA"));
        b = Forms::get<frmTeclaF2>(QStringLiteral("frmTeclaB"));
        ASSERT_TRUE(a && b && a->subWindow() && b->subWindow());
    }
    void TearDown() override {
        Forms::unloadAll();
        Forms::setMdiArea(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void ativa(frmTeclaF2* f) {
        principal.area->setActiveSubWindow(f->subWindow());
        f->txt->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), f->txt);
    }
    // Triggers so far: child A, child B, main F2, main F9.
    std::array<int, 4> disparos() const { return {a->f2.disparos, b->f2.disparos, principal.f2.disparos, principal.f9.disparos}; }

    JanelaPrincipal principal;
    frmTeclaF2* a = nullptr;
    frmTeclaF2* b = nullptr;
};

TEST_F(AtalhosTest, AKeyBoundByTwoChildrenReachesTheActiveChildOnly) {
    ativa(a);
    orv::test::envia_tecla(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(disparos(), (std::array{1, 0, 0, 0}));
    ativa(b);
    orv::test::envia_tecla(QApplication::focusWidget(), Qt::Key_F2);
    orv::test::envia_tecla(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(disparos(), (std::array{1, 2, 0, 0}));
    ativa(a);
    orv::test::envia_tecla(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(disparos(), (std::array{2, 2, 0, 0}));
}

TEST_F(AtalhosTest, TheMainWindowKeepsItsKeysWhereNoFocusedChildBindsThem) {
    // A key no child binds works from inside a child.
    ativa(b);
    orv::test::envia_tecla(QApplication::focusWidget(), Qt::Key_F9);
    EXPECT_EQ(disparos(), (std::array{0, 0, 0, 1}));
    // Outside the children the main window's F2 is the only one, also after
    // a child has used it.
    orv::test::envia_tecla(QApplication::focusWidget(), Qt::Key_F2);
    principal.txt->setFocus();
    orv::test::envia_tecla(QApplication::focusWidget(), Qt::Key_F2);
    orv::test::envia_tecla(QApplication::focusWidget(), Qt::Key_F9);
    EXPECT_EQ(disparos(), (std::array{0, 1, 1, 2}));
    // Its shortcut context is the one it was given.
    EXPECT_EQ(principal.f2.acao->shortcutContext(), Qt::WindowShortcut);
}

} // namespace

#include "test_atalhos.moc"
