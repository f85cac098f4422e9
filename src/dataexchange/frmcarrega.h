#pragma once
// The commission load window `frmcarrega` ("Vendedores"): its run writes
// the seller, rate and commission of every sales line, movement line and
// receivable of each customer with a seller, one transaction per customer,
// and names the customers that failed.
#include "platform/ui/form.h"

class QLabel;
class QPushButton;

namespace orv::dataexchange {

class frmcarrega : public ui::Form {
    Q_OBJECT
public:
    frmcarrega();

    void Command1_Click();   // the run
    void Command2_Click();   // close

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* Command2;
};

} // namespace orv::dataexchange
