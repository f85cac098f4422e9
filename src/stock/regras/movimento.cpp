/*
 * Classifies the kinds of stock-movement lines and builds or runs the reads over MOVIMENTO. The
 * consulta_ functions only return SQL text with its bound values, and the caller opens them, while
 * the other readers run at once on the connection passed in. Kinds are compared through
 * mesmo_tipo, so trimming and case are treated alike in the cancellation groups and the captions.
 * Nothing here writes to the database or keeps state between calls.
 */
#include "stock/regras/movimento.h"
#include "platform/db/recordset.h"

#include <stdexcept>
#include "platform/db/recordset.h"
#include "platform/db/textcompare.h"
#include "platform/texto/formato.h"

namespace orv::stock {

// ------------------------------------------------------------ kinds

bool mesmo_tipo(const QString& status, const char* tipo) {
    // Only the status is trimmed, so tipo must be given without outer spaces. The literals hold
    // accented letters, hence fromUtf8.
    return db::text::equals(status.trimmed(), QString::fromUtf8(tipo));
}

GrupoMovimento grupo_cancelamento(const QString& status) {
    static const char* const entradas[] = {"INCLUSÃO", "INCLUSÃO PEDIDO", "INCLUSÃO C/ PED.", "ACERTO"};
    static const char* const retiradas[] = {"RETIRADA", "RETIRADA BALCÃO", "RETIRADA C/ PED.", "RETIRADA LISTA",
                                            "RET. C/ COMPOSTO"};
    // Whole names are compared, not prefixes: "RETIRADA PEDIDO" equals no entry of either list and
    // ends as Nenhum, although it begins like a withdrawal.
    for (const char* t : entradas)
        if (mesmo_tipo(status, t)) return GrupoMovimento::Entrada;
    for (const char* t : retiradas)
        if (mesmo_tipo(status, t)) return GrupoMovimento::Retirada;
    return GrupoMovimento::Nenhum;
}

bool retirada_na_alteracao(const QString& status) {
    const QString s = status.trimmed();
    // The second test is needed because "RET. C/ COMPOSTO" does not begin with "RETIRADA". The
    // prefix test also takes in "RETIRADA PEDIDO", which grupo_cancelamento leaves as Nenhum, so
    // the two functions are not interchangeable.
    return db::text::startsWith(s, u"RETIRADA") || mesmo_tipo(s, "RET. C/ COMPOSTO");
}

QString legenda_movimento(const QString& status) {
    static const std::pair<const char*, const char*> legendas[] = {
        {"INCLUSÃO", "Movimento de Inclusão -  COMPRA"},
        {"RETIRADA", "Movimento de Retirada - VENDA"},
        {"CANCELADO", "Movimento Cancelado"},
        {"RETIRADA PEDIDO", "Retirada Pedido"},
        {"INCLUSÃO PEDIDO", "Inclusão Pedido"},
        {"ACERTO ESTOQUE", "Acerto Estoque"},
        {"ACERTO", "Acerto Estoque"},
        {"RETIRADA BALCÃO", "Retirada Balcão"},
    };
    for (const auto& [tipo, legenda] : legendas)
        if (mesmo_tipo(status, tipo)) return QString::fromUtf8(legenda);
    return {};
}

// ------------------------------------------------------------ numbers

QString proximo_numero_movimento(const db::Connection& c) {
    // MAX over no rows still answers one row holding Null, which is why isNull decides the "1"
    // case. With a highest key of 41 the proposal is "42"; nothing is reserved by asking.
    const QVariant v = c.scalar(QStringLiteral("SELECT MAX(ID_MOV) FROM MOVIMENTO WHERE ID_MOV <> 0"));
    return QString::number(v.isNull() ? 1 : v.toLongLong() + 1);
}

bool numero_em_uso(const db::Connection& c, const QString& numero) {
    return c.scalar(QStringLiteral("SELECT 1 FROM MOVIMENTO WHERE movimento = ? LIMIT 1"), {numero.trimmed()})
        .isValid();
}

QStringList numeros_movimento(const db::Connection& c) {
    // The numbers are stored as text, so the cast makes "10" come before "9". The second key fixes
    // the order of texts with equal numeric value, such as "7" before "07".
    db::Recordset rs = c.open(QStringLiteral(
        "SELECT DISTINCT movimento FROM MOVIMENTO WHERE movimento IS NOT NULL AND movimento <> '' "
        "ORDER BY CAST(movimento AS REAL) DESC, movimento DESC"));
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("movimento"));
    return r;
}

// ------------------------------------------------------------ lookups

QStringList nomes_transportadora_movimento(const db::Connection& c) {
    db::Recordset rs = c.open(QStringLiteral("SELECT DISTINCT TRANSPORTADORA FROM TRANSPORTADORA WHERE "
                                             "TRANSPORTADORA <> '' ORDER BY TRANSPORTADORA"));
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("TRANSPORTADORA"));
    return r;
}

