/*
 * Turns the lines and charges of a sale invoice into totals, taxes and freight figures, and splits
 * a total into dated installments. Order invoices and invoice panels add up their lines separately
 * but take the final total to the cent in the same way, and the panel split is the order split
 * with its answer adjusted. Nothing is kept between calls; line order matters where the last
 * line's rate is used.
 */
#include "sales/regras/calculo_nota.h"

#include "finance/regras/parcelas.h"

namespace orv::sales {

namespace {

// The freight values handed to the invoice data from the rate `aliquota`
// and the freight; `por_item` divides the ICMS on the freight by the lines.
void calcnota_frete(ValoresNota& v, double aliquota, double frete, qsizetype linhas) {
    // Both values are cleared below when either is 0, so a freight of 50 at rate 0 leaves
    // valor_frete 0; the callers keep the full freight in frete_calculado. At 18 percent the 50
    // give 9.00 of ICMS, or 3.00 a line over three lines.
    v.valor_frete = frete;
    v.aliquota_frete = aliquota;
    v.icms_frete = 0;
    v.icms_frete_por_item = 0;
    if (aliquota == 0 || frete == 0) {
        v.valor_frete = 0;
        v.aliquota_frete = 0;
    } else {
        v.icms_frete = aliquota * frete / 100;
    }
    if (linhas > 0 && v.icms_frete > 0) v.icms_frete_por_item = v.icms_frete / double(linhas);
}

// A split into one installment serves as the rounding, so totals and installments follow one cent
// rule.
double calcnota_centavos(double v) { return finance::valores_parcelas(v, 1).value(0); }

} // namespace

ValoresNota calc_tot_nota(const QList<LinhaNota>& linhas, const EncargosNota& e) {
    ValoresNota v;
    if (!linhas.isEmpty() && e.frete > 0) v.frete_por_item = e.frete / double(linhas.size());
    double icms_produtos = 0, aliquota_produto = 0;
    for (const LinhaNota& l : linhas) {
        // Overwritten on each pass, so it ends as the last line's rate, while aliquota_produto
        // ends as the last product's. A product of 100 at 18 followed by a service at 0, with
        // freight 10, gives icms 19.80 but icms_frete 0.
        v.aliquota_pedido = l.icms;
        if (l.servico) {
            v.iss += l.valor * l.iss / 100;
            v.servicos += l.valor;
        } else {
            aliquota_produto = l.icms;
            icms_produtos += l.valor * l.icms / 100;
            v.produtos += l.valor;
        }
        v.peso_liquido += l.pesol;
    }
    calcnota_frete(v, v.aliquota_pedido, e.frete, linhas.size());
    v.frete_calculado = e.frete;
    const double liquido = v.produtos + v.servicos - icms_produtos;
    v.base_calculo = v.produtos + e.frete;
    v.icms = icms_produtos + aliquota_produto * e.frete / 100;
    const double total = v.produtos + v.servicos + e.frete + e.seguro + e.outras;
    // Products 100 with ICMS 18, services 50 and freight 10 give 132 x 100 / 160 = 82.5; the test
    // avoids dividing by zero.
    v.percentual_base_comissao = total != 0 ? liquido * 100 / total : 100;
    v.total = calcnota_centavos(total);
    return v;
}

ValoresNota calc_carga_nota(const QList<LinhaNota>& linhas, const EncargosNota& e, double base_comissao_anterior) {
    ValoresNota v;
    for (const LinhaNota& l : linhas) {
        v.aliquota_pedido = l.icms;
        // Stands before the service test, so a service adds its ICMS here although its value stays
        // out of base_calculo.
        v.icms += l.valor * l.icms / 100;
        v.peso_liquido += l.pesol;
        if (l.servico) {
            v.iss += l.valor * l.iss / 100;
            v.servicos += l.valor;
        } else {
            v.base_calculo += l.valor;
            v.produtos += l.valor;
        }
    }
    calcnota_frete(v, v.aliquota_pedido, e.frete, linhas.size());
    v.frete_calculado = e.frete;
    v.icms += v.aliquota_pedido * e.frete / 100;
    v.base_calculo += e.frete;
    v.total = calcnota_centavos(v.produtos + v.servicos + e.frete + e.seguro + e.outras);
    v.percentual_base_comissao = base_comissao_anterior;
    return v;
}

QDate proximo_dia_fixo(const QDate& anterior, int dia) {
    int mes = anterior.month() + 1, ano = anterior.year();
    if (mes == 13) {
        mes = 1;
        ++ano;
    }
    if (mes == 2 && dia > 28) dia = 28;
    if ((mes == 4 || mes == 6 || mes == 9 || mes == 11) && dia > 30) dia = 30;
    return QDate(ano, mes, dia);
}

SplitNota divide_nota(int n, int periodo, bool dia_fixo, const QDate& base, double total) {
    SplitNota s;
    if (n == 0) n = 1;
    if (n < 1) {
        s.situacao = SituacaoSplit::MenorQueUm;
        return s;
    }
    // The upper bound also keeps the index below within the six slots of parcelas.
    if (n > 6) {
        s.situacao = SituacaoSplit::MaiorQueSeis;
        return s;
    }
    if (!base.isValid()) {
        s.situacao = SituacaoSplit::DataInvalida;
        return s;
    }
    s.prestacoes = n;
    const QList<double> valores = finance::valores_parcelas(total, n);
    QDate d = base;
    for (int i = 0; i < n; ++i) {
        // The day is taken from base and not from the previous due date, so a shortened month does
        // not carry on: base 31 January gives 28 February, then 31 March.
        d = dia_fixo ? proximo_dia_fixo(d, base.day()) : d.addDays(periodo);
        s.parcelas[size_t(i)] = ParcelaNota{d, valores.value(i)};
    }
    return s;
}

// ============================================ invoice panels (movement, counter sales)

TotaisPainelNota totais_painel_nota(const QList<LinhaPainelNota>& linhas, const EncargosNota& e,
                                    const VariantePainelNota& v) {
    TotaisPainelNota t;
    for (const LinhaPainelNota& l : linhas) {
        // The reduction touches only the ICMS base: 200 reduced by 30 percent gives 140 and, at 18
        // percent, ICMS 25.20, while produtos still takes 200.
        const double base = l.valor * (1 - l.reducao / 100);
        t.ipi += l.ipi_valor;
        t.base_calculo += base;
        t.icms += base * l.icms / 100;
        t.produtos += l.valor;
        t.peso_liquido += l.pesol;
        t.peso_bruto += l.pesob;
    }
    if (v.peso_bruto == PesoBrutoPainel::DoLiquido) t.peso_bruto = t.peso_liquido;
    t.total = calcnota_centavos(t.produtos + t.servicos + t.ipi + e.frete + e.seguro + e.outras);
    return t;
}

SplitNota divide_painel_nota(int n, int periodo, bool dia_fixo, const QDate& base, double total,
                             const VariantePainelNota& v) {
    SplitNota s = divide_nota(n, periodo, dia_fixo, base, total);
    // divide_nota returned before filling a slot, so changing the state alone hands back six empty
    // rows with prestacoes 0.
    if (s.situacao == SituacaoSplit::MenorQueUm && v.abaixo_de_um == AbaixoDeUmPainel::LimpaLinhas)
        s.situacao = SituacaoSplit::Feito;
    return s;
}

QString mensagem_split_painel(SituacaoSplit s) {
    switch (s) {
    case SituacaoSplit::MenorQueUm: return QStringLiteral("O número de prestação não pode ser inferior a 1");
    case SituacaoSplit::MaiorQueSeis:
        return QStringLiteral("Não pode haver mais de 6 prestações para a emissão da Nota Fiscal");
    case SituacaoSplit::DataInvalida: return QStringLiteral("Data inválida!");
    case SituacaoSplit::Feito: break;
    }
    return {};
}

} // namespace orv::sales
