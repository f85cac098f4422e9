// The payment panel of the detailed counter-sale window frmbalcao: the
// field behaviour of its boxes, the discount by amount, "Finalizar Venda",
// the receipt and the window's menus. The panel's shared part (the kinds
// and their menu items, closing, "Voltar", installments) is JanelaBalcao's.
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/procedimentos.h"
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

void frmbalcao::liga_pagamento() {
    auto ev = [](QWidget* w) { return ui::Eventos::de(w); };
    for (QWidget* w : std::initializer_list<QWidget*>{itxtdesconto, txtdescontoreal, txtncheque, txtpago, TXTDATAA,
                                                      cmbcartao, cmb_cartao_credito}) {
        ao_entrar(w);
        if (w != cmbcartao && w != cmb_cartao_credito) enter_avanca(w);
    }
    ao_sair(txtncheque);
    connect(ev(TXTDATAA), &ui::Eventos::LostFocus, this, [this] {
        core::campotext(TXTDATAA, QString(), QString());
        core::valida_data(TXTDATAA);
    });
    connect(ev(txtpago), &ui::Eventos::LostFocus, this, [this] {
        core::campotext(txtpago, QString(), QStringLiteral("Sim"));
        txtpago->setText(texto::formata(numero(txtpago->text()), QStringLiteral("#####0.00")));
    });
    // Enter in a card box moves on, and confirms when the box holds a card.
    for (ui::FlatCombo* cb : {cmbcartao, cmb_cartao_credito}) {
        ao_sair(cb);
        connect(ev(cb), &ui::Eventos::KeyPress, this, [this, cb](int& k) {
            if (k != 13) return;
            k = 0;
            ui::envia_tab(this);
            if (mostrado(cb) && !cb->text().isEmpty()) asFlatCommand6_Click();
        });
    }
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

// ====================================================================== discount

void frmbalcao::desconto_por_valor() {
    core::campotext(txtdescontoreal, QString(), QString());
    const DescontoBalcao d = desconto_por_valor_balcao(txtsubtotal->text(), txtdescontoreal->text());
    itxtdesconto->setText(d.percentual);
    txttotal->setText(d.total);
    txtdescontoreal->setText(d.valor);
}

// ====================================================================== moving to payment and back

void frmbalcao::vai_ao_pagamento() {
    ui::cursor_ocupado();
    // The lists are filled anew; a card already chosen stays in its box.
    prepara_pagamento();
    asImageCommand1->setEnabled(false);
    Tlb2_ButtonClick(BtConfirmar);
    asImageCommand1->setEnabled(true);
    ui::cursor_livre();
}

void frmbalcao::mostra_painel_pagamento() {
    asFlatFrame2->show();
    asFlatFrame2->setFocus();
}

// This window empties the card boxes too after a sale closed.
void frmbalcao::depois_do_fechamento() {
    cmb_cartao_credito->setText(QString());
    cmbcartao->setText(QString());
}

} // namespace orv::sales
