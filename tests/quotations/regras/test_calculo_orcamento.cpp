// The quotation arithmetic: margined prices and totals as a table, the
// margin a typed total asks for, the item discount and the line taxes.
#include <gtest/gtest.h>
#include "platform/texto/formato.h"
#include "quotations/regras/calculo_orcamento.h"

using namespace orv::quotations;

namespace {

// One row of the totals table: the lines and margin going in, then the expected results.
// margem_pct is the margin as a share of the total, so it differs from the margem applied: 10 on
// the price comes back as 9.09091.
struct CasoTotais {
    const char* nome;
    QList<LinhaCalculo> linhas;
    double margem;
    double produtos, servicos, subtotal, total, margem_pct;
};

} // namespace

TEST(CalculoOrcamento, TotaisPorCaso) {
    // First row traced: 2 x 10 plus 5% IPI is 21, and with the margin the price is 11, giving 22
    // and then 23.1. The percentage is (1 - 21 / 23.1) x 100 = 9.09091. A total that is not
    // positive divides as 1, hence 100 with no lines and (1 + 1.01) x 100 = 201 for the negative
    // price.
    const CasoTotais casos[] = {
        {"produto com IPI", {{1, "P", 2, 10, 5}}, 10, 21, 0, 21, 23.1, 9.09091},
        {"servico", {{1, "S", 2, 10, 0}}, 10, 0, 20, 20, 22, 9.09091},
        {"margem negativa", {{1, "P", 1, 100, 0}}, -5, 100, 0, 100, 95, -5.26316},
        {"tipo vazio e minusculo contam como produto", {{1, "", 1, 10, 0}, {2, "s", 1, 10, 0}}, 0, 20, 0, 20, 20, 0},
        {"sem linhas", {}, 10, 0, 0, 0, 0, 100},
        // Half a cent rounds away from zero: 1,005 x 1 = 1,01 (a float would give 1,00).
        {"arredondamento", {{1, "P", 1, 1.005, 0}}, 0, 1.01, 0, 1.01, 1.01, 0},
        {"preco negativo arredonda para longe do zero", {{1, "P", 1, -1.005, 0}}, 0, -1.01, 0, -1.01, -1.01, 201},
    };
    for (const CasoTotais& c : casos) {
        SCOPED_TRACE(c.nome);
        const TotaisOrcamento t = calcula_totais(c.linhas, c.margem);
        EXPECT_NEAR(t.produtos, c.produtos, 1e-9);
        EXPECT_NEAR(t.servicos, c.servicos, 1e-9);
        EXPECT_NEAR(t.subtotal, c.subtotal, 1e-9);
        EXPECT_NEAR(t.total, c.total, 1e-9);
        // Expected percentages are written with five decimals, so the result is rounded to five
        // before the tight comparison.
        EXPECT_NEAR(orv::texto::arredonda_casas(t.margem_percentual, 5), c.margem_pct, 1e-9);
        EXPECT_EQ(t.linhas.size(), c.linhas.size());
    }
}

TEST(CalculoOrcamento, ValoresDaLinhaComMargem) {
    const ValoresLinha v = valores_linha({7, "P", 2, 10, 5}, 10);
    EXPECT_EQ(v.id, 7);
    EXPECT_DOUBLE_EQ(v.preco_desconto, 11);
    EXPECT_DOUBLE_EQ(v.valor_desconto, 22);
    EXPECT_NEAR(v.valor_ipi_desconto, 23.1, 1e-9);
    // The margined price is rounded, the values are not.
    const ValoresLinha r = valores_linha({1, "P", 3, 3.33, 0}, 3.3);
    // 3.33 x 1.033 is 3.43989, rounded to 3.44.
    EXPECT_DOUBLE_EQ(r.preco_desconto, 3.44);
    // The value multiplies the rounded price, 3 x 3.44 = 10.32. The unrounded price would give
    // 10.31967.
    EXPECT_NEAR(r.valor_desconto, 10.32, 1e-9);
}

TEST(CalculoOrcamento, MargemDoTotalDigitado) {
    // The margin is (total / subtotal - 1) x 100, rounded to five places. A zero or negative
    // subtotal is replaced by 1, so a typed total of 5 gives (5 / 1 - 1) x 100 = 400 instead of a
    // division by zero.
    struct {
        double subtotal, total, margem;
    } casos[] = {{200, 180, -10}, {200, 220, 10}, {0, 5, 400}, {-3, 5, 400}, {3, 4, 33.33333}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total);
        EXPECT_NEAR(margem_do_total(c.subtotal, c.total), c.margem, 1e-9);
    }
    // The margin found gives back the typed total.
    const TotaisOrcamento t = calcula_totais({{1, "P", 2, 100, 0}}, margem_do_total(200, 180));
    EXPECT_NEAR(t.total, 180, 1e-9);
}

TEST(CalculoOrcamento, DescontoDoItemEValorDaLinha) {
    EXPECT_DOUBLE_EQ(preco_com_desconto_item(100, 10), 90);
    EXPECT_DOUBLE_EQ(preco_com_desconto_item(100, 20), 80);   // always on the base price
    // A negative discount works as a surcharge, and the next checks show that a discount above 100
    // is not clamped: 100 less 150% is -50.
    EXPECT_DOUBLE_EQ(preco_com_desconto_item(100, -5), 105);
    EXPECT_DOUBLE_EQ(preco_com_desconto_item(50, 10), 45);
    EXPECT_DOUBLE_EQ(preco_com_desconto_item(100, 150), -50);
    // 9.99 x 0.67 is 6.6933, rounded to cents.
    EXPECT_DOUBLE_EQ(preco_com_desconto_item(9.99, 33), 6.69);
    EXPECT_EQ(texto_valor_linha(90, 2), QStringLiteral("180,00"));
    // Text that holds no number counts as a margin of 0 and raises no error. The next check covers
    // the decimal comma and surrounding spaces.
    EXPECT_EQ(margem_do_texto(QStringLiteral("abc")), 0);
    EXPECT_EQ(margem_do_texto(QStringLiteral(" 12,5 ")), 12.5);
}

TEST(CalculoOrcamento, ImpostosDaLinha) {
    const ImpostosLinha a = impostos_linha(100, 0, 0);
    EXPECT_EQ(a.ipi_valor, 0);
    EXPECT_EQ(a.valor_c_ipi, 100);
    // IPI is added on top of the value, 100 + 10 = 110, while ICMS is reported as 18 without
    // raising it.
    const ImpostosLinha b = impostos_linha(100, 10, 18);
    EXPECT_DOUBLE_EQ(b.ipi_valor, 10);
    EXPECT_DOUBLE_EQ(b.valor_c_ipi, 110);
    EXPECT_DOUBLE_EQ(b.icms_valor, 18);
}
