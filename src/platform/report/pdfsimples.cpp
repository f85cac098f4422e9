/*
 * Turns a laid-out Document straight into the bytes of a PDF 1.4 file, naming the standard fonts
 * without embedding them and measuring text with its own width tables. simplePdf gives each page a
 * PageWriter, which turns the page's elements into content-stream operators and flips top-down
 * millimetres into bottom-up points. The writers mark the fonts they use in one array shared by
 * the whole document, so objects are numbered and written only after the last page is drawn. A
 * rich-text element, or text that Windows-1252 cannot hold, makes simplePdf give up the whole
 * document. simplePdfWrappedHeight shares the wrapping and font metrics, so a measured height
 * agrees with the lines drawn.
 */
#include "platform/report/pdfsimples.h"

#include <QHash>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/texto/arquivotexto.h"

namespace orv::report {

namespace {

// Advance widths (1/1000 of the font size) of the WinAnsiEncoding codes 32 to
// 255, from the standard fonts' metrics; the five codes the code page leaves
// undefined are 0. The oblique Helvetica forms share the upright widths;
// Courier is 600 throughout.
const uint16_t kHelvetica[224] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 350,
    556, 0, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
    0, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 0, 500, 667,
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500,
};
const uint16_t kHelveticaBold[224] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584, 350,
    556, 0, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
    0, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 0, 500, 667,
    278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 611, 556, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,
    611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556,
};
// Times needs a table for each of its four styles, since its italics have widths of their own.
const uint16_t kTimesRoman[224] = {
    250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444,
    921, 722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889, 722, 722,
    556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611, 333, 278, 333, 469, 500,
    333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778, 500, 500,
    500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541, 350,
    500, 0, 333, 500, 444, 1000, 500, 500, 333, 1000, 556, 333, 889, 0, 611, 0,
    0, 333, 333, 444, 444, 350, 500, 1000, 333, 980, 389, 333, 722, 0, 444, 722,
    250, 333, 500, 500, 500, 500, 200, 500, 333, 760, 276, 500, 564, 333, 760, 333,
    400, 564, 300, 300, 333, 500, 453, 250, 333, 300, 310, 500, 750, 750, 750, 444,
    722, 722, 722, 722, 722, 722, 889, 667, 611, 611, 611, 611, 333, 333, 333, 333,
    722, 722, 722, 722, 722, 722, 722, 564, 722, 722, 722, 722, 722, 722, 556, 500,
    444, 444, 444, 444, 444, 444, 667, 444, 444, 444, 444, 444, 278, 278, 278, 278,
    500, 500, 500, 500, 500, 500, 500, 564, 500, 500, 500, 500, 500, 500, 500, 500,
};
const uint16_t kTimesBold[224] = {
    250, 333, 555, 500, 500, 1000, 833, 278, 333, 333, 500, 570, 250, 333, 250, 278,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 333, 333, 570, 570, 570, 500,
    930, 722, 667, 722, 722, 667, 611, 778, 778, 389, 500, 778, 667, 944, 722, 778,
    611, 778, 722, 556, 667, 722, 722, 1000, 722, 722, 667, 333, 278, 333, 581, 500,
    333, 500, 556, 444, 556, 444, 333, 500, 556, 278, 333, 556, 278, 833, 556, 500,
    556, 556, 444, 389, 333, 556, 500, 722, 500, 500, 444, 394, 220, 394, 520, 350,
    500, 0, 333, 500, 500, 1000, 500, 500, 333, 1000, 556, 333, 1000, 0, 667, 0,
    0, 333, 333, 500, 500, 350, 500, 1000, 333, 1000, 389, 333, 722, 0, 444, 722,
    250, 333, 500, 500, 500, 500, 220, 500, 333, 747, 300, 500, 570, 333, 747, 333,
    400, 570, 300, 300, 333, 556, 540, 250, 333, 300, 330, 500, 750, 750, 750, 500,
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 389, 389, 389, 389,
    722, 722, 778, 778, 778, 778, 778, 570, 778, 722, 722, 722, 722, 722, 611, 556,
    500, 500, 500, 500, 500, 500, 722, 444, 444, 444, 444, 444, 278, 278, 278, 278,
    500, 556, 500, 500, 500, 500, 500, 570, 500, 556, 556, 556, 556, 500, 556, 500,
};
const uint16_t kTimesItalic[224] = {
    250, 333, 420, 500, 500, 833, 778, 214, 333, 333, 500, 675, 250, 333, 250, 278,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 333, 333, 675, 675, 675, 500,
    920, 611, 611, 667, 722, 611, 611, 722, 722, 333, 444, 667, 556, 833, 667, 722,
    611, 722, 611, 500, 556, 722, 611, 833, 611, 556, 556, 389, 278, 389, 422, 500,
    333, 500, 500, 444, 500, 444, 278, 500, 500, 278, 278, 444, 278, 722, 500, 500,
    500, 500, 389, 389, 278, 500, 444, 667, 444, 444, 389, 400, 275, 400, 541, 350,
    500, 0, 333, 500, 556, 889, 500, 500, 333, 1000, 500, 333, 944, 0, 556, 0,
    0, 333, 333, 556, 556, 350, 500, 889, 333, 980, 389, 333, 667, 0, 389, 556,
    250, 389, 500, 500, 500, 500, 275, 500, 333, 760, 276, 500, 675, 333, 760, 333,
    400, 675, 300, 300, 333, 500, 523, 250, 333, 300, 310, 500, 750, 750, 750, 500,
    611, 611, 611, 611, 611, 611, 889, 667, 611, 611, 611, 611, 333, 333, 333, 333,
    722, 667, 722, 722, 722, 722, 722, 675, 722, 722, 722, 722, 722, 556, 611, 500,
    500, 500, 500, 500, 500, 500, 667, 444, 444, 444, 444, 444, 278, 278, 278, 278,
    500, 500, 500, 500, 500, 500, 500, 675, 500, 500, 500, 500, 500, 444, 500, 444,
};
const uint16_t kTimesBoldItalic[224] = {
    250, 389, 555, 500, 500, 833, 778, 278, 333, 333, 500, 570, 250, 333, 250, 278,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 333, 333, 570, 570, 570, 500,
    832, 667, 667, 667, 722, 667, 667, 722, 778, 389, 500, 667, 611, 889, 722, 722,
    611, 722, 667, 556, 611, 722, 667, 889, 667, 611, 611, 333, 278, 333, 570, 500,
    333, 500, 500, 444, 500, 444, 333, 500, 556, 278, 278, 500, 278, 778, 556, 500,
    500, 500, 389, 389, 278, 556, 444, 667, 500, 444, 389, 348, 220, 348, 570, 350,
    500, 0, 333, 500, 500, 1000, 500, 500, 333, 1000, 556, 333, 944, 0, 611, 0,
    0, 333, 333, 500, 500, 350, 500, 1000, 333, 1000, 389, 333, 722, 0, 389, 611,
    250, 389, 500, 500, 500, 500, 220, 500, 333, 747, 266, 500, 606, 333, 747, 333,
    400, 570, 300, 300, 333, 576, 500, 250, 333, 300, 300, 500, 750, 750, 750, 500,
    667, 667, 667, 667, 667, 667, 944, 667, 667, 667, 667, 667, 389, 389, 389, 389,
    722, 722, 722, 722, 722, 722, 722, 570, 722, 722, 722, 722, 722, 611, 611, 500,
    500, 500, 500, 500, 500, 500, 722, 444, 444, 444, 444, 444, 278, 278, 278, 278,
    500, 556, 500, 500, 500, 500, 500, 570, 500, 556, 556, 556, 556, 444, 500, 444,
};

