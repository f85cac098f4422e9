/*
 * Keeps a menu picture in memory and changes it step by step, so whatever was drawn last stays
 * until something draws over it. The null state of `imagem` is shared by all the steps:
 * redimensiona creates or drops the image, and each later drawing step returns at once while there
 * is none. Painters are opened per call and closed on return, so no step depends on pen, clip or
 * font left by another.
 */
#include "shell/superficie_menu.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace orv::shell {

namespace cores_menu {
QColor sombra() { return QColor(128, 128, 128); }
QColor texto_botao() { return QColor(0, 0, 0); }
QColor face() { return QColor(192, 192, 192); }
QColor luz() { return QColor(223, 223, 223); }
QColor realce() { return QColor(255, 255, 255); }
QColor sombra_escura() { return QColor(0, 0, 0); }
} // namespace cores_menu

// ---------------------------------------------------------------- Superficie

void Superficie::redimensiona(int w, int h) {
    // An empty size drops the image rather than keeping an old one, which turns the later drawing
    // calls into no-ops until a real size comes.
    if (w <= 0 || h <= 0) {
        imagem = QImage();
        return;
    }
    imagem = QImage(w, h, QImage::Format_RGB32);
    imagem.fill(fundo);
}

void Superficie::limpa() {
    if (temContexto()) imagem.fill(fundo);
}

int Superficie::larguraTexto(const QString& t) const {
    return QFontMetrics(fonte).horizontalAdvance(t);
}

int Superficie::alturaTexto() const {
    return QFontMetrics(fonte).height();
}

void Superficie::copia(const Superficie& origem, int sx, int sy, int w, int h, int dx, int dy) {
    if (!temContexto() || !origem.temContexto() || w <= 0 || h <= 0) return;
    const QImage bloco = origem.imagem.copy(sx, sy, w, h);   // a copy: the source may be this image
    QPainter p(&imagem);
    // Source mode overwrites the target pixels instead of blending with what was there.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(dx, dy), bloco);
}

void Superficie::move_linhas(int de, int altura, int para) {
    if (!temContexto() || altura <= 0) return;
    const int h = imagem.height();
    // The range k0 to k1 holds the rows that lie inside the image both before and after the move.
    // With h = 100, de = -3, altura = 10 and para = 5, k0 is 3 and k1 is 10, so rows 0 to 6 go to
    // rows 8 to 14.
    const int k0 = std::max({0, -de, -para});
    const int k1 = std::min({altura, h - de, h - para});
    if (k1 <= k0) return;
    const qsizetype bpl = imagem.bytesPerLine();
    uchar* base = imagem.bits();
    // Source and target rows usually overlap in a short scroll, which memmove allows and memcpy
    // does not.
    std::memmove(base + (para + k0) * bpl, base + (de + k0) * bpl, size_t(k1 - k0) * size_t(bpl));
}

void Superficie::escreve(const QString& t, int x, int y, const QColor& cor, const std::optional<Retangulo>& recorte) {
    if (!temContexto() || t.isEmpty()) return;
    QPainter p(&imagem);
    p.setFont(fonte);
    p.setPen(cor);
    if (recorte) p.setClipRect(QRect(recorte->Left, recorte->Top, recorte->largura(), recorte->altura()));
    // drawText takes the baseline, so the ascent is added to make y the top of the text.
    p.drawText(QPoint(x, y + QFontMetrics(fonte).ascent()), t);
}

void Superficie::preenche(int x1, int y1, int x2, int y2, const QColor& cor) {
    if (!temContexto()) return;
    QPainter p(&imagem);
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized(), cor);
}

void Superficie::linha(int x1, int y1, int x2, int y2, const QColor& cor) {
    // As the window system draws a line: the end point is left out.
    if (!temContexto()) return;
    QPainter p(&imagem);
    if (x1 == x2) {
        // A line from y = 10 to y = 5 fills rows 6 to 10: the start is drawn and the end is not,
        // hence the + 1 when going backwards.
        if (y1 < y2) p.fillRect(QRect(x1, y1, 1, y2 - y1), cor);
        else if (y1 > y2) p.fillRect(QRect(x1, y2 + 1, 1, y1 - y2), cor);
    } else if (y1 == y2) {
        if (x1 < x2) p.fillRect(QRect(x1, y1, x2 - x1, 1), cor);
        else p.fillRect(QRect(x2 + 1, y1, x1 - x2, 1), cor);
    } else {
        p.setPen(cor);
        p.drawLine(x1, y1, x2, y2);
    }
}

void Superficie::borda(const Retangulo& r0, int bordas, int lados) {
    if (!temContexto()) return;
    QPainter p(&imagem);
    Retangulo r = r0;
    // Draws a ring one pixel wide on the chosen sides, then shrinks r on those sides so that the
    // next ring falls just inside it. Top and left stop one pixel short where they meet right and
    // bottom, which leaves those corners in the lower colour.
    auto anel = [&](const QColor& cima_esq, const QColor& baixo_dir) {
        if (r.Right <= r.Left || r.Bottom <= r.Top) return;
        if (lados & BF_BOTTOM) p.fillRect(QRect(r.Left, r.Bottom - 1, r.largura(), 1), baixo_dir);
        if (lados & BF_RIGHT) p.fillRect(QRect(r.Right - 1, r.Top, 1, r.altura()), baixo_dir);
        if (lados & BF_TOP) p.fillRect(QRect(r.Left, r.Top, r.largura() - ((lados & BF_RIGHT) ? 1 : 0), 1), cima_esq);
        if (lados & BF_LEFT) p.fillRect(QRect(r.Left, r.Top, 1, r.altura() - ((lados & BF_BOTTOM) ? 1 : 0)), cima_esq);
        if (lados & BF_LEFT) ++r.Left;
        if (lados & BF_TOP) ++r.Top;
        if (lados & BF_RIGHT) --r.Right;
        if (lados & BF_BOTTOM) --r.Bottom;
    };
    if (bordas & BDR_RAISEDOUTER) anel(cores_menu::luz(), cores_menu::sombra_escura());
    else if (bordas & BDR_SUNKENOUTER) anel(cores_menu::sombra(), cores_menu::realce());
    if (bordas & BDR_RAISEDINNER) anel(cores_menu::realce(), cores_menu::sombra());
    else if (bordas & BDR_SUNKENINNER) anel(cores_menu::sombra_escura(), cores_menu::luz());
    // The fill covers only what the rings left: with EDGE_RAISED on all sides, two pixels are kept
    // free along each edge.
    if ((lados & BF_MIDDLE) && r.Right > r.Left && r.Bottom > r.Top)
        p.fillRect(QRect(r.Left, r.Top, r.largura(), r.altura()), cores_menu::face());
}

void Superficie::desenha_figura(const QImage& fig, int x, int y, int w, int h) {
    if (!temContexto() || fig.isNull()) return;
    QPainter p(&imagem);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Without a positive width and height the figure keeps its own size.
    if (w > 0 && h > 0) p.drawImage(QRect(x, y, w, h), fig);
    else p.drawImage(QPoint(x, y), fig);
}

} // namespace orv::shell
