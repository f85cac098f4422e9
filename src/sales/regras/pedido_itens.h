#pragma once
// A new sales order's lines in the user's work table ("<login>_VENDA"): the
// checks of "Próximo", the row a typed line becomes, its append, the removal
// of one line, the emptying of the table when a new order starts, and the
// order total and commission amount worked out from the table.
//
// The header and line fields reach these functions as the texts the entry
// frame holds; numbers are read in the Brazilian form (decimal comma,
// thousands points). Every function takes the connection first and throws
// db::Error for the database (also for a login name that cannot name a
// table).
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>
#include "platform/db/connection.h"

namespace orv::sales {

// The order header of the entry frame, as typed.
struct CabecalhoPedido {
    QString venda;            // itxtpedido: the order number
    QString data;             // Mskdata: the order date, "dd/mm/yyyy"
    QString companhia;        // icmbcompanhias: the customer's code
    QString pedido_cliente;   // txt_pedido_cliente
    QString desconto;         // txt_desconto: percent
    QString entrega;          // txtentrega: the delivery date, "dd/mm/yyyy"
    QString observacao;       // itxtobservação
    QString vendedor;         // TXTVENDEDOR
    QString comissao;         // TXTCOMISSAO: the commission rate, percent
    QString valor_comissao;   // txt_valor_comissao: the order's commission amount
    QString nota;             // itxtnota: the invoice number ("0" until invoiced)
    QString total;            // itxttotalmovimento: the order total shown
};

// The line fields of the entry frame, as typed.
struct LinhaDigitada {
    QString produto;      // icmbproduto
    QString descricao;    // icmbdescricao
    QString unidade;      // itxtunidade
    QString qtde;         // itxtqtde
    QString preco;        // itxtpreco
    QString valor;        // itxtvalor
    QString ipi;          // itxtipi: percent
    QString icms;         // itxticms: percent
};

// The audit stamp of a write: the logged-in user, the login date and the
// time of day.
struct CarimboPedido {
    QString usuario;
    QDate data;
    QTime hora;
};

// A refused check: the message to show (warning icon) and the control that
// takes the focus.
struct FalhaPedido {
    QString mensagem;
    QString campo;
};

// The first failing check of the typed fields, in this order: no digit in
// the order date ("A data do Pedido  deve ser informada!", two blanks), an
// invalid order date ("A data do Pedido deve ser informada!"), an empty
// customer ("A companhia deve ser informada!"), an empty product ("O produto
// deve ser informado!"), a quantity that is 0 or no number ("A quantidade
// deve ser informada!"). nullopt when all pass.
std::optional<FalhaPedido> confere_campos_item(const CabecalhoPedido& cab, const LinhaDigitada& l);

// Whether the price holds a number other than 0; when not, the window asks
// "O preço não foi informado. Deseja continuar?" before the line is added.
bool preco_informado(const LinhaDigitada& l);

// The customer checks that every write of an order runs: an empty code
// ("A companhia deve ser informada!", focus `icmbcompanhias`) and a code no
// company holds ("Companhia não cadastrada!"). nullopt when it passes.
std::optional<FalhaPedido> confere_cliente(const db::Connection& c, const QString& companhia);

// The order discount's check that every write of an order runs: a percent
// below zero would raise the prices ("O Desconto (%) não pode ser
// negativo!", focus `txt_desconto`). nullopt when it passes (no number
// counts as 0).
std::optional<FalhaPedido> confere_desconto(const QString& desconto);

// One row of the work table.
struct ItemTrabalho {
    qint64 id = 0;                       // ID_VENDA (0 before it is stored)
    QString venda;
    std::optional<QDate> data, data_entrega;
    QString companhia, produto, descricao, observacao, status, familia, subfamilia, unidade;
    double qtde = 0, preco = 0, valor = 0, valor_c_ipi = 0;
    double ipi = 0, ipi_valor = 0, icms = 0, icms_valor = 0;
    double comissao = 0, valorcomissao = 0, valor_tot_comissao = 0, pesol = 0;
    QString usuario;
    std::optional<QDate> data_usu;
    QTime hora_usu;
    // The registered product of the line's code as registers::pesos_produto
    // finds it, read with the line: its key (none when there is no such
    // product) and unit weights.
    std::optional<qint64> cod_prod;
    double peso_l = 0, peso_b = 0;
};

// The row a typed line becomes: the header's number, date (and delivery
// date when it holds a complete date), customer and observation; the line's
// product, description, unit, quantity, price and value as typed; the
// product's family and subfamily; the commission rate (0 when the field
// holds no number), VALORCOMISSAO = VALOR x rate / 100 and
// VALOR_TOT_COMISSAO = the header's commission amount when it holds a number
// (else 0); PESOL = quantity x `peso_unitario`; IPI_VALOR = IPI / 100 x VALOR
// (0 for a rate of 0), VALOR_C_IPI = VALOR + IPI_VALOR, ICMS_VALOR = ICMS /
// 100 x VALOR; STATUS "PENDENTE" and the stamp. Nothing is rounded. Throws
// std::invalid_argument when the price, value, IPI or ICMS field holds no
// number.
ItemTrabalho monta_item_trabalho(const CabecalhoPedido& cab, const LinhaDigitada& l, const QString& familia,
                                 const QString& subfamilia, double peso_unitario, const CarimboPedido& carimbo);

// "Próximo": in one transaction, the checks of confere_campos_item, the
// product of the typed code ("Poduto não cadastrado!", focus
// `icmbproduto`) and the customer (confere_cliente); then the row of
// monta_item_trabalho is appended. Answers the failed check (nothing
// written) or the new row's key. The price question is the caller's, before
// the call. Throws std::invalid_argument as monta_item_trabalho (nothing
// written).
struct InclusaoItem {
    std::optional<FalhaPedido> falha;
    qint64 id = 0;
};
InclusaoItem inclui_item(db::Connection& c, const QString& usuario, const CabecalhoPedido& cab,
                         const LinhaDigitada& l, double peso_unitario, const CarimboPedido& carimbo);

// "Excluir Item": deletes the row `id` of the work table in one transaction;
// answers whether it was there.
bool exclui_item(db::Connection& c, const QString& usuario, qint64 id);

// A new order starts: every row of the work table is deleted, in one
// transaction.
void esvazia_trabalho(db::Connection& c, const QString& usuario);

// The quoted name of the user's work table, and the grid's record source:
// every row, by ID_VENDA then PRODUTO.
QString tabela_venda_usuario(const QString& usuario);
QString consulta_trabalho_venda(const QString& usuario);

// The rows in the grid's order (Null numbers as 0, Null texts empty).
QList<ItemTrabalho> itens_trabalho(const db::Connection& c, const QString& usuario);
// The same rows with only the fields the order's confirmation uses: the
// dates, product, description, family, subfamily and unit, the quantity,
// prices, values, taxes and commission rate, and the product's key and
// weights; the others stay empty.
QList<ItemTrabalho> itens_a_confirmar(const db::Connection& c, const QString& usuario);

// The totals the window shows after each added or deleted line: the sum of
// VALOR_C_IPI over the work table, each line to the cent (Null as 0), and that sum x the rate of
// the commission field / 100 (0 when it holds no number).
struct TotaisPedido {
    double total = 0;
    double comissao = 0;
};
TotaisPedido totais_trabalho(const db::Connection& c, const QString& usuario, const QString& taxa_comissao);

// The order total the discount field shows: (1 - discount / 100) x the sum
// of VALOR_C_IPI of the work table, each line to the cent; nullopt when the discount holds no
// number.
std::optional<double> total_com_desconto(const db::Connection& c, const QString& usuario, const QString& desconto);

// The texts of the amounts: "###,###,##0.00" (1.234,50).
QString formata_total(double v);

// ------------------------------------------------------- shared readings

// The number of a field, nullopt when it holds none.
std::optional<double> numero_campo(const QString& texto);
// The number of a field, 0 when it holds none.
double numero_ou_zero(const QString& texto);
// A date typed as "dd/mm/yyyy" (a masked box's text); nullopt when it is
// not a complete, valid date.
std::optional<QDate> data_campo(const QString& texto);

} // namespace orv::sales
