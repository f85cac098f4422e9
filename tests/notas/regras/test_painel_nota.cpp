// The invoice panels' totals (ICMS base reduced by the customer's state) and
// their installment split, by variant.
#include <gtest/gtest.h>
#include <QStringList>
#include "notas/regras/calculo_nota.h"
#include "split_texto.h"

using namespace orv::notas;

namespace {

// The default arguments put reducao ahead of the weights because the totals cases need it more
// often; the body restores the order of LinhaPainelNota's fields. icms and reducao are
// percentages, while ipi is already an amount: lines of 100 and 50 with ipi 10 and 5 total 15.
LinhaPainelNota linha(double valor, double icms, double ipi, double reducao = 0, double pesol = 0, double pesob = 0) {
    return {valor, icms, ipi, pesol, pesob, reducao};
}

TEST(PainelNota, TotaisComEReducaoDeBase) {
    // The total is products plus IPI plus charges, and ICMS is never added to it: 150 + 15 + 5 + 0
    // + 1.5 = 171.5. The reduction takes a percentage off the line's base before the rate applies:
    // 100 less 20% is 80, and 18% of that is 14.4. With 33.33 the base is 66.67 and its 12.0006 of
    // ICMS becomes 12. Without lines the charges alone still make the total.
    const struct {
        const char* caso;
        QList<LinhaPainelNota> linhas;
        EncargosNota encargos;
        double produtos, ipi, base, icms, total;
    } casos[] = {
        {"reduzida 20%", {linha(100, 18, 0, 20)}, {}, 100, 0, 80, 14.4, 100},
        {"sem redução", {linha(100, 18, 0)}, {}, 100, 0, 100, 18, 100},
        {"alíquota nula", {linha(100, 0, 0)}, {}, 100, 0, 100, 0, 100},
        {"duas linhas, encargos", {linha(100, 0, 10), linha(50, 0, 5)}, {5, 0, 1.5}, 150, 15, 150, 0, 171.5},
        {"redução 33,33: o ICMS do item ao centavo", {linha(100, 18, 10, 33.33)}, {5, 0, 2.5}, 100, 10, 66.67, 12, 117.5},
        // 0,0054 each: the box is what the three items carry, not 0,0162.
        {"três itens de 0,03", {linha(0.03, 18, 0), linha(0.03, 18, 0), linha(0.03, 18, 0)}, {}, 0.09, 0, 0.09, 0.03, 0.09},
        {"sem linhas", {}, {0.1, 0.2, 0}, 0, 0, 0, 0, 0.3},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        const TotaisPainelNota t = totais_painel_nota(k.linhas, k.encargos, kPainelNotaMovimento);
        EXPECT_DOUBLE_EQ(t.produtos, k.produtos);
        EXPECT_DOUBLE_EQ(t.ipi, k.ipi);
        EXPECT_NEAR(t.base_calculo, k.base, 1e-9);
        EXPECT_NEAR(t.icms, k.icms, 1e-9);
        EXPECT_DOUBLE_EQ(t.total, k.total);
    }
}

// Net weight is summed the same way whatever the variant: 1.5 + 2 = 3.5. Gross weight differs:
// kPainelNotaBalcao repeats the net 3.5 there, while the other two variants add the lines' own
// gross weights, 1.8 + 2.4 = 4.2.
TEST(PainelNota, PesoBrutoPorVariante) {
    const QList<LinhaPainelNota> l{linha(1, 0, 0, 0, 1.5, 1.8), linha(1, 0, 0, 0, 2, 2.4)};
    const TotaisPainelNota mov = totais_painel_nota(l, {}, kPainelNotaMovimento);
    EXPECT_DOUBLE_EQ(mov.peso_liquido, 3.5);
    EXPECT_DOUBLE_EQ(mov.peso_bruto, 4.2);
    EXPECT_DOUBLE_EQ(totais_painel_nota(l, {}, kPainelNotaBalcaoExpresso).peso_bruto, 4.2);
    EXPECT_DOUBLE_EQ(totais_painel_nota(l, {}, kPainelNotaBalcao).peso_bruto, 3.5);
}

TEST(PainelNota, DivisaoPorVariante) {
    const VariantePainelNota mov = kPainelNotaMovimento, balcao = kPainelNotaBalcao;
    // Without fixo each due date is periodo days after the one before, so 30 days from 10/03 gives
    // 09/04 and 09/05, and a period of 0 repeats the base date. With fixo the dates step by month
    // from the base day, shortened where the month ends sooner: 31/01 gives 28/02, then 31/03
    // again and not 28/03. The amounts must add up to the total to the cent, so 100.01 in three is
    // 33.33 + 33.34 + 33.34. For kPainelNotaMovimento a count of 0 still makes one installment.
    const struct {
        VariantePainelNota v;
        int n, periodo;
        bool fixo;
        const char* base;
        double total;
        SituacaoSplit sit;
        int prestacoes;
        const char* datas;
        const char* valores;
    } casos[] = {
        {mov, 3, 0, false, "10/03/2025", 100.01, SituacaoSplit::Feito, 3, "10/03/2025 10/03/2025 10/03/2025 - - -",
         "33.33 33.34 33.34 0.00 0.00 0.00"},
        {mov, 2, 30, false, "10/03/2025", 100, SituacaoSplit::Feito, 2, "09/04/2025 09/05/2025 - - - -",
         "50.00 50.00 0.00 0.00 0.00 0.00"},
        {mov, 3, 0, true, "31/01/2025", 90, SituacaoSplit::Feito, 3, "28/02/2025 31/03/2025 30/04/2025 - - -",
         "30.00 30.00 30.00 0.00 0.00 0.00"},
        {mov, 1, 0, true, "29/01/2024", 10, SituacaoSplit::Feito, 1, "28/02/2024 - - - - -",
         "10.00 0.00 0.00 0.00 0.00 0.00"},
        {mov, 2, 0, true, "15/12/2025", 10, SituacaoSplit::Feito, 2, "15/01/2026 15/02/2026 - - - -",
         "5.00 5.00 0.00 0.00 0.00 0.00"},
        {mov, 0, 0, true, "15/05/2025", 250, SituacaoSplit::Feito, 1, "15/06/2025 - - - - -",
         "250.00 0.00 0.00 0.00 0.00 0.00"},
        {mov, 7, 0, true, "15/05/2025", 250, SituacaoSplit::MaiorQueSeis, 0, "- - - - - -",
         "0.00 0.00 0.00 0.00 0.00 0.00"},
        {mov, -2, 0, true, "15/05/2025", 250, SituacaoSplit::MenorQueUm, 0, "- - - - - -",
         "0.00 0.00 0.00 0.00 0.00 0.00"},
        // The detailed counter sale clears the rows instead.
        {balcao, -2, 0, false, "15/05/2025", 250, SituacaoSplit::Feito, 0, "- - - - - -",
         "0.00 0.00 0.00 0.00 0.00 0.00"},
        {balcao, 7, 0, false, "15/05/2025", 250, SituacaoSplit::MaiorQueSeis, 0, "- - - - - -",
         "0.00 0.00 0.00 0.00 0.00 0.00"},
        {mov, 2, 0, false, "__/__/____", 250, SituacaoSplit::DataInvalida, 0, "- - - - - -",
         "0.00 0.00 0.00 0.00 0.00 0.00"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QString("%1 em %2 desde %3").arg(k.total).arg(k.n).arg(k.base).toStdString());
        // The unfilled mask "__/__/____" does not parse, so it arrives here as an invalid QDate
        // and must end as DataInvalida with no slot filled.
        const SplitNota s =
            divide_painel_nota(k.n, k.periodo, k.fixo, QDate::fromString(k.base, "dd/MM/yyyy"), k.total, k.v);
        EXPECT_EQ(s.situacao, k.sit);
        EXPECT_EQ(s.prestacoes, k.prestacoes);
        // Both texts cover all six slots, used or not, so a date or amount left behind in an
        // unused slot fails the case too.
        EXPECT_EQ(orv::test::texto_datas(s), QString::fromLatin1(k.datas));
        EXPECT_EQ(orv::test::texto_valores(s), QString::fromLatin1(k.valores));
    }
    EXPECT_EQ(mensagem_split_painel(SituacaoSplit::MenorQueUm), "O número de prestação não pode ser inferior a 1");
    EXPECT_EQ(mensagem_split_painel(SituacaoSplit::MaiorQueSeis),
              "Não pode haver mais de 6 prestações para a emissão da Nota Fiscal");
}

} // namespace
