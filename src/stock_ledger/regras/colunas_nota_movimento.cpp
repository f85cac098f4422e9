/*
 * Selects the lines of one movement by number, company and kind, reads them for an invoice and
 * writes the invoice data back onto them. The reads and the update share one condition text and
 * one function that supplies its values, so they all work on the same set of lines. That text uses
 * the alias m, which each statement must therefore give to MOVIMENTO. A caller with its own query
 * gets both parts from filtro_chave_movimento.
 */
#include "stock_ledger/regras/colunas_nota_movimento.h"

#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "stock_ledger/regras/chaves.h"

namespace orv::stock_ledger {

namespace {

// The lines of a key: number, company (Null as empty) and kind.
const char* const kMovNotaFiltro = "m.movimento = ? AND COALESCE(m.COMPANHIA, '') = ? AND COALESCE(m.status, '') = ?";

// The order must follow the three placeholders of kMovNotaFiltro: number, company, kind. Empty
// company or kind matches both Null and empty columns through the COALESCE.
db::Params movnota_params(const ChaveNotaMovimento& k) { return {k.movimento, k.companhia, k.status}; }

} // namespace

FiltroChaveMovimento filtro_chave_movimento(const ChaveNotaMovimento& k) {
    return {QString::fromLatin1(kMovNotaFiltro), movnota_params(k)};
}

// The company is looked up by subqueries rather than a join, so several companhia rows with one
// CODIGO cannot multiply the lines; the lowest rowid then supplies the state. A line with a Null
// company finds no match and reads as not registered.
QList<LinhaMovimentoNota> linhas_nota_movimento(const db::Connection& c, const ChaveNotaMovimento& k) {
    db::Recordset rs = c.open(
        QStringLiteral("SELECT m.*, EXISTS (SELECT 1 FROM companhia WHERE CODIGO = m.COMPANHIA) AS movnota_cadastrada, "
                       "(SELECT ESTADO FROM companhia WHERE CODIGO = m.COMPANHIA ORDER BY rowid LIMIT 1) AS movnota_estado "
                       "FROM MOVIMENTO m WHERE %1 ORDER BY m.ID_MOV")
            .arg(QLatin1String(kMovNotaFiltro)),
        movnota_params(k));
    QList<LinhaMovimentoNota> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        auto t = [&](const char* col) { return rs.text(QString::fromLatin1(col)); };
        auto n = [&](const char* col) { return rs.number(QString::fromLatin1(col)); };
        LinhaMovimentoNota l;
        l.id = rs.value(QStringLiteral("ID_MOV")).toLongLong();
        l.movimento = t("movimento");
        l.companhia = t("COMPANHIA");
        l.produto = t("PRODUTO");
        l.descricao = t("DESCRICAO");
        l.unidade = t("UNIDADE");
        // Kept apart from estado because a registered company may have no state, and the empty
        // text alone could not tell the two cases.
        l.companhia_cadastrada = rs.value(QStringLiteral("movnota_cadastrada")).toInt() != 0;
        l.estado = t("movnota_estado");
        l.qtde = n("QTDE");
        l.preco = n("preco");
        l.valor = n("valor");
        l.ipi = n("ipi");
        l.ipi_valor = n("ipi_valor");
        l.icms = n("icms");
        l.icms_valor = n("icms_valor");
        l.pesol = n("pesol");
        l.pesob = n("pesob");
        l.placa = t("PLACA_VEICULO");
        l.uf = t("UF_VEICULO");
        l.natureza = t("NATUREZA");
        l.cfop = t("CFOP");
        l.transportadora = t("TRANSPORTADORA");
        // Only Null becomes "1"; an empty text stored in the column stays empty.
        l.tipofrete = rs.value(QStringLiteral("TIPOFRETE")).isNull() ? QStringLiteral("1") : t("TIPOFRETE");
        l.frete = n("FRETE");
        l.seguro = n("SEGURO");
        l.outras = n("OUTRAS_DESPESAS");
        l.quantidade = n("QUANTIDADE");
        l.marca = t("MARCA");
        l.especie = t("ESPECIE");
        r << l;
    }
    return r;
}

bool movimento_tem_nota(const db::Connection& c, const ChaveNotaMovimento& k, qint64 nota) {
    db::Params p = movnota_params(k);
    // The invoice number goes last because its placeholder follows those of the key condition.
    p << nota;
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO m WHERE %1 AND m.NOTA = ?").arg(QLatin1String(kMovNotaFiltro)), p)
               .toLongLong() > 0;
}

int grava_nota_movimento(db::Connection& c, const ChaveNotaMovimento& k, const NotaMovimento& n) {
    // This list and the values in p run in parallel, 18 of each: a column added or moved here
    // needs the same change there, or values land in the wrong columns.
    QStringList sets{QStringLiteral("NATUREZA = ?"), QStringLiteral("NOTA = ?"), QStringLiteral("CFOP = ?"),
                     QStringLiteral("PLACA_VEICULO = ?"), QStringLiteral("UF_VEICULO = ?"),
                     QStringLiteral("TRANSPORTADORA = ?"), QStringLiteral("BASE_CALCULO = ?"),
                     QStringLiteral("OUTRAS_DESPESAS = ?"), QStringLiteral("FRETE = ?"), QStringLiteral("SEGURO = ?"),
                     QStringLiteral("TIPOFRETE = ?"), QStringLiteral("TOTALNOTA = ?"), QStringLiteral("TOTALPRODUTO = ?"),
                     QStringLiteral("QUANTIDADE = ?"), QStringLiteral("TOTAL_IPI = ?"), QStringLiteral("TOTAL_ICMS = ?"),
                     QStringLiteral("MARCA = ?"), QStringLiteral("ESPECIE = ?")};
    db::Params p{n.natureza, n.nota, n.cfop, n.placa.trimmed(), n.uf.trimmed(), n.transportadora, n.base_calculo,
                 n.outras, n.frete, n.seguro, n.tipofrete, n.total, n.produtos, n.quantidade, n.ipi, n.icms,
                 n.marca, n.especie};
    // Each turn adds a date and then its value, so the order is DATAA, VALORA, DATAB and so on.
    // Unset installments are written as Null, which clears what an earlier invoice left there.
    for (int i = 0; i < 6; ++i) {
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(kMovimentoDatas[i]))
             << QStringLiteral("%1 = ?").arg(QLatin1String(kMovimentoValores[i]));
        p << (n.datas[size_t(i)] ? QVariant(*n.datas[size_t(i)]) : QVariant())
          << (n.valores[size_t(i)] ? QVariant(*n.valores[size_t(i)]) : QVariant());
    }
    // The key comes after all SET values, since WHERE stands last: 18 + 12 + 3 = 33 bound values.
    p << movnota_params(k);
    db::Transaction t(c, stock_ledger::chave_movimentos);
    const int linhas = c.execute(stock_ledger::chave_movimentos, QStringLiteral("UPDATE MOVIMENTO AS m SET %1 WHERE %2")
                                     .arg(sets.join(QStringLiteral(", ")), QLatin1String(kMovNotaFiltro)),
                                 p);
    t.commit();
    return linhas;
}

} // namespace orv::stock_ledger
