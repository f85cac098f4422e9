#include "notas/regras/nfe_arquivo.h"

#include <QFile>
#include <QFileInfo>
#include <optional>
#include "platform/db/connection.h"
#include "platform/db/escrita.h"
#include "platform/texto/arquivotexto.h"

namespace orv::notas::nfe {

bool grava_e_confirma(const QString& arquivo, const QByteArray& bytes, db::Transaction& t) {
    // The folder is never created here.
    if (!QFileInfo(QFileInfo(arquivo).absolutePath()).isDir()) return false;
    // An older file of the number, put back should the commit fail.
    std::optional<QByteArray> anterior;
    if (QFile f(arquivo); f.open(QIODevice::ReadOnly)) anterior = f.readAll();
    if (!texto::grava_arquivo(arquivo, bytes)) return false;
    try {
        t.commit();
    } catch (...) {
        // No file for data that was not kept; the caller learns why.
        if (anterior) texto::grava_arquivo(arquivo, *anterior);
        else QFile::remove(arquivo);
        throw;
    }
    return true;
}

}  // namespace orv::notas::nfe
