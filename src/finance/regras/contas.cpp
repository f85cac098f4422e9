/*
 * Builds the queries and the guarded writes of payables and receivables, two tables of like shape;
 * a TipoConta or a flag picks the table, key and settlement column names. Cancelling reads the
 * state, updates on condition of that state and moves the cash balance in one transaction; when
 * the update matches no row, motivo_conta reads the state again to explain why. A settlement goes
 * through grava_baixa_conta, and inclui_resto_conta opens a new account for the part left unpaid.
 * Functions that open a transaction leave it uncommitted on their early returns, where nothing has
 * been written.
 */
#include "finance/regras/contas.h"
#include "finance/regras/caixas.h"
#include "finance/regras/caixas_lancamentos.h"
#include "platform/db/recordset.h"
#include "platform/db/textcompare.h"
#include "platform/db/escrita.h"
#include "finance/regras/chaves.h"

namespace orv::finance {

namespace {

// The columns of each kind; the first common ones, then those of payables
// or of receivables.
const char* const kColunasComuns =
    "T5.Codigo AS Codigo, T1.Valor AS Valor, "
    "T7.Documento AS Documento, T1.NDoc AS ndoc, T1.emissao AS Emissao, T2.Caixa AS Caixa, "
    "T3.Descricao AS Descricao, T4.Categoria AS Categoria, T4.SubCategoria AS SubCat, "
    "CASE T1.Cheque WHEN -1 THEN 'Sim' WHEN 0 THEN 'Não' END AS cheque, T1.Num_Cheque AS NUM_CHEQUE, "
    "T1.OBS AS OBS, ";
// Follows kColunasComuns, which ends in a comma, so this part may not be empty. It ends the select
// list itself: no comma, but a blank that keeps "ori" apart from FROM.
const char* const kColunasPagar =
    "T1.Cartao AS Cartao, T1.lote AS Lote, T1.Base_Comissao AS Base_Comissao, T6.Codigo AS ori ";
// The receivables' counterpart of kColunasPagar, under the same rule for its ending. The aliases
// are what a reader of the result binds to, so renaming one breaks that reader and not the query.
const char* const kColunasReceber =
    "T1.VALORCOMISSAO AS valorcomissao, T1.comissao AS comissao, "
    "T1.base_comissao AS Base_Comissao, T1.VENDEDOR_VENDA AS Vendedor_venda, T1.lote AS Lote, T6.Codigo AS ori ";

// The inner joins leave out an account whose cash account, state, category,
// company, origin or document type row is missing.
const char* const kJuncoes =
    "INNER JOIN caixa AS T2 ON T1.Cod_Caixa = T2.Cod_Caixa "
    "INNER JOIN Status_Contas AS T3 ON T1.Cod_Status = T3.Cod_Status "
    "INNER JOIN categoria AS T4 ON T1.Cod_Categ = T4.Cod_Categ "
    "INNER JOIN companhia AS T5 ON T1.Cod_Comp = T5.Cod_Comp "
    "INNER JOIN documento AS T7 ON T1.Documento = T7.Cod_Documento "
    "INNER JOIN companhia AS T6 ON T1.Cod_Origem = T6.Cod_Comp ";

} // namespace

// The aliases T2 to T7 are fixed, and the caller's query must name the accounts T1. The left form
// is made by replacing text, so all six joins turn at once and a join added to kJuncoes must be
// spelled "INNER JOIN" to follow.
QString juncoes_contas(JuncoesContas tipo) {
    QString j = QString::fromUtf8(kJuncoes);
    // SQLite keeps the left table of a left join the outer loop: read from
    // the accounts' own index, whatever the planner makes of the registers.
    if (tipo == JuncoesContas::Esquerdas) j.replace(QStringLiteral("INNER JOIN"), QStringLiteral("LEFT JOIN"));
    return j;
}

// Serves both tables, so it names only columns the two share. The settlement date `quitacao` is
// not among them: its column is pagamento in one table and Recebimento in the other.
db::Colunas colunas_conta_importada(const ContaAntiga& d, const CarimboConta& k) {
    const auto c = [](const char* nome) { return QString::fromLatin1(nome); };
    // A missing amount becomes an invalid QVariant, written as Null, which stays distinct from a
    // stored amount of 0. The document number and the state are handled the same way.
    const QVariant valor = d.valor ? QVariant(*d.valor) : QVariant();
    const QVariant ndoc = d.ndoc ? QVariant(*d.ndoc) : QVariant();
    return {{c("Vencimento"), d.vencimento},   {c("emissao"), d.emissao},
            {c("Valor"), valor},               {c("NDoc"), ndoc},
            {c("Num_Cheque"), ndoc},           {c("Cod_Status"), d.cod_status ? QVariant(*d.cod_status) : QVariant()},
            {c("Cod_Comp"), d.cod_comp},       {c("Cod_Origem"), d.cod_origem},
            {c("Cod_Caixa"), d.cod_caixa},     {c("Documento"), d.documento},
            {c("Cod_Categ"), d.cod_categ},     {c("obs_conta"), d.obs_conta},
            {c("Usuario"), k.usuario},         {c("Data_Usu"), k.data},
            {c("Hora_Usu"), k.hora.toString(QStringLiteral("HH:mm:ss"))}};
}

// Touches no database: it answers the text with the two bounds for its two markers, in that order.
ConsultaContas contas_a_vencer(TipoConta tipo, const QDate& inicio, const QDate& fim) {
    const bool pagar = tipo == TipoConta::Pagar;
    // The arg call binds to the last literal only, so a %1 placed in an earlier piece would stay
    // unreplaced.
    const QString sql =
        QStringLiteral("SELECT T1.Vencimento AS Vencimento, ") +
        (pagar ? QStringLiteral("T1.pagamento AS Pagamento, ") : QStringLiteral("T1.Recebimento AS Recebimento, ")) +
        QString::fromUtf8(kColunasComuns) + QString::fromUtf8(pagar ? kColunasPagar : kColunasReceber) +
        (pagar ? QStringLiteral("FROM pagar AS T1 ") : QStringLiteral("FROM receber AS T1 ")) +
        QString::fromUtf8(kJuncoes) +
        // Open accounts only: state 2 "A PAGAR", state 1 "A RECEBER".
        QStringLiteral("WHERE T1.Cod_Status = %1 AND T1.Vencimento >= ? AND T1.Vencimento < ? "
                       "ORDER BY T1.Vencimento, T5.Codigo")
            .arg(pagar ? 2 : 1);
    // The upper bound is the day after `fim`, compared with "<". For 1 to 31 March the test is
    // before 1 April, so a due date of 31 March at 14:30 is still listed.
    return {sql, {inicio, fim.addDays(1)}};
}

// The inner COALESCE counts a Null amount as 0; the outer one is for an order without accounts,
// where SUM itself gives Null. Amounts of 100, Null and 50 total 150. Only the order number passed
// in is trimmed, not the stored one.
double total_contas_pedido(const db::Connection& c, TipoConta tipo, const QString& pedido) {
    const bool pagar = tipo == TipoConta::Pagar;
    return c
        .scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(Valor, 0)), 0) FROM %1 WHERE Pedido = ?")
                    .arg(pagar ? QStringLiteral("pagar") : QStringLiteral("receber")),
                {pedido.trimmed()})
        .toDouble();
}

