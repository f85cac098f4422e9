#include "purchases/regras/lista_documentos.h"

namespace orv::purchases {

QStringList numeros_vizinhos(const QString& atual, int passo) {
    bool ok = false;
    const qint64 n = atual.trimmed().toLongLong(&ok);
    QStringList r;
    if (!ok || (passo != 1 && passo != -1)) return r;
    for (int i = 1; i <= 9; ++i) {
        const qint64 v = n + passo * i;
        if (v < 0) break;
        r << QString::number(v);
    }
    return r;
}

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

} // namespace orv::purchases
