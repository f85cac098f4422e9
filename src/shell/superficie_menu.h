#pragma once
// The side menu's drawing surface: a retained image with the few drawing
// steps the menu needs (blocks copied from the image cache, rows moved for
// slides and scrolls, text, fills, lines and the classic 3D edges), in the
// classic system colours. A surface without an image behaves as a surface
// without a device context: every drawing step is skipped.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <optional>

namespace orv::shell {

// A rectangle as the window system keeps it: right and bottom outside.
struct Retangulo {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool contem(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    int altura() const { return Bottom - Top; }
    int largura() const { return Right - Left; }
    bool operator==(const Retangulo&) const = default;
};

// The classic system colours the menu is drawn in.
namespace cores_menu {
QColor sombra();        // button shadow: background, erased borders
QColor texto_botao();   // group captions
QColor face();          // button face
QColor luz();           // 3D light
QColor realce();        // button highlight
QColor sombra_escura(); // 3D dark shadow
}

// Edge kinds and sides of a drawn edge.
enum Borda : int {
    BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4, BDR_SUNKENINNER = 0x8,
    EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
    EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER
};
enum Lado : int {
    BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8,
    BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM, BF_MIDDLE = 0x800
};

// A drawing surface: the menu surface or the image cache.
class Superficie {
public:
    QImage imagem;              // null: no device context
    QFont fonte;
    bool visivel = true;
    QColor fundo = cores_menu::sombra();
    QColor cor_texto = cores_menu::texto_botao();

    bool temContexto() const { return !imagem.isNull(); }
    int W() const { return imagem.width(); }
    int H() const { return imagem.height(); }
    // A new image of this size filled with the background; 0 x 0 removes it.
    void redimensiona(int w, int h);
    void limpa();
    int larguraTexto(const QString& t) const;
    int alturaTexto() const;

    // Drawing (each is skipped without an image).
    // Copies the w x h block at (sx, sy) of `origem` to (dx, dy) of this one.
    void copia(const Superficie& origem, int sx, int sy, int w, int h, int dx, int dy);
    // Moves `altura` full-width rows starting at row `de` to row `para`.
    void move_linhas(int de, int altura, int para);
    // Text with its top-left corner at (x, y); `recorte` limits it.
    void escreve(const QString& t, int x, int y, const QColor& cor, const std::optional<Retangulo>& recorte = {});
    // Fills from (x1, y1) to (x2, y2), both corners included.
    void preenche(int x1, int y1, int x2, int y2, const QColor& cor);
    void linha(int x1, int y1, int x2, int y2, const QColor& cor);   // end point excluded
    void borda(const Retangulo& r, int bordas, int lados);
    void desenha_figura(const QImage& fig, int x, int y, int w = -1, int h = -1);
};

} // namespace orv::shell
