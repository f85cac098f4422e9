#pragma once
// Where a product's or a service's code is named: the bills of materials,
// the stock movements, the sales and purchase orders, the quotations and the
// invoice lines. A product or service that one of them names is not deleted,
// and a product named so keeps its code. A later subsystem that adds such a
// column adds its line in itens_referenciados.cpp.
#include <QString>
#include "platform/db/connection.h"

namespace orv::registers {

// The first "table.column" that holds `codigo` (the database's text
// comparison); empty when none does or the code is empty. Tables and
// columns missing from the database are passed by. `com_composto` also
// looks at the composites of the bills of materials (products only).
QString referencia_item(const db::Connection& c, const QString& codigo, bool com_composto);

} // namespace orv::registers
