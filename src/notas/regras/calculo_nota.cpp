#include "notas/regras/calculo_nota.h"

#include <stdexcept>
#include "finance/regras/parcelas.h"
#include "platform/texto/formato.h"

namespace orv::notas {

namespace {

// The freight values handed to the invoice data from the rate `aliquota`
// and the freight; `por_item` divides the ICMS on the freight by the lines.
// The freight subject to ICMS, its rate and its ICMS: all 0 when the rate
// or the freight is 0.
struct CalcnotaFrete {
    double valor = 0, aliquota = 0, icms = 0;
};
CalcnotaFrete calcnota_icms_frete(double aliquota, double frete) {
    if (aliquota == 0 || frete == 0) return {};
    return {frete, aliquota, aliquota * frete / 100};
}

void calcnota_frete(ValoresNota& v, double aliquota, double frete, qsizetype linhas) {
    const CalcnotaFrete f = calcnota_icms_frete(aliquota, frete);
    v.valor_frete = f.valor;
    v.aliquota_frete = f.aliquota;
    v.icms_frete = f.icms;
    v.icms_frete_por_item = 0;
    if (linhas > 0 && v.icms_frete > 0) v.icms_frete_por_item = v.icms_frete / double(linhas);
}

} // namespace

ValoresNota calc_tot_nota(const QList<LinhaNota>& linhas, const EncargosNota& e) {
    ValoresNota v;
    if (!linhas.isEmpty() && e.frete > 0) v.frete_por_item = e.frete / double(linhas.size());
    double icms_produtos = 0, aliquota_produto = 0;
    for (const LinhaNota& l : linhas) {
        const double valor = texto::centavos(l.valor);
        v.aliquota_pedido = l.icms;
        if (l.servico) {
            v.iss += valor * l.iss / 100;
            v.servicos += valor;
        } else {
            aliquota_produto = l.icms;
            icms_produtos += valor * l.icms / 100;
            v.produtos += valor;
        }
        v.peso_liquido += l.pesol;
    }
    calcnota_frete(v, v.aliquota_pedido, e.frete, linhas.size());
    v.frete_calculado = e.frete;
    const double liquido = v.produtos + v.servicos - icms_produtos;
    v.base_calculo = v.produtos + e.frete;
    v.icms = icms_produtos + aliquota_produto * e.frete / 100;
    const double total = v.produtos + v.servicos + e.frete + e.seguro + e.outras;
    v.percentual_base_comissao = total != 0 ? liquido * 100 / total : 100;
    v.total = texto::centavos(total);
    return v;
}

ValoresNota calc_carga_nota(const QList<LinhaNota>& linhas, const EncargosNota& e, double base_comissao_anterior) {
    ValoresNota v;
    for (const LinhaNota& l : linhas) {
        const double valor = texto::centavos(l.valor);
        v.aliquota_pedido = l.icms;
        v.icms += valor * l.icms / 100;
        v.peso_liquido += l.pesol;
        if (l.servico) {
            v.iss += valor * l.iss / 100;
            v.servicos += valor;
        } else {
            v.base_calculo += valor;
            v.produtos += valor;
        }
    }
    calcnota_frete(v, v.aliquota_pedido, e.frete, linhas.size());
    v.frete_calculado = e.frete;
    v.icms += v.aliquota_pedido * e.frete / 100;
    v.base_calculo += e.frete;
    v.total = texto::centavos(v.produtos + v.servicos + e.frete + e.seguro + e.outras);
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
        d = dia_fixo ? proximo_dia_fixo(d, base.day()) : d.addDays(periodo);
        s.parcelas[size_t(i)] = ParcelaNota{d, valores.value(i)};
    }
    return s;
}

// ============================================ invoice panels (movement, counter sales)

double icms_linha_painel_nota(const LinhaPainelNota& l) {
    return texto::centavos(texto::centavos(l.valor) * (1 - l.reducao / 100) * l.icms / 100);
}

TotaisPainelNota totais_painel_nota(const QList<LinhaPainelNota>& linhas, const EncargosNota& e,
                                    const VariantePainelNota& v) {
    TotaisPainelNota t;
    for (const LinhaPainelNota& l : linhas) {
        const double valor = texto::centavos(l.valor);
        const double base = valor * (1 - l.reducao / 100);
        t.ipi += texto::centavos(l.ipi_valor);
        t.base_calculo += base;
        // The items' ICMS each to the cent, so that they add up to the box.
        t.icms += icms_linha_painel_nota(l);
        t.produtos += valor;
        t.peso_liquido += l.pesol;
        t.peso_bruto += l.pesob;
    }
    if (v.peso_bruto == PesoBrutoPainel::DoLiquido) t.peso_bruto = t.peso_liquido;
    t.total = texto::centavos(t.produtos + t.servicos + t.ipi + e.frete + e.seguro + e.outras);
    return t;
}

