/*
 * Puts a child window inside a scroll area that reports the window's own sizes to the sub-window
 * around it. Until libera is called, the bars stay off and the area asks for at least the window's
 * minimum; after it the area may shrink and bars appear. Each resize ends in ajusta, which sizes
 * the window by hand.
 */
#include "platform/ui/rolagem.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QStyle>


namespace orv::ui {

namespace {

QSize minimo_da_janela(const QWidget* w) {
    return w->minimumSizeHint().expandedTo(w->minimumSize()).expandedTo(QSize(0, 0));
}

} // namespace

Rolagem::Rolagem(QWidget* janela) {
    setObjectName(QStringLiteral("orv_rolagem"));
    setFrameShape(QFrame::NoFrame);
    setWidget(janela);
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(janela);
    // Without bars until an arrangement makes it smaller: a window never
    // scrolls in ordinary use.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void Rolagem::libera() {
    if (m_livre) return;
    m_livre = true;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    updateGeometry();
}

QSize Rolagem::sizeHint() const {
    const QWidget* w = widget();
    return w ? w->sizeHint().expandedTo(minimo_da_janela(w)) : QScrollArea::sizeHint();
}

QSize Rolagem::minimumSizeHint() const {
    const QWidget* w = widget();
    if (!w || m_livre) return QScrollArea::minimumSizeHint();
    return minimo_da_janela(w);
}

void Rolagem::ajusta() {
    QWidget* w = widget();
    if (!w) return;
    const QSize min = minimo_da_janela(w);
    const QSize todo = maximumViewportSize();
    if (!m_livre) {
        const QSize tamanho = todo.expandedTo(min);
        if (w->size() != tamanho) w->resize(tamanho);
        return;
    }
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool largura = min.width() > todo.width();
    bool altura = min.height() > todo.height();
    // A bar on one side takes room from the other, so the second side is tested again. With a room
    // of 400x300, a bar of 15 and a minimum of 500x290, the horizontal bar leaves 285 of height,
    // so the vertical bar is needed too.
    if (largura && !altura) altura = min.height() > todo.height() - barra;
    if (altura && !largura) largura = min.width() > todo.width() - barra;
    const QSize vista(todo.width() - (altura ? barra : 0), todo.height() - (largura ? barra : 0));
    const QSize tamanho = vista.expandedTo(min);
    if (w->size() != tamanho) w->resize(tamanho);
}

void Rolagem::keyPressEvent(QKeyEvent* e) {
    e->ignore();
}

void Rolagem::closeEvent(QCloseEvent* e) {
    // The window decides: when its close() answers false, the sub-window stays open.
    if (widget() && !widget()->close()) e->ignore();
    else e->accept();
}

void Rolagem::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    ajusta();
}

Rolagem* rolagem_de(const QMdiSubWindow* sub) {
    return sub ? dynamic_cast<Rolagem*>(sub->widget()) : nullptr;
}

} // namespace orv::ui
