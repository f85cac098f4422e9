#include "registers/regras/produtos.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace orv::registers {

QStringList codigos_produtos(const db::Connection& c) {
    QStringList r;
    db::Recordset rs =
        c.open(QStringLiteral("SELECT DISTINCT codigo FROM produtos WHERE codigo <> '' ORDER BY codigo"), db::Params());
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("codigo"));
    return r;
}

} // namespace orv::registers
