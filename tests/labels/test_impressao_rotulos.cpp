// The label sheet layout of a label report, and pages of the print job drawn
// to PDF and read back with pdftotext.
#include <gtest/gtest.h>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "labels/impressao/renderizador.h"
#include "labels/impressao/trabalho.h"
#include "platform/ui/form.h"
#include "rotulix_pdf.h"

using namespace orv::labels;
using orv::labels::test::rotulixJobToPdf;
using orv::labels::test::rotulixLetterSheet;

namespace {

// A report as the catalogue hands it over: a sheet and one text per label.
class RotulixFakeReport : public LabelReportSource {
public:
    std::optional<LabelSheet> sheet;
    std::vector<std::vector<LabelText>> labels;
    std::optional<LabelSheet> MasterLabel() const override { return sheet; }
    int32_t LabelCount() const override { return int32_t(labels.size()); }
    LabelText GetText(int32_t l, int32_t t) const override {
        if (l < 1 || size_t(l) > labels.size() || t < 1 || size_t(t) > labels[size_t(l - 1)].size())
            raiseRotulix(kErrSubscript);
        return labels[size_t(l - 1)][size_t(t - 1)];
    }
    void add(const QString& text, int32_t leftPos = 0, int32_t topPos = 0) {
        LabelText t;
        t.TextString = text;
        t.LeftPos = leftPos;
        t.TopPos = topPos;
        t.TextFont = LabelTextFont{QStringLiteral("DejaVu Sans"), 10, true, false, false, false};
        labels.push_back({t});
    }
};

int rotulixErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RotulixError& e) {
        return e.number();
    }
    return 0;
}

struct RotulixPdfWord { QString text; double x, y; int page; };

// The words of a PDF with their top-left corners in millimetres.
std::vector<RotulixPdfWord> rotulixPdfWords(const QString& path) {
    std::vector<RotulixPdfWord> words;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return words;
    QProcess p;
    p.start(tool, {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression page(QStringLiteral("<page "));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"(-?[\\d.]+)\" yMin=\"(-?[\\d.]+)\" xMax=\"-?[\\d.]+\" yMax=\"-?[\\d.]+\">([^<]*)</word>"));
    int pageNo = 0;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.contains(page)) ++pageNo;
        const auto m = word.match(line);
        if (m.hasMatch())
            words.push_back({m.captured(3).replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&")), m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72, pageNo});
    }
    return words;
}

const RotulixPdfWord* rotulixFind(const std::vector<RotulixPdfWord>& words, const QString& text) {
    for (const RotulixPdfWord& w : words)
        if (w.text == text) return &w;
    return nullptr;
}

} // namespace

TEST(RotulixLabelSheet, SheetBecomesTheJobsPageAndMargins) {
    RotulixFakeReport report;
    report.sheet = rotulixLetterSheet();
    for (int k = 1; k <= 31; ++k) report.add(QStringLiteral("L%1").arg(k), k == 2 ? 1440 : 0);
    PrintLabels(report);
    clsPrint& job = PrintJob();
    EXPECT_FLOAT_EQ(job.Width(), 215.9f);
    EXPECT_FLOAT_EQ(job.Height(), 279.4f);
    EXPECT_EQ(job.PageSize(), 256);
    EXPECT_EQ(job.Orientation(), 1);
    EXPECT_NEAR(job.MaxMargin(), 86.36, 0.001);
    EXPECT_FLOAT_EQ(job.LeftMargin(), 4.7625f);
    EXPECT_FLOAT_EQ(job.TopMargin(), 12.7f);
    EXPECT_FLOAT_EQ(job.RightMargin(), 0);
    EXPECT_FLOAT_EQ(job.BottomMargin(), 0);

    ASSERT_EQ(job.Labels.Count(), 31);
    EXPECT_EQ(job.PageBreaks.Count(), 1);
    EXPECT_EQ(job.ElementQueue.Item(31), "0/1");   // the break comes before label 31
    const clsLabelAttributes& second = job.Labels.Item(2);
    EXPECT_FLOAT_EQ(second.Left, 92.075f);
    EXPECT_FLOAT_EQ(second.Right, 92.075f + 66.675f);
    EXPECT_TRUE(second.PositionIsAbsolute);
    EXPECT_EQ(second.BorderColor, 0xFFFFFF);
    EXPECT_EQ(second.FontName, "DejaVu Sans");
    EXPECT_TRUE(second.FontBold);
    EXPECT_TRUE(second.WordWrap);
    EXPECT_EQ(second.FillStyle, 1);
    const clsLabelAttributes& last = job.Labels.Item(31);
    EXPECT_FLOAT_EQ(last.Left, 0);
    EXPECT_FLOAT_EQ(last.Top, 0);
}

