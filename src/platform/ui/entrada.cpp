#include "platform/ui/entrada.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QWindow>

#include "platform/ui/controles.h"
#include "platform/ui/entrada_dispositivos.h"

namespace orv::ui {

namespace entrada {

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

// Whether `l` (or the list it is the edit field of) is the focus of its
// window, active or not: where the user types, or will when the window is
// active again (keys sent to it while the window waits included).
bool tem_foco(const QLineEdit* l) {
    const QWidget* alvo = l;
    while (alvo->focusProxy()) alvo = alvo->focusProxy();
    return alvo->window()->focusWidget() == alvo;
}

namespace {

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

} // namespace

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

namespace {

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

} // namespace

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

namespace {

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


// The one event filter on the application: each focus change worked out
// once (registra_passagem), then every event handed to the devices that
// answer it (entrada_dispositivos.h).
class Entrada : public QObject {
public:
    explicit Entrada(QObject* pai)
        : QObject(pai), m_selecao(new SelecaoAoEntrar(this)), m_moldura(new MolduraDevolveOTeclado(this)),
          m_teclado(new TecladoAposJanelaEscondida(this)) {
        setObjectName(QStringLiteral("orv_entrada"));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o->isWindowType()) {
            if (e->type() == QEvent::Hide) m_teclado->escondida(static_cast<QWindow*>(o));
            return m_clique.de_janela(o, e);
        }
        if (e->type() == QEvent::Shortcut) return m_atalho.atalho(o, static_cast<QShortcutEvent*>(e));
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        m_moldura->escolha_da_pessoa(o, e);   // a key or a click into a control chooses where the keyboard goes
        switch (e->type()) {
        case QEvent::Polish:
            if (auto* l = qobject_cast<QLineEdit*>(o)) m_selecao->prepara(l);
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            foco(w, e->type() == QEvent::FocusIn, static_cast<QFocusEvent*>(e)->reason());
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* m = static_cast<QMouseEvent*>(e);
            if (m_clique.recusa_prensa(w, m)) {
                m_selecao->clique_recusado();
                return true;
            }
            m_selecao->prensa(w, m);
            break;
        }
        case QEvent::MouseButtonRelease:
            m_clique.solta(w);
            m_selecao->solta(w, static_cast<QMouseEvent*>(e));
            break;
        case QEvent::KeyPress:
            if (m_teclas.tecla(w, static_cast<QKeyEvent*>(e))) return true;
            m_selecao->tecla(w, static_cast<QKeyEvent*>(e));
            break;
        default:
            break;
        }
        return false;
    }

private:
    // What the focus event of `w` is to it, noted on it for passagem(),
    // then told to the devices.
    void foco(QWidget* w, bool entra, Qt::FocusReason r) {
        if (!entra) m_moldura->saindo(w);
        const Passagem p = entra && m_moldura->entregando(w) ? Passagem::Pausa : registra_passagem(w, entra, r);
        if (entra && p == Passagem::Pausa) m_moldura->passou_escondida(w);
        w->setProperty(entra ? kPassagemEntra : kPassagemSai, int(p));
        m_selecao->foco(w, entra, r, p);
        m_clique.foco(w, entra, r);
    }

    SelecaoAoEntrar* m_selecao;
    MolduraDevolveOTeclado* m_moldura;
    TecladoAposJanelaEscondida* m_teclado;
    CliqueDuranteSaida m_clique;
    AtalhoDeixaOControle m_atalho;
    TeclasDaJanela m_teclas;
};

QPointer<Entrada>& instancia() {
    static QPointer<Entrada> e;
    return e;
}

} // namespace

} // namespace entrada

using entrada::Entrada;
using entrada::instancia;

void liga_entrada() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || instancia()) return;
    instancia() = new Entrada(app);
}

// Every program and test that shows the controls gets the behaviour as its
// QApplication starts.
Q_COREAPP_STARTUP_FUNCTION(liga_entrada)

void seleciona_ao_entrar(QLineEdit* caixa, bool seleciona) {
    caixa->setProperty(entrada::kSemSelecao, seleciona ? QVariant() : QVariant(true));
}

void mostra_inicio(QLineEdit* caixa) {
    if (!caixa || entrada::tem_foco(caixa) || caixa->hasSelectedText() || caixa->cursorPosition() == 0) return;
    caixa->setCursorPosition(0);
}

void seleciona_desde_o_inicio(QLineEdit* caixa) {
    const int n = int(caixa->displayText().size());
    if (n == 0) return;
    caixa->setSelection(n, -n);
}

Passagem passagem(const QWidget* w, const QFocusEvent* e) {
    const bool entra = e->type() == QEvent::FocusIn;
    const QVariant p = w->property(entra ? entrada::kPassagemEntra : entrada::kPassagemSai);
    if (p.isValid()) return static_cast<Passagem>(p.toInt());
    // A change the application's filter did not see (no QApplication).
    if (!entra) return entrada::controle_deixado(w, e->reason()) ? Passagem::Saida : Passagem::Pausa;
    return controle_com_entrada(janela_do_foco(w)) == w ? Passagem::Volta : Passagem::Entrada;
}

QMdiSubWindow* subjanela_de(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(const_cast<QWidget*>(p)); sub && entrada::area_de(sub)) return sub;
    return nullptr;
}

QWidget* janela_do_foco(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<const QMdiSubWindow*>(p)) return const_cast<QWidget*>(p);
    return const_cast<QWidget*>(w);
}

QWidget* controle_com_entrada(const QWidget* janela) {
    if (!janela) return nullptr;
    const auto it = entrada::entradas().constFind(janela);
    if (it == entrada::entradas().constEnd()) return nullptr;
    QWidget* c = it->data();
    if (!c || !c->isVisible() || !c->isEnabled() || c->focusPolicy() == Qt::NoFocus || !janela->isAncestorOf(c))
        return nullptr;
    return c;
}

} // namespace orv::ui
