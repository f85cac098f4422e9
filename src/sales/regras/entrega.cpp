#include "sales/regras/entrega.h"

#include <QList>
#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include "platform/db/campo_por_posicao.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "registers/regras/estoque_produto.h"
#include "registers/regras/produtos.h"
#include "stock_ledger/regras/linhas_movimento.h"
#include "sales/regras/chaves.h"

namespace orv::sales {

namespace entrega_detalhe {

// A pending line as a delivery or cancellation re-reads it.
struct LinhaAEntregar {
    qint64 id = 0;
    QString produto;
    double qtde = 0, entregue = 0, valor = 0;
};

// The columns of a pending line, first in every read of the lines (each is
// read by its place).
const QString kColunasPendente = QStringLiteral("ID_VENDA, PRODUTO, QTDE, QTDE_ENTREGUE, VALOR");

LinhaAEntregar le_linha_a_entregar(const db::Recordset& rs) {
    return {db::inteiro_campo(rs, 0), db::texto_campo(rs, 1), db::numero_campo(rs, 2), db::numero_campo(rs, 3),
            db::numero_campo(rs, 4)};
}

// Gives a cancelled line's pending rest back to its product.
void devolve_pendente(db::Connection& c, const LinhaAEntregar& l) {
    registers::move_pendente_venda(c, l.produto, -(l.qtde - l.entregue));
}

std::optional<QDate> data_valida(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    const QDate d = texto::le_data(v.toString().left(10));
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<double> numero_valido(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const double n = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return n;
}

// The columns a delivery reads of a line, in the order of the query: the
// pending line's (kColunasPendente), then those its movement copies. Each
// is read by its place.
constexpr std::string_view kCamposEntregue[] = {
    "ID_VENDA", "PRODUTO", "QTDE", "QTDE_ENTREGUE", "VALOR", "VENDA", "FAMILIA", "SUBFAMILIA", "COMPANHIA",
    "PLACA_VEICULO", "UF_VEICULO", "COMISSAO", "VALORCOMISSAO", "VENDEDOR_VENDA", "ORIGEM_VENDA", "NOTA",
    "DESCRICAO", "OBSERVACAO", "UNIDADE", "PRECO", "IPI", "ICMS", "NATUREZA", "CFOP", "TRANSPORTADORA", "PESOL",
    "PESOB", "DATAA", "DATAB", "DATAC", "DATAD", "DATAE", "DATAF", "VALORA", "VALORB", "VALORC", "VALORD",
    "VALORE", "VALORF", "TOTALNOTA", "OUTRAS_DESPESAS", "FRETE", "SEGURO", "TIPOFRETE", "QUANTIDADE", "MARCA",
    "ESPECIE"};

// The place of `nome` in the query (a name not in it does not compile).
consteval int campo_entregue(std::string_view nome) {
    for (int i = 0; i < int(std::size(kCamposEntregue)); ++i)
        if (kCamposEntregue[i] == nome) return i;
    throw std::invalid_argument("coluna fora da consulta");
}
static_assert(campo_entregue("ID_VENDA") == 0 && campo_entregue("PRODUTO") == 1 && campo_entregue("VALOR") == 4,
              "the pending line's columns come first, as kColunasPendente gives them");

// After those, the product's cost (registers::le_custo_produto): a delivery
// changes no cost.
constexpr int kCampoCusto = int(std::size(kCamposEntregue));

// The read of the lines for a delivery, `onde` their condition.
QString consulta_linhas_entregues(const QString& onde) {
    QStringList nomes;
    for (const std::string_view n : kCamposEntregue) nomes << QString::fromLatin1(n.data(), qsizetype(n.size()));
    nomes << registers::expressao_custo_produto(QStringLiteral("VENDA.PRODUTO"));
    return QStringLiteral("SELECT %1 FROM VENDA WHERE %2").arg(nomes.join(QStringLiteral(", ")), onde);
}

// The customer's name for the movements of a delivery: asked once for
// each company code the lines carry.
class RazaoDaCompanhia {
public:
    const std::optional<QString>& de(const db::Connection& c, const QString& companhia) {
        if (m_lida && companhia == m_companhia) return m_razao;
        const QVariant razao = c.scalar(QStringLiteral("SELECT Razao FROM companhia WHERE Codigo = ? AND Razao <> '' "
                                                       "ORDER BY Cod_Comp LIMIT 1"),
                                        {companhia});
        m_razao = razao.isValid() && !razao.isNull() ? std::optional<QString>(razao.toString()) : std::nullopt;
        m_companhia = companhia;
        m_lida = true;
        return m_razao;
    }

private:
    bool m_lida = false;
    QString m_companhia;
    std::optional<QString> m_razao;
};

// The "RETIRADA PEDIDO" movement of the line at the current row of `rs`
// (read by consulta_linhas_entregues), for `qtde` on `data`, written
// through the stock ledger inside the caller's transaction.
qint64 escreve_movimento(db::Connection& c, const db::Recordset& rs, double qtde, const QDate& data,
                         const CarimboPedido& carimbo, RazaoDaCompanhia& razao) {
    auto tx = [&rs](int campo) { return db::texto_campo(rs, campo); };
    auto nu = [&rs](int campo) { return db::numero_campo(rs, campo); };
    stock_ledger::MovimentoDocumento m;
    m.status = QString::fromUtf8(kRetiradaPedido);
    m.pedido = tx(campo_entregue("VENDA"));
    m.movimento = m.pedido;
    m.familia = tx(campo_entregue("FAMILIA"));
    m.subfamilia = tx(campo_entregue("SUBFAMILIA"));
    m.companhia = tx(campo_entregue("COMPANHIA"));
    m.placa_veiculo = tx(campo_entregue("PLACA_VEICULO"));
    m.uf_veiculo = tx(campo_entregue("UF_VEICULO"));
    m.comissao = nu(campo_entregue("COMISSAO"));
    m.valorcomissao = nu(campo_entregue("VALORCOMISSAO"));
    m.vendedor_venda = tx(campo_entregue("VENDEDOR_VENDA"));
    m.data = data;
    m.origem = tx(campo_entregue("ORIGEM_VENDA"));
    m.razao_mov = razao.de(c, m.companhia);
    m.nota = nu(campo_entregue("NOTA"));
    m.produto = tx(campo_entregue("PRODUTO"));
    m.descricao = tx(campo_entregue("DESCRICAO"));
    m.observacao = tx(campo_entregue("OBSERVACAO"));
    m.unidade = tx(campo_entregue("UNIDADE"));
    m.qtde = qtde;
    m.preco = nu(campo_entregue("PRECO"));
    m.valor = m.preco * qtde;
    m.ipi = nu(campo_entregue("IPI"));
    m.ipi_valor = m.preco * qtde * m.ipi / 100;
    m.valor_c_ipi = m.ipi_valor + m.valor;
    m.icms = nu(campo_entregue("ICMS"));
    m.icms_valor = m.preco * qtde * m.icms / 100;
    m.natureza = tx(campo_entregue("NATUREZA"));
    m.cfop = tx(campo_entregue("CFOP"));
    m.transportadora = tx(campo_entregue("TRANSPORTADORA"));
    m.pesol = nu(campo_entregue("PESOL"));
    m.pesob = nu(campo_entregue("PESOB"));
    for (int i = 0; i < 6; ++i) {
        m.datas[i] = data_valida(rs.value(campo_entregue("DATAA") + i));
        m.valores[i] = numero_valido(rs.value(campo_entregue("VALORA") + i));
    }
    m.totalnota = nu(campo_entregue("TOTALNOTA"));
    m.outras_despesas = nu(campo_entregue("OUTRAS_DESPESAS"));
    m.frete = nu(campo_entregue("FRETE"));
    m.seguro = nu(campo_entregue("SEGURO"));
    m.tipofrete = tx(campo_entregue("TIPOFRETE"));
    m.quantidade = nu(campo_entregue("QUANTIDADE"));
    m.marca = tx(campo_entregue("MARCA"));
    m.especie = tx(campo_entregue("ESPECIE"));
    if (const QVariant custo = rs.value(kCampoCusto); custo.isValid()) {
        m.custo = db::numero_valor(custo);
        m.custo_total = *m.custo * qtde;
    }
    m.usuario = carimbo.usuario;
    m.data_usu = carimbo.data;
    m.hora_usu = carimbo.hora;
    return stock_ledger::inclui_movimento_documento(c, m);
}

} // namespace entrega_detalhe

using namespace entrega_detalhe;

bool sem_nota(const QVariant& nota) {
    if (nota.isNull()) return true;
    const QString t = nota.toString().trimmed();
    if (t.isEmpty()) return true;
    bool ok = false;
    const double n = texto::parseNumeroBr(t, &ok);
    return ok && n == 0;
}

double quantidade_entrega(const QString& texto) {
    bool ok = false;
    const double q = texto::parseNumeroBr(texto.trimmed(), &ok);
    if (!ok || !(q > 0)) throw std::invalid_argument(kQuantidadeEntregaInvalida);
    return q;
}

// The lines of one order are found through the index of its number: the
// unary + keeps the state and the customer (compared by their columns'
// collation all the same) from the planner's choice, which without
// statistics could take the customer's index and read every line of the
// customer's history.
bool pendente_sem_nota(const db::Connection& c, const QString& venda, const QString& companhia) {
    db::Recordset rs = c.open(QStringLiteral("SELECT NOTA FROM VENDA WHERE VENDA = ? AND +STATUS = 'PENDENTE' "
                                             "AND +COMPANHIA = ? ORDER BY ID_VENDA LIMIT 1"),
                              {venda, companhia});
    return !rs.Eof() && sem_nota(rs.value(QStringLiteral("NOTA")));
}

std::optional<qint64> carregar_movimento(db::Connection& c, qint64 id_venda, double qtde, const QString& data_texto,
                                         const CarimboPedido& carimbo) {
    db::Transaction t(c, sales::chave_vendas);
    static const QString consulta = consulta_linhas_entregues(QStringLiteral("ID_VENDA = ?"));
    const db::Recordset rs = c.open(consulta, {id_venda});
    if (rs.Eof()) {
        t.commit();
        return std::nullopt;
    }
    const QDate d = texto::le_data(data_texto.trimmed());
    RazaoDaCompanhia razao;
    const qint64 id = escreve_movimento(c, rs, qtde, d.isValid() ? d : carimbo.data, carimbo, razao);
    t.commit();
    return id;
}

int entrega_pedido(db::Connection& c, const QString& venda, const QString& companhia, const QDate& data,
                   const CarimboPedido& carimbo) {
    db::Transaction t(c, sales::chave_vendas);
    // Every column the movements copy is read here, once: inside the
    // transaction nothing else changes the lines, and the delivery of one
    // line changes no other.
    static const QString consulta = consulta_linhas_entregues(
        QStringLiteral("VENDA = ? AND +STATUS = 'PENDENTE' AND +COMPANHIA = ? ORDER BY ID_VENDA"));
    db::Recordset rs = c.open(consulta, {venda, companhia});
    const QDate data_movimento = data.isValid() ? data : carimbo.data;
    const QString entregue = QString::fromUtf8(kVendaEntregue);
    RazaoDaCompanhia razao;
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++n) {
        const LinhaAEntregar l = le_linha_a_entregar(rs);
        const double q = l.qtde - l.entregue;
        registers::entrega_venda(c, l.produto, q, std::max(q, 0.0), true, l.qtde, l.valor, data);
        escreve_movimento(c, rs, q, data_movimento, carimbo, razao);
    }
    // The lines read, delivered in one statement: the same lines (nothing
    // above writes them), one pass of the pending count's trigger each.
    if (n > 0)
        c.execute(sales::chave_vendas,
                  QStringLiteral("UPDATE VENDA SET STATUS = ?, QTDE_ENTREGUE = QTDE, DATA_ENTREGA = ? "
                                 "WHERE VENDA = ? AND +STATUS = 'PENDENTE' AND +COMPANHIA = ?"),
                  {entregue, data, venda, companhia});
    t.commit();
    return n;
}

SituacaoEntrega entrega_item(db::Connection& c, qint64 id_venda, const QString& companhia, double qtde,
                             const QDate& data, const CarimboPedido& carimbo) {
    if (!(qtde > 0)) throw std::invalid_argument(kQuantidadeEntregaInvalida);
    db::Transaction t(c, sales::chave_vendas);
    static const QString consulta =
        consulta_linhas_entregues(QStringLiteral("ID_VENDA = ? AND COMPANHIA = ? AND STATUS = 'PENDENTE'"));
    const db::Recordset rs = c.open(consulta, {id_venda, companhia});
    if (rs.Eof()) {
        t.commit();
        return SituacaoEntrega::NaoPendente;
    }
    const LinhaAEntregar l = le_linha_a_entregar(rs);
    const double resto_antes = std::max(l.qtde - l.entregue, 0.0);
    const bool completa = l.qtde - (qtde + l.entregue) <= 0;
    registers::entrega_venda(c, l.produto, qtde, std::min(qtde, resto_antes), completa, l.qtde, l.valor, data);
    RazaoDaCompanhia razao;
    escreve_movimento(c, rs, qtde, data.isValid() ? data : carimbo.data, carimbo, razao);
    if (completa)
        c.execute(sales::chave_vendas,
                  QStringLiteral("UPDATE VENDA SET QTDE_ENTREGUE = COALESCE(QTDE_ENTREGUE, 0) + ?, "
                                 "DATA_ENTREGA = ?, STATUS = ? WHERE ID_VENDA = ?"),
                  {qtde, data, QString::fromUtf8(kVendaEntregue), l.id});
    else
        c.execute(sales::chave_vendas,
                  QStringLiteral("UPDATE VENDA SET QTDE_ENTREGUE = COALESCE(QTDE_ENTREGUE, 0) + ?, "
                                 "DATA_ENTREGA = ? WHERE ID_VENDA = ?"),
                  {qtde, data, l.id});
    t.commit();
    return completa ? SituacaoEntrega::Entregue : SituacaoEntrega::Parcial;
}

bool cancela_item(db::Connection& c, qint64 id_venda) {
    db::Transaction t(c, sales::chave_vendas);
    db::Recordset rs = c.open(
        QStringLiteral("SELECT %1 FROM VENDA WHERE ID_VENDA = ? AND STATUS = 'PENDENTE'").arg(kColunasPendente),
        {id_venda});
    if (rs.Eof()) {
        t.commit();
        return false;
    }
    const LinhaAEntregar l = le_linha_a_entregar(rs);
    const bool mudou = c.execute(sales::chave_vendas,
        QStringLiteral("UPDATE VENDA SET STATUS = ? WHERE ID_VENDA = ? AND STATUS = 'PENDENTE'"),
                                 {QString::fromUtf8(kVendaCancelado), l.id}) > 0;
    if (mudou) devolve_pendente(c, l);
    t.commit();
    return mudou;
}

int cancela_pedido(db::Connection& c, const QString& venda) {
    db::Transaction t(c, sales::chave_vendas);
    QList<LinhaAEntregar> linhas;
    {
        // Through the order's number, never the index of every pending line.
        db::Recordset rs = c.open(
            QStringLiteral("SELECT %1 FROM VENDA WHERE VENDA = ? AND +STATUS = 'PENDENTE' ORDER BY ID_VENDA")
                .arg(kColunasPendente),
            {venda});
        for (; !rs.Eof(); rs.MoveNext()) linhas << le_linha_a_entregar(rs);
    }
    int n = 0;
    for (const LinhaAEntregar& l : linhas) {
        if (c.execute(sales::chave_vendas,
                      QStringLiteral("UPDATE VENDA SET STATUS = ? WHERE ID_VENDA = ? AND STATUS = 'PENDENTE'"),
                      {QString::fromUtf8(kVendaCancelado), l.id}) == 0)
            continue;
        devolve_pendente(c, l);
        ++n;
    }
    t.commit();
    return n;
}

} // namespace orv::sales
