// The express counter-sale window's end of a sale: "Concluir Venda" with the
// card lists, the installments, the closing through the counter-sale closing
// rules (coupon, movements, cash-register totals, receivable, next number,
// reset), "Voltar", the receipt, "Ferchar Orçamento", the sale number and
// card boxes' field behaviour, and the status-bar hints of the buttons.
#include <QLabel>
#include <QRadioButton>
#include "core/cores_tela.h"
#include "core/estado.h"
#include "finance/pedido_prestacao.h"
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
    connect(asImageCommand1, &QPushButton::clicked, this, [this] { asImageCommand1_Click(); });
    connect(asFlatCommand5, &QPushButton::clicked, this, [this] { asFlatCommand5_Click(); });
    connect(asFlatCommand6, &QPushButton::clicked, this, [this] { asFlatCommand6_Click(); });
    connect(asFlatCommand7, &QPushButton::clicked, this, [this] { asFlatCommand7_Click(); });
    connect(asFlatCommand8, &QPushButton::clicked, this, [this] { asFlatCommand8_Click(); });
    // The mouse over a button shows its hint in the main window's status bar.
    const std::pair<QWidget*, const char*> dicas[] = {{asFlatCommand5, "Gerar contas."}, {asFlatCommand6, "Confirmar."},
                                                     {asFlatCommand7, "Voltar."},       {asFlatCommand8, "Imprimir."},
                                                     {asImageCommand1, "Concluir Venda."}};
    for (const auto& [b, dica] : dicas) {
        const QString texto = QString::fromUtf8(dica);
        b->setToolTip(texto);
        b->setMouseTracking(true);
        connect(ev(b), &ui::Eventos::MouseMove, this, [texto] { core::mostra_painel_status(texto); });
    }

    auto proximo_campo = [this](int& k) {
        if (k != 13) return false;
        k = 0;
        ui::envia_tab(this);
        return true;
    };
    for (QWidget* w : std::initializer_list<QWidget*>{itxtdesconto, cmbcartao, cmb_cartao_credito}) {
        connect(ev(w), &ui::Eventos::GotFocus, this, [w] { core::campotext(w, QStringLiteral("SIM"), QString()); });
        if (w != itxtdesconto)
            connect(ev(w), &ui::Eventos::LostFocus, this, [w] { core::campotext(w, QString(), QString()); });
    }
    connect(ev(itxtdesconto), &ui::Eventos::KeyPress, this, proximo_campo);
    connect(ev(cmb_cartao_credito), &ui::Eventos::KeyPress, this, proximo_campo);
    // Enter in the debit card moves on and then to "Confirmar".
    connect(ev(cmbcartao), &ui::Eventos::KeyPress, this, [this, proximo_campo](int& k) {
        if (proximo_campo(k) && expr_visivel_habilitado(asFlatCommand6)) asFlatCommand6->setFocus();
    });
    connect(ev(itxtpedido), &ui::Eventos::GotFocus, this, [this] {
        itxtpedido->selectAll();
        core::campotext(itxtpedido, QStringLiteral("SIM"), QString());
    });
    connect(ev(itxtpedido), &ui::Eventos::LostFocus, this, [this] { itxtpedido_LostFocus(); });
    connect(ev(itxtpedido), &ui::Eventos::KeyPress, this, proximo_campo);
}

void frmbalcaoexpr::itxtpedido_LostFocus() {
    core::campotext(itxtpedido, QString(), QString());
    if (ui::numeroValido(itxtpedido->text())) return;
    ui::MsgBox(QStringLiteral("O pedido deve ser numérico."), ui::vbExclamation, QStringLiteral("Orvaltado"));
    itxtpedido->selectAll();
    itxtpedido->setFocus();
    ui::cursor_livre();
}

// ====================================================================== payment kind

FormaBalcao frmbalcaoexpr::forma_selecionada() const {
    if (optcheque->isChecked()) return FormaBalcao::Cheque;
    if (optboleto->isChecked()) return FormaBalcao::Boleto;
    if (optcartao->isChecked()) return FormaBalcao::CartaoDebito;
    if (optoutros->isChecked()) return FormaBalcao::Outros;
    if (Option1->isChecked()) return FormaBalcao::CartaoCredito;
    return FormaBalcao::Dinheiro;
}

