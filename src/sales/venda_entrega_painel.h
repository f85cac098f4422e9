#pragma once
// The sales order's delivery panel, a part the window frmvenda holds: the
// delivery choice panel (asFlatFrame3: "Item" or "Lote"), the whole-order
// panel "Entregar Lote" (asFlatFrame2), the entry frame's "Confirmar" of an
// item delivery (asFlatCommand8) and the cancel panel (asFlatFrame8), with
// their steps: each delivery and cancellation of the list's current line
// through sales/regras/entrega, the list read again after it. The controls
// are the part's own; it knows the window only by the frames it toggles and
// the steps it hands over (LigacaoEntrega).
#include <QObject>
#include <functional>

class QBoxLayout;
class QLabel;
class QRadioButton;
class QWidget;

namespace orv::db {
class Recordset;
}
namespace orv::ui {
class FlatButton;
class FlatFrame;
class MaskEdBox;
}

namespace orv::sales {

class PainelLinhaVenda;

// What the delivery panel is given of its window.
struct LigacaoEntrega {
    QWidget* janela = nullptr;     // the panels' parent; Enter in a box moves on through it
    QWidget* barra = nullptr;      // the main toolbar
    QWidget* lista = nullptr;      // the list's frame
    QWidget* trabalho = nullptr;   // the work table's frame
    QWidget* inclusao = nullptr;   // the entry frame; its grid takes the item delivery's "Confirmar"
    ui::MaskEdBox* data_item = nullptr;   // the entry frame's delivery date, of an item delivery
    PainelLinhaVenda* linha = nullptr;    // the entry line: the quantity of an item delivery
    // The list's current line, or nullptr.
    std::function<const db::Recordset*()> linha_atual;
    // The list read again by its query (an error reported there).
    std::function<void()> recarrega;
    // The list's current line shown again in the entry frame.
    std::function<void()> mostra_atual;
    // The order's header of the entry frame set for the item delivery of
    // line `rs` (its date, caption and total).
    std::function<void(const db::Recordset& rs)> abre_item;
    // The header and line fields an item delivery locks, locked (false) or
    // released.
    std::function<void(bool habilitados)> habilita_campos;
    // An order is being entered.
    std::function<bool()> em_entrada;
};

class PainelEntregaVenda : public QObject {
public:
    // The three panels, hidden, as children of `l.janela`, which lays them
    // out over its list (`dispoe`).
    explicit PainelEntregaVenda(LigacaoEntrega l);
    ~PainelEntregaVenda() override;
    // The item delivery's "Confirmar" on the entry frame, after the entry
    // line's buttons, and the panels' handlers.
    void monta_entrega_item();
    // The three panels into `fila`, side by side.
    void dispoe(QBoxLayout* fila);

    // The choice panel shown, its first option focused; the cancel panel
    // shown.
    void abre_escolha();
    void abre_cancelamento();
    // The item delivery's "Confirmar" hidden, as the line panel's "Voltar"
    // leaves it.
    void fecha_item();

private:
    LigacaoEntrega l_;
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

    void asFlatCommand1_Click();   // the choice confirmed
    void asFlatCommand2_Click();   // the choice left
    void asFlatCommand6_Click();   // the whole order delivered
    void asFlatCommand7_Click();   // the whole-order panel left
    void asFlatCommand8_Click();   // the item delivered
    void asImageCommand4_Click();  // the line or the order cancelled
    void prepara_item(const db::Recordset& rs);
    void fecha_cancelamento();
    void volta_navegacao();
    void libera_lista();           // the toolbar, the list and the work table usable again
};

} // namespace orv::sales
