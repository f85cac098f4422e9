#pragma once
// The product list handed to the outside label program: the table `produto`
// of ORVALTA.db in the data folder, emptied and refilled from the product
// register's list as it stands (its order and filter).
#include <QString>
#include "platform/db/connection.h"

namespace orv::registers {

// The file name of ORVALTA.db in the data folder.
inline constexpr const char* kBancoEtiquetas = "ORVALTA.db";

// Empties `produto` on `etiquetas` and writes one row per row of the list
// query `sql` (with its bound `params`) run on `contas`, in the list's
// order: CODIGO, descricao, unidade, FAMILIA and SUBFAM as texts (Null as
// empty), preco1 (Null as 0) and NIVEL "Simples". One transaction on
// `etiquetas`: all rows or none. Answers the rows written.
int exporta_etiquetas(const db::Connection& contas, db::Connection& etiquetas, const QString& sql,
                      const db::Params& params = {});

// The label program `nome` (a file name; a path given keeps only its name):
// in the program's folder `caminho_app`, else beside the executable in
// `pasta_executavel` (an installed program whose folder is not writable
// works from a per-user folder the label program is not copied to). When
// neither holds it, its path in `caminho_app`, for the message.
QString programa_etiquetas(const QString& caminho_app, const QString& pasta_executavel, const QString& nome);

} // namespace orv::registers
