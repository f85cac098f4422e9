// The standard fonts' PDF writer: a valid file whose text reads back with
// its accents, alignment by the fonts' widths, and the painted PDF for what
// it cannot draw.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/report/document.h"
#include "platform/report/pdfsimples.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::report;

namespace {

// Builds a text element with defaults for font and alignment, so that a test names just what it is
// about. The rectangle is in millimetres, and the kind stays at the element's own default.
Element elemento_texto(QRectF r, const QString& t, const QFont& f = QFont(QStringLiteral("DejaVu Sans"), 9), int align = Qt::AlignLeft) {
    Element e;
    e.rect = r;
    e.text = t;
    e.font = f;
    e.align = align;
    return e;
}

// For the kinds that need no font: lines, boxes, images and rich text. An image carries its file
// path in the text.
Element elemento(Element::Kind kind, QRectF r, const QString& t = {}) {
    Element e;
    e.kind = kind;
    e.rect = r;
    e.text = t;
    return e;
}

// Output of a poppler tool, or a null string when it is not installed.
QString poppler(const char* tool, const QStringList& args) {
    const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (exe.isEmpty()) return {};
    QProcess p;
    p.start(exe, args);
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 0) << tool << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The loader handed to simplePdf, which gets its pictures through this function; here the name is
// simply a path on disk.
QImage imageSource(const QString& f) { return QImage(f); }

} // namespace

// Three landscape pages with accents, every font family, a cut text, a
// wrapped block, lines, boxes and a half-transparent image.
TEST(PdfSimples, WritesAValidMultiPageFileWhoseTextReadsBack) {
    QTemporaryDir dir;
    QImage logo(30, 20, QImage::Format_ARGB32);
    // Alpha 128 makes the picture half transparent, which is what calls for a separate mask in the
    // PDF.
    logo.fill(QColor(0, 0, 255, 128));
    const QString logoPath = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(logoPath));

    Document d;
    d.title = QStringLiteral("Relatório de Ação");
    d.landscape = true;
    QFont negrito(QStringLiteral("Arial"), 12);
    negrito.setBold(true);
    QFont sublinhado(QStringLiteral("Times New Roman"), 10);
    sublinhado.setUnderline(true);
    for (int i = 0; i < 3; ++i) {
        Page p;
        p.elements << elemento_texto({10, 10, 120, 8}, QStringLiteral("Ação página %1").arg(i + 1), negrito)
                   << elemento_texto({10, 20, 80, 6}, QStringLiteral("São Paulo – Conceição"), sublinhado)
                   << elemento_texto({200, 20, 60, 6}, QStringLiteral("R$ 1.234,56"), QFont(QStringLiteral("Courier New"), 9), Qt::AlignRight)
                   << elemento_texto({10, 30, 25, 6}, QStringLiteral("Texto comprido demais para a caixa"))
                   << elemento(Element::Line, {10, 40, 250, 0}) << elemento(Element::Box, {10, 45, 100, 30})
                   << elemento(Element::Image, {150, 45, 30, 20}, logoPath);
        Element bloco = elemento_texto({12, 46, 40, 28}, QStringLiteral("Observações (1): primeira linha\nsegunda linha, também quebrada"));
        bloco.wrap = true;
        bloco.border = true;
        p.elements << bloco;
        d.pages << p;
    }
    const std::optional<QByteArray> pdf = simplePdf(d, imageSource);
    ASSERT_TRUE(pdf);
    EXPECT_TRUE(pdf->startsWith("%PDF-1.4\n"));
    EXPECT_TRUE(pdf->contains("/Count 3 "));
    // Three pages show the same picture. Writing it once per page would give 3 x 2 = 6 image
    // objects instead of 2.
    EXPECT_EQ(pdf->count("/Subtype /Image"), 2) << "one image and its mask, shared by the pages";

    // Every cross-reference entry points at its object.
    const qsizetype xref = pdf->mid(pdf->lastIndexOf("startxref\n") + 10).split('\n').first().toLongLong();
    ASSERT_TRUE(pdf->mid(xref).startsWith("xref\n0 "));
    const QList<QByteArray> table = pdf->mid(xref).split('\n');
    const int count = table[1].split(' ')[1].toInt();
    for (int obj = 1; obj < count; ++obj) {
        const qsizetype off = table[2 + obj].left(10).toLongLong();
        EXPECT_TRUE(pdf->mid(off).startsWith(QByteArray::number(obj) + " 0 obj\n")) << obj;
    }

    // The public entry takes this path: the same file.
    const QString path = dir.filePath(QStringLiteral("acao.pdf"));
    writePdf(d, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing byte for byte also demands that the writer gives the same output for the same
    // document, so nothing that changes between two calls, such as the time, may go into the file.
    EXPECT_EQ(f.readAll(), *pdf);

    const QString info = poppler("pdfinfo", {path});
    if (info.isNull()) GTEST_SKIP() << "poppler-utils not installed";
    // A4 on its side in points: 297 x 72 / 25.4 = 841.89 and 210 x 72 / 25.4 = 595.28. The
    // optional digit accepts the sizes with one or two decimals.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+841.8\\d? x 595.2\\d? pts")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Relatório de Ação")));
    // pdftotext ends each page with a form feed, so the split may leave an empty piece after the
    // last page; hence at least three.
    const QStringList pages = poppler("pdftotext", {QStringLiteral("-layout"), path, QStringLiteral("-")}).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        for (const QString& s : {QStringLiteral("Ação página %1").arg(i + 1), QStringLiteral("São Paulo – Conceição"), QStringLiteral("R$ 1.234,56"),
                                 QStringLiteral("Texto comprid…"), QStringLiteral("Observações (1):"), QStringLiteral("quebrada")})
            EXPECT_TRUE(pages[i].contains(s)) << s.toStdString() << "\n" << pages[i].toStdString();
        EXPECT_FALSE(pages[i].contains(QStringLiteral("caixa")));
        EXPECT_FALSE(pages[i].contains(QStringLiteral("primeira linha segunda"))) << "the block keeps its line breaks";
    }
}

