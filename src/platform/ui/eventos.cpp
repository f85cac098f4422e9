// VB-style control events (GotFocus, LostFocus, KeyPress, KeyDown, KeyUp,
// MouseMove, DblClick) on any widget: Eventos in controles.h.
#include "platform/ui/controles.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QPointer>

#include "platform/ui/entrada.h"

namespace orv::ui {

Eventos::Eventos(QWidget* w) : QObject(w), m_w(w) {
    setObjectName(QStringLiteral("orv_eventos"));
    w->installEventFilter(this);
    w->setMouseTracking(true);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        // Mouse events of scrolling controls arrive at their viewport.
        area->viewport()->installEventFilter(this);
        area->viewport()->setMouseTracking(true);
    }
}

Eventos* Eventos::de(QWidget* w) {
    if (!w) return nullptr;
    if (auto* e = w->findChild<Eventos*>(QStringLiteral("orv_eventos"), Qt::FindDirectChildrenOnly)) return e;
    return new Eventos(w);
}

bool Eventos::trataTeclas(const QWidget* w) {
    const auto* e = w ? w->findChild<Eventos*>(QStringLiteral("orv_eventos"), Qt::FindDirectChildrenOnly) : nullptr;
    return e && e->isSignalConnected(QMetaMethod::fromSignal(&Eventos::KeyPress));
}

int Eventos::codigoTecla(int k) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;                 // 65..90, the virtual-key codes
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;                 // 48..57
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Slash: return 111;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return 190;
    default: return 0;
    }
}

namespace {

int estadoShift(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

// The character a key press types, as a VB-style KeyPress gets it.
int caractereDe(const QKeyEvent* k) {
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0;   // Tab moves the focus, it types nothing
    default: break;
    }
    const QString t = k->text();
    if (t.isEmpty()) return 0;
    return t.at(0).unicode();
}

int teclaDe(int caractere) {
    switch (caractere) {
    case 13: return Qt::Key_Return;
    case 8: return Qt::Key_Backspace;
    case 27: return Qt::Key_Escape;
    default: break;
    }
    const QChar c = QChar(caractere).toUpper();
    if (c.unicode() < 128) return c.unicode();
    return Qt::Key_unknown;
}

// The window whose controls take the focus in turn: a window of its own or
// an MDI sub-window (its toolbars and the scroll area that holds its form).
const QWidget* janelaDoFoco(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<const QMdiSubWindow*>(p)) return p;
    return w;
}

// Per window, the control whose GotFocus ran last and whose LostFocus has
// not: it keeps its entry look while its window is inactive.
QPointer<QWidget>& controleComEntrada(const QWidget* janela) {
    static QHash<const QWidget*, QPointer<QWidget>> controles;
    if (!controles.contains(janela))
        QObject::connect(janela, &QObject::destroyed, [janela] { controles.remove(janela); });
    return controles[janela];
}

const QMdiSubWindow* subjanelaDe(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (const auto* sub = qobject_cast<const QMdiSubWindow*>(p)) return sub;
    return nullptr;
}

} // namespace

bool foco_em_outra_janela(const QWidget* w) {
    // A window of its own gives the focus up with the activation; between the
    // sub-windows of the work area the focus moves as from control to control.
    const QMdiSubWindow* sub = subjanelaDe(w);
    if (!sub) return false;
    if (const QWidget* agora = QApplication::focusWidget()) {
        const QMdiSubWindow* outra = subjanelaDe(agora);
        return outra && outra != sub && outra->mdiArea() == sub->mdiArea();
    }
    // No control has it: a sub-window that gives up the activation to
    // another clears its control's focus first.
    return !(sub->windowState() & Qt::WindowActive);
}

bool controle_deixado(const QWidget* w, Qt::FocusReason r) {
    return !razao_de_janela(r) && !foco_num_popup() && !foco_em_outra_janela(w);
}

bool Eventos::eventFilter(QObject* o, QEvent* e) {
    const bool proprio = o == m_w;
    switch (e->type()) {
    case QEvent::FocusIn: {
        if (!proprio) break;
        QPointer<QWidget>& entrada = controleComEntrada(janelaDoFoco(m_w));
        // The window comes back (from a message box, a popup, another
        // window): nothing runs when the focus is where it left it.
        if (entrada == m_w) break;
        if (razao_de_janela(static_cast<QFocusEvent*>(e)->reason())) {
            // When it was moved meanwhile (a handler set it while a message
            // box was up), the control that had it leaves now and this one
            // is entered. The focus a window opens with (no control of it
            // entered yet) is an entering too.
            if (entrada) {
                QWidget* anterior = entrada;
                entrada = nullptr;
                emit Eventos::de(anterior)->LostFocus();
                if (QApplication::focusWidget() != m_w) break;
            }
        }
        controleComEntrada(janelaDoFoco(m_w)) = m_w;
        emit GotFocus();
        break;
    }
    case QEvent::FocusOut:
        // A drop-down, menu or other popup taking the focus (the list of a
        // combo opened, then the list itself) is no leaving: the control
        // gets it back when the popup closes, and nothing runs then either.
        // Nor is another window taking the keyboard: this one comes back
        // with the focus where it was.
        if (proprio && controle_deixado(m_w, static_cast<QFocusEvent*>(e)->reason())) {
            QPointer<QWidget>& entrada = controleComEntrada(janelaDoFoco(m_w));
            if (entrada == m_w) entrada = nullptr;
            emit LostFocus();
        }
        break;
    case QEvent::KeyPress: {
        if (!proprio || m_reenviando) break;
        auto* k = static_cast<QKeyEvent*>(e);
        const int codigo = codigoTecla(k->key());
        if (codigo) {
            int c = codigo;
            emit KeyDown(c, estadoShift(k->modifiers()));
            if (c == 0) return true;
        }
        const int car = caractereDe(k);
        if (car) {
            int a = car;
            emit KeyPress(a);
            if (a == 0) return true;
            if (a != car) {
                // Another character typed in place of this one.
                QKeyEvent outro(QEvent::KeyPress, teclaDe(a), k->modifiers() & ~Qt::ShiftModifier,
                                a == 13 ? QStringLiteral("\r") : QString(QChar(a)));
                m_reenviando = true;
                QCoreApplication::sendEvent(o, &outro);
                m_reenviando = false;
                return true;
            }
        }
        break;
    }
    case QEvent::KeyRelease: {
        if (!proprio || m_reenviando) break;
        auto* k = static_cast<QKeyEvent*>(e);
        const int codigo = codigoTecla(k->key());
        if (codigo) {
            int c = codigo;
            emit KeyUp(c, estadoShift(k->modifiers()));
            if (c == 0) return true;
        }
        break;
    }
    case QEvent::MouseMove:
        emit MouseMove();
        break;
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        break;
    default:
        break;
    }
    return false;
}

} // namespace orv::ui
