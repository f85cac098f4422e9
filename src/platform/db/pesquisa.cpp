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
    const QString col = quoteIdentifier(o.coluna);
    ConsultaPrefixo r;
    QStringList onde;
    if (!depois.isEmpty()) {
        onde << col + QStringLiteral(" > ?");
        r.params << depois;
    } else if (!prefixo.isEmpty()) {
        onde << col + QStringLiteral(" >= ?");
        r.params << text::foldAccents(prefixo);
    } else {
        onde << col + QStringLiteral(" > ''");
    }
    if (!prefixo.isEmpty()) {
        onde << col + QStringLiteral(" < ?") << col + QStringLiteral(" LIKE ? ESCAPE '\\'");
        r.params << text::foldAccents(prefixo) + QStringLiteral("\U0010FFFF")
                 << padrao_comeca(prefixo);
    }
    if (!o.condicao.isEmpty()) onde << QLatin1Char('(') + o.condicao + QLatin1Char(')');
    r.sql = QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT ?")
                .arg(col, quoteIdentifier(o.tabela), onde.join(QStringLiteral(" AND ")));
    r.params << qMax(0, limite);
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
