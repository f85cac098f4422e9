// The preview and the printing run of the label print job.
#include <QPainter>
#include <QPrinter>

#include "labels/impressao/impressora.h"
#include "labels/impressao/renderizador.h"
#include "labels/impressao/trabalho.h"

namespace orv::labels {

namespace {
// Paginates for the printer and draws every page on it.
void rotulixRenderAll(clsPrint& job, QPrinter& printer) {
    job.SetDeviceScale(printer.logicalDpiX(), printer.logicalDpiY());
    job.Paginate();
    QPainter painter;
    if (!painter.begin(&printer)) throw RotulixError(482, QStringLiteral("Printer error."));
    for (int p = 1; p <= job.PageCount(); ++p) {
        if (p > 1) printer.newPage();
        RenderPage(painter, job, p, 1.0f, 0, 0);
    }
    painter.end();
}
} // namespace

void PreviewDoc(clsPrint& job, QWidget* owner, bool viewPaginateStatus) {
    job.Owner_hWnd = owner;
    job.ViewPaginateStatus = viewPaginateStatus;
    rotulixRenderAll(job, currentPrinter());
}

} // namespace orv::labels
