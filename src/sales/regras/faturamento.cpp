/*
 * Counts overdue open receivables with one parameterised query; a row whose Vencimento is Null
 * never matches and is left out.
 */
#include "sales/regras/faturamento.h"

namespace orv::sales {

int receber_vencidas(const db::Connection& c, qint64 cod_comp, const QDate& hoje) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM receber WHERE Vencimento < ? AND Cod_Status = 1 "
                                   "AND Cod_Comp = ?"),
                    {hoje, cod_comp})
        .toInt();
}

} // namespace orv::sales
