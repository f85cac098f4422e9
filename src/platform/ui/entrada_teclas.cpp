// The entry filter's keys: a window's shortcut, the keys Qt gives no
// meaning to, and the keyboard after a window hid (entrada_dispositivos.h).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>

#include "platform/ui/entrada_dispositivos.h"

namespace orv::ui::entrada {

namespace {

// Controls that take typed text (a list and a grid search by it).
bool recebe_texto(const QObject* o) {
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QComboBox*>(o) ||
           qobject_cast<const QAbstractSpinBox*>(o) || qobject_cast<const QPlainTextEdit*>(o) ||
           qobject_cast<const QTextEdit*>(o) || qobject_cast<const QAbstractItemView*>(o);
}

} // namespace

// ---------------------------------------------------------------- shortcuts

// A window's key (a menu item's, a button's access key) leaves the control
// that has the entry before it acts, as a click on a button does: the focus
// goes to the window itself, and when the control's leaving refuses what
// was typed (it keeps the focus or sends it elsewhere) the key does
// nothing. A key whose action leaves the focus where it was put gives it
// back to the control, as it was.
bool AtalhoDeixaOControle::atalho(QObject* alvo, QShortcutEvent* e) {
    if (e == m_atalho || e->isAmbiguous()) return false;
    QWidget* foco = QApplication::focusWidget();
    if (!foco) return false;
    QWidget* janela = janela_do_foco(foco);
    if (controle_com_entrada(janela) != foco || !atalho_da_janela(alvo, janela)) return false;
    // The window itself holds the focus meanwhile (inside a sub-window:
    // the window it shows, as the sub-window's frame hands the focus on).
    QWidget* parada = janela;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(janela); sub && sub->widget()) parada = sub->widget();
    while (parada->focusProxy()) parada = parada->focusProxy();
    QPointer<QWidget> controle(foco), j(janela), p(parada);
    parada->setFocus(Qt::ShortcutFocusReason);
    if (!p || QApplication::focusWidget() != parada) return true;   // refused: the key does nothing
    m_atalho = e;
    QCoreApplication::sendEvent(alvo, e);
    m_atalho = nullptr;
    if (controle && j && p && QApplication::focusWidget() == p.data() && controle->isVisible() &&
        controle->isEnabled()) {
        entrada_de(j) = controle;
        controle->setFocus(Qt::ActiveWindowFocusReason);   // not a key's entering: nothing selected
    }
    return true;
}

// Whether the key `alvo` receives is one of `janela`'s own: an action of
// its menus or of the window itself, a shortcut or button of it; not a
// menu bar's access key (a menu opening is no leaving), nor a key of the
// main window (the one holding the work area), whose items open other
// windows.
bool AtalhoDeixaOControle::atalho_da_janela(QObject* alvo, const QWidget* janela) {
    if (qobject_cast<QMenuBar*>(alvo) || qobject_cast<QMenu*>(alvo)) return false;
    if (janela->isWindow() && janela->findChild<const QMdiArea*>()) return false;
    QList<const QWidget*> donos;
    if (auto* a = qobject_cast<QAction*>(alvo)) {
        for (const QObject* d : a->associatedObjects())
            if (d->isWidgetType()) donos << static_cast<const QWidget*>(d);
    } else if (auto* s = qobject_cast<QShortcut*>(alvo)) {
        if (s->parent() && s->parent()->isWidgetType()) donos << static_cast<const QWidget*>(s->parent());
    } else if (alvo->isWidgetType()) {
        donos << static_cast<const QWidget*>(alvo);
    }
    for (const QWidget* d : donos)
        for (const QWidget* p = d; p; p = p->parentWidget())   // a menu's popup included
            if (p == janela) return true;
    return false;
}

// --------------------------------------------------------------------- keys

bool TeclasDaJanela::tecla(QWidget* w, QKeyEvent* k) {
    const Qt::KeyboardModifiers mods = k->modifiers();
    // Alt+F4 closes the window it is pressed in as its close box does
    // (the main window: the program's one shut-down, its questions
    // first), once the key's handling is over. Where a window manager
    // handles the key the program never sees it; a screen without one (a
    // counter terminal) draws no close box, and this is how the program is
    // ended there.
    if (k->key() == Qt::Key_F4 && (mods & ~Qt::KeypadModifier) == Qt::AltModifier) {
        if (QWidget* topo = w->window(); topo && !k->isAutoRepeat())
            QMetaObject::invokeMethod(topo, [topo] { topo->close(); }, Qt::QueuedConnection);
        return true;
    }
    // Enter on a focused push button clicks it, as Space does.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(mods & ~Qt::KeypadModifier) &&
        w == QApplication::focusWidget() && (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w))) {
        auto* b = static_cast<QAbstractButton*>(w);
        if (b->isEnabled() && b->isVisible() && !k->isAutoRepeat()) b->click();
        return true;
    }
    // Alt never types: the key goes on without its text.
    if ((mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier)) && !k->text().isEmpty() &&
        recebe_texto(w)) {
        QKeyEvent sem_texto(QEvent::KeyPress, k->key(), mods, k->nativeScanCode(), k->nativeVirtualKey(),
                            k->nativeModifiers(), QString(), k->isAutoRepeat(), k->count());
        QCoreApplication::sendEvent(w, &sem_texto);
        return true;
    }
    return false;
}

// ------------------------------------------------------ after a window hid

// A window of the program's own that had the keyboard hid (a message box
// answered, a modal window closed). On a screen without a window manager
// (a counter terminal in kiosk mode) nothing hands the keyboard on: with no
// window active, the windows' keys (F5, F8...) do nothing while the text
// typed still reaches the control under the pointer. Once the hiding is
// over and no window shown has the keyboard (the hidden one may still be
// named as having it), it goes to the window left in front: a modal window
// still shown, else the one the hidden window stood over, else the main
// window (the one holding the work area). A window manager that has
// already given it elsewhere is left alone.
void TecladoAposJanelaEscondida::escondida(QWindow* janela) {
    if (QGuiApplication::focusWindow() != janela) return;
    QTimer::singleShot(0, this, [sobre = QPointer<QWindow>(janela->transientParent())] {
        if (const QWindow* tem = QGuiApplication::focusWindow(); tem && tem->isVisible()) return;
        QWindow* vez = QGuiApplication::modalWindow();
        if (!vez || !vez->isVisible()) vez = sobre;
        if (!vez || !vez->isVisible()) vez = janela_principal();
        if (vez && vez->isVisible()) vez->requestActivate();
    });
}

QWindow* TecladoAposJanelaEscondida::janela_principal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowHandle() && w->findChild<const QMdiArea*>()) return w->windowHandle();
    return nullptr;
}

} // namespace orv::ui::entrada
