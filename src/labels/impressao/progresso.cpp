/*
 * Shows two small windows that do not take the focus: a status text over a corner of the screen
 * and a turning logo at the top right. Each kind has one slot for its live window, which the
 * static calls fill and clear. setStatus() creates its window on demand and repaints at once,
 * while the logo runs on a timer whose ticks show or hide it and advance its angles.
 */
#include "labels/impressao/progresso.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace orv::labels {

namespace {
// The QPointer turns null if the form is destroyed elsewhere, so instance() does not return a
// dangling pointer.
QPointer<frmPaginateStatus>& rotulixStatusSlot() {
    static QPointer<frmPaginateStatus> w;
    return w;
}
QPointer<frmAnimatedLogo>& rotulixLogoSlot() {
    static QPointer<frmAnimatedLogo> w;
    return w;
}
QRect rotulixScreenArea(bool available) {
    if (QScreen* s = QGuiApplication::primaryScreen()) return available ? s->availableGeometry() : s->geometry();
    return QRect(0, 0, 1024, 768);
}
} // namespace

// -- pagination status -------------------------------------------------------------

frmPaginateStatus::frmPaginateStatus() : ui::Form(QStringLiteral("frmPaginateStatus")) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(1575 / 15, 810 / 15);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(6.75);
    lbl = new QLabel(QStringLiteral("Making"), this);
    lbl->setObjectName(QStringLiteral("lbl"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    for (QLabel* l : {lbl, lblStatus}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFont(f);
    }
    // Laid over the corner of the screen where the clock lies.
    const QRect area = rotulixScreenArea(true);
    const QRect full = rotulixScreenArea(false);
    // Thickness of the bar at the top or bottom edge. On a 1920 x 1080 screen with 40 pixels
    // reserved below, h is 1079 - 1039 = 40 and the window lies at (1860, 1040). At 8 or less, as
    // with a bar at the side, the height of 54 from resize() is kept.
    const int h = std::max(area.top() - full.top(), full.bottom() - area.bottom());
    const int height = h > 8 ? h : this->height();
    const int width = 60;
    const bool bottom = full.bottom() - area.bottom() >= area.top() - full.top();
    setGeometry(full.right() - width + 1, bottom ? full.bottom() - height + 1 : full.top(), width, height);
    lbl->setGeometry(0, 0, width, height / 2);
    lblStatus->setGeometry(0, height / 2, width, height - height / 2);
}

frmPaginateStatus* frmPaginateStatus::instance() { return rotulixStatusSlot(); }

void frmPaginateStatus::setStatus(const QString& text) {
    auto& w = rotulixStatusSlot();
    if (!w) {
        w = new frmPaginateStatus();
        w->runLoad();
        w->show();   // without taking the focus
    }
    w->lblStatus->setText(text);
    // repaint() draws immediately; update() would wait for the event loop, which a busy caller may
    // not reach.
    w->lblStatus->repaint();
}

void frmPaginateStatus::close() {
    auto& w = rotulixStatusSlot();
    if (w) w->Unload();
    w = nullptr;
}

// -- animated logo -------------------------------------------------------------------

frmAnimatedLogo::frmAnimatedLogo() : ui::Form(QStringLiteral("frmAnimatedLogo")) {
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    tmrLogo = new QTimer(this);
    tmrLogo->setObjectName(QStringLiteral("tmrLogo"));
    tmrLogo->setInterval(100);
    connect(tmrLogo, &QTimer::timeout, this, &frmAnimatedLogo::tmrLogo_Timer);
}

frmAnimatedLogo* frmAnimatedLogo::instance() { return rotulixLogoSlot(); }

void frmAnimatedLogo::LoadLogo(int16_t AngleX, int16_t AngleY, int16_t Speed, const QPixmap& PictureLogo) {
    // Ends a logo already running, so that one window and one timer exist at a time. The new
    // window is first shown by a timer tick that finds the pointer outside the corner.
    UnloadLogo();
    auto& w = rotulixLogoSlot();
    w = new frmAnimatedLogo();
    w->AngleX = AngleX;
    w->AngleY = AngleY;
    w->Speed = Speed;
    w->m_logo = PictureLogo.toImage();
    const int W = w->m_logo.width(), H = w->m_logo.height();
    // The columns span 2 * W / 3.2 = 0.625 W, so two thirds of W is room enough: a logo 150 wide
    // on a 1920 screen starts at 1820 and reaches about 1914.
    w->LogoLeft = int(std::nearbyint(rotulixScreenArea(false).right() + 1 - W / 1.5));
    w->LogoTop = rotulixScreenArea(false).top();
    // The extra 10 pixels hold the vertical shift: paintEvent() places the columns 0 to 10 pixels
    // down.
    w->setGeometry(w->LogoLeft, w->LogoTop, W, H + 10);
    w->blnWinVis = false;
    w->tmrLogo->start();
}

void frmAnimatedLogo::UnloadLogo() {
    auto& w = rotulixLogoSlot();
    if (!w) return;
    w->tmrLogo->stop();
    w->Unload();
    w = nullptr;
}

void frmAnimatedLogo::tmrLogo_Timer() {
    const QPoint p = QCursor::pos();
    // The logo gives way to the pointer. Exactly on the corner's edge neither branch applies and
    // the window stays as it is.
    const bool inCorner = p.x() > LogoLeft && p.y() < LogoTop + m_logo.height();
    if (inCorner) {
        if (blnWinVis) hide();
        blnWinVis = false;
    } else if (!blnWinVis && (p.x() < LogoLeft || p.y() > LogoTop + m_logo.height())) {
        show();
        blnWinVis = true;
    }
    update();
    AngleX = int16_t(AngleX + Speed);
    AngleY = int16_t(AngleY + Speed);
    // Set back to 0 rather than wrapped: 355 with a Speed of 10 gives 0, not 5.
    if (AngleX >= 360 || AngleX <= -360) AngleX = 0;
    if (AngleY >= 360 || AngleY <= -360) AngleY = 0;
}

void frmAnimatedLogo::paintEvent(QPaintEvent*) {
    // The logo's columns spread along a cosine and lifted along a sine; the
    // window has its own transparency, so nothing of the screen is copied.
    QPainter p(this);
    const int W = m_logo.width(), H = m_logo.height();
    const float degFactor = float(3.14159265359 / 180.0);
    const float d = float(W) / 3.2f;
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Column n is turned n degrees beyond the base angle. Lower columns are painted later and
    // cover higher ones where they overlap. The step n = W is clamped to the last valid column,
    // and an empty logo draws nothing.
    for (int n = W; n >= 1; --n) {
        const float tx = degFactor * float(int16_t(AngleX + n));
        const float ty = degFactor * float(int16_t(AngleY + n));
        const int x = int(std::nearbyint(d * std::cos(tx) + d));
        const int y = int(std::nearbyint(5 * std::sin(ty) + 2.5));
        p.drawImage(QPoint(x, y + 2), m_logo, QRect(std::min(n, W - 1), 0, 1, H));
    }
}

} // namespace orv::labels
