#pragma once
// The line entry's prices and taxes: the price tier of the button `btnpreço`
// ("P1", "P2", "P3"), the line value quantity x price (`calc_v`), the ICMS
// rate by the customer's state, and the product lookups by code and by
// description that fill the line. Readers only.
#include <QString>
#include <optional>
#include "platform/db/connection.h"

namespace orv::registers {
struct Produto;
}

namespace orv::sales {

// The caption after a click of the tier button: "P1" -> "P2" -> "P3" ->
// "P1"; any other caption -> "P1".
QString proximo_nivel(const QString& nivel);
// The price and commission rate of a tier: PRECO2/COMISSAO2 for "P2",
// PRECO3/COMISSAO3 for "P3", PRECO1/COMISSAO1 for any other caption.
double preco_do_nivel(const registers::Produto& p, const QString& nivel);
double comissao_do_nivel(const registers::Produto& p, const QString& nivel);

// `calc_v`: quantity x price formatted "######0.00" (half away from zero,
// decimal comma, no thousands separator).
QString calc_v(double preco, double qtde);
// The line value after a change of quantity or price: calc_v when both
// texts hold numbers, nullopt (the value stays) otherwise.
std::optional<QString> valor_da_linha(const QString& qtde, const QString& preco);

// The ICMS rate of the customer of code `companhia`: the rate of its state
// in `ALIQUOTAICMS` (states compared without regard to case; a company
// without a state counts as "SP"), else the company's own ICMSST (0 when
// Null); nullopt when no company has the code and no rate is registered
// for the empty state (the field keeps its text). Throws db::Error.
std::optional<double> icms_do_cliente(const db::Connection& c, const QString& companhia);

// What a product lookup of the line fills. The texts are the field texts
// ("#####0.00" for numbers).
struct ProdutoLinha {
    QString codigo, descricao, unidade, familia, subfamilia;
    QString saldo, preco, ipi;   // itxtsaldo, itxtpreco (the tier's price), itxtipi
    double peso_unitario = 0;    // the product's net weight (peso_l)
};
struct ConsultaLinha {
    std::optional<ProdutoLinha> produto;   // nullopt: no product; the row keeps its fields
    std::optional<double> icms;            // icms_do_cliente
};
// Leaving the code box: the product whose CODIGO is `codigo` as typed;
// leaving the description box: the first (lowest key) whose DESCRICAO is
// `descricao`. An empty text looks nothing up (and reads no ICMS rate). The
// ICMS rate is read whether or not a product is found. Throws db::Error.
ConsultaLinha produto_por_codigo(const db::Connection& c, const QString& codigo, const QString& nivel,
                                 const QString& companhia);
ConsultaLinha produto_por_descricao(const db::Connection& c, const QString& descricao, const QString& nivel,
                                    const QString& companhia);

// A click of the tier button on the product of the code box: the next
// caption, and, when a product holds the code, its price and commission
// rate for that tier ("#####0.00").
struct NivelPreco {
    QString nivel;
    std::optional<QString> preco, comissao;
};
NivelPreco troca_nivel(const db::Connection& c, const QString& nivel, const QString& codigo);

} // namespace orv::sales
