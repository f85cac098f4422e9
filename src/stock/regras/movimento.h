#pragma once
// The stock-movement lines (`MOVIMENTO`) as the movement window and the
// documents read them: the kinds, the numbers in use, the list queries and
// the filter, the store-to-store transfer's reading. Every write of a line
// is the stock ledger's (stock_ledger/regras/linhas_movimento.h); postings
// over several tables: stock/regras/lancamento_movimento.h.
//
// Every function takes the connection first, throws db::Error on a database
// failure and shows nothing.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include "platform/db/connection.h"
#include "stock_ledger/regras/colunas_nota_movimento.h"
#include "stock_ledger/regras/linhas_movimento.h"

namespace orv::stock {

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
// The movement list's record source showing the lines of a movement
// (stock_ledger/regras/colunas_nota_movimento.h), by line key and product.
ConsultaMovimentos consulta_nota_movimento(const stock_ledger::ChaveNotaMovimento& k);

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

} // namespace orv::stock