SplitNota divide_painel_nota(int n, int periodo, bool dia_fixo, const QDate& base, double total,
                             const VariantePainelNota& v) {
    SplitNota s = divide_nota(n, periodo, dia_fixo, base, total);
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

// ------------------------------------------------------- purchase invoice

namespace {

const double kAliquotaCompra = 18;

// The freight's ICMS at rate `aliquota`: nothing when the rate or the freight is 0.
void notacompra_frete(ValoresNotaCompra& v, double aliquota, double frete) {
    const CalcnotaFrete f = calcnota_icms_frete(aliquota, frete);
    v.frete_nota = frete;
    v.valor_frete = f.valor;
    v.aliquota_frete = f.aliquota;
    v.icms_frete = f.icms;
}

// One goods line as the invoice ICMS counts it: its value and its rate.
struct BemNotaCompra {
    double valor = 0, aliquota = 0;
};

// B, the invoice ICMS and the two shares, from the products total, the
// other costs and the rate `r`.
// The invoice ICMS is each goods line's own rate on its grossed-up base,
// never one line's rate for all; `icms_itens` adds them each to the cent,
// as the invoice data give every item and the NF-e file adds them up.
void notacompra_base(ValoresNotaCompra& v, double outras, double aliquota_base, const QList<BemNotaCompra>& bens) {
    v.base = (outras + v.produtos) / (1 - aliquota_base / 100);
    if (v.produtos > 0) v.acrescimo_base = (v.base - v.produtos) / v.produtos * 100;
    v.icms_nota = v.icms_itens = 0;
    for (const BemNotaCompra& b : bens) {
        const double base = b.valor * (1 + v.acrescimo_base / 100);
        v.icms_nota += b.aliquota * base / 100;
        v.icms_itens += texto::centavos(b.aliquota * base / 100);
    }
    if (v.icms_linhas > 0) v.acrescimo_icms = (v.icms_nota - v.icms_linhas) / v.icms_linhas * 100;
}

// "Icms" shows the invoice ICMS plus the freight's ICMS as the invoice data
// carry it (FRETE_VALORICMS, at the freight's own rate), never the last
// line's rate on the freight, each to the cent: the window shows what the
// NF-e file carries (its ICMS total and the freight's).
void notacompra_mostrados(ValoresNotaCompra& v, double frete) {
    v.base_mostrada = v.base + frete;
    v.icms_mostrado = v.icms_itens + texto::centavos(v.icms_frete);
    v.total = texto::centavos(v.base + frete + v.icms_substituicao);
}

} // namespace

ValoresNotaCompra carga_nota_compra(const QList<LinhaNotaCompra>& linhas, double frete, double outras,
                                    double base_comissao) {
    ValoresNotaCompra v;
    v.aliquota_icms = kAliquotaCompra;
    v.base_comissao_nota = base_comissao;
    double r = 0;
    QList<BemNotaCompra> bens;
    for (const LinhaNotaCompra& l : linhas) {
        const double valor = texto::centavos(l.valor);
        r = l.icms;
        v.icms_linhas += valor * r / 100;
        v.peso += l.pesol;
        if (l.cadastrado) {
            v.produtos += valor;
            bens.push_back({l.valor, r});
        } else {
            v.servicos += valor;
        }
    }
    notacompra_base(v, outras, v.aliquota_icms, bens);
    notacompra_frete(v, v.aliquota_icms, frete);
    v.base_substituicao = v.produtos > 0 ? v.produtos + frete : v.produtos;
    notacompra_mostrados(v, frete);
    return v;
}

ValoresNotaCompra calc_tot_nota_compra(const QList<LinhaNotaCompra>& linhas, double frete, double outras,
                                       double aliquota_anterior) {
    ValoresNotaCompra v;
    v.aliquota_icms = linhas.isEmpty() ? aliquota_anterior : kAliquotaCompra;
    double r = 0, cadastrados = 0;
    QList<BemNotaCompra> bens;
    for (const LinhaNotaCompra& l : linhas) {
        const double valor = texto::centavos(l.valor);
        if (l.servico) {
            v.servicos += valor;
            continue;
        }
        r = l.icms;
        v.icms_linhas += valor * l.icms / 100;
        bens.push_back({l.valor, l.icms});
        v.produtos += valor;
        v.peso += l.pesol;
        if (l.cadastrado) cadastrados += valor;
    }
    if (r >= 100) throw std::invalid_argument("A alíquota de ICMS do último produto não permite calcular a base.");
    notacompra_frete(v, v.aliquota_icms, frete);
    notacompra_base(v, outras, r, bens);
    v.base_substituicao = cadastrados > 0 ? cadastrados + frete : cadastrados;
    notacompra_mostrados(v, frete);
    v.base_comissao_nota = v.base != 0 ? (v.produtos + v.servicos - v.icms_nota) * 100 / v.base : 100;
    return v;
}

} // namespace orv::notas