// The twelve standard text fonts: family (Helvetica, Times, Courier) x 4 +
// bold x 2 + italic.
const char* const kFontNames[12] = {
    "Helvetica", "Helvetica-Oblique", "Helvetica-Bold", "Helvetica-BoldOblique",
    "Times-Roman", "Times-Italic", "Times-Bold", "Times-BoldItalic",
    "Courier", "Courier-Oblique", "Courier-Bold", "Courier-BoldOblique",
};

// Same order as kFontNames, so one index serves both. A null table stands for Courier, and the
// width functions then count 600 for each byte.
const uint16_t* const kFontWidths[12] = {
    kHelvetica, kHelvetica, kHelveticaBold, kHelveticaBold,
    kTimesRoman, kTimesItalic, kTimesBold, kTimesBoldItalic,
    nullptr, nullptr, nullptr, nullptr,
};

// Ascender and descender (1/1000 of the size) of each family.
const int kAscent[3] = {718, 683, 629};
// Positive distances below the baseline. Both this and kAscent are indexed by font / 4, which
// drops the bold and italic part of the index.
const int kDescent[3] = {207, 217, 157};
constexpr double kLineSpacing = 1.15;          // of the size, between wrapped lines
constexpr double kUnderlinePos = -0.100;       // of the size, below the baseline
constexpr double kUnderlineWidth = 0.050;
constexpr double kPt = 72.0 / 25.4;            // points per millimetre
// The ellipsis as a Windows-1252 byte. It is negative where char is signed, so charWidth must cast
// it to unsigned before using it as an index.
constexpr char kEllipsis = '\x85';

