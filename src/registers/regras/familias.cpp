/*
 * Keeps the family and subfamily pairs by handing inserts, changes and deletes to the shared
 * register helpers, all under the same write key, and answers lookups with its own queries. The
 * two ways to add a pair differ on an empty family: inclui_familia throws, while
 * acrescenta_familia_se_falta quietly adds nothing.
 */
#include "registers/regras/familias.h"
#include <stdexcept>
#include "platform/db/recordset.h"
#include "registers/regras/cadastro_tabela_grava.h"
#include "registers/regras/chaves.h"

namespace orv::registers {

namespace {

const TabelaCadastro& familias_tabela() {
    static const TabelaCadastro t{QStringLiteral("familias"), QStringLiteral("COD_FAMILIA")};
    return t;
}

// The order here is a contract: each value list passed with these columns must give familia first
// and subfamilia second, or the two would be swapped in the table.
const QStringList& familias_colunas() {
    static const QStringList c = {QStringLiteral("familia"), QStringLiteral("subfamilia")};
    return c;
}

void familias_confere(const Familia& f) {
    if (f.familia.isEmpty()) throw std::invalid_argument("A família deve ser informada.");
}

} // namespace

std::optional<qint64> inclui_familia(db::Connection& c, const Familia& f) {
    familias_confere(f);
    // Both columns together identify a row, so ("A", "x") and ("A", "y") can coexist, while a
    // second ("A", "x") yields nullopt.
    return inclui_linha(registers::chave_cadastros_simples,
                        c, familias_tabela(), familias_colunas(), {f.familia, f.subfamilia}, familias_colunas(),
                        {f.familia, f.subfamilia});
}

void altera_familia(db::Connection& c, db::LinhaLida& lida, const Familia& mostrada, const Familia& f) {
    familias_confere(f);
    altera_linha(registers::chave_cadastros_simples,
                 c, lida, familias_colunas(), {mostrada.familia, mostrada.subfamilia}, {f.familia, f.subfamilia});
}

void exclui_familia(db::Connection& c, qint64 id) { exclui_linha(registers::chave_cadastros_simples,
                                                                 c, familias_tabela(), id); }

QStringList lista_familias(const db::Connection& c) {
    return valores_distintos(c, QStringLiteral("familias"), QStringLiteral("familia"));
}

QStringList lista_subfamilias(const db::Connection& c, const QString& familia) {
    // An unknown family gives an empty list, as does one whose rows all have an empty or Null
    // subfamily.
    db::Recordset rs = c.open(QStringLiteral("SELECT DISTINCT subfamilia FROM familias WHERE familia = ? AND "
                                             "subfamilia IS NOT NULL AND subfamilia <> '' ORDER BY subfamilia"),
                              {familia});
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("subfamilia"));
    return r;
}

bool familia_existe(const db::Connection& c, const Familia& f) {
    // Each value is bound twice because in SQL a Null never equals ''. For ("A", "") the second
    // half of the condition accepts a stored Null subfamily as well as an empty one.
    return c.scalar(QStringLiteral("SELECT 1 FROM familias WHERE (familia = ? OR (familia IS NULL AND ? = '')) AND "
                                   "(subfamilia = ? OR (subfamilia IS NULL AND ? = '')) LIMIT 1"),
                    {f.familia, f.familia, f.subfamilia, f.subfamilia})
        .isValid();
}

bool acrescenta_familia_se_falta(db::Connection& c, const Familia& f) {
    if (f.familia.isEmpty()) return false;
    // An existing pair comes back as nullopt, hence false, so a caller can repeat this for the
    // same pair without adding a second row.
    return inclui_linha(registers::chave_cadastros_simples,
                        c, familias_tabela(), familias_colunas(), {f.familia, f.subfamilia}, familias_colunas(),
                        {f.familia, f.subfamilia})
        .has_value();
}

} // namespace orv::registers