QList<ContaPedido> contas_pedido(const db::Connection& c, TipoConta tipo, const QString& pedido) {
    const bool pagar = tipo == TipoConta::Pagar;
    // The key gives the posting order. The columns are read by position below, so the select list
    // must keep the due date first and the amount second.
    db::Recordset rs = c.open(QStringLiteral("SELECT Vencimento, COALESCE(Valor, 0) FROM %1 WHERE Pedido = ? ORDER BY %2")
                                  .arg(pagar ? QStringLiteral("pagar") : QStringLiteral("receber"),
                                       pagar ? QStringLiteral("id_pagar") : QStringLiteral("id_receber")),
                              {pedido.trimmed()});
    QList<ContaPedido> r;
    for (; !rs.Eof(); rs.MoveNext()) r << ContaPedido{rs.value(0).toDate(), rs.value(1).toDouble()};
    return r;
}

// A Null state reads as 0, which leaves an invalid result with one meaning: there is no such row.
std::optional<int> status_conta(const db::Connection& c, TipoConta tipo, qint64 id) {
    const QVariant v = c.scalar(tipo == TipoConta::Pagar
                                    ? QStringLiteral("SELECT COALESCE(Cod_Status, 0) FROM pagar WHERE id_pagar = ?")
                                    : QStringLiteral("SELECT COALESCE(Cod_Status, 0) FROM receber WHERE id_receber = ?"),
                                {id});
    if (!v.isValid()) return std::nullopt;
    return v.toInt();
}

