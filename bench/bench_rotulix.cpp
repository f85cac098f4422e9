// The label print engine against Qt's own PDF writer: 3,000 labels on a
// 3 x 10 sheet (100 sheets), three text lines each.
//
//   BM_RotulixJob    laying the labels out (job, pagination) and rendering
//                    every page to PDF through the engine
//   BM_QtPdfWriter   QPdfWriter drawing the same texts at the same places
//
// Goal: BM_RotulixJob within 2 x BM_QtPdfWriter.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "labels/impressao/renderizador.h"
#include "labels/impressao/trabalho.h"
#include "labels/regras/folha.h"
#include "../tests/labels/rotulix_pdf.h"

using namespace orv::labels;

namespace {

// Lays out and draws 3,000 labels to PDF, once through the label engine and once with bare
// QPainter calls, to compare the times. Both sides take the sheet from rotulixLetterSheet() and
// the words from rotulixBenchText(), and both use offsets of 144 and DejaVu Sans at 9 points. A
// change to one side must be made on the other, or the two no longer do the same work.
constexpr int kEtiquetas = 3000;

// For k = 3000 the lines read Cliente 3000, then Rua das Flores, 300 (3000 % 900), then 16000-000
// Campinas SP.
QString rotulixBenchText(int k) {
    return QStringLiteral("Cliente %1\r\nRua das Flores, %2\r\n%3-000 Campinas SP").arg(k).arg(k % 900).arg(13000 + k);
}

class BenchReport : public LabelReportSource {
public:
    std::optional<LabelSheet> MasterLabel() const override { return test::rotulixLetterSheet(); }
    int32_t LabelCount() const override { return kEtiquetas; }
    LabelText GetText(int32_t l, int32_t) const override {
        LabelText t;
        t.LeftPos = 144;
        t.TopPos = 144;
        t.TextString = rotulixBenchText(l);
        t.TextFont = LabelTextFont{QStringLiteral("DejaVu Sans"), 9, false, false, false, false};
        return t;
    }
};

void BM_RotulixJob(benchmark::State& state) {
    QTemporaryDir dir;
    BenchReport report;
    for (auto _ : state) {
        // rotulixJobToPdf is given PrintJob() and not the report, so PrintLabels has to run before
        // it in each iteration.
        PrintLabels(report);
        test::rotulixJobToPdf(PrintJob(), dir.filePath(QStringLiteral("rotulix.pdf")));
    }
}

void BM_QtPdfWriter(benchmark::State& state) {
    QTemporaryDir dir;
    const LabelSheet s = test::rotulixLetterSheet();
    for (auto _ : state) {
        QPdfWriter w(dir.filePath(QStringLiteral("qt.pdf")));
        w.setResolution(600);
        w.setPageSize(QPageSize(QSizeF(s.PageWidth * 25.4, s.PageHeight * 25.4), QPageSize::Millimeter));
        w.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        // Pixels per millimetre, about 23.62 at 600 dpi. The sheet's margins are turned from
        // inches into millimetres and added to the label box before this scale is applied, so that
        // both are in one unit.
        const double px = 600 / 25.4;
        QPainter p(&w);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(9);
        p.setFont(f);
        SheetCursor cursor;
        for (int k = 1; k <= kEtiquetas; ++k) {
            const SheetCell c = cursor.next(s.NumberAcross, s.NumberDown);
            // The writer starts with a page already open, so newPage belongs to the later sheets:
            // 100 sheets need 99 calls.
            if (c.newSheet) w.newPage();
            const LabelBox b = labelBox(s.HorizontalPitch, s.VerticalPitch, c.column, c.row, 144, 144);
            const double side = s.PageSideMargin * 25.4, top = s.PageTopMargin * 25.4;
            const QRectF r(QPointF((b.left + side) * px, (b.top + top) * px), QPointF((b.right + side) * px, (b.bottom + top) * px));
            QString text = rotulixBenchText(k);
            // QPainter breaks lines at the line feed alone, so the carriage return is dropped.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        }
    }
}

} // namespace

BENCHMARK(BM_RotulixJob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtPdfWriter)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
