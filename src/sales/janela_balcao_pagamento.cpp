// What the counter-sale windows (JanelaBalcao) do with their payment panel
// (PainelPagamentoBalcao): a kind's menu item, the move to payment,
// "Voltar", the installments, the closing and its reset, "Ferchar
// Orçamento", the receipt and the fiscal coupon's view of the sale.
#include <QLabel>
#include <QRadioButton>
#include "core/cores_tela.h"
#include "core/estado.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "sales/balcao_pagamento.h"
#include "sales/balcao_pagamento_painel.h"
#include "sales/janela_balcao.h"
#include "sales/regras/balcao.h"
#include "sales/regras/fechamento_balcao.h"

namespace orv::sales {

// ====================================================================== payment

void JanelaBalcao::escolhe_forma(FormaBalcao f) {
    pagamento_->escolhe(f);
    if (!forma_confirma || corpo_.pagamento->isHidden()) return;
    if (cartao_balcao(f) && !pagamento_->cartao_escolhido()) return;
    asFlatCommand6_Click();
}

void JanelaBalcao::prepara_pagamento() { pagamento_->prepara(m_nome); }

// "Voltar": unless the installment dialog's posting of this sale waits for
// its closing, the panel hidden, the discount and the paid amount back to
// zero and the totals shown again.
void JanelaBalcao::asFlatCommand7_Click() {
    if (recusa_volta_balcao(*marcas_, caixa_atual)) return;
    fecha_pagamento();
}

void JanelaBalcao::fecha_pagamento() {
    corpo_.pagamento->hide();
    pagamento_->zera();
    calc_total();
    // The keyboard back where the next line is typed, never in a box the
    // panel's hiding handed it to.
    if (visivel_habilitado(icmbproduto)) foco_produto();
}

// "Gerar Prestações" over the shown sale; a posting is marked as this
// sale's (its slot and number).
void JanelaBalcao::asFlatCommand5_Click() {
    PrestacaoBalcao p;
    p.pedido = itxtpedido->text();
    p.companhia = icmbcompanhias->text();
    p.origem = origem_padrao;
    p.total = pagamento_->total();
    p.vencimento = vencimento_digitado();
    p.forma = pagamento_->forma();
    p.cartao = pagamento_->cartao();
    if (pagamento_->gera_prestacoes(p))
        marcas_->contas_geradas_de = VendaMarcadaBalcao{caixa_atual, itxtpedido->text()};
}

void JanelaBalcao::asFlatCommand6_Click() {
    // One closing at a time, whatever starts it (button, F-keys, card Enter,
    // "Ferchar Orçamento", a key while the coupon window is up).
    const FechamentoEmCursoBalcao fechando = pagamento_->fechamento(*marcas_);
    if (!fechando.entrou()) return;
    const CupomBalcao cupom{this, modo_cupom != QLatin1String("Sem") && usa_impressora_fiscal == QLatin1String("Sim"),
                            frase_cupom};
    VendaBalcao v = venda_inicial_balcao(caixa_atual, pagamento_->total());
    v.pedido = itxtpedido->text();
    v.companhia = icmbcompanhias->text();
    v.razao = icmbrazao->text();
    v.observacao = itxtobservacao->text();
    v.vendedor = cmbvendedor->text();
    v.forma = pagamento_->forma();
    v.cartao = pagamento_->cartao();
    v.num_cheque = pagamento_->cheque();
    v.vencimento = vencimento_digitado();
    v.contas_geradas = marcas_->contas_geradas(caixa_atual);
    v.caixa_padrao = caixa_padrao;
    v.origem_padrao = origem_padrao;
    v.categoria_padrao = categoria_padrao;
    v.subcategoria_padrao = subcategoria_padrao;
    v.linhas_vistas = linhas_vistas_;
    const std::optional<ResultadoFechamento> r = fecha_venda_janela_balcao(std::move(v), *marcas_, cupom, m_nome);
    if (!r || r->recusa) {
        // Lines changed elsewhere: back to them, with their totals, before
        // a new payment.
        if (r && r->linhas_mudaram) {
            fecha_pagamento();
            if (visivel_habilitado(icmbproduto)) foco_produto();
        } else {
            refresca();
        }
        return;
    }
    // Ready for the next customer of this parallel sale.
    limpa_item();
    refresca();
    icmbcompanhias->setText(QStringLiteral("Consumidor"));
    icmbrazao->setText(QStringLiteral("Consumidor"));
    mostra_dados_cliente(cliente_balcao_vazio());   // not the last customer's
    itxtobservacao->setText(QString());
    cmbvendedor->setText(QString());
    corpo_.subtotal->setText(QStringLiteral("0,00"));
    pagamento_->limpa_fechamento();
    itxtpedido->setText(QString::number(r->proximo_numero));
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
    numera_linhas();
    return imprime_recibo_balcao(m_nome, caixa_atual, pagamento_->recibo());
}

void JanelaBalcao::asFlatCommand8_Click() {
    pagamento_->habilita_impressao(false);
    // Without a layout, or while another run is in progress, the detailed
    // window's button stays off until the sale moves to payment again.
    if (imprime_recibo() || recibo_reabilita_sempre) pagamento_->habilita_impressao(true);
}

// ====================================================================== fiscal coupon

std::vector<fiscal::LinhaCupom> JanelaBalcao::linhas_cupom() { return linhas_cupom_balcao(Adodc1); }
QString JanelaBalcao::desconto_cupom() const { return pagamento_->desconto(); }
QString JanelaBalcao::subtotal_cupom() const { return pagamento_->subtotal(); }
QString JanelaBalcao::pago_cupom() const { return pagamento_->pago(); }
bool JanelaBalcao::pago_em_dinheiro() const { return pagamento_->forma() == FormaBalcao::Dinheiro; }

} // namespace orv::sales
