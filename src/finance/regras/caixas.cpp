#include "finance/regras/caixas.h"
#include "platform/db/connection.h"

namespace orv::finance {

bool move_saldo(db::Connection& c, qint64 cod_caixa, double delta) {
    return c.execute(QStringLiteral("UPDATE caixa SET saldo = COALESCE(saldo, 0) + ? WHERE Cod_Caixa = ?"),
                     {delta, cod_caixa}) > 0;
}

} // namespace orv::finance
