/*
 * Keeps a print job's page settings in step with the printer. The setters check a value and throw
 * on a bad one before storing anything; orientation and page size also pass through
 * ApplyPageSetup, which pushes them to the printer and refreshes the page measures and the margin
 * limit. Width and height are only stored when set, so for user-defined paper (256) they must be
 * given before the page set-up runs.
 */
#include "labels/regras/trabalho_impressao.h"

#include <cmath>

namespace orv::labels {

namespace {
[[noreturn]] void rotulixRange(const QString& text) { throw RotulixError(kErrSubscript, text); }
// A single-precision number in its default text form ("84", "86.36").
QString rotulixSingleText(float v) { return QString::number(double(v), 'g', 7); }
} // namespace

// A copy count outside 1 to 999 becomes 1, so a printer reporting 0 still gives a valid job. The
// result of the set-up is ignored: a refused step does not stop construction.
clsPrint::clsPrint(PrinterPort& printer) : m_printer(printer) {
    m_orientation = printer.orientation();
    m_pageSize = printer.paperSize();
    const int c = printer.copies();
    m_copies = int16_t(c >= 1 && c <= 999 ? c : 1);
    ApplyPageSetup(m_pageSize, m_orientation);
}

clsPrint::~clsPrint() {
    ElementQueue.release();
    PageList.clear();
}

void clsPrint::setCopies(int v) {
    if (v < 1 || v > 999) rotulixRange(QStringLiteral("Valid range is from 1 to 999"));
    m_copies = int16_t(v);
}
void clsPrint::setFromPage(int v) {
    if (v < 0 || v > 999) rotulixRange(QStringLiteral("Valid range is from 0 to 999"));
    m_fromPage = int16_t(v);
}
void clsPrint::setToPage(int v) {
    if (v < 0 || v > 999) rotulixRange(QStringLiteral("Valid range is from 0 to 999"));
    m_toPage = int16_t(v);
}
void clsPrint::setRange(int v) {
    if (v < 0 || v > 2) rotulixRange(QStringLiteral("Valid range is from 0 to 2"));
    m_range = v;
}
void clsPrint::setOrientation(int v) {
    if (v != 1 && v != 2) rotulixRange(QStringLiteral("Valid value is 1 or 2"));
    if (ApplyPageSetup(m_pageSize, v)) m_orientation = v;
}
void clsPrint::setPageSize(int v) {
    if (ApplyPageSetup(v, m_orientation)) m_pageSize = v;
}

void clsPrint::checkMargin(float v) const {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(v >= 0 && v <= m_maxMargin))
        rotulixRange(QStringLiteral("Valid range is from 0 to ") + rotulixSingleText(m_maxMargin));
}
void clsPrint::setLeftMargin(float v) { checkMargin(v); m_left = v; }
void clsPrint::setRightMargin(float v) { checkMargin(v); m_right = v; }
void clsPrint::setTopMargin(float v) { checkMargin(v); m_top = v; }
void clsPrint::setBottomMargin(float v) { checkMargin(v); m_bottom = v; }

void clsPrint::setWidth(float v) {
    if (!(v > 0)) rotulixRange(QStringLiteral("Width should be greater than 0."));
    m_width = v;
}
void clsPrint::setHeight(float v) {
    if (!(v > 0)) rotulixRange(QStringLiteral("Height should be greater than 0."));
    m_height = v;
}

// Orientation goes first because the page measures read back depend on it. Each step runs whatever
// the earlier ones gave, and a single failure makes the result false.
bool clsPrint::ApplyPageSetup(int paperSize, int orientation) {
    bool ok = true;
    auto step = [&ok](auto&& f) {
        try {
            if (!f()) ok = false;
        } catch (const std::exception&) {
            // A setting the printer refuses with an error counts as not
            // applied, as one it refuses with false; the other settings still go.
            ok = false;
        }
    };
    constexpr double twipsPerMM = 1440.0 / 25.4;
    step([&] { return orientation >= -32768 && orientation <= 32767 && m_printer.setOrientation(orientation); });
    if (paperSize == 256) {
        step([&] {
            const double w = std::nearbyint(double(m_width) * twipsPerMM);
            const double h = std::nearbyint(double(m_height) * twipsPerMM);
            // Sizes are rounded to whole twips: 100 mm gives 5669. A side that rounds to 0 is
            // refused before it reaches the printer.
            if (!(w > 0 && h > 0)) return false;
            return m_printer.setUserSizeTwips(long(w), long(h));
        });
    } else {
        step([&] { return paperSize >= -32768 && paperSize <= 32767 && m_printer.setPaperSize(paperSize); });
        step([&] {
            m_height = float(std::nearbyint(m_printer.heightTwips()) / twipsPerMM);
            return true;
        });
        step([&] {
            m_width = float(std::nearbyint(m_printer.widthTwips()) / twipsPerMM);
            return true;
        });
    }
    step([&] {
        m_printableHeight = float(m_printer.printableHeightMM());
        m_printableWidth = float(m_printer.printableWidthMM());
        return true;
    });
    // The limit is 40% of the shorter side: 84 mm for a 210 by 297 page. Larger margins are cut
    // down to it, smaller ones stay.
    m_maxMargin = m_width > m_height ? 0.4f * m_height : 0.4f * m_width;
    for (float* m : {&m_left, &m_top, &m_right, &m_bottom})
        if (*m > m_maxMargin) *m = m_maxMargin;
    return ok;
}

} // namespace orv::labels
