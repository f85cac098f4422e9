// VB-style control events (GotFocus, LostFocus, KeyPress, KeyDown, KeyUp,
// MouseMove, DblClick) on any widget: Eventos in controles.h.
#include "platform/ui/controles.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>

#include "platform/ui/entrada.h"

namespace orv::ui {

// The object is a child of the widget it watches, so it dies with it, and its object name is the
// key by which `de` and `trataTeclas` find it again. Mouse tracking is needed because Qt otherwise
// reports moves only while a button is held.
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

// Looks for the existing object before creating one, so repeated calls for a widget share one
// filter and no signal is doubled. The search stops at direct children: a container must not be
// given the object of a control inside it.
Eventos* Eventos::de(QWidget* w) {
    if (!w) return nullptr;
    if (auto* e = w->findChild<Eventos*>(QStringLiteral("orv_eventos"), Qt::FindDirectChildrenOnly)) return e;
    return new Eventos(w);
}

// Only asks, never creates: false for a null widget, for one without an `Eventos`, and for one
// where nothing is connected to `KeyPress`, even if `KeyDown` is.
bool Eventos::trataTeclas(const QWidget* w) {
    const auto* e = w ? w->findChild<Eventos*>(QStringLiteral("orv_eventos"), Qt::FindDirectChildrenOnly) : nullptr;
    return e && e->isSignalConnected(QMetaMethod::fromSignal(&Eventos::KeyPress));
}

// Zero means the key has no code here, and `eventFilter` then emits neither `KeyDown` nor `KeyUp`
// for it. The function keys are contiguous in Qt: F5 gives 112 + 4 = 116.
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
    // These four get the numeric keypad's codes wherever they were typed, as the keypad modifier
    // is not looked at.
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

// The values add up as bits: Shift with Ctrl gives 3, Ctrl with Alt gives 6.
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
    // Arrows and function keys carry no text, so they cause no `KeyPress`.
    if (t.isEmpty()) return 0;
    return t.at(0).unicode();
}

// The key to go with a replaced character: 'a' (97) is raised to 'A' (65), which equals
// `Qt::Key_A`. Beyond ASCII the key is unknown and the event's text alone carries the character.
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

} // namespace

bool Eventos::eventFilter(QObject* o, QEvent* e) {
    // False for events of a scrolling control's viewport: from there only mouse events are
    // answered.
    const bool proprio = o == m_w;
    switch (e->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Entering and leaving as the windows layer answers them (entrada.h):
        // a drop-down, a menu, a message box or another window taking the
        // keyboard and giving it back is neither.
        if (!proprio) break;
        switch (passagem(m_w, static_cast<QFocusEvent*>(e))) {
        case Passagem::Entrada: emit GotFocus(); break;
        case Passagem::Saida: emit LostFocus(); break;
        case Passagem::Volta:
        case Passagem::Pausa: break;
        }
        break;
    case QEvent::KeyPress: {
        // The replacement event sent below passes through this filter again; the flag lets it
        // reach the control without a second round of signals.
        if (!proprio || m_reenviando) break;
        auto* k = static_cast<QKeyEvent*>(e);
        const int codigo = codigoTecla(k->key());
        if (codigo) {
            int c = codigo;
            emit KeyDown(c, estadoShift(k->modifiers()));
            // A handler that sets the code to 0 swallows the key, and `KeyPress` is not emitted
            // either; any other change to the code has no effect.
            if (c == 0) return true;
        }
        const int car = caractereDe(k);
        if (car) {
            int a = car;
            emit KeyPress(a);
            if (a == 0) return true;
            // A handler turning 'a' (97) into 'A' (65) gets here: the control receives a new press
            // with the text "A", and returning true drops the original so that only one character
            // is typed.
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
    // The control handles the event after the signals, so a `KeyPress` handler still sees its
    // contents as they were before the key.
    return false;
}

} // namespace orv::ui
