#pragma once
// The entry side of the sales-order window "frmvenda": a new order's number,
// its lines in the user's work table, its header and line lookups, the
// company and product pickers and the confirmation. It plugs into the window
// through lados_venda() at static initialisation; its buttons (the price
// tier `btnpreço`, the product picker `Command1`, the company picker
// `Command2`) and field handlers are put on the window the first time a hook
// runs for it.
class QString;

namespace orv::sales {

class frmvenda;

// Sets the entry hooks of lados_venda() (done at start-up; a test that
// resets the hooks calls it again).
void registra_entrada_venda();

// Puts the entry side's buttons and field handlers on `f` (once per window).
void prepara_entrada_venda(frmvenda& f);

// The public operations of the entry side.
void carrgar_total_aux(frmvenda& f);
void limpar_item(frmvenda& f);
// Leave-field steps, also run by the pickers after they write a code.
void icmbproduto_LostFocus(frmvenda& f);
void icmbcompanhias_LostFocus(frmvenda& f);

} // namespace orv::sales