// ====================================================================== to payment and back

void frmbalcaoexpr::asImageCommand1_Click() {
    // An item still typed in the strip joins the sale first.
    if (!icmbproduto->text().isEmpty()) asImageCommand2_Click();
    ui::cursor_ocupado();
    // The lists are filled anew and the previous sale's cards are not kept.
    for (ui::FlatCombo* cb : {cmbcartao, cmb_cartao_credito}) {
        cb->clear();
        cb->setText(QString());
    }
    carrega_cartoes_balcao(cmbcartao, cmb_cartao_credito, kNomeExpr);
    for (ui::FlatButton* b : {asFlatCommand6, asFlatCommand8, asFlatCommand5, asFlatCommand7}) b->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbcartao, txtncheque, cmb_cartao_credito}) w->hide();
    asImageCommand1->setEnabled(false);
    Tlb2_ButtonClick(BtConfirmar);
    asImageCommand1->setEnabled(true);
    ui::cursor_livre();
}

void frmbalcaoexpr::asFlatCommand7_Click() { volta_do_pagamento_balcao(*this, *marcas_); }

// ====================================================================== installments

void frmbalcaoexpr::asFlatCommand5_Click() { gera_prestacoes_janela_balcao(*this, *marcas_); }

// ====================================================================== closing

void frmbalcaoexpr::asFlatCommand6_Click() {
    // One closing at a time, whatever starts it (button, F9, "Ferchar
    // Orçamento", a key while the coupon window is up).
    const FechamentoEmCursoBalcao fechando(*marcas_, asFlatCommand6);
    if (!fechando.entrou()) return;
    const CupomBalcao cupom{this,
                            modo_cupom != QLatin1String("Sem") && usa_impressora_fiscal == QLatin1String("Sim"),
                            frase_cupom};
    const std::optional<ResultadoFechamento> r =
        fecha_venda_janela_balcao(venda_da_janela_balcao(*this, *marcas_), *marcas_, cupom, kNomeExpr);
    if (!r) {
        refresca();
        return;
    }
    // Ready for the next customer of this parallel sale. The cheque number
    // and the cards stay in their boxes until the next "Concluir Venda".
    limpa_item();
    refresca();
    limpa_venda_fechada_balcao(*this, r->proximo_numero);
    asFlatCommand7_Click();
    cliente_atual() = kConsumidorExpr;
    if (expr_visivel_habilitado(icmbproduto)) icmbproduto->setFocus();
}

void frmbalcaoexpr::mnorcamento_Click() {
    if (asFlatFrame2->isHidden()) return;
    asFlatCommand8_Click();
    modo_cupom = QStringLiteral("Sem");
    ui::cursor_ocupado();
    asFlatCommand6_Click();
    ui::cursor_livre();
    modo_cupom = QStringLiteral("Sim");
}

// ====================================================================== receipt

void frmbalcaoexpr::asFlatCommand8_Click() {
    asFlatCommand8->setEnabled(false);
    const PagamentoRecibo p{expr_num(txttotal->text()), expr_num(txtdescontoreal->text()), expr_num(txtpago->text()),
                            expr_num(txttroco->text())};
    // This window's button is usable again at every end of the print, a
    // missing layout included.
    imprime_recibo_balcao(kNomeExpr, caixa_atual, p);
    asFlatCommand8->setEnabled(true);
}

// ====================================================================== fiscal coupon

std::vector<fiscal::LinhaCupom> frmbalcaoexpr::linhas_cupom() { return linhas_cupom_balcao(Adodc1); }
QString frmbalcaoexpr::desconto_cupom() const { return txtdescontoreal->text(); }
QString frmbalcaoexpr::subtotal_cupom() const { return txtsubtotal->text(); }
QString frmbalcaoexpr::pago_cupom() const { return txtpago->text(); }
bool frmbalcaoexpr::pago_em_dinheiro() const { return optdinheiro->isChecked(); }

} // namespace orv::sales
