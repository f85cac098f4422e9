/*
 * Builds the SQL condition that selects companies by role: the role's column must hold -1, so
 * Fornecedor gives "Fornecedor = -1".
 */
#include "reference/regras/papeis_companhia.h"

namespace orv::reference {

QString condicao_papel(PapelCompanhia papel) {
    const char* coluna = papel == PapelCompanhia::Cliente      ? "Cliente"
                         : papel == PapelCompanhia::Fornecedor ? "Fornecedor"
                                                               : "Origem";
    return QStringLiteral("%1 = -1").arg(QString::fromLatin1(coluna));
}

QString condicao_origens() { return condicao_papel(PapelCompanhia::Origem); }

} // namespace orv::reference
