#pragma once
// The check before an order is handed to its invoice: the customer's
// overdue open receivables.
#include <QDate>
#include "platform/db/connection.h"

namespace orv::sales {

// How many receivables of company key `cod_comp` are open (state 1
// "A RECEBER") and due before `hoje` (a due date of `hoje` is not overdue).
// Throws db::Error.
int receber_vencidas(const db::Connection& c, qint64 cod_comp, const QDate& hoje);

} // namespace orv::sales
