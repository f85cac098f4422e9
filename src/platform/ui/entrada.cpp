#include "platform/ui/entrada.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <memory>
#include <utility>
#include <vector>

#include "platform/texto/formato.h"
#include "platform/ui/controles.h"

namespace orv::ui {

namespace {

// Dynamic properties of a box.
constexpr const char* kPreparada = "orv_entrada_preparada";   // its cursor is followed
constexpr const char* kSemSelecao = "orv_entrada_sem_selecao"; // the window keeps the cursor
constexpr const char* kFresca = "orv_entrada_fresca";         // entered and untouched: its text stays selected
constexpr const char* kPassagemEntra = "orv_passagem_entra";  // what its last FocusIn was (Passagem)
constexpr const char* kPassagemSai = "orv_passagem_sai";      // what its last FocusOut was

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

// Whether a focus change for reason `r` comes from the window's activation
// (lost or given back, a popup opening or closing) rather than from a move
// between its controls.
bool razao_de_janela(Qt::FocusReason r) {
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

// Whether the focus now stands in a popup (a combo's drop-down list, a
// menu): a control that loses the focus to it has not been left.
bool foco_num_popup() {
    const QWidget* popup = QApplication::activePopupWidget();
    const QWidget* foco = QApplication::focusWidget();
    return popup && foco && (foco == popup || popup->isAncestorOf(foco));
}

// The work area that `sub` is a sub-window of; nullptr when none (a
// sub-window taken out of its area, or not yet placed in one).
const QMdiArea* area_de(const QMdiSubWindow* sub) {
    for (const QWidget* p = sub->parentWidget(); p; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QMdiArea*>(p)) return area;
    return nullptr;
}

// Whether the focus `w` is losing has gone to another window: a control of
// another sub-window of the work area, or nowhere because `w`'s sub-window
// gave up the activation. A window of its own gives the focus up with the
// activation (razao_de_janela); between the sub-windows of the work area the
// focus moves as from control to control.
bool foco_em_outra_janela(const QWidget* w) {
    const QMdiSubWindow* sub = subjanela_de(w);
    if (!sub) return false;
    if (const QWidget* agora = QApplication::focusWidget()) {
        const QMdiSubWindow* outra = subjanela_de(agora);
        return outra && outra != sub && area_de(outra) == area_de(sub);
    }
    // No control has it: a sub-window that gives up the activation to
    // another clears its control's focus first.
    return !(sub->windowState() & Qt::WindowActive);
}

// The widget under the press being handed to its window, if any.
QPointer<QWidget>& sob_o_clique() {
    static QPointer<QWidget> w;
    return w;
}

// Whether the focus `w` is losing went away with its own sub-window's frame:
// to the frame itself (its title bar or one of its buttons clicked, not a
// control inside it that takes no focus, such as a toolbar button, whose
// click leaves the box), or because the frame hides a moment (maximised or
// restored) or is put away. The frame hands the focus back to the control
// that had it.
bool foco_na_propria_moldura(const QWidget* w) {
    const QMdiSubWindow* sub = subjanela_de(w);
    if (!sub) return false;
    if (!sub->isVisible()) return true;
    if (QApplication::focusWidget() != sub) return false;
    const QWidget* clicado = sob_o_clique();
    return !clicado || clicado == sub;
}

// Whether `w`, losing the focus for reason `r`, is left: not when its window
// merely lost the activation, nor when a popup, its own sub-window's frame or
// another sub-window of the work area took the keyboard.
bool controle_deixado(const QWidget* w, Qt::FocusReason r) {
    return !razao_de_janela(r) && !foco_num_popup() && !foco_na_propria_moldura(w) && !foco_em_outra_janela(w);
}

// Whether `w` is one of its window's controls (not the window, its frame or
// a panel that only hands the focus on): what a window comes back to.
bool controle_de_entrada(const QWidget* w, const QWidget* janela) {
    return w != janela && w->focusPolicy() != Qt::NoFocus && !qobject_cast<const QMdiSubWindow*>(w);
}

// Per window (janela_do_foco), the control entered last and not left.
QHash<const QWidget*, QPointer<QWidget>>& entradas() {
    static QHash<const QWidget*, QPointer<QWidget>> e;
    return e;
}

QPointer<QWidget>& entrada_de(const QWidget* janela) {
    auto& e = entradas();
    if (!e.contains(janela))
        QObject::connect(janela, &QObject::destroyed, [janela] { entradas().remove(janela); });
    return e[janela];
}

// The leaving of `w`: its LostFocus, then its own check (a date box's).
void deixa(QWidget* w) {
    QPointer<QWidget> guarda(w);
    if (auto* ev = w->findChild<Eventos*>(QStringLiteral("orv_eventos"), Qt::FindDirectChildrenOnly))
        emit ev->LostFocus();
    if (auto* m = qobject_cast<MaskEdBox*>(guarda.data())) m->confere_ao_sair();
}

// What a focus change is to `w`, working the window's entered control out:
// FocusOut for reason `r` (`entra` false) or FocusIn.
Passagem registra_passagem(QWidget* w, bool entra, Qt::FocusReason r) {
    const QWidget* janela = janela_do_foco(w);
    if (!entra) {
        // A control the focus only passed through (below) is not left.
        if (!controle_deixado(w, r) || w->property(kPassagemEntra).toInt() == int(Passagem::Pausa))
            return Passagem::Pausa;
        QPointer<QWidget>& e = entrada_de(janela);
        if (e == w) e = nullptr;
        return Passagem::Saida;
    }
    // The focus passing through a control of a sub-window hidden a moment
    // (maximised or restored, it hands the focus on as it hides): no
    // entering, and the control entered there stays entered.
    if (const QMdiSubWindow* sub = subjanela_de(w); sub && !sub->isVisible()) return Passagem::Pausa;
    QPointer<QWidget>& e = entrada_de(janela);
    if (e == w) return Passagem::Volta;
    if (!controle_de_entrada(w, janela)) return Passagem::Entrada;
    if (QWidget* anterior = e.data()) {
        // Moved while its window was away: the control entered before is
        // left now. A leaving that keeps the focus (a value refused) or
        // moves it leaves this one not entered.
        e = nullptr;
        deixa(anterior);
        if (QApplication::focusWidget() != w) return Passagem::Pausa;
    }
    entrada_de(janela) = w;
    return Passagem::Entrada;
}

// Qt's sub-window (QMdiSubWindow) and the keyboard of the window it shows.
// Its frame takes the keyboard from the control entered there when its
// title bar or one of its buttons is pressed, and hands it, as it hides a
// moment (maximised or restored), to the next control of its focus chain or
// to one it noted at an earlier change of state (the first field the window
// had when another window opened over it and closed). Either way the
// control entered there gets the keyboard back as it was once the events of
// the change are over, so that the next key goes after what was typed,
// never into another field: the focus passing through another control
// meanwhile is no entering. What the frame took and the hand-backs waiting
// are kept here alone; a key or a click into a control (the person choosing
// where the keyboard goes) forgets what the frame took.
class MolduraDevolveOTeclado : public QObject {
public:
    explicit MolduraDevolveOTeclado(QObject* pai) : QObject(pai) {
        m_vez.setSingleShot(true);
        m_vez.setInterval(0);
        connect(&m_vez, &QTimer::timeout, this, &MolduraDevolveOTeclado::devolve);
    }

    // `w` losing the focus: noted when it goes to its own sub-window's frame
    // from the control entered there.
    void saindo(QWidget* w) {
        QMdiSubWindow* sub = subjanela_de(w);
        if (!sub || !sub->isVisible() || QApplication::focusWidget() != sub || !foco_na_propria_moldura(w)) return;
        if (entrada_de(janela_do_foco(w)) != w) return;
        m_moldura = sub;
        m_tomado = w;
    }
    // `w` getting the focus: whether it is only the frame handing it on
    // (no entering; the control it took the keyboard from gets it back).
    bool entregando(QWidget* w) {
        if (!m_tomado || !m_moldura) return false;
        if (w == m_tomado || subjanela_de(w) != m_moldura) {
            esquece();
            return false;
        }
        if (w == m_moldura.data()) return false;   // the frame itself, as it takes it
        pede({m_moldura, m_tomado, nullptr, true});
        return true;
    }
    // The focus passed through `w` while its sub-window hid a moment and
    // may have stayed there: the control entered in that window gets it back.
    void passou_escondida(QWidget* w) {
        QMdiSubWindow* sub = subjanela_de(w);
        if (!sub || sub->isVisible()) return;
        pede({sub, nullptr, w, false});
    }
    // A key pressed, or a press on a control (not on a frame).
    void escolha_da_pessoa(const QObject* o, const QEvent* e) {
        const bool prensa = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
        if (e->type() == QEvent::KeyPress || (prensa && !qobject_cast<const QMdiSubWindow*>(o))) esquece();
    }

private:
    struct Devolucao {
        QPointer<QMdiSubWindow> sub;
        QPointer<QWidget> controle;   // the control the frame took it from (da_moldura)
        QPointer<QWidget> passou;     // else: the control the focus passed through
        bool da_moldura;
    };
    void esquece() {
        m_moldura = nullptr;
        m_tomado = nullptr;
    }
    void pede(const Devolucao& d) {
        m_fila.push_back(d);
        m_vez.start();
    }
    void devolve() {
        const std::vector<Devolucao> fila = std::exchange(m_fila, {});
        for (const Devolucao& d : fila) {
            if (d.da_moldura) esquece();
            QMdiSubWindow* sub = d.sub;
            if (!sub || !sub->isVisible()) continue;
            QWidget* foco = QApplication::focusWidget();
            if (!d.da_moldura && (!d.passou || foco != d.passou)) continue;
            QWidget* c = d.da_moldura ? d.controle.data() : controle_com_entrada(sub);
            if (!c || !c->isVisible() || !c->isEnabled() || !foco || foco == c || subjanela_de(foco) != sub) continue;
            c->setFocus(Qt::ActiveWindowFocusReason);
        }
    }

    QPointer<QMdiSubWindow> m_moldura;   // the frame of the window in use that took the keyboard
    QPointer<QWidget> m_tomado;          // from this control, entered there
    std::vector<Devolucao> m_fila;
    QTimer m_vez;                        // the hand-backs wait for the events of the change
};

class Entrada : public QObject {
public:
    explicit Entrada(QObject* pai) : QObject(pai) {
        setObjectName(QStringLiteral("orv_entrada"));
        m_moldura = new MolduraDevolveOTeclado(this);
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
        if (e->type() == QEvent::Shortcut) return atalho(o, static_cast<QShortcutEvent*>(e));
        if (!o->isWidgetType()) return false;
        m_moldura->escolha_da_pessoa(o, e);   // a key or a click into a control chooses where the keyboard goes
        switch (e->type()) {
        case QEvent::Polish:
            if (auto* l = qobject_cast<QLineEdit*>(o)) prepara(l);
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            auto* w = static_cast<QWidget*>(o);
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            const bool entra = e->type() == QEvent::FocusIn;
            if (!entra) m_moldura->saindo(w);
            const Passagem p = entra && m_moldura->entregando(w) ? Passagem::Pausa : registra_passagem(w, entra, r);
            if (entra) {
                if (p == Passagem::Pausa) m_moldura->passou_escondida(w);
                w->setProperty(kPassagemEntra, int(p));
                m_ultimo_foco = w;
                m_razao = r;
                m_passagem = p;
            } else {
                w->setProperty(kPassagemSai, int(p));
            }
            // The focus a click takes from a control and gives to another
            // (or to the frame around it): the change is over when the
            // other has it; a leaving that keeps the focus (a value refused)
            // or moves it, or that shows a message, leaves it unfinished.
            if (r == Qt::MouseFocusReason && da_janela_do_clique(o)) m_clique->saindo = !entra;
            if (r == Qt::MouseFocusReason && !m_clique) nota_clique_direto(entra);
            if (auto* l = caixa_de_texto(o); l && p == Passagem::Saida) l->setProperty(kFresca, false);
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
        const bool deste = m_ultimo_foco == agora;
        const Qt::FocusReason r = deste ? m_razao : Qt::OtherFocusReason;
        // Back in its window as it was left, or not entered after all.
        if (deste && m_passagem != Passagem::Entrada) return;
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

    // ------------------------------------------------------------ shortcuts

    // A window's key (a menu item's, a button's access key) leaves the
    // control that has the entry before it acts, as a click on a button
    // does: the focus goes to the window itself, and when the control's
    // leaving refuses what was typed (it keeps the focus or sends it
    // elsewhere) the key does nothing. A key whose action leaves the focus
    // where it was put gives it back to the control, as it was.
    bool atalho(QObject* alvo, QShortcutEvent* e) {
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
    static bool atalho_da_janela(QObject* alvo, const QWidget* janela) {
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

    // --------------------------------------------------------------- mouse

    // A click whose press is on its way from the window system to a control.
    struct Clique {
        QObject* janela = nullptr;        // the window the press came to
        bool chegou = false;              // the press reached a control
        bool saindo = false;              // the focus the click moves has not arrived
        bool recusado = false;            // the press was kept from the control
        QPointer<QWidget> alvo;           // the control that took the press
        std::vector<std::unique_ptr<QMouseEvent>> retidos;   // what came meanwhile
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

    // A press given to a control itself, not through its window (a press
    // made by a program, as a test's click is): the control is given the
    // focus before the press reaches it, with no click under way. The
    // focus it was to get is noted when the control that had it is left,
    // and forgotten once it arrives; still noted when the press comes, the
    // leaving kept the focus or sent it elsewhere.
    void nota_clique_direto(bool entra) {
        if (entra) m_foco_do_clique = nullptr;
        else m_foco_do_clique = QApplication::focusWidget();
    }
    bool clique_direto_recusado(const QWidget* w, const QMouseEvent* m) {
        const QPointer<QWidget> destino = std::exchange(m_foco_do_clique, nullptr);
        if (m_clique || !m->spontaneous() || !destino) return false;
        if (destino != w && !destino->isAncestorOf(w) && w->focusProxy() != destino) return false;
        return !foco_ficou_com_o_clique(w);
    }

    bool prensa(QWidget* w, QMouseEvent* m) {
        if (m->type() == QEvent::MouseButtonPress && clique_direto_recusado(w, m)) {
            // The control the click took the focus from did not let it go,
            // as below.
            m_clicada = nullptr;
            return true;
        }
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
        if (auto* l = caixa_de_texto(w); l && l != m_clicada && m->type() == QEvent::MouseButtonPress) {
            // A click into the number a box shows selected since it was
            // entered (by Tab, or given back after a message) keeps it
            // selected when it ends, as a click entering the box does.
            if (tem_foco(l) && l->property(kFresca).toBool() && mostra_numero(l) && seleciona_esta(l)) m_clicada = l;
            l->setProperty(kFresca, false);   // the user places the cursor
        }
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
        case QEvent::Hide:
            teclado_apos(static_cast<QWindow*>(janela));
            return false;
        default:
            return false;
        }
        if (m_clique) {
            if (janela != m_clique->janela) return false;
            // Arrived while the press is still on its way (its focus change
            // ran the event loop): kept for after it.
            m_clique->retidos.emplace_back(static_cast<QMouseEvent*>(e)->clone());
            return true;
        }
        if (e->type() != QEvent::MouseButtonPress || !e->spontaneous()) return false;
        despacha(janela, static_cast<QMouseEvent*>(e));
        return true;
    }

    // A window of the program's own that had the keyboard hid (a message
    // box answered, a modal window closed). On a screen without a window
    // manager (a counter terminal in kiosk mode) nothing hands the keyboard
    // on: with no window active, the windows' keys (F5, F8...) do nothing
    // while the text typed still reaches the control under the pointer.
    // Once the hiding is over and no window shown has the keyboard (the
    // hidden one may still be named as having it), it goes
    // to the window left in front: a modal window still shown, else the one
    // the hidden window stood over, else the main window (the one holding
    // the work area). A window manager that has already given it elsewhere
    // is left alone.
    void teclado_apos(QWindow* escondida) {
        if (QGuiApplication::focusWindow() != escondida) return;
        QTimer::singleShot(0, this, [sobre = QPointer<QWindow>(escondida->transientParent())] {
            if (const QWindow* tem = QGuiApplication::focusWindow(); tem && tem->isVisible()) return;
            QWindow* vez = QGuiApplication::modalWindow();
            if (!vez || !vez->isVisible()) vez = sobre;
            if (!vez || !vez->isVisible()) vez = janela_principal();
            if (vez && vez->isVisible()) vez->requestActivate();
        });
    }

    static QWindow* janela_principal() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowHandle() && w->findChild<const QMdiArea*>()) return w->windowHandle();
        return nullptr;
    }

    void despacha(QObject* janela, QMouseEvent* e) {
        QPointer<QObject> guarda(janela);
        Clique c;
        c.janela = janela;
        m_clique = &c;
        const QPointer<QWidget> sob_antes = sob_o_clique();
        sob_o_clique() = QApplication::widgetAt(e->globalPosition().toPoint());
        janela->event(e);
        sob_o_clique() = sob_antes;
        m_clique = nullptr;
        const Qt::MouseButton botao = e->button();
        bool soltou = false;
        for (const std::unique_ptr<QMouseEvent>& retido : c.retidos) {
            if (!guarda) return;
            QMouseEvent* m = &*retido;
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
        // Alt+F4 closes the window it is pressed in as its close box does
        // (the main window: the program's one shut-down, its questions
        // first). Where a window manager handles the key the program never
        // sees it; a screen without one (a counter terminal) draws no close
        // box, and this is how the program is ended there.
        if (k->key() == Qt::Key_F4 && (mods & ~Qt::KeypadModifier) == Qt::AltModifier) {
            if (QWidget* topo = w->window(); topo && !k->isAutoRepeat())
                QTimer::singleShot(0, topo, [topo] { topo->close(); });
            return true;
        }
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
    MolduraDevolveOTeclado* m_moldura = nullptr;
    Qt::FocusReason m_razao = Qt::OtherFocusReason;
    Passagem m_passagem = Passagem::Entrada;
    QShortcutEvent* m_atalho = nullptr;   // the key being given to its action
    QPointer<QLineEdit> m_clicada;   // entered by the click under way: selected at its release
    bool m_ajustando = false;

    Clique* m_clique = nullptr;          // the click under way
    QPointer<QWidget> m_foco_do_clique;  // the focus a press given to a control itself was giving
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

Passagem passagem(const QWidget* w, const QFocusEvent* e) {
    const bool entra = e->type() == QEvent::FocusIn;
    const QVariant p = w->property(entra ? kPassagemEntra : kPassagemSai);
    if (p.isValid()) return static_cast<Passagem>(p.toInt());
    // A change the application's filter did not see (no QApplication).
    if (!entra) return controle_deixado(w, e->reason()) ? Passagem::Saida : Passagem::Pausa;
    return controle_com_entrada(janela_do_foco(w)) == w ? Passagem::Volta : Passagem::Entrada;
}

QMdiSubWindow* subjanela_de(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(const_cast<QWidget*>(p)); sub && area_de(sub)) return sub;
    return nullptr;
}

QWidget* janela_do_foco(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<const QMdiSubWindow*>(p)) return const_cast<QWidget*>(p);
    return const_cast<QWidget*>(w);
}

QWidget* controle_com_entrada(const QWidget* janela) {
    if (!janela) return nullptr;
    const auto it = entradas().constFind(janela);
    if (it == entradas().constEnd()) return nullptr;
    QWidget* c = it->data();
    if (!c || !c->isVisible() || !c->isEnabled() || c->focusPolicy() == Qt::NoFocus || !janela->isAncestorOf(c))
        return nullptr;
    return c;
}

} // namespace orv::ui
