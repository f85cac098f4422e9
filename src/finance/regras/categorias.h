#pragma once
// Owner of `categoria`: the categories and subcategories of income and
// expense, one row per pair, each meant for payables ("P"), receivables
// ("R") or both ("A"). A pair is registered once: adding or altering into a
// pair another row holds is refused inside the write's transaction. A row
// that payables or receivables hold (`Cod_Categ`) is not deleted.
#include <QString>
#include <QStringList>
#include <optional>
#include "finance/regras/caixas.h"
#include "finance/regras/receber.h"
#include "platform/db/linha_lida.h"

namespace orv::db {
class Connection;
}

namespace orv::finance {

struct Categoria {
    QString categoria;      // required
    QString subcategoria;   // required
    QString descricao;
    QString tipo;           // "P", "R" or "A"
};

// Adds a pair with the audit stamp (`Usuario`, `Data_Usu`, `hora_usu`) in
// one transaction; nullopt (nothing written) when the pair exists (the
// database's text comparison). Throws std::invalid_argument for an empty
// category or subcategory, db::Error when the write is refused.
std::optional<qint64> inclui_categoria(db::Connection& c, const Categoria& d, const CarimboConta& carimbo);
// The same for a pair read from an older database, whose description may be
// empty: a null `descricao` (QString()) is written Null, not as the empty
// text.
std::optional<qint64> importa_categoria(db::Connection& c, const Categoria& d, const CarimboConta& carimbo);

enum class ResultadoCategoria { Gravada, Duplicada, NaoEncontrada };

// Writes into the row the form read as `lida` and showed as `mostrada` what
// changed of `d`, with the audit stamp, in one transaction: refused as
// Duplicada when another row holds the pair, NaoEncontrada when the row is
// gone. Throws as inclui_categoria, and db::CamposAlterados
// (registers::altera_linha).
ResultadoCategoria altera_categoria(db::Connection& c, db::LinhaLida& lida, const Categoria& mostrada, const Categoria& d,
                                    const CarimboConta& carimbo);

// Deletes row `id` in one transaction unless a payable or receivable holds
// it (Referenciado, checked inside the transaction). Throws db::Error.
ResultadoExclusao exclui_categoria(db::Connection& c, qint64 id);

// The key of the pair; nullopt when it is not registered.
std::optional<qint64> cod_categoria(const db::Connection& c, const QString& categoria, const QString& subcategoria);

// The key of the pair, adding it (description = the category, kind `tipo`,
// the audit stamp) when missing: the fixed pairs of the transfers and the
// balance adjustments. Runs inside the caller's transaction (a savepoint).
qint64 garante_categoria(db::Connection& c, const QString& categoria, const QString& subcategoria,
                         const QString& tipo, const CarimboConta& carimbo);

// The distinct non-empty category names, ascending.
QStringList nomes_categorias(const db::Connection& c);

// The kind a save stores: "P" for payables, "R" for receivables, else "A".
QString tipo_categoria(bool pagar, bool receber);

} // namespace orv::finance
