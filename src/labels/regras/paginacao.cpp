// Pagination of the label print job: walks the element queue, places a
// converted copy of each element on a page and keeps the pages in PageList.
#include <cmath>

#include "labels/regras/trabalho_impressao.h"

namespace orv::labels {

namespace {

// Tenths of a millimetre to whole device pixels, rounded up.
int16_t rotulixPx(int16_t tenths, float pixelsPerMM) {
    // The floor of the negated value is a ceiling once the sign is dropped: 5 tenths at 3.78
    // pixels per mm is 1.89, which gives 2, so a thin border does not vanish.
    const double v = std::fabs(std::floor(-(double(tenths) / 10.0) * double(pixelsPerMM)));
    if (v > 32767) raiseRotulix(kErrOverflow);
    return int16_t(v);
}

// Rounds halves to even, so 2.5 gives 2, and checks the range before the cast.
int16_t rotulixInt16(double v) {
    const double r = std::nearbyint(v);
    if (r > 32767 || r < -32768) raiseRotulix(kErrOverflow);
    return int16_t(r);
}

} // namespace

// Points follow the vertical resolution and millimetres the horizontal one; at 96 dpi they give
// about 1.333 and 3.78 pixels.
void clsPrint::SetDeviceScale(double dpiX, double dpiY) {
    PixelsPerPoint = float(dpiY / 72.0);
    PixelsPerMM = float(dpiX / 25.4);
}

void clsPrint::AddPage() {
    // Acts only when something has moved the position below the top margin, so repeated page
    // breaks do not pile up blank pages.
    if (!(m_y > m_top)) return;
    m_y = m_top;
    if (m_pageCount == 32767) raiseRotulix(kErrOverflow);
    ++m_pageCount;
    if (ViewPaginateStatus && paginateStatus) paginateStatus(m_pageCount);
    // On the first page of a new run this shrinks the list to one entry, and the next line empties
    // it, which drops the pages of an earlier run.
    PageList.resize(size_t(m_pageCount));
    PageList.back() = PageEntries{};
}

void clsPrint::forcePage() {
    // Nudges the position off the top margin so that AddPage does not ignore the request.
    if (m_y == m_top) m_y = m_y + 1.0f;
    AddPage();
}

// Places the two vertical ends of a box element (first, second as the element
// holds them) and moves the running position below it.
void clsPrint::placeBox(float& first, float& second, bool absolute) {
    // Absolute elements are only shifted by the top margin; they do not start a page, even past
    // the bottom.
    if (absolute) {
        first = first + m_top;
        second = second + m_top;
    } else {
        // Remembers which end was the upper one, so a sloping line keeps its direction after the
        // move.
        const bool firstIsUpper = first < second;
        const float u = firstIsUpper ? first : second;
        const float l = firstIsUpper ? second : first;
        const float len = l - u;
        float u2 = u, l2 = l;
        if (float(u + m_y) > m_bottomY) {
            // What passes the bottom carries over as an offset on the new page. With top 10,
            // bottom 280 and position 270, a box from 20 to 50 starts at 290, carries 10 and lands
            // at 20 to 50.
            u2 = float(u + m_y) - m_bottomY;
            l2 = u2 + len;
            forcePage();
        }
        if (float(l2 + m_y) > m_bottomY) {
            // The box starts on this page but does not end on it, so it moves whole to the top of
            // the next. One taller than a page is not split.
            u2 = 0;
            l2 = len;
            forcePage();
        }
        u2 = u2 + m_y;
        l2 = l2 + m_y;
        first = firstIsUpper ? u2 : l2;
        second = firstIsUpper ? l2 : u2;
    }
    // Set for absolute boxes too, so later relative elements follow from here, even if that is
    // higher up.
    m_y = std::max(first, second);
}

template <class T, class Extra>
void clsPrint::placeLabel(const T& l, Extra extra) {
    T e = l;
    // Wrapping travels in Align from here on, since WordWrap is cleared below.
    e.Align = l.WordWrap ? (l.Align | 16) : l.Align;
    e.BorderWidth = rotulixPx(l.BorderWidth, PixelsPerMM);
    e.Left = l.Left + m_left;
    e.Right = l.Right + m_left;
    e.PositionIsAbsolute = false;
    e.WordWrap = false;
    e.Tag.clear();
    extra(e);
    // Takes the flag from the source, because the copy's was just cleared. PageList.back() is read
    // only afterwards, as placing may have added a page.
    placeBox(e.Top, e.Bottom, l.PositionIsAbsolute);
    PageList.back().emplace_back(std::move(e));
}

// Splits a table into portions, one per page, each holding up to C blocks of w rows side by side.
// The title row, when there is one, is repeated in every portion.
void clsPrint::placeTable(const clsTableAttributes& t) {
    const bool F = t.FirstRowIsTitle;
    const float TH = t.TitleHeight, BH = t.BodyHeight;
    int C = t.TotalColumns;
    if (C < 1) throw RotulixError(kErrSubscript, QStringLiteral("A table needs at least one column block."));
    if (BH < 0) throw RotulixError(kErrSubscript, QStringLiteral("The body height of a table cannot be negative."));
    // The row count per page divides by this height.
    if (BH == 0) raiseRotulix(kErrDivisionByZero);
    const int n = t.Columns.Count();
    const int lo = 1, hi = t.TextArray.rows();
    const int N = F ? hi - lo : hi - lo + 1;
    // The last source row already placed; a title in row 1 counts as placed, so body rows start at
    // 2.
    int c = F ? lo : lo - 1;
    int placed = 0;
    int w = 0;
    float top = t.Top + (t.PositionIsAbsolute ? m_top : m_y);
    float space = m_printableHeight - top - m_bottom;
    if (F) space = space - TH;
    while (c < hi) {
        w = int(std::floor(space / BH));
        if (w < 1) {
            forcePage();
            space = m_usable;
            if (F) space = space - TH;
            top = m_top;
            if (space < 0)
                throw RotulixError(kErrSubscript, QStringLiteral("The table's title and the margins leave no room on a page."));
            w = int(std::floor(space / BH));
            // Forces one row even when the row is taller than the page; with none, the loop would
            // not advance.
            if (w == 0) w = 1;
        }
        const int rest = N - placed;
        if (w * C >= rest) {
            // The last portion is levelled, then unneeded blocks are dropped: 4 rows in 3 blocks
            // give w = 2, and since 2 blocks hold all 4, C becomes 2.
            w = (rest + C - 1) / C;
            while ((C - 1) * w >= rest) --C;
        }
        const int first = c + 1;
        const int last = std::min(c + w * C, hi);
        placed += last - first + 1;
        // Leaves no room, so the next pass starts a new page.
        space = 0;
        if (n >= 1) {
            clsTableAttributes e;
            e.FirstRowIsTitle = F;
            e.Left = t.Left + m_left;
            e.Top = top;
            e.TitleHeight = t.TitleHeight;
            e.TitleForeColor = t.TitleForeColor;
            e.TitleFontName = t.TitleFontName;
            e.TitleFontSize = t.TitleFontSize;
            e.TitleFontBold = t.TitleFontBold;
            e.TitleFontItalic = t.TitleFontItalic;
            e.TitleFontUnderline = t.TitleFontUnderline;
            e.TitleFontStrikethru = t.TitleFontStrikethru;
            e.TitleWordWrap = t.TitleWordWrap;
            e.BodyHeight = t.BodyHeight;
            e.BodyForeColor = t.BodyForeColor;
            e.BodyFontName = t.BodyFontName;
            e.BodyFontSize = t.BodyFontSize;
            e.BodyFontBold = t.BodyFontBold;
            e.BodyFontItalic = t.BodyFontItalic;
            e.BodyFontUnderline = t.BodyFontUnderline;
            e.BodyFontStrikethru = t.BodyFontStrikethru;
            e.BodyWordWrap = t.BodyWordWrap;
            e.TotalColumns = int16_t(C);
            e.ColumnSpacing = t.ColumnSpacing;
            e.CellSpacing = t.CellSpacing;
            e.BorderWidth = rotulixPx(t.BorderWidth, PixelsPerMM);
            e.BorderColor = t.BorderColor;
            for (int k = 1; k <= n - 1; ++k) {
                const clsColumnAttributes& col = t.Columns.Item(int16_t(k));
                e.Columns.Add(col.ColumnWidth, col.TitleAlign, col.BodyAlign);
            }
            // The last column is added with zero width and alignments instead of the source's own.
            e.Columns.Add(0, 0, 0);
            const int rows = (F ? 1 : 0) + (last - first + 1);
            e.TextArray = TextArray2D(n, rows);
            int r = 1;
            if (F) {
                for (int k = 1; k <= n; ++k) e.TextArray(k, 1) = t.TextArray(k, 1);
                ++r;
            }
            for (int src = first; src <= last; ++src, ++r)
                for (int k = 1; k <= n; ++k) e.TextArray(k, r) = t.TextArray(k, src);
            PageList.back().emplace_back(std::move(e));
        }
        c = last;
    }
    // Height of the last portion. With no body rows w is still 0, and only the title height is
    // added.
    m_y = top + float(w) * BH;
    if (F) m_y = m_y + TH;
}

// Rebuilds PageList from the queue in order; the margins, printable height and device scale must
// be set before, as positions and pixel widths are computed from them.
void clsPrint::Paginate() {
    if (ElementQueue.Count() < 1)
        throw RotulixError(kErrNoJob, QStringLiteral("There is no job for print, before you must create a job."));
    m_usable = m_printableHeight - m_top - m_bottom;
    m_bottomY = m_usable + m_top;
    m_pageCount = 0;
    // One unit below the top, so that AddPage creates page 1.
    m_y = m_top + 1.0f;
    AddPage();
    const int32_t count = ElementQueue.Count();
    for (int32_t i = 1; i <= count; ++i) {
        const QString entry = ElementQueue.Item(i);
        // An entry reads "kind/index": the first number picks the element list, the second the
        // position in it.
        const qsizetype slash = entry.indexOf(QLatin1Char('/'));
        const int kind = rotulixInt16(entry.left(slash).toDouble());
        const int16_t index = rotulixInt16(entry.mid(slash + 1).toDouble());
        switch (kind) {
        case kPoints: {
            const clsPointAttributes& p = Points.Item(index);
            if (p.PointArray.empty()) raiseRotulix(kErrSubscript);
            const float yp = p.PointArray.front().y;
            float offset;
            if (p.PositionIsAbsolute) {
                offset = m_top;
            } else if (float(yp + m_y) > m_bottomY) {
                // Computed before forcePage resets m_y. The first point alone decides the page,
                // and the whole set moves by this one offset.
                offset = m_y - m_bottomY + m_top;
                forcePage();
            } else {
                offset = m_y;
            }
            clsPointAttributes e;
            e.Color = p.Color;
            e.Size = rotulixPx(p.Size, PixelsPerMM);
            e.PointArray = p.PointArray;
            for (PointXY& pt : e.PointArray) {
                pt.x = pt.x + m_left;
                pt.y = pt.y + offset;
            }
            PageList.back().emplace_back(std::move(e));
            m_y = offset + yp;
            break;
        }
        case kLine: {
            const clsLineAttributes& l = Lines.Item(index);
            clsLineAttributes e;
            e.Color = l.Color;
            e.Size = rotulixPx(l.Size, PixelsPerMM);
            e.X1 = l.X1 + m_left;
            e.X2 = l.X2 + m_left;
            e.Y1 = l.Y1;
            e.Y2 = l.Y2;
            placeBox(e.Y1, e.Y2, l.PositionIsAbsolute);
            PageList.back().emplace_back(std::move(e));
            break;
        }
        case kRectangle: {
            const clsRectangleAttributes& r = Rectangles.Item(index);
            clsRectangleAttributes e;
            e.BorderColor = r.BorderColor;
            e.BorderWidth = rotulixPx(r.BorderWidth, PixelsPerMM);
            e.FillColor = r.FillColor;
            e.FillStyle = r.FillStyle;
            e.Left = r.Left + m_left;
            e.Right = r.Right + m_left;
            e.Top = r.Top;
            e.Bottom = r.Bottom;
            placeBox(e.Top, e.Bottom, r.PositionIsAbsolute);
            PageList.back().emplace_back(std::move(e));
            break;
        }
        case kLabel:
            placeLabel(Labels.Item(index), [](clsLabelAttributes&) {});
            break;
        case kLabelEx:
            placeLabel(LabelsEx.Item(index), [this](clsLabelExAttributes& e) {
                // Both character sizes use the vertical scale, which turns points into pixels.
                e.CharHeight = e.CharHeight * PixelsPerPoint;
                e.CharWidth = e.CharWidth * PixelsPerPoint;
            });
            break;
        case kImage: {
            const clsImageAttributes& im = Images.Item(index);
            float h;
            if (im.Height) {
                h = *im.Height;
            } else {
                if (!im.Image) raiseRotulix(kErrObjectNotSet);
                // Without a given height, the picture's own height, in hundredths of a millimetre,
                // is used.
                h = float(double(im.Image->Height()) / 100.0);
            }
            float t = im.Top;
            if (im.PositionIsAbsolute) {
                t = im.Top + m_top;
            } else {
                // Follows the same two steps as placeBox: first the top edge, then the whole
                // picture.
                if (float(t + m_y) > m_bottomY) {
                    t = float(t + m_y) - m_bottomY;
                    forcePage();
                }
                if (float(h + t + m_y) > m_bottomY) {
                    t = 0;
                    forcePage();
                }
                t = t + m_y;
            }
            clsImageAttributes e;
            e.Image = im.Image;
            e.Left = im.Left + m_left;
            e.Top = t;
            e.Width = im.Width;
            e.Height = im.Height;
            PageList.back().emplace_back(std::move(e));
            m_y = t + h;
            break;
        }
        case kTable:
            placeTable(Tables.Item(index));
            break;
        case kPageBreak:
            // Calls AddPage rather than forcePage, so a break at the top of a fresh page adds
            // nothing.
            AddPage();
            break;
        default:
            break;
        }
    }
    // Pages count from 1, so 0 marks the end of the run.
    if (ViewPaginateStatus && paginateStatus) paginateStatus(0);
}

} // namespace orv::labels
