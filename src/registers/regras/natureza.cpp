/*
 * Registers natures of operation, each a CFOP with its description, and finds one from the other.
 * Adding and changing check the CFOP here and then leave the statements to the shared helpers for
 * simple tables, while the look-ups query NATUREZA directly.
 */
#include "registers/regras/natureza.h"
#include <stdexcept>
#include "platform/db/recordset.h"
#include "registers/regras/cadastro_tabela_grava.h"
#include "registers/regras/chaves.h"

namespace orv::registers {

namespace {

const TabelaCadastro& natureza_tabela() {
    static const TabelaCadastro t{QStringLiteral("NATUREZA"), QStringLiteral("ID_natureza")};
    return t;
}

// inclui_natureza and altera_natureza list their values in this order, the CFOP first. A column
// added or moved here must be matched in both, or a value lands in the wrong column.
const QStringList& natureza_colunas() {
    static const QStringList c = {QStringLiteral("cfop"), QStringLiteral("NATUREZA")};
    return c;
}

void natureza_confere(const Natureza& n) {
    if (n.cfop.isEmpty()) throw std::invalid_argument("O CFOP deve ser informado.");
}

} // namespace

std::optional<qint64> inclui_natureza(db::Connection& c, const Natureza& n) {
    natureza_confere(n);
    return inclui_linha(registers::chave_cadastros_simples,
                        c, natureza_tabela(), natureza_colunas(), {n.cfop, n.natureza}, {QStringLiteral("cfop")},
                        {n.cfop});
}

void altera_natureza(db::Connection& c, db::LinhaLida& lida, const Natureza& mostrada, const Natureza& n) {
    natureza_confere(n);
    altera_linha(registers::chave_cadastros_simples,
                 c, lida, natureza_colunas(), {mostrada.cfop, mostrada.natureza}, {n.cfop, n.natureza});
}

void exclui_natureza(db::Connection& c, qint64 id) { exclui_linha(registers::chave_cadastros_simples,
                                                                  c, natureza_tabela(), id); }

QStringList naturezas_com_cfop(const db::Connection& c) {
    db::Recordset rs = c.open(QStringLiteral(
        "SELECT NATUREZA FROM NATUREZA WHERE cfop IS NOT NULL AND cfop <> '' ORDER BY NATUREZA"));
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("NATUREZA"));
    return r;
}

QString cfop_da_natureza(const db::Connection& c, const QString& natureza) {
    // Adding compares only the CFOP, so descriptions can repeat; the nature with the lowest key
    // then answers.
    return c.scalar(QStringLiteral("SELECT cfop FROM NATUREZA WHERE NATUREZA = ? ORDER BY ID_natureza"), {natureza})
        .toString();
}

QString natureza_do_cfop(const db::Connection& c, const QString& cfop) {
    // A change can give two natures the same CFOP; here too the lowest key answers.
    return c.scalar(QStringLiteral("SELECT NATUREZA FROM NATUREZA WHERE cfop = ? ORDER BY ID_natureza"), {cfop})
        .toString();
}

} // namespace orv::registers
