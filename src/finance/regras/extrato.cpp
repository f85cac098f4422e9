/*
 * Computes an account's statement in stages, each feeding the next. The figures come first,
 * because the query binds them as constant columns on every row; the rows then become lines with a
 * running balance, and those lines can be copied into a temporary table for the reports.
 * monta_extrato runs the stages up to the lines, while abre_trabalho_extrato is called separately
 * with the finished list. The figures and the query share kExtratoRealizados, so both count the
 * same states.
 */
#include "finance/regras/extrato.h"
#include <optional>
#include "finance/regras/caixas.h"
#include "platform/db/insere.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "finance/regras/chaves.h"

namespace orv::finance {

namespace {

// Realised states: received, paid, transfer, balance adjustment.
const char* const kExtratoRealizados = "(3, 4, 6, 7)";

// One side of the statement query: `tabela` with its key and settlement
// date, its sign and its kind.
QString extrato_parte(const QString& tabela, const QString& chave, const QString& data, const QString& sinal,
                      int tipo) {
    // The numbered places take table, key column, date column, sign, kind and states, all fixed
    // texts from this code. The six question marks are bound in the order they appear: received,
    // paid, opening balance, account, first day, and the day after the last. The inner joins drop
    // a row whose account, document type, category or company is not found.
    return QStringLiteral(
               "SELECT m.%2 AS codigo, m.%3 AS data, m.Valor * %4 AS valor, cx.saldo AS saldo_Ini, %5 AS Tipo, "
               "m.Cod_Comp AS Cod_Comp, m.Documento AS Cod_Documento, m.NDoc AS NDOC, m.Pedido AS PEDIDO, "
               "m.Cod_Categ AS Cod_Categ, m.obs_conta AS obs_conta, m.Num_Cheque AS Num_Cheque, m.Cheque AS Cheque, "
               "co.Codigo AS Cia, ca.Categoria AS Categoria, ca.SubCategoria AS SubCategoria, "
               "d.Documento AS Documento, ? AS Total_Recebido, ? AS Total_Pago, ? AS Saldo_Inicial "
               "FROM %1 m INNER JOIN caixa cx ON cx.Cod_Caixa = m.Cod_Caixa "
               "INNER JOIN documento d ON d.Cod_Documento = m.Documento "
               "INNER JOIN categoria ca ON ca.Cod_Categ = m.Cod_Categ "
               "INNER JOIN companhia co ON co.Cod_Comp = m.Cod_Comp "
               "WHERE m.Cod_Caixa = ? AND m.Cod_Status IN %6 AND m.%3 >= ? AND m.%3 < ?")
        .arg(tabela, chave, data, sinal, QString::number(tipo), QLatin1String(kExtratoRealizados));
}

// Texts no longer than `largura` come back whole; one of 35 characters cut to 30 loses its last 5.
QString extrato_corta(const QString& s, int largura) { return s.left(largura); }

} // namespace

FigurasExtrato figuras_extrato(const db::Connection& c, qint64 cod_caixa, const QDate& inicio) {
    // This template is filled in two rounds. The first puts in the states and writes %1 and %2
    // back as themselves, so that the calls below can fill in the table and the date column for
    // each side. The sums have no end date on purpose: the stored balance is the current one, so
    // everything since `inicio` must be undone to get back to the opening balance.
    const QString soma = QStringLiteral(
                             "(SELECT SUM(m.Valor) FROM %1 m INNER JOIN companhia co ON co.Cod_Comp = m.Cod_Comp "
                             "WHERE m.Cod_Caixa = cx.Cod_Caixa AND m.Cod_Status IN %3 AND m.%2 >= ?)")
                             .arg(QStringLiteral("%1"), QStringLiteral("%2"), QLatin1String(kExtratoRealizados));
    // The two subqueries stand before the WHERE clause and hold one date mark each, hence the
    // start date twice and then the account.
    db::Recordset rs = c.open(QStringLiteral("SELECT cx.saldo AS saldo, %1 AS pago, %2 AS recebido FROM caixa cx "
                                             "WHERE cx.Cod_Caixa = ?")
                                  .arg(soma.arg(QStringLiteral("pagar"), QStringLiteral("pagamento")),
                                       soma.arg(QStringLiteral("receber"), QStringLiteral("Recebimento"))),
                              {inicio, inicio, cod_caixa});
    FigurasExtrato f;
    if (rs.Eof()) return f;
    f.saldo = texto::centavos(rs.number(QStringLiteral("saldo")));
    f.pago = texto::centavos(rs.number(QStringLiteral("pago")));
    f.recebido = texto::centavos(rs.number(QStringLiteral("recebido")));
    // Works backwards from the current balance: with 500.00 now, 200.00 paid and 300.00 received
    // since the start, the account opened at 400.00. Rounding again removes the binary residue the
    // addition can leave.
    f.abertura = texto::centavos(f.saldo + f.pago - f.recebido);
    return f;
}

ConsultaExtrato consulta_extrato(qint64 cod_caixa, const QDate& inicio, const QDate& fim, const FigurasExtrato& f) {
    ConsultaExtrato q;
    // The sign makes a payment of 50.00 arrive as -50.00, so the lines can simply be added up.
    // Both halves must give the same columns in the same order, which building them from one
    // template ensures. The final ORDER BY sorts the whole union, mixing payments and receipts by
    // date and then by key.
    q.sql = extrato_parte(QStringLiteral("pagar"), QStringLiteral("id_pagar"), QStringLiteral("pagamento"),
                          QStringLiteral("-1"), 1) +
            QStringLiteral(" UNION ALL ") +
            extrato_parte(QStringLiteral("receber"), QStringLiteral("id_receber"), QStringLiteral("Recebimento"),
                          QStringLiteral("1"), 2) +
            QStringLiteral(" ORDER BY data, codigo");
    // The end date is included: settlement dates before the next day.
    const db::Params parte = {f.recebido, f.pago, f.abertura, cod_caixa, inicio, fim.addDays(1)};
    // Each half has the same six marks, so the list is doubled to twelve values. A mark added to
    // extrato_parte needs its value at the same position in `parte`.
    q.params = parte + parte;
    return q;
}

QList<LinhaExtrato> linhas_extrato(db::Recordset& rs, const CabecalhoExtrato& cab) {
    QList<LinhaExtrato> r;
    double corrente = 0;
    // The trim serves only the test for blanks; a text with content keeps its outer spaces.
    const QString desc = cab.caixa.trimmed().isEmpty() ? QString() : cab.caixa;
    // `primeira` is cleared in the loop's step, so it holds for exactly one row. The loop reads
    // from the current position of `rs` and leaves it at the end.
    for (bool primeira = true; !rs.Eof(); rs.MoveNext(), primeira = false) {
        LinhaExtrato l;
        l.valor = texto::centavos(rs.number(QStringLiteral("valor")));
        if (primeira) {
            // Seeds the running balance once. From an opening balance of 400.00, lines of -50.00
            // and 120.00 give 350.00 and then 470.00. The order of the rows therefore decides each
            // balance shown.
            corrente = texto::centavos(rs.number(QStringLiteral("Saldo_Inicial")));
        }
        l.saldo_inicial = texto::centavos(rs.number(QStringLiteral("Saldo_Inicial")));
        l.total_recebido = texto::centavos(rs.number(QStringLiteral("Total_Recebido")));
        l.total_pago = texto::centavos(rs.number(QStringLiteral("Total_Pago")));
        l.tipo_conta = int(rs.integer(QStringLiteral("Tipo")));
        l.data = rs.value(QStringLiteral("data")).toDate();
        l.saldo_atual = corrente + l.valor;
        l.cod_conta = rs.number(QStringLiteral("codigo"));
        l.cod_comp = rs.number(QStringLiteral("Cod_Comp"));
        l.documento = rs.text(QStringLiteral("Documento"));
        l.ndoc = rs.text(QStringLiteral("NDOC"));
        l.pedido = rs.text(QStringLiteral("PEDIDO"));
        l.num_cheque = rs.text(QStringLiteral("Num_Cheque"));
        l.cia = rs.text(QStringLiteral("Cia"));
        l.categoria = rs.text(QStringLiteral("Categoria"));
        l.subcategoria = rs.text(QStringLiteral("SubCategoria"));
        l.obs = rs.text(QStringLiteral("obs_conta"));
        l.cheque = db::sim(rs.value(QStringLiteral("Cheque")));
        l.caixa_desc = desc;
        l.periodo1 = cab.periodo1;
        l.periodo2 = cab.periodo2;
        corrente = l.saldo_atual;
        r << l;
    }
    return r;
}

Extrato monta_extrato(const db::Connection& c, qint64 cod_caixa, const QDate& inicio, const QDate& fim,
                      const CabecalhoExtrato& cab) {
    Extrato e;
    e.figuras = figuras_extrato(c, cod_caixa, inicio);
    // Needs the figures from the step above, since they are bound into the query. A period without
    // movements gives no rows, so the figures remain available in `e.figuras` while `linhas` is
    // empty.
    e.consulta = consulta_extrato(cod_caixa, inicio, fim, e.figuras);
    db::Recordset rs = c.open(e.consulta.sql, e.consulta.params);
    e.linhas = linhas_extrato(rs, cab);
    return e;
}

db::Recordset abre_trabalho_extrato(db::Connection& c, const QList<LinhaExtrato>& linhas) {
    // Clears the table left by an earlier call on the same connection, which would make the CREATE
    // below fail. The temp prefix keeps the drop away from a permanent table of the same name.
    c.execute(finance::chave_trabalho_contas, QStringLiteral("DROP TABLE IF EXISTS temp.extrato_caixa_trabalho"));
    c.execute(finance::chave_trabalho_contas, QStringLiteral(
        "CREATE TEMP TABLE extrato_caixa_trabalho (Cod_conta DOUBLE, Tipo_conta INTEGER, Data DATE, "
        "Saldo_Atual DOUBLE, Valor DOUBLE, Cod_Comp DOUBLE, Documento TEXT(30), NDOC TEXT(30), PEDIDO TEXT(30), "
        "OBS TEXT(255), NUM_CHEQUE TEXT(20), CHEQUE YESNO, CIA TEXT(70), CATEGORIA TEXT(30), SUBCATEGORIA TEXT(30), "
        "Saldo_Inicial DOUBLE, Total_Recebido DOUBLE, Total_Pago DOUBLE, CAIXA_DESC TEXT(30), PERIODO1 TEXT(30), "
        "PERIODO2 TEXT(30), ordem INTEGER PRIMARY KEY)"));
    // Numbers the rows 1, 2, 3 in list order, so that the final SELECT can return them in the
    // order the running balances were computed.
    int ordem = 0;
    std::optional<db::Insercao> insercao;   // built from the first line's names
    for (const LinhaExtrato& l : linhas) {
        const db::Colunas linha{{QStringLiteral("Cod_conta"), l.cod_conta},
                                {QStringLiteral("Tipo_conta"), l.tipo_conta},
                                {QStringLiteral("Data"), l.data},
                                {QStringLiteral("Saldo_Atual"), l.saldo_atual},
                                {QStringLiteral("Valor"), l.valor},
                                {QStringLiteral("Cod_Comp"), l.cod_comp},
                                {QStringLiteral("Documento"), extrato_corta(l.documento, 30)},
                                {QStringLiteral("NDOC"), extrato_corta(l.ndoc, 30)},
                                {QStringLiteral("PEDIDO"), extrato_corta(l.pedido, 30)},
                                {QStringLiteral("OBS"), extrato_corta(l.obs, 255)},
                                {QStringLiteral("NUM_CHEQUE"), extrato_corta(l.num_cheque, 20)},
                                {QStringLiteral("CHEQUE"), l.cheque},
                                {QStringLiteral("CIA"), extrato_corta(l.cia, 70)},
                                {QStringLiteral("CATEGORIA"), extrato_corta(l.categoria, 30)},
                                {QStringLiteral("SUBCATEGORIA"), extrato_corta(l.subcategoria, 30)},
                                {QStringLiteral("Saldo_Inicial"), l.saldo_inicial},
                                {QStringLiteral("Total_Recebido"), l.total_recebido},
                                {QStringLiteral("Total_Pago"), l.total_pago},
                                {QStringLiteral("CAIXA_DESC"), extrato_corta(l.caixa_desc, 30)},
                                {QStringLiteral("PERIODO1"), extrato_corta(l.periodo1, 30)},
                                {QStringLiteral("PERIODO2"), extrato_corta(l.periodo2, 30)},
                                {QStringLiteral("ordem"), ++ordem}};
        // The insert is prepared once and reused, which relies on each `linha` having the same
        // columns in the same order. With an empty list it is never built, and the empty table is
        // still opened.
        if (!insercao) insercao.emplace(QStringLiteral("extrato_caixa_trabalho"), linha);
        insercao->insere(finance::chave_trabalho_contas, c, linha);
    }
    // `ordem` only sorts: it is left out of the selected fields, so the reports get 21 of the
    // table's 22 columns.
    return c.open(QStringLiteral(
        "SELECT Cod_conta, Tipo_conta, Data, Saldo_Atual, Valor, Cod_Comp, Documento, NDOC, PEDIDO, OBS, NUM_CHEQUE, "
        "CHEQUE, CIA, CATEGORIA, SUBCATEGORIA, Saldo_Inicial, Total_Recebido, Total_Pago, CAIXA_DESC, PERIODO1, "
        "PERIODO2 FROM temp.extrato_caixa_trabalho ORDER BY ordem"));
}

} // namespace orv::finance
