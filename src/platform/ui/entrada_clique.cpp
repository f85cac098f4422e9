// The entry filter's clicks whose focus change runs the event loop
// (entrada_dispositivos.h).
#include <QApplication>
#include <QMouseEvent>
#include <utility>

#include "platform/ui/entrada_dispositivos.h"

namespace orv::ui::entrada {

// Whether `o` is a control of the window the click under way came to
// (not of a message box its focus change showed), before the press
// reached a control.
bool CliqueDuranteSaida::da_janela_do_clique(QObject* o) const {
    if (!m_clique || m_clique->chegou) return false;
    const QWidget* topo = static_cast<QWidget*>(o)->window();
    return topo && topo->windowHandle() == m_clique->janela;
}

// Whether the focus the click gave stands in `w`'s window although it
// did not arrive (a message box the leaving showed took the activation
// meanwhile): the window's focus is the clicked control or a frame
// around it, not the box the leaving kept it in.
bool CliqueDuranteSaida::foco_ficou_com_o_clique(const QWidget* w) {
    const QWidget* foco = w->window()->focusWidget();
    return foco && (foco == w || foco->isAncestorOf(w));
}

void CliqueDuranteSaida::foco(QObject* o, bool entra, Qt::FocusReason r) {
    if (r != Qt::MouseFocusReason) return;
    // The focus a click takes from a control and gives to another (or to
    // the frame around it): the change is over when the other has it; a
    // leaving that keeps the focus (a value refused) or moves it, or that
    // shows a message, leaves it unfinished.
    if (da_janela_do_clique(o)) m_clique->saindo = !entra;
    if (!m_clique) nota_clique_direto(entra);
}

// A press given to a control itself, not through its window (a press
// made by a program, as a test's click is): the control is given the
// focus before the press reaches it, with no click under way. The
// focus it was to get is noted when the control that had it is left,
// and forgotten once it arrives; still noted when the press comes, the
// leaving kept the focus or sent it elsewhere.
void CliqueDuranteSaida::nota_clique_direto(bool entra) {
    if (entra) m_foco_do_clique = nullptr;
    else m_foco_do_clique = QApplication::focusWidget();
}

bool CliqueDuranteSaida::clique_direto_recusado(const QWidget* w, const QMouseEvent* m) {
    const QPointer<QWidget> destino = std::exchange(m_foco_do_clique, nullptr);
    if (m_clique || !m->spontaneous() || !destino) return false;
    if (destino != w && !destino->isAncestorOf(w) && w->focusProxy() != destino) return false;
    return !foco_ficou_com_o_clique(w);
}

bool CliqueDuranteSaida::recusa_prensa(QWidget* w, const QMouseEvent* m) {
    // The control the click took the focus from did not let it go, as below.
    if (m->type() == QEvent::MouseButtonPress && clique_direto_recusado(w, m)) return true;
    if (da_janela_do_clique(w)) {
        m_clique->chegou = true;
        if (m_clique->saindo && !foco_ficou_com_o_clique(w)) {
            // The control the click took the focus from did not let it
            // go: the click is refused, and no button is left pressed.
            m_clique->recusado = true;
            return true;
        }
        m_clique->alvo = w;
    }
    return false;
}

void CliqueDuranteSaida::solta(const QWidget* w) {
    if (m_reenvio.para && w == m_reenvio.para) m_reenvio.recebeu = true;
}

// Mouse events as they come from the window system, before Qt gives them
// to a control. A press is given here, whole, so that what its focus
// change runs is known when it ends.
bool CliqueDuranteSaida::de_janela(QObject* janela, QEvent* e) {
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
        m_clique->retidos.emplace_back(static_cast<QMouseEvent*>(e)->clone());
        return true;
    }
    if (e->type() != QEvent::MouseButtonPress || !e->spontaneous()) return false;
    despacha(janela, static_cast<QMouseEvent*>(e));
    return true;
}

void CliqueDuranteSaida::despacha(QObject* janela, QMouseEvent* e) {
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
        m_reenvio = {c.alvo, false};
        janela->event(m);
        const bool recebeu = m_reenvio.recebeu;
        m_reenvio = {};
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
void CliqueDuranteSaida::solta_em(QWidget* alvo, const QMouseEvent* modelo) {
    const QPointF global = modelo->globalPosition();
    QMouseEvent solto(QEvent::MouseButtonRelease, alvo->mapFromGlobal(global), alvo->window()->mapFromGlobal(global),
                      global, modelo->button(), QGuiApplication::mouseButtons() & ~modelo->button(),
                      modelo->modifiers(), modelo->pointingDevice());
    QCoreApplication::sendEvent(alvo, &solto);
}

} // namespace orv::ui::entrada
