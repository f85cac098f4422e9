#pragma once
// Where cReport.Show hands a finished label job: the print engine's sheet
// layout, preview and printing run.  The print engine installs its output
// here when the library loads; tests install a recording stand-in.
#include "labels/rotulix.h"

namespace orv::labels {

class SaidaTrabalho {
public:
    virtual ~SaidaTrabalho() = default;
    // Lays the job out on the sheets of its MasterLabel and previews it
    // (preview) or prints it through the print dialog, above `dono`.
    virtual void Show(rotulix::_cReport& trabalho, QWidget* dono, bool preview) = 0;
};

// Installs the output (not owned; nullptr: none, and Show refuses).
ROTULIX_EXPORT void setSaidaTrabalho(SaidaTrabalho* saida);

} // namespace orv::labels
