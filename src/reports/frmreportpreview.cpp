/*
 * Runs one layout through the report engine and sends the result either to a PDF file or to the
 * preview window.
 */
#include "reports/frmreportpreview.h"

#include "platform/report/preview.h"
#include "reports/dados_relatorio.h"

namespace orv::reports {

ORV_REGISTER_FORM(FrmReportPreview);

FrmReportPreview::FrmReportPreview() : ui::Form(QStringLiteral("FrmReportPreview")) {
    setCaption(QStringLiteral("Report Preview"));
}

bool FrmReportPreview::RunReport(const QString& sFileName, const QString& sOutPutDevice, const QString& sOutputFile) {
    // Empty device text becomes a null character, which differs from 'R', so the report goes to
    // the preview.
    const QChar device = sOutPutDevice.isEmpty() ? QChar() : sOutPutDevice.at(0);
    report::Engine& e = motor();
    if (e.RvbInit(sFileName) != 0) return false;
    const report::Document doc = e.run();
    if (device == QLatin1Char('R')) report::writePdf(doc, sOutputFile);
    else report::VisualizarRelatorio::mostra(doc);
    return true;
}

} // namespace orv::reports