// ------------------------------------------------------------ list queries

ConsultaMovimentos consulta_movimentos() {
    return {QStringLiteral("SELECT MOVIMENTO.* FROM MOVIMENTO ORDER BY data DESC, PRODUTO"), {}, false};
}

ConsultaMovimentos consulta_movimento(const QString& numero) {
    return {QStringLiteral("SELECT MOVIMENTO.* FROM MOVIMENTO WHERE movimento = ? ORDER BY ID_MOV, PRODUTO"),
            {numero.trimmed()}, false};
}

ConsultaMovimentos consulta_nota_movimento(const stock_ledger::ChaveNotaMovimento& k) {
    // The shared condition refers to its columns through the alias m, so this query must name the
    // table that way.
    const stock_ledger::FiltroChaveMovimento f = stock_ledger::filtro_chave_movimento(k);
    return {QStringLiteral("SELECT m.* FROM MOVIMENTO m WHERE %1 ORDER BY m.ID_MOV, m.PRODUTO").arg(f.onde), f.params,
            false};
}

namespace {

double movimento_numero_filtro(const QString& texto) {
    bool ok = false;
    // Whatever the parser does not accept as a number stops the whole filter by exception, before
    // a query is returned.
    const double v = texto::parseNumeroBr(texto.trimmed(), &ok);
    if (!ok) throw std::invalid_argument("O campo deve ser Númerico.");
    return v;
}

} // namespace

ConsultaMovimentos consulta_filtro_movimentos(const FiltroMovimento& f) {
    QStringList onde;
    db::Params p;
    // Each condition is appended together with its values, here and below, because the
    // placeholders are bound by position.
    if (f.data1 && f.data2) {
        onde << QStringLiteral("data BETWEEN ? AND ?");
        p << *f.data1 << *f.data2;
    }
    // An empty first bound drops the range even when the second is filled. With "10" and "20" it
    // adds NOTA BETWEEN ? AND ? and two values; with "10" alone, NOTA = ? and one.
    const auto faixa = [&](const char* coluna, const QString& a, const QString& b) {
        if (a.trimmed().isEmpty()) return;
        if (!b.trimmed().isEmpty()) {
            onde << QStringLiteral("%1 BETWEEN ? AND ?").arg(QString::fromLatin1(coluna));
            p << movimento_numero_filtro(a) << movimento_numero_filtro(b);
        } else {
            onde << QStringLiteral("%1 = ?").arg(QString::fromLatin1(coluna));
            p << movimento_numero_filtro(a);
        }
    };
    faixa("NOTA", f.nota1, f.nota2);
    faixa("ID_MOV", f.id1, f.id2);
    const std::pair<const char*, const QString*> iguais[] = {
        {"movimento", &f.movimento}, {"COMPANHIA", &f.companhia}, {"VENDEDOR_VENDA", &f.vendedor},
        {"origem", &f.origem},       {"PRODUTO", &f.produto},     {"DESCRICAO", &f.descricao},
        {"status", &f.status},       {"CONDICAO_PAGTO", &f.condicao},
    };
    // The column names come from the fixed table above and only the texts are bound, so typed text
    // never becomes part of the SQL.
    for (const auto& [coluna, valor] : iguais) {
        if (valor->isEmpty()) continue;
        onde << QStringLiteral("%1 = ?").arg(QString::fromLatin1(coluna));
        p << *valor;
    }
    ConsultaMovimentos r;
    r.sql = QStringLiteral("SELECT MOVIMENTO.* FROM MOVIMENTO");
    // Without any condition the WHERE is left out altogether, and filtro_ativo stays false so the
    // caller can tell a full list from a filtered one.
    if (!onde.isEmpty()) r.sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    r.params = p;
    r.filtro_ativo = !onde.isEmpty();
    return r;
}

db::Recordset linhas_para_transferencia(const db::Connection& c, QDate desde, const QStringList& colunas) {
    QStringList nomes;
    // Column names cannot be bound as values, so they are quoted into the text. The list must not
    // be empty, or the SELECT would name no column.
    for (const QString& col : colunas) nomes << db::quoteIdentifier(col);
    return c.open(QStringLiteral("SELECT %1 FROM MOVIMENTO WHERE data >= ? ORDER BY ID_MOV").arg(nomes.join(QLatin1Char(','))),
                  {db::toStorage(desde)});
}

bool linha_recebida_existe(const db::Connection& c, const QString& loja, const QString& origem) {
    // The origin key is looked up together with the store, so the same key coming from two stores
    // counts as two different lines.
    return c.scalar(QStringLiteral("SELECT 1 FROM MOVIMENTO WHERE LOJA = ? AND ID_MOV_ORIGEM = ? LIMIT 1"), {loja, origem}).isValid();
}

} // namespace orv::stock
