#pragma once
// The income/expense report's query: the receivables and payables of a
// period by category and subcategory, realised (states 3, 4, 6, 7, by the
// date received or paid), still open (states 1, 2, by due date) or both
// (by due date), optionally of one cash account and one origin. Cancelled
// accounts (state 5) are never listed. Only reads the database.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include "platform/db/connection.h"

namespace orv::finance {

enum class TipoReceitasDespesas { Realizado, ARealizar, Ambos };

struct FiltroReceitasDespesas {
    TipoReceitasDespesas tipo = TipoReceitasDespesas::Realizado;
    QDate inicio, fim;                 // both days included
    std::optional<qint64> cod_caixa;   // no condition when empty
    std::optional<qint64> cod_origem;
};

// The report rows as {sql, params}: one per installment, cod 1 for a
// receivable and 2 for a payable, with the company and origin codes, the
// period date (RECEBIMENTO for realised accounts, VENCIMENTO otherwise), the
// issue date, cash account, document type, the account's own columns,
// category, subcategory, amount, remark and key; an account whose company,
// origin, cash account, category or document type is missing is left out.
// Ordered by cod, category, subcategory, company and amount.
struct ConsultaReceitasDespesas {
    QString sql;
    db::Params params;
};
ConsultaReceitasDespesas consulta_receitas_despesas(const FiltroReceitasDespesas& f);

// The key of the cash account named `caixa`, and of the origin company
// whose code is `origem` (with Origem set): -1 when none matches, which no
// account holds. Throws db::Error.
qint64 chave_caixa_relatorio(const db::Connection& c, const QString& caixa);
qint64 chave_origem_relatorio(const db::Connection& c, const QString& origem);


} // namespace orv::finance
