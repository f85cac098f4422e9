/*
 * Works out the path of the NF-e folder from the settings and what the data folder holds.
 */
#include "settings/regras/pasta_nfe.h"

#include <QDir>
#include <QFileInfo>

namespace orv::settings {

QString resolve_pasta_nfe(const QString& pasta_dados, const QString& configurada) {
    const QDir dados(pasta_dados.isEmpty() ? QStringLiteral(".") : pasta_dados);
    const QString dada = configurada.trimmed();
    if (!dada.isEmpty()) return QDir::cleanPath(dados.absoluteFilePath(dada));
    const QString nome = QString::fromLatin1(kPastaNfePadrao);
    if (QFileInfo(dados.filePath(nome)).isDir()) return dados.absoluteFilePath(nome);
    // Reached when the exact name is no folder, so an exact match wins over another spelling such
    // as nfe_gerada.
    for (const QString& n : dados.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (n.compare(nome, Qt::CaseInsensitive) == 0) return dados.absoluteFilePath(n);
    return dados.absoluteFilePath(nome);
}

} // namespace orv::settings
