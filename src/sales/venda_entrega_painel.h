#pragma once
// The sales order's delivery panel, a part the window frmvenda holds: the
// delivery choice panel (asFlatFrame3: "Item" or "Lote"), the whole-order
// panel "Entregar Lote" (asFlatFrame2), the entry frame's "Confirmar" of an
// item delivery (asFlatCommand8) and the cancel panel (asFlatFrame8), with
// their steps: each delivery and cancellation of the list's current line
// through sales/regras/entrega, the list read again after it.
#include <QObject>

class QLabel;
class QRadioButton;

namespace orv::ui {
class FlatButton;
class FlatFrame;
class MaskEdBox;
}

namespace orv::sales {

class frmvenda;

class PainelEntregaVenda : public QObject {
public:
    // The three panels, hidden, as children of `janela`, which lays them out
    // over its list.
    explicit PainelEntregaVenda(frmvenda& janela);
    ~PainelEntregaVenda() override;
    // The item delivery's "Confirmar" on the entry frame, after the entry
    // line's buttons, and the panels' handlers.
    void monta_entrega_item();

    // ------------------------------------------------------------ controls
    ui::FlatFrame* asFlatFrame3;    // " Entregar"
    QRadioButton *Option1, *Option2;
    ui::FlatButton *asFlatCommand1, *asFlatCommand2;   // "Confirmar", "Voltar"
    ui::FlatFrame* asFlatFrame2;    // "Entregar Lote"
    QLabel* Label29;                // "Data Entrega"
    ui::MaskEdBox* MaskEdBox1;
    ui::FlatButton *asFlatCommand6, *asFlatCommand7;   // "Confirmar", "Voltar"
    ui::FlatFrame* asFlatFrame8;    // "Cancelar"
    QRadioButton *Option8, *Option7;
    ui::FlatButton *asImageCommand4, *asImageCommand5; // "Confirmar", "Voltar"
    ui::FlatButton* asFlatCommand8 = nullptr;           // "Confirmar" of an item delivery

    // The choice panel shown, its first option focused; the cancel panel
    // shown.
    void abre_escolha();
    void abre_cancelamento();

private:
    frmvenda& w_;
    void asFlatCommand1_Click();   // the choice confirmed
    void asFlatCommand2_Click();   // the choice left
    void asFlatCommand6_Click();   // the whole order delivered
    void asFlatCommand7_Click();   // the whole-order panel left
    void asFlatCommand8_Click();   // the item delivered
    void asImageCommand4_Click();  // the line or the order cancelled
    void fecha_cancelamento();
    void volta_navegacao();
};

} // namespace orv::sales