// Picks 0 Helvetica, 1 Times or 2 Courier from parts of the family name or from the style hint.
// Anything not recognised falls to Helvetica.
int fontFamily(const QFont& f) {
    const QString fam = f.family().toLower();
    int family = 0;
    // The monospaced test comes first, so a name holding both "serif" and "mono" still gets
    // Courier. Below, "serif" counts only without "sans", which keeps sans-serif names on
    // Helvetica.
    if (fam.contains(QLatin1String("courier")) || fam.contains(QLatin1String("mono")) || f.styleHint() == QFont::Monospace
        || f.styleHint() == QFont::TypeWriter)
        family = 2;
    else if (fam.contains(QLatin1String("times")) || fam.contains(QLatin1String("roman")) || fam.contains(QLatin1String("georgia"))
             || fam.contains(QLatin1String("garamond")) || (fam.contains(QLatin1String("serif")) && !fam.contains(QLatin1String("sans")))
             || f.styleHint() == QFont::Serif)
        family = 1;
    return family;
}

// The standard font of a layout font; the family's choice is kept for the
// next texts, which mostly share it.
int fontIndex(const QFont& f) {
    // One cache per thread, so no lock is needed. The starting hint of -1 matches no real style
    // hint and forces the first call to look the family up.
    static thread_local QString lastFamily;
    static thread_local int lastStyleHint = -1, lastIndex = 0;
    if (lastStyleHint != int(f.styleHint()) || f.family() != lastFamily) {
        lastFamily = f.family();
        lastStyleHint = int(f.styleHint());
        lastIndex = fontFamily(f);
    }
    // Only the family comes from the cache; weight and style are read on each call. Times in bold
    // italic gives 1 * 4 + 2 + 1 = 7, which is Times-BoldItalic in kFontNames.
    const int family = lastIndex;
    const bool bold = f.weight() >= QFont::DemiBold;
    const bool italic = f.style() != QFont::StyleNormal;
    return family * 4 + (bold ? 2 : 0) + (italic ? 1 : 0);
}

// A QFont set in pixels reports a point size of -1, so the pixel size is tried next, at 96 pixels
// to the inch: 12 pixels become 9 points. The result is above zero in each case, which the
// divisions by size in the callers rely on.
double fontSize(const QFont& f) {
    if (f.pointSizeF() > 0) return f.pointSizeF();
    if (f.pixelSize() > 0) return f.pixelSize() * 0.75;
    return 10;
}

// Width of Windows-1252 bytes in thousandths of the font size.
int textWidth(const uint16_t* widths, const char* s, qsizetype n) {
    if (!widths) return int(n) * 600;
    int w = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // Control bytes have no entry in the tables and add no width; without the test the index
        // would be negative.
        if (b >= 32) w += widths[b - 32];
    }
    return w;
}
// Must follow the same rules as textWidth: lines are cut with this function and then aligned by
// the width the other one gives.
int charWidth(const uint16_t* widths, char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return !widths ? 600 : b >= 32 ? widths[b - 32] : 0;
}

// The lines of a word-wrapped text: the paragraphs of its line breaks, each
// cut into the longest runs of whole words that fit `limit` (thousandths of
// the size); a word longer than the box stands alone.
QList<QByteArray> wrappedLines(const uint16_t* widths, const QByteArray& bytes, int limit) {
    QList<QByteArray> lines;
    for (const QByteArray& para : bytes.split('\n')) {
        QByteArray p = para;
        if (p.endsWith('\r')) p.chop(1);
        qsizetype start = 0;
        // A do loop, so that an empty paragraph still yields one empty line and blank lines in the
        // text keep their height.
        do {
            qsizetype end = start, fit = -1;
            int acc = 0;
            while (end <= p.size()) {
                if (end == p.size() || p[end] == ' ') {
                    // A break is possible at a space or at the end. The last one that fits is
                    // kept, and the first is taken even when too wide, so the loop moves on. With
                    // Helvetica and a limit of 3000, "12 34 56" measures 2502 up to the second
                    // space and 3892 at the end, so the lines are "12 34" and "56".
                    if (acc <= limit || fit < 0) fit = end;
                    if (acc > limit || end == p.size()) break;
                }
                if (end < p.size()) acc += charWidth(widths, p[end]);
                ++end;
            }
            if (fit < 0) fit = p.size();
            lines.push_back(p.mid(start, fit - start));
            // The spaces at the break are dropped, so the next line starts at a word and the
            // spaces count in neither line's width.
            start = fit;
            while (start < p.size() && p[start] == ' ') ++start;
        } while (start < p.size());
    }
    return lines;
}

