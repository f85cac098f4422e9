#pragma once
// Shared by the label tests and the label benchmark: the US letter label
// sheet and the print job drawn page by page into a PDF file.
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSizeF>
#include <QString>

#include "labels/impressao/renderizador.h"
#include "labels/impressao/trabalho.h"

namespace orv::labels::test {

// 8.5 x 11 inch sheet, 3 across and 10 down, 2.625 x 1 inch pitches.
inline LabelSheet rotulixLetterSheet() {
    LabelSheet s;
    s.PageWidth = 8.5f;
    s.PageHeight = 11;
    s.PageSideMargin = 0.1875f;
    s.PageTopMargin = 0.5f;
    s.HorizontalPitch = 2.625f;
    s.VerticalPitch = 1;
    s.NumberAcross = 3;
    s.NumberDown = 10;
    return s;
}

// Paginates `job` for a 600 dpi PDF printer and draws every page into `path`.
inline void rotulixJobToPdf(clsPrint& job, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QSizeF(job.Width(), job.Height()), QPageSize::Millimeter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    job.SetDeviceScale(printer.logicalDpiX(), printer.logicalDpiY());
    job.Paginate();
    QPainter painter(&printer);
    for (int p = 1; p <= job.PageCount(); ++p) {
        if (p > 1) printer.newPage();
        RenderPage(painter, job, p, 1, 0, 0);
    }
}

} // namespace orv::labels::test
