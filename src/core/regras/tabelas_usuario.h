#pragma once
// The nine work tables of a user: <login>_balcao1, _balcao2, _balcao3,
// _COMPRA, _VENDA, _CONTAS, _MOV, _NOTA and _ORCAMENTO, where documents are
// typed line by line before they are confirmed.
#include <QString>
#include <QStringList>
#include "platform/db/connection.h"
#include "platform/db/donos.h"

namespace orv::core {

// The nine suffixes, in creation order.
const QStringList& sufixos_tabelas_usuario();

// The nine table names of `usuario` (the name as given, followed by each
// suffix). Throws db::Error when the login name is not valid
// (nome_usuario_valido).
QStringList nomes_tabelas_usuario(const QString& usuario);

// Creates the nine tables of `usuario` in one transaction on `c` (a savepoint
// when the caller already holds one): all nine or none. Throws db::Error when
// the name is not valid or a statement fails (a table of that name exists).
void cria_tabelas_usuario(db::Connection& c, const QString& usuario);

// Drops the nine tables of `usuario` in one transaction on `c` (a savepoint
// when the caller already holds one): all nine or none. Throws db::Error
// when the name is not valid or a table is missing.
void apaga_tabelas_usuario(db::Connection& c, const QString& usuario);

// Creates, in one transaction, those of the nine tables of `usuario` that do
// not exist yet (the installer's step for SUPERVISOR), and adds to the
// existing ones the columns their layout gained since. Answers how many
// tables it created.
int completa_tabelas_usuario(db::Connection& c, const QString& usuario);

// Brings the existing work tables of every user in `USUARIO` up to their
// layouts: the columns added since a table was created (the order's
// commission total of `_VENDA`, ...), in one transaction. Missing tables and
// names that cannot name a table are passed by. Answers how many columns it
// added. Throws db::Error.
int atualiza_tabelas_usuarios(db::Connection& c);

} // namespace orv::core
