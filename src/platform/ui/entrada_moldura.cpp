// The entry filter's keyboard given back through a sub-window's frame
// (entrada_dispositivos.h).
#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <utility>

#include "platform/ui/entrada_dispositivos.h"

namespace orv::ui::entrada {

MolduraDevolveOTeclado::MolduraDevolveOTeclado(QObject* pai) : QObject(pai) {
    m_vez.setSingleShot(true);
    // With a zero interval the hand-backs run once control returns to the event loop, and requests
    // made before then share one pass.
    m_vez.setInterval(0);
    connect(&m_vez, &QTimer::timeout, this, &MolduraDevolveOTeclado::devolve);
}

void MolduraDevolveOTeclado::saindo(QWidget* w) {
    QMdiSubWindow* sub = subjanela_de(w);
    if (!sub || !sub->isVisible() || QApplication::focusWidget() != sub || !foco_na_propria_moldura(w)) return;
    // A control the focus was only passing through is not noted, or it would later get the
    // keyboard in place of the one entered.
    if (entrada_de(janela_do_foco(w)) != w) return;
    m_moldura = sub;
    m_tomado = w;
}

bool MolduraDevolveOTeclado::entregando(QWidget* w) {
    if (!m_tomado || !m_moldura) return false;
    // The control has its focus back, or the focus went outside this sub-window: nothing is left
    // to return.
    if (w == m_tomado || subjanela_de(w) != m_moldura) {
        esquece();
        return false;
    }
    if (w == m_moldura.data()) return false;   // the frame itself, as it takes it
    pede({m_moldura, m_tomado, nullptr, true});
    return true;
}

void MolduraDevolveOTeclado::passou_escondida(QWidget* w) {
    QMdiSubWindow* sub = subjanela_de(w);
    if (!sub || sub->isVisible()) return;
    pede({sub, nullptr, w, false});
}

void MolduraDevolveOTeclado::escolha_da_pessoa(const QObject* o, const QEvent* e) {
    const bool prensa = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
    if (e->type() == QEvent::KeyPress || (prensa && !qobject_cast<const QMdiSubWindow*>(o))) esquece();
}

void MolduraDevolveOTeclado::esquece() {
    m_moldura = nullptr;
    m_tomado = nullptr;
}

void MolduraDevolveOTeclado::pede(const Devolucao& d) {
    m_fila.push_back(d);
    m_vez.start();
}

void MolduraDevolveOTeclado::devolve() {
    // The queue is emptied first because setFocus below delivers focus events at once, and these
    // may queue again; such requests wait for the next pass.
    const std::vector<Devolucao> fila = std::exchange(m_fila, {});
    for (const Devolucao& d : fila) {
        if (d.da_moldura) esquece();
        QMdiSubWindow* sub = d.sub;
        if (!sub || !sub->isVisible()) continue;
        QWidget* foco = QApplication::focusWidget();
        // If the focus has since moved on from the control it passed through, it stays where it
        // went.
        if (!d.da_moldura && (!d.passou || foco != d.passou)) continue;
        QWidget* c = d.da_moldura ? d.controle.data() : controle_com_entrada(sub);
        if (!c || !c->isVisible() || !c->isEnabled() || !foco || foco == c || subjanela_de(foco) != sub) continue;
        // For example, the frame takes the keyboard from A and hands it to B: saindo noted A,
        // entregando queued it, and here B has the focus, so A gets it back.
        c->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace orv::ui::entrada
