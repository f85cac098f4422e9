#pragma once
// The one writer of `MOVIMENTO` lines: every line is appended by
// inclui_movimento_documento, inside the transaction of the caller's posting
// (inclui_movimento is its adapter for the lines that carry fewer columns),
// and every later write of a line (its alteration, cancellation, a
// movement's seller and total, the sellers' commissions, a copy from another
// database) is a function below. The product register, the documents and
// the movement window post through it; the movement window's lists, filters
// and postings are in stock/regras.
//
// Every function takes the connection first, throws db::Error on a database
// failure and shows nothing.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>
#include <optional>
#include "platform/db/connection.h"
#include "platform/db/insere.h"

namespace orv::db {
struct GravacaoLinha;
struct LinhaLida;
} // namespace orv::db

namespace orv::stock_ledger {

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
// lines: a sales-order delivery, "RETIRADA PEDIDO", a counter sale). One
// statement, which writes the whole line or nothing: inside the caller's
// posting it joins its transaction, alone it runs in one of its own on `c`.
// Answers the line's `ID_MOV`. Throws db::Error when the database refuses
// the write (nothing written).
qint64 inclui_movimento_documento(db::Connection& c, const MovimentoDocumento& m, const QStringList& colunas = {});

// A line of a movement typed in the movement window, confirmed: its kind,
// number, company, product, quantity, prices, taxes, weights, the
// movement-wide invoice and freight columns, the cost and the audit stamp;
// the order, sale, commission and counter-sale columns stay empty. Answers
// the line's `ID_MOV`.
qint64 inclui_movimento_confirmado(db::Connection& c, const MovimentoDocumento& m);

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

// ------------------------------------------------------- the lines written

// Rewrites the columns named in `colunas` (as inclui_movimento_documento
// checks them; at least one) of the line `id_mov` with the values of `m`,
// the others as they are, in one statement (as the append above). Answers
// whether the line was there.
bool altera_movimento_documento(db::Connection& c, qint64 id_mov, const MovimentoDocumento& m,
                                const QStringList& colunas);

// A typed movement's line altered in the movement window, through the
// read-row save (db::grava_linha_lida) of the row `lida` took up: of the
// columns the window's fields give (date, number, company, origin, product,
// description, note, unit, quantity, price, value, IPI and ICMS rates,
// seller and payment terms) only those whose value in `m` differs from
// `mostrado` (the fields as shown when the alteration began) are written,
// with the audit stamp of `m`; a column another workstation changed too is
// answered as a conflict and nothing is written. The kind, the invoice, the
// movement-wide total and the columns that follow from the line (family,
// weights, tax values, RAZAO_MOV: altera_movimento_documento) stay. In a
// savepoint on `c`.
db::GravacaoLinha altera_movimento_digitado(db::Connection& c, db::LinhaLida& lida, const MovimentoDocumento& mostrado,
                                            const MovimentoDocumento& m);

// What a movement line adds to its movement's total, as the movement's
// invoice counts it: its value and its IPI amount, each to the cent.
double valor_nota_linha(double valor, double ipi_valor);

// The seller and payment terms of a typed movement, and its `totalnota`
// (the sum of its lines' valor_nota_linha; a line stored without its value
// counts its value with IPI to the cent, Null as 0), on every line whose
// number, company and kind equal these (each column's own collation).
void grava_cabecalho_movimento(db::Connection& c, const QString& movimento, const QString& companhia,
                               const QString& status, const QString& vendedor, const QString& condicao);

// Marks the line `id_mov` "CANCELADO" unless it already is (the kind's own
// collation compares). Answers whether it was marked.
bool cancela_linha_movimento(db::Connection& c, qint64 id_mov);

// Sellers' commissions: overwrites the seller, the rate (per cent; may be
// Null) and the commission (value x rate / 100) of every line of the
// customer `companhia`, whatever its state.
void aplica_comissao_movimento(db::Connection& c, const QString& companhia, const QVariant& vendedor,
                               const QVariant& taxa);

// A line copied as another database stored it: the named columns with
// their values, each name checked against the table (db::insere_linha);
// answers the `ID_MOV`. An older database's import hands a field map; the
// store-to-store transfer, written and read, hands its own constant column
// list and the values in that order.
qint64 inclui_movimento_copiado(db::Connection& c, const db::Colunas& colunas);
qint64 inclui_movimento_copiado(db::Connection& c, const QStringList& colunas, const QVariantList& valores);

// Deletes every line of `c`: only the store-to-store transfer file, emptied
// before it is written again, is ever handed here.
void esvazia_movimento_transferencia(db::Connection& c);

} // namespace orv::stock_ledger
