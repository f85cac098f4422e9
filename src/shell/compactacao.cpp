#include "shell/compactacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

#include "platform/db/connection.h"

namespace orv::shell {

bool banco_integro(const QString& arquivo, QString* motivo) {
    try {
        if (!QFileInfo(arquivo).isFile()) throw std::runtime_error("arquivo inexistente");
        const QString r = [&] {
            db::Connection c = db::Connection::open(arquivo, false);
            return c.scalar(QStringLiteral("PRAGMA quick_check")).toString();
        }();
        db::Connection::closeFile(arquivo);
        if (r.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0) {
            if (motivo) *motivo = r;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        db::Connection::closeFile(arquivo);
        if (motivo) *motivo = QString::fromUtf8(e.what());
        return false;
    }
}

void compacta_banco(const QString& arquivo, const QString& temporario) {
    if (!QFileInfo(arquivo).isFile())
        throw std::runtime_error(QStringLiteral("Arquivo não encontrado: %1")
                                     .arg(QDir::toNativeSeparators(arquivo)).toStdString());
    if (QFileInfo::exists(temporario) && !QFile::remove(temporario))
        throw std::runtime_error(QStringLiteral("Não foi possível apagar %1")
                                     .arg(QDir::toNativeSeparators(temporario)).toStdString());
    {
        db::Connection c = db::Connection::open(arquivo, false);
        c.execute(QStringLiteral("VACUUM INTO ?"), {QDir::toNativeSeparators(temporario)});
    }
    QString motivo;
    if (!banco_integro(temporario, &motivo)) {
        QFile::remove(temporario);
        throw std::runtime_error(QStringLiteral("A cópia compactada de %1 não passou na verificação: %2")
                                     .arg(QDir::toNativeSeparators(arquivo), motivo).toStdString());
    }
    // The compacted copy replaces the file in one step.
    db::Connection::closeFile(arquivo);
    if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(arquivo).constData()) != 0) {
        QFile::remove(temporario);
        throw std::runtime_error(QStringLiteral("Não foi possível substituir %1")
                                     .arg(QDir::toNativeSeparators(arquivo)).toStdString());
    }
}

} // namespace orv::shell
