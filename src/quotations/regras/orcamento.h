#pragma once
// Owner of `ORCAMENTO`, the stored quotation lines: one row per line, the
// lines of one quotation sharing the number in `ORCAMENTO` and repeating the
// quotation's header values. States ("PENDENTE", "CONFIRMADO",
// "NÃO APROVADO", "CANCELADO") compare without regard to case or accents
// (the column's collation).
//
// The list queries are pure builders answering {sql, params}; the state
// changes each run in one transaction (a savepoint inside the caller's) and
// throw db::Error on a database failure. Nothing here shows anything.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include "platform/db/connection.h"
#include "platform/db/insere.h"

namespace orv::quotations {

inline constexpr const char* kPendente = "PENDENTE";
inline constexpr const char* kConfirmado = "CONFIRMADO";
inline constexpr const char* kNaoAprovado = "NÃO APROVADO";
inline constexpr const char* kCancelado = "CANCELADO";

// Whether `texto` is the state word `estado`, case and accents ignored
// ("nao aprovado" is "NÃO APROVADO").
bool mesmo_estado(const QString& texto, const QString& estado);

// A list query of the quotation window and whether the user's filter
// narrows it ("Filtro Ativo").
struct ConsultaOrcamentos {
    QString sql;
    db::Params params;
    bool filtro_ativo = false;
};

// The pending lines, by quotation number and product (the list at load).
ConsultaOrcamentos consulta_pendentes();
// The number of lines of consulta_pendentes, as the lines' triggers keep it
// (`orcamento_pendentes`); nullopt in a file that keeps none.
std::optional<int> linhas_pendentes(const db::Connection& c);
// Every line of quotation `numero`, in any state, by product (the search by
// number and the list after a conversion).
ConsultaOrcamentos consulta_numero(const QString& numero);
// The pending lines of quotation `numero`, by line key, then product (the
// list after the editor confirmed it).
ConsultaOrcamentos consulta_pendentes_numero(const QString& numero);
// The pending lines of quotation `numero` joined with their customer's
// `companhia` row (a line whose customer is not registered is left out), by
// line key, then product: the lines a conversion copies.
ConsultaOrcamentos consulta_pendentes_com_cliente(const QString& numero);

// The filter panel's boxes, as typed. A box takes part when its text is not
// empty; the second box of a range alone is ignored, and so is one date box
// alone. The combos compare for equality (case ignored); the state ignores
// accents too: a typed "nao aprovado" finds "NÃO APROVADO" (and the other way
// round).
struct FiltroOrcamentos {
    QString data_de, data_ate;   // dd/mm/yyyy; both or none
    QString nf_de, nf_ate;       // numbers; "até" empty: equal to the first
    QString id_de, id_ate;       // line keys, as the NF
    QString orcamento, companhia, origem, produto, descricao, status;
};

// The filter's refusal of a typed value that is no date or no number.
struct FiltroInvalido : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Every line that matches the filter, in any state, by quotation number and
// product; ranges are inclusive at both ends. Throws FiltroInvalido for a
// date or number box whose text is not one.
ConsultaOrcamentos filtra_orcamentos(const FiltroOrcamentos& f);

// The report query of the listed lines: every column of `ORCAMENTO` and of
// its customer's `companhia` row, for the lines whose key is in `ids`,
// followed by `ordem` (an ORDER BY clause taken from the list's query, or
// empty), so the report holds exactly the listed lines in the list's order.
ConsultaOrcamentos consulta_impressao(const QList<qint64>& ids, const QString& ordem);
// The ORDER BY clause of a query text (from its first "ORDER BY", case
// ignored, to the end), or empty when it has none.
QString clausula_ordem(const QString& sql);

// The distinct non-empty reasons given before, alphabetically.
QStringList motivos_rejeicao(const db::Connection& c);
// The numbers of the quotations that have pending lines, highest first.
QStringList numeros_pendentes(const db::Connection& c);

// Rejects quotation `numero`: its lines still pending become "NÃO APROVADO"
// with `motivo` (stored as typed, possibly empty). Answers the lines changed;
// lines in another state (a quotation converted meanwhile) are left alone.
int rejeita_orcamento(db::Connection& c, const QString& numero, const QString& motivo);

enum class CancelamentoItem { Cancelado, JaCancelado, NaoEncontrado };
// Cancels one line, re-reading its state inside the transaction: a line
// already "CANCELADO" (or gone) is not written.
CancelamentoItem cancela_item(db::Connection& c, qint64 id_orcamento);
// Cancels every line of quotation `numero`, whatever its state; answers the
// lines changed.
int cancela_orcamento(db::Connection& c, const QString& numero);

// Deletes every cancelled quotation line ("CANCELADO", any letter case), in
// the caller's transaction. Answers the rows deleted. Throws db::Error.
int exclui_orcamentos_cancelados(db::Connection& c);

// The import's append: one pending line of an older database, column by
// column (names checked against the table's columns), in a transaction of
// its own (a savepoint inside the caller's). Answers its key.
qint64 importa_linha_orcamento(db::Connection& c, const db::Colunas& colunas);

} // namespace orv::quotations
