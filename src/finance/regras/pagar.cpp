/*
 * Creates, alters, pays and batches payables, keeping each payment and its cash-account balance
 * move in one transaction. A payable starts in StatusAPagar; a payment moves it to StatusPago with
 * an update that tests the old state, and only when that update hits a row does move_saldo take
 * the amount from the cash account. Alterations go through a comparison of the row as the form
 * showed it with the values now wanted, and a realised payable no longer accepts changes to its
 * money columns. The insert for imported accounts and the one for generated payables open no
 * transaction here, unlike the other writing functions that build their own SQL or rows.
 */
#include "finance/regras/pagar.h"
#include <stdexcept>
#include "finance/regras/caixas.h"
#include "finance/regras/contas.h"
#include "finance/regras/parcelas.h"
#include "platform/db/connection.h"
#include "platform/db/insere.h"
#include "platform/db/recordset.h"
#include "platform/db/textcompare.h"
#include "platform/db/escrita.h"
#include "finance/regras/chaves.h"

namespace orv::finance {

namespace {

// One fixed text form of the time, shared by the stamp and the batch insert.
QString pagar_hora(const CarimboConta& k) { return k.hora.toString(QStringLiteral("HH:mm:ss")); }

// The columns an alteration compares and writes; the money columns (amount,
// its words, cash account, payment date when given) only with `dinheiro`.
db::ValoresColunas pagar_alteraveis(const DadosPagar& d, bool dinheiro) {
    // altera_pagar calls this once for the shown values and once for the new ones with the same
    // flag, so a money column never enters on account of one side's state alone.
    db::ValoresColunas v = {{QStringLiteral("Vencimento"), d.vencimento},
                            {QStringLiteral("Cod_Comp"), d.cod_comp},
                            {QStringLiteral("emissao"), d.emissao},
                            {QStringLiteral("CARTAO"), d.cartao}};
    if (dinheiro) {
        v.emplace_back(QStringLiteral("Cod_Caixa"), d.cod_caixa);
        // A blank payment date leaves the column out, so an alteration without a date does not
        // erase a stored one.
        if (d.pagamento.isValid()) v.emplace_back(QStringLiteral("pagamento"), d.pagamento);
        v.emplace_back(QStringLiteral("Valor"), d.valor);
    }
    v.insert(v.end(), {{QStringLiteral("Documento"), d.documento},
                       {QStringLiteral("NDoc"), d.ndoc},
                       {QStringLiteral("Cod_Origem"), d.cod_origem},
                       {QStringLiteral("Cod_Categ"), d.cod_categ}});
    if (dinheiro) v.emplace_back(QStringLiteral("Extenso"), d.extenso.left(149));
    // The cheque number counts only while the cheque mark is set; clearing the mark also blanks a
    // number still standing in the form.
    v.insert(v.end(), {{QStringLiteral("Cheque"), d.cheque},
                       {QStringLiteral("Num_Cheque"), d.cheque ? d.num_cheque : QString()},
                       {QStringLiteral("Pedido"), d.pedido},
                       {QStringLiteral("obs_conta"), d.obs_conta}});
    return v;
}


// Kept apart from the alterable columns because the stamp differs on each save and would otherwise
// look like a change by the user.
db::ValoresColunas pagar_carimbo(const CarimboConta& k) {
    return {{QStringLiteral("Usuario"), k.usuario}, {QStringLiteral("Data_Usu"), k.data},
            {QStringLiteral("Hora_Usu"), pagar_hora(k)}};
}

// A new payable, open (state StatusAPagar).
qint64 pagar_insere(db::Connection& c, const DadosPagar& d, const CarimboConta& k) {
    // What an alteration writes, money columns included, with the stamp.
    db::Colunas colunas;
    for (const auto& par : pagar_alteraveis(d, true)) colunas.append({par.first, par.second});
    for (const auto& par : pagar_carimbo(k)) colunas.append({par.first, par.second});
    // The state is added here and not in pagar_alteraveis, so no plain alteration can move a
    // payable from one state to another.
    colunas.append({QStringLiteral("Cod_Status"), int(StatusAPagar)});
    return db::insere_linha(finance::chave_pagar, c, QStringLiteral("pagar"), colunas);
}

} // namespace

// Answers the first differing column in the order Valor, Cod_Caixa, pagamento, or an empty text
// when the money is unchanged. Amounts are compared exactly, without a tolerance, and a blank new
// payment date does not count as a change, matching pagar_alteraveis, which would not write it.
QString dinheiro_alterado(const DadosPagar& mostrado, const DadosPagar& d) {
    if (mostrado.valor != d.valor) return QStringLiteral("Valor");
    if (mostrado.cod_caixa != d.cod_caixa) return QStringLiteral("Cod_Caixa");
    if (d.pagamento.isValid() && mostrado.pagamento != d.pagamento) return QStringLiteral("pagamento");
    return {};
}

std::optional<int> status_pagar(const db::Connection& c, qint64 id) {
    return status_conta(c, TipoConta::Pagar, id);
}

qint64 inclui_pagar(db::Connection& c, const DadosPagar& d, const CarimboConta& k) {
    db::Transaction t(c, finance::chave_pagar);
    const qint64 id = pagar_insere(c, d, k);
    t.commit();
    return id;
}

qint64 importa_pagar(db::Connection& c, const ContaAntiga& d, const CarimboConta& k) {
    // The imported row takes its state from colunas_conta_importada or not at all; only the
    // settlement date, whose column name belongs to payables, is added here.
    db::Colunas colunas = colunas_conta_importada(d, k);
    colunas.append({QStringLiteral("pagamento"), d.quitacao});
    return db::insere_linha(finance::chave_pagar, c, QStringLiteral("pagar"), colunas);
}

// Checks the state first, then saves through grava_e_conclui, which is given the transaction;
// there is no commit of its own here. Refusals are answered as a ResultadoPagar, while fields in
// conflict are thrown as CamposAlterados.
ResultadoPagar altera_pagar(db::Connection& c, db::LinhaLida& lida, const DadosPagar& mostrado, const DadosPagar& d,
                            const CarimboConta& k) {
    const qint64 id = lida.id.toLongLong();
    db::Transaction t(c, finance::chave_pagar);
    // Read inside the transaction, so that the decision on the money columns and the write belong
    // together.
    const std::optional<int> status = status_pagar(c, id);
    if (!status) return ResultadoPagar::NaoEncontrada;
    if (*status == StatusCancelado) return ResultadoPagar::Cancelada;
    // A realised payable keeps the money columns its balance move was made of.
    const bool aberta = *status == StatusAReceber || *status == StatusAPagar;
    const db::ValoresColunas antes = pagar_alteraveis(mostrado, aberta), depois = pagar_alteraveis(d, aberta);
    // For a realised payable the money columns are missing from both lists, so a changed amount
    // would be dropped silently; this test refuses the whole alteration instead.
    if (!aberta && !dinheiro_alterado(mostrado, d).isEmpty()) return ResultadoPagar::NaoPendente;
    // The words follow the amount written with them: they are not compared
    // on their own.
    lida.lidos.remove(db::text::fold(u"Extenso"));
    // Confirmed, the alteration stamps the row also when nothing was changed.
    const db::GravacaoLinha g = db::grava_e_conclui(finance::chave_pagar,
                                                    c, t, lida, antes, depois, pagar_carimbo(k), true);
    if (!g.encontrada) return ResultadoPagar::NaoEncontrada;
    if (!g.conflitos.empty()) {
        // Works on a copy because nomeia_conflitos_conta changes the list it is given before it is
        // thrown.
        std::vector<db::CampoEmConflito> conflitos = g.conflitos;
        nomeia_conflitos_conta(c, lida, conflitos);
        throw db::CamposAlterados(std::move(conflitos));
    }
    return ResultadoPagar::Feito;
}

namespace {

// The payment of paga_pagar(), `antes` the columns as the form showed them.
Pagamento pagar_paga(db::Connection& c, db::LinhaLida& lida, const db::ValoresColunas& antes, const DadosPagar& d,
                     const CarimboConta& k, double resto, const QString& extenso_resto) {
    const qint64 id = lida.id.toLongLong();
    db::Transaction t(c, finance::chave_pagar);
    // The state test inside the UPDATE makes this the gate against paying twice: of two attempts
    // on one payable only the first finds StatusAPagar, the second changes 0 rows and leaves
    // before any balance moves.
    if (c.execute(finance::chave_pagar,
                  QStringLiteral("UPDATE pagar SET Cod_Status = ? WHERE id_pagar = ? AND Cod_Status = ?"),
                  {int(StatusPago), id, int(StatusAPagar)}) == 0)
        return {motivo_conta(c, TipoConta::Pagar, id), 0};
    // Names the columns that belong to the payment itself, apart from the other form columns saved
    // with it; the date joins them only when one was given.
    QStringList da_baixa = {QStringLiteral("Cod_Caixa"), QStringLiteral("Valor"), QStringLiteral("Extenso")};
    if (d.pagamento.isValid()) da_baixa << QStringLiteral("pagamento");
    std::optional<db::LinhaLida> depois =
        grava_baixa_conta(c, lida, antes, pagar_alteraveis(d, true), da_baixa, pagar_carimbo(k));
    if (!depois) return {ResultadoPagar::NaoEncontrada, 0};
    // A payment lowers the balance, hence the minus sign: paying 150 moves the account by -150.
    // When the account does not exist the throw leaves the transaction uncommitted, so the state
    // change above is undone too.
    if (!move_saldo(c, d.cod_caixa, -d.valor))
        throw std::invalid_argument("A conta de caixa do pagamento não existe.");
    Pagamento r;
    // The unpaid part: an open payable with the data of the row paid as
    // stored now.
    if (resto > 0) r.id_resto = inclui_resto_conta(c, TipoConta::Pagar, id, resto, extenso_resto, k);
    t.commit();
    // The caller's copy of the row is replaced only after the commit, so it never shows a payment
    // that was rolled back.
    lida = std::move(*depois);
    return r;
}

} // namespace

// For a payment from an open form: the shown values go along with the money columns included,
// since the row is expected to be still open.
Pagamento paga_pagar(db::Connection& c, db::LinhaLida& lida, const DadosPagar& mostrado, const DadosPagar& d,
                     const CarimboConta& k, double resto, const QString& extenso_resto) {
    return pagar_paga(c, lida, pagar_alteraveis(mostrado, true), d, k, resto, extenso_resto);
}

Pagamento paga_pagar(db::Connection& c, qint64 id, const DadosPagar& d, const CarimboConta& k, double resto,
                     const QString& extenso_resto) {
    // Paying by key alone, there is no form behind it: the row carries no values read earlier and
    // the list of shown columns is empty.
    db::LinhaLida lida{QStringLiteral("pagar"), QStringLiteral("id_pagar"), id, {}, {}};
    return pagar_paga(c, lida, {}, d, k, resto, extenso_resto);
}

// Pays what it can and skips the rest: an id that is not open or not marked for the batch is
// passed over and not counted. An id listed twice is paid once, as its second turn no longer finds
// StatusAPagar; {7, 7, 9} with both payables open and marked answers 2.
int paga_lote_pagar(db::Connection& c, const QList<qint64>& ids, const QDate& pagamento) {
    db::Transaction t(c, finance::chave_pagar);
    int pagas = 0;
    for (const qint64 id : ids) {
        db::Recordset rs = c.open(QStringLiteral("SELECT Cod_Caixa, COALESCE(Valor, 0) AS v FROM pagar WHERE "
                                                 "id_pagar = ? AND Cod_Status = ? AND UPPER(TRIM(lote)) = 'SIM'"),
                                  {id, int(StatusAPagar)});
        if (rs.Eof()) continue;
        // Account and amount are taken out before the record set is closed, as the balance move
        // below needs them after the update.
        const qint64 caixa = rs.integer(QStringLiteral("Cod_Caixa"));
        const double valor = rs.number(QStringLiteral("v"));
        rs.Close();
        if (c.execute(finance::chave_pagar,
                      QStringLiteral("UPDATE pagar SET pagamento = ?, Cod_Status = ? WHERE id_pagar = ? AND "
                                     "Cod_Status = ?"),
                      {pagamento, int(StatusPago), id, int(StatusAPagar)}) == 0)
            continue;
        // Unlike a skipped id, a missing cash account ends the whole batch: the payments already
        // made in this loop are rolled back with it.
        if (!move_saldo(c, caixa, -valor)) throw std::invalid_argument("A conta de caixa do pagamento não existe.");
        ++pagas;
    }
    t.commit();
    return pagas;
}

QList<QDate> vencimentos_lote_pagar(const QDate& primeiro, int n, int periodo, bool dia_fixo) {
    // A count below 1 or an invalid first date gives an empty list, with which inclui_lote_pagar
    // writes nothing.
    if (n < 1 || !primeiro.isValid()) return {};
    // The installment split places a lone installment one period on; a
    // series of payables starts on the first due date whatever its length.
    if (n == 1) return {primeiro};
    return vencimentos_parcelas(primeiro, n, periodo, dia_fixo);
}

// Each date gets its own payable with the full d.valor, not a share of it: three dates and 100
// make three payables of 100. d.vencimento is not used, and the keys come back in the order of the
// dates.
QList<qint64> inclui_lote_pagar(db::Connection& c, const DadosPagar& d, const QList<QDate>& vencimentos,
                                const CarimboConta& k) {
    QList<qint64> ids;
    db::Transaction t(c, finance::chave_pagar);
    for (const QDate& v : vencimentos)
        ids << db::insere_linha(finance::chave_pagar, c, QStringLiteral("pagar"),
                                {{QStringLiteral("Vencimento"), v},
                                 {QStringLiteral("Cod_Comp"), d.cod_comp},
                                 {QStringLiteral("emissao"), d.emissao},
                                 {QStringLiteral("Cod_Caixa"), d.cod_caixa},
                                 {QStringLiteral("Valor"), d.valor},
                                 {QStringLiteral("Documento"), d.documento},
                                 {QStringLiteral("NDoc"), d.ndoc},
                                 {QStringLiteral("Cod_Origem"), d.cod_origem},
                                 {QStringLiteral("Cod_Categ"), d.cod_categ},
                                 {QStringLiteral("Cheque"), d.cheque},
                                 {QStringLiteral("Num_Cheque"), d.cheque ? d.num_cheque : QString()},
                                 {QStringLiteral("Pedido"), d.pedido},
                                 {QStringLiteral("Cod_Status"), int(StatusAPagar)},
                                 {QStringLiteral("OBS"), d.obs_conta},
                                 {QStringLiteral("Usuario"), k.usuario},
                                 {QStringLiteral("Data_Usu"), k.data},
                                 {QStringLiteral("Hora_Usu"), pagar_hora(k)}});
    t.commit();
    return ids;
}

// Turns anything other than the exact "Sim" into "Sim", a NULL or a differently cased text
// included, so a row holding "SIM" needs two calls to reach "Não". An unknown id answers nullopt.
std::optional<QString> alterna_lote_pagar(db::Connection& c, qint64 id) {
    db::Transaction t(c, finance::chave_pagar);
    // Only the exact "Sim" is in the batch here (the column ignores case).
    if (c.execute(finance::chave_pagar,
                  QStringLiteral("UPDATE pagar SET lote = CASE WHEN lote = 'Sim' COLLATE BINARY THEN 'Não' "
                                 "ELSE 'Sim' END WHERE id_pagar = ?"),
                  {id}) == 0)
        return std::nullopt;
    // Read back before the commit, so the answer is the mark this call has just set.
    const QString lote = c.scalar(QStringLiteral("SELECT lote FROM pagar WHERE id_pagar = ?"), {id}).toString();
    t.commit();
    return lote;
}

void marca_todos_pagar(db::Connection& c, bool marcado) { marca_todas_contas(c, TipoConta::Pagar, marcado); }

qint64 inclui_pagar_gerado(db::Connection& c, const PagarGerado& r) {
    // The row is born marked "Sim", so paga_lote_pagar accepts it without a prior call to
    // alterna_lote_pagar. NOTAFISCAL and TOTALNOTA go together: without an invoice number both
    // stay NULL, whatever total_nota holds.
    return db::insere_linha(finance::chave_pagar, 
        c, QStringLiteral("pagar"),
        {{QStringLiteral("Vencimento"), r.vencimento},
         {QStringLiteral("emissao"), r.emissao},
         {QStringLiteral("Cod_Comp"), r.cod_comp},
         {QStringLiteral("Cod_Origem"), r.cod_origem},
         {QStringLiteral("Cod_Caixa"), r.cod_caixa},
         {QStringLiteral("Cod_Categ"), r.cod_categ},
         {QStringLiteral("Documento"), r.documento},
         {QStringLiteral("Cod_Status"), int(StatusAPagar)},
         {QStringLiteral("Valor"), r.valor},
         {QStringLiteral("Extenso"), r.extenso.left(149)},
         {QStringLiteral("NDoc"), r.ndoc},
         {QStringLiteral("Pedido"), r.pedido},
         {QStringLiteral("lote"), QStringLiteral("Sim")},
         {QStringLiteral("NOTAFISCAL"), r.nota_fiscal ? QVariant(*r.nota_fiscal) : QVariant()},
         {QStringLiteral("TOTALNOTA"), r.nota_fiscal ? QVariant(r.total_nota) : QVariant()},
         {QStringLiteral("Usuario"), r.carimbo.usuario},
         {QStringLiteral("Data_Usu"), r.carimbo.data},
         {QStringLiteral("Hora_Usu"), r.carimbo.hora.toString(QStringLiteral("HH:mm:ss"))}});
}

} // namespace orv::finance
