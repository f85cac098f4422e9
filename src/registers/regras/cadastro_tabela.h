#pragma once
// The writes that every simple register shares: adding a row that must not
// repeat a key, changing and deleting a row by its counter key, and the
// distinct values of a column for the registers' lists. The owner modules
// of the register tables (natureza, familias, aliquota_icms,
// cartoes_credito, transp, vendedor) call these with their own constants:
// table and column names never come from typed text; values are bound.
#include <source_location>
#include <QString>
#include <QStringList>
#include <optional>
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"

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
                                   const db::Params& valores_unicos = {}, std::source_location onde = std::source_location::current());

// Writes into the row `lida` (the row a register form read to alter it) the
// values of `novos` for `colunas` that differ from `mostrados` (the form's
// values right after the read), in one transaction (db::grava_linha_lida):
// a column the form did not change keeps what is stored. Throws
// db::CamposAlterados when another workstation changed, since the read, a
// column the form changed too (nothing written; `lida` takes the stored
// values of those columns, so the same save again writes them), and
// db::Error when no row has the key any more (deleted on another
// workstation) or the database refuses the write.
// The `carimbo` columns (an audit stamp) are written with the others, when
// one of them is.
void altera_linha(db::Connection& c, db::LinhaLida& lida, const QStringList& colunas, const db::Params& mostrados,
                  const db::Params& novos, const QStringList& colunas_carimbo = {}, const db::Params& carimbo = {},
                  std::source_location onde = std::source_location::current());

// Deletes the row whose key is `id`, in one transaction. A row already gone
// is no error. Throws db::Error when the database refuses.
void exclui_linha(db::Connection& c, const TabelaCadastro& t, qint64 id, std::source_location onde = std::source_location::current());

// Whether a row of `t` has `colunas` equal to `valores`.
bool existe_linha(const db::Connection& c, const TabelaCadastro& t, const QStringList& colunas,
                  const db::Params& valores);

// The distinct values of `coluna` of `tabela` that are neither Null nor
// empty, in ascending order (the database's text comparison).
QStringList valores_distintos(const db::Connection& c, const QString& tabela, const QString& coluna);

} // namespace orv::registers
