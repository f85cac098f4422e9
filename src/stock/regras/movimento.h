#pragma once
// Owner of `MOVIMENTO`: the stock-movement lines. Every line is appended by
// one writer, inclui_movimento_documento, inside the transaction of the
// caller's posting (inclui_movimento is its adapter for the lines that carry
// fewer columns); the stock-movement window lists, filters and cancels them
// (postings over several tables: stock/regras/lancamento_movimento.h).
//
// Every function takes the connection first, throws db::Error on a database
// failure and shows nothing.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include "platform/db/connection.h"
#include "platform/db/insere.h"

namespace orv::stock {

// Kinds stored in `STATUS`.
inline constexpr const char* kMovimentoAcerto = "ACERTO";
inline constexpr const char* kMovimentoInclusao = "INCLUSÃO";
inline constexpr const char* kMovimentoRetirada = "RETIRADA";
inline constexpr const char* kMovimentoCancelado = "CANCELADO";

// A movement line as the one writer appends it: every column a writer of
// `MOVIMENTO` fills. An unset optional is stored Null.
struct MovimentoDocumento {
    QString status, movimento, pedido;
    QString familia, subfamilia, companhia, placa_veiculo, uf_veiculo;
    std::optional<double> comissao = 0.0, valorcomissao = 0.0;   // unset: left empty
    QString vendedor_venda;
    std::optional<QString> condicao_pagto;   // payment terms of a typed movement
    QDate data;
    QString origem;
    std::optional<QString> razao_mov;
    double nota = 0;
    QString produto, descricao, observacao, unidade;
    double qtde = 0, preco = 0, valor = 0, ipi = 0, ipi_valor = 0, valor_c_ipi = 0, icms = 0, icms_valor = 0;
    std::optional<double> qtde_acerto;       // quantity on hand after an adjustment
    QString natureza, cfop, transportadora;
    double pesol = 0, pesob = 0;
    std::optional<QDate> datas[6];     // DATAA to DATAF
    std::optional<double> valores[6];  // VALORA to VALORF
    double totalnota = 0, outras_despesas = 0, frete = 0, seguro = 0;
    QString tipofrete;
    double quantidade = 0;
    QString marca, especie;
    std::optional<double> custo, custo_total;
    QString usuario;                   // audit stamp
    QDate data_usu;
    QTime hora_usu;
    // A counter sale's columns: the cash-register opening's number, the
    // payment kind ("DINHEIRO", "CHEQUE", ...) and whether a fiscal coupon
    // was opened for the sale. Unset: FECHAMENTO and DOCUMENTO stay empty.
    std::optional<QString> fechamento, documento;
    bool flag = false;
};
// The one writer of `MOVIMENTO` lines. Appends the line with the columns
// named in `colunas` (case ignored; each must be one of the line's columns
// above, else std::invalid_argument), the other columns keeping the table's
// defaults; every column of the line when `colunas` is empty (the document
// lines: a sales-order delivery, "RETIRADA PEDIDO", a counter sale). Runs in
// a transaction of its own on `c` (a savepoint when the caller's posting has
// begun one) and answers the line's `ID_MOV`. Throws db::Error when the
// database refuses the write (nothing written).
qint64 inclui_movimento_documento(db::Connection& c, const MovimentoDocumento& m, const QStringList& colunas = {});

// A stock line without document values (a stock adjustment, "ACERTO"): the
// kind, product, quantity and audit columns.
struct MovimentoEstoque {
    QString status;                    // the kind ("ACERTO", ...)
    QString familia, subfamilia;
    QString companhia;                 // a company's Codigo, or the kind for an adjustment
    QDate data;
    QString origem;
    QString produto;                   // the product's CODIGO
    QString descricao, unidade;
    double qtde = 0;                   // signed quantity
    std::optional<double> qtde_acerto; // quantity on hand after an adjustment
    QString usuario;                   // audit stamp
    QDate data_usu;
    QTime hora_usu;
};
// Appends the line through the one writer, with only those columns (the
// document, price and tax columns stay Null); answers its `ID_MOV`.
qint64 inclui_movimento(db::Connection& c, const MovimentoEstoque& m);

// The document, price and tax columns of a line that carries them (the
// stock entry of a received purchase line).
struct ValoresMovimento {
    QString pedido, movimento, observacao;
    double nota = 0, preco = 0, valor = 0, ipi = 0, ipi_valor = 0, valor_c_ipi = 0;
    double custo = 0, custo_total = 0, icms = 0, icms_valor = 0, pesol = 0, totalnota = 0;
};
// As above, with those columns written too (the invoice, seller and
// counter-sale columns stay Null).
qint64 inclui_movimento(db::Connection& c, const MovimentoEstoque& m, const ValoresMovimento& v);

// The import's append: one line of an older database, column by column
// (each name must be a column of MOVIMENTO, else std::invalid_argument), in
// a transaction of its own (a savepoint inside the caller's); no stock
// counter moves. Answers its `ID_MOV`. Throws db::Error.
qint64 importa_movimento(db::Connection& c, const db::Colunas& colunas);

// ------------------------------------------------------------ kinds

// How a cancellation moves the product's stock for a kind (compared without
// regard to case): entries ("INCLUSÃO", "INCLUSÃO PEDIDO", "INCLUSÃO C/
// PED.", "ACERTO") are taken back out, withdrawals ("RETIRADA", "RETIRADA
// BALCÃO", "RETIRADA C/ PED.", "RETIRADA LISTA", "RET. C/ COMPOSTO") are put
// back, every other kind ("RETIRADA PEDIDO", "ACERTO ESTOQUE", ...) keeps it.
enum class GrupoMovimento { Entrada, Retirada, Nenhum };
GrupoMovimento grupo_cancelamento(const QString& status);
// The alteration's reading of a kind: every withdrawal kind (those that
// begin with "RETIRADA" and "RET. C/ COMPOSTO") takes stock out; every
// other kind puts it in.
bool retirada_na_alteracao(const QString& status);
// The caption of a kind for the current line ("Movimento de Inclusão -
// COMPRA", ...); empty for a kind without one.
QString legenda_movimento(const QString& status);
// True when the text names the kind, case ignored, accents kept.
bool mesmo_tipo(const QString& status, const char* tipo);

// ------------------------------------------------------------ numbers

// The number proposed for a new movement: the highest non-zero `ID_MOV` + 1,
// "1" for an empty table.
QString proximo_numero_movimento(const db::Connection& c);
// True when some line carries the movement number `numero`.
bool numero_em_uso(const db::Connection& c, const QString& numero);
// The distinct movement numbers in use, newest (highest) first.
QStringList numeros_movimento(const db::Connection& c);

// ------------------------------------------------------------ lookups

// The product as the line entry fills its fields from it.
struct ProdutoLinha {
    QString descricao, unidade, familia, subfamilia;
    double saldo = 0, custo = 0, preco1 = 0, aliquota_icms = 0, aliquota_ipi = 0, peso_l = 0;
};
// The first product whose CODIGO is `codigo`; nullopt when none (Null
// numbers 0, Null texts empty).
std::optional<ProdutoLinha> produto_da_linha(const db::Connection& c, const QString& codigo);
// The carrier names of the table `TRANSPORTADORA`, distinct, non-empty,
// ascending.
QStringList nomes_transportadora_movimento(const db::Connection& c);

// ------------------------------------------------------------ list queries

struct ConsultaMovimentos {
    QString sql;
    db::Params params;
    bool filtro_ativo = false;
};

// The list at load: every line, newest date first, then product.
ConsultaMovimentos consulta_movimentos();
// The lines of one movement, by line key and product.
ConsultaMovimentos consulta_movimento(const QString& numero);

// The filter panel. Dates take part only as a pair; the invoice and line
// numbers as a range when both are given, as an equality when only the
// first is; every other text as an equality when not empty.
struct FiltroMovimento {
    std::optional<QDate> data1, data2;
    QString nota1, nota2;            // numbers
    QString id1, id2;                // line keys (numbers)
    QString movimento, companhia, vendedor, origem, produto, descricao, status, condicao;
};
// Throws std::invalid_argument ("O campo deve ser Númerico.") for a number
// box that does not hold a number.
ConsultaMovimentos consulta_filtro_movimentos(const FiltroMovimento& f);

// Store-to-store transfer. The lines dated from `desde` on (no upper date),
// in key order, with the named columns (the caller's constants).
db::Recordset linhas_para_transferencia(const db::Connection& c, QDate desde, const QStringList& colunas);
// True when the line that store `loja` sent with origin key `origem` is here.
bool linha_recebida_existe(const db::Connection& c, const QString& loja, const QString& origem);
// Appends a received line: the named columns and their values.
void inclui_linha_recebida(db::Connection& c, const QStringList& colunas, const QVariantList& valores);

// Sellers' commissions: overwrites the seller, the rate (per cent; may be
// null) and the commission (value x rate / 100) of every movement line of the
// customer, whatever its state.
void aplica_comissao_movimento(db::Connection& c, const QString& companhia, const QVariant& vendedor, const QVariant& taxa);

} // namespace orv::stock
