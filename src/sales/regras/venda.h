#pragma once
// Owner of the order lines `VENDA` (one row per line; `VENDA` is the order
// number, a text, the same on every line of an order; `STATUS` "PENDENTE",
// "ENTREGUE" or "CANCELADO", compared without regard to case): the queries
// of the sales-order list as pure {sql, params} builders, the lists its
// boxes offer and the step from order to order. Typed values reach the SQL
// only as bound parameters; every list query answers all columns of VENDA.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include "platform/db/connection.h"
#include "platform/db/insere.h"

namespace orv::sales {

// Appends one pending line of an order made from a quotation (the
// quotation's conversion, inside its transaction): `valores` in the order of
// kColunasLinhaDoOrcamento. Throws db::Error (std::invalid_argument for
// a count of values that is not the count of columns).
extern const char* const kColunasLinhaDoOrcamento;
void inclui_linha_do_orcamento(db::Connection& c, const db::Params& valores);

// A list query and its bound values; `filtro_ativo` when a condition the
// user chose narrows it.
struct ConsultaVenda {
    QString sql;
    db::Params params;
    bool filtro_ativo = false;
};

// The list the window opens with: every pending line, by line key and product.
ConsultaVenda consulta_pendentes();
// The number of lines of consulta_pendentes, as the lines' triggers keep it
// (`venda_pendentes`), whatever the table holds; nullopt in a file that keeps
// none. Throws db::Error.
std::optional<int> linhas_pendentes(const db::Connection& c);
// Every line of order `venda` (text equality), by line key and product.
ConsultaVenda consulta_pedido(const QString& venda);
// Every line of order `venda`, cancelled ones included, by description (the
// search box's "*number" lookup).
ConsultaVenda consulta_pedido_descricao(const QString& venda);

// The search box's text as an order lookup: when it begins with "*" (after
// trimming), the order number with every "*" removed and trimmed; nullopt
// for a word search.
std::optional<QString> pedido_da_busca(const QString& texto);
// The word search: the lines that hold every term inside STATUS, VENDA,
// PRODUTO, COMPANHIA, DESCRICAO, FAMILIA, SUBFAMILIA or VENDEDOR_VENDA
// (contains, case ignored; "%" and "_" searched as typed), never cancelled
// ones; newest date first, then order number descending (text), then
// description. No term lists every line that is not cancelled.
ConsultaVenda busca_vendas(const QStringList& termos);

// The filter panel's fields. A date range adds its condition only when both
// dates are valid (both days included); `nota_de` alone compares NOTA for
// equality, with `nota_ate` as a range; `nota_ate` alone adds nothing; an
// empty text adds nothing.
enum class OrdemVenda { Venda, Cliente, ClienteData, Produto, Familia, Vendedor, Valor, Nenhuma };
struct FiltroVenda {
    QDate data_de, data_ate;
    QDate entrega_de, entrega_ate;
    std::optional<qint64> nota_de, nota_ate;
    QString venda, companhia, origem, produto, status, pedido_cliente, vendedor;
    OrdemVenda ordem = OrdemVenda::Venda;
};
ConsultaVenda filtra_vendas(const FiltroVenda& f);

// The ORDER BY clause of a query text: from the first "ORDER BY" (case
// ignored) to the end; empty when there is none.
QString clausula_ordem(const QString& sql);
// The print of the listed lines: every line that `lista` lists, each with
// its customer's `companhia` row (venda.*, companhia.*; a line whose
// customer is not registered is left out), ordered by the list's ORDER BY
// with its columns qualified by "venda.". The keys are taken by the query
// itself from `lista`, so a list of any length prints.
ConsultaVenda consulta_impressao(const ConsultaVenda& lista);

// The order number `passo` (+1 or -1) away from `atual` that has lines,
// skipping up to eight missing numbers (nine numbers probed, each reading
// only VENDA). nullopt when `atual` is not a whole number or none of the
// nine has a line. Throws db::Error.
std::optional<QString> pedido_vizinho(const db::Connection& c, const QString& atual, int passo);

// The order numbers (distinct, not empty), newest first: longer numbers
// first, then descending. Throws db::Error.
QStringList numeros_pedidos(const db::Connection& c);
// The customers' own order numbers (distinct, not empty), ascending.
QStringList pedidos_cliente(const db::Connection& c);

// The line states offered by the filter, in this order: "", "PENDENTE",
// "CANCELADO", "ENTREGUE".
QStringList estados_venda();

// Deletes every cancelled sales-order line ("CANCELADO", any letter case),
// in the caller's transaction. Answers the rows deleted. Throws db::Error.
int exclui_vendas_canceladas(db::Connection& c);

// The import's append: one sales-order line of an older database, column
// by column (names checked against the table's columns), in a transaction
// of its own (a savepoint inside the caller's); no counter moves. Answers
// its key.
qint64 importa_linha_venda(db::Connection& c, const db::Colunas& colunas);

// Sellers' commissions: overwrites the seller, the rate (per cent; may be
// null) and the commission (value x rate / 100) of every order line of the
// customer, whatever its state.
void aplica_comissao_venda(db::Connection& c, const QString& companhia, const QVariant& vendedor, const QVariant& taxa);

} // namespace orv::sales
