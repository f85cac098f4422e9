// The payment panel's part of the counter-sale windows (JanelaBalcao): the
// kinds and their boxes, the change, the discount by percentage, the move to
// payment, "Voltar", the installments, the closing and its reset, "Ferchar
// Orçamento", the receipt and the fiscal coupon's view of the sale.
#include <QLabel>
#include <QRadioButton>
#include "core/cores_tela.h"
#include "core/estado.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "sales/balcao_pagamento.h"
#include "sales/janela_balcao.h"
#include "sales/regras/balcao.h"
#include "sales/regras/fechamento_balcao.h"

namespace orv::sales {

// ====================================================================== payment

// No option checked counts as cash.
FormaBalcao JanelaBalcao::forma_selecionada() const {
    for (const FormaNaTela& t : formas_)
        if (t.opcao->isChecked()) return t.forma;
    return FormaBalcao::Dinheiro;
}

void JanelaBalcao::mostra_campos_forma() {
    QWidget* foco = nullptr;
    for (const FormaNaTela& t : formas_) {
        const bool escolhida = t.opcao->isChecked();
        for (QWidget* w : {t.rotulo, t.campo})
            if (w) w->setVisible(escolhida);
        if (escolhida && t.campo) foco = t.campo;
    }
    if (foco && visivel_habilitado(foco)) foco->setFocus();
}

void JanelaBalcao::escolhe_forma(FormaBalcao f) {
    forma_na_tela(f).opcao->setChecked(true);
    mostra_campos_forma();
    if (!forma_confirma || corpo_.pagamento->isHidden()) return;
    const QWidget* campo = forma_na_tela(f).campo;
    if (cartao_balcao(f) && !(campo->isVisibleTo(campo->window()) && !cartao_escolhido().isEmpty())) return;
    asFlatCommand6_Click();
}

QString JanelaBalcao::cartao_escolhido() const {
    const FormaBalcao f = forma_selecionada();
    return cartao_balcao(f) ? static_cast<const ui::FlatCombo*>(forma_na_tela(f).campo)->text() : QString();
}

void JanelaBalcao::txtpago_Change() {
    if (!texto::numeroValido(txtpago->text())) {
        txtpago->setText(QStringLiteral("0,00"));   // the change runs again
        return;
    }
    txttroco->setText(troco_balcao(txtpago->text(), txttotal->text()));
}

// Leaving the discount percentage: the discount amount and the total from
// it, the totals and the change shown again, the percentage formatted.
void JanelaBalcao::itxtdesconto_LostFocus() {
    const DescontoBalcao d = desconto_por_percentual_balcao(txtsubtotal->text(), itxtdesconto->text());
    txtdescontoreal->setText(d.valor);
    txttotal->setText(d.total);
    calc_total();
    core::campotext(itxtdesconto, QString(), QString());
    txttroco->setText(troco_balcao(txtpago->text(), txttotal->text()));
    itxtdesconto->setText(d.percentual);
}

void JanelaBalcao::prepara_pagamento() {
    carrega_cartoes_balcao(cmbcartao, cmb_cartao_credito, m_nome);
    for (ui::FlatButton* b : {asFlatCommand6, asFlatCommand8, asFlatCommand5, asFlatCommand7}) b->setEnabled(true);
}

// "Voltar": unless the installment dialog's posting of this sale waits for
// its closing, the panel hidden, the discount and the paid amount back to
// zero and the totals shown again.
void JanelaBalcao::asFlatCommand7_Click() {
    if (recusa_volta_balcao(*marcas_, caixa_atual)) return;
    fecha_pagamento();
}

void JanelaBalcao::fecha_pagamento() {
    corpo_.pagamento->hide();
    itxtdesconto->setText(QStringLiteral("0,0000"));
    txtdescontoreal->setText(QStringLiteral("0,000"));
    txtpago->setText(QStringLiteral("0,00"));
    calc_total();
}

// "Gerar Prestações" over the shown sale; a posting is marked as this
// sale's (its slot and number).
void JanelaBalcao::asFlatCommand5_Click() {
    PrestacaoBalcao p;
    p.pedido = itxtpedido->text();
    p.companhia = icmbcompanhias->text();
    p.origem = origem_padrao;
    p.total = txttotal->text();
    p.vencimento = vencimento_digitado();
    p.forma = forma_selecionada();
    p.cartao = cartao_escolhido();
    if (gera_prestacoes_botao_balcao(asFlatCommand5, p))
        marcas_->contas_geradas_de = VendaMarcadaBalcao{caixa_atual, itxtpedido->text()};
}

void JanelaBalcao::asFlatCommand6_Click() {
    // One closing at a time, whatever starts it (button, F-keys, card Enter,
    // "Ferchar Orçamento", a key while the coupon window is up).
    const FechamentoEmCursoBalcao fechando(*marcas_, asFlatCommand6);
    if (!fechando.entrou()) return;
    const CupomBalcao cupom{this, modo_cupom != QLatin1String("Sem") && usa_impressora_fiscal == QLatin1String("Sim"),
                            frase_cupom};
    VendaBalcao v = venda_inicial_balcao(caixa_atual, txttotal->text());
    v.pedido = itxtpedido->text();
    v.companhia = icmbcompanhias->text();
    v.razao = icmbrazao->text();
    v.observacao = itxtobservacao->text();
    v.vendedor = cmbvendedor->text();
    v.forma = forma_selecionada();
    v.cartao = cartao_escolhido();
    v.num_cheque = txtncheque->text();
    v.vencimento = vencimento_digitado();
    v.contas_geradas = marcas_->contas_geradas(caixa_atual);
    v.caixa_padrao = caixa_padrao;
    v.origem_padrao = origem_padrao;
    v.categoria_padrao = categoria_padrao;
    v.subcategoria_padrao = subcategoria_padrao;
    const std::optional<ResultadoFechamento> r = fecha_venda_janela_balcao(std::move(v), *marcas_, cupom, m_nome);
    if (!r) {
        refresca();
        return;
    }
    // Ready for the next customer of this parallel sale.
    limpa_item();
    refresca();
    icmbcompanhias->setText(QStringLiteral("Consumidor"));
    icmbrazao->setText(QStringLiteral("Consumidor"));
    itxtobservacao->setText(QString());
    cmbvendedor->setText(QString());
    corpo_.subtotal->setText(QStringLiteral("0,00"));
    itxtdesconto->setText(QStringLiteral("0,0000"));
    txtdescontoreal->setText(QStringLiteral("0,000"));
    txtpago->setText(QStringLiteral("0,00"));
    itxtpedido->setText(QString::number(r->proximo_numero));
    depois_do_fechamento();
    asFlatCommand7_Click();
    cliente_atual() = QStringLiteral("Consumidor");
    if (visivel_habilitado(icmbproduto)) foco_produto();
}

void JanelaBalcao::mnorcamento_Click() {
    if (corpo_.pagamento->isHidden()) return;
    asFlatCommand8_Click();
    modo_cupom = QStringLiteral("Sem");
    ui::cursor_ocupado();
    asFlatCommand6_Click();
    ui::cursor_livre();
    modo_cupom = QStringLiteral("Sim");
}

// The receipt over the panel's amounts.
bool JanelaBalcao::imprime_recibo() {
    const PagamentoRecibo p{numero(txttotal->text()), numero(txtdescontoreal->text()),
                            numero(txtpago->text()), numero(txttroco->text())};
    return imprime_recibo_balcao(m_nome, caixa_atual, p);
}

void JanelaBalcao::asFlatCommand8_Click() {
    asFlatCommand8->setEnabled(false);
    // Without a layout, or while another run is in progress, the detailed
    // window's button stays off until the sale moves to payment again.
    if (imprime_recibo() || recibo_reabilita_sempre) asFlatCommand8->setEnabled(true);
}

// ====================================================================== fiscal coupon

std::vector<fiscal::LinhaCupom> JanelaBalcao::linhas_cupom() { return linhas_cupom_balcao(Adodc1); }
QString JanelaBalcao::desconto_cupom() const { return txtdescontoreal->text(); }
QString JanelaBalcao::subtotal_cupom() const { return txtsubtotal->text(); }
QString JanelaBalcao::pago_cupom() const { return txtpago->text(); }
bool JanelaBalcao::pago_em_dinheiro() const { return optdinheiro->isChecked(); }

} // namespace orv::sales
