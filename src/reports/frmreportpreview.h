#pragma once
// A window that is never shown: it runs one layout over the current report
// data and lets the engine write the result into a file. The e-mail of the
// report manager loads it, calls RunReport with the device letter "R" and
// the output file A_email.pdf, and unloads it.
#include "platform/ui/form.h"

namespace orv::reports {

class FrmReportPreview : public ui::Form {
    Q_OBJECT
public:
    FrmReportPreview();

    // Runs the layout file `sFileName` (full path) over the data files that
    // the preparation (Carrega_relatorio) wrote and read. With the device
    // letter "R" (exactly) the report is written as PDF to `sOutputFile`;
    // any other letter shows it in the preview window. Answers false, with
    // nothing written, when the layout has no file yet (it must be edited).
    // Errors (ReportError) go to the caller.
    bool RunReport(const QString& sFileName, const QString& sOutPutDevice, const QString& sOutputFile);
};

} // namespace orv::reports
