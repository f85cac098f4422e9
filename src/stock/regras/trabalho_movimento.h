#pragma once
// The user's movement work table ("<login>_MOV"), where the lines of a new
// movement are typed before confirma_movimento posts them. The table itself
// is created with the user (core/regras/tabelas_usuario).
//
// Every function takes the connection first and throws db::Error (also for
// a login name that cannot name a table).
#include <QList>
#include <QString>
#include "platform/db/connection.h"
#include "stock/regras/lancamento_movimento.h"

namespace orv::stock {

// The quoted name of the user's work table.
QString tabela_movimento_usuario(const QString& usuario);
// The grid's record source: every column, by line key then product.
QString consulta_trabalho_movimento(const QString& usuario);

// Empties the table (a new movement starts), in one transaction.
void esvazia_trabalho_movimento(db::Connection& c, const QString& usuario);
// Appends one typed line with the header's number, kind, company, origin
// and observation and the audit stamp, in one transaction; answers its key.
qint64 inclui_linha_trabalho(db::Connection& c, const QString& usuario, const CabecalhoMovimento& cab,
                             const LinhaMovimento& l, const CarimboMovimento& carimbo);
// Deletes the line `id`, in one transaction; answers what it added to the
// total (valor_linha_nota; 0 when it was gone).
double exclui_linha_trabalho(db::Connection& c, const QString& usuario, qint64 id);
// The lines in the grid's order (Null numbers as 0, Null texts empty).
QList<LinhaMovimento> linhas_trabalho(const db::Connection& c, const QString& usuario);

} // namespace orv::stock
