#pragma once
// The cash statement of one account over a period: the figures of the
// period (received and paid from the start date on, the current balance,
// the opening balance), the statement query of the realised payables and
// receivables of the account dated in the period, the statement lines with
// their running balance, and the work record set the report data files are
// written from.
//
// A payable or receivable counts when it is realised (state 3, 4, 6 or 7)
// and its company is registered; a line also needs its category and
// document type (the figures do not). Dates, keys and figures reach SQL as
// bound parameters.
#include <QDate>
#include <QList>
#include <QString>
#include "platform/db/connection.h"

namespace orv::db {
class Recordset;
}

namespace orv::finance {

struct FigurasExtrato {
    double recebido = 0;   // receipts from the start date on (later ones too)
    double pago = 0;       // payments from the start date on
    double saldo = 0;      // the account's current balance
    double abertura = 0;   // saldo + pago - recebido: the balance before the start date
};

// Reads the figures of account `cod_caixa` from `inicio` on, each rounded to
// cents. An account that does not exist gives zeros. Throws db::Error.
FigurasExtrato figuras_extrato(const db::Connection& c, qint64 cod_caixa, const QDate& inicio);

struct ConsultaExtrato {
    QString sql;
    db::Params params;
};

// The statement query: one row per realised payable (valor negated, Tipo 1)
// and receivable (Tipo 2) of the account dated from `inicio` to `fim`, both
// included, ordered by date; columns codigo, data, valor, saldo_Ini, Tipo,
// Cod_Comp, Cod_Documento, NDOC, PEDIDO, Cod_Categ, obs_conta, Num_Cheque,
// Cheque, Cia, Categoria, SubCategoria, Documento, Total_Recebido,
// Total_Pago, Saldo_Inicial (the figures, the same on every row).
ConsultaExtrato consulta_extrato(qint64 cod_caixa, const QDate& inicio, const QDate& fim, const FigurasExtrato& f);

struct LinhaExtrato {
    double cod_conta = 0;
    int tipo_conta = 0;        // 1 payment, 2 receipt
    QDate data;
    double saldo_atual = 0;    // running balance after the line
    double valor = 0;          // rounded to cents, negative for payments
    double cod_comp = 0;
    QString documento, ndoc, pedido, obs, num_cheque;
    bool cheque = false;
    QString cia, categoria, subcategoria;
    double saldo_inicial = 0, total_recebido = 0, total_pago = 0;
    QString caixa_desc, periodo1, periodo2;
};

// The texts every line carries: the account as chosen (blank: empty) and
// the two dates as typed.
struct CabecalhoExtrato {
    QString caixa;
    QString periodo1, periodo2;
};

// The lines of the statement rows `rs` (the result of consulta_extrato), in
// their order: the first line starts from the opening balance, each later
// one from the line before; every line takes the kind of its own row.
QList<LinhaExtrato> linhas_extrato(db::Recordset& rs, const CabecalhoExtrato& cab);

// The whole run on `c`: figures, statement query, lines.
struct Extrato {
    FigurasExtrato figuras;
    ConsultaExtrato consulta;
    QList<LinhaExtrato> linhas;
};
Extrato monta_extrato(const db::Connection& c, qint64 cod_caixa, const QDate& inicio, const QDate& fim,
                      const CabecalhoExtrato& cab);

// The work record set of the report data files: the lines in a temporary
// table of the connection (21 fields: Cod_conta, Tipo_conta, Data,
// Saldo_Atual, Valor, Cod_Comp, Documento, NDOC, PEDIDO, OBS, NUM_CHEQUE,
// CHEQUE, CIA, CATEGORIA, SUBCATEGORIA, Saldo_Inicial, Total_Recebido,
// Total_Pago, CAIXA_DESC, PERIODO1, PERIODO2; texts cut to their widths),
// rebuilt on every call and opened. Touches no table of the database.
db::Recordset abre_trabalho_extrato(db::Connection& c, const QList<LinhaExtrato>& linhas);

} // namespace orv::finance
