/*
 * Runs the caller's query and hands the open recordset to the report data writer, taking the row
 * count before the recordset is closed.
 */
#include "reports/regras/arquivos_relatorio.h"

#include "platform/db/recordset.h"
#include "platform/report/datafiles.h"

namespace orv::reports {

int grava_arquivos_relatorio(const db::Connection& c, const QString& sql, const db::Params& parametros,
                             const QString& pasta) {
    db::Recordset rs = c.open(sql, parametros);
    const int linhas = rs.RecordCount();
    report::writeReportData(rs, pasta);
    rs.Close();
    return linhas;
}

} // namespace orv::reports
