/*
 * Builds the SQL text and bound parameters of the income and expense report, and turns the account
 * and origin names chosen for it into keys. One SELECT template is filled twice, for receivables
 * and for payables, and both halves append to the same parameter list. The report query is only
 * composed here; just the two key lookups touch the database.
 */
#include "finance/regras/receitas_despesas.h"

#include "finance/regras/caixas.h"
#include "platform/db/recordset.h"

namespace orv::finance {

namespace {

// Table, key, date column and states come from fixed literals picked here, and only filter values
// are bound. Both halves share this column list because a UNION matches columns by position.
QString parte_receitas_despesas(bool pagar, const FiltroReceitasDespesas& f, db::Params& p) {
    const bool realizado = f.tipo == TipoReceitasDespesas::Realizado;
    const QString data = realizado ? (pagar ? QStringLiteral("pagamento") : QStringLiteral("Recebimento"))
                                   : QStringLiteral("Vencimento");
    const QString estados = realizado                                    ? QStringLiteral("3, 4, 6, 7")
                            : f.tipo == TipoReceitasDespesas::ARealizar ? QStringLiteral("1, 2")
                                                                         : QStringLiteral("1, 2, 3, 4, 6, 7");
    QString sql =
        QStringLiteral("SELECT %1 AS cod, C.Codigo AS Companhia, T.%2 AS %3, T.emissao AS EMISSAO, X.Caixa AS Caixa, "
                       "D.Documento AS documento, T.NDoc AS ndoc, T.Pedido AS pedido, T.Cheque AS cheque, "
                       "T.Num_Cheque AS num_cheque, G.Categoria AS categoria, G.SubCategoria AS subcategoria, "
                       "O.Codigo AS Origem, T.Valor AS valor, T.obs_conta AS obs_conta, T.%4 AS Id_Conta "
                       "FROM %5 T INNER JOIN categoria G ON G.Cod_Categ = T.Cod_Categ "
                       "INNER JOIN companhia C ON C.Cod_Comp = T.Cod_Comp "
                       "INNER JOIN companhia O ON O.Cod_Comp = T.Cod_Origem "
                       "INNER JOIN caixa X ON X.Cod_Caixa = T.Cod_Caixa "
                       "INNER JOIN documento D ON D.Cod_Documento = T.Documento "
                       "WHERE T.Cod_Status IN (%6) AND T.%2 >= ? AND T.%2 < ?")
            .arg(pagar ? QStringLiteral("2") : QStringLiteral("1"), data,
                 realizado ? QStringLiteral("RECEBIMENTO") : QStringLiteral("VENCIMENTO"),
                 pagar ? QStringLiteral("id_pagar") : QStringLiteral("id_receber"),
                 pagar ? QStringLiteral("pagar") : QStringLiteral("receber"), estados);
    // The upper bound is the day after the last one and is exclusive, so a time of day on that
    // last date still counts: 1 to 31 March becomes >= 1 March and < 1 April.
    p << f.inicio << f.fim.addDays(1);
    // Condition and value are added together so placeholders and parameters stay in step.
    if (f.cod_origem) {
        sql += QStringLiteral(" AND T.Cod_Origem = ?");
        p << *f.cod_origem;
    }
    if (f.cod_caixa) {
        sql += QStringLiteral(" AND T.Cod_Caixa = ?");
        p << *f.cod_caixa;
    }
    return sql;
}

qint64 chave_ou_menos_um(const db::Connection& c, const QString& sql, const QString& valor) {
    const QVariant v = c.scalar(sql, {valor});
    return v.isNull() || !v.isValid() ? -1 : v.toLongLong();
}

} // namespace

ConsultaReceitasDespesas consulta_receitas_despesas(const FiltroReceitasDespesas& f) {
    ConsultaReceitasDespesas q;
    // C++ does not fix which operand of + runs first, which is harmless here because both halves
    // append identical values in the same order.
    q.sql = parte_receitas_despesas(false, f, q.params) + QStringLiteral(" UNION ALL ") +
            parte_receitas_despesas(true, f, q.params) +
            QStringLiteral(" ORDER BY cod, categoria, subcategoria, Companhia, valor");
    return q;
}

// Answering -1 instead of an empty optional matters: an empty filter would drop the condition and
// list all accounts.
qint64 chave_caixa_relatorio(const db::Connection& c, const QString& caixa) {
    return cod_caixa(c, caixa).value_or(-1);
}

qint64 chave_origem_relatorio(const db::Connection& c, const QString& origem) {
    return chave_ou_menos_um(c, QStringLiteral("SELECT Cod_Comp FROM companhia WHERE Codigo = ? AND Origem = -1"),
                             origem);
}

} // namespace orv::finance
