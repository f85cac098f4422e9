/*
 * Keeps the sellers of vendedor: adding and changing first check that code and name are present,
 * then hand parallel lists of columns and values to the functions shared by the simple registers.
 * Both lists are built around colunas_texto_vendedor, so column and value at one position belong
 * together. The lookups by code trim it, as the save does, and take the row with the lowest
 * IDVENDEDOR.
 */
#include "registers/regras/vendedor.h"
#include "platform/db/recordset.h"
#include "registers/regras/cadastro_tabela_grava.h"
#include "registers/regras/chaves.h"

namespace orv::registers {

namespace {

const TabelaCadastro& vendedor_tabela() {
    static const TabelaCadastro t{QStringLiteral("vendedor"), QStringLiteral("IDVENDEDOR")};
    return t;
}

// The order has to match vendedor_valores: four fixed columns, the 30 text columns, then E_MAIL,
// 35 in all.
QStringList vendedor_colunas() {
    QStringList c = {QStringLiteral("VENDEDOR"), QStringLiteral("nome"), QStringLiteral("META"),
                     QStringLiteral("COMISSAO")};
    c << colunas_texto_vendedor() << QStringLiteral("E_MAIL");
    return c;
}

db::Params vendedor_valores(const Vendedor& v) {
    db::Params p = {v.codigo.trimmed(), v.nome, v.meta, v.comissao};
    // The hash keys are case-sensitive, so a text filed under ENDERECO is not found for the column
    // Endereco and counts as empty.
    for (const QString& col : colunas_texto_vendedor()) p << v.textos.value(col);
    // E_MAIL takes the text of EMAIL. On a change both columns get the same pair of shown and new
    // text, so an unchanged EMAIL also leaves a differing stored E_MAIL alone.
    p << v.textos.value(QStringLiteral("EMAIL"));
    return p;
}

// Gravado means here only that nothing is missing; the callers go on to write. A code of blanks is
// missing, a name of blanks is not.
ResultadoVendedor vendedor_confere(const Vendedor& v) {
    if (v.codigo.trimmed().isEmpty()) return ResultadoVendedor::FaltaCodigo;
    if (v.nome.isEmpty()) return ResultadoVendedor::FaltaNome;
    return ResultadoVendedor::Gravado;
}

} // namespace

const QStringList& colunas_texto_vendedor() {
    static const QStringList c = {
        QStringLiteral("CPF"),       QStringLiteral("RG"),       QStringLiteral("OBSERVACAO"), QStringLiteral("CEP"),
        QStringLiteral("Endereco"),  QStringLiteral("Numero"),   QStringLiteral("Complemento"), QStringLiteral("Bairro"),
        QStringLiteral("Cidade"),    QStringLiteral("estado"),   QStringLiteral("DDD"),        QStringLiteral("FONE1"),
        QStringLiteral("FONE2"),     QStringLiteral("CELULAR"),  QStringLiteral("Fax"),        QStringLiteral("EMAIL"),
        QStringLiteral("PROFILE"),   QStringLiteral("SKYPE"),    QStringLiteral("Contato"),    QStringLiteral("CARGO"),
        QStringLiteral("NOME_TIT1"), QStringLiteral("BANCO1"),   QStringLiteral("CONTA1"),     QStringLiteral("AG1"),
        QStringLiteral("DIGITO1"),   QStringLiteral("NOME_TIT2"), QStringLiteral("BANCO2"),    QStringLiteral("CONTA2"),
        QStringLiteral("AG2"),       QStringLiteral("DIGITO2")};
    return c;
}

ResultadoVendedor inclui_vendedor(db::Connection& c, const Vendedor& v) {
    const ResultadoVendedor r = vendedor_confere(v);
    if (r != ResultadoVendedor::Gravado) return r;
    const auto id = inclui_linha(registers::chave_cadastros_simples,
                                 c, vendedor_tabela(), vendedor_colunas(), vendedor_valores(v),
                                 {QStringLiteral("VENDEDOR")}, {v.codigo.trimmed()});
    // No id means that inclui_linha found the code taken and wrote nothing.
    return id ? ResultadoVendedor::Gravado : ResultadoVendedor::Duplicado;
}

ResultadoVendedor altera_vendedor(db::Connection& c, db::LinhaLida& lida, const Vendedor& mostrado, const Vendedor& v) {
    const ResultadoVendedor r = vendedor_confere(v);
    if (r != ResultadoVendedor::Gravado) return r;
    altera_linha(registers::chave_cadastros_simples,
                 c, lida, vendedor_colunas(), vendedor_valores(mostrado), vendedor_valores(v));
    return r;
}

void exclui_vendedor(db::Connection& c, qint64 id) { exclui_linha(registers::chave_cadastros_simples,
                                                                  c, vendedor_tabela(), id); }

QStringList codigos_vendedores(const db::Connection& c) {
    return valores_distintos(c, QStringLiteral("vendedor"), QStringLiteral("VENDEDOR"));
}

double comissao_do_vendedor(const db::Connection& c, const QString& codigo) {
    return c.scalar(QStringLiteral("SELECT COALESCE(COMISSAO, 0) FROM vendedor WHERE VENDEDOR = ? ORDER BY IDVENDEDOR"),
                    {codigo.trimmed()})
        .toDouble();
}

// COALESCE turns a Null rate into 0, so an invalid result can only mean that no row was found.
// That tells a seller with rate 0 from an unknown one, which comissao_do_vendedor answers alike.
std::optional<double> comissao_registrada(const db::Connection& c, const QString& codigo) {
    const QVariant v = c.scalar(
        QStringLiteral("SELECT COALESCE(COMISSAO, 0) FROM vendedor WHERE VENDEDOR = ? ORDER BY IDVENDEDOR"),
        {codigo.trimmed()});
    if (!v.isValid()) return std::nullopt;
    return v.toDouble();
}

QString email_do_vendedor(const db::Connection& c, const QString& codigo) {
    return c.scalar(QStringLiteral("SELECT CASE WHEN COALESCE(E_MAIL, '') <> '' THEN E_MAIL ELSE COALESCE(EMAIL, '') "
                                   "END FROM vendedor WHERE VENDEDOR = ? ORDER BY IDVENDEDOR"),
                    {codigo.trimmed()})
        .toString();
}

} // namespace orv::registers
