#pragma once
// The label library's printer: the job's PrinterPort over a QPrinter, with
// the Windows paper codes 1 (Letter), 8 (A3), 9 (A4), 11 (A5), 12 (B4),
// 13 (B5) and 256 (user-defined size).
#include <QPageSize>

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
    QPrinter& qprinter() { return m_printer; }
private:
    QPrinter& m_printer;
};

// The port over currentPrinter().
QtPrinterPort& currentPrinterPort();

} // namespace orv::labels
