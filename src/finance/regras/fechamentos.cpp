#include "finance/regras/fechamentos.h"
#include "platform/db/connection.h"

namespace orv::finance {

bool caixa_aberto(const db::Connection& c, const QString& usuario) {
    return c.scalar(QStringLiteral("SELECT count(*) FROM fechamentos WHERE USUARIO = ? AND ABERTO = -1"), {usuario})
               .toLongLong() > 0;
}

} // namespace orv::finance
