#pragma once
// Owner of `documento`: the document types behind an account ("DINHEIRO",
// "BOLETO", ...), each with its card flag `CARTAO`. A name is registered
// once (the database's text comparison, letter case ignored); the name of a
// stored type never changes; a type that payables or receivables hold (in
// their column `Documento`) is not deleted.
#include <QString>
#include <optional>
#include "finance/regras/caixas.h"
#include "finance/regras/receber.h"
#include "platform/db/linha_lida.h"

namespace orv::db {
class Connection;
}

namespace orv::finance {

// Adds a type with its card flag and `usuario` (stored upper-cased) in one
// transaction; nullopt (nothing written) when the name exists. A name of
// blanks is a name. Throws std::invalid_argument for an empty name,
// db::Error when the write is refused.
std::optional<qint64> inclui_documento(db::Connection& c, const QString& nome, bool cartao, const QString& usuario);

// Writes the card flag and `usuario` (upper-cased) into the type the form
// read as `lida`, when the flag changed against `cartao_mostrado`, in one
// transaction (db::grava_linha_lida); false when the row is gone. Throws
// db::CamposAlterados when another workstation changed the flag too since
// the read (nothing written), db::Error.
bool altera_documento(db::Connection& c, db::LinhaLida& lida, bool cartao_mostrado, bool cartao, const QString& usuario);

// Deletes type `id` in one transaction unless a payable or receivable holds
// it (Referenciado, checked inside the transaction). Throws db::Error.
ResultadoExclusao exclui_documento(db::Connection& c, qint64 id);

// The key of the type named `nome`; nullopt when none.
std::optional<qint64> cod_documento(const db::Connection& c, const QString& nome);

// The key of the type named `nome`, adding it with the audit stamp
// (`usuario`, `Data_Usu`, `hora_usu`) when missing: the fixed types of the
// transfers and balance adjustments. Inside the caller's transaction.
qint64 garante_documento(db::Connection& c, const QString& nome, const CarimboConta& carimbo);

} // namespace orv::finance
