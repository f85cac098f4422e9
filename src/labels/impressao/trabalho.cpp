// The one print job of the label library, the label sheet layout of a label
// report and its hand-over to the preview or the printing run.
#include "labels/impressao/trabalho.h"

#include <QCursor>
#include <QGuiApplication>
#include <memory>

#include "labels/impressao/impressora.h"
#include "labels/regras/folha.h"

namespace orv::labels {

namespace {
std::unique_ptr<clsPrint>& rotulixJobSlot() {
    static std::unique_ptr<clsPrint> job;
    return job;
}

// The busy pointer for the length of a layout, set back also on an error.
class RotulixBusyPointer {
public:
    RotulixBusyPointer() : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (m_on) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~RotulixBusyPointer() {
        if (m_on) QGuiApplication::restoreOverrideCursor();
    }
private:
    bool m_on;
};
} // namespace

void NewPrintJob() {
    auto& slot = rotulixJobSlot();
    slot.reset();   // the old job goes first, with its elements, queue and pages
    slot = std::make_unique<clsPrint>(currentPrinterPort());
}

clsPrint& PrintJob() {
    auto& slot = rotulixJobSlot();
    if (!slot) raiseRotulix(kErrObjectNotSet);
    return *slot;
}

void PrintLabels(const LabelReportSource& report) {
    NewPrintJob();
    RotulixBusyPointer busy;
    clsPrint& job = PrintJob();
    auto sheet = [&report] {
        const std::optional<LabelSheet> s = report.MasterLabel();
        if (!s) raiseRotulix(kErrObjectNotSet);
        return *s;
    };
    job.setOrientation(1);
    job.setWidth(float(double(sheet().PageWidth) * kMMPerInch));
    job.setHeight(float(double(sheet().PageHeight) * kMMPerInch));
    job.setPageSize(256);
    job.setBottomMargin(0);
    job.setLeftMargin(float(double(sheet().PageSideMargin) * kMMPerInch));
    job.setRightMargin(0);
    job.setTopMargin(float(double(sheet().PageTopMargin) * kMMPerInch));

    const int32_t n = report.LabelCount();
    if (n > 32767) raiseRotulix(kErrOverflow);
    SheetCursor cursor;
    for (int32_t k = 1; k <= n; ++k) {
        const SheetCell cell = cursor.next(sheet().NumberAcross, sheet().NumberDown);
        if (cell.newSheet) job.PageBreaks.Add();
        const LabelText text = report.GetText(k, 1);
        const LabelBox box = labelBox(sheet().HorizontalPitch, sheet().VerticalPitch, cell.column, cell.row,
                                      text.LeftPos, text.TopPos);
        clsLabelAttributes& label = job.Labels.Add(text.TextString, box.left, box.top, box.right, box.bottom, true);
        label.BorderColor = 0xFFFFFF;
        if (!text.TextFont) raiseRotulix(kErrObjectNotSet);
        const LabelTextFont& font = *text.TextFont;
        label.FontName = font.Name;
        label.FontSize = font.Size;
        label.FontBold = font.Bold;
        label.FontItalic = font.Italic;
        label.FontStrikethru = font.Strikethrough;
        label.FontUnderline = font.Underline;
        label.FillStyle = 1;
        label.Align = 0;
        label.WordWrap = true;
    }
    // The 16-bit label counter passes 32767 after the 32767th label.
    if (n == 32767) raiseRotulix(kErrOverflow);
}

void PrintOrPreview(QWidget* owner, bool preview) {
    if (preview)
        PreviewDoc(PrintJob(), owner, true);
    else
        PrintDoc(PrintJob(), owner, true);
}

void ShowLabelReport(const LabelReportSource& report, QWidget* owner, bool preview) {
    PrintLabels(report);
    PrintOrPreview(owner, preview);
}

} // namespace orv::labels
