// The express counter-sale window's end of a sale: "Concluir Venda" with the
// card lists, and the sale number's field behaviour. The closing, "Voltar",
// the installments and "Ferchar Orçamento" are JanelaBalcao's; the payment
// panel is PainelPagamentoBalcao.
#include <QLabel>
#include "core/cores_tela.h"
#include "core/estado.h"
#include "finance/abre_prestacao.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "sales/balcao_pagamento.h"
#include "sales/frmbalcaoexpr.h"
#include "sales/frmbalcaoexpr_comum.h"
#include "sales/regras/fechamento_balcao.h"

namespace orv::sales {

using namespace frmbalcaoexpr_detalhe;

void frmbalcaoexpr::liga_fechamento() {
    auto ev = [](QWidget* w) { return ui::Eventos::de(w); };
    auto proximo_campo = [this](int& k) {
        if (k != 13) return false;
        k = 0;
        ui::envia_tab(this);
        return true;
    };
    connect(ev(itxtpedido), &ui::Eventos::GotFocus, this, [this] {
        itxtpedido->selectAll();
        core::campotext(itxtpedido, QStringLiteral("SIM"), QString());
    });
    connect(ev(itxtpedido), &ui::Eventos::LostFocus, this, [this] { itxtpedido_LostFocus(); });
    connect(ev(itxtpedido), &ui::Eventos::KeyPress, this, proximo_campo);
}

void frmbalcaoexpr::itxtpedido_LostFocus() {
    core::campotext(itxtpedido, QString(), QString());
    if (texto::numeroValido(itxtpedido->text())) return;
    ui::MsgBox(QStringLiteral("O pedido deve ser numérico."), ui::vbExclamation, QStringLiteral("Orvaltado"));
    itxtpedido->selectAll();
    itxtpedido->setFocus();
    ui::cursor_livre();
}

// ====================================================================== to payment and back

void frmbalcaoexpr::vai_ao_pagamento() {
    // An item still typed in the strip joins the sale first.
    if (!icmbproduto->text().isEmpty()) asImageCommand2_Click();
    ui::cursor_ocupado();
    // The panel fills the card lists anew; the previous sale's cards are not kept.
    asImageCommand1->setEnabled(false);
    Tlb2_ButtonClick(BtConfirmar);
    asImageCommand1->setEnabled(true);
    ui::cursor_livre();
}

} // namespace orv::sales
