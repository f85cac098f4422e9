#pragma once
// The delivery side of the sales-order window frmvenda: the delivery choice
// panel (asFlatFrame3), the whole-order panel "Entregar Lote"
// (asFlatFrame2), the item delivery on the entry frame (asFlatCommand8), the
// cancel panel (asFlatFrame8) and the hand-over of the order's receivable
// and the seller's commission payable to the installment dialog. It plugs
// into the window through lados_venda() at static initialisation.

namespace orv::sales {

class frmvenda;

// Sets the delivery side's hooks in lados_venda() (done once at start-up;
// tests that reset the hooks call it again).
void registra_lados_entrega();

// The receivable of the current order line into the installment dialog,
// shown modally; nothing without a current line.
void gerar_recebimento(frmvenda& w);
// The seller's commission payable of the current order line into the
// installment dialog, shown modally; nothing without a current line.
void gerar_pagamento(frmvenda& w);

} // namespace orv::sales
