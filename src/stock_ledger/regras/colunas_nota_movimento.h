#pragma once
// The invoice columns of `MOVIMENTO`: the lines an invoice of the movement
// window is made of, and the invoice data written back onto them. A
// movement is the set of lines with one number, company and kind: sales,
// orders and purchases write their own numbers into the same column, and a
// cancelled line has the kind "CANCELADO". Throws db::Error; shows nothing.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include "platform/db/connection.h"

namespace orv::stock_ledger {

// The columns of the invoice's six installments on a line: dates and values.
inline constexpr const char* kMovimentoDatas[6] = {"DATAA", "DATAB", "DATAC", "DATAD", "DATAE", "DATAF"};
inline constexpr const char* kMovimentoValores[6] = {"VALORA", "VALORB", "VALORC", "VALORD", "VALORE", "VALORF"};

struct ChaveNotaMovimento {
    QString movimento, companhia, status;
};

// The condition that picks the lines of a key out of `MOVIMENTO m` (number,
// company and kind; a Null company or kind read as empty) and its values.
struct FiltroChaveMovimento {
    QString onde;
    db::Params params;
};
FiltroChaveMovimento filtro_chave_movimento(const ChaveNotaMovimento& k);

// One line as the invoice reads it (Null numbers 0, Null texts empty).
struct LinhaMovimentoNota {
    qint64 id = 0;
    QString movimento, companhia, produto, descricao, unidade;
    bool companhia_cadastrada = false;
    QString estado;                       // the company's `ESTADO`
    double qtde = 0, preco = 0, valor = 0, ipi = 0, ipi_valor = 0, icms = 0, icms_valor = 0;
    double pesol = 0, pesob = 0;
    // The invoice header stored on the line.
    QString placa, uf, natureza, cfop, transportadora;
    QString tipofrete;                    // "1" when Null
    double frete = 0, seguro = 0, outras = 0, quantidade = 0;
    QString marca, especie;
};

// The lines of the movement, by line key.
QList<LinhaMovimentoNota> linhas_nota_movimento(const db::Connection& c, const ChaveNotaMovimento& k);

// Whether a line of the movement already carries invoice number `nota`.
bool movimento_tem_nota(const db::Connection& c, const ChaveNotaMovimento& k, qint64 nota);


// The invoice data written back onto every line of the movement.
struct NotaMovimento {
    qint64 nota = 0;
    QString natureza, cfop, placa, uf, transportadora, tipofrete, marca, especie;
    // Amounts: a number or Null.
    QVariant base_calculo, outras, frete, seguro, total, produtos, quantidade, ipi, icms;
    std::array<std::optional<QDate>, 6> datas{};     // DATAA..DATAF, Null when unset
    std::array<std::optional<double>, 6> valores{};  // VALORA..VALORF, Null when unset
};

// Writes the invoice onto every line of the movement (plate and vehicle
// state trimmed, the six installments Null where unset); weights, dates,
// products and quantities are not touched. Inside the caller's transaction
// (a savepoint; a transaction of its own otherwise). Answers the lines
// written.
int grava_nota_movimento(db::Connection& c, const ChaveNotaMovimento& k, const NotaMovimento& n);

} // namespace orv::stock_ledger
