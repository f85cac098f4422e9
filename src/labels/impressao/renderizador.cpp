/*
 * Draws one page of a label job through a QPainter. Stored lengths are first zoomed and shifted by
 * RotulixUnits, then turned from millimetres into device pixels by RotulixTarget. RenderPage sends
 * two passes of records through rotulixDrawRecord, the repeats and then the entries of the page,
 * and u.repeat tells the helpers which units and rules apply. What is drawn later covers what came
 * before, so the order of the passes and of the closing white bands matters. Draw style, widths,
 * fill and font live in RotulixTarget and stay as set from one record to the next.
 */
#include "labels/impressao/renderizador.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

#include "labels/regras/trabalho_impressao.h"

namespace orv::labels {

// An image without a stored resolution counts as 96 dots per inch, so 96 pixels give 2540
// hundredths of a millimetre. The sizes are read from m_image because the parameter is empty after
// the move.
QtPicture::QtPicture(QImage image) : m_image(std::move(image)) {
    const double dpmX = m_image.dotsPerMeterX() > 0 ? m_image.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = m_image.dotsPerMeterY() > 0 ? m_image.dotsPerMeterY() : 96 / 0.0254;
    m_width = int32_t(std::lround(m_image.width() / dpmX * 100000.0));
    m_height = int32_t(std::lround(m_image.height() / dpmY * 100000.0));
}

// The given size is kept as it is, even when its proportions differ from those of the image;
// drawing then stretches the image to it.
QtPicture::QtPicture(QImage image, int32_t widthHmm, int32_t heightHmm)
    : m_image(std::move(image)), m_width(widthHmm), m_height(heightHmm) {}

// The lowest byte is red and the third is blue, so 0xFF0000 gives pure blue. The top byte is
// dropped, and the unsigned copy keeps the shifts free of sign bits.
QColor colorOfWin(int32_t c) {
    const uint32_t v = uint32_t(c);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Where flags compete the first test wins: centre over right, vertical centre over bottom, single
// line over word break. For example 21 (1 + 4 + 16) gives centred both ways with word wrap, and 0
// gives left and top.
int qtTextFlags(int32_t format) {
    int f = 0;
    if (format & 1) f |= Qt::AlignHCenter;
    else if (format & 2) f |= Qt::AlignRight;
    else f |= Qt::AlignLeft;
    if (format & 4) f |= Qt::AlignVCenter;
    else if (format & 8) f |= Qt::AlignBottom;
    else f |= Qt::AlignTop;
    if (format & 32) f |= Qt::TextSingleLine;
    else if (format & 16) f |= Qt::TextWordWrap;
    return f;
}

void DrawTextInRect(QPainter& target, const QString& text, int left, int top, int right, int bottom, int32_t format) {
    if (text.isEmpty()) return;
    QString t = text;
    // The CR LF pairs must go first; replacing single CRs before them would turn each pair into
    // two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (format & 32) t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A QRect built from two points includes its second corner, hence the 1 taken off: left 10 and
    // right 20 cover pixels 10 to 19, a width of 10.
    const QRect r(QPoint(left, top), QPoint(right - 1, bottom - 1));
    target.save();
    // Intersecting keeps a clip the caller has already set on the painter, and the restore below
    // brings it back unchanged.
    target.setClipRect(r, Qt::IntersectClip);
    target.drawText(r, qtTextFlags(format), t);
    target.restore();
}

namespace {

// The drawing target with the members the renderer sets: draw style, draw
// width, fill style and colour, text colour and font. Coordinates in
// millimetres (after zooming) are turned into device pixels here.
class RotulixTarget {
public:
    // The painter must already be active on a device, since the resolution is read here once. At
    // 96 dots per inch, 10 mm become about 37.8 pixels.
    explicit RotulixTarget(QPainter& p)
        : m_p(p),
          m_pxX(p.device()->logicalDpiX() / 25.4),
          m_pxY(p.device()->logicalDpiY() / 25.4) {}

    int DrawStyle = 0;      // 0 solid, 5 invisible
    int DrawWidth = 1;      // pixels
    int FillStyle = 1;
    int32_t FillColor = 0;
    int32_t ForeColor = 0;
    QFont font;

    // Shapes use these unrounded positions, while text rectangles use sx and sy, because
    // DrawTextInRect takes whole pixels.
    double x(double mm) const { return mm * m_pxX; }
    double y(double mm) const { return mm * m_pxY; }
    // ScaleX/ScaleY to whole pixels, halves to even.
    int sx(double mm) const { return int(std::nearbyint(mm * m_pxX)); }
    int sy(double mm) const { return int(std::nearbyint(mm * m_pxY)); }

    // With style 5 a box loses its outline but still gets its fill, and segments disappear.
    QPen pen(int32_t color) const {
        if (DrawStyle == 5) return QPen(Qt::NoPen);
        // A width of 0 or less is drawn as the thinnest line.
        QPen pen(colorOfWin(color), DrawWidth > 0 ? DrawWidth : 0);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }
    QBrush brush() const {
        // The position in this table is the FillStyle number, so the order must stay. A number
        // outside 0 to 7 fills nothing.
        static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
                                                Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern,
                                                Qt::DiagCrossPattern};
        const Qt::BrushStyle s = FillStyle >= 0 && FillStyle <= 7 ? styles[FillStyle] : Qt::NoBrush;
        return QBrush(colorOfWin(FillColor), s);
    }

    void segment(double x1, double y1, double x2, double y2, int32_t color) {
        m_p.setPen(pen(color));
        m_p.drawLine(QPointF(x(x1), y(y1)), QPointF(x(x2), y(y2)));
    }
    void box(double x1, double y1, double x2, double y2, int32_t color) {
        m_p.setPen(pen(color));
        m_p.setBrush(brush());
        // Normalizing lets the two corners come in either order.
        m_p.drawRect(QRectF(QPointF(x(x1), y(y1)), QPointF(x(x2), y(y2))).normalized());
        m_p.setBrush(Qt::NoBrush);
    }
    void filledBox(double x1, double y1, double x2, double y2, int32_t color) {
        m_p.fillRect(QRectF(QPointF(x(x1), y(y1)), QPointF(x(x2), y(y2))).normalized(), colorOfWin(color));
    }
    // A point is a filled square centred on its position and at least one pixel wide: width 3 at
    // pixel 10 covers 8.5 to 11.5. It uses no pen, so the draw style has no effect on it.
    void pset(double px, double py, int32_t color) {
        const double w = DrawWidth > 1 ? DrawWidth : 1;
        m_p.fillRect(QRectF(x(px) - w / 2, y(py) - w / 2, w, w), colorOfWin(color));
    }
    void picture(const Picture* pic, double left, double top, double w, double h) {
        if (!pic) raiseRotulix(kErrObjectNotSet);
        // Only a QtPicture carries an image that can be painted; for another kind of Picture the
        // place stays blank.
        if (const auto* q = dynamic_cast<const QtPicture*>(pic))
            m_p.drawImage(QRectF(x(left), y(top), x(w), y(h)), q->image());
    }
    void setFont(const QString& name, double size, bool bold, bool italic, bool strike, bool underline) {
        // Qt accepts only point sizes above 0. The comparison below uses this corrected size, so
        // repeated sizes of 0 also count as unchanged.
        const double points = size > 0 ? size : 1;
        // Labels in a row mostly share one font: keep it when nothing changed.
        if (m_fontSet && font.family() == name && font.pointSizeF() == points && font.bold() == bold &&
            font.italic() == italic && font.strikeOut() == strike && font.underline() == underline)
            return;
        font = QFont(name);
        font.setPointSizeF(points);
        font.setBold(bold);
        font.setItalic(italic);
        font.setStrikeOut(strike);
        font.setUnderline(underline);
        m_fontSet = true;
        m_fontChanged = true;
    }
    void text(const QString& s, double l, double t, double r, double b, int32_t format) {
        if (s.isEmpty()) return;
        // setFont only notes the change; the painter receives the font here, when there is text to
        // draw. Labels with an empty caption therefore cost no font switch.
        if (m_fontChanged) {
            m_p.setFont(font);
            m_fontChanged = false;
        }
        m_p.setPen(colorOfWin(ForeColor));
        DrawTextInRect(m_p, s, sx(l), sy(t), sx(r), sy(b), format);
    }
    // Text with a logical font: cell height and average width in pixels,
    // escapement in tenths of a degree, weight 0 to 1000.
    void textEx(const QString& s, double l, double t, double r, double b, int32_t format, const clsLabelExAttributes& e,
                int height, int width) {
        if (s.isEmpty()) return;
        QFont f(e.FontName);
        // The sign of the height is ignored, and a height of 0 falls back to 12 pixels.
        const int h = std::abs(height) > 0 ? std::abs(height) : 12;
        f.setPixelSize(h);
        // The cell height holds ascent and descent; scale the em to fit it.
        const double cell = QFontMetricsF(f, m_p.device()).height();
        // With h 20 and a measured cell of 24, the em becomes 400 / 24, rounded to 17 pixels,
        // which brings the cell back to about 20. The lower bound of 1 is there because a pixel
        // size must be above 0.
        if (cell > 0) f.setPixelSize(std::max(1, int(std::lround(h * h / cell))));
        // Weight 0 leaves the font at its default weight; others are held within the range Qt
        // accepts.
        if (e.CharWeight > 0) f.setWeight(QFont::Weight(std::clamp(int(e.CharWeight), 1, 1000)));
        f.setItalic(e.FontItalic);
        f.setUnderline(e.FontUnderline);
        f.setStrikeOut(e.FontStrikeOut);
        if (width > 0) {
            const double avg = QFontMetricsF(f, m_p.device()).averageCharWidth();
            // Stretch is a percentage of the natural width: a wanted width of 6 against an average
            // of 8 gives 75. A width of 0 skips this and keeps the natural proportions.
            if (avg > 0) f.setStretch(std::clamp(int(std::lround(100.0 * width / avg)), 1, 4000));
        }
        // The restore at the end gives the painter back the font that text() set earlier. Without
        // it m_fontChanged would no longer match the painter, and the next plain label would be
        // drawn in this font.
        m_p.save();
        m_p.setFont(f);
        m_p.setPen(colorOfWin(ForeColor));
        const int L = sx(l), T = sy(t), R = sx(r), B = sy(b);
        // Whole turns count as unrotated and take the clipped path below.
        if (e.Angle % 3600 != 0) {
            m_p.translate(L, T);
            // Positive angles turn counter-clockwise while QPainter turns clockwise, hence the
            // minus: 900 becomes -90 degrees. The origin was moved first, so the text turns about
            // the top-left corner of its box.
            m_p.rotate(-e.Angle / 10.0);
            QString txt = s;
            txt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // The box keeps its unrotated size and is at least one pixel each way. Text longer
            // than the box is not cut off here, unlike in the unrotated case.
            m_p.drawText(QRect(0, 0, std::max(1, R - L), std::max(1, B - T)), qtTextFlags(format) | Qt::TextDontClip, txt);
        } else {
            DrawTextInRect(m_p, s, L, T, R, B, format);
        }
        m_p.restore();
    }

private:
    QPainter& m_p;
    double m_pxX, m_pxY;
    // Stays false until the first setFont call, so that a request equal to the default font is
    // still passed on to the painter.
    bool m_fontSet = false;
    bool m_fontChanged = false;
};

// Abs(Int(-v)): v rounded up to a whole number.
int rotulixCeil(double v) { return int(std::fabs(std::floor(-v))); }

// Converts stored measures for the current pass. Repeats start at the left margin and give border
// widths in tenths of a millimetre; page entries start at the offset alone and give widths in
// pixels at zoom 1. A repeat width of 5 at 3.78 pixels per millimetre is 1.89, rounded up to 2; a
// page entry width of 1 at zoom 1.5 also becomes 2.
struct RotulixUnits {
    float zoom, OX, OY, originX;
    float ppmm;     // zoomed pixels per millimetre
    float ppp;      // zoomed pixels per point
    bool repeat;
    double x(double v) const { return repeat ? zoom * v + originX : zoom * v + OX; }
    double y(double v) const { return zoom * v + OY; }
    int width(int v) const { return repeat ? rotulixCeil((v / 10.0) * ppmm) : rotulixCeil(zoom * double(v)); }
};

// The box of a label with a border: a repeat when its drawn width is above
// 0, a page entry when its stored width is.
template <class Rec>
void rotulixDrawBorder(RotulixTarget& t, const Rec& l, const RotulixUnits& u, double L, double T, double R, double B) {
    const int width = u.width(l.BorderWidth);
    // One box call draws both outline and fill, so a label without a border gets no fill either.
    if (u.repeat ? width > 0 : l.BorderWidth > 0) {
        t.DrawStyle = 0;
        t.DrawWidth = width;
        t.FillStyle = l.FillStyle;
        t.FillColor = l.FillColor;
        t.box(L, T, R, B, l.BorderColor);
    }
}

void rotulixDrawLabel(RotulixTarget& t, const clsLabelAttributes& l, const RotulixUnits& u, int page) {
    t.setFont(l.FontName, u.zoom * l.FontSize, l.FontBold, l.FontItalic, l.FontStrikethru, l.FontUnderline);
    t.ForeColor = l.ForeColor;
    // Bit 16 is the word break flag. Only repeats take it from WordWrap here; a page entry is
    // drawn with the flags already in its Align.
    const int32_t format = u.repeat && l.WordWrap ? (l.Align | 16) : l.Align;
    const double cs = u.zoom * l.CellSpacing;
    const double L = u.x(l.Left), T = u.y(l.Top), R = u.x(l.Right), B = u.y(l.Bottom);
    // The box comes before the text, as its fill would otherwise cover the caption.
    rotulixDrawBorder(t, l, u, L, T, R, B);
    // A repeat is one record drawn on every page, so its page field is filled in at drawing time.
    // Cell spacing insets the text on all four sides, while the border keeps the full box.
    t.text(u.repeat ? replacePageField(l.Caption, page) : l.Caption, L + cs, T + cs, R - cs, B - cs, format);
}

void rotulixDrawLabelEx(RotulixTarget& t, const clsLabelExAttributes& l, const RotulixUnits& u, int page) {
    t.ForeColor = l.ForeColor;
    const int32_t format = u.repeat && l.WordWrap ? (l.Align | 16) : l.Align;
    const double cs = u.zoom * l.CellSpacing;
    const double L = u.x(l.Left), T = u.y(l.Top), R = u.x(l.Right), B = u.y(l.Bottom);
    // Character sizes of repeats are in points, those of page entries in pixels at zoom 1. With
    // 1.5 pixels per point and zoom 2, a repeat height of 10 becomes 30 pixels.
    const double hv = u.repeat ? l.CharHeight * u.ppp : u.zoom * l.CharHeight;
    const double wv = u.repeat ? l.CharWidth * u.ppp : u.zoom * l.CharWidth;
    rotulixDrawBorder(t, l, u, L, T, R, B);
    t.textEx(u.repeat ? replacePageField(l.Caption, page) : l.Caption, L + cs, T + cs, R - cs, B - cs, format, l,
             int(std::nearbyint(hv)), int(std::nearbyint(wv)));
}

void rotulixDrawTable(RotulixTarget& t, const clsTableAttributes& tb, const RotulixUnits& u) {
    const TextArray2D& A = tb.TextArray;
    const int lb = 1, ub = A.rows();
    // The last column is not drawn as a table column: its cells in the text array hold the fills
    // of their row, read through fillCol below.
    const int n = tb.Columns.Count() - 1;
    // Indexed from 1 like the columns, so element 0 is unused. The lower bound keeps the size
    // valid when there are no columns and n is -1.
    std::vector<double> w(size_t(std::max(0, n)) + 1, 0.0);
    double Wt = 0;
    for (int c = 1; c <= n; ++c) {
        w[size_t(c)] = u.zoom * tb.Columns.Item(int16_t(c)).ColumnWidth;
        Wt += w[size_t(c)];
    }
    const double cs = u.zoom * tb.CellSpacing, gap = u.zoom * tb.ColumnSpacing;
    const double th = u.zoom * tb.TitleHeight, bh = u.zoom * tb.BodyHeight;
    const double top = u.zoom * tb.Top + u.OY, left = u.zoom * tb.Left + u.OX;
    const bool F = tb.FirstRowIsTitle;
    const int bodyRows = F ? ub - lb : ub - lb + 1;
    const int firstBody = F ? lb + 1 : lb;
    const double bodyStart = F ? top + th : top;
    const int blocks = tb.TotalColumns;
    // Must come before the division by blocks below.
    if (blocks < 1) return;
    // Rounds up, so earlier blocks fill first: 10 body rows in 3 blocks give 4 per block, drawn as
    // 4, 4 and 2.
    const int perBlock = (std::max(0, bodyRows) + blocks - 1) / blocks;
    const int lineWidth = rotulixCeil(u.zoom * tb.BorderWidth);
    if (lineWidth > 0) {
        t.DrawStyle = 0;
        t.DrawWidth = lineWidth;
    } else {
        // Without a border the grid lines and cell outlines vanish, but cell fills are still
        // painted.
        t.DrawStyle = 5;
    }
    const int fillCol = n + 1;
    auto fillsOf = [&](int row) { return A(fillCol, row).split(QLatin1Char(',')); };
    auto colLeft = [&](double blockLeft, int c) {
        double x = blockLeft;
        for (int k = 1; k < c; ++k) x += w[size_t(k)];
        return x;
    };
    auto cell = [&](const QStringList& fills, int c, double xL, double yT, double xR, double yB, const QString& s,
                    int32_t format) {
        if (const auto f = cellFill(fills, c)) {
            t.FillStyle = f->FillStyle;
            t.FillColor = f->FillColor;
            t.box(xL, yT, xR, yB, f->BoxColor);
        }
        t.text(s, xL + cs, yT + cs, xR - cs, yB - cs, format);
    };
    // Every block gets the title row, even one left without body rows: 5 rows in 4 blocks fill
    // only three of them as 2, 2 and 1, yet four titles appear.
    if (F) {
        for (int k = 1; k <= blocks; ++k) {
            const double blockLeft = left + (k - 1) * (Wt + gap);
            t.segment(blockLeft, top, blockLeft + Wt, top, tb.BorderColor);
            const QStringList fills = fillsOf(1);
            for (int c = 1; c <= n; ++c) {
                const clsColumnAttributes& col = tb.Columns.Item(int16_t(c));
                const int32_t format = tb.TitleWordWrap ? (col.TitleAlign | 16) : col.TitleAlign;
                t.setFont(tb.TitleFontName, u.zoom * tb.TitleFontSize, tb.TitleFontBold, tb.TitleFontItalic,
                          tb.TitleFontStrikethru, tb.TitleFontUnderline);
                t.ForeColor = tb.TitleForeColor;
                const double xL = colLeft(blockLeft, c);
                cell(fills, c, xL, top, xL + w[size_t(c)], top + th, A(c, 1), format);
            }
        }
    }
    int next = firstBody;
    for (int k = 1; k <= blocks; ++k) {
        if (next > ub) break;
        const int first = next;
        const int last = std::min(first + perBlock - 1, ub);
        const double blockLeft = left + (k - 1) * (Wt + gap);
        // Cells go column by column, so font and alignment are set once per column. The horizontal
        // lines span the whole block and are therefore drawn only with the first column.
        for (int c = 1; c <= n; ++c) {
            const clsColumnAttributes& col = tb.Columns.Item(int16_t(c));
            const int32_t format = tb.BodyWordWrap ? (col.BodyAlign | 16) : col.BodyAlign;
            t.setFont(tb.BodyFontName, u.zoom * tb.BodyFontSize, tb.BodyFontBold, tb.BodyFontItalic,
                      tb.BodyFontStrikethru, tb.BodyFontUnderline);
            t.ForeColor = tb.BodyForeColor;
            const double xL = colLeft(blockLeft, c), xR = xL + w[size_t(c)];
            double y = bodyStart;
            for (int r = first; r <= last; ++r) {
                cell(fillsOf(r), c, xL, y, xR, y + bh, A(c, r), format);
                if (c == 1) t.segment(blockLeft, y, blockLeft + Wt, y, tb.BorderColor);
                y += bh;
            }
            if (c == 1) t.segment(blockLeft, y, blockLeft + Wt, y, tb.BorderColor);
            // After the rows, y is the bottom of the block, so the vertical line runs from the
            // table top through title and body. The last column adds the right edge.
            t.segment(xL, top, xL, y, tb.BorderColor);
            if (c == n) t.segment(xR, top, xR, y, tb.BorderColor);
        }
        next = last + 1;
    }
}

void rotulixDrawRecord(RotulixTarget& t, const ElementRecord& rec, const RotulixUnits& u, int page) {
    if (const auto* l = std::get_if<clsLabelAttributes>(&rec)) {
        rotulixDrawLabel(t, *l, u, page);
    } else if (const auto* e = std::get_if<clsLabelExAttributes>(&rec)) {
        rotulixDrawLabelEx(t, *e, u, page);
    } else if (const auto* ln = std::get_if<clsLineAttributes>(&rec)) {
        // Page entries reset the style because a borderless table before them may have left it
        // invisible. Repeats need no reset: RenderPage starts with solid lines, and tables are
        // skipped in that pass.
        if (!u.repeat) t.DrawStyle = 0;
        t.DrawWidth = u.width(ln->Size);
        t.segment(u.x(ln->X1), u.y(ln->Y1), u.x(ln->X2), u.y(ln->Y2), ln->Color);
    } else if (const auto* im = std::get_if<clsImageAttributes>(&rec)) {
        if (!im->Image) raiseRotulix(kErrObjectNotSet);
        // A missing width or height is taken from the picture, whose hundredths of a millimetre
        // are divided by 100: 2540 gives 25.4 mm.
        const double W = im->Width ? double(*im->Width) : double(im->Image->Width()) / 100.0;
        const double H = im->Height ? double(*im->Height) : double(im->Image->Height()) / 100.0;
        t.picture(im->Image.get(), u.x(im->Left), u.y(im->Top), u.zoom * W, u.zoom * H);
    } else if (const auto* r = std::get_if<clsRectangleAttributes>(&rec)) {
        if (!u.repeat) t.DrawStyle = 0;
        t.DrawWidth = u.width(r->BorderWidth);
        t.FillStyle = r->FillStyle;
        t.FillColor = r->FillColor;
        t.box(u.x(r->Left), u.y(r->Top), u.x(r->Right), u.y(r->Bottom), r->BorderColor);
    } else if (const auto* p = std::get_if<clsPointAttributes>(&rec)) {
        if (!u.repeat) t.DrawStyle = 0;
        t.DrawWidth = u.width(p->Size);
        for (const PointXY& pt : p->PointArray) t.pset(u.x(pt.x), u.y(pt.y), p->Color);
    } else if (const auto* tb = std::get_if<clsTableAttributes>(&rec)) {
        if (!u.repeat) rotulixDrawTable(t, *tb, u);   // tables are never drawn as repeats
    }
}

} // namespace

void RenderPage(QPainter& target, const clsPrint& job, int pageNo, float zoom, int offsetX, int offsetY) {
    // The test for less than 1 comes first, so a negative number never reaches the unsigned cast.
    // Raising before the save leaves the painter untouched.
    if (pageNo < 1 || size_t(pageNo) > job.PageList.size()) raiseRotulix(kErrSubscript);
    RotulixTarget t(target);
    target.save();
    target.setRenderHint(QPainter::Antialiasing, false);
    RotulixUnits u{};
    u.zoom = zoom;
    // Offsets grow with the zoom: 10 mm at zoom 0.5 shift the page by 5 mm.
    u.OX = zoom * float(offsetX);
    u.OY = zoom * float(offsetY);
    u.ppp = zoom * job.PixelsPerPoint;
    u.ppmm = zoom * job.PixelsPerMM;
    // With a left margin of 10, an offset of 5 and zoom 2, repeats start at 30 mm and page entries
    // count from 10 mm.
    u.originX = zoom * job.LeftMargin() + u.OX;
    const float pageW = zoom * job.PrintableWidth(), pageH = zoom * job.PrintableHeight();
    const float rightMargin = zoom * job.RightMargin();
    t.DrawStyle = 0;

    u.repeat = true;
    for (int16_t i = 1; i <= job.Repeats.Count(); ++i) rotulixDrawRecord(t, job.Repeats.Item(i), u, pageNo);
    u.repeat = false;
    for (const ElementRecord& rec : job.PageList[size_t(pageNo - 1)]) rotulixDrawRecord(t, rec, u, pageNo);

    t.DrawStyle = 5;
    // The white bands go on last, to cover whatever the records drew into the side margins; drawn
    // earlier they would hide nothing.
    t.filledBox(-1, -1, u.originX, u.OY + pageH, 0xFFFFFF);
    t.filledBox(pageW - rightMargin + u.OX, -1, pageW + 2 * u.OX, pageH, 0xFFFFFF);
    target.restore();
}

} // namespace orv::labels
