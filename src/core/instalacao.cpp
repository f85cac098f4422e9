/*
 * Creates or upgrades in the target folder one database for each subfolder of the schema's default
 * directory, taken in name order.
 */
#include "core/instalacao.h"
#include <QDir>
#include "platform/db/schema.h"

namespace orv::core {

void instala_dados(const QString& pasta, const QString& senhaSupervisor) {
    Q_UNUSED(senhaSupervisor);
    QDir dir(db::schema::defaultDir());
    for (const QString& banco : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        db::schema::createOrUpgrade(pasta, banco);
    }
}

} // namespace orv::core
