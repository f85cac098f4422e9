#pragma once
// The quotation's arithmetic, pure: the margined unit price of a line, the
// values stored with it, the quotation totals, the margin a typed total
// asks for and the item discount. Prices are rounded to two decimals half
// away from zero; the stored line values stay unrounded, the totals add each
// line's value taken to the cent.
#include <QList>
#include <QString>

namespace orv::quotations {

// One line of the work table as the totals see it.
struct LinhaCalculo {
    qint64 id = 0;     // ID_ORCAMENTO
    QString tipo;      // TIPO: exactly "S" is a service line; anything else a product
    double qtde = 0;   // Null as 0
    double preco = 0;
    double ipi = 0;    // percent
};

// What a line stores after the margin: PRECODESCONTO, VALORCOMDESCONTO and
// VALORCOMIPIDESCONTO.
struct ValoresLinha {
    qint64 id = 0;
    double preco_desconto = 0;        // preco x (1 + margem / 100), two decimals
    double valor_desconto = 0;        // preco_desconto x qtde
    double valor_ipi_desconto = 0;    // (1 + ipi / 100) x preco_desconto x qtde
};

// The totals panel, each line's value to the cent: products (with IPI, list
// prices), services (list prices, no IPI), subtotal (all lines with IPI at
// list prices), total (all lines with IPI at margined prices) and the share of the total above the
// subtotal in percent ((t - subtotal) x 100 / t, t = total or 1 when the
// total is not above 0).
struct TotaisOrcamento {
    double produtos = 0, servicos = 0, subtotal = 0, total = 0, margem_percentual = 0;
    QList<ValoresLinha> linhas;
};

ValoresLinha valores_linha(const LinhaCalculo& l, double margem);
TotaisOrcamento calcula_totais(const QList<LinhaCalculo>& linhas, double margem);

// The margin that turns `subtotal` into the typed `total`:
// (total - subtotal) x 100 / subtotal, five decimals; a subtotal not above
// 0 counts as 1.
double margem_do_total(double subtotal, double total);

// The margin box's number: an empty or non-numeric text counts as 0.
double margem_do_texto(const QString& texto);

// The price after an item discount of `desconto` percent on `preco_base`,
// two decimals (the price box's format).
double preco_com_desconto_item(double preco_base, double desconto);

// The line value box: price x quantity, "######0.00".
QString texto_valor_linha(double preco, double qtde);

// The taxes of a typed line: IPI value (0 for a rate of 0), value with IPI
// and ICMS value, unrounded.
struct ImpostosLinha {
    double ipi_valor = 0, valor_c_ipi = 0, icms_valor = 0;
};
ImpostosLinha impostos_linha(double valor, double ipi, double icms);

} // namespace orv::quotations
