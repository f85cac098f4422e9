#include "core/regras/instalacao.h"
#include <QDir>
#include "core/regras/usuarios.h"
#include "core/regras/senha.h"
#include "core/regras/tabelas_usuario.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"

namespace orv::core {

void instala_dados(const QString& pasta, const QString& senhaSupervisor) {
    const QString contas = QDir(pasta).filePath(QStringLiteral("contas.db"));
    {
        // SUPERVISOR's work tables come first, so that the scripts that follow
        // find supervisor_nota (the sale invoice extends it with its own
        // columns).
        db::Connection c = db::Connection::open(contas, true);
        completa_tabelas_usuario(c, QString::fromLatin1(kSupervisor));
    }
    QDir dir(db::schema::defaultDir());
    for (const QString& banco : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The transfer database lives in the program's folder, not here.
        if (banco == QLatin1String("Transferencia")) continue;
        db::schema::createOrUpgrade(pasta, banco);
    }
    db::Connection c = db::Connection::open(contas, false);
    garante_supervisor(c, senhaSupervisor);
}

} // namespace orv::core
