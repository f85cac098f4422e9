// What a person does to a window's control (pessoa_teste.h).
#include "pessoa_teste.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace orv::test {

// The window of `controle` shown and active.
void janela_ativa(QWidget* controle) {
    QWidget* janela = controle->window();
    if (janela->isActiveWindow()) return;
    janela->show();
    janela->activateWindow();
    if (!QTest::qWaitForWindowActive(janela)) throw std::runtime_error("the window does not become active");
}

static void alcancavel_por_pessoa(const QWidget* controle) {
    if (!controle->isVisible() || !controle->isEnabled())
        throw std::runtime_error("no person reaches " + controle->objectName().toStdString());
}

// A click on `botao`, the events settled.
void clica(QAbstractButton* botao) {
    janela_ativa(botao);
    alcancavel_por_pessoa(botao);
    QTest::mouseClick(botao, Qt::LeftButton);
    QApplication::processEvents();
}

// `texto` typed into `caixa` (a text box, or a list one may type into) over
// what it held, then Tab.
void digita(QWidget* caixa, const QString& texto) {
    janela_ativa(caixa);
    alcancavel_por_pessoa(caixa);
    auto* lista = qobject_cast<QComboBox*>(caixa);
    QWidget* alvo = lista && lista->lineEdit() ? lista->lineEdit() : caixa;
    QTest::mouseClick(alvo, Qt::LeftButton);
    QApplication::processEvents();
    QWidget* foco = QApplication::focusWidget();
    if (foco != caixa && !caixa->isAncestorOf(foco))
        throw std::runtime_error("the click leaves the keyboard out of " + caixa->objectName().toStdString());
    QTest::keyClick(foco, Qt::Key_End);
    QTest::keyClick(foco, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(foco, texto, Qt::NoModifier, 10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

// The entry `item` of the drop-down of a toolbar button `botao`: a press on
// its arrow opens the menu, a click on the entry chooses it.
void escolhe_no_menu(QToolButton* botao, const QString& item) {
    janela_ativa(botao);
    alcancavel_por_pessoa(botao);
    // The button's own menu, or that of the toolbar action it shows.
    QMenu* menu = botao->menu();
    if (!menu && botao->defaultAction()) menu = botao->defaultAction()->menu<QMenu*>();
    if (!menu) throw std::runtime_error("no drop-down on " + botao->text().toStdString());
    QAction* entrada = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == item) entrada = a;
    if (!entrada) throw std::runtime_error("no entry " + item.toStdString() + " in the drop-down");
    // The menu runs its own event loop while it is open: the click is made
    // from inside it, once it shows.
    bool escolhida = false;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, menu, [&] {
        if (!menu->isVisible()) return;
        espera.stop();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entrada).center());
        escolhida = true;
    });
    espera.start();
    // The arrow is the button's right end. The menu's loop may run inside
    // the press or after it.
    const QPoint seta(botao->width() - 4, botao->height() / 2);
    QTest::mousePress(botao, Qt::LeftButton, {}, seta);
    const bool aberto = QTest::qWaitFor([&] { return escolhida; }, 2000);
    espera.stop();
    QTest::mouseRelease(botao, Qt::LeftButton, {}, seta);
    QApplication::processEvents();
    if (!aberto) throw std::runtime_error("the drop-down of " + botao->text().toStdString() + " did not open");
}

} // namespace orv::test
