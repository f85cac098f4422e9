/*
 * Keeps the carriers of transp by way of one table that pairs column names with members of
 * Transportadora. The column list, the values to write and the reading of a row all walk that
 * table, so they agree in order and content. Adding and changing require a name and then, like
 * deleting, leave the SQL to the functions shared by the simple registers, while the lookup by
 * name runs its own query.
 */
#include "registers/regras/transp.h"
#include <stdexcept>
#include "platform/db/recordset.h"
#include "registers/regras/cadastro_tabela_grava.h"
#include "registers/regras/chaves.h"

namespace orv::registers {

namespace {

const TabelaCadastro& transp_tabela() {
    static const TabelaCadastro t{QStringLiteral("transp"), QStringLiteral("IDTRANSPORTADORA")};
    return t;
}

using CampoTransp = QString Transportadora::*;
struct ColunaTransp {
    const char* coluna;
    CampoTransp campo;
};

// The name has to stay first: valores_transportadora replaces entry 0 with the trimmed name. A
// column added here is written and read without further changes in the functions below.
const QList<ColunaTransp>& transp_mapa() {
    static const QList<ColunaTransp> m = {
        {"CODIGOTRANSPORTADORS", &Transportadora::nome}, {"CNPJ", &Transportadora::cnpj},
        {"IE", &Transportadora::ie},                     {"END_TRANSP", &Transportadora::endereco},
        {"BAIRRO_TRANSP", &Transportadora::bairro},      {"CIDADE_TRANSP", &Transportadora::cidade},
        {"ESTADO_TRANSP", &Transportadora::estado},      {"CEP_TRANSP", &Transportadora::cep},
        {"CONTATO_TRANSP", &Transportadora::contato},    {"CARGO_TRANSP", &Transportadora::cargo},
        {"DDD_TRANSP", &Transportadora::ddd},            {"TEL_1_TRANSP", &Transportadora::fone1},
        {"TEL_2_TRANSP", &Transportadora::fone2},        {"FAX_TRANSP", &Transportadora::fax},
        {"SITE_TRANSP", &Transportadora::site},          {"EMAIL_TRANSP", &Transportadora::email},
        {"CPF", &Transportadora::cpf},                   {"REGIAO1", &Transportadora::regiao1},
        {"REGIAO2", &Transportadora::regiao2},           {"REGIAO3", &Transportadora::regiao3},
    };
    return m;
}

// Used for the values shown and the new ones alike, so the name is trimmed on both sides and a
// difference in the blanks around it is no change.
db::Params transp_parametros(const Transportadora& t) {
    db::Params p;
    for (const QString& v : valores_transportadora(t)) p << v;
    return p;
}

} // namespace

const QStringList& colunas_transportadora() {
    static const QStringList c = [] {
        QStringList r;
        for (const ColunaTransp& m : transp_mapa()) r << QString::fromLatin1(m.coluna);
        return r;
    }();
    return c;
}

QStringList valores_transportadora(const Transportadora& t) {
    QStringList r;
    for (const ColunaTransp& m : transp_mapa()) r << t.*(m.campo);
    r[0] = t.nome.trimmed();
    return r;
}

std::optional<qint64> inclui_transportadora(db::Connection& c, const Transportadora& t) {
    const QString nome = t.nome.trimmed();
    if (nome.isEmpty()) throw std::invalid_argument("A Transportadora deve ser informada.");
    // The last two arguments carry the column and the value that must not exist yet; the trimmed
    // name is checked, the same text that gets stored.
    return inclui_linha(registers::chave_cadastros_simples,
                        c, transp_tabela(), colunas_transportadora(), transp_parametros(t),
                        {QStringLiteral("CODIGOTRANSPORTADORS")}, {nome});
}

void altera_transportadora(db::Connection& c, db::LinhaLida& lida, const Transportadora& mostrada,
                           const Transportadora& t) {
    if (t.nome.trimmed().isEmpty()) throw std::invalid_argument("A Transportadora deve ser informada.");
    altera_linha(registers::chave_cadastros_simples,
                 c, lida, colunas_transportadora(), transp_parametros(mostrada), transp_parametros(t));
}

void exclui_transportadora(db::Connection& c, qint64 id) { exclui_linha(registers::chave_cadastros_simples,
                                                                        c, transp_tabela(), id); }

QStringList nomes_transportadoras(const db::Connection& c) {
    return valores_distintos(c, QStringLiteral("transp"), QStringLiteral("CODIGOTRANSPORTADORS"));
}

// With several carriers of that name the one with the lowest IDTRANSPORTADORA is taken, as only
// the first row is read. The name is trimmed before the search, as it is on saving.
std::optional<Transportadora> transportadora_por_nome(const db::Connection& c, const QString& nome) {
    db::Recordset rs = c.open(
        QStringLiteral("SELECT * FROM transp WHERE CODIGOTRANSPORTADORS = ? ORDER BY IDTRANSPORTADORA"), {nome.trimmed()});
    if (rs.Eof()) return std::nullopt;
    Transportadora t;
    for (const ColunaTransp& m : transp_mapa()) t.*(m.campo) = rs.text(QString::fromLatin1(m.coluna));
    return t;
}

QStringList valores_endereco_transp(const db::Connection& c, const QString& coluna) {
    static const QStringList permitidas = {QStringLiteral("ESTADO_TRANSP"), QStringLiteral("CIDADE_TRANSP"),
                                           QStringLiteral("BAIRRO_TRANSP")};
    // A column name cannot be a bound parameter, so only these three names get through. The
    // spelling cidade_transp passes as well, since letter case is ignored; CEP_TRANSP throws.
    if (!permitidas.contains(coluna, Qt::CaseInsensitive)) throw std::invalid_argument("Coluna de endereço inválida.");
    return valores_distintos(c, QStringLiteral("transp"), coluna);
}

} // namespace orv::registers
