#pragma once
// The stock-movement lines (`MOVIMENTO`) as the movement window and the
// documents read them: the kinds, the numbers in use, the list queries and
// the filter, the store-to-store transfer and the sellers' commissions. The
// lines are appended by the stock ledger's one writer
// (stock_ledger/regras/linhas_movimento.h); postings over several tables:
// stock/regras/lancamento_movimento.h.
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
#include "stock_ledger/regras/linhas_movimento.h"
#include "stock_ledger/regras/colunas_nota_movimento.h"

namespace orv::stock {

// The ledger's kinds and a movement's invoice key, as the movement window
// names them.
using stock_ledger::kMovimentoAcerto;
using stock_ledger::kMovimentoCancelado;
using stock_ledger::kMovimentoInclusao;
using stock_ledger::kMovimentoRetirada;
using stock_ledger::ChaveNotaMovimento;
using stock_ledger::LinhaMovimentoNota;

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
// The movement list's record source showing the lines of a movement
// (stock_ledger/regras/colunas_nota_movimento.h), by line key and product.
ConsultaMovimentos consulta_nota_movimento(const ChaveNotaMovimento& k);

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
