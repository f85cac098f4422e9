#include "registers/regras/companhias.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace orv::registers {

QStringList emails_companhia(const db::Connection& c, const QString& codigo) {
    QStringList r;
    db::Recordset rs = c.open(
        QStringLiteral("SELECT EMAIL, EMAILCOBRANCA, EMAILENTREGA FROM companhia WHERE codigo = ?"), {codigo});
    if (rs.Eof()) return r;
    for (const char* col : {"EMAIL", "EMAILCOBRANCA", "EMAILENTREGA"}) {
        const QString e = rs.text(QString::fromLatin1(col));
        if (!e.isEmpty()) r << e;
    }
    return r;
}

QList<CodigoCompanhia> clientes_e_origens(const db::Connection& c) {
    QList<CodigoCompanhia> r;
    db::Recordset rs = c.open(QStringLiteral(
        "SELECT codigo, Origem FROM Companhia WHERE (Codigo <> '' AND Cliente = -1) OR Origem = -1 ORDER BY codigo"));
    for (; !rs.Eof(); rs.MoveNext())
        r.append({rs.text(QStringLiteral("codigo")), db::sim(rs.value(QStringLiteral("Origem")))});
    return r;
}

} // namespace orv::registers
