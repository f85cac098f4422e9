#pragma once
// The recalculation window `frmcalcdisp` ("Recalcular saldo disponível"):
// its confirm rebuilds the pending and available counters of every product
// in one transaction, says so and closes; the window cannot be closed while
// the run is under way.
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QLabel;
class QProgressBar;

namespace orv::dataexchange {

class frmcalcdisp : public ui::Form {
    Q_OBJECT
public:
    frmcalcdisp();

    bool Form_QueryUnload() override;
    void asFlatCommand1_Click();   // the run
    void asFlatCommand2_Click();   // close

    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* ProgressBar1;
    ui::FlatButton* asFlatCommand1;
    ui::FlatButton* asFlatCommand2;

private:
    bool m_rodando = false;
};

} // namespace orv::dataexchange
