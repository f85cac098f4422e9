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

void frmbalcaoexpr::asFlatCommand7_Click() {
    if (marcas_->contas_geradas(caixa_atual)) {
        ui::MsgBox(QStringLiteral("Essa venda já foi incluida no Fechamento, deve ser Confirmada."), ui::vbInformation,
                   g().titulo_sistema);
        return;
    }
    asFlatFrame2->hide();
    itxtdesconto->setText(QStringLiteral("0,0000"));
    txtdescontoreal->setText(QStringLiteral("0,000"));
    txtpago->setText(QStringLiteral("0,00"));
    calc_total();
}

// ====================================================================== installments

void frmbalcaoexpr::asFlatCommand5_Click() {
    ui::cursor_ocupado();
    asFlatCommand5->setEnabled(false);
    PrestacaoBalcao p;
    p.pedido = itxtpedido->text();
    p.companhia = icmbcompanhias->text();
    p.origem = origem_padrao;
    p.total = txttotal->text();
    p.vencimento = TXTDATAA->text();
    p.forma = forma_selecionada();
    p.cartao = p.forma == FormaBalcao::CartaoCredito ? cmb_cartao_credito->text() : cmbcartao->text();
    const bool geradas = gera_prestacoes_balcao(p);
    ui::cursor_livre();
    asFlatCommand5->setEnabled(true);
    // The posting belongs to this sale: its parallel slot and number.
    if (geradas) marcas_->contas_geradas_de = VendaMarcadaBalcao{caixa_atual, itxtpedido->text()};
}

// ====================================================================== closing

VendaBalcao frmbalcaoexpr::venda_balcao() const {
    VendaBalcao v;
    v.usuario = g().usuario_atual;
    v.caixa_atual = caixa_atual;
    v.pedido = itxtpedido->text();
    v.companhia = icmbcompanhias->text();
    v.razao = icmbrazao->text();
    v.observacao = itxtobservacao->text();
    v.vendedor = cmbvendedor->text();
    v.forma = forma_selecionada();
    if (v.forma == FormaBalcao::CartaoCredito) v.cartao = cmb_cartao_credito->text();
    else if (v.forma == FormaBalcao::CartaoDebito) v.cartao = cmbcartao->text();
    v.num_cheque = txtncheque->text();
    v.vencimento = TXTDATAA->text();
    v.total = expr_num(txttotal->text());
    v.contas_geradas = marcas_->contas_geradas(caixa_atual);
    v.caixa_padrao = caixa_padrao;
    v.origem_padrao = origem_padrao;
    v.categoria_padrao = categoria_padrao;
    v.subcategoria_padrao = subcategoria_padrao;
    v.data_hoje = g().data_hoje.isValid() ? g().data_hoje : QDate::currentDate();
    v.hora = QTime::currentTime();
    return v;
}

void frmbalcaoexpr::asFlatCommand6_Click() {
    // One closing at a time, whatever starts it (button, F9, "Ferchar
    // Orçamento", a key while the coupon window is up).
    if (marcas_->fechando) return;
    marcas_->fechando = true;
    struct Fim {
        frmbalcaoexpr* w;
        ~Fim() {
            ui::cursor_livre();
            w->asFlatCommand6->setEnabled(true);
            w->marcas_->fechando = false;
        }
    } fim{this};
    finance::pedido_prestacao().prestacao_balcao = QStringLiteral("NÃO");
    asFlatCommand6->setEnabled(false);
    const CupomBalcao cupom{this,
                            modo_cupom != QLatin1String("Sem") && usa_impressora_fiscal == QLatin1String("Sim"),
                            frase_cupom};
    const std::optional<ResultadoFechamento> r = fecha_venda_janela_balcao(venda_balcao(), *marcas_, cupom, kNomeExpr);
    if (!r) {
        refresca();
        return;
    }
    // Ready for the next customer of this parallel sale. The cheque number
    // and the cards stay in their boxes until the next "Concluir Venda".
    limpa_item();
    refresca();
    icmbcompanhias->setText(kConsumidorExpr);
    icmbrazao->setText(kConsumidorExpr);
    itxtobservacao->setText(QString());
    cmbvendedor->setText(QString());
    Text4->setText(QStringLiteral("0,00"));
    itxtdesconto->setText(QStringLiteral("0,0000"));
    txtdescontoreal->setText(QStringLiteral("0,000"));
    txtpago->setText(QStringLiteral("0,00"));
    itxtpedido->setText(QString::number(r->proximo_numero));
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
