/*
 * Compacts one database file over a connection opened just for that, after clearing a leftover
 * file and checking the database exists.
 */
#include "shell/compactacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "platform/db/connection.h"
#include "platform/db/copiaonline.h"

namespace orv::shell {

void compacta_banco(const QString& arquivo, const QString& sobra) {
    // An empty `sobra` skips this step; the path is only deleted, never handed to the compaction.
    if (!sobra.isEmpty() && QFileInfo::exists(sobra)) QFile::remove(sobra);
    // A folder at this path fails the test too, not just a missing file.
    if (!QFileInfo(arquivo).isFile())
        throw std::runtime_error(QStringLiteral("Arquivo não encontrado: %1")
                                     .arg(QDir::toNativeSeparators(arquivo)).toStdString());
    db::Connection c = db::Connection::open(arquivo, false);
    db::compacta(c);
}

} // namespace orv::shell
