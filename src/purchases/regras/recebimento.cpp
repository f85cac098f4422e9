/*
 * Moves purchase lines out of the pending state, by receipt or by cancellation, and keeps the
 * product counters and stock movements in step with them. Every action opens a transaction, reads
 * its lines into LinhaCompra snapshots, adjusts the product from the snapshot, then updates the
 * line and commits last. Receipts also append a movement between the counter change and the line
 * update; cancellations write none. An exit before the commit leaves nothing written.
 */
#include "purchases/regras/recebimento.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "registers/regras/produtos.h"
#include "stock_ledger/regras/linhas_movimento.h"
#include "purchases/regras/chaves.h"

namespace orv::purchases {

namespace recebimento_detalhe {

// Shared by the single-line and batch queries. le() reads these columns by name, so a field added
// there must be listed here too.
const QString kColunasLinha = QStringLiteral(
    "ID_COMPRA, COMPRA, COMPANHIA, PRODUTO, STATUS, QTDE, QTDE_ENTREGUE, PRECO, VALOR");

struct LinhaCompra {
    qint64 id = 0;
    QString compra, companhia, produto, status;
    double qtde = 0, entregue = 0, preco = 0, valor = 0;
    // Ignores case and outer spaces, matching the UPPER(TRIM(STATUS)) filter of the batch queries,
    // so both routes agree on which lines are open.
    bool pendente() const { return status.trimmed().compare(QLatin1String(kPendente), Qt::CaseInsensitive) == 0; }
    // What the line still counts in its product's PENDENTE_compra.
    double pendente_qtde() const { return std::max(0.0, qtde - entregue); }
};

LinhaCompra le(const db::Recordset& rs) {
    LinhaCompra l;
    l.id = rs.integer(QStringLiteral("ID_COMPRA"));
    l.compra = rs.text(QStringLiteral("COMPRA"));
    l.companhia = rs.text(QStringLiteral("COMPANHIA"));
    l.produto = rs.text(QStringLiteral("PRODUTO"));
    l.status = rs.text(QStringLiteral("STATUS"));
    l.qtde = rs.number(QStringLiteral("QTDE"));
    l.entregue = rs.number(QStringLiteral("QTDE_ENTREGUE"));
    l.preco = rs.number(QStringLiteral("PRECO"));
    l.valor = rs.number(QStringLiteral("VALOR"));
    return l;
}

// Empty when the id matches no row, which callers report as NaoEncontrado. Called inside their
// transaction, so the status check and the later update work on the same reading.
std::optional<LinhaCompra> le_linha(const db::Connection& c, qint64 id) {
    db::Recordset rs =
        c.open(QStringLiteral("SELECT %1 FROM COMPRA WHERE ID_COMPRA = ?").arg(kColunasLinha), {id});
    if (rs.Eof()) return std::nullopt;
    return le(rs);
}

// The product counters of receiving `qtde` on line `l` (inside the caller's
// transaction). `completa`: the line reaches its ordered quantity.
void move_produto(db::Connection& c, const LinhaCompra& l, double qtde, bool completa, const QDate& data) {
    registers::EntradaCompra e;
    e.qtde = qtde;
    // Only the quantity still pending may leave the pending counter. With 10 ordered, 4 delivered
    // and 8 arriving now, qtde is 8 but baixa is min(8, 6) = 6; the other 2 are excess that was
    // never counted as pending.
    e.baixa = std::min(qtde, l.pendente_qtde());
    e.preco = l.preco;
    e.valor = l.valor;
    e.qtde_pedida = l.qtde;
    e.data = data;
    e.completa = completa;
    registers::move_entrada_compra(c, l.produto, e);
}

// Takes what line `l` still had pending out of its product's counters.
void devolve_pendente(db::Connection& c, const LinhaCompra& l) {
    // The delta is negative because the counter falls: 10 ordered with 4 delivered passes -6. A
    // line with nothing pending skips the product call.
    if (const double q = l.pendente_qtde(); q != 0) registers::move_pendente_compra(c, l.produto, -q);
}

// Called before the transaction opens, so a bad date is refused without touching the database.
void exige_data(const QDate& data) {
    if (!data.isValid()) throw std::invalid_argument("A data de Entrega do Pedido deve ser informada!");
}

} // namespace recebimento_detalhe

using namespace recebimento_detalhe;

// Reads the line again by id because the LinhaCompra snapshot lacks the descriptive and tax
// columns the movement needs.
void carregar_movimento(db::Connection& c, qint64 id_compra, double qtde, const QDate& data,
                        const CarimboCompra& carimbo) {
    db::Recordset rs = c.open(QStringLiteral("SELECT COMPRA, FAMILIA, SUBFAMILIA, COMPANHIA, ORIGEM_compra, NOTA, "
                                             "PRODUTO, DESCRICAO, observacao, UNIDADE, PRECO, ipi, ICMS, pesol, "
                                             "totalnota FROM COMPRA WHERE ID_COMPRA = ?"),
                              {id_compra});
    if (rs.Eof()) return;
    stock_ledger::MovimentoEstoque m;
    m.status = QString::fromUtf8(kMovimentoPedido);
    m.familia = rs.text(QStringLiteral("FAMILIA")).trimmed();
    m.subfamilia = rs.text(QStringLiteral("SUBFAMILIA")).trimmed();
    m.companhia = rs.text(QStringLiteral("COMPANHIA")).trimmed();
    // The receipts here have already refused an invalid date, so the fallback to the stamp's date
    // matters only to a caller that has not.
    m.data = data.isValid() ? data : carimbo.data;
    m.origem = rs.text(QStringLiteral("ORIGEM_compra"));
    m.produto = rs.text(QStringLiteral("PRODUTO"));
    m.descricao = rs.text(QStringLiteral("DESCRICAO"));
    m.unidade = rs.text(QStringLiteral("UNIDADE"));
    m.qtde = qtde;
    m.usuario = carimbo.usuario;
    m.data_usu = carimbo.data;
    m.hora_usu = carimbo.hora;
    stock_ledger::ValoresMovimento v;
    v.pedido = v.movimento = rs.text(QStringLiteral("COMPRA"));
    v.observacao = rs.text(QStringLiteral("observacao"));
    v.nota = rs.number(QStringLiteral("NOTA"));
    v.preco = rs.number(QStringLiteral("PRECO"));
    // Amounts come from the quantity received now, not from the line's stored VALOR. For 10 units
    // at 5.00 with ipi 10 and ICMS 18: valor 50, ipi_valor 5, valor_c_ipi 55 and icms_valor 9. The
    // ICMS is not added to any total.
    v.valor = qtde * v.preco;
    v.ipi = rs.number(QStringLiteral("ipi"));
    v.ipi_valor = v.valor * v.ipi / 100;
    v.valor_c_ipi = v.valor + v.ipi_valor;
    v.custo = v.preco;
    v.custo_total = v.valor;
    v.icms = rs.number(QStringLiteral("ICMS"));
    v.icms_valor = v.valor * v.icms / 100;
    v.pesol = rs.number(QStringLiteral("pesol"));
    v.totalnota = rs.number(QStringLiteral("totalnota"));
    stock_ledger::inclui_movimento(c, m, v);
}

Recebimento recebe_item(db::Connection& c, qint64 id_compra, double qtde, const QDate& data,
                        const CarimboCompra& carimbo) {
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // quantities.
    if (!(qtde > 0)) throw std::invalid_argument("A quantidade deve ser informada!");
    exige_data(data);
    db::Transaction t(c, purchases::chave_compras);
    const std::optional<LinhaCompra> l = le_linha(c, id_compra);
    if (!l) return {SituacaoRecebimento::NaoEncontrado};
    if (!l->pendente()) return {SituacaoRecebimento::NaoPendente};
    Recebimento r;
    // The new total is added to the quantity read inside this transaction, so successive partial
    // receipts accumulate. With 10 ordered and 4 delivered, receiving 6 gives 10 and completes the
    // line, while receiving 5 gives 9 and does not.
    r.qtde_entregue = l->entregue + qtde;
    r.completo = l->qtde - r.qtde_entregue <= 0;
    move_produto(c, *l, qtde, r.completo, data);
    carregar_movimento(c, l->id, qtde, data, carimbo);
    // A partial receipt keeps the current STATUS, so the line stays pending and can be received
    // again. Completion makes it RECEBIDO, and later calls then answer NaoPendente.
    c.execute(purchases::chave_compras, QStringLiteral("UPDATE COMPRA SET data_entrega = ?, QTDE_ENTREGUE = ?, "
                             "STATUS = CASE WHEN ? THEN ? ELSE STATUS END WHERE ID_COMPRA = ?"),
              {data, r.qtde_entregue, r.completo ? 1 : 0, QString::fromLatin1(kRecebido), l->id});
    t.commit();
    return r;
}

bool nota_recebimento_valida(const QString& nota) {
    // The box shows a number left in it as "123,00".
    const QVariant v = valor_nota(nota);
    if (!v.isValid()) return false;
    const double n = v.toDouble();
    // Zero passes and means no invoice. The floor comparison rejects fractions: 123.00 equals its
    // floor, but 12.5 differs from 12.
    return n >= 0 && std::floor(n) == n;
}

QString mensagem_nota_recebimento() {
    return QStringLiteral("O campo Nota Fiscal deve ser um número inteiro positivo.");
}

// Both input checks run before any line is read, so a refused date or invoice number affects none
// of the batch. With no matching line the result is 0.
int recebe_lote(db::Connection& c, const QString& compra, const QString& companhia, const QDate& data,
                const QString& nota, const CarimboCompra& carimbo) {
    exige_data(data);
    if (!nota_recebimento_valida(nota)) throw std::invalid_argument(mensagem_nota_recebimento().toStdString());
    db::Transaction t(c, purchases::chave_compras);
    QList<LinhaCompra> linhas;
    {
        // COALESCE lets an empty supplier code select lines whose COMPANHIA is Null, which a plain
        // equality would miss. The rows are copied to a list first, so the updates do not run
        // while this query is being walked.
        db::Recordset rs = c.open(QStringLiteral("SELECT %1 FROM COMPRA WHERE COMPRA = ? AND COALESCE(COMPANHIA, '') = ? "
                                                 "AND UPPER(TRIM(STATUS)) = ? ORDER BY ID_COMPRA")
                                      .arg(kColunasLinha),
                                  {compra, companhia, QString::fromLatin1(kPendente)});
        for (; !rs.Eof(); rs.MoveNext()) linhas << le(rs);
    }
    const QVariant numero = valor_nota(nota);
    for (const LinhaCompra& l : linhas) {
        // The remainder is what completes the line, hence the fixed true below. A line of 10 with
        // 4 delivered moves 6 in both the counters and the movement, while its QTDE_ENTREGUE is
        // then set to the full 10.
        const double resto = l.pendente_qtde();
        move_produto(c, l, resto, true, data);
        carregar_movimento(c, l.id, resto, data, carimbo);
        c.execute(purchases::chave_compras,
                  QStringLiteral("UPDATE COMPRA SET STATUS = ?, QTDE_ENTREGUE = COALESCE(QTDE, 0), data_entrega = ?, "
                                 "NOTA = ? WHERE ID_COMPRA = ?"),
                  {QString::fromLatin1(kRecebido), data, numero, l.id});
    }
    t.commit();
    return int(linhas.size());
}

SituacaoCancelamentoCompra cancela_item(db::Connection& c, qint64 id_compra) {
    db::Transaction t(c, purchases::chave_compras);
    const std::optional<LinhaCompra> l = le_linha(c, id_compra);
    if (!l) return SituacaoCancelamentoCompra::NaoEncontrado;
    if (!l->pendente()) return SituacaoCancelamentoCompra::NaoPendente;
    // Must use the quantities read before the status changes. What was already delivered stays in
    // stock; only the undelivered part is given back.
    devolve_pendente(c, *l);
    c.execute(purchases::chave_compras, QStringLiteral("UPDATE COMPRA SET STATUS = ? WHERE ID_COMPRA = ?"),
              {QString::fromLatin1(kCancelado), l->id});
    t.commit();
    return SituacaoCancelamentoCompra::Cancelado;
}

// Selects by purchase number alone, with no supplier filter as in recebe_lote, so pending lines of
// any supplier under that number are cancelled. One failure undoes the whole batch.
int cancela_lote(db::Connection& c, const QString& compra) {
    db::Transaction t(c, purchases::chave_compras);
    QList<LinhaCompra> linhas;
    {
        db::Recordset rs = c.open(
            QStringLiteral("SELECT %1 FROM COMPRA WHERE COMPRA = ? AND UPPER(TRIM(STATUS)) = ? ORDER BY ID_COMPRA")
                .arg(kColunasLinha),
            {compra, QString::fromLatin1(kPendente)});
        for (; !rs.Eof(); rs.MoveNext()) linhas << le(rs);
    }
    for (const LinhaCompra& l : linhas) {
        devolve_pendente(c, l);
        c.execute(purchases::chave_compras, QStringLiteral("UPDATE COMPRA SET STATUS = ? WHERE ID_COMPRA = ?"),
                  {QString::fromLatin1(kCancelado), l.id});
    }
    t.commit();
    return int(linhas.size());
}

} // namespace orv::purchases
