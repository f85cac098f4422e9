/*
 * Produces the lines of a cash flow listing with a running balance and hands them over as a record
 * set. abertura_fluxo reads the opening figures, while consulta_fluxo builds the query that
 * le_fluxo runs into entries. alimenta_tabela then carries the balance through those entries, and
 * abre_tabela_fluxo stores the result in a temporary table and reopens it in the same order. The
 * order set by the query matters to the end, since each balance depends on the lines before it. A
 * cash account key of 0 means all cash accounts throughout.
 */
#include "finance/regras/fluxo_caixa.h"

#include <optional>
#include "finance/regras/caixas.h"
#include "platform/db/insere.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "finance/regras/chaves.h"

namespace orv::finance {

namespace {

// Adds the text and its value together, so it has to be called after the other parameters are in
// `p` and its text has to go at the end of the WHERE. The account table must be aliased T.
QString filtro_caixa_fluxo(qint64 cod_caixa, db::Params& p) {
    if (cod_caixa == 0) return {};
    p << cod_caixa;
    return QStringLiteral(" AND T.Cod_Caixa = ?");
}

// One selection of the listing: `tabela` pagar or receber, `coluna_data`
// the date compared with the period.
QString selecao_fluxo(bool pagar, const QString& coluna_data, qint64 cod_caixa, const QDate& inicio, const QDate& fim,
                      db::Params& p) {
    // Payables and receivables share one column layout, which the UNION needs. A payable of 100
    // gives valor -100, Tipo 1, Debito 100 and Credito 0; a receivable of 100 gives valor 100,
    // Tipo 2, Debito 0 and Credito 100.
    const QString chave = pagar ? QStringLiteral("id_pagar") : QStringLiteral("id_receber");
    QString sql = QStringLiteral(
                      "SELECT T.%1 AS Codigo, T.%2 AS data, T.Valor * %3 AS valor, %4 AS Tipo, T.Cod_Comp AS Cod_Comp, "
                      "T.NDoc AS NDOC, T.Pedido AS PEDIDO, T.obs_conta AS obs_conta, T.Num_Cheque AS Num_Cheque, "
                      "T.Cheque AS Cheque, C.Codigo AS Cia, G.Categoria AS Categoria, G.SubCategoria AS SubCategoria, "
                      "D.Documento AS Documento, %5 AS Debito, %6 AS Credito "
                      "FROM %7 T INNER JOIN companhia C ON C.Cod_Comp = T.Cod_Comp "
                      "INNER JOIN categoria G ON G.Cod_Categ = T.Cod_Categ "
                      "INNER JOIN documento D ON D.Cod_Documento = T.Documento "
                      "WHERE T.Cod_Status = %8 AND T.%2 >= ? AND T.%2 < ?")
                      .arg(chave, coluna_data, pagar ? QStringLiteral("-1") : QStringLiteral("1"),
                           pagar ? QStringLiteral("1") : QStringLiteral("2"),
                           pagar ? QStringLiteral("T.Valor") : QStringLiteral("0"),
                           pagar ? QStringLiteral("0") : QStringLiteral("T.Valor"),
                           pagar ? QStringLiteral("pagar") : QStringLiteral("receber"),
                           pagar ? QStringLiteral("2") : QStringLiteral("1"));
    // The end day is counted whole by comparing with the day after: a period ending on 31 March
    // binds 1 April. The dates go in before the cash account, as their placeholders do.
    p << inicio << fim.addDays(1);
    return sql + filtro_caixa_fluxo(cod_caixa, p);
}

// Adds up the accounts in states 3, 4, 6 and 7 paid or received from `inicio` on, with no end
// date. The inner join leaves out accounts without a company, and a sum over no rows is null and
// reads as 0.
double soma_realizada(const db::Connection& c, bool pagar, qint64 cod_caixa, const QDate& inicio) {
    db::Params p{inicio};
    const QString data = pagar ? QStringLiteral("pagamento") : QStringLiteral("Recebimento");
    const QString sql = QStringLiteral("SELECT SUM(T.Valor) FROM %1 T INNER JOIN companhia C ON C.Cod_Comp = T.Cod_Comp "
                                       "WHERE T.Cod_Status IN (3, 4, 6, 7) AND T.%2 >= ?")
                            .arg(pagar ? QStringLiteral("pagar") : QStringLiteral("receber"), data) +
                        filtro_caixa_fluxo(cod_caixa, p);
    return c.scalar(sql, p).toDouble();
}

} // namespace

// The two sums come from the accounts, the balance from what `caixa` has stored.
AberturaFluxo abertura_fluxo(const db::Connection& c, qint64 cod_caixa, const QDate& inicio) {
    AberturaFluxo a;
    a.recebido = texto::centavos(soma_realizada(c, false, cod_caixa, inicio));
    a.pago = texto::centavos(soma_realizada(c, true, cod_caixa, inicio));
    // Key 0 adds up the balances of all cash accounts; a key that is not found gives 0, not an
    // error.
    const QVariant saldo = cod_caixa == 0
                               ? c.scalar(QStringLiteral("SELECT SUM(saldo) FROM caixa"))
                               : c.scalar(QStringLiteral("SELECT saldo FROM caixa WHERE Cod_Caixa = ?"), {cod_caixa});
    a.saldo = texto::centavos(saldo.toDouble());
    return a;
}

ConsultaFluxo consulta_fluxo(qint64 cod_caixa, const QDate& inicio, const QDate& fim) {
    ConsultaFluxo q;
    QStringList partes;
    // The selections share q.params, so they must be built in the order they are joined; since
    // C++17 the operands of << are evaluated left to right, which ensures it. With a cash account
    // each binds start, end and account, 12 values in all; with key 0 there are 8.
    partes << selecao_fluxo(true, QStringLiteral("Vencimento"), cod_caixa, inicio, fim, q.params)
           << selecao_fluxo(false, QStringLiteral("Vencimento"), cod_caixa, inicio, fim, q.params)
           << selecao_fluxo(true, QStringLiteral("pagamento"), cod_caixa, inicio, fim, q.params)
           << selecao_fluxo(false, QStringLiteral("Recebimento"), cod_caixa, inicio, fim, q.params);
    // UNION, unlike UNION ALL, drops identical rows, so an account whose due date and payment date
    // hold the same value is listed once. Columns are sorted by position: date, key, then type.
    // Keys of the two tables can coincide, and then the payable (1) comes before the receivable
    // (2).
    q.sql = partes.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 2, 1, 4");
    return q;
}

// Columns are read by the aliases given in selecao_fluxo; renaming one there means renaming it
// here. Rows keep the order of the query.
std::vector<LancamentoFluxo> le_fluxo(const db::Connection& c, const ConsultaFluxo& q) {
    std::vector<LancamentoFluxo> r;
    for (db::Recordset rs = c.open(q.sql, q.params); !rs.Eof(); rs.MoveNext()) {
        LancamentoFluxo l;
        l.codigo = rs.integer(QStringLiteral("Codigo"));
        l.tipo = int(rs.integer(QStringLiteral("Tipo")));
        l.data = rs.value(QStringLiteral("data")).toDate();
        // Second attempt for a value that converts only as date and time. If that fails too the
        // date stays invalid, and abre_tabela_fluxo stores it as null.
        if (!l.data.isValid()) l.data = rs.value(QStringLiteral("data")).toDateTime().date();
        l.valor = rs.number(QStringLiteral("valor"));
        l.cod_comp = rs.integer(QStringLiteral("Cod_Comp"));
        l.documento = rs.text(QStringLiteral("Documento"));
        l.ndoc = rs.text(QStringLiteral("NDOC"));
        l.pedido = rs.text(QStringLiteral("PEDIDO"));
        l.obs = rs.text(QStringLiteral("obs_conta"));
        l.num_cheque = rs.text(QStringLiteral("Num_Cheque"));
        // Kept as a variant and written to the CHEQUE column just as it was read.
        l.cheque = rs.value(QStringLiteral("Cheque"));
        l.cia = rs.text(QStringLiteral("Cia"));
        l.categoria = rs.text(QStringLiteral("Categoria"));
        l.subcategoria = rs.text(QStringLiteral("SubCategoria"));
        l.credito = rs.number(QStringLiteral("Credito"));
        l.debito = rs.number(QStringLiteral("Debito"));
        r.push_back(std::move(l));
    }
    return r;
}

// Expects the entries already in listing order. From an opening balance of 1000.00, entries of
// -250.10 and 100.00 give balances of 749.90 and 849.90.
std::vector<LinhaFluxo> alimenta_tabela(const std::vector<LancamentoFluxo>& lancamentos, const AberturaFluxo& a,
                                        const QString& caixa, const QString& periodo1, const QString& periodo2) {
    std::vector<LinhaFluxo> r;
    r.reserve(lancamentos.size());
    double saldo = a.saldo;
    // A name of blanks only becomes empty; any other is kept as given, outer blanks included.
    const QString desc = caixa.trimmed().isEmpty() ? QString() : caixa;
    for (const LancamentoFluxo& l : lancamentos) {
        LinhaFluxo linha;
        linha.l = l;
        linha.l.valor = texto::centavos(l.valor);
        // The balance passes through texto::centavos at every step, so each line starts from
        // exactly the figure stored in the line before.
        saldo = texto::centavos(saldo + linha.l.valor);
        linha.saldo_atual = saldo;
        // The opening figures, the description and the period are the same in every line, so the
        // flat table carries them in each row.
        linha.abertura = a;
        linha.caixa_desc = desc;
        linha.periodo1 = periodo1;
        linha.periodo2 = periodo2;
        r.push_back(std::move(linha));
    }
    return r;
}

// Replaces whatever an earlier call left in the table, so a connection holds one listing at a
// time.
db::Recordset abre_tabela_fluxo(db::Connection& c, const std::vector<LinhaFluxo>& linhas) {
    c.execute(finance::chave_trabalho_contas, QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS relatorio_fluxo_caixa (Cod_conta DOUBLE, Tipo_conta INTEGER, Data DATE, "
        "Saldo_Atual DOUBLE, Valor DOUBLE, Cod_Comp DOUBLE, Documento TEXT(30), NDOC TEXT(30), PEDIDO TEXT(30), "
        "OBS TEXT(255), NUM_CHEQUE TEXT(20), CHEQUE YESNO, CIA TEXT(70), CATEGORIA TEXT(30), SUBCATEGORIA TEXT(30), "
        "Saldo_Inicial DOUBLE, Total_Recebido DOUBLE, Total_Pago DOUBLE, Credito DOUBLE, Debito DOUBLE, "
        "CAIXA_DESC TEXT(40), PERIODO1 TEXT(20), PERIODO2 TEXT(20), ordem INTEGER)"));
    // Needed because IF NOT EXISTS keeps the table, rows included, from an earlier call on the
    // same connection.
    c.execute(finance::chave_trabalho_contas, QStringLiteral("DELETE FROM relatorio_fluxo_caixa"));
    int ordem = 0;
    std::optional<db::Insercao> insercao;   // built from the first line's names
    for (const LinhaFluxo& k : linhas) {
        const LancamentoFluxo& l = k.l;
        // The names must match the columns created above. Account and company keys are converted
        // to double because their columns are DOUBLE.
        const db::Colunas linha{{QStringLiteral("Cod_conta"), double(l.codigo)},
                                {QStringLiteral("Tipo_conta"), l.tipo},
                                {QStringLiteral("Data"), l.data.isValid() ? QVariant(l.data) : QVariant()},
                                {QStringLiteral("Saldo_Atual"), k.saldo_atual},
                                {QStringLiteral("Valor"), l.valor},
                                {QStringLiteral("Cod_Comp"), double(l.cod_comp)},
                                {QStringLiteral("Documento"), l.documento},
                                {QStringLiteral("NDOC"), l.ndoc},
                                {QStringLiteral("PEDIDO"), l.pedido},
                                {QStringLiteral("OBS"), l.obs},
                                {QStringLiteral("NUM_CHEQUE"), l.num_cheque},
                                {QStringLiteral("CHEQUE"), l.cheque},
                                {QStringLiteral("CIA"), l.cia},
                                {QStringLiteral("CATEGORIA"), l.categoria},
                                {QStringLiteral("SUBCATEGORIA"), l.subcategoria},
                                {QStringLiteral("Saldo_Inicial"), k.abertura.saldo},
                                {QStringLiteral("Total_Recebido"), k.abertura.recebido},
                                {QStringLiteral("Total_Pago"), k.abertura.pago},
                                {QStringLiteral("Credito"), l.credito},
                                {QStringLiteral("Debito"), l.debito},
                                {QStringLiteral("CAIXA_DESC"), k.caixa_desc},
                                {QStringLiteral("PERIODO1"), k.periodo1},
                                {QStringLiteral("PERIODO2"), k.periodo2},
                                {QStringLiteral("ordem"), ++ordem}};
        // The statement is prepared from the first line and reused, so every line must have the
        // same names in the same order. With no lines it is never built and the record set is
        // empty.
        if (!insercao) insercao.emplace(QStringLiteral("relatorio_fluxo_caixa"), linha);
        insercao->insere(finance::chave_trabalho_contas, c, linha);
    }
    // `ordem` numbers the lines from 1 and serves only to bring them back in their computed order,
    // without which the balances would not follow one another; it is not among the columns
    // returned.
    return c.open(QStringLiteral(
        "SELECT Cod_conta, Tipo_conta, Data, Saldo_Atual, Valor, Cod_Comp, Documento, NDOC, PEDIDO, OBS, NUM_CHEQUE, "
        "CHEQUE, CIA, CATEGORIA, SUBCATEGORIA, Saldo_Inicial, Total_Recebido, Total_Pago, Credito, Debito, "
        "CAIXA_DESC, PERIODO1, PERIODO2 FROM relatorio_fluxo_caixa ORDER BY ordem"));
}

} // namespace orv::finance