TEST(RotulixLabelSheet, ReportFaultsReachTheCaller) {
    struct Case { const char* what; std::function<void(RotulixFakeReport&)> spoil; int number; };
    const Case cases[] = {
        {"no master label", [](RotulixFakeReport& r) { r.sheet.reset(); }, 91},
        {"sheet width 0", [](RotulixFakeReport& r) { r.sheet->PageWidth = 0; }, 9},
        {"side margin too wide", [](RotulixFakeReport& r) { r.sheet->PageSideMargin = 4; }, 9},
        {"label without text", [](RotulixFakeReport& r) { r.labels[0].clear(); }, 9},
        {"text without font", [](RotulixFakeReport& r) { r.labels[0][0].TextFont.reset(); }, 91},
    };
    for (const Case& c : cases) {
        RotulixFakeReport report;
        report.sheet = rotulixLetterSheet();
        report.add(QStringLiteral("A"));
        c.spoil(report);
        EXPECT_EQ(rotulixErrorOf([&] { PrintLabels(report); }), c.number) << c.what;
    }

    // A report without labels: the preview's pagination refuses the empty job.
    RotulixFakeReport empty;
    empty.sheet = rotulixLetterSheet();
    QTemporaryDir dir;
    currentPrinter().setOutputFileName(dir.filePath(QStringLiteral("vazio.pdf")));
    EXPECT_EQ(rotulixErrorOf([&] { ShowLabelReport(empty, nullptr, true); }), 18);
    EXPECT_FALSE(orv::ui::Forms::find(QStringLiteral("frmPreview")));   // the failed preview's window is gone

    // The 16-bit label counter: 32767 labels are all added, then it overflows;
    // one more fails before any label.
    RotulixFakeReport many;
    many.sheet = rotulixLetterSheet();
    many.add(QStringLiteral("x"));
    many.labels.resize(32767, many.labels[0]);
    EXPECT_EQ(rotulixErrorOf([&] { PrintLabels(many); }), 6);
    EXPECT_EQ(PrintJob().Labels.Count(), 32767);
    many.labels.push_back(many.labels[0]);
    EXPECT_EQ(rotulixErrorOf([&] { PrintLabels(many); }), 6);
    EXPECT_EQ(PrintJob().Labels.Count(), 0);
}

