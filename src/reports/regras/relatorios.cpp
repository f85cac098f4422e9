#include "reports/regras/relatorios.h"
#include "platform/db/connection.h"

namespace orv::reports {

QString consulta_relatorios_da_tela() {
    return QStringLiteral("SELECT * FROM relatorios WHERE tela = ? ORDER BY nome");
}

bool relatorio_existe(const db::Connection& c, const QString& nome) {
    return c.scalar(QStringLiteral("SELECT count(*) FROM relatorios WHERE nome = ?"), {nome}).toLongLong() > 0;
}

bool inclui_relatorio(db::Connection& c, const Relatorio& r) {
    db::Transaction t(c);
    if (relatorio_existe(c, r.nome)) return false;
    c.execute(QStringLiteral("INSERT INTO relatorios (nome, descricao, tela) VALUES (?, ?, ?)"),
              {r.nome, r.descricao, r.tela});
    t.commit();
    return true;
}

bool exclui_relatorio(db::Connection& c, qint64 id) {
    db::Transaction t(c);
    const int n = c.execute(QStringLiteral("DELETE FROM relatorios WHERE id_relatorio = ?"), {id});
    t.commit();
    return n > 0;
}

} // namespace orv::reports
