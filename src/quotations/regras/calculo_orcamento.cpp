/*
 * Computes a quotation's money values from plain numbers, without a database or any kept state.
 * calcula_totais runs each line through valores_linha and sums it at list and at margined prices,
 * while margem_do_total goes the other way, from a typed total back to a margin.
 */
#include "quotations/regras/calculo_orcamento.h"

#include "platform/texto/formato.h"

namespace orv::quotations {

ValoresLinha valores_linha(const LinhaCalculo& l, double margem) {
    ValoresLinha v;
    v.id = l.id;
    // Rounded before the quantity multiplies it: 3,33 with margin 10 is 3,663, kept as 3,66, so 3
    // units give 10,98 and not 10,99.
    v.preco_desconto = texto::centavos(l.preco * (1 + margem / 100));
    v.valor_desconto = v.preco_desconto * l.qtde;
    v.valor_ipi_desconto = (1 + l.ipi / 100) * v.preco_desconto * l.qtde;
    return v;
}

TotaisOrcamento calcula_totais(const QList<LinhaCalculo>& linhas, double margem) {
    TotaisOrcamento t;
    // Each line counts at its value to the cent, as the order's invoice
    // charges it: 1,5 x 0,67 adds 1,01, not 1,005.
    for (const LinhaCalculo& l : linhas) {
        const double preco = texto::centavos(l.preco);
        const double lista = texto::centavos((1 + l.ipi / 100) * l.qtde * preco);
        if (l.tipo == QLatin1String("S"))
            t.servicos += texto::centavos(l.qtde * preco);
        else
            t.produtos += lista;
        const ValoresLinha v = valores_linha(l, margem);
        t.total += texto::centavos(v.valor_ipi_desconto);
        t.subtotal += lista;
        t.linhas << v;
    }
    const double base = t.total > 0 ? t.total : 1;
    // The share is taken of the total, the margin of margem_do_total of the subtotal: 200 raised
    // to 250 is 20 here and 25 there.
    t.margem_percentual = (base - t.subtotal) * 100 / base;
    return t;
}

double margem_do_total(double subtotal, double total) {
    const double s = subtotal > 0 ? subtotal : 1;
    return -texto::arredonda_casas((s - total) * 100 / s, 5);
}

double margem_do_texto(const QString& texto) {
    return texto::parseNumeroBr(texto.trimmed());
}

double preco_com_desconto_item(double preco_base, double desconto) {
    return texto::centavos((1 - desconto / 100) * preco_base);
}

QString texto_valor_linha(double preco, double qtde) {
    return texto::formata(preco * qtde, QStringLiteral("######0.00"));
}

ImpostosLinha impostos_linha(double valor, double ipi, double icms) {
    ImpostosLinha r;
    r.ipi_valor = ipi == 0 ? 0 : ipi / 100 * valor;
    r.valor_c_ipi = valor + r.ipi_valor;
    r.icms_valor = icms / 100 * valor;
    return r;
}

} // namespace orv::quotations
