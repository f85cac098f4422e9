#pragma once
// The cash-register opening `FRMABERTURA` ("Abrir Caixa Balcao"), shown
// modally by the menu item "Abrir Caixa": its load reserves the next
// opening number (settings::reserva_numero), "Confirmar" stores the opening
// with its float and, with the fiscal printer in use, makes the printer
// library's settings file and the fiscal folders of the day and prints an X
// reading; "Sair", and any other way out without storing (Escape, the close
// box, Alt+F4), gives the number back while it is still the latest.
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QPushButton;

namespace orv::finance {

class FRMABERTURA : public ui::Form {
    Q_OBJECT
public:
    FRMABERTURA();

    ui::FlatFrame* Frame1;          // disabled: the four boxes below
    ui::FlatTextBox* txtabertura;   // the reserved number
    ui::MaskEdBox* txtdata;
    ui::FlatTextBox* txthora;
    ui::FlatTextBox* txtusuario;
    ui::FlatTextBox* txtValor;      // the opening float
    QPushButton* asFlatCommand1;    // Confirmar
    QPushButton* asFlatCommand2;    // Sair

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void asFlatCommand1_Click();
    void asFlatCommand2_Click();

private:
    void preparacao_fiscal();
    qint64 m_numero = 0;            // the number reserved at load
};

} // namespace orv::finance