// Right and centred texts land on the box's edge / centre by the standard
// fonts' widths, for each family and weight.
TEST(PdfSimples, AlignsByTheStandardFontWidths) {
    QTemporaryDir dir;
    struct Caso { const char* family; bool bold; bool italic; int align; };
    const Caso casos[] = {{"Helvetica", false, false, Qt::AlignRight}, {"Arial", true, false, Qt::AlignRight},
                          {"Times", false, false, Qt::AlignRight},     {"Times New Roman", true, true, Qt::AlignHCenter},
                          {"Courier", false, false, Qt::AlignRight},   {"DejaVu Sans Mono", true, false, Qt::AlignHCenter}};
    Document d;
    Page p;
    int row = 0;
    for (const Caso& c : casos) {
        QFont f(QString::fromLatin1(c.family), 11);
        f.setBold(c.bold);
        f.setItalic(c.italic);
        // The text has no blanks, so the tool reports it as one word, and the row number at its
        // end makes it unique. It mixes accents, wide and narrow letters, and parentheses, which
        // delimit strings in PDF and so need escaping.
        p.elements << elemento_texto({20, 10.0 + 10 * row, 100, 6}, QStringLiteral("Ação,W(iÇ)%1").arg(row), f, c.align);
        ++row;
    }
    d.pages << p;
    const QString path = dir.filePath(QStringLiteral("alinhado.pdf"));
    writePdf(d, path);
    const QString bbox = poppler("pdftotext", {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (bbox.isNull()) GTEST_SKIP() << "pdftotext not installed";
    const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    // Points per millimetre. The boxes run from 20 to 120 mm, so the right edge is expected at 120
    // x k = 340.16 points and the centre at 70 x k = 198.43.
    constexpr double k = 72 / 25.4;
    row = 0;
    for (const Caso& c : casos) {
        // The -1 stays if the word is not found, and the assertion below then prints the tool's
        // whole output.
        double left = -1, right = -1;
        for (auto it = word.globalMatch(bbox); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(3) != QStringLiteral("Ação,W(iÇ)%1").arg(row)) continue;
            left = m.captured(1).toDouble();
            right = m.captured(2).toDouble();
        }
        ASSERT_GE(left, 0) << c.family << "\n" << bbox.toStdString();
        ++row;
        if (c.align == Qt::AlignRight) EXPECT_NEAR(right, 120 * k, 0.3) << c.family;
        else EXPECT_NEAR((left + right) / 2, 70 * k, 0.3) << c.family;
    }
}

// Rich text or a character outside Windows-1252: the painted PDF, which
// still holds the text.
TEST(PdfSimples, FallsBackToThePaintedPdf) {
    QTemporaryDir dir;
    const struct { Element e; const char* expected; } casos[] = {
        {elemento(Element::RichText, {10, 10, 150, 10}, QStringLiteral("<p>Prezado <b>João</b>, segue a fatura.</p>")), "Prezado João, segue a fatura."},
        {elemento_texto({10, 10, 150, 10}, QStringLiteral("Preço → Ω 5")), "Preço → Ω 5"},
    };
    for (const auto& c : casos) {
        Document d;
        Page p;
        // A plain text stands beside the element that the simple writer cannot draw. One such
        // element sends the whole document to the painted PDF, so both texts must be found in that
        // file.
        p.elements << elemento_texto({10, 30, 100, 6}, QStringLiteral("Ação")) << c.e;
        d.pages << p;
        // An empty result is how the simple writer declines a document; writePdf then has to
        // produce the file the other way.
        EXPECT_FALSE(simplePdf(d, imageSource)) << c.expected;
        const QString path = dir.filePath(QStringLiteral("pintado.pdf"));
        writePdf(d, path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("/Producer (Orvalta)"));
        const QString text = poppler("pdftotext", {path, QStringLiteral("-")});
        // Goes on instead of skipping, so the checks that need no tool still run for the next
        // case.
        if (text.isNull()) continue;
        // Line breaks and runs of blanks are folded into single blanks first, so the comparison
        // does not depend on how the painted text was broken up.
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(c.expected))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Ação")));
    }
}
