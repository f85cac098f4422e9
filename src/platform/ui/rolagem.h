#pragma once
// The scroll area a child window lies in, inside its sub-window of the work
// area (the form registry puts every child window in one). It asks for the
// window's own sizes, so that a sub-window is never smaller than its
// window's layout; only an arrangement of the windows (tiling) may make it
// smaller (Forms::permiteMenor), and what does not fit then scrolls, the
// window keeping its layout's minimum inside. Keys are left to the window
// and the sub-window as before (the area scrolls by its bars and the
// wheel); the focus goes to the window.
#include <QScrollArea>

class QMdiSubWindow;

namespace orv::ui {

class Rolagem : public QScrollArea {
public:
    // Holds `janela`, the window of a sub-window.
    explicit Rolagem(QWidget* janela);

    // Whether an arrangement made it smaller than its window.
    bool livre() const { return m_livre; }
    // Made smaller by an arrangement: the window scrolls from now on.
    void libera();
    // The window fills the area's view, never under its layout's minimum;
    // once made smaller by an arrangement, what passes the view scrolls,
    // the bars taking their room.
    void ajusta();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The user closing the sub-window closes the window (its Unload).
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool m_livre = false;
};

// The scroll area that holds the window of `sub`; nullptr when it has none.
Rolagem* rolagem_de(const QMdiSubWindow* sub);

} // namespace orv::ui
