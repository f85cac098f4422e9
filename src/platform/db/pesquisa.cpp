#include "platform/db/pesquisa.h"

namespace orv::db {

QStringList termos_pesquisa(const QString& texto) {
    QStringList r;
    const QStringList pecas = texto.split(QLatin1Char(','));
    for (int i = 0; i < pecas.size() && i < 4; ++i) {
        const QString t = pecas[i].trimmed();
        if (!t.isEmpty()) r << t;
    }
    return r;
}

QString padrao_contem(const QString& termo) {
    QString t = termo;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

} // namespace orv::db
