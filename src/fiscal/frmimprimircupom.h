#pragma once
// The fiscal coupon window: prints the counter sale handed over in
// pedido_cupom() (venda_cupom.h) as a fiscal coupon. The operator may type
// the buyer's CPF or CNPJ; the print button opens the coupon, sells every
// item, starts the closing with the sale's discount, registers the payment
// and closes the coupon with the closing text, each command followed by the
// return check, and closes the window. F8 in the CPF field leaves without
// sending anything.
#include "platform/ui/form.h"

class QLabel;

namespace orv::ui {
class FlatButton;
class FlatFrame;
class FlatTextBox;
}

namespace orv::fiscal {

class frmimprimircupom : public ui::Form {
    Q_OBJECT
public:
    frmimprimircupom();
    void Form_Activate() override;

    ui::FlatFrame* asFlatFrame1;
    QLabel* Label1;                   // "Informe o CPF ou CNPJ"
    ui::FlatTextBox* txtCGC_CPF;
    ui::FlatButton* asFlatCommand2;   // print the coupon
    ui::FlatButton* asFlatCommand9;   // close without printing

    // The coupon run (n items: n + 4 printer commands). A discount, subtotal
    // or paid text that is no number stops it before the coupon opens, with
    // a message, and the window stays open. cupom_aberto becomes "SIM" only
    // when the printer took the open-coupon command; the other commands are
    // sent whatever the printer answers, each judged by its return check.
    void asFlatCommand2_Click();
    void asFlatCommand9_Click();
};

} // namespace orv::fiscal