TEST(RotulixLabelSheet, PagesDrawnToPdfShowTheLabelsInTheirCells) {
    RotulixFakeReport report;
    report.sheet = rotulixLetterSheet();
    for (int k = 1; k <= 31; ++k) report.add(QStringLiteral("Etiqueta%1").arg(k), 144, 288);
    PrintLabels(report);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("etiquetas.pdf"));
    rotulixJobToPdf(PrintJob(), path);
    const auto words = rotulixPdfWords(path);
    if (words.empty()) GTEST_SKIP() << "pdftotext not installed";

    // Cell (column 2, row 3): x = side margin + pitch + 0.1 inch, y = top margin + 2 pitches + 0.2 inch.
    const RotulixPdfWord* w = rotulixFind(words, QStringLiteral("Etiqueta8"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->page, 1);
    EXPECT_NEAR(w->x, 4.7625 + 66.675 + 2.54, 1.0);
    EXPECT_NEAR(w->y, 12.7 + 2 * 25.4 + 5.08, 1.5);
    const RotulixPdfWord* next = rotulixFind(words, QStringLiteral("Etiqueta31"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->page, 2);   // the 31st label opens the second sheet
    EXPECT_NEAR(next->x, 4.7625 + 2.54, 1.0);
}

TEST(RotulixRenderer, RepeatsShowThePageNumberAndTablesTheirCells) {
    NewPrintJob();
    clsPrint& job = PrintJob();
    job.setPageSize(9);
    job.setLeftMargin(15);
    job.setTopMargin(20);
    RepeatLabelArgs a;
    a.Right = 100;
    a.Bottom = 10;
    a.FontName = QStringLiteral("DejaVu Sans");
    a.FillStyle = 1;
    job.Repeats.AddLabel(QStringLiteral("Folha &[Page]/&[page]"), a);
    clsLabelAttributes& plain = job.Labels.Add(QStringLiteral("Fixo &[Page]"), 0, 0, 100, 10);
    plain.FontName = QStringLiteral("DejaVu Sans");
    job.PageBreaks.Add();
    TextArray2D cells(3, 3);
    const char* texts[] = {"Codigo", "Nome", "", "10", "Ana", "1,0,255,0", "20", "Bia", ""};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) cells(c, r) = QString::fromLatin1(texts[(r - 1) * 3 + c - 1]);
    clsTableAttributes& t = job.Tables.Add(cells, 10, 30, 2);
    t.TitleFontName = t.BodyFontName = QStringLiteral("DejaVu Sans");
    t.Columns.Add(30);
    t.Columns.Add(60);
    t.Columns.Add();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("repeticoes.pdf"));
    rotulixJobToPdf(job, path);
    const auto words = rotulixPdfWords(path);
    if (words.empty()) GTEST_SKIP() << "pdftotext not installed";

    QStringList page2;
    for (const RotulixPdfWord& w : words)
        if (w.page == 2) page2 << w.text;
    EXPECT_TRUE(page2.contains(QStringLiteral("2/&[page]")));
    EXPECT_TRUE(rotulixFind(words, QStringLiteral("1/&[page]")));
    EXPECT_TRUE(rotulixFind(words, QStringLiteral("&[Page]")));   // a page entry keeps the field
    // A repeat at (0, 0): at the left margin and the top of the printable area.
    const RotulixPdfWord* folha = rotulixFind(words, QStringLiteral("Folha"));
    ASSERT_TRUE(folha);
    EXPECT_NEAR(folha->x, 15, 1.0);
    EXPECT_LT(folha->y, 3);
    // Table cells: the second column starts 30 mm right of the table's left.
    const RotulixPdfWord* nome = rotulixFind(words, QStringLiteral("Nome"));
    const RotulixPdfWord* bia = rotulixFind(words, QStringLiteral("Bia"));
    ASSERT_TRUE(nome && bia);
    EXPECT_EQ(bia->page, 2);
    EXPECT_NEAR(nome->x, 15 + 10 + 30, 1.0);
    EXPECT_NEAR(bia->y, 20 + 30 + 7 + 5.5, 1.5);
    EXPECT_FALSE(rotulixFind(words, QStringLiteral("1,0,255,0")));   // fill lists are not drawn
}

