#include "platform/ui/entrada.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>
#include <memory>
#include <vector>

#include "platform/texto/formato.h"

namespace orv::ui {

namespace {

// Dynamic properties of a box.
constexpr const char* kPreparada = "orv_entrada_preparada";   // its cursor is followed
constexpr const char* kSemSelecao = "orv_entrada_sem_selecao"; // the window keeps the cursor
constexpr const char* kEntrou = "orv_entrada_entrou";         // entered; kept while its window is inactive
constexpr const char* kFresca = "orv_entrada_fresca";         // entered and untouched: its text stays selected

// The text box a widget is, when it is one: a line edit of its own, not the
// edit field of a list or spin box, nor a grid's cell editor.
QLineEdit* caixa_de_texto(QObject* o) {
    auto* l = qobject_cast<QLineEdit*>(o);
    if (!l) return nullptr;
    QWidget* pai = l->parentWidget();
    if (qobject_cast<QComboBox*>(pai) || qobject_cast<QAbstractSpinBox*>(pai)) return nullptr;
    for (QWidget* w = pai; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w)) return nullptr;
    return l;
}

bool seleciona_esta(const QLineEdit* l) {
    return !l->property(kSemSelecao).toBool() && !l->isReadOnly() && l->isEnabled();
}

bool mostra_numero(const QLineEdit* l) {
    const QString t = l->text().trimmed();
    return !t.isEmpty() && texto::numeroValido(t);
}

// Whether `l` (or the list it is the edit field of) is the focus of its
// window, active or not: where the user types, or will when the window is
// active again (keys sent to it while the window waits included).
bool tem_foco(const QLineEdit* l) {
    const QWidget* alvo = l;
    while (alvo->focusProxy()) alvo = alvo->focusProxy();
    return alvo->window()->focusWidget() == alvo;
}

bool toda_selecionada(const QLineEdit* l) {
    const qsizetype n = l->displayText().size();
    return n == 0 || (l->selectionStart() == 0 && l->selectedText().size() == n);
}

// Controls that take typed text (a list and a grid search by it).
bool recebe_texto(const QObject* o) {
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QComboBox*>(o) ||
           qobject_cast<const QAbstractSpinBox*>(o) || qobject_cast<const QPlainTextEdit*>(o) ||
           qobject_cast<const QTextEdit*>(o) || qobject_cast<const QAbstractItemView*>(o);
}

// A key that neither types nor moves the cursor.
bool tecla_neutra(int k) {
    switch (k) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return k >= Qt::Key_F1 && k <= Qt::Key_F35;
    }
}

class Entrada : public QObject {
public:
    explicit Entrada(QObject* pai) : QObject(pai) {
        setObjectName(QStringLiteral("orv_entrada"));
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &Entrada::foco_mudou);
    }

    void prepara(QLineEdit* l) {
        if (l->property(kPreparada).toBool()) return;
        l->setProperty(kPreparada, true);
        connect(l, &QLineEdit::cursorPositionChanged, this, [this, l] { cursor_mudou(l); });
        mostra_inicio(l);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o->isWindowType()) return de_janela(o, e);
        if (!o->isWidgetType()) return false;
        switch (e->type()) {
        case QEvent::Polish:
            if (auto* l = qobject_cast<QLineEdit*>(o)) prepara(l);
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            const bool entra = e->type() == QEvent::FocusIn;
            if (entra) {
                m_ultimo_foco = static_cast<QWidget*>(o);
                m_razao = r;
            }
            // The focus a click takes from a control and gives to another
            // (or to the frame around it): the change is over when the
            // other has it; a leaving that keeps the focus (a value refused)
            // or moves it, or that shows a message, leaves it unfinished.
            if (r == Qt::MouseFocusReason && da_janela_do_clique(o)) m_clique->saindo = !entra;
            if (auto* l = caixa_de_texto(o); l && !entra && !razao_de_janela(r) && !foco_num_popup()) {
                l->setProperty(kEntrou, false);
                l->setProperty(kFresca, false);
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return prensa(static_cast<QWidget*>(o), static_cast<QMouseEvent*>(e));
        case QEvent::MouseButtonRelease:
            solta(static_cast<QWidget*>(o), static_cast<QMouseEvent*>(e));
            break;
        case QEvent::KeyPress:
            return tecla(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e));
        default:
            break;
        }
        return false;
    }

