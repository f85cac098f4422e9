#include "finance/regras/fechamentos.h"
#include "platform/db/connection.h"

namespace orv::finance {

bool caixa_aberto(const db::Connection& c, const QString& usuario) {
    return c.scalar(QStringLiteral("SELECT count(*) FROM fechamentos WHERE USUARIO = ? AND ABERTO = -1"), {usuario})
               .toLongLong() > 0;
}

QStringList colunas_venda(const QString& forma) {
    const QString f = forma.trimmed().toUpper();
    QStringList r{QStringLiteral("TOTAL_VENDA"), QStringLiteral("SALDO_CAIXA")};
    if (f == QLatin1String("DINHEIRO")) r << QStringLiteral("dinheiro") << QStringLiteral("SALDO_DINHEIRO");
    else if (f == QLatin1String("BOLETO")) r << QStringLiteral("boleto");
    else if (f == QLatin1String("CHEQUE")) r << QStringLiteral("cheque");
    else if (f == QStringLiteral("CARTÃO") || f == QLatin1String("CARTAO") || f == QStringLiteral("CARTÕES"))
        r << QStringLiteral("cartao");
    else if (f == QLatin1String("DUPLICATA")) r << QStringLiteral("duplicata");
    else r << QStringLiteral("outros");
    return r;
}

int soma_venda_caixa(db::Connection& c, const QString& usuario, const QString& forma, double valor) {
    QStringList sets;
    db::Params params;
    for (const QString& col : colunas_venda(forma)) {
        sets << QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(col);
        params << valor;
    }
    params << usuario;
    return c.execute(QStringLiteral("UPDATE fechamentos SET ") + sets.join(QStringLiteral(", ")) +
                         QStringLiteral(" WHERE USUARIO = ? AND ABERTO = -1"),
                     params);
}

} // namespace orv::finance