TEST(RotulixRenderer, FillsBordersImagesAndMarginBandsOnAPicture) {
    NewPrintJob();
    clsPrint& job = PrintJob();
    job.setPageSize(9);
    job.setLeftMargin(20);
    job.setRightMargin(20);
    // A solid red box with a blue border, half in the left margin; a green image.
    clsRectangleAttributes& r = job.Rectangles.Add(-10, 10, 30, 30, true);
    r.FillStyle = 0;
    r.FillColor = 0x0000FF;      // red in the low byte
    r.BorderColor = 0xFF0000;    // blue
    r.BorderWidth = 10;          // 1 mm
    QImage green(50, 20, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    job.Images.Add(std::make_shared<QtPicture>(green, 1000, 1000), 40, 40, std::nullopt, std::nullopt, true);
    clsLabelAttributes& plain = job.Labels.Add(QString(), 100, 100, 120, 110, true);
    plain.FillStyle = 0;         // no border: no fill either
    plain.FillColor = 0x0000FF;

    QImage page(210 * 4, 297 * 4, QImage::Format_RGB32);   // 4 pixels a millimetre
    page.setDotsPerMeterX(4000);
    page.setDotsPerMeterY(4000);
    page.fill(Qt::gray);
    job.SetDeviceScale(page.logicalDpiX(), page.logicalDpiY());
    job.Paginate();
    QPainter p(&page);
    RenderPage(p, job, 1, 0.5f, 10, 10);   // half size, moved 5 mm right and down
    p.end();
    auto at = [&page](double xmm, double ymm) { return page.pixelColor(int(xmm * 4), int(ymm * 4)); };
    // The box spans x 10..50, y 10..30 mm on the page, zoomed: 10..30, 10..20 mm.
    EXPECT_EQ(at(20, 15), QColor(255, 0, 0));      // fill
    EXPECT_EQ(at(25, 10.1), QColor(0, 0, 255));    // top border, 1 mm zoomed to 0.5
    EXPECT_EQ(at(25, 10.7), QColor(255, 0, 0));
    EXPECT_EQ(at(12, 15), QColor(255, 255, 255));  // inside the left margin band (up to 15 mm)
    EXPECT_EQ(at(32, 15), QColor(Qt::gray));       // outside the box
    // The image: 10 x 10 mm at (60, 40) mm, zoomed 5 x 5 at (35, 25).
    EXPECT_EQ(at(37, 27), QColor(0, 255, 0));
    EXPECT_EQ(at(41, 27), QColor(Qt::gray));
    EXPECT_EQ(at(70, 57), QColor(Qt::gray));       // the label without a border has no fill
    // The right band: from 5 + 0.5 x (210 - 20) mm to the page's right.
    EXPECT_EQ(at(101, 20), QColor(255, 255, 255));
    EXPECT_EQ(at(99, 20), QColor(Qt::gray));
}

TEST(RotulixRenderer, ExtendedLabelTurnsItsTextByItsAngle) {
    NewPrintJob();
    clsPrint& job = PrintJob();
    job.setPageSize(9);
    for (int32_t angle : {0, 900}) {
        clsLabelExAttributes& e = job.LabelsEx.Add(QStringLiteral("WWWWWW"), 50, 100, 90, 110, true);
        e.Angle = angle;
        e.CharHeight = 14;
        e.FontName = QStringLiteral("DejaVu Sans");
    }
    QImage page(210 * 4, 297 * 4, QImage::Format_RGB32);
    page.setDotsPerMeterX(4000);
    page.setDotsPerMeterY(4000);
    job.SetDeviceScale(page.logicalDpiX(), page.logicalDpiY());
    job.Paginate();
    // Dark pixels in a box of millimetres, drawing one label at a time.
    auto inkIn = [&page](double x0, double y0, double x1, double y1) {
        int n = 0;
        for (int y = int(y0 * 4); y < int(y1 * 4); ++y)
            for (int x = int(x0 * 4); x < int(x1 * 4); ++x)
                if (qGray(page.pixel(x, y)) < 128) ++n;
        return n;
    };
    auto draw = [&](int keep) {
        PageEntries all = job.PageList[0];
        job.PageList[0] = {all[size_t(keep)]};
        page.fill(Qt::white);
        QPainter p(&page);
        RenderPage(p, job, 1, 1, 0, 0);
        p.end();
        job.PageList[0] = all;
    };
    draw(0);   // level: along the box's top edge
    EXPECT_GT(inkIn(50, 100, 90, 110), 50);
    EXPECT_EQ(inkIn(50, 80, 60, 99), 0);
    draw(1);   // 90 degrees: upwards from the box's top-left corner
    EXPECT_GT(inkIn(50, 70, 60, 100), 50);
    EXPECT_EQ(inkIn(61, 100, 90, 110), 0);
}
