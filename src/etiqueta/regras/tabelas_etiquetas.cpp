/*
 * Opens the data file on a connection of its own and runs the scripts in list order, committing
 * only after the last one.
 */
#include "etiqueta/regras/tabelas_etiquetas.h"
#include "platform/db/connection.h"
#include "platform/db/escrita.h"

namespace orv::etiqueta {

void cria_tabelas_etiquetas(const QString& arquivo, const QStringList& scripts) {
    db::Connection c = db::Connection::openFile(arquivo);
    db::Transaction t(c, db::Chave::nenhuma());
    for (const QString& script : scripts) c.executeScript(db::Chave::nenhuma(), script);
    t.commit();
}

} // namespace orv::etiqueta
