#pragma once
// The user's invoice work table `<user>_NOTA` as the invoice panels fill it
// (stock-movement window, counter-sale windows): one item row per invoice
// line, then filler rows up to the printed form's number of product lines,
// every row repeating the invoice header, the customer, the carrier, the
// installments and the totals. Also the per-line ICMS base reduction the
// panels' totals read. No window, no message.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "platform/db/recordset.h"

namespace orv::notas {

// The user's invoice work table, unquoted (`<user>_NOTA`).
QString tabela_nota_usuario(const QString& usuario);

// Which panel wrote the work table's rows (column ORIGEM_NOTA): the column
// VENDA holds a coupon's, a movement's or (from the sale and purchase
// invoices) an order's number alike.
inline constexpr const char* kOrigemNotaBalcao = "BALCAO";
inline constexpr const char* kOrigemNotaMovimento = "MOVIMENTO";

// The ICMS base reduction of one line, percent: the `reducao` of the
// `ALIQUOTAICMS` row of state `estado` (Null as 0) when that row exists and
// the product `produto` is registered with `REDUCAOBASECALC` true; 0
// otherwise. Both codes are compared trimmed. Throws db::Error.
double reducao_base_nota(const db::Connection& c, const QString& estado, const QString& produto);

// The invoice-wide values, as the panel's boxes show them.
struct CabecalhoLinhasNota {
    QString nota;                         // the invoice number: a positive whole number
                                          // (numero_nota_impressao)
    QString natureza, cfop;
    QString companhia;                    // the panel's company box (CIA)
    QString transportadora;               // as shown (the carrier is found by it trimmed)
    QString placa, uf;                    // trimmed here
    QString tipofrete, marca, especie;
    // Amount boxes (decimal comma; empty as Null, a non-number refused).
    QString base_calculo, icms, ipi, produtos, total, frete, seguro, outras, quantidade;
    // Weight boxes: a text that is not a number counts as 0.
    QString peso_liquido, peso_bruto;
    // Installment boxes A..F: a date only when its box shows a valid date, an
    // amount only when its box shows a number; Null otherwise.
    std::array<QString, 6> datas, valores;
    // The counter-sale panels' services and ISS boxes: `servicos` goes to
    // TOTALSERVICO of every row, `iss` to ISS of the filler rows, and item
    // rows carry 0 in ALIQUOTA_ISS and ISS. Unset (the movement panel):
    // those columns stay Null.
    std::optional<QString> servicos, iss;
};

// One invoice line (Null numbers 0, Null texts empty).
struct ItemLinhasNota {
    QString documento;                    // VENDA: the movement or sale number (trimmed here)
    QString produto, descricao, unidade;
    double qtde = 0, preco = 0, valor = 0;
    double aliquota_ipi = 0, aliquota_icms = 0;
    double ipi = 0, icms = 0;             // the line's stored tax amounts
};

struct ResultadoLinhasNota {
    bool cliente = true;                  // false: customer not registered, nothing written
    int itens = 0;
    int fillers = 0;
};

// Replaces every row of `<usuario>_NOTA` with the invoice of `itens`: an
// item row per line, in order (the product's fiscal and tax classes when it
// is registered, Null otherwise; the description cut to 50 characters),
// then filler rows while `linhas_form` is above the rows written, carrying
// the last line's document number. The customer is the `companhia` row of
// code `cliente`; when there is none nothing is written and `cliente` is
// false. Texts are cut to their column's width. Runs inside the caller's
// transaction (a savepoint of its own otherwise: all or nothing). An invoice
// number that is not a positive whole number or an amount box that is not a
// number throws std::invalid_argument before anything is written; db::Error
// otherwise.
// `origem` goes to ORIGEM_NOTA of every row (kOrigemNotaBalcao,
// kOrigemNotaMovimento; empty: left Null).
ResultadoLinhasNota grava_linhas_nota(db::Connection& c, const QString& usuario, const QString& cliente,
                                      const CabecalhoLinhasNota& cab, const QList<ItemLinhasNota>& itens,
                                      double linhas_form, const QString& origem = {});

// The customer's columns of every row (RAZAO .. CONTATO, the billing and
// delivery blocks) from its `companhia` row; Null as empty text.
QList<QPair<QString, QVariant>> colunas_cliente_nota(const db::Recordset& cli);

// What a grid over the invoice lines of `usuario` (its <login>_NOTA) may
// write as the user types in its cells: that table, granted by its owner.
db::ConcessaoDono edicao_linhas_nota_em_grade(const QString& usuario);

} // namespace orv::notas
