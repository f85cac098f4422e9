/*
 * Reads a purchase's lines through one shared query and one shared mapping of the calculation
 * fields. Loading and recomputation therefore count the same rows with the same figures, and a
 * change to the filter or the mapping reaches both. Loading only adds the header values on top.
 */
#include "purchases/regras/linhas_nota_compra.h"

#include "platform/db/recordset.h"

namespace orv::purchases {

namespace {

// The lines of one purchase that are not cancelled (a cancelled line never
// counts on the invoice), joined with their supplier, each with whether its
// product is registered.
db::Recordset linhasnotacompra_abre(const db::Connection& c, const QString& pedido) {
    // The product is counted in a subquery, not joined, so a code registered twice cannot repeat
    // the line. COALESCE on STATUS keeps lines whose status is Null, since a bare comparison with
    // Null would drop them.
    return c.open(QStringLiteral("SELECT l.*, (SELECT COUNT(*) FROM PRODUTOS p WHERE p.CODIGO = "
                                 "TRIM(COALESCE(l.PRODUTO, ''))) AS linhasnotacompra_cadastrado "
                                 "FROM COMPRA l JOIN companhia ON companhia.CODIGO = l.COMPANHIA WHERE l.COMPRA = ? "
                                 "AND UPPER(COALESCE(l.STATUS, '')) <> 'CANCELADO' ORDER BY l.ID_COMPRA"),
                  {pedido});
}

notas::LinhaNotaCompra linhasnotacompra_calculo(const db::Recordset& rs) {
    notas::LinhaNotaCompra l;
    l.icms = rs.number(QStringLiteral("ICMS"));
    l.valor = rs.number(QStringLiteral("VALOR"));
    l.pesol = rs.number(QStringLiteral("PESOL"));
    // Any count above 0 means registered; a Null product is looked up as an empty code.
    l.cadastrado = rs.integer(QStringLiteral("linhasnotacompra_cadastrado")) > 0;
    l.servico = rs.text(QStringLiteral("tipo_Pro")).toUpper() == QStringLiteral("S");
    return l;
}

} // namespace

QList<LinhaCargaNotaCompra> linhas_carga_nota_compra(const db::Connection& c, const QString& pedido) {
    db::Recordset rs = linhasnotacompra_abre(c, pedido);
    QList<LinhaCargaNotaCompra> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        LinhaCargaNotaCompra l;
        l.calculo = linhasnotacompra_calculo(rs);
        l.natureza = rs.text(QStringLiteral("NATUREZA"));
        l.cfop = rs.text(QStringLiteral("CFOP"));
        l.companhia = rs.text(QStringLiteral("COMPANHIA"));
        l.transportadora = rs.text(QStringLiteral("TRANSPORTADORA"));
        // Only Null becomes "1"; an empty text in the column stays empty, which is why isNull is
        // asked before the text is read.
        l.tipofrete = rs.isNull(QStringLiteral("TIPOFRETE")) ? QStringLiteral("1") : rs.text(QStringLiteral("TIPOFRETE"));
        l.frete = rs.number(QStringLiteral("FRETE"));
        l.seguro = rs.number(QStringLiteral("SEGURO"));
        l.outras = rs.number(QStringLiteral("OUTRAS_DESPESAS"));
        l.marca = rs.text(QStringLiteral("MARCA"));
        l.especie = rs.text(QStringLiteral("ESPECIE"));
        r << l;
    }
    return r;
}

QList<notas::LinhaNotaCompra> linhas_calculo_nota_compra(const db::Connection& c, const QString& pedido) {
    db::Recordset rs = linhasnotacompra_abre(c, pedido);
    QList<notas::LinhaNotaCompra> r;
    for (; !rs.Eof(); rs.MoveNext()) r << linhasnotacompra_calculo(rs);
    return r;
}

} // namespace orv::purchases
