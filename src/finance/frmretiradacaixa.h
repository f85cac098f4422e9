#pragma once
// Cash out `Frmretiradacaixa` ("Retirada Caixa"): the twin of the cash-in
// window (frminclusaocaixa.h) that takes the amount out of the drawer.
#include "finance/frminclusaocaixa.h"

namespace orv::finance {

class Frmretiradacaixa : public FrmMovimentoCaixa {
    Q_OBJECT
public:
    Frmretiradacaixa();
};

} // namespace orv::finance
