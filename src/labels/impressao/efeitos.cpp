/*
 * Plays the print engine's small window effects and measures elapsed time. HideOrShowRect asks
 * steps for the shrinking tile sizes and sets a mask for each, while closingAnimation and
 * openingTarget only compute rectangles that animateCaption can then play. The effects run
 * synchronously, with short sleeps, and let pending events run between frames, so other handlers
 * may execute during an animation.
 */
#include "labels/impressao/efeitos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QWidget>
#include <cmath>

#include "platform/ui/dialogs.h"

namespace orv::labels {

// A window of 100 x 50 cut into 10 x 10 tiles with step 5 starts from cells of 11 x 6 and yields
// (11,6), (6,3), (1,1). The added 1 makes the tiles cover the remainder of the integer division;
// the height follows the width by the cell's ratio. The sign of Step_ does not matter, and zero,
// which would loop forever, gives an empty list.
std::vector<std::pair<int, int>> clsWndEffects::steps(int W, int H, int wCount, int hCount, int Step_) {
    std::vector<std::pair<int, int>> out;
    if (wCount < 1 || hCount < 1 || Step_ == 0) return out;
    const int cw = W / wCount + 1, ch = H / hCount + 1;
    const float r = float(cw) / float(ch);
    const int s = std::abs(Step_);
    for (int k = cw; k >= 0; k -= s) out.emplace_back(k, int(std::nearbyint(double(k) / double(r))));
    return out;
}

void clsWndEffects::HideOrShowRect(QWidget* window, int wCount, int hCount, int ShowOrHide, int Step_) {
    if (!window || ShowOrHide != 1) return;
    const QRect frame = window->frameGeometry();
    const int W = frame.width(), H = frame.height();
    // The cell size must match the one in steps, or the first mask would leave gaps between the
    // tiles.
    const int cw = wCount >= 1 ? W / wCount + 1 : 1, ch = hCount >= 1 ? H / hCount + 1 : 1;
    for (const auto& [k, h] : steps(W, H, wCount, hCount, Step_)) {
        QRegion region;
        for (int i = 1; i <= hCount; ++i)
            for (int j = 1; j <= wCount; ++j)
                if (k > 0 && h > 0) region += QRect((j - 1) * cw, (i - 1) * ch, k, h);
        QThread::msleep(10);
        m_last = region;
        // An empty mask would show the whole window: a 1-pixel corner stands for nothing.
        window->setMask(region.isEmpty() ? QRegion(0, 0, 1, 1) : region);
        QCoreApplication::processEvents();
    }
}

namespace {
// Half the free space, as the window functions take it: the difference
// rounded (halves to even), then halved toward zero.
int rotulixHalfFree(int screen, int size) { return int(std::nearbyint(double(screen - size))) / 2; }
} // namespace

std::vector<std::pair<QRect, QRect>> closingAnimation(const QRect& window, const QSize& screen) {
    const int w = window.width(), h = window.height();
    const QRect R = window.translated(rotulixHalfFree(screen.width(), w), rotulixHalfFree(screen.height(), h));
    const int left = int(std::nearbyint(screen.width() * 0.75));
    const int top = int(std::nearbyint(screen.height() * (2.0 / 3.0)));
    // The corners are inclusive, hence the -1. On a 1024 x 768 screen a 300 x 200 window shrinks
    // to 100 x 66 with its corner at (768, 512).
    const QRect S(QPoint(left, top), QPoint(left + w / 3 - 1, top + h / 3 - 1));
    return {{R, S}, {S, QRect()}};
}

QRect openingTarget(const QRect& dialog, const QSize& screen) {
    return dialog.translated(rotulixHalfFree(screen.width(), dialog.width()),
                             rotulixHalfFree(screen.height(), dialog.height()));
}

void animateCaption(const QRect& from, const QRect& to) {
    QWidget outline(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    outline.setAttribute(Qt::WA_ShowWithoutActivating);
    outline.setStyleSheet(QStringLiteral("background: palette(highlight);"));
    const QRect a = from.isNull() ? QRect(0, 0, 1, 1) : from;
    const QRect b = to.isNull() ? QRect(0, 0, 1, 1) : to;
    constexpr int steps = 6;
    // Seven frames, from t = 0 to t = 1, so both the start and the end rectangle are drawn.
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
        // The height is kept between 1 and 20 pixels, so the outline stays a caption-like strip
        // however tall the window is.
        outline.setGeometry(mix(a.left(), b.left()), mix(a.top(), b.top()), std::max(1, mix(a.width(), b.width())),
                            std::max(1, std::min(20, mix(a.height(), b.height()))));
        if (i == 0) outline.show();
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

namespace {
int64_t rotulixTicks() { return int64_t(int32_t(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFF)); }
} // namespace

void clsTimeIt::Start() { m_startTicks = rotulixTicks(); }

double clsTimeIt::elapsedSeconds() const { return double(rotulixTicks() - m_startTicks) / 1000.0; }

void clsTimeIt::TimeIt() { ui::MsgBox(QString::number(elapsedSeconds())); }

} // namespace orv::labels