// Meant for use after a conditional update matched no row. It does not test whether the account is
// open: any state other than 5, even 1 or 2, answers NaoPendente.
ResultadoConta motivo_conta(const db::Connection& c, TipoConta tipo, qint64 id) {
    const std::optional<int> s = status_conta(c, tipo, id);
    if (!s) return ResultadoConta::NaoEncontrada;
    return *s == StatusCancelado ? ResultadoConta::Cancelada : ResultadoConta::NaoPendente;
}

// Rewrites only the `gravado` text of each conflict, in place. A column that is neither Cheque nor
// in the table below keeps the text it came with.
void nomeia_conflitos_conta(const db::Connection& c, const db::LinhaLida& lida,
                            std::vector<db::CampoEmConflito>& conflitos) {
    // Column -> the query of the name the form shows for its key.
    static const std::pair<const char*, const char*> kNomes[] = {
        {"Cod_Comp", "SELECT Codigo FROM companhia WHERE Cod_Comp = ?"},
        {"Cod_Origem", "SELECT Codigo FROM companhia WHERE Cod_Comp = ?"},
        {"Cod_Caixa", "SELECT Caixa FROM caixa WHERE Cod_Caixa = ?"},
        {"Cod_Categ", "SELECT CASE WHEN COALESCE(Subcategoria, '') = '' THEN Categoria "
                      "ELSE Categoria || ' / ' || Subcategoria END FROM categoria WHERE Cod_Categ = ?"},
        {"Documento", "SELECT Documento FROM documento WHERE Cod_Documento = ?"},
    };
    for (db::CampoEmConflito& k : conflitos) {
        // The values read are stored under folded column names, so the lookup must fold too. A
        // column not found there gives an invalid value, which counts as null below.
        const QVariant agora = lida.lidos.value(db::text::fold(k.coluna));
        if (k.coluna.compare(QLatin1String("Cheque"), Qt::CaseInsensitive) == 0) {
            k.gravado = db::sim(agora) ? QStringLiteral("Sim") : QStringLiteral("Não");
            continue;
        }
        for (const auto& [coluna, sql] : kNomes) {
            if (k.coluna.compare(QLatin1String(coluna), Qt::CaseInsensitive) != 0) continue;
            // Without a key there is no name to look up, so the text already in the conflict
            // stays. It also stays when the query finds no row or a Null name.
            if (agora.isNull()) break;
            const QVariant nome = c.scalar(QString::fromLatin1(sql), {agora});
            if (nome.isValid() && !nome.isNull()) k.gravado = nome.toString().trimmed();
            break;
        }
    }
}

