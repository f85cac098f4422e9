/*
 * Reads and writes the ICMS rate rows, one state at a time. The writes check the abbreviation
 * first and then go through the shared register functions, all under the same key,
 * chave_cadastros_simples; the lookup queries the table directly.
 */
#include "registers/regras/aliquota_icms.h"
#include <stdexcept>
#include "platform/db/recordset.h"
#include "registers/regras/cadastro_tabela_grava.h"
#include "registers/regras/chaves.h"

namespace orv::registers {

namespace {

const TabelaCadastro& icms_tabela() {
    static const TabelaCadastro t{QStringLiteral("ALIQUOTAICMS"), QStringLiteral("IDSIGLA")};
    return t;
}

// This order is a contract: both writes list their values as abbreviation, rate, reduction to
// match it.
const QStringList& icms_colunas() {
    static const QStringList c = {QStringLiteral("SIGLAESTADO"), QStringLiteral("ICMS"), QStringLiteral("reducao")};
    return c;
}

void icms_confere_tamanho(const AliquotaIcms& a) {
    if (a.sigla.size() > 2) throw std::invalid_argument("A sigla do estado tem no máximo 2 caracteres.");
}

} // namespace

std::optional<qint64> inclui_aliquota(db::Connection& c, const AliquotaIcms& a) {
    if (a.sigla.isEmpty()) throw std::invalid_argument("O Estado deve ser informado.");
    icms_confere_tamanho(a);
    // The last two lists name the column that must be unique and its value; a state already
    // present gives nullopt.
    return inclui_linha(registers::chave_cadastros_simples,
                        c, icms_tabela(), icms_colunas(), {a.sigla, a.icms, a.reducao}, {QStringLiteral("SIGLAESTADO")},
                        {a.sigla});
}

void altera_aliquota(db::Connection& c, db::LinhaLida& lida, const AliquotaIcms& mostrada, const AliquotaIcms& a) {
    icms_confere_tamanho(a);
    altera_linha(registers::chave_cadastros_simples,
        c, lida, icms_colunas(), {mostrada.sigla, mostrada.icms, mostrada.reducao}, {a.sigla, a.icms, a.reducao});
}

void exclui_aliquota(db::Connection& c, qint64 id) { exclui_linha(registers::chave_cadastros_simples,
                                                                  c, icms_tabela(), id); }

std::optional<AliquotaIcms> aliquota_do_estado(const db::Connection& c, const QString& sigla) {
    // The abbreviation is trimmed, so " SP " finds "SP". Changes do not check for duplicates, so
    // two rows may share a state; the order makes the lowest IDSIGLA win.
    db::Recordset rs = c.open(
        QStringLiteral("SELECT SIGLAESTADO, ICMS, reducao FROM ALIQUOTAICMS WHERE SIGLAESTADO = ? ORDER BY IDSIGLA"),
        {sigla.trimmed()});
    if (rs.Eof()) return std::nullopt;
    return AliquotaIcms{rs.text(QStringLiteral("SIGLAESTADO")), rs.number(QStringLiteral("ICMS")),
                        rs.number(QStringLiteral("reducao"))};
}

} // namespace orv::registers
