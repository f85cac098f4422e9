#include "labels/impressao/efeitos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QWidget>
#include <cmath>

#include "platform/ui/dialogs.h"

namespace orv::labels {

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
int64_t rotulixTicks() { return int64_t(int32_t(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFF)); }
} // namespace

void clsTimeIt::Start() { m_startTicks = rotulixTicks(); }

double clsTimeIt::elapsedSeconds() const { return double(rotulixTicks() - m_startTicks) / 1000.0; }

void clsTimeIt::TimeIt() { ui::MsgBox(QString::number(elapsedSeconds())); }

} // namespace orv::labels
