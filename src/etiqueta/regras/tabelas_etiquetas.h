#pragma once
// The label library's tables in the label program's data file.
#include <QString>
#include <QStringList>

namespace orv::etiqueta {

// Runs `scripts` (the delivered texts that create the label library's
// tables when missing) on the data file `arquivo`, in one transaction: all
// the tables or none. Throws db::Error.
void cria_tabelas_etiquetas(const QString& arquivo, const QStringList& scripts);

} // namespace orv::etiqueta
