#pragma once
// The report data files written by a business action: the rows of a query,
// as its connection sees them, into `Customer.db` / `Customer.df` of a folder
// through the report manager's own writer (report::writeReportData), so that
// the report manager, handed `flag_impressao` "Nao", prints exactly these
// rows. Runs no event loop: it may be called inside an open transaction,
// where the query sees the transaction's own uncommitted rows.
#include <QString>
#include "platform/db/connection.h"

namespace orv::reports {

// Runs `sql` with `parametros` on `c` and writes every row into the data
// files of `pasta` (an empty result writes an empty Customer.db and the field
// list). Answers the number of rows written. Throws db::Error for the query
// and report::ReportError when a file cannot be written; uses no transaction
// of its own.
int grava_arquivos_relatorio(const db::Connection& c, const QString& sql, const db::Params& parametros,
                             const QString& pasta);

} // namespace orv::reports
