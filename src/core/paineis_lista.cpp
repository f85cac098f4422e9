#include "core/paineis_lista.h"
#include <QString>
#include "platform/db/recordset.h"

namespace orv::core {

QString texto_registros(const db::Recordset& lista, bool filtro_ativo) {
    return QString::number(lista.isOpen() ? lista.RecordCount() : 0) +
           (filtro_ativo ? QStringLiteral("  Registro(s) - Filtro Ativo") : QStringLiteral("  Registro(s)"));
}

} // namespace orv::core
