#pragma once
// The print preview of the label print job: one page at a time as a picture
// of the whole sheet, with a zoom list, page navigation, scroll bars, keys,
// drag scrolling, a go-to box, an information box and printing. Positions
// inside the window are screen millimetres (the screen's logical dots per
// inch ÷ 25.4), so a zoom of 100 % shows the paper at its nominal size.
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace orv::labels {

class clsPrint;

// The page picture: keeps what was drawn on it and repaints from it.
class PreviewPage : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPage(QWidget* parent);
    QImage image;
protected:
    void paintEvent(QPaintEvent*) override;
};

class frmPreview : public ui::Form {
    Q_OBJECT
public:
    explicit frmPreview(clsPrint& job);
    void Form_Load() override;
    void Form_Unload() override;

    QWidget* tbToolBar;
    QLineEdit* txtStatus;
    QLineEdit* txtGoto;
    QComboBox* cboZoom;
    QPushButton* cmdClose;
    QScrollBar* HS;
    QScrollBar* VS;
    QWidget* picContainer;
    PreviewPage* picPage;
    QPixmap picLogo;
    // The toolbar button of a key ("first", "previous", "next", "last",
    // "goto", "print", "info").
    QToolButton* button(const QString& key) const;

    bool LayoutReady = false;
    bool Dragging = false;
    float DragAnchorX = 0, DragAnchorY = 0;
    int16_t CurrentPage = 1;
    int16_t PageCount = 0;
    float ShownZoom = 0;
    int16_t ShownPage = 0;
    float ShownWidth = 0, ShownHeight = 0;
    float PaperWidth = 0, PaperHeight = 0;
    int32_t PrintableOffsetX = 0, PrintableOffsetY = 0;
    int renders = 0;          // pages drawn so far (the redraw cache at work)
    float zoomFactor = 0;     // the factor of the last layout

    void LayoutPass();
    void ShowCurrentPage();
    void tbToolBar_ButtonClick(const QString& key);
    void AnimateClosing();
    void HorizontalMove();
    void VerticalMove();
    // The window's key handler; true when the key is swallowed.
    bool handleKey(int key, Qt::KeyboardModifiers mods);
    // The information box's text.
    QString infoText() const;
    // Screen millimetres and pixels.
    double pxPerMM() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void placeInContainer(QWidget* w, double leftMM, double topMM);
    clsPrint& m_job;
    bool m_unloaded = false;
    QList<QToolButton*> m_buttons;
};

} // namespace orv::labels
