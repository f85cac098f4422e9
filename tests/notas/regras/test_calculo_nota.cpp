// The invoice's totals and taxes and its installment split.
#include <gtest/gtest.h>
#include "notas/regras/calculo_nota.h"
#include "split_texto.h"

using namespace orv::notas;

namespace {

// Both helpers take the value first, but the aggregate wants the ICMS rate first, so the arguments
// change places here. The last field marks a service. A product carries net weight and no ISS; a
// service carries an ISS rate and no weight.
LinhaNota produto(double valor, double icms, double pesol = 0) { return {icms, valor, 0, pesol, false}; }
LinhaNota servico(double valor, double icms, double iss) { return {icms, valor, iss, 0, true}; }

// The freight counts in the ICMS base, while services, insurance and other costs do not: 150 + 30
// = 180, and 18% of it is 32.4. The total takes everything: 150 + 200 + 30 + 10 + 5 = 395.
TEST(CalculoNota, TotaisDoPedidoComFreteSeguroEOutras) {
    const ValoresNota v = calc_tot_nota({produto(100, 18), produto(50, 18), servico(200, 18, 5)}, {30, 10, 5});
    EXPECT_DOUBLE_EQ(v.produtos, 150);
    EXPECT_DOUBLE_EQ(v.servicos, 200);
    EXPECT_DOUBLE_EQ(v.iss, 10);
    EXPECT_DOUBLE_EQ(v.base_calculo, 180);
    EXPECT_DOUBLE_EQ(v.icms, 32.4);
    EXPECT_DOUBLE_EQ(v.ipi, 0);
    EXPECT_DOUBLE_EQ(v.total, 395);
    // The 27 is the ICMS of the products alone (18% of 150). It leaves the 350 of products and
    // services, and the rest is a percentage of the whole total.
    EXPECT_DOUBLE_EQ(v.percentual_base_comissao, (350.0 - 27) * 100 / 395);
    // Freight and its ICMS are shared equally by the number of lines, the service included: 30 / 3
    // = 10 and 5.4 / 3 = 1.8.
    EXPECT_DOUBLE_EQ(v.frete_por_item, 10);
    EXPECT_DOUBLE_EQ(v.icms_frete, 5.4);
    EXPECT_DOUBLE_EQ(v.icms_frete_por_item, 1.8);
    EXPECT_DOUBLE_EQ(v.valor_frete, 30);
    EXPECT_DOUBLE_EQ(v.aliquota_frete, 18);
}

// The freight takes the rate of the last line. With rates 12 and then 0, its ICMS and valor_frete
// are 0, though the 20 still enters base, total and the share per line. A service as the only line
// still lends its rate: 7% of 10 is 0.7, while the invoice's icms stays 0. With no lines the
// commission percentage is 100, so a total of 0 never divides.
TEST(CalculoNota, FreteSemAliquotaSemFreteESoServicos) {
    const struct {
        const char* caso;
        QList<LinhaNota> linhas;
        double frete;
        double base, icms, icms_frete, valor_frete, por_item, total, comissao;
    } casos[] = {
        {"sem linhas", {}, 0, 0, 0, 0, 0, 0, 0, 100},
        {"frete 0", {produto(100, 12)}, 0, 100, 12, 0, 0, 0, 100, 88},
        {"última alíquota 0", {produto(100, 12), produto(100, 0)}, 20, 220, 12, 0, 0, 10, 220, 188.0 * 100 / 220},
        {"só serviços", {servico(100, 7, 5)}, 10, 10, 0, 0.7, 10, 10, 110, 100.0 * 100 / 110},
    };
    for (const auto& k : casos) {
        const ValoresNota v = calc_tot_nota(k.linhas, {k.frete, 0, 0});
        EXPECT_DOUBLE_EQ(v.base_calculo, k.base) << k.caso;
        EXPECT_DOUBLE_EQ(v.icms, k.icms) << k.caso;
        EXPECT_DOUBLE_EQ(v.icms_frete, k.icms_frete) << k.caso;
        EXPECT_DOUBLE_EQ(v.valor_frete, k.valor_frete) << k.caso;
        EXPECT_DOUBLE_EQ(v.frete_por_item, k.por_item) << k.caso;
        EXPECT_DOUBLE_EQ(v.total, k.total) << k.caso;
        EXPECT_DOUBLE_EQ(v.percentual_base_comissao, k.comissao) << k.caso;
    }
}

TEST(CalculoNota, TotalArredondadoComissaoSobreOTotalInteiro) {
    // The line is rounded before the sum: 10.004 counts as 10.00, and 10.00 + 0.0049 gives
    // 10.0049, shown as 10.00. Rounding only at the end would turn 10.0089 into 10.01. The
    // commission percentage divides by the unrounded 10.0049.
    const ValoresNota v = calc_tot_nota({produto(10.004, 0)}, {0, 0.0049, 0});
    EXPECT_DOUBLE_EQ(v.total, 10.0);
    EXPECT_DOUBLE_EQ(v.percentual_base_comissao, 10.0 * 100 / 10.0049);
    // Insurance and other costs raise the total only.
    const ValoresNota s = calc_tot_nota({produto(100, 10)}, {0, 12.5, 3});
    EXPECT_DOUBLE_EQ(s.base_calculo, 100);
    EXPECT_DOUBLE_EQ(s.total, 115.5);
}

// A total that reads as an exact half cent (1,005 is stored a hair below it)
// goes up to the next cent, as its "######0.00" box shows it, in every total.
TEST(CalculoNota, TotalComMeioCentavoSobe) {
    EXPECT_DOUBLE_EQ(calc_tot_nota({produto(1.005, 0)}, {}).total, 1.01);
    EXPECT_DOUBLE_EQ(calc_carga_nota({produto(1.005, 0)}, {}, 0).total, 1.01);
    EXPECT_DOUBLE_EQ(totais_painel_nota({LinhaPainelNota{1.005, 0, 0, 0, 0, 0}}, {}, kPainelNotaMovimento).total,
                     1.01);
    EXPECT_DOUBLE_EQ(calc_tot_nota_compra({LinhaNotaCompra{0, 1.005, 0, true, false}}, 0, 0, 0).total, 1.01);
    // Negative totals mirror the positive ones: the half cent moves away from zero, to -1.01 and
    // not -1.00.
    EXPECT_DOUBLE_EQ(calc_tot_nota({produto(-1.005, 0)}, {}).total, -1.01);
}

// Lines stored with fractions of a cent (a quotation's 1,5 x 0,67 is 1,005)
// count as the documents write them, each to the cent: every invoice
// computation totals 1,01 + 0,29 + 2,68 + 1,01 = 4,99, never the 4,97 of
// the unrounded sum, and the installments add up to that total.
TEST(CalculoNota, LinhasComFracaoDeCentavoContamComoNosDocumentos) {
    const double valores[] = {1.005, 0.285, 2.675, 1.005};
    QList<LinhaNota> venda;
    QList<LinhaPainelNota> painel;
    QList<LinhaNotaCompra> compra;
    for (double v : valores) {
        venda << produto(v, 18);
        // The three line types order their fields differently: the panel line starts with the
        // value and then the rate, while the purchase line has the value in second place. Swapping
        // them still compiles, as all are doubles.
        painel << LinhaPainelNota{v, 18, 0, 0, 0, 0};
        compra << LinhaNotaCompra{0, v, 0, true, false};
    }
    const ValoresNota tot = calc_tot_nota(venda, {});
    const ValoresNota carga = calc_carga_nota(venda, {}, 100);
    const TotaisPainelNota balcao = totais_painel_nota(painel, {}, kPainelNotaBalcao);
    const ValoresNotaCompra nota_compra = calc_tot_nota_compra(compra, 0, 0, 0);
    const ValoresNotaCompra carga_compra = carga_nota_compra(compra, 0, 0, 100);
    const struct {
        const char* caso;
        double produtos, total;
    } casos[] = {{"recálculo da nota", tot.produtos, tot.total},
                 {"carga da nota", carga.produtos, carga.total},
                 {"painel do balcão", balcao.produtos, balcao.total},
                 {"recálculo da compra (sem ICMS por dentro)", nota_compra.produtos, nota_compra.total}};
    for (const auto& k : casos) {
        EXPECT_NEAR(k.produtos, 4.99, 1e-9) << k.caso;
        EXPECT_NEAR(k.total, 4.99, 1e-9) << k.caso;
    }
    // Only the products of the purchase loading are compared, so it stays out of the table above,
    // which also checks totals.
    EXPECT_NEAR(carga_compra.produtos, 4.99, 1e-9);
    // The tax comes from the rounded lines but is not itself cut to the cent: 4.99 x 0.18 =
    // 0.8982, against 0.8946 from the unrounded 4.97.
    EXPECT_NEAR(tot.icms, 4.99 * 0.18, 1e-9);
    EXPECT_NEAR(balcao.base_calculo, 4.99, 1e-9);
    // The split of that total adds up to it.
    const SplitNota s = divide_nota(2, 30, false, QDate(2024, 1, 10), tot.total);
    // Half of 4.99 is 2.495, so two equal shares in whole cents would miss the total by one cent;
    // one installment has to take the difference.
    EXPECT_NEAR(s.parcelas[0].valor + s.parcelas[1].valor, 4.99, 1e-9);
}

// Unlike calc_tot_nota, the loading adds the ICMS of services: 18 for the product, 9 for the
// service and 1.8 for the freight make 28.8. The base still leaves the service out, so it is 100 +
// 10 = 110 and icms is not simply base times rate.
TEST(CalculoNota, CargaContaOIcmsDosServicosEOPeso) {
    // Worked example of the loading: a product of 100 (1,5 kg), a service of
    // 50 with ISS 5, both ICMS 18, freight 10.
    const ValoresNota v = calc_carga_nota({produto(100, 18, 1.5), servico(50, 18, 5)}, {10, 0, 0}, 77);
    EXPECT_DOUBLE_EQ(v.produtos, 100);
    EXPECT_DOUBLE_EQ(v.servicos, 50);
    EXPECT_DOUBLE_EQ(v.iss, 2.5);
    EXPECT_DOUBLE_EQ(v.base_calculo, 110);
    EXPECT_DOUBLE_EQ(v.icms, 28.8);
    EXPECT_DOUBLE_EQ(v.peso_liquido, 1.5);
    EXPECT_DOUBLE_EQ(v.total, 160);
    EXPECT_DOUBLE_EQ(v.valor_frete, 10);
    EXPECT_DOUBLE_EQ(v.aliquota_frete, 18);
    EXPECT_DOUBLE_EQ(v.icms_frete, 1.8);
    // The freight's ICMS is shared by both lines (1.8 / 2 = 0.9), yet frete_por_item stays 0 in
    // the loading. The commission percentage is not computed either: the 77 passed in comes back.
    EXPECT_DOUBLE_EQ(v.icms_frete_por_item, 0.9);
    EXPECT_DOUBLE_EQ(v.frete_por_item, 0);
    EXPECT_DOUBLE_EQ(v.percentual_base_comissao, 77);
}

using orv::test::texto_datas;
using orv::test::texto_valores;

// Without a fixed day, each due date is the base plus a multiple of the period in days. With it,
// the period is ignored (99 changes nothing) and months are counted from the base date: 31/01
// gives 28/02 and then 31/03, where counting on from 28/02 would give 28/03. The first installment
// absorbs the rounding: 100 - 5 x 16.67 = 16.65. A count of 0 is treated as 1, while -2 is
// refused.
TEST(CalculoNota, DivisaoEmPrestacoes) {
    const struct {
        int n, periodo;
        bool fixo;
        const char* base;
        double total;
        SituacaoSplit sit;
        const char* datas;
        const char* valores;
    } casos[] = {
        {3, 30, false, "10/01/2011", 100, SituacaoSplit::Feito, "09/02/2011 11/03/2011 10/04/2011 - - -",
         "33.34 33.33 33.33 0.00 0.00 0.00"},
        {6, 0, false, "10/01/2011", 100, SituacaoSplit::Feito,
         "10/01/2011 10/01/2011 10/01/2011 10/01/2011 10/01/2011 10/01/2011", "16.65 16.67 16.67 16.67 16.67 16.67"},
        {0, 10, false, "10/01/2011", 50, SituacaoSplit::Feito, "20/01/2011 - - - - -", "50.00 0.00 0.00 0.00 0.00 0.00"},
        {3, 99, true, "31/01/2011", 90, SituacaoSplit::Feito, "28/02/2011 31/03/2011 30/04/2011 - - -",
         "30.00 30.00 30.00 0.00 0.00 0.00"},
        {1, 0, true, "29/01/2012", 10, SituacaoSplit::Feito, "28/02/2012 - - - - -", "10.00 0.00 0.00 0.00 0.00 0.00"},
        {3, 0, true, "15/11/2011", 3, SituacaoSplit::Feito, "15/12/2011 15/01/2012 15/02/2012 - - -",
         "1.00 1.00 1.00 0.00 0.00 0.00"},
        {7, 0, false, "10/01/2011", 100, SituacaoSplit::MaiorQueSeis, "- - - - - -", "0.00 0.00 0.00 0.00 0.00 0.00"},
        {-2, 0, false, "10/01/2011", 100, SituacaoSplit::MenorQueUm, "- - - - - -", "0.00 0.00 0.00 0.00 0.00 0.00"},
        {2, 0, false, "", 100, SituacaoSplit::DataInvalida, "- - - - - -", "0.00 0.00 0.00 0.00 0.00 0.00"},
    };
    for (const auto& k : casos) {
        // An empty base text parses to an invalid QDate, which is how the DataInvalida case is
        // reached.
        const SplitNota s = divide_nota(k.n, k.periodo, k.fixo, QDate::fromString(k.base, "dd/MM/yyyy"), k.total);
        EXPECT_EQ(s.situacao, k.sit) << k.n << ' ' << k.base;
        // All six slots are compared, so a refused split must come back with no dates and zero
        // amounts, not half filled.
        EXPECT_EQ(texto_datas(s), QString::fromLatin1(k.datas)) << k.n << ' ' << k.base;
        EXPECT_EQ(texto_valores(s), QString::fromLatin1(k.valores)) << k.n << ' ' << k.base;
    }
}

} // namespace