// Numbers in content streams: two decimals at most, no trailing zeros.
void num(QByteArray& out, double v) {
    // Rounds to whole hundredths first and then works in integers, so the decimal point does not
    // depend on the locale. 0.5669 becomes 57 and prints as "0.57 ", 12.3 prints as "12.3 ", and a
    // tiny negative value rounds to a plain "0 ".
    long long c = std::llround(v * 100);
    char buf[32];
    int n = 0;
    if (c < 0) {
        buf[n++] = '-';
        c = -c;
    }
    char digits[24];
    int nd = 0;
    long long ip = c / 100;
    do {
        digits[nd++] = char('0' + ip % 10);
        ip /= 10;
    } while (ip);
    while (nd) buf[n++] = digits[--nd];
    const int frac = int(c % 100);
    if (frac) {
        buf[n++] = '.';
        buf[n++] = char('0' + frac / 10);
        if (frac % 10) buf[n++] = char('0' + frac % 10);
    }
    // The trailing space separates operands, so callers add the next number or operator directly
    // after it.
    buf[n++] = ' ';
    out.append(buf, n);
}

// Appends a PDF literal string. Parentheses and backslashes would end or change the string if left
// bare, and a bare carriage return would be read as a line feed.
void pdfString(QByteArray& out, const QByteArray& s) {
    out += '(';
    // Runs without a character to escape go in whole.
    const char* p = s.constData();
    const qsizetype n = s.size();
    qsizetype run = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c != '(' && c != ')' && c != '\\' && c != '\r') continue;
        out.append(p + run, i - run);
        if (c == '\r') out += "\\r";
        else {
            out += '\\';
            out += c;
        }
        run = i + 1;
    }
    // The tail after the last escaped character, or the whole text when nothing needed escaping.
    out.append(p + run, n - run);
    out += ')';
}

// Windows-1252 bytes of a text; false when a character has no byte there.
bool encode(const QString& text, QByteArray& out) {
    // ASCII and the Latin-1 letters are the same bytes in Windows-1252.
    const qsizetype n = text.size();
    const QChar* p = text.constData();
    out.resize(n);
    char* o = out.data();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t u = p[i].unicode();
        // Codes 0x80 to 0x9F are left out because those bytes mean other characters in
        // Windows-1252, such as 0x85 for the ellipsis. The first character of that kind, or one
        // above 0xFF, sends the whole text to the slower conversion.
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF)) break;
        o[i] = char(u);
    }
    if (i == n) return true;
    out = texto::paraWindows1252(text);
    // A character without a byte is recognised by a question mark that the source did not have.
    // Comparing the counts lets through texts with question marks of their own.
    if (out.contains('?') && out.count('?') != text.count(QLatin1Char('?'))) return false;
    return true;
}

// Level 1 is zlib's fastest setting and gives up some size for speed. The four bytes in front have
// to go because FlateDecode expects the zlib header first.
QByteArray deflate(const QByteArray& data) {
    return qCompress(data, 1).mid(4);   // the zlib stream without Qt's length prefix
}

// Pixels ready to be written as stream data: three bytes each in rgb and one in alpha before
// compression. An empty alpha also tells simplePdf to reserve no mask object.
struct PdfImage {
    int width = 0, height = 0;
    QByteArray rgb, alpha;           // deflated; alpha empty when opaque
};

