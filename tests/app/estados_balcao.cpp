// Working states of the two counter sales (the payment panel in each kind,
// the card pickers, the invoice panel) and of the installment dialog.
#include <QDate>
#include <QRadioButton>
#include <optional>
#include <gtest/gtest.h>

#include "estados_janelas.h"
#include "finance/frmgeraprestacao.h"
#include "platform/ui/controles.h"
#include "finance/regras/fechamentos.h"
#include "sales/balcao_pagamento_painel.h"
#include "sales/painel_pagamento_teste.h"
#include "sales/janela_balcao.h"

namespace {

using orv::test::EstadoJanela;
using orv::sales::JanelaBalcao;

// A line of the demo's paper (PAP01) added to the sale, as a person types the
// code, leaves the box and presses the add button.
JanelaBalcao* com_linha(orv::ui::Form* f) {
    auto* j = static_cast<JanelaBalcao*>(f);
    j->icmbproduto->setText(QStringLiteral("PAP01"));
    j->icmbproduto_LostFocus();
    j->asImageCommand2->click();
    return j;
}

// The sale on the payment panel ("Finalizar Venda"), with the kind chosen
// by its option (none: as it opens).
EstadoJanela pagamento(const char* nome, std::optional<orv::sales::FormaBalcao> forma) {
    return {QString::fromUtf8(nome), [forma](orv::ui::Form* f) {
                JanelaBalcao* j = com_linha(f);
                j->asImageCommand1->click();
                if (forma) {
                    EXPECT_TRUE(orv::test::clica_botao(
                        j, QString::fromUtf8(orv::test::PainelPagamento::legenda_da_opcao(*forma))));
                }
            }};
}

std::vector<EstadoJanela> estados_venda_balcao() {
    using orv::sales::FormaBalcao;
    return {pagamento("pagamento dinheiro", std::nullopt),
            pagamento("pagamento cheque", FormaBalcao::Cheque),
            pagamento("pagamento boleto", FormaBalcao::Boleto),
            pagamento("cartão débito", FormaBalcao::CartaoDebito),
            pagamento("cartão crédito", FormaBalcao::CartaoCredito),
            pagamento("pagamento outros", FormaBalcao::Outros),
            {QStringLiteral("nota"), [](orv::ui::Form* f) { com_linha(f)->asImageCommand3->click(); }},
            // The demo's customer MERCADO chosen by its code, and a product
            // looked up with a large quantity and price typed.
            {QStringLiteral("cliente e item"), [](orv::ui::Form* f) {
                 auto* j = static_cast<JanelaBalcao*>(f);
                 j->icmbcompanhias->setText(QStringLiteral("MERCADO"));
                 j->icmbcompanhias_LostFocus();
                 j->icmbproduto->setText(QStringLiteral("PAP01"));
                 j->icmbproduto_LostFocus();
                 j->itxtqtde->setText(QStringLiteral("1.000,000"));
                 j->itxtpreco->setText(QStringLiteral("12.345,678"));
             }}};
}

const bool kEstadosBalcao = orv::test::registra_estados("frmbalcao", estados_venda_balcao());
const bool kEstadosBalcaoExpresso = orv::test::registra_estados("frmbalcaoexpr", estados_venda_balcao());

// The installment dialog's installments panel over an amount for the demo's
// customer MERCADO.
const bool kEstadosPrestacao = orv::test::registra_estados(
    "FrmGeraprestacao", {{QStringLiteral("prestações"), [](orv::ui::Form* f) {
                              auto* d = static_cast<orv::finance::FrmGeraprestacao*>(f);
                              d->cmbcompanhia->setText(QStringLiteral("MERCADO"));
                              d->cmbcompanhia_LostFocus();
                              d->txtValor->setText(QStringLiteral("12.345,67"));
                              d->MskVencimento->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
                              EXPECT_TRUE(orv::test::clica_botao(f, QStringLiteral("Prestações")));
                          }}});

} // namespace
