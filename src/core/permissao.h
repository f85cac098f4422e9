#pragma once
// The rights check.
#include <QString>
#include <QStringList>
#include "core/regras/usuarios.h"

namespace orv::core {

// True when the logged-in user (g().usuario_atual) holds the right named by
// `chave`, the name of a right column of USUARIO ("VENDA", "orcamento", ...;
// matched without regard to case against the table's actual columns; the key
// never reaches the SQL text). The user SUPERVISOR (any letter case) holds
// every right without a query. A column holding -1 grants the right; 0, null,
// a missing row, an unknown column or any database error refuse it. On
// refusal the user has already been told ("Usuário sem permissão.") and the
// caller does not carry out the action. Never throws.
bool tem_permissao(const QString& chave);

} // namespace orv::core
