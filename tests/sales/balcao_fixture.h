#pragma once
// What the counter-sale window tests start from: the user's work tables and
// the settings row, with the given SET list applied to it.
#include <QString>
#include "core/regras/tabelas_usuario.h"
#include "platform/db/connection.h"

namespace orv::test {

inline void prepara_balcao(db::Connection& c, const QString& usuario, const char* preferencias) {
    if (!c.tableExists(usuario + QStringLiteral("_balcao1"))) core::completa_tabelas_usuario(c, usuario);
    if (c.scalar(QStringLiteral("SELECT count(*) FROM preferencia")).toInt() == 0)
        c.execute(QStringLiteral("INSERT INTO preferencia (balcao) VALUES (0)"));
    c.execute(QStringLiteral("UPDATE preferencia SET ") + QString::fromUtf8(preferencias));
}

} // namespace orv::test
