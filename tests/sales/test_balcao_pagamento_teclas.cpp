// The keys of the counter sales' payment panel as a cashier presses them:
// a kind's key leaves "Pago" ready for the amount, which replaces what it
// held; after "Voltar" the keyboard is in "Código"; the totals under the
// lines never take a key. Both windows, real keys on the shown window.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include "core/estado.h"
#include "platform/db/donos.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "sales/frmbalcao.h"
#include "sales/frmbalcaoexpr.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "balcao_fixture.h"
#include "balcao_janelas.h"
#include "painel_pagamento_teste.h"

using namespace orv;
using namespace orv::sales;

namespace {

using Tela = test::TelaBalcao;

class BalcaoPagamentoTeclasTest : public test::DataFolderTest, public ::testing::WithParamInterface<Tela> {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        test::prepara_pagamento_balcao(g().conexao, g().usuario_atual);
        g().conexao.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1, SALDO) VALUES "
                                           "('MOU01', 'Mouse', 'UN', 169, 5)"));
    }
    JanelaBalcao* abre() { return test::abre_tela_balcao(GetParam()); }
    static ui::FlatCombo* codigo(JanelaBalcao* w) { return test::codigo_balcao(w); }
    // A line of MOU01 typed and added by Enter.
    void vende_mouse(JanelaBalcao* w) {
        test::foco_na_janela(w, codigo(w));
        test::teclas(QStringLiteral("MOU01"), Qt::Key_Return);
        ASSERT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
        ASSERT_EQ(test::linhas_balcao("CAIXA1"), 1);
    }
};

// The express window, whose kind keys only choose the kind (the detailed
// window's confirm the sale at once while the panel is open).
class BalcaoExpressaPagamentoTest : public BalcaoPagamentoTeclasTest {};

// F8 opens the panel on "Pago" selected; a kind's key without a box of its
// own leaves it so: the amount typed at once replaces it, and the change
// follows.
TEST_P(BalcaoExpressaPagamentoTest, TeclaDaFormaDeixaOPagoProntoParaOValor) {
    JanelaBalcao* w = abre();
    vende_mouse(w);
    const test::PainelPagamento p = test::pagamento(w);
    for (const auto forma : {FormaBalcao::Dinheiro, FormaBalcao::Boleto, FormaBalcao::Outros}) {
        test::tecla(w, Qt::Key_F8);
        p.escolhe_pela_tecla(forma);
        test::teclas(QStringLiteral("300"));
        EXPECT_EQ(p.pago(), QStringLiteral("300")) << int(forma);
        test::teclas(QString(), Qt::Key_Tab);
        EXPECT_EQ(p.pago(), QStringLiteral("300,00")) << int(forma);
        EXPECT_EQ(p.troco(), QStringLiteral("131,00")) << int(forma);
        p.clica_em("Voltar");
    }
}

// "Voltar" gives the keyboard to "Código": the next code typed is sold, and
// no key reaches the totals under the lines.
TEST_P(BalcaoPagamentoTeclasTest, DepoisDoVoltarOTecladoEstaNoCodigo) {
    JanelaBalcao* w = abre();
    vende_mouse(w);
    const test::PainelPagamento p = test::pagamento(w);
    test::tecla(w, Qt::Key_F8);
    ASSERT_TRUE(p.habilitado("Voltar"));
    p.clica_em("Voltar");
    EXPECT_EQ(QApplication::focusWidget(), codigo(w));
    test::teclas(QStringLiteral("MOU01"), Qt::Key_Return);
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 2);
    // Tab round the whole window: the total under the lines is passed by.
    QLineEdit* total = test::total_balcao(w);
    for (int i = 0; i < 60; ++i) {
        test::tecla(w, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), total) << "after " << i + 1 << " Tabs";
    }
    EXPECT_TRUE(total->isReadOnly());
    EXPECT_EQ(total->text(), QStringLiteral("338,00"));
}

INSTANTIATE_TEST_SUITE_P(Janela, BalcaoExpressaPagamentoTest, ::testing::Values(Tela::Expressa),
                         [](const auto&) { return "Expressa"; });
INSTANTIATE_TEST_SUITE_P(Janelas, BalcaoPagamentoTeclasTest, ::testing::Values(Tela::Detalhada, Tela::Expressa),
                         [](const auto& i) { return test::nome_tela_balcao(i.param); });

} // namespace