// The copy is made by the database itself, with INSERT ... SELECT from the account's row, so no
// value passes through the form. The settlement date is in neither column list and is therefore
// not copied.
qint64 inclui_resto_conta(db::Connection& c, TipoConta tipo, qint64 id, double resto, const QString& extenso,
                          const CarimboConta& k) {
    const bool pagar = tipo == TipoConta::Pagar;
    // The columns the unpaid part takes from the account settled.
    QStringList copiadas = {QStringLiteral("Vencimento"), QStringLiteral("Cod_Comp"),  QStringLiteral("emissao"),
                            QStringLiteral("Cod_Caixa"),  QStringLiteral("Documento"), QStringLiteral("NDoc"),
                            QStringLiteral("Cod_Origem"), QStringLiteral("Cod_Categ"), QStringLiteral("Cheque"),
                            QStringLiteral("Num_Cheque"), QStringLiteral("Pedido"),    QStringLiteral("obs_conta")};
    // The card column has a different name in each table, and the commission columns and original
    // amount are copied for receivables only. A name missing from the table would make the whole
    // insert fail.
    if (pagar)
        copiadas << QStringLiteral("CARTAO");
    else
        copiadas << QStringLiteral("CARTAO_REC") << QStringLiteral("comissao") << QStringLiteral("base_comissao")
                 << QStringLiteral("VENDEDOR_VENDA") << QStringLiteral("VALOR_ORIGINAL");
    // And those of its own, each with its value.
    const db::Colunas proprias = {{QStringLiteral("Valor"), resto},
                                  {QStringLiteral("Extenso"), extenso.left(149)},
                                  {QStringLiteral("Cod_Status"), int(pagar ? StatusAPagar : StatusAReceber)},
                                  {QStringLiteral("Usuario"), k.usuario},
                                  {QStringLiteral("Data_Usu"), k.data},
                                  {QStringLiteral("Hora_Usu"), k.hora.toString(QStringLiteral("HH:mm:ss"))}};
    // `colunas` is the insert list and `origem` the select list, matched by position. A copied
    // column stands in both under its own name; one of the new row's own has "?" in `origem`, as
    // in "(Vencimento, ..., Valor) SELECT Vencimento, ..., ?".
    QStringList colunas = copiadas, origem = copiadas;
    db::Params valores;
    for (const auto& [coluna, valor] : proprias) {
        colunas << coluna;
        origem << QStringLiteral("?");
        valores << valor;
    }
    // The id goes last because its marker is in the WHERE, after the six in the select list; that
    // makes seven values in all.
    valores << id;
    const QString tabela = pagar ? QStringLiteral("pagar") : QStringLiteral("receber");
    db::Transaction t(c, finance::chave_contas);
    // Each %1 takes the table name, so for payables id_%1 becomes id_pagar. No row inserted means
    // that the account to copy from does not exist.
    if (c.execute(finance::chave_contas, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE id_%1 = ?")
                      .arg(tabela, colunas.join(QStringLiteral(", ")), origem.join(QStringLiteral(", "))),
                  valores) == 0)
        return 0;
    // Read straight after the insert, since another insert on this connection would replace it.
    const qint64 novo = c.lastInsertId();
    t.commit();
    return novo;
}

