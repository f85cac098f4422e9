/*
 * Turns a laid-out document of pages and placed elements into output: a PDF file, a print job, or
 * plain text. Element positions are millimetres from the page corner, and paintPage converts them
 * with the resolution of the painter's own device, so the PDF writer and the printer share one
 * drawing routine. One-line texts are measured and fitted to their boxes by the same helper that
 * texto_na_caixa offers to callers outside. Two static caches, one of decoded images and one of
 * font metrics, live across calls; both hand out references that a later lookup may invalidate.
 */
#include "platform/report/document.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/report/datafiles.h"
#include "platform/report/pdfsimples.h"
#include "platform/texto/arquivotexto.h"
#include "platform/ui/dialogs.h"

namespace orv::report {

QPageSize pageSizeOf(QPageSize::PageSizeId id) {
    // The Custom id stands for the roll and needs this branch: a QPageSize built from that id
    // alone is not valid and has no size to lay out on.
    if (id == kBobina80) return QPageSize(QSizeF(80, 297), QPageSize::Millimeter, QStringLiteral("Bobina 80 mm"));
    return QPageSize(id);
}

// Size of the page as it is read: A4 gives 210 x 297, or 297 x 210 when landscape. The size id
// itself stays in portrait form.
QSizeF Document::pageSizeMM() const {
    QSizeF s = pageSizeOf(pageSize).size(QPageSize::Millimeter);
    if (landscape) s.transpose();
    return s;
}

namespace {

// Margins are zero because element positions already count from the paper's corner; a margin here
// would be added to the one the layout has applied. Orientation is passed separately, so the size
// goes in untransposed.
QPageLayout pageLayout(const Document& d) {
    return QPageLayout(pageSizeOf(d.pageSize), d.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// An image that cannot be read is stored as a null image, so the file is not tried again while the
// program runs, and a file changed on disk keeps its first picture. The reference points into the
// hash: use it before asking for another path.
const QImage& cachedImage(const QString& path) {
    static QHash<QString, QImage> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        QImageReader r(path);
        r.setAutoTransform(true);
        it = cache.insert(path, r.read());
    }
    return it.value();
}

// Text widths for alignment and cutting, per font and device resolution:
// Latin text is measured from cached advances of its characters, which saves
// a shaping pass per text; other scripts are measured whole.
class TextMetrics {
public:
    TextMetrics(const QFont& f, QPaintDevice* dev) : m_fm(f, dev) {
        m_ascent = m_fm.ascent();
        m_descent = m_fm.descent();
    }
    qreal width(const QString& s) {
        qreal w = 0;
        for (QChar c : s) {
            const char16_t u = c.unicode();
            // One character above U+02FF, such as the minus sign U+2212, makes the whole text be
            // measured at once. Below that the index stays inside the 0x300 entries of m_adv.
            if (u > 0x2FF) return m_fm.horizontalAdvance(s);
            qreal& a = m_adv[u];
            // Zero marks an advance not measured yet. The tiny addition keeps a character of no
            // width from looking unmeasured and being measured again each time.
            if (a == 0) a = m_fm.horizontalAdvance(c) + 1e-9;
            w += a;
        }
        return w;
    }
    QString elided(const QString& s, qreal w) const { return m_fm.elidedText(s, Qt::ElideRight, w); }
    qreal ascent() const { return m_ascent; }
    qreal descent() const { return m_descent; }
private:
    QFontMetricsF m_fm;
    qreal m_ascent = 0, m_descent = 0;
    qreal m_adv[0x300] = {};
};

// The key joins the font with both resolutions, so 600 x 600 dpi gives 6000600 and the same font
// on another resolution gets its own metrics. The cache is emptied when a new entry finds more
// than 64, which destroys earlier objects: do not keep the reference across another call.
TextMetrics& metricsFor(const QFont& f, QPaintDevice* dev) {
    static std::map<std::pair<QString, int>, std::unique_ptr<TextMetrics>> cache;
    const auto key = std::make_pair(f.key(), dev->logicalDpiY() * 10000 + dev->logicalDpiX());
    auto it = cache.find(key);
    if (it == cache.end()) {
        if (cache.size() > 64) cache.clear();
        it = cache.emplace(key, std::make_unique<TextMetrics>(f, dev)).first;
    }
    return *it->second;
}

// Fits a text to a width given in device pixels. A figure 50 wide in a box of 40 keeps its text
// and gets scale 0.8; a name of that width is cut instead. A box without width leaves a figure at
// scale 1, which avoids a zero scale.
TextoNaCaixa cabe_na_caixa(TextMetrics& tm, const QString& texto, qreal largura) {
    TextoNaCaixa r{texto, 1};
    const qreal w = tm.width(texto);
    if (w <= largura) return r;
    if (texto_numerico(texto)) r.escala = largura > 0 ? largura / w : 1;
    else r.texto = tm.elided(texto, largura);
    return r;
}

} // namespace

// "R$ 1.234,56" and "-5%" are figures; "12 kg" is not, because of its letters, and neither is "--"
// or an empty text, which have no digit.
bool texto_numerico(const QString& texto) {
    bool digito = false;
    for (const QChar c : texto) {
        if (c.isDigit()) digito = true;
        else if (!QStringView(u" .,:/%+-()R$\u2212").contains(c)) return false;
    }
    return digito;
}

TextoNaCaixa texto_na_caixa(const Element& e, QPaintDevice* dev) {
    // An inch is 25.4 mm, so a box 50.8 mm wide at 600 dpi is 1200 pixels.
    return cabe_na_caixa(metricsFor(e.font, dev), e.text, e.rect.width() * dev->logicalDpiX() / 25.4);
}

// Draws the elements in list order, so a later one covers an earlier one. A page number outside
// the document draws nothing. The painter's pen, brush and font are restored at the end.
void paintPage(QPainter& p, const Document& d, int page, QPointF origin) {
    if (page < 0 || page >= d.pages.size()) return;
    const double dx = p.device()->logicalDpiX() / 25.4;
    const double dy = p.device()->logicalDpiY() / 25.4;
    auto toDev = [&](const QRectF& r) {
        return QRectF(origin.x() + r.x() * dx, origin.y() + r.y() * dy, r.width() * dx, r.height() * dy);
    };
    p.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.2 * dx);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QFont current;
    bool haveFont = false;
    for (const Element& e : d.pages[page].elements) {
        const QRectF r = toDev(e.rect);
        switch (e.kind) {
        case Element::Text: {
            // `current` mirrors the font set on the painter, so runs of elements in one font set
            // it once. The save and restore pairs below must stay balanced, or the mirror would no
            // longer match the painter.
            if (!haveFont || !(current == e.font)) {
                p.setFont(e.font);
                current = e.font;
                haveFont = true;
            }
            if (e.border) p.drawRect(r);
            if (e.text.isEmpty()) break;
            if (e.wrap) {
                p.save();
                p.setClipRect(r);
                p.drawText(r, e.align | Qt::AlignTop | Qt::TextWordWrap, e.text);
                p.restore();
            } else {
                // One line, vertically centred; too long, a figure is
                // narrowed to the box and any other text cut with "…".
                TextMetrics& tm = metricsFor(e.font, p.device());
                const TextoNaCaixa t = cabe_na_caixa(tm, e.text, r.width());
                const qreal w = tm.width(t.texto) * t.escala;
                qreal x = r.left();
                if (e.align & Qt::AlignRight) x = r.right() - w;
                else if (e.align & Qt::AlignHCenter) x = r.left() + (r.width() - w) / 2;
                // Baseline that centres the line's ascent plus descent: in a box 100 high with
                // ascent 30 and descent 10, 30 stay free above the line and the baseline is 60
                // below the top.
                const qreal base = r.top() + (r.height() - (tm.ascent() + tm.descent())) / 2 + tm.ascent();
                if (t.escala < 1) {
                    p.save();
                    // The origin moves to the start of the baseline before scaling, so the
                    // narrowing keeps x in place and changes the width but not the height of the
                    // digits.
                    p.translate(x, base);
                    p.scale(t.escala, 1);
                    p.drawText(QPointF(0, 0), t.texto);
                    p.restore();
                } else {
                    p.drawText(QPointF(x, base), t.texto);
                }
            }
            break;
        }
        case Element::Line:
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case Element::Box:
            p.drawRect(r);
            break;
        case Element::Image: {
            const QImage& img = cachedImage(e.text);
            if (img.isNull()) break;
            QSizeF s = img.size();
            // The picture keeps its proportions and is centred: 400 x 200 in a box of 100 x 100 is
            // drawn 100 x 50, with 25 free above and below.
            s.scale(r.size(), Qt::KeepAspectRatio);
            const QRectF target(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2, s.width(), s.height());
            p.drawImage(target, img);
            if (e.border) p.drawRect(r);
            break;
        }
        case Element::RichText: {
            QTextDocument doc;
            // The layout must know the device before it measures, so that point sizes become
            // pixels of that device and not of the screen. The text wraps at the box width, and
            // what runs below the box is clipped.
            doc.documentLayout()->setPaintDevice(p.device());
            doc.setDefaultFont(e.font);
            doc.setDocumentMargin(0);
            doc.setHtml(e.text);
            doc.setTextWidth(r.width());
            p.save();
            p.translate(r.topLeft());
            const QRectF clip(0, 0, r.width(), r.height());
            p.setClipRect(clip);
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = clip;
            ctx.palette.setColor(QPalette::Text, Qt::black);
            doc.documentLayout()->draw(&p, ctx);
            p.restore();
            if (e.border) p.drawRect(r);
            break;
        }
        }
    }
    p.restore();
}

// Lines and boxes leave no trace, and an image shows as its file name. The map puts the rows in
// order from top to bottom whatever order the elements were placed in.
QString textDump(const Document& d) {
    QString out;
    for (int i = 0; i < d.pages.size(); ++i) {
        out += QStringLiteral("--- Página %1 ---\n").arg(i + 1);
        // Rows keyed by the text's top in tenths of a millimetre.
        std::map<long, std::vector<std::pair<double, QString>>> rows;
        for (const Element& e : d.pages[i].elements) {
            QString t;
            if (e.kind == Element::Text) t = e.text;
            else if (e.kind == Element::RichText) {
                QTextDocument doc;
                doc.setHtml(e.text);
                t = doc.toPlainText().simplified();
            } else if (e.kind == Element::Image) t = QStringLiteral("[imagem %1]").arg(QFileInfo(e.text).fileName());
            if (t.isEmpty()) continue;
            t.replace(QLatin1Char('\n'), QLatin1Char(' '));
            // Tops of 12.34 and 12.31 mm both round to 123 and share a row; 12.36 rounds to 124
            // and starts another.
            rows[std::lround(e.rect.top() * 10)].emplace_back(e.rect.left(), t);
        }
        for (auto& [y, items] : rows) {
            std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            QStringList texts;
            for (const auto& it : items) texts << it.second;
            out += texts.join(QStringLiteral(" | ")) + QLatin1Char('\n');
        }
    }
    return out;
}

void writePdf(const Document& d, const QString& path) {
    const auto failed = [&] {
        return ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path)));
    };
    // Documents of plain texts, lines, boxes and images go through the
    // standard fonts' writer; the others are painted.
    if (const std::optional<QByteArray> pdf = simplePdf(d, [](const QString& f) { return cachedImage(f); })) {
        if (!texto::grava_arquivo(path, *pdf)) throw failed();
        return;
    }
    QPdfWriter w(path);
    // paintPage takes its scale from the device, so the resolution is set before painting begins.
    w.setResolution(600);
    w.setPageLayout(pageLayout(d));
    w.setTitle(d.title);
    w.setCreator(QStringLiteral("Orvalta"));
    QPainter p;
    if (!p.begin(&w)) throw failed();
    for (int i = 0; i < d.pages.size(); ++i) {
        if (i > 0) w.newPage();
        paintPage(p, d, i);
    }
    // The painter must finish before the check below, since ending it completes the file.
    p.end();
    if (!QFileInfo::exists(path)) throw failed();
}

// Throws ReportError when the printer cannot be started, which keeps that case apart from a
// cancelled dialog.
bool printDocument(const Document& d, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayout(d));
    // Coordinates start at the paper's edge and not at the printable area, to match element
    // positions that already include the layout's margins.
    printer.setFullPage(true);
    printer.setDocName(d.title);
    if (!ui::dialogs().printDialog(&printer, parent)) return false;
    int from = 1, to = int(d.pages.size());
    // Printer pages count from 1, document pages from 0. In a document of three pages the range 2
    // to 5 becomes 2 to 3, and the loop paints indexes 1 and 2.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        to = std::min(to, printer.toPage());
    }
    QPainter p;
    if (!p.begin(&printer)) throw ReportError(QStringLiteral("Não foi possível iniciar a impressão."));
    for (int i = from - 1; i < to; ++i) {
        if (i > from - 1) printer.newPage();
        paintPage(p, d, i);
    }
    p.end();
    return true;
}

} // namespace orv::report
