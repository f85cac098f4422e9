/*
 * Writes receivables by one pattern: the form's values become a column list, the list goes to the
 * row inside a transaction, and the derived columns are then worked out in SQL from the row as
 * stored. A receipt first claims the row by its state and moves the cash balance last, just before
 * the commit. An alteration and a receipt both hand the caller's `lida` the new reading only after
 * the commit, so it does not describe a write that failed. The appends build their columns and
 * leave through a single insert or the shared helpers of contas.h.
 */
#include "finance/regras/receber.h"
#include <QStringList>
#include <stdexcept>
#include "finance/regras/caixas.h"
#include "finance/regras/contas.h"
#include "platform/db/connection.h"
#include "platform/db/insere.h"
#include "platform/db/recordset.h"
#include "platform/db/textcompare.h"
#include "platform/db/escrita.h"
#include "finance/regras/chaves.h"

namespace orv::finance {

namespace {

// The columns an alteration compares and writes (the commission amount
// apart: it follows the stored amount, rate and base).
db::ValoresColunas receber_alteraveis(const DadosReceber& d) {
    // The same list is built for the values shown and the values to save, so a column added here
    // is at once compared, altered, received and, through inclui_receber, inserted.
    db::ValoresColunas v = {{QStringLiteral("Vencimento"), d.vencimento},
                            {QStringLiteral("Cod_Comp"), d.cod_comp},
                            {QStringLiteral("emissao"), d.emissao},
                            {QStringLiteral("CARTAO_REC"), d.cartao_rec},
                            {QStringLiteral("comissao"), d.comissao},
                            {QStringLiteral("base_comissao"), d.base_comissao},
                            {QStringLiteral("VENDEDOR_VENDA"), d.vendedor_venda},
                            {QStringLiteral("Cod_Caixa"), d.cod_caixa}};
    // Leaving the column out, rather than listing an invalid date, is what keeps a stored receipt
    // date from being overwritten.
    if (d.recebimento.isValid()) v.emplace_back(QStringLiteral("Recebimento"), d.recebimento);
    v.insert(v.end(), {{QStringLiteral("Extenso"), d.extenso.left(149)},
                       {QStringLiteral("Valor"), d.valor},
                       {QStringLiteral("VALOR_ORIGINAL"), d.valor_original},
                       {QStringLiteral("Documento"), d.documento},
                       {QStringLiteral("NDoc"), d.ndoc},
                       {QStringLiteral("Cod_Origem"), d.cod_origem},
                       {QStringLiteral("Cod_Categ"), d.cod_categ},
                       {QStringLiteral("Cheque"), d.cheque},
                       {QStringLiteral("Num_Cheque"), d.num_cheque},
                       {QStringLiteral("Pedido"), d.pedido},
                       {QStringLiteral("obs_conta"), d.obs_conta}});
    return v;
}

// Kept apart from the compared columns because the stamp differs on every save and would otherwise
// count as a change of the form.
db::ValoresColunas receber_carimbo(const CarimboConta& k) {
    return {{QStringLiteral("Usuario"), k.usuario},
            {QStringLiteral("Data_Usu"), k.data},
            {QStringLiteral("Hora_Usu"), k.hora.toString(QStringLiteral("HH:mm:ss"))}};
}

// After a save wrote receivable `id`: without an original amount it takes
// the amount stored; with `comissao` (the amount, rate or base written) the
// commission amount is valor_comissao() over the row as stored now.
void receber_segue_valor(db::Connection& c, qint64 id, bool comissao) {
    // Works from the stored row, not the form: a save may have left Valor out because the form did
    // not change it. Null and 0 both count as no original amount; any other value stays, even when
    // Valor changes later.
    c.execute(finance::chave_receber,
              QStringLiteral("UPDATE receber SET VALOR_ORIGINAL = Valor WHERE id_receber = ? AND "
                             "COALESCE(VALOR_ORIGINAL, 0) = 0"),
              {id});
    if (!comissao) return;
    // Null amount and rate count as 0, a null or 0 base as 100. Amount 200, base 50 and rate 10
    // give 200 x 50 / 100 x 10 / 100 = 10.
    c.execute(finance::chave_receber,
              QStringLiteral("UPDATE receber SET VALORCOMISSAO = COALESCE(Valor, 0) * CASE WHEN "
                             "COALESCE(base_comissao, 0) = 0 THEN 100 ELSE base_comissao END / 100 * "
                             "COALESCE(comissao, 0) / 100 WHERE id_receber = ?"),
              {id});
}

} // namespace

double valor_comissao(double valor, double comissao, double base) {
    // The same rule as the CASE in receber_segue_valor; the two have to change together, or the
    // amount worked out here and the stored one part ways.
    if (base == 0) base = 100;
    return valor * base / 100 * comissao / 100;
}

ResultadoReceber altera_receber(db::Connection& c, db::LinhaLida& lida, const DadosReceber& mostrado,
                                const DadosReceber& d, const CarimboConta& k) {
    const qint64 id = lida.id.toLongLong();
    db::Transaction t(c, finance::chave_receber);
    const std::optional<int> status = status_conta(c, TipoConta::Receber, id);
    if (!status) return ResultadoReceber::NaoEncontrada;
    if (*status == StatusCancelado) return ResultadoReceber::Cancelada;
    if (*status != StatusAReceber && *status != StatusAPagar) return ResultadoReceber::NaoPendente;
    // An open row held as "A PAGAR" becomes "A RECEBER".
    const bool estado = *status != StatusAReceber;
    // Done before the conflict check below; a conflict throws before the commit, so the new state
    // is not kept either.
    if (estado)
        c.execute(finance::chave_receber,
                  QStringLiteral("UPDATE receber SET Cod_Status = ? WHERE id_receber = ?"), {int(StatusAReceber), id});
    // The words follow the amount written with them: they are not compared
    // on their own.
    lida.lidos.remove(db::text::fold(u"Extenso"));
    // The write works on a copy, so that a database error leaves the caller's reading as it was,
    // apart from the words dropped above. The copy is handed over on a conflict or after the
    // commit.
    db::LinhaLida copia = lida;
    // Confirmed, the alteration stamps the row also when nothing was changed.
    db::GravacaoLinha g = db::grava_linha_lida(finance::chave_receber,
                                               c, copia, receber_alteraveis(mostrado), receber_alteraveis(d),
                                               receber_carimbo(k), true);
    if (!g.encontrada) return ResultadoReceber::NaoEncontrada;
    if (!g.conflitos.empty()) {
        // Has to come before the move on the next line, as it still needs the reading in `copia`.
        nomeia_conflitos_conta(c, copia, g.conflitos);
        lida = std::move(copia);
        throw db::CamposAlterados(std::move(g.conflitos));
    }
    // Stays false when, say, only the due date was written, and the stored commission amount is
    // then left alone. The names are matched without regard to case, as column names are in the
    // database.
    bool comissao = false;
    for (const QString& col : std::as_const(g.gravadas))
        for (const char* fonte : {"Valor", "comissao", "base_comissao"})
            if (col.compare(QLatin1String(fonte), Qt::CaseInsensitive) == 0) comissao = true;
    receber_segue_valor(c, id, comissao);
    t.commit();
    lida = std::move(copia);
    return ResultadoReceber::Feito;
}

namespace {

// The receipt of recebe_receber(), `antes` the columns as the form showed them.
ResultadoReceber receber_recebe(db::Connection& c, db::LinhaLida& lida, const db::ValoresColunas& antes,
                                const DadosReceber& d, const CarimboConta& k) {
    const qint64 id = lida.id.toLongLong();
    db::Transaction t(c, finance::chave_receber);
    // Test and change are one statement: of two workstations receiving the same row, the second
    // finds state 3, changes 0 rows and leaves before any balance moves. motivo_conta then tells
    // which state stopped it.
    if (c.execute(finance::chave_receber,
                  QStringLiteral("UPDATE receber SET Cod_Status = ? WHERE id_receber = ? AND Cod_Status IN (?, ?)"),
                  {int(StatusRecebido), id, int(StatusAReceber), int(StatusAPagar)}) == 0)
        return motivo_conta(c, TipoConta::Receber, id);
    // The columns named here are written even when the form did not change them, because the
    // balance below moves by `d.valor` on `d.cod_caixa` and the row has to record the same two
    // values. The new reading waits in `depois` until the commit.
    std::optional<db::LinhaLida> depois =
        grava_baixa_conta(c, lida, antes, receber_alteraveis(d),
                          {QStringLiteral("Recebimento"), QStringLiteral("Cod_Caixa"), QStringLiteral("Valor"),
                           QStringLiteral("Extenso")},
                          receber_carimbo(k));
    if (!depois) return ResultadoReceber::NaoEncontrada;
    receber_segue_valor(c, id, true);   // the amount is always written
    // Positive, since a receipt adds to the account. With no such account the throw skips the
    // commit, so the state and the columns written above are dropped with it.
    if (!move_saldo(c, d.cod_caixa, d.valor))
        throw std::invalid_argument("A conta de caixa do recebimento não existe.");
    t.commit();
    lida = std::move(*depois);
    return ResultadoReceber::Feito;
}

} // namespace

ResultadoReceber recebe_receber(db::Connection& c, db::LinhaLida& lida, const DadosReceber& mostrado,
                                const DadosReceber& d, const CarimboConta& k) {
    return receber_recebe(c, lida, receber_alteraveis(mostrado), d, k);
}

ResultadoReceber recebe_receber(db::Connection& c, qint64 id, const DadosReceber& d, const CarimboConta& k) {
    // With nothing read and nothing shown, no column of `d` can count as unchanged, which is why
    // all of them are written.
    db::LinhaLida lida{QStringLiteral("receber"), QStringLiteral("id_receber"), id, {}, {}};
    return receber_recebe(c, lida, {}, d, k);
}

qint64 inclui_receber(db::Connection& c, const DadosReceber& d, const CarimboConta& k) {
    // What an alteration writes (the receipt date when given), the
    // commission amount and the stamp.
    db::Colunas colunas;
    for (const auto& par : receber_alteraveis(d)) colunas.append({par.first, par.second});
    // Taken as given: receber_segue_valor does not run on this path, so the caller works the
    // amount out beforehand, and an original amount of 0 is stored as 0.
    colunas.append({QStringLiteral("VALORCOMISSAO"), d.valorcomissao});
    for (const auto& par : receber_carimbo(k)) colunas.append({par.first, par.second});
    colunas.append({QStringLiteral("Cod_Status"), int(StatusAReceber)});
    return db::insere_linha(finance::chave_receber, c, QStringLiteral("receber"), colunas);
}

qint64 inclui_resto_receber(db::Connection& c, qint64 id, double resto, const QString& extenso,
                            const CarimboConta& k) {
    db::Transaction t(c, finance::chave_receber);
    const qint64 novo = inclui_resto_conta(c, TipoConta::Receber, id, resto, extenso, k);
    // The new row takes the rate and base of the received one, but its commission is due on the
    // rest alone: a rest of 40 at 5 percent on base 100 gives 2. An id of 0 means the source row
    // is gone and there is nothing to work out.
    if (novo) receber_segue_valor(c, novo, true);
    t.commit();
    return novo;
}

qint64 importa_receber(db::Connection& c, const ContaAntiga& d, const CarimboConta& k) {
    db::Colunas colunas = colunas_conta_importada(d, k);
    // A missing amount is written as Null here too, not as 0.
    colunas.append({QStringLiteral("VALOR_ORIGINAL"), d.valor ? QVariant(*d.valor) : QVariant()});
    colunas.append({QStringLiteral("Recebimento"), d.quitacao});
    return db::insere_linha(finance::chave_receber, c, QStringLiteral("receber"), colunas);
}

qint64 inclui_receber_gerado(db::Connection& c, const ReceberGerado& r) {
    QStringList cols;
    db::Params p;
    // Adds name and value together, so that the two lists keep the same length and order, by which
    // the insert pairs them.
    const auto poe = [&](const char* col, const QVariant& v) {
        cols << QString::fromLatin1(col);
        p << v;
    };
    poe("Vencimento", r.vencimento);
    poe("emissao", r.emissao);
    poe("Cod_Comp", r.cod_comp);
    // Of the keys, only Cod_Comp above is written even when it is 0.
    if (r.cod_caixa) poe("Cod_Caixa", r.cod_caixa);
    if (r.documento) poe("Documento", r.documento);
    if (r.cod_origem) poe("Cod_Origem", r.cod_origem);
    if (r.cod_categ) poe("Cod_Categ", r.cod_categ);
    poe("Valor", r.valor);
    if (!r.vendedor.isEmpty()) {
        poe("VENDEDOR_VENDA", r.vendedor);
        poe("COMISSAO", r.comissao);
        poe("VALORCOMISSAO", r.valor * r.comissao / 100);
        // The commission just set is on the whole amount; storing base 100 makes a later
        // receber_segue_valor reach the same figure. 300 at 5 percent gives 15 both ways.
        poe("base_comissao", 100);
    }
    poe("NDoc", r.ndoc);
    poe("Pedido", r.pedido);
    poe("Cod_Status", int(StatusAReceber));
    poe("lote", QStringLiteral("Sim"));
    poe("Usuario", r.carimbo.usuario);
    poe("Data_Usu", r.carimbo.data);
    poe("Hora_Usu", r.carimbo.hora.toString(QStringLiteral("HH:mm:ss")));
    poe("Extenso", r.extenso.left(149));
    if (r.nota_fiscal) {
        poe("NOTAFISCAL", *r.nota_fiscal);
        poe("TOTALNOTA", r.total_nota);
    }
    // While left null, the first alteration or receipt fills it through receber_segue_valor, with
    // the amount stored at that moment.
    if (r.valor_original) poe("VALOR_ORIGINAL", *r.valor_original);
    if (r.cartao_rec) poe("CARTAO_REC", *r.cartao_rec);
    if (r.num_cheque) poe("Num_Cheque", *r.num_cheque);
    if (r.obs_conta) poe("OBS_CONTA", *r.obs_conta);
    return db::insere_linha(finance::chave_receber, c, QStringLiteral("receber"), cols, p);
}

void aplica_comissao_receber(db::Connection& c, const QVariant& codComp, const QVariant& vendedor, const QVariant& taxa) {
    // The rate is bound twice, once for its own column and once for the product. A null rate makes
    // the product Null, so the commission amount is cleared rather than set to 0.
    c.execute(finance::chave_receber, QStringLiteral("UPDATE receber SET VENDEDOR_VENDA = ?, comissao = ?, VALORCOMISSAO = Valor * ? / 100 WHERE Cod_Comp = ?"),
              {vendedor, taxa, taxa, codComp});
}

} // namespace orv::finance
