#pragma once
// The cash-flow report's data: for one cash account (key 0: every account)
// and a period, the opening figures (the balance now, what was received and
// paid from the period's first day on), the open payables and receivables
// that fall in the period (by due date, and again by a payment or receipt
// date they carry), and the report table that carries the running balance
// row by row. Only reads the database.
#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>
#include "platform/db/connection.h"

namespace orv::db {
class Recordset;
}

namespace orv::finance {

// The opening figures, each rounded to two decimals: the current balance
// of the account (the sum of every balance for key 0), the realised
// receivables (states 3, 4, 6, 7) received on or after `inicio` and the
// realised payables paid on or after it, with no upper bound, of accounts
// whose company exists. Throws db::Error.
struct AberturaFluxo {
    double saldo = 0;
    double recebido = 0;
    double pago = 0;
};
AberturaFluxo abertura_fluxo(const db::Connection& c, qint64 cod_caixa, const QDate& inicio);

// The period listing as {sql, params}: the union of the open payables
// (state 2) and open receivables (state 1) of the account whose due date,
// and those whose payment or receipt date, lies from `inicio` to `fim` (both
// days included, whatever time a date carries), joined to their company,
// category and document type (an account missing one is left out); a row
// that two selections give alike is listed once. Payables carry Tipo 1 and
// a negative valor, receivables Tipo 2; ordered by date, key and Tipo.
struct ConsultaFluxo {
    QString sql;
    db::Params params;
};
ConsultaFluxo consulta_fluxo(qint64 cod_caixa, const QDate& inicio, const QDate& fim);

// One row of the listing.
struct LancamentoFluxo {
    qint64 codigo = 0;       // id_pagar or id_receber
    int tipo = 0;            // 1 payable, 2 receivable
    QDate data;
    double valor = 0;        // signed
    qint64 cod_comp = 0;
    QString documento, ndoc, pedido, obs, num_cheque;
    QVariant cheque;
    QString cia, categoria, subcategoria;
    double credito = 0, debito = 0;
};
std::vector<LancamentoFluxo> le_fluxo(const db::Connection& c, const ConsultaFluxo& q);

// One row of the report table, its columns in the report's order.
struct LinhaFluxo {
    LancamentoFluxo l;       // Cod_conta, Tipo_conta, Data, Valor (rounded), Cod_Comp, texts, CHEQUE, Credito, Debito
    double saldo_atual = 0;  // the running balance after this row
    AberturaFluxo abertura;  // Saldo_Inicial, Total_Recebido, Total_Pago
    QString caixa_desc;      // the account text as typed, empty when blank
    QString periodo1, periodo2;
};

// The report table: each amount rounded to two decimals, the running
// balance starting from the opening balance.
std::vector<LinhaFluxo> alimenta_tabela(const std::vector<LancamentoFluxo>& lancamentos, const AberturaFluxo& a,
                                        const QString& caixa, const QString& periodo1, const QString& periodo2);

// The report table as a record set for the report data writer, typed as the
// report declares its columns: a temporary table of the connection (seen by
// no other workstation), filled afresh on each call. Throws db::Error.
db::Recordset abre_tabela_fluxo(db::Connection& c, const std::vector<LinhaFluxo>& linhas);

} // namespace orv::finance