// Opens no transaction of its own. The work is done on a copy, so after a success `lida` still
// holds the old row; the caller takes the returned row only once its commit has gone through, and
// a rollback leaves `lida` true to the database.
std::optional<db::LinhaLida> grava_baixa_conta(db::Connection& c, db::LinhaLida& lida,
                                               const db::ValoresColunas& mostrados, const db::ValoresColunas& novos,
                                               const QStringList& da_baixa, const db::ValoresColunas& carimbo) {
    db::LinhaLida copia = lida;
    // The settlement's own columns count as changed whatever the form shows:
    // they are written and checked against the row read every time. The
    // words follow the amount written with them.
    db::ValoresColunas antes;
    // Settlement columns are left out of the shown values, so there is no earlier value that could
    // make them look unchanged. With the cash account in `da_baixa`, it is written even if the
    // user left it as it was.
    for (const auto& [coluna, valor] : mostrados)
        if (!da_baixa.contains(coluna, Qt::CaseInsensitive)) antes.emplace_back(coluna, valor);
    for (const QString& coluna : da_baixa) copia.vistos.remove(db::text::fold(coluna));
    // With no read value kept, the amount in words has nothing to be checked against and cannot
    // raise a conflict by itself.
    copia.lidos.remove(db::text::fold(u"Extenso"));
    db::GravacaoLinha g = db::grava_linha_lida(finance::chave_contas, c, copia, antes, novos, carimbo, true);
    if (!g.encontrada) return std::nullopt;
    if (!g.conflitos.empty()) {
        // The names are looked up from the copy's stored values, so this must come before the copy
        // is moved into `lida`. After the throw, `lida` holds the values stored now, and a new
        // attempt is compared with those.
        nomeia_conflitos_conta(c, copia, g.conflitos);
        lida = std::move(copia);
        throw db::CamposAlterados(std::move(g.conflitos));
    }
    return copia;
}

// The balance moves by the sign of the undo. A receivable of 200 in state 3 calls move_saldo with
// -200, a payable of 200 in state 4 with +200, and an open account does not call it.
ResultadoConta cancela_conta(db::Connection& c, TipoConta tipo, qint64 id) {
    const bool pagar = tipo == TipoConta::Pagar;
    const QString tabela = pagar ? QStringLiteral("pagar") : QStringLiteral("receber");
    const QString chave = pagar ? QStringLiteral("id_pagar") : QStringLiteral("id_receber");
    db::Transaction t(c, finance::chave_contas);
    db::Recordset rs = c.open(QStringLiteral("SELECT COALESCE(Cod_Status, 0) AS st, Cod_Caixa, COALESCE(Valor, 0) AS v "
                                             "FROM %1 WHERE %2 = ?")
                                  .arg(tabela, chave),
                              {id});
    if (rs.Eof()) return ResultadoConta::NaoEncontrada;
    const int status = int(rs.integer(QStringLiteral("st")));
    if (status == StatusCancelado) return ResultadoConta::Cancelada;
    const qint64 caixa = rs.integer(QStringLiteral("Cod_Caixa"));
    const double valor = rs.number(QStringLiteral("v"));
    // State, cash account and amount are copied out first, and the cursor is closed before the
    // same row is updated.
    rs.Close();
    // The state read is part of the condition. If no row matches, the function leaves before the
    // balance is touched, so the same money is not returned twice.
    if (c.execute(finance::chave_contas,
                  QStringLiteral("UPDATE %1 SET Cod_Status = ? WHERE %2 = ? AND Cod_Status = ?").arg(tabela, chave),
                  {int(StatusCancelado), id, status}) == 0)
        return motivo_conta(c, tipo, id);
    // Money already booked comes back out: received money leaves the cash
    // account again, paid money returns to it.
    if (status == StatusTransferencia || status == (pagar ? StatusPago : StatusRecebido))
        move_saldo(c, caixa, pagar ? valor : -valor);
    // One commit covers the new state and the balance, so neither is kept without the other.
    t.commit();
    return ResultadoConta::Feito;
}

void marca_todas_contas(db::Connection& c, TipoConta tipo, bool marcado) {
    const QString tabela = tipo == TipoConta::Pagar ? QStringLiteral("pagar") : QStringLiteral("receber");
    // Written only where the mark changes; marking every one (the window's
    // opening) finds the accounts not marked by their own index, whatever
    // the table holds. The values are written out: an index of a condition
    // serves a statement that says that condition.
    const QString valor = marcado ? QStringLiteral("-1") : QStringLiteral("0");
    db::Transaction t(c, finance::chave_contas);
    // IS NOT also compares Null: a row whose mark was never set is written too, where "<>" would
    // pass it over. Both places of %2 take the same literal.
    c.execute(finance::chave_contas,
              QStringLiteral("UPDATE %1 SET Selecionado = %2 WHERE Selecionado IS NOT %2").arg(tabela, valor));
    t.commit();
}

