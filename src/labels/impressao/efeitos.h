#pragma once
// Window effects of the print engine: a window vanishing tile by tile
// (clsWndEffects), and a stopwatch that shows the seconds elapsed (clsTimeIt).
#include <QRegion>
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
