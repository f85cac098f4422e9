/*
 * Reads and changes the rows of `relatorios`. The lookups run on the connection as it stands,
 * while insert and delete each open their own transaction with the table's key and commit it
 * themselves.
 */
#include "reports/regras/relatorios.h"
#include "platform/db/connection.h"
#include "platform/db/escrita.h"
#include "reports/regras/chaves.h"

namespace orv::reports {

QString consulta_relatorios_da_tela() {
    return QStringLiteral("SELECT * FROM relatorios WHERE tela = ? ORDER BY nome");
}

std::optional<QString> primeiro_relatorio_da_tela(const db::Connection& c, const QString& tela) {
    const QVariant nome =
        c.scalar(QStringLiteral("SELECT nome FROM relatorios WHERE tela = ? ORDER BY nome LIMIT 1"), {tela});
    // A screen with no rows and a row whose nome is null both end as nullopt.
    if (!nome.isValid() || nome.isNull()) return std::nullopt;
    return nome.toString();
}

bool relatorio_existe(const db::Connection& c, const QString& nome) {
    return c.scalar(QStringLiteral("SELECT count(*) FROM relatorios WHERE nome = ?"), {nome}).toLongLong() > 0;
}

bool inclui_relatorio(db::Connection& c, const Relatorio& r) {
    db::Transaction t(c, reports::chave_relatorios);
    // Leaves before commit, so a taken name writes nothing; the check sits inside the transaction
    // that does the INSERT.
    if (relatorio_existe(c, r.nome)) return false;
    c.execute(reports::chave_relatorios,
              QStringLiteral("INSERT INTO relatorios (nome, descricao, tela) VALUES (?, ?, ?)"),
              {r.nome, r.descricao, r.tela});
    t.commit();
    return true;
}

bool exclui_relatorio(db::Connection& c, qint64 id) {
    db::Transaction t(c, reports::chave_relatorios);
    const int n = c.execute(reports::chave_relatorios,
                            QStringLiteral("DELETE FROM relatorios WHERE id_relatorio = ?"), {id});
    t.commit();
    return n > 0;
}

} // namespace orv::reports
