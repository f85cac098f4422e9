/*
 * Clears a leftover copy, checks the database file, then passes a connection on it to compacta.
 */
#include "platform/db/compactacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "platform/db/connection.h"
#include "platform/db/copiaonline.h"

namespace orv::db {

void compacta_banco(const QString& arquivo, const QString& sobra) {
    // Runs before the check of `arquivo`, so the leftover goes even when that check throws.
    if (!sobra.isEmpty() && QFileInfo::exists(sobra)) QFile::remove(sobra);
    // A folder fails isFile() too.
    if (!QFileInfo(arquivo).isFile())
        throw std::runtime_error(QStringLiteral("Arquivo não encontrado: %1")
                                     .arg(QDir::toNativeSeparators(arquivo)).toStdString());
    Connection c = Connection::open(arquivo, false);
    compacta(c);
}

} // namespace orv::db
