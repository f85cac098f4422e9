#pragma once
// The fiscal coupon window: prints the counter sale it opens on
// (frmimprimircupom::abre, venda_cupom.h) as a fiscal coupon. The operator may type
// the buyer's CPF or CNPJ; the print button opens the coupon, sells every
// item, starts the closing with the sale's discount, registers the payment
// and closes the coupon with the closing text, each command followed by the
// return check, and closes the window. F8 in the CPF field leaves without
// sending anything.
#include "fiscal/venda_cupom.h"
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QLabel;

namespace orv::fiscal {

class frmimprimircupom : public ui::Form {
    Q_OBJECT
public:
    explicit frmimprimircupom(const CupomVenda& cupom = {});
    void Form_Activate() override;

    // Shows the window modally on the sale `cupom`; answers "SIM" when the
    // printer took the open-coupon command, else "NAO".
    static QString abre(const CupomVenda& cupom);
    // Loads it on `cupom` without showing it; nullptr when it unloaded itself
    // while loading.
    static frmimprimircupom* carrega(const CupomVenda& cupom);
    const CupomVenda& cupom() const { return m_cupom; }
    // The answer abre gives: "SIM" once the printer took the open-coupon
    // command, else "NAO". Setting it tells respondeu.
    const QString& cupom_aberto() const { return m_cupom_aberto; }
    void define_cupom_aberto(const QString& valor);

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

signals:
    void respondeu(const QString& cupom_aberto);

private:
    CupomVenda m_cupom;
    QString m_cupom_aberto = QStringLiteral("NAO");
};

} // namespace orv::fiscal