private:
    // ------------------------------------------------------------ entering

    void foco_mudou(QWidget*, QWidget* agora) {
        QLineEdit* l = caixa_de_texto(agora);
        if (!l || !seleciona_esta(l)) return;
        const Qt::FocusReason r = m_ultimo_foco == agora ? m_razao : Qt::OtherFocusReason;
        if (razao_de_janela(r) && l->property(kEntrou).toBool()) return;   // back in its window, as it was left
        l->setProperty(kEntrou, true);
        if (r == Qt::MouseFocusReason) {
            // The click places the cursor; a number is selected when it ends.
            l->setProperty(kFresca, false);
            m_clicada = mostra_numero(l) ? l : nullptr;
            return;
        }
        entra(l);
    }

    void entra(QLineEdit* l) {
        l->setProperty(kFresca, true);
        m_ajustando = true;
        seleciona_desde_o_inicio(l);
        m_ajustando = false;
    }

    void cursor_mudou(QLineEdit* l) {
        if (m_ajustando) return;
        if (!tem_foco(l)) {
            // Set by the program (a text set clears the box's modified
            // flag); keys sent to a box away from the focus keep their place.
            if (!l->isModified()) mostra_inicio(l);
            return;
        }
        // A text set by the program in a box entered and not touched yet.
        if (l->property(kFresca).toBool() && !toda_selecionada(l)) entra(l);
    }

    // --------------------------------------------------------------- mouse

    // A click whose press is on its way from the window system to a control.
    struct Clique {
        QObject* janela = nullptr;        // the window the press came to
        bool chegou = false;              // the press reached a control
        bool saindo = false;              // the focus the click moves has not arrived
        bool recusado = false;            // the press was kept from the control
        QPointer<QWidget> alvo;           // the control that took the press
        std::vector<std::unique_ptr<QEvent>> retidos;   // what came meanwhile
    };

    // Whether `o` is a control of the window the click under way came to
    // (not of a message box its focus change showed), before the press
    // reached a control.
    bool da_janela_do_clique(QObject* o) const {
        if (!m_clique || m_clique->chegou) return false;
        const QWidget* topo = static_cast<QWidget*>(o)->window();
        return topo && topo->windowHandle() == m_clique->janela;
    }

    // Whether the focus the click gave stands in `w`'s window although it
    // did not arrive (a message box the leaving showed took the activation
    // meanwhile): the window's focus is the clicked control or a frame
    // around it, not the box the leaving kept it in.
    static bool foco_ficou_com_o_clique(const QWidget* w) {
        const QWidget* foco = w->window()->focusWidget();
        return foco && (foco == w || foco->isAncestorOf(w));
    }

    bool prensa(QWidget* w, QMouseEvent* m) {
        if (da_janela_do_clique(w)) {
            m_clique->chegou = true;
            if (m_clique->saindo && !foco_ficou_com_o_clique(w)) {
                // The control the click took the focus from did not let it
                // go: the click is refused, and no button is left pressed.
                m_clique->recusado = true;
                m_clicada = nullptr;
                return true;
            }
            m_clique->alvo = w;
        }
        if (m_clicada && w != m_clicada) m_clicada = nullptr;
        if (auto* l = caixa_de_texto(w); l && l != m_clicada && m->type() == QEvent::MouseButtonPress)
            l->setProperty(kFresca, false);   // the user places the cursor
        return false;
    }

    void solta(QWidget* w, QMouseEvent* m) {
        if (m_esperando && w == m_esperando) m_recebeu = true;
        QPointer<QLineEdit> l = m_clicada;
        m_clicada = nullptr;
        if (!l || w != l || m->button() != Qt::LeftButton || !l->hasFocus()) return;
        if (l->hasSelectedText()) return;   // dragged over part of it
        entra(l);
    }

    // Mouse events as they come from the window system, before Qt gives them
    // to a control. A press is given here, whole, so that what its focus
    // change runs is known when it ends.
    bool de_janela(QObject* janela, QEvent* e) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            break;
        default:
            return false;
        }
        if (m_clique) {
            if (janela != m_clique->janela) return false;
            // Arrived while the press is still on its way (its focus change
            // ran the event loop): kept for after it.
            m_clique->retidos.emplace_back(e->clone());
            return true;
        }
        if (e->type() != QEvent::MouseButtonPress || !e->spontaneous()) return false;
        despacha(janela, static_cast<QMouseEvent*>(e));
        return true;
    }

    void despacha(QObject* janela, QMouseEvent* e) {
        QPointer<QObject> guarda(janela);
        Clique c;
        c.janela = janela;
        m_clique = &c;
        janela->event(e);
        m_clique = nullptr;
        const Qt::MouseButton botao = e->button();
        bool soltou = false;
        for (auto& r : c.retidos) {
            if (!guarda) return;
            auto* m = static_cast<QMouseEvent*>(r.get());
            if (m->type() == QEvent::MouseButtonPress) {
                despacha(janela, m);
                continue;
            }
            if (m->type() != QEvent::MouseButtonRelease || m->button() != botao || soltou) {
                janela->event(m);
                continue;
            }
            soltou = true;
            m_esperando = c.alvo;
            m_recebeu = false;
            janela->event(m);
            const bool recebeu = m_recebeu;
            m_esperando = nullptr;
            // Qt drops a release whose press state a message box's click
            // took meanwhile: the control gets it all the same.
            if (!recebeu && !c.recusado && c.alvo) solta_em(c.alvo, m);
        }
        // The release went to a window shown meanwhile (a message box
        // blocked it): the mouse is up, and the control gets its release.
        if (guarda && !soltou && !c.recusado && c.alvo && !(QGuiApplication::mouseButtons() & botao))
            solta_em(c.alvo, e);
    }

    // The release of `modelo`'s button, where it happened, given to `alvo`.
    static void solta_em(QWidget* alvo, const QMouseEvent* modelo) {
        const QPointF global = modelo->globalPosition();
        QMouseEvent solto(QEvent::MouseButtonRelease, alvo->mapFromGlobal(global), alvo->window()->mapFromGlobal(global),
                          global, modelo->button(), QGuiApplication::mouseButtons() & ~modelo->button(),
                          modelo->modifiers(), modelo->pointingDevice());
        QCoreApplication::sendEvent(alvo, &solto);
    }

    // ------------------------------------------------------------------ keys

    bool tecla(QWidget* w, QKeyEvent* k) {
        const Qt::KeyboardModifiers mods = k->modifiers();
        // Enter on a focused push button clicks it, as Space does.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(mods & ~Qt::KeypadModifier) &&
            w == QApplication::focusWidget() &&
            (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w))) {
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
        if (!tecla_neutra(k->key()))
            if (QLineEdit* l = caixa_de_texto(w)) l->setProperty(kFresca, false);
        return false;
    }

    QPointer<QWidget> m_ultimo_foco;
    Qt::FocusReason m_razao = Qt::OtherFocusReason;
    QPointer<QLineEdit> m_clicada;   // entered by the click under way: selected at its release
    bool m_ajustando = false;

    Clique* m_clique = nullptr;          // the click under way
    QPointer<QWidget> m_esperando;       // the control a release given again is for
    bool m_recebeu = false;              // and whether it reached it
};

QPointer<Entrada>& instancia() {
    static QPointer<Entrada> e;
    return e;
}

} // namespace

void liga_entrada() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || instancia()) return;
    instancia() = new Entrada(app);
}

// Every program and test that shows the controls gets the behaviour as its
// QApplication starts.
Q_COREAPP_STARTUP_FUNCTION(liga_entrada)

void seleciona_ao_entrar(QLineEdit* caixa, bool seleciona) {
    caixa->setProperty(kSemSelecao, seleciona ? QVariant() : QVariant(true));
}

void mostra_inicio(QLineEdit* caixa) {
    if (!caixa || tem_foco(caixa) || caixa->hasSelectedText() || caixa->cursorPosition() == 0) return;
    caixa->setCursorPosition(0);
}

void seleciona_desde_o_inicio(QLineEdit* caixa) {
    const int n = int(caixa->displayText().size());
    if (n == 0) return;
    caixa->setSelection(n, -n);
}

bool razao_de_janela(Qt::FocusReason r) {
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

bool foco_num_popup() {
    const QWidget* popup = QApplication::activePopupWidget();
    const QWidget* foco = QApplication::focusWidget();
    return popup && foco && (foco == popup || popup->isAncestorOf(foco));
}

} // namespace orv::ui
