#include "platform/db/pesquisa.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/textcompare.h"

namespace orv::db {

namespace {
QString escapa_padrao(const QString& termo) {
    QString t = termo;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return t;
}
} // namespace

QStringList termos_pesquisa(const QString& texto) {
    QStringList r;
    const QStringList pecas = texto.split(QLatin1Char(','));
    for (int i = 0; i < pecas.size() && i < 4; ++i) {
        const QString t = pecas[i].trimmed();
        if (!t.isEmpty()) r << t;
    }
    return r;
}

QString padrao_contem(const QString& termo) { return QLatin1Char('%') + escapa_padrao(termo) + QLatin1Char('%'); }

QString padrao_comeca(const QString& termo) { return escapa_padrao(termo) + QLatin1Char('%'); }

ConsultaPrefixo consulta_por_prefixo(const OrigemValores& o, const QString& prefixo, const QString& depois,
                                     int limite) {
    // The text comparison orders first by the letters without accents, case
    // folded: every value beginning with the prefix lies from the prefix so
    // folded up to it followed by the last code point, a range the column's
    // index (of the same comparison) answers. LIKE then keeps the accents
    // the prefix has; a page goes on from the last value of the one before.
    //
    // The page is read a value at a time, each the first entry of the index
    // after the one before (a skip over the rows that repeat it): a column
    // of few values in many rows (states, regions) costs a seek per value
    // listed, where a DISTINCT would walk every row of the range.
    const QString col = quoteIdentifier(o.coluna);
    const QString tabela = quoteIdentifier(o.tabela);
    ConsultaPrefixo r;
    QString inicio;
    if (!depois.isEmpty()) {
        inicio = col + QStringLiteral(" > ?");
        r.params << depois;
    } else if (!prefixo.isEmpty()) {
        inicio = col + QStringLiteral(" >= ?");
        r.params << text::foldAccents(prefixo);
    } else {
        inicio = col + QStringLiteral(" > ''");
    }
    QStringList resto;
    QList<QVariant> params_resto;
    if (!prefixo.isEmpty()) {
        resto << col + QStringLiteral(" < ?") << col + QStringLiteral(" LIKE ? ESCAPE '\\'");
        params_resto << text::foldAccents(prefixo) + QStringLiteral("\U0010FFFF") << padrao_comeca(prefixo);
    }
    if (!o.condicao.isEmpty()) resto << QLatin1Char('(') + o.condicao + QLatin1Char(')');
    const QString e_resto = resto.isEmpty() ? QString() : QStringLiteral(" AND ") + resto.join(QStringLiteral(" AND "));
    const QList<QVariant> lim{qMax(0, limite)};
    r.params << params_resto;
    r.params << params_resto << lim << lim;
    r.sql = QStringLiteral("WITH RECURSIVE v(valor, n) AS ("
                           "SELECT (SELECT %1 FROM %2 WHERE %3%4 ORDER BY %1 LIMIT 1), 1 "
                           "UNION ALL "
                           "SELECT (SELECT %1 FROM %2 WHERE %1 > v.valor%4 ORDER BY %1 LIMIT 1), v.n + 1 FROM v "
                           "WHERE v.valor IS NOT NULL AND v.n < ?) "
                           "SELECT valor FROM v WHERE valor IS NOT NULL AND n <= ?")
                .arg(col, tabela, inicio, e_resto);
    return r;
}

QStringList valores_por_prefixo(const Connection& c, const OrigemValores& o, const QString& prefixo,
                                const QString& depois, int limite) {
    const ConsultaPrefixo q = consulta_por_prefixo(o, prefixo, depois, limite);
    Recordset rs = c.open(q.sql, q.params);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) r << rs.value(0).toString();
    return r;
}

} // namespace orv::db
