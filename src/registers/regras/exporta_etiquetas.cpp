#include "registers/regras/exporta_etiquetas.h"
#include <QDir>
#include <QFileInfo>
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"

namespace orv::registers {

int exporta_etiquetas(const db::Connection& contas, db::Connection& etiquetas, const QString& sql,
                      const db::Params& params) {
    db::Recordset rs = contas.open(sql, params);
    db::Transaction t(etiquetas);
    etiquetas.execute(QStringLiteral("DELETE FROM produto"));
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++n) {
        etiquetas.execute(QStringLiteral("INSERT INTO produto (CODIGO, descricao, preco1, unidade, NIVEL, FAMILIA, "
                                         "SUBFAM) VALUES (?, ?, ?, ?, 'Simples', ?, ?)"),
                          {rs.text(QStringLiteral("codigo")), rs.text(QStringLiteral("descricao")),
                           rs.number(QStringLiteral("preco1")), rs.text(QStringLiteral("unidade")),
                           rs.text(QStringLiteral("FAMILIA")), rs.text(QStringLiteral("SUBFAMILIA"))});
    }
    t.commit();
    return n;
}

QString programa_etiquetas(const QString& caminho_app, const QString& pasta_executavel, const QString& nome) {
    const QString arquivo = QFileInfo(nome).fileName();
    const QString no_programa = QDir(caminho_app).filePath(arquivo);
    if (QFileInfo(no_programa).isFile() || pasta_executavel.isEmpty()) return no_programa;
    const QString junto = QDir(pasta_executavel).filePath(arquivo);
    return QFileInfo(junto).isFile() ? junto : no_programa;
}

} // namespace orv::registers
