#pragma once
// The writes that every simple register shares: adding a row that must not
// repeat a key, changing and deleting a row by its counter key, and the
// distinct values of a column for the registers' lists. The owner modules
// of the register tables (natureza, familias, aliquota_icms,
// cartoes_credito, transp, vendedor) call these with their own constants:
// table and column names never come from typed text; values are bound.
#include <QString>
#include <QStringList>
#include <optional>
#include "platform/db/connection.h"

namespace orv::registers {

// A register table: its name and its counter key.
struct TabelaCadastro {
    QString tabela;
    QString chave;
};

// Adds one row in one transaction on `c` (a savepoint inside the caller's).
// When `colunas_unicas` is not empty, the rows whose columns equal
// `valores_unicos` (the database's text comparison) are looked for inside
// that transaction first: when one exists nothing is written and nullopt is
// answered. Otherwise answers the new row's key. Throws db::Error when the
// database refuses the write (nothing written).
std::optional<qint64> inclui_linha(db::Connection& c, const TabelaCadastro& t, const QStringList& colunas,
                                   const db::Params& valores, const QStringList& colunas_unicas = {},
                                   const db::Params& valores_unicos = {});

// Writes `valores` into `colunas` of the row whose key is `id`, in one
// transaction. Throws db::Error when no row has that key any more (deleted
// on another workstation) or the database refuses the write.
void altera_linha(db::Connection& c, const TabelaCadastro& t, qint64 id, const QStringList& colunas,
                  const db::Params& valores);

// Deletes the row whose key is `id`, in one transaction. A row already gone
// is no error. Throws db::Error when the database refuses.
void exclui_linha(db::Connection& c, const TabelaCadastro& t, qint64 id);

// Whether a row of `t` has `colunas` equal to `valores`.
bool existe_linha(const db::Connection& c, const TabelaCadastro& t, const QStringList& colunas,
                  const db::Params& valores);

// The distinct values of `coluna` of `tabela` that are neither Null nor
// empty, in ascending order (the database's text comparison).
QStringList valores_distintos(const db::Connection& c, const QString& tabela, const QString& coluna);

} // namespace orv::registers
