#pragma once
// Window effects of the print engine: a window vanishing tile by tile
// (clsWndEffects), and a stopwatch that shows the seconds elapsed (clsTimeIt).
#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <vector>

class QWidget;

namespace orv::labels {

class clsWndEffects {
public:
    // Cuts the window's area into wCount x hCount tiles that shrink step by
    // step towards the top-left corner of their cells (ShowOrHide 1 hides;
    // other values do nothing). Each step waits 10 ms, sets the window's mask
    // and lets pending events run. The window is never hidden or moved.
    void HideOrShowRect(QWidget* window, int wCount, int hCount, int ShowOrHide, int Step_);
    // The mask is given to the window at once, so there is nothing to release:
    // answers 0.
    int32_t DeleteObj() { return 0; }
    // The tile widths and heights of the steps, for a window W x H pixels.
    static std::vector<std::pair<int, int>> steps(int W, int H, int wCount, int hCount, int Step_);
    const QRegion& LastRegion() const { return m_last; }
private:
    QRegion m_last;
};

// The caption animation of a window opening or closing: an outline moving
// from one screen rectangle to another (an empty rectangle is the screen's
// top-left corner).
void animateCaption(const QRect& from, const QRect& to);
// The two legs of the preview's closing: the window's rectangle moved by
// half the free screen space to a third of its size at three quarters of the
// screen's width and two thirds of its height, then into the empty rectangle.
std::vector<std::pair<QRect, QRect>> closingAnimation(const QRect& window, const QSize& screen);
// Where the print dialog's opening animation ends: its rectangle moved by
// half the free screen space.
QRect openingTarget(const QRect& dialog, const QSize& screen);

class clsTimeIt {
public:
    void Start();
    // Shows the seconds since Start in a message box with an OK button.
    void TimeIt();
    double elapsedSeconds() const;
private:
    int64_t m_startTicks = 0;
};

} // namespace orv::labels
