#pragma once
// The two small progress windows of the print engine: the pagination status
// at the corner of the screen where the clock lies ("Making" and the page
// being made), and the animated logo that plays in the top right corner of
// the screen while the preview's information box is open.
#include <QImage>
#include <QPixmap>
#include <QPointer>

#include "platform/ui/form.h"

class QLabel;
class QTimer;

namespace orv::labels {

class frmPaginateStatus : public ui::Form {
    Q_OBJECT
public:
    frmPaginateStatus();
    QLabel* lbl;
    QLabel* lblStatus;
    // Writes the status text and repaints it at once; the first write creates
    // and shows the window.
    static void setStatus(const QString& text);
    // Closes the window when it is open.
    static void close();
    static frmPaginateStatus* instance();
};

class frmAnimatedLogo : public ui::Form {
    Q_OBJECT
public:
    frmAnimatedLogo();
    // Starts (or restarts) the animation of the picture: angles and speed in degrees.
    static void LoadLogo(int16_t AngleX, int16_t AngleY, int16_t Speed, const QPixmap& PictureLogo);
    // Stops the animation and closes the window.
    static void UnloadLogo();
    static frmAnimatedLogo* instance();

    bool blnWinVis = false;
    int16_t AngleX = 0, AngleY = 0, Speed = 0;
    int LogoLeft = 0, LogoTop = 0;
    QTimer* tmrLogo;
    void tmrLogo_Timer();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_logo;
};

} // namespace orv::labels
