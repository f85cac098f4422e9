#pragma once
// The label library's printer: the job's PrinterPort over a QPrinter, with
// the Windows paper codes 1 (Letter), 8 (A3), 9 (A4), 11 (A5), 12 (B4),
// 13 (B5) and 256 (user-defined size).
#include <QPageSize>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "labels/regras/trabalho_impressao.h"

class QPrinter;

namespace orv::labels {

// The Windows paper code of a page size (256 for any other), and back
// (nullopt for a code the printer does not know).
int paperCodeOf(QPageSize::PageSizeId id);
std::optional<QPageSize::PageSizeId> pageSizeOfCode(int code);

class QtPrinterPort : public PrinterPort {
public:
    explicit QtPrinterPort(QPrinter& printer) : m_printer(printer) {}
    int orientation() const override;
    int paperSize() const override;
    int copies() const override;
    bool setOrientation(int orientation) override;
    bool setPaperSize(int code) override;
    bool setUserSizeTwips(long widthTwips, long heightTwips) override;
    double widthTwips() const override;
    double heightTwips() const override;
    double printableWidthMM() const override;
    double printableHeightMM() const override;
private:
    QPrinter& m_printer;
};

// The port over currentPrinter().
QtPrinterPort& currentPrinterPort();

// One printer of the printers collection.
struct PrinterEntry {
    QString DeviceName;
    QString Port;
};
// The name of the engine's PDF printer, used when no printer is installed.
inline constexpr const char* kPdfPrinterName = "PDF";
// The installed printers; with none, the PDF printer alone.
std::vector<PrinterEntry> Printers();
// Replaces the printers collection (tests); an empty function restores it.
void setPrintersProvider(std::function<std::vector<PrinterEntry>()> provider);
// The device name of the current printer.
QString currentPrinterName();
// Makes the named printer the current one; false when it is not installed.
bool makeCurrentPrinter(const QString& deviceName);
// The file the PDF printer writes (empty: none, and printing to it fails).
void setPdfFileName(const QString& path);

} // namespace orv::labels
