#pragma once
// The income/expense report `Frm_Rel_Receitas_Despesas` ("Receitas e
// Despesas"): the kind of accounts (realised, open, both), the period, an
// optional cash account and origin; the report data written, then the
// report manager under the window's name followed by "D".
#include "finance/frm_rel_fluxo_caixa.h"

class QRadioButton;

namespace orv::finance {

class Frm_Rel_Receitas_Despesas : public FrmRelatorioCaixa {
    Q_OBJECT
public:
    Frm_Rel_Receitas_Despesas();

    ui::FlatFrame* Frame2;          // "Tipo"
    QRadioButton* optrealizado;
    QRadioButton* optarealizar;
    QRadioButton* OptAmbos;
    QLabel* Label5;                 // "Origem:"
    ui::FlatCombo* cmborigem;

    void Form_Load() override;

protected:
    void relatorio() override;

private:
    void imprime_receitas_despesas();
};

} // namespace orv::finance
