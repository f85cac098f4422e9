#pragma once
// The management sales reports: five views of the sales-order lines of
// VENDA, narrowed by a period, a company, an origin, a product and a seller,
// handed to the report manager under a screen key of their own.
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orv::reports {

class frm_relatorios_gerencias : public ui::Form {
    Q_OBJECT
public:
    frm_relatorios_gerencias();

    void Form_Load() override;

    QRadioButton* Option7;        // "Entrega": the period applies to DATA_ENTREGA
    QRadioButton* Option2;        // "Emissão": the period applies to DATA
    ui::MaskEdBox* txtentrega;    // "De", "##/##/####"
    ui::MaskEdBox* txtentrega1;   // "à"
    ui::FlatCombo* cmbcompanhia;
    ui::FlatCombo* cmborigem;
    ui::FlatCombo* cmbproduto;
    ui::FlatCombo* cmbvendedor;
    QRadioButton* Option1;        // "Comissão"
    QRadioButton* Option3;        // "Vendas Gerais"
    QRadioButton* Option4;        // "Vendas por produtos"
    QRadioButton* Option5;        // "Vendas por Origem"
    QRadioButton* Option6;        // "Relatório de notas fiscais emitidas"
    QPushButton* asFlatCommand8;  // print
    QPushButton* asImageCommand1; // close
    db::RecordsetModel* Adodc1;   // holds and runs the built query

    // Builds the query from the controls into Adodc1 and runs it.
    void filtrar_ver();
    void asFlatCommand8_Click();
    void asImageCommand1_Click();

    // The screen key and order of the chosen report kind.
    QString telaEscolhida() const;
    QString ordemEscolhida() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace orv::reports
