#include "shell/arranjo_janelas.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QStyle>

#include "platform/ui/form.h"

namespace orv::shell {

namespace {

// A window of a fixed size (the side menu) keeps its place in every
// arrangement; the others are arranged beside it.
bool tamanho_fixo(const QMdiSubWindow* s) { return s->minimumSize() == s->maximumSize(); }

bool mostrada(const QMdiSubWindow* s) { return s->isVisible() && !s->isMinimized(); }

QList<QMdiSubWindow*> janelas_arranjaveis(QMdiArea* area) {
    QList<QMdiSubWindow*> r;
    for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder))
        if (mostrada(s) && !tamanho_fixo(s)) r << s;
    return r;
}

// The part of the area the arranged windows share: the visible area less
// the strip a window of a fixed size holds at its left edge.
QRect lugar_do_arranjo(QMdiArea* area) {
    QRect r = area->viewport()->rect();
    for (QMdiSubWindow* s : area->subWindowList())
        if (mostrada(s) && tamanho_fixo(s) && s->x() <= r.left() && s->geometry().right() < r.center().x())
            r.setLeft(s->geometry().right() + 1);
    return r;
}

// The windows in a cascade, the active one last (on top), each a title bar
// lower and to the right of the one under it, at its own size no larger
// than their part of the area. A window that would pass the area's right or bottom edge
// at its step is made smaller, down to its layout's minimum, and moved back
// so that it shows whole.
void cascata(QMdiArea* area) {
    const QList<QMdiSubWindow*> js = janelas_arranjaveis(area);
    if (js.isEmpty()) return;
    QMdiSubWindow* ativa = area->activeSubWindow();
    QList<QMdiSubWindow*> ordem;
    for (QMdiSubWindow* s : js)
        if (s != ativa) ordem << s;
    if (js.contains(ativa)) ordem << ativa;
    const QRect lugar_livre = lugar_do_arranjo(area);
    const QSize visivel = lugar_livre.size();
    for (int i = 0; i < ordem.size(); ++i) {
        QMdiSubWindow* s = ordem[i];
        if (s->isMaximized()) s->showNormal();
        const int passo = s->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, s);
        const QPoint degrau(i * passo, i * passo);
        const QSize minimo = s->minimumSizeHint().expandedTo(s->minimumSize()).boundedTo(visivel);
        // A window a tiling made smaller gets back the size it asks for.
        QSize tamanho = s->size().expandedTo(s->sizeHint()).boundedTo(visivel);
        tamanho = tamanho.boundedTo(visivel - QSize(degrau.x(), degrau.y())).expandedTo(minimo);
        const QPoint lugar(qBound(0, degrau.x(), qMax(0, visivel.width() - tamanho.width())),
                           qBound(0, degrau.y(), qMax(0, visivel.height() - tamanho.height())));
        s->setGeometry(QRect(lugar + lugar_livre.topLeft(), tamanho));
        s->raise();
    }
    if (ativa && js.contains(ativa)) area->setActiveSubWindow(ativa);
}

// Tiles the child windows side by side (columns) or one above the other
// (rows), each taking an equal share of their part of the area. A window whose layout
// does not fit its share is shown at the share's size and scrolls.
void lado_a_lado(QMdiArea* area, bool colunas) {
    const QList<QMdiSubWindow*> js = janelas_arranjaveis(area);
    if (js.isEmpty()) return;
    QMdiSubWindow* ativa = area->activeSubWindow();
    const QRect r = lugar_do_arranjo(area);
    const int n = int(js.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* s = js[i];
        if (s->isMaximized()) s->showNormal();
        ui::Forms::permiteMenor(s);
        if (colunas) {
            const int x0 = r.width() * i / n, x1 = r.width() * (i + 1) / n;
            s->setGeometry(r.left() + x0, r.top(), x1 - x0, r.height());
        } else {
            const int y0 = r.height() * i / n, y1 = r.height() * (i + 1) / n;
            s->setGeometry(r.left(), r.top() + y0, r.width(), y1 - y0);
        }
    }
    if (ativa && js.contains(ativa)) area->setActiveSubWindow(ativa);
}

} // namespace

void define_estado_janelas(Qt::WindowState estado, ui::Form* excluida) {
    for (ui::Form* f : ui::Forms::openForms()) {
        if (!f || f == excluida) continue;
        QWidget* moldura = f->frame();
        if (!moldura) continue;
        if (moldura->isVisible()) {
            if (estado == Qt::WindowMinimized) moldura->showMinimized();
            else moldura->showNormal();
        } else {
            // Hidden windows stay hidden; only their state changes.
            moldura->setWindowState(estado);
        }
    }
}

void arranja(Arranjo a, ui::Form* excluida) {
    QMdiArea* area = ui::Forms::mdiArea();
    switch (a) {
    case Arranjo::Cascata:
        if (area) cascata(area);
        break;
    case Arranjo::LadoALado:
        if (area) lado_a_lado(area, true);
        break;
    case Arranjo::Horizontal:
        if (area) lado_a_lado(area, false);
        break;
    case Arranjo::RestaurarTudo:
        define_estado_janelas(Qt::WindowNoState, excluida);
        break;
    case Arranjo::MinimizarTudo:
        define_estado_janelas(Qt::WindowMinimized, excluida);
        break;
    }
}

} // namespace orv::shell
