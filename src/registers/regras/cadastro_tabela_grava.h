#pragma once
// The writes that every simple register shares: adding a row that must not
// repeat a key, changing and deleting a row by its counter key. The owner
// modules of the register tables (natureza, familias, aliquota_icms,
// cartoes_credito, transp, vendedor, the cash registers' tables) call these
// with their own constants: table and column names never come from typed
// text; values are bound. Each takes the calling owner's key first and
// writes with it. Like the data layer's write face, this header
// enters only the rules' sources (.cpp): a window does not write.
#if defined(ORVALTA_JANELAS)
#error "Uma janela não grava: registers/regras/cadastro_tabela_grava.h só entra nas fontes das regras."
#endif
#include <optional>
#include <source_location>
#include "platform/db/donos.h"
#include "platform/db/linha_lida.h"
#include "registers/regras/cadastro_tabela.h"

namespace orv::registers {

// Adds one row in one transaction on `c` (a savepoint inside the caller's).
// When `colunas_unicas` is not empty, the rows whose columns equal
// `valores_unicos` (the database's text comparison) are looked for inside
// that transaction first: when one exists nothing is written and nullopt is
// answered. Otherwise answers the new row's key. Throws db::Error when the
// database refuses the write (nothing written).
std::optional<qint64> inclui_linha(const db::Chave& chave, db::Connection& c, const TabelaCadastro& t, const QStringList& colunas,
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
void altera_linha(const db::Chave& chave, db::Connection& c, db::LinhaLida& lida, const QStringList& colunas, const db::Params& mostrados,
                  const db::Params& novos, const QStringList& colunas_carimbo = {}, const db::Params& carimbo = {},
                  std::source_location onde = std::source_location::current());

// Deletes the row whose key is `id`, in one transaction. A row already gone
// is no error. Throws db::Error when the database refuses.
void exclui_linha(const db::Chave& chave, db::Connection& c, const TabelaCadastro& t, qint64 id, std::source_location onde = std::source_location::current());

} // namespace orv::registers
