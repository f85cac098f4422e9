/*
 * Works out neighbouring document numbers by plain arithmetic and leaves the search text to the db
 * helpers.
 */
#include "purchases/regras/lista_documentos.h"
#include "platform/db/pesquisa.h"

namespace orv::purchases {

QStringList numeros_vizinhos(const QString& atual, int passo) {
    bool ok = false;
    const qint64 n = atual.trimmed().toLongLong(&ok);
    QStringList r;
    if (!ok || (passo != 1 && passo != -1)) return r;
    for (int i = 1; i <= 9; ++i) {
        const qint64 v = n + passo * i;
        // Going down, each later value would be negative too, so the loop can end: "3" with -1
        // gives 2, 1, 0.
        if (v < 0) break;
        r << QString::number(v);
    }
    return r;
}

QStringList termos_pesquisa(const QString& texto) {
    return db::termos_pesquisa(texto);
}

QString padrao_contem(const QString& termo) {
    return db::padrao_contem(termo);
}

} // namespace orv::purchases
