// The purchase invoice's figures: the loading's and the recomputation's
// totals (the grossed-up base), and the installment split of its total.
#include <gtest/gtest.h>
#include <QStringList>
#include <stdexcept>
#include "notas/regras/calculo_nota.h"
#include "platform/texto/formato.h"

using namespace orv::notas;
using orv::texto::centavos;

namespace {

LinhaNotaCompra mercadoria(double valor, double icms, bool cadastrado = true, double pesol = 0) {
    return {icms, valor, pesol, cadastrado, false};
}
LinhaNotaCompra servico(double valor, double icms) { return {icms, valor, 0, false, true}; }

TEST(NotaCompraCalculo, CargaComBaseCalculadaPorDentro) {
    // Products 1000 at 12 %, other costs 0: B = 1000 / 0,82.
    const ValoresNotaCompra v = carga_nota_compra({mercadoria(600, 12, true, 2), mercadoria(400, 12, true, 1.5)}, 0, 0, 55);
    EXPECT_DOUBLE_EQ(centavos(v.base_mostrada), 1219.51);
    EXPECT_DOUBLE_EQ(v.total, 1219.51);
    EXPECT_DOUBLE_EQ(centavos(v.icms_mostrado), 146.34);
    EXPECT_NEAR(v.acrescimo_base, 21.951, 1e-3);
    EXPECT_NEAR(v.acrescimo_icms, 21.951, 1e-3);
    EXPECT_DOUBLE_EQ(v.peso, 3.5);
    EXPECT_EQ(v.valor_frete + v.aliquota_frete + v.icms_frete, 0);
    EXPECT_DOUBLE_EQ(v.base_substituicao, 1000);
    EXPECT_DOUBLE_EQ(v.base_comissao_nota, 55);
    // Freight 100: in the base, the total, the ICMS shown (its ICMS at 18 %)
    // and the substitution base.
    const ValoresNotaCompra f = carga_nota_compra({mercadoria(1000, 12)}, 100, 0, 0);
    EXPECT_DOUBLE_EQ(centavos(f.base_mostrada), 1319.51);
    EXPECT_DOUBLE_EQ(f.total, 1319.51);
    EXPECT_DOUBLE_EQ(centavos(f.icms_mostrado), 164.34);
    EXPECT_DOUBLE_EQ(f.icms_frete, 18);
    EXPECT_DOUBLE_EQ(f.aliquota_frete, 18);
    EXPECT_DOUBLE_EQ(f.base_substituicao, 1100);
    EXPECT_DOUBLE_EQ(f.icms_substituicao, 0);
    // No registered product: every line a service; the base is the other costs grossed up.
    const ValoresNotaCompra s = carga_nota_compra({mercadoria(500, 12, false)}, 10, 82, 0);
    EXPECT_DOUBLE_EQ(s.produtos, 0);
    EXPECT_DOUBLE_EQ(s.servicos, 500);
    EXPECT_DOUBLE_EQ(s.acrescimo_base, 0);
    EXPECT_DOUBLE_EQ(s.base_mostrada, 110);
    EXPECT_DOUBLE_EQ(s.base_substituicao, 0);
}

TEST(NotaCompraCalculo, RecalculoPelaUltimaAliquotaDeMercadoria) {
    const ValoresNotaCompra v = calc_tot_nota_compra({mercadoria(100, 18)}, 0, 0, 0);
    EXPECT_DOUBLE_EQ(v.total, 121.95);
    EXPECT_DOUBLE_EQ(centavos(v.icms_mostrado), 21.95);
    EXPECT_NEAR(v.acrescimo_base, 21.951, 1e-3);
    EXPECT_NEAR(v.acrescimo_icms, 21.951, 1e-3);
    EXPECT_DOUBLE_EQ(v.base_substituicao, 100);
    EXPECT_NEAR(v.base_comissao_nota, 64, 1e-9);
    // Freight 50: ICMS on it at the line's rate, and in base and total as the loading does.
    const ValoresNotaCompra f = calc_tot_nota_compra({mercadoria(100, 18)}, 50, 0, 0);
    EXPECT_DOUBLE_EQ(centavos(f.icms_mostrado), 30.95);
    EXPECT_DOUBLE_EQ(f.valor_frete, 50);
    EXPECT_DOUBLE_EQ(f.aliquota_frete, 18);
    EXPECT_DOUBLE_EQ(f.icms_frete, 9);
    EXPECT_DOUBLE_EQ(f.base_substituicao, 150);
    EXPECT_DOUBLE_EQ(f.total, 171.95);
    // The last goods line's rate grosses up; services and unregistered goods as stated.
    const ValoresNotaCompra m = calc_tot_nota_compra(
        {mercadoria(100, 7, true, 1), servico(300, 25), mercadoria(100, 12, false, 2)}, 0, 10, 0);
    EXPECT_DOUBLE_EQ(m.produtos, 200);
    EXPECT_DOUBLE_EQ(m.servicos, 300);
    EXPECT_DOUBLE_EQ(m.peso, 3);
    EXPECT_DOUBLE_EQ(m.base, 210 / 0.88);
    EXPECT_DOUBLE_EQ(m.icms_linhas, 19);
    EXPECT_DOUBLE_EQ(m.base_substituicao, 100);
    // Services only: the total is the other costs.
    const ValoresNotaCompra s = calc_tot_nota_compra({servico(300, 18)}, 0, 25, 0);
    EXPECT_DOUBLE_EQ(s.total, 25);
    EXPECT_DOUBLE_EQ(s.icms_mostrado, 0);
    EXPECT_DOUBLE_EQ(s.acrescimo_icms, 0);
    // No line: the freight takes the rate the window held.
    EXPECT_DOUBLE_EQ(calc_tot_nota_compra({}, 10, 0, 12).aliquota_frete, 12);
    EXPECT_THROW(calc_tot_nota_compra({mercadoria(100, 100)}, 0, 0, 0), std::invalid_argument);
}

TEST(NotaCompraCalculo, DivisaoDoTotal) {
    const struct {
        int n, periodo;
        bool fixo;
        QDate base;
        double total;
        const char* esperado;
    } casos[] = {
        {3, 0, false, QDate(2026, 12, 15), 100, "15/12/2026 33.34|15/12/2026 33.33|15/12/2026 33.33"},
        {6, 0, false, QDate(2026, 12, 15), 0.05,
         "15/12/2026 0.00|15/12/2026 0.01|15/12/2026 0.01|15/12/2026 0.01|15/12/2026 0.01|15/12/2026 0.01"},
        {2, 30, false, QDate(2026, 12, 15), 10, "14/01/2027 5.00|13/02/2027 5.00"},
        {3, 0, true, QDate(2027, 1, 31), 3, "28/02/2027 1.00|31/03/2027 1.00|30/04/2027 1.00"},
        {1, 0, true, QDate(2026, 12, 10), 7, "10/01/2027 7.00"},
        {2, -5, false, QDate(2026, 12, 15), 2, "10/12/2026 1.00|05/12/2026 1.00"},
    };
    for (const auto& k : casos) {
        const SplitNota s = divide_nota(k.n, k.periodo, k.fixo, k.base, k.total);
        QStringList r;
        for (int i = 0; i < s.prestacoes; ++i)
            r << s.parcelas[size_t(i)].vencimento.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                     QString::number(s.parcelas[size_t(i)].valor, 'f', 2);
        EXPECT_EQ(r.join(QLatin1Char('|')), QString::fromLatin1(k.esperado)) << k.n << ' ' << k.total;
    }
}

// Lines of 18 % and 7 %: the invoice ICMS is each line's own rate on its
// grossed-up base (30,49), never the last line's rate on the whole base
// (17,07); the load and the recomputation agree.
TEST(NotaCompraCalculo, IcmsDaNotaPelaAliquotaDeCadaLinha) {
    const QList<LinhaNotaCompra> linhas{mercadoria(100, 18), mercadoria(100, 7)};
    const ValoresNotaCompra carga = carga_nota_compra(linhas, 0, 0, 0);
    EXPECT_NEAR(carga.base, 200 / 0.82, 1e-9);
    EXPECT_NEAR(carga.icms_nota, 25 / 0.82, 1e-9);
    EXPECT_EQ(QString::number(carga.icms_mostrado, 'f', 2), QStringLiteral("30.49"));
    EXPECT_NEAR(carga.acrescimo_icms, carga.acrescimo_base, 1e-9);
    const ValoresNotaCompra totais = calc_tot_nota_compra(linhas, 0, 0, 0);
    EXPECT_NEAR(totais.icms_nota, totais.icms_linhas * (1 + totais.acrescimo_base / 100), 1e-9);
}

// The freight's ICMS in "Icms" is the one the invoice data carry
// (`icms_frete`, at 18 %), whatever the lines' rates, in the load and in the
// recomputation; without freight "Icms" is the invoice ICMS alone.
TEST(NotaCompraCalculo, IcmsMostradoSomaOIcmsDoFreteGuardado) {
    for (const double ultima : {7.0, 12.0, 18.0, 25.0}) {
        const QList<LinhaNotaCompra> linhas{mercadoria(100, 18), mercadoria(100, ultima)};
        for (const ValoresNotaCompra& v : {carga_nota_compra(linhas, 50, 0, 0), calc_tot_nota_compra(linhas, 50, 0, 0)}) {
            EXPECT_DOUBLE_EQ(v.icms_frete, 9) << ultima;
            EXPECT_DOUBLE_EQ(v.aliquota_frete, 18) << ultima;
            EXPECT_NEAR(v.icms_mostrado, v.icms_itens + 9, 1e-9) << ultima;
        }
        EXPECT_NEAR(calc_tot_nota_compra(linhas, 0, 0, 0).icms_mostrado, calc_tot_nota_compra(linhas, 0, 0, 0).icms_itens,
                    1e-12);
    }
}

// "Icms" is what the NF-e file carries: the items' ICMS each to the cent
// (W02) and the freight's (X11). Three goods lines of 10,00 at 18 % have
// items of 2,20 each: 6,60, not the 6,59 of the unrounded sum; with a
// freight of 10,05 its ICMS 1,809 counts 1,81.
TEST(NotaCompraCalculo, IcmsMostradoEOQueOArquivoCarrega) {
    const QList<LinhaNotaCompra> linhas{mercadoria(10, 18), mercadoria(10, 18), mercadoria(10, 18)};
    for (const ValoresNotaCompra& v : {carga_nota_compra(linhas, 0, 0, 0), calc_tot_nota_compra(linhas, 0, 0, 0)}) {
        EXPECT_NEAR(v.icms_nota, 30 / 0.82 * 0.18, 1e-9);
        EXPECT_DOUBLE_EQ(v.icms_itens, 6.6);
        EXPECT_DOUBLE_EQ(v.icms_mostrado, 6.6);
    }
    for (const ValoresNotaCompra& v : {carga_nota_compra(linhas, 10.05, 0, 0), calc_tot_nota_compra(linhas, 10.05, 0, 0)})
        EXPECT_DOUBLE_EQ(v.icms_mostrado, 6.6 + 1.81);
}

} // namespace
