/*
 * Refills the label program's product table from a list query on another connection, and locates
 * that program on disk. The export reads from one database while it writes to the other, with the
 * delete and all inserts under a single transaction.
 */
#include "registers/regras/exporta_etiquetas.h"
#include <QDir>
#include <QFileInfo>
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/db/insere.h"

namespace orv::registers {

int exporta_etiquetas(const db::Connection& contas, db::Connection& etiquetas, const QString& sql,
                      const db::Params& params) {
    // Opened before the transaction starts, so a list query that fails here leaves the label table
    // untouched.
    db::Recordset rs = contas.open(sql, params);
    db::Transaction t(etiquetas, db::Chave::nenhuma());
    // Clears the earlier export within the same transaction; an empty list therefore commits an
    // empty table and answers 0.
    etiquetas.execute(db::Chave::nenhuma(), QStringLiteral("DELETE FROM produto"));
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++n) {
        db::insere_linha(db::Chave::nenhuma(), etiquetas, QStringLiteral("produto"),
                         {{QStringLiteral("CODIGO"), rs.text(QStringLiteral("codigo"))},
                          {QStringLiteral("descricao"), rs.text(QStringLiteral("descricao"))},
                          {QStringLiteral("preco1"), rs.number(QStringLiteral("preco1"))},
                          {QStringLiteral("unidade"), rs.text(QStringLiteral("unidade"))},
                          {QStringLiteral("NIVEL"), QStringLiteral("Simples")},
                          {QStringLiteral("FAMILIA"), rs.text(QStringLiteral("FAMILIA"))},
                          {QStringLiteral("SUBFAM"), rs.text(QStringLiteral("SUBFAMILIA"))}});
    }
    t.commit();
    return n;
}

QString programa_etiquetas(const QString& caminho_app, const QString& pasta_executavel, const QString& nome) {
    const QString arquivo = QFileInfo(nome).fileName();
    const QString no_programa = QDir(caminho_app).filePath(arquivo);
    // The empty-folder test matters because QDir of an empty path means the current directory,
    // which would then be searched by accident.
    if (QFileInfo(no_programa).isFile() || pasta_executavel.isEmpty()) return no_programa;
    const QString junto = QDir(pasta_executavel).filePath(arquivo);
    return QFileInfo(junto).isFile() ? junto : no_programa;
}

} // namespace orv::registers
