// The detailed counter-sale window frmbalcao's side of its payment panel:
// the due date's field behaviour, "Finalizar Venda" and the window's menus.
// The panel itself is PainelPagamentoBalcao; the closing, "Voltar" and the
// installments are JanelaBalcao's.
#include "core/cores_tela.h"
#include "core/estado.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "sales/balcao_pagamento.h"
#include "sales/frmbalcao.h"
#include "sales/regras/fechamento_balcao.h"

namespace orv::sales {

namespace frmbalcao_pagamento_detalhe {

bool mostrado(const QWidget* w) { return w->isVisibleTo(w->window()); }

} // namespace frmbalcao_pagamento_detalhe

using namespace frmbalcao_pagamento_detalhe;

// ====================================================================== wiring

// The due date is this window's own box in the panel (a date box: it
// checks its date itself when it is left).
void frmbalcao::liga_pagamento() {
    ao_entrar(TXTDATAA);
    enter_avanca(TXTDATAA);
    connect(ui::Eventos::de(TXTDATAA), &ui::Eventos::LostFocus, this,
            [this] { core::campotext(TXTDATAA, QString(), QString()); });
}

void frmbalcao::liga_menus() {
    auto liga = [this](QAction* a, auto acao) { connect(a, &QAction::triggered, this, acao); };
    auto painel = [this] { return !asFlatFrame2->isHidden(); };
    liga(mnnovo, [this, painel] {
        if (!painel()) asImageCommand2->click();
    });
    auto confirmar_ou_concluir = [this, painel] {
        if (painel()) asFlatCommand6_Click();
        else asImageCommand1_Click();
    };
    liga(mnconfirmar, confirmar_ou_concluir);
    liga(mnconcluir, confirmar_ou_concluir);
    // F12 is the payment panel's "Voltar" while the panel is shown.
    liga(mnvoltar, [this, painel] {
        if (painel()) asFlatCommand7_Click();
    });
}

// ====================================================================== moving to payment and back

void frmbalcao::vai_ao_pagamento() {
    ui::cursor_ocupado();
    // The panel fills the card lists anew; a card already chosen stays in its box.
    asImageCommand1->setEnabled(false);
    Tlb2_ButtonClick(BtConfirmar);
    asImageCommand1->setEnabled(true);
    ui::cursor_livre();
}

void frmbalcao::mostra_painel_pagamento() {
    asFlatFrame2->show();
    asFlatFrame2->setFocus();
}

} // namespace orv::sales
