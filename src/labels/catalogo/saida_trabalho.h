#pragma once
// Where cReport.Show hands a finished label job: the print engine's sheet
// layout, preview and printing run.  The library installs the print engine's
// output when it loads; tests install a recording stand-in.
#include "labels/regras/rotulix.h"

namespace orv::labels {

class SaidaTrabalho {
public:
    virtual ~SaidaTrabalho() = default;
    // Lays the job out on the sheets of its MasterLabel and previews it
    // (preview) or prints it through the print dialog, above `dono`.
    virtual void Show(rotulix::_cReport& trabalho, QWidget* dono, bool preview) = 0;
};

// Installs the output (not owned); nullptr restores the print engine's
// (none while the library is built without it: Show then refuses).
ROTULIX_EXPORT void setSaidaTrabalho(SaidaTrabalho* saida);

} // namespace orv::labels
