/*
 * Puts one process-wide QPrinter behind the job's PrinterPort and converts between Qt's page
 * layout and the job's twips, paper codes and orientation numbers. currentPrinter() builds that
 * printer on first use; the port and makeCurrentPrinter() work on the same object, so a change of
 * printer reaches whoever already holds the port. The PDF file path is kept apart from the printer
 * and applied when the PDF printer is or becomes current.
 */
#include "labels/impressao/impressora.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "labels/impressao/trabalho.h"

namespace orv::labels {

namespace {
// A twip is 1/1440 inch, so a millimetre is about 56.69 twips and the 210 mm width of A4 comes to
// about 11906.
constexpr double kRotulixTwipsPerMM = 1440.0 / 25.4;
const std::pair<int, QPageSize::PageSizeId> kRotulixPapers[] = {
    {1, QPageSize::Letter}, {8, QPageSize::A3}, {9, QPageSize::A4},
    {11, QPageSize::A5},   {12, QPageSize::JisB4}, {13, QPageSize::JisB5},
};
} // namespace

int paperCodeOf(QPageSize::PageSizeId id) {
    for (const auto& [code, size] : kRotulixPapers)
        if (size == id) return code;
    return 256;
}

std::optional<QPageSize::PageSizeId> pageSizeOfCode(int code) {
    for (const auto& [c, size] : kRotulixPapers)
        if (c == code) return size;
    return std::nullopt;
}

int QtPrinterPort::orientation() const {
    return m_printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}
int QtPrinterPort::paperSize() const { return paperCodeOf(m_printer.pageLayout().pageSize().id()); }
int QtPrinterPort::copies() const { return std::max(1, m_printer.copyCount()); }

bool QtPrinterPort::setOrientation(int o) {
    if (o != 1 && o != 2) return false;
    return m_printer.setPageOrientation(o == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// Code 256 is not in the table and is refused here; a free size goes through setUserSizeTwips().
bool QtPrinterPort::setPaperSize(int code) {
    const auto id = pageSizeOfCode(code);
    if (!id) return false;
    return m_printer.setPageSize(QPageSize(*id));
}

bool QtPrinterPort::setUserSizeTwips(long w, long h) {
    if (w <= 0 || h <= 0) return false;
    // The width and height are those of the page as it lies (the current
    // orientation); the page size is given upright.
    QSizeF mm(double(w) / kRotulixTwipsPerMM, double(h) / kRotulixTwipsPerMM);
    // Needs the orientation to be set first. In landscape, 16838 x 11906 twips is 297 x 210 mm as
    // the page lies and becomes 210 x 297 upright.
    if (orientation() == 2) mm.transpose();
    // ExactMatch keeps Qt from replacing the size with a standard one that is merely close.
    const QPageSize size(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    if (!size.isValid()) return false;
    return m_printer.setPageSize(size);
}

// fullRect follows the orientation and includes the margins; the printable sizes below use
// paintRect, which leaves them out.
double QtPrinterPort::widthTwips() const {
    return m_printer.pageLayout().fullRect(QPageLayout::Millimeter).width() * kRotulixTwipsPerMM;
}
double QtPrinterPort::heightTwips() const {
    return m_printer.pageLayout().fullRect(QPageLayout::Millimeter).height() * kRotulixTwipsPerMM;
}
double QtPrinterPort::printableWidthMM() const { return m_printer.pageLayout().paintRect(QPageLayout::Millimeter).width(); }
double QtPrinterPort::printableHeightMM() const { return m_printer.pageLayout().paintRect(QPageLayout::Millimeter).height(); }

namespace {
QString& rotulixPdfFile() {
    static QString path;
    return path;
}
// The PDF printer's file, on a printer set to PDF (a name given to a
// printer of another kind would turn it into a PDF printer).
void rotulixApplyPdfFile(QPrinter& p) {
    if (p.outputFormat() == QPrinter::PdfFormat && !rotulixPdfFile().isEmpty()) p.setOutputFileName(rotulixPdfFile());
}
} // namespace

QPrinter& currentPrinter() {
    // Set up once and never deleted, so references handed out, such as the port's, hold until the
    // process ends.
    static QPrinter* printer = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinterNames().isEmpty() || p->outputFormat() == QPrinter::PdfFormat) {
            p->setOutputFormat(QPrinter::PdfFormat);
            rotulixApplyPdfFile(*p);
            p->setResolution(600);
            p->setPageSize(QPageSize(QPageSize::A4));
            p->setPageOrientation(QPageLayout::Portrait);
            p->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        }
        return p;
    }();
    return *printer;
}

namespace {
std::function<std::vector<PrinterEntry>()>& rotulixPrintersProvider() {
    static std::function<std::vector<PrinterEntry>()> provider;
    return provider;
}
} // namespace

std::vector<PrinterEntry> Printers() {
    // A provider replaces this list only; makeCurrentPrinter() still asks Qt whether a name is
    // installed.
    if (rotulixPrintersProvider()) return rotulixPrintersProvider()();
    std::vector<PrinterEntry> list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        list.push_back({info.printerName(), info.location()});
    if (list.empty()) list.push_back({QString::fromLatin1(kPdfPrinterName), QString()});
    return list;
}

void setPrintersProvider(std::function<std::vector<PrinterEntry>()> provider) {
    rotulixPrintersProvider() = std::move(provider);
}

QString currentPrinterName() {
    QPrinter& p = currentPrinter();
    if (p.outputFormat() == QPrinter::PdfFormat) return QString::fromLatin1(kPdfPrinterName);
    return p.printerName();
}

bool makeCurrentPrinter(const QString& deviceName) {
    QPrinter& p = currentPrinter();
    if (deviceName == QLatin1String(kPdfPrinterName)) {
        p.setOutputFormat(QPrinter::PdfFormat);
        rotulixApplyPdfFile(p);
        return true;
    }
    // Checked before anything is changed, so an unknown name leaves the current printer as it was.
    if (QPrinterInfo::printerInfo(deviceName).isNull()) return false;
    p.setOutputFormat(QPrinter::NativeFormat);
    p.setPrinterName(deviceName);
    return true;
}

// With another kind of printer current, the path is only remembered and takes effect when
// makeCurrentPrinter() turns to PDF.
void setPdfFileName(const QString& path) {
    rotulixPdfFile() = path;
    rotulixApplyPdfFile(currentPrinter());
}

QtPrinterPort& currentPrinterPort() {
    static QtPrinterPort port(currentPrinter());
    return port;
}

} // namespace orv::labels
