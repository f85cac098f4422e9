#pragma once
// Painting shared by the flat controls' sources (not for windows).
#include <QPainter>
#include <QWidget>

#include "platform/ui/controles.h"

namespace orv::ui::pintura {

// The flat border, one pixel in `c`, around the whole control.
inline void desenha_borda(QWidget* w, const QColor& c) {
    QPainter p(w);
    p.setPen(c);
    p.setBrush(Qt::NoBrush);
    p.drawRect(w->rect().adjusted(0, 0, -1, -1));
}

// The field colours of the theme in use, given to a new control.
inline void cores_iniciais(QWidget* w) {
    defineCorFundo(w, corVb(tema().cor_fundo_texto));
    defineCorTexto(w, corVb(tema().cor_texto));
}

} // namespace orv::ui::pintura