// Splits colour from transparency, because PDF keeps the alpha channel in a separate grey image
// used as a soft mask.
PdfImage makeImage(const QImage& src) {
    PdfImage r;
    r.width = src.width();
    r.height = src.height();
    const bool hasAlpha = src.hasAlphaChannel();
    const QImage img = src.convertToFormat(hasAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int bpp = hasAlpha ? 4 : 3;
    // Widened to qsizetype before multiplying, so the byte count of a large picture does not
    // overflow int.
    QByteArray rgb(qsizetype(r.width) * r.height * 3, Qt::Uninitialized);
    QByteArray alpha(hasAlpha ? qsizetype(r.width) * r.height : 0, Qt::Uninitialized);
    char* o = rgb.data();
    char* a = alpha.data();
    for (int y = 0; y < r.height; ++y) {
        const uchar* line = img.constScanLine(y);
        if (!hasAlpha) {
            // Copied row by row because QImage pads each scan line to four bytes while PDF wants
            // none: a row 5 pixels wide has 15 bytes of data but takes 16 in the QImage.
            std::memcpy(o, line, size_t(r.width) * 3);
            o += r.width * 3;
            continue;
        }
        for (int x = 0; x < r.width; ++x, line += bpp) {
            *o++ = char(line[0]);
            *o++ = char(line[1]);
            *o++ = char(line[2]);
            *a++ = char(line[3]);
        }
    }
    r.rgb = deflate(rgb);
    if (hasAlpha) r.alpha = deflate(alpha);
    return r;
}

// The content stream of one page, in points from the bottom-left corner.
class PageWriter {
public:
    // Sets the pen for the whole page: 0.2 mm wide, butt caps, mitred joins. usedFonts is kept by
    // reference and must outlive the writer.
    PageWriter(double pageHeightPt, bool (&usedFonts)[12]) : m_h(pageHeightPt), m_used(usedFonts) {
        m_out.reserve(16384);
        num(m_out, 0.2 * kPt);
        m_out += "w 0 J 0 j\n";
    }

    // Call it last: it closes a text object still open, since a stream must not end between BT and
    // ET.
    QByteArray finish() {
        endText();
        return m_out;
    }

    void rect(const QRectF& mm) {
        // Path operators are not allowed inside a text object, so each drawing method closes it
        // first.
        endText();
        num(m_out, mm.x() * kPt);
        // PDF measures a rectangle from its lower-left corner, hence bottom() and not top(). On an
        // A4 page 841.89 points high, a bottom edge at 20 mm, or 56.69 points, becomes 785.2.
        num(m_out, m_h - mm.bottom() * kPt);
        num(m_out, mm.width() * kPt);
        num(m_out, mm.height() * kPt);
        m_out += "re S\n";
    }

    void line(QPointF a, QPointF b) {
        endText();
        num(m_out, a.x() * kPt);
        num(m_out, m_h - a.y() * kPt);
        m_out += "m ";
        num(m_out, b.x() * kPt);
        num(m_out, m_h - b.y() * kPt);
        m_out += "l S\n";
    }

    // An image fills a unit square, so the matrix stretches that square to the box and moves it
    // into place. q and Q keep the matrix from affecting what follows. The index must be the one
    // under which simplePdf lists the image in the resources.
    void image(int index, const QRectF& mm) {
        endText();
        m_out += "q ";
        num(m_out, mm.width() * kPt);
        m_out += "0 0 ";
        num(m_out, mm.height() * kPt);
        num(m_out, mm.x() * kPt);
        num(m_out, m_h - mm.bottom() * kPt);
        m_out += "cm /Im" + QByteArray::number(index) + " Do Q\n";
    }

    // False when the text has a character outside Windows-1252.
    bool text(const Element& e) {
        // Drawn before the test for empty text, so an empty field still shows its frame.
        if (e.border) rect(e.rect);
        if (e.text.isEmpty()) return true;
        const int font = fontIndex(e.font);
        const double size = fontSize(e.font);
        const uint16_t* widths = kFontWidths[font];
        const double ascent = kAscent[font / 4] * size / 1000, descent = kDescent[font / 4] * size / 1000;
        const double left = e.rect.left() * kPt, width = e.rect.width() * kPt, top = e.rect.top() * kPt;
        QByteArray bytes;
        if (!e.wrap) {
            if (!encode(e.text, bytes)) return false;
            // An item that does not wrap is one line, so its line breaks become spaces.
            bytes.replace('\n', ' ').replace('\r', ' ');
            double w = textWidth(widths, bytes.constData(), bytes.size()) * size / 1000;
            double escala = 1;
            if (w > width && texto_numerico(e.text)) {
                // A figure is never cut: narrowed to its box.
                // The content stream writes two decimals: rounded down.
                escala = width > 0 ? std::floor(width / w * 100) / 100 : 1;
                // Alignment needs the printed width. A figure 60 points wide in a box of 40 gets
                // 0.66 and prints 39.6 wide; 0.67 would give 40.2 and pass the edge.
                w *= escala;
            } else if (w > width) {
                // Room for the ellipsis is set aside first. At 10 points, a box 50 points wide
                // holds 5000 units of Helvetica; the ellipsis takes 1000, so seven letters "a" of
                // 556 fit in the remaining 4000.
                const int limit = int(width * 1000 / size) - charWidth(widths, kEllipsis);
                int acc = 0;
                qsizetype n = 0;
                while (n < bytes.size() && acc + charWidth(widths, bytes[n]) <= limit) acc += charWidth(widths, bytes[n++]);
                bytes.truncate(n);
                // A negative limit means that not even the ellipsis fits. The text is then empty
                // and drawLine writes nothing.
                if (limit >= 0) bytes += kEllipsis;
                w = textWidth(widths, bytes.constData(), bytes.size()) * size / 1000;
            }
            // Centres ascent plus descent in the box, then goes down to the baseline. For
            // Helvetica at 10 points in a 5 mm box, that is (14.17 - 9.25) / 2 + 7.18, or 9.64
            // points below the top.
            const double base = top + (e.rect.height() * kPt - (ascent + descent)) / 2 + ascent;
            drawLine(e, font, size, bytes, alignedX(e, left, width, w), base, w, escala);
            return true;
        }
        // Word-wrapped from the top, cut at the box.
        if (!encode(e.text, bytes)) return false;
        // The clip below needs its own q and Q pair, which may not stand inside a text object.
        endText();
        m_out += "q ";
        num(m_out, left);
        num(m_out, m_h - e.rect.bottom() * kPt);
        num(m_out, width);
        num(m_out, e.rect.height() * kPt);
        m_out += "re W n\n";
        const double bottom = e.rect.bottom() * kPt;
        double base = top + ascent;
        for (const QByteArray& piece : wrappedLines(widths, bytes, int(width * 1000 / size))) {
            // Stops at the first line whose top is below the box. A line that starts inside and
            // runs over the edge is still written, and the clip cuts it.
            if (base - ascent > bottom) break;
            const double w = textWidth(widths, piece.constData(), piece.size()) * size / 1000;
            drawLine(e, font, size, piece, alignedX(e, left, width, w), base, w);
            base += size * kLineSpacing;
        }
        endText();
        m_out += "Q\n";
        // Q brings back the font in force before q, which may differ from m_font. Forgetting it
        // makes the next text write Tf again; otherwise it could print in the wrong font.
        m_font = -1;
        return true;
    }

private:
    // Left is the fallback for alignments that are neither right nor centred. w must be the width
    // as printed, after any cut or narrowing.
    static double alignedX(const Element& e, double left, double width, double w) {
        if (e.align & Qt::AlignRight) return left + width - w;
        if (e.align & Qt::AlignHCenter) return left + (width - w) / 2;
        return left;
    }

    void drawLine(const Element& e, int font, double size, const QByteArray& bytes, double x, double base, double w,
                  double escala = 1) {
        if (bytes.isEmpty()) return;
        if (!m_inText) {
            m_out += "BT\n";
            m_inText = true;
        }
        // The font belongs to the graphics state and survives ET, so it is written only when it
        // changes and endText leaves m_font alone.
        if (font != m_font || size != m_size) {
            m_out += "/F" + QByteArray::number(font) + ' ';
            num(m_out, size);
            m_out += "Tf\n";
            m_font = font;
            m_size = size;
            // This mark makes simplePdf write the font object and list its /F name in the
            // resources.
            m_used[font] = true;
        }
        // The text matrix: a figure narrowed to its box has a horizontal
        // scale below 1; the common text keeps the constant matrix.
        if (escala == 1) {
            m_out += "1 0 0 1 ";
        } else {
            num(m_out, escala);
            m_out += "0 0 1 ";
        }
        // Tm sets an absolute position, so a line does not depend on where the one before it
        // ended.
        num(m_out, x);
        num(m_out, m_h - base);
        m_out += "Tm";
        pdfString(m_out, bytes);
        m_out += "Tj\n";
        if (e.font.underline() || e.font.strikeOut()) {
            // The rule is a path and has to leave the text object. Its q and Q confine the thinner
            // or thicker pen, so later boxes keep 0.2 mm. At 10 points an underline is 0.5 thick
            // and lies 1 point below the baseline.
            endText();
            m_out += "q ";
            num(m_out, kUnderlineWidth * size);
            m_out += "w ";
            const double y = e.font.underline() ? base - kUnderlinePos * size : base - size * 0.25;
            num(m_out, x);
            num(m_out, m_h - y);
            m_out += "m ";
            num(m_out, x + w);
            num(m_out, m_h - y);
            m_out += "l S Q\n";
        }
    }

    void endText() {
        if (!m_inText) return;
        m_out += "ET\n";
        m_inText = false;
    }

    QByteArray m_out;
    // Page height in points, from which the vertical positions are subtracted.
    double m_h;
    bool (&m_used)[12];
    // True between BT and ET. Consecutive texts share one text object until something else has to
    // be drawn.
    bool m_inText = false;
    // Last font written with Tf; -1 means none that can be relied on.
    int m_font = -1;
    double m_size = 0;
};

// A PDF text string: UTF-16BE with its byte-order mark, in hex.
QByteArray textString(const QString& s) {
    QByteArray r = "<FEFF";
    // Setting bit 16 forces five hex digits, and dropping the first leaves four with their leading
    // zeros: "A" is 0x41, then 10041, then 0041. Characters beyond 16 bits arrive as two
    // surrogates, just as UTF-16 wants them.
    for (QChar c : s) r += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return r + '>';
}

} // namespace

