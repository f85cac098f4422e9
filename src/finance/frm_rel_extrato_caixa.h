#pragma once
// The cash statement window `Frm_Rel_Extrato_Caixa` ("Extrato de Caixas"):
// an account and a period; "Relatório" builds the statement lines
// (finance/regras/extrato.h), writes them into the report data files and
// opens the report manager on this window's screen key.
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QLabel;
class QRadioButton;
class QToolBar;

namespace orv::finance {

class Frm_Rel_Extrato_Caixa : public ui::Form {
    Q_OBJECT
public:
    Frm_Rel_Extrato_Caixa();

    QLabel* Label3;
    ui::FlatCombo* cmbcaixa;
    QLabel* LblNome;        // "Período:" (a click picks the start date)
    ui::FlatFrame* asFlatFrame1;
    ui::MaskEdBox* csdate1;
    QLabel* Label1;         // "à" (a click picks the end date)
    ui::FlatFrame* asFlatFrame2;
    ui::MaskEdBox* csdate2;
    ui::FlatFrame* Frame1;  // "Relatório"
    QRadioButton* optresumido;
    QRadioButton* optdetalhado;
    QToolBar* tlb;

    void Form_Load() override;
    void tlb_ButtonClick(int indice);
    // Button 1: the statement run. Answers whether the report manager was
    // opened.
    bool prepara_extrato();
};

} // namespace orv::finance
