/*
 * Maintains the payment cards of table `cartoes` and answers look-ups by name or kind. The writes
 * share one column list and one value list that match by position, with the audit stamp at the
 * end, so that adding can use them whole and altering can split them. A card name may exist only
 * once, which both adding and altering check before they write.
 */
#include "finance/regras/cartoes.h"

#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "registers/regras/cadastro_tabela_grava.h"
#include "finance/regras/chaves.h"

namespace orv::finance {

namespace {

const registers::TabelaCadastro& tabela_cartoes() {
    static const registers::TabelaCadastro t{QStringLiteral("cartoes"), QStringLiteral("cod_cartao")};
    return t;
}

// The order must match valores_cartao, and the three stamp columns must stay last because
// altera_cartao cuts the list by position. A new card column goes before `Usuario`, in both lists.
const QStringList& colunas_cartoes() {
    static const QStringList c = {QStringLiteral("tipo"),       QStringLiteral("cartao"),  QStringLiteral("caixa"),
                                  QStringLiteral("NDIAS"),      QStringLiteral("DESCONTO"), QStringLiteral("DIAS_BONUS"),
                                  QStringLiteral("Usuario"),    QStringLiteral("Data_Usu"), QStringLiteral("hora_usu")};
    return c;
}

// An invalid date or time is written as Null; a valid time goes in as text, so five past nine
// becomes "09:05:00".
db::Params valores_cartao(const Cartao& k) {
    return {k.tipo,
            k.cartao,
            k.caixa,
            k.ndias,
            k.desconto,
            k.dias_bonus,
            k.usuario,
            k.data_usu.isValid() ? QVariant(k.data_usu) : QVariant(),
            k.hora_usu.isValid() ? QVariant(k.hora_usu.toString(QStringLiteral("HH:mm:ss"))) : QVariant()};
}

} // namespace

// The cash account is checked first, so a card lacking it is reported as FaltaCaixa even if its
// name is a duplicate too. `id` may be null and is set only when the row was added.
GravacaoCartao inclui_cartao(db::Connection& c, const Cartao& k, qint64* id) {
    if (k.caixa.isEmpty()) return GravacaoCartao::FaltaCaixa;
    const auto novo = registers::inclui_linha(finance::chave_cartoes,
                                              c, tabela_cartoes(), colunas_cartoes(), valores_cartao(k),
                                              {QStringLiteral("cartao")}, {k.cartao});
    if (!novo) return GravacaoCartao::Duplicado;
    if (id) *id = *novo;
    return GravacaoCartao::Gravado;
}

GravacaoCartao altera_cartao(db::Connection& c, db::LinhaLida& lida, const Cartao& mostrado, const Cartao& k) {
    db::Transaction t(c, finance::chave_cartoes);
    // The card's own row is left out of the count, otherwise saving it under its unchanged name
    // would be reported as a duplicate.
    if (c.scalar(QStringLiteral("SELECT count(*) FROM cartoes WHERE cartao = ? AND cod_cartao <> ?"), {k.cartao, lida.id})
            .toLongLong() > 0)
        return GravacaoCartao::Duplicado;
    // The last three columns are the audit stamp.
    const QStringList& cols = colunas_cartoes();
    // With nine columns n is 6: the first six are handed over with both shown and new values, so
    // changes can be told apart, while the three of the stamp have new values only.
    const qsizetype n = cols.size() - 3;
    const db::Params novos = valores_cartao(k);
    registers::altera_linha(finance::chave_cartoes,
                            c, lida, cols.mid(0, n), valores_cartao(mostrado).mid(0, n), novos.mid(0, n), cols.mid(n),
                            novos.mid(n));
    t.commit();
    return GravacaoCartao::Gravado;
}

void exclui_cartao(db::Connection& c, qint64 id) {
    registers::exclui_linha(finance::chave_cartoes, c, tabela_cartoes(), id);
}

QStringList nomes_cartoes(const db::Connection& c) {
    QStringList r;
    // The condition drops Null names as well as empty ones, since a comparison with Null is not
    // true.
    for (db::Recordset rs = c.open(QStringLiteral("SELECT cartao FROM cartoes WHERE cartao <> '' ORDER BY cartao"));
         !rs.Eof(); rs.MoveNext())
        r << rs.text(QStringLiteral("cartao"));
    return r;
}

QStringList nomes_cartoes_tipo(const db::Connection& c, const QString& tipo) {
    QStringList r;
    // The kind is matched by the database's own comparison, and empty names are not filtered out
    // here as they are in nomes_cartoes.
    for (db::Recordset rs = c.open(QStringLiteral("SELECT cartao FROM cartoes WHERE tipo = ? ORDER BY cartao"), {tipo});
         !rs.Eof(); rs.MoveNext())
        r << rs.text(QStringLiteral("cartao"));
    return r;
}

std::optional<DadosCartao> le_cartao(const db::Connection& c, const QString& nome) {
    if (nome.isEmpty()) return std::nullopt;
    db::Recordset rs = c.open(QStringLiteral("SELECT DESCONTO, caixa, tipo FROM cartoes WHERE cartao = ?"), {nome});
    if (rs.Eof()) return std::nullopt;
    // The last value is true only for the credit kind. Outer blanks and letter case are ignored
    // but the accent counts: " CRÉDITO" matches, "Credito" does not, and an empty kind gives
    // false.
    return DadosCartao{rs.number(QStringLiteral("DESCONTO")), rs.text(QStringLiteral("caixa")),
                       rs.text(QStringLiteral("tipo")).trimmed().compare(QStringLiteral("Crédito"), Qt::CaseInsensitive) == 0};
}

} // namespace orv::finance