// Height in millimetres that the text needs at the width of its box; the height of e.rect is not
// looked at.
double simplePdfWrappedHeight(const Element& e) {
    QByteArray bytes;
    // simplePdf refuses such a text, so here the UTF-8 bytes serve only for an estimate, in which
    // one character may count as several.
    if (!encode(e.text, bytes)) bytes = e.text.toUtf8();
    const int font = fontIndex(e.font);
    const double size = fontSize(e.font);
    const qsizetype n = e.text.isEmpty() ? 1 : wrappedLines(kFontWidths[font], bytes, int(e.rect.width() * kPt * 1000 / size)).size();
    const double ascent = kAscent[font / 4] * size / 1000, descent = kDescent[font / 4] * size / 1000;
    // Only the steps between lines use the line spacing. Three lines of Helvetica at 10 points
    // take 9.25 + 2 * 11.5 = 32.25 points, or about 11.4 mm. Empty text counts as one line.
    return (ascent + descent + double(n - 1) * size * kLineSpacing) / kPt;
}

// Draws the pages first, then numbers the objects, then writes them along with a table of their
// byte positions. An empty result means the document needs something this writer does not handle,
// and no partial output is given.
std::optional<QByteArray> simplePdf(const Document& d, const ImageSource& imageOf) {
    const QSizeF sizeMM = d.pageSizeMM();
    const double pageW = sizeMM.width() * kPt, pageH = sizeMM.height() * kPt;
    bool used[12] = {};
    QVector<QByteArray> contents;
    QVector<PdfImage> images;
    // From an element's text to its place in images, or -1 when no picture came back. Each name is
    // asked for and compressed once, however many pages show it.
    QHash<QString, int> imageIndex;
    for (const Page& page : d.pages) {
        PageWriter w(pageH, used);
        for (const Element& e : page.elements) {
            switch (e.kind) {
            case Element::Text:
                if (!w.text(e)) return std::nullopt;
                break;
            case Element::Line:
                w.line(e.rect.topLeft(), e.rect.bottomRight());
                break;
            case Element::Box:
                w.rect(e.rect);
                break;
            case Element::Image: {
                auto it = imageIndex.constFind(e.text);
                if (it == imageIndex.constEnd()) {
                    const QImage img = imageOf(e.text);
                    it = imageIndex.insert(e.text, img.isNull() ? -1 : int(images.size()));
                    if (!img.isNull()) images.push_back(makeImage(img));
                }
                // Leaves the switch, so without a picture the border is not drawn either.
                if (*it < 0) break;
                const PdfImage& img = images[*it];
                QSizeF s(img.width, img.height);
                // Fits the picture inside the box without distorting it, and the next lines centre
                // it. A 200 x 100 picture in a 40 x 40 mm box becomes 40 x 20, with 10 mm free
                // above and below.
                s.scale(e.rect.size(), Qt::KeepAspectRatio);
                const QRectF& r = e.rect;
                w.image(*it, QRectF(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2, s.width(), s.height()));
                if (e.border) w.rect(r);
                break;
            }
            case Element::RichText:
                return std::nullopt;
            }
        }
        contents.push_back(deflate(w.finish()));
    }
    // A document without pages still gets one blank page.
    if (contents.isEmpty()) contents.push_back(deflate(PageWriter(pageH, used).finish()));

    // Objects: 1 catalog, 2 page tree, 3 information, 4 resources, then the
    // fonts, the images (and their masks), and a page and its content each.
    int next = 5;
    int fontObj[12];
    // 0 can stand for "not used" because object 0 is reserved in PDF for the list of free entries.
    for (int i = 0; i < 12; ++i) fontObj[i] = used[i] ? next++ : 0;
    QVector<int> imageObj, maskObj;
    for (const PdfImage& img : images) {
        imageObj.push_back(next++);
        maskObj.push_back(img.alpha.isEmpty() ? 0 : next++);
    }
    const int firstPage = next;
    // Counts object 0 too, so it also serves as the size of the cross-reference table. With one
    // font, one opaque image and one page, the font is 5, the image 6, the page 7, its content 8,
    // and this is 9.
    const int objects = firstPage + 2 * int(contents.size());

    // Only an estimate to avoid regrowing the buffer; a wrong guess costs time, not correctness.
    qsizetype total = 4096;
    for (const QByteArray& c : contents) total += c.size() + 200;
    for (const PdfImage& img : images) total += img.rgb.size() + img.alpha.size() + 400;
    QByteArray out;
    out.reserve(total);
    QVector<qsizetype> offset(objects, 0);
    // Must run immediately before an object's text, once for each number handed out, because the
    // cross-reference table is built from these positions.
    auto begin = [&](int obj) {
        offset[obj] = out.size();
        out += QByteArray::number(obj) + " 0 obj\n";
    };
    // Finishes the object that begin opened. The data must already be deflated, and Length leaves
    // out the line break before endstream.
    auto stream = [&](const QByteArray& dict, const QByteArray& data) {
        out += "<<" + dict + " /Filter /FlateDecode /Length " + QByteArray::number(data.size()) + " >>\nstream\n";
        out += data;
        out += "\nendstream\nendobj\n";
    };
    // The four bytes above 127 in the second line tell file-transfer tools to treat the file as
    // binary.
    out += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    begin(1);
    out += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    begin(2);
    out += "<< /Type /Pages /Count " + QByteArray::number(contents.size()) + " /Kids [";
    for (int i = 0; i < contents.size(); ++i) out += ' ' + QByteArray::number(firstPage + 2 * i) + " 0 R";
    out += " ] >>\nendobj\n";
    begin(3);
    out += "<< /Title " + textString(d.title) + " /Creator (Orvalta) /Producer (Orvalta) >>\nendobj\n";
    // One resource object serves all the pages, which works because the /F and /Im numbers are
    // unique in the whole document.
    begin(4);
    out += "<< /ProcSet [ /PDF /Text /ImageC ] /Font <<";
    for (int i = 0; i < 12; ++i)
        if (fontObj[i]) out += " /F" + QByteArray::number(i) + ' ' + QByteArray::number(fontObj[i]) + " 0 R";
    out += " >> /XObject <<";
    for (int i = 0; i < images.size(); ++i) out += " /Im" + QByteArray::number(i) + ' ' + QByteArray::number(imageObj[i]) + " 0 R";
    out += " >> >>\nendobj\n";
    for (int i = 0; i < 12; ++i) {
        if (!fontObj[i]) continue;
        begin(fontObj[i]);
        // WinAnsiEncoding matches the bytes made by encode and the order of the width tables. No
        // font file is embedded, so the viewer supplies the shapes.
        out += QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /") + kFontNames[i] + " /Encoding /WinAnsiEncoding >>\nendobj\n";
    }
    for (int i = 0; i < images.size(); ++i) {
        const PdfImage& img = images[i];
        const QByteArray size = " /Width " + QByteArray::number(img.width) + " /Height " + QByteArray::number(img.height);
        begin(imageObj[i]);
        QByteArray dict = " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
        if (maskObj[i]) dict += " /SMask " + QByteArray::number(maskObj[i]) + " 0 R";
        stream(dict, img.rgb);
        if (maskObj[i]) {
            begin(maskObj[i]);
            stream(" /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceGray /BitsPerComponent 8", img.alpha);
        }
    }
    // Built once, as the pages share one size. For A4 upright it reads "[ 0 0 595.28 841.89 ]".
    QByteArray mediaBox = "[ 0 0 ";
    num(mediaBox, pageW);
    num(mediaBox, pageH);
    mediaBox += ']';
    for (int i = 0; i < contents.size(); ++i) {
        const int obj = firstPage + 2 * i;
        begin(obj);
        out += "<< /Type /Page /Parent 2 0 R /MediaBox " + mediaBox + " /Resources 4 0 R /Contents " + QByteArray::number(obj + 1)
            + " 0 R >>\nendobj\n";
        // The content follows its page directly, which is why page numbers go up in steps of two
        // here and in the Kids list.
        begin(obj + 1);
        stream(QByteArray(), contents[i]);
    }
    // Taken before the table is written, since startxref must point at the word xref itself.
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(objects) + "\n0000000000 65535 f \n";
    char entry[24];
    for (int i = 1; i < objects; ++i) {
        // An entry must be exactly 20 bytes, with the space before the line feed included, because
        // readers find entry n by multiplication.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset[i]));
        out += entry;
    }
    out += "trailer\n<< /Size " + QByteArray::number(objects) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + QByteArray::number(xref)
        + "\n%%EOF\n";
    return out;
}

} // namespace orv::report