// A mark of -1 becomes 0, and anything else, Null included, becomes -1. The row is changed by one
// statement, not from a value the window holds, so an outdated window still flips what is stored.
std::optional<bool> inverte_selecao_conta(db::Connection& c, TipoConta tipo, qint64 id) {
    const bool pagar = tipo == TipoConta::Pagar;
    const QString tabela = pagar ? QStringLiteral("pagar") : QStringLiteral("receber");
    const QString chave = pagar ? QStringLiteral("id_pagar") : QStringLiteral("id_receber");
    db::Transaction t(c, finance::chave_contas);
    if (c.execute(finance::chave_contas,
                  QStringLiteral("UPDATE %1 SET Selecionado = CASE WHEN Selecionado = -1 THEN 0 ELSE -1 END "
                                 "WHERE %2 = ?")
                      .arg(tabela, chave),
                  {id}) == 0)
        return std::nullopt;
    // Read back inside the same transaction, so the answer is the mark this call has just set.
    const bool marcado =
        db::sim(c.scalar(QStringLiteral("SELECT Selecionado FROM %1 WHERE %2 = ?").arg(tabela, chave), {id}));
    t.commit();
    return marcado;
}

// Each statement answers its own count and the two are added: 3 payables and 2 receivables give 5.
// No transaction is opened here, so the caller's is what keeps both deletes together. The 5 in the
// condition is StatusCancelado.
int exclui_contas_canceladas(db::Connection& c) {
    return c.execute(finance::chave_contas, QStringLiteral("DELETE FROM pagar WHERE COD_STATUS = 5")) +
           c.execute(finance::chave_contas, QStringLiteral("DELETE FROM receber WHERE COD_STATUS = 5"));
}

// The cash actions' realised accounts (caixas_lancamentos.h) are rows of
// the accounts this module owns.
qint64 lanca_conta_realizada(db::Connection& c, const ContaRealizada& d, const CarimboConta& carimbo) {
    // Due, issue and settlement dates are all the stamp's date, and the state is paid or received
    // from the start. move_saldo is not called here, yet a later cancela_conta reverses the
    // balance for these states, so the balance has to be moved along with the posting.
    db::Colunas colunas = {{QStringLiteral("Vencimento"), carimbo.data},
                           {QStringLiteral("Cod_Comp"), d.cod_comp},
                           {QStringLiteral("emissao"), carimbo.data},
                           {QStringLiteral("Cod_Caixa"), d.cod_caixa},
                           {d.pagar ? QStringLiteral("pagamento") : QStringLiteral("Recebimento"), carimbo.data},
                           {QStringLiteral("Cod_Status"), d.pagar ? int(StatusPago) : int(StatusRecebido)},
                           {QStringLiteral("Valor"), d.valor},
                           {QStringLiteral("Documento"), d.documento},
                           {QStringLiteral("Cod_Origem"), d.cod_origem},
                           {QStringLiteral("Cod_Categ"), d.cod_categ},
                           {QStringLiteral("Cheque"), false},
                           {QStringLiteral("Usuario"), carimbo.usuario},
                           {QStringLiteral("Data_Usu"), carimbo.data},
                           {QStringLiteral("Hora_Usu"), carimbo.hora.toString(QStringLiteral("HH:mm:ss"))}};
    // An absent optional leaves its column out of the insert altogether, so the table's default
    // applies and not a written Null.
    if (d.valor_original) colunas.append({QStringLiteral("VALOR_ORIGINAL"), *d.valor_original});
    if (d.obs) colunas.append({QStringLiteral("OBS"), *d.obs});
    return db::insere_linha(finance::chave_contas,
                            c, d.pagar ? QStringLiteral("pagar") : QStringLiteral("receber"), colunas);
}

} // namespace orv::finance
