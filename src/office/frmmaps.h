#pragma once
// frmmaps: "Localizar Mapa - Google", the address and map search. A postal
// code fills street, neighbourhood, city and state from the postal-code
// databases (the companies register's lookup); the map button offers the
// web map search by postal code or by address.
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QLineEdit;
class QPushButton;

namespace orv::office {

class frmmaps : public ui::Form {
    Q_OBJECT
public:
    frmmaps();

    ui::FlatFrame* asFlatFrame1;
    ui::FlatTextBox* TxtCEP;           // at most 9 characters
    ui::FlatButton* asFlatCommand1;    // " P": the postal-code lookup
    ui::FlatTextBox* TxtEndereco;      // at most 70 characters
    ui::FlatCombo* CmbBairro;
    ui::FlatCombo* CmbCidade;
    ui::FlatCombo* CmbEstado;
    QPushButton* asImageCommand6;      // the map button
    ui::FlatButton* asFlatCommand6;    // "Por Cep"
    ui::FlatButton* asFlatCommand7;    // "Por Endereço"

    void Form_Load() override;
    void Form_Activate() override;

    // The postal-code lookup.
    void asFlatCommand1_Click();
    // Leaving the postal-code box: the question "Deseja localizar o endereço?".
    void TxtCEP_LostFocus();
    // The map choices shown or hidden.
    void mostra_opcoes(bool visiveis);
    void asFlatCommand6_Click();
    void asFlatCommand7_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

} // namespace orv::office
