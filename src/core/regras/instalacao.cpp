#include "core/regras/instalacao.h"
#include <QDir>
#include <stdexcept>
#include "core/regras/usuarios.h"
#include "core/regras/senha.h"
#include "core/regras/tabelas_usuario.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"

namespace orv::core {

namespace {

const QString kSupervisor = QStringLiteral("SUPERVISOR");

// The SUPERVISOR row: the administrator flag and every right set; a new row
// gets the hash of `senha`, an existing one keeps its password.
void garante_supervisor(db::Connection& c, const QString& senha) {
    db::Transaction t(c);
    QStringList sets;
    sets << db::quoteIdentifier(QStringLiteral("ADMINISTRADOR")) + QStringLiteral(" = -1");
    for (const QString& col : colunas_direitos()) sets << db::quoteIdentifier(col) + QStringLiteral(" = -1");

    const QVariant cod = c.scalar(
        QStringLiteral("SELECT cod_usuario FROM USUARIO WHERE USUARIO = ? COLLATE NOCASE"), {kSupervisor});
    if (!cod.isValid() || cod.isNull()) {
        if (senha.isEmpty())
            throw std::invalid_argument("a senha do usuário SUPERVISOR não pode ser vazia");
        c.execute(QStringLiteral("INSERT INTO USUARIO (USUARIO, SENHA) VALUES (?, ?)"),
                  {kSupervisor, gera_senha_armazenada(senha)});
        c.execute(QStringLiteral("UPDATE USUARIO SET %1 WHERE cod_usuario = ?").arg(sets.join(QStringLiteral(", "))),
                  {c.lastInsertId()});
    } else {
        c.execute(QStringLiteral("UPDATE USUARIO SET %1 WHERE cod_usuario = ?").arg(sets.join(QStringLiteral(", "))),
                  {cod});
    }
    t.commit();
}

} // namespace

void instala_dados(const QString& pasta, const QString& senhaSupervisor) {
    const QString contas = QDir(pasta).filePath(QStringLiteral("contas.db"));
    {
        // SUPERVISOR's work tables come first, so that the scripts that follow
        // find supervisor_nota (the sale invoice extends it with its own
        // columns).
        db::Connection c = db::Connection::open(contas, true);
        completa_tabelas_usuario(c, kSupervisor);
    }
    QDir dir(db::schema::defaultDir());
    for (const QString& banco : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        db::schema::createOrUpgrade(pasta, banco);
    }
    db::Connection c = db::Connection::open(contas, false);
    garante_supervisor(c, senhaSupervisor);
}

} // namespace orv::core
