/*
 * Loads an order's lines from VENDA for the sale invoice and writes the invoice's columns back to
 * them. linhas_nota and pedido_contas are plain reads. confirma_nota holds the whole confirmation:
 * it opens the transaction, settles the invoice number, writes the receivables if given, then
 * hands the same number to grava_colunas_nota, which opens no transaction of its own and relies on
 * its caller's. The read leaves out cancelled lines and unregistered customers, while the update
 * goes by order number alone and so reaches those lines too.
 */
#include "sales/regras/nota_venda.h"

#include <stdexcept>
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "notas/regras/numero_nota.h"
#include "sales/regras/chaves.h"

namespace orv::sales {

namespace {

// Suffix of the installment columns by slot: slot 0 is DATAA and VALORA, slot 5 is DATAF and
// VALORF. The order must stay that of the column lists in linhas_nota, or a slot would be saved
// under one letter and loaded from another.
const char* const kNotaLetras[6] = {"A", "B", "C", "D", "E", "F"};

double notavenda_numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The driver may hand the column over as a date or as text; a real date is taken as it is and just
// the rest goes through the text reader. Null gives an invalid QDate, which stands for an empty
// slot.
QDate notavenda_data(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return texto::le_data(v.toString());
}

} // namespace

QList<LinhaPedidoNota> linhas_nota(const db::Connection& c, const QString& pedido, bool carga) {
    // COALESCE on STATUS keeps the lines whose status is Null: NULL <> 'CANCELADO' is unknown in
    // SQL and would drop them. The subquery counts the products registered under the line's
    // trimmed code, so the load can tell a service without one more query per line.
    db::Recordset rs = c.open(
        QStringLiteral("SELECT v.*, (SELECT COUNT(*) FROM produtos p WHERE p.codigo = TRIM(COALESCE(v.PRODUTO, ''))) "
                       "AS notavenda_produto FROM VENDA v JOIN companhia ON companhia.CODIGO = v.COMPANHIA "
                       "WHERE v.VENDA = ? AND UPPER(COALESCE(v.STATUS, '')) <> 'CANCELADO' ORDER BY v.ID_VENDA"),
        {pedido});
    QList<LinhaPedidoNota> r;
    const QString colunas_data[6] = {"DATAA", "DATAB", "DATAC", "DATAD", "DATAE", "DATAF"};
    const QString colunas_valor[6] = {"VALORA", "VALORB", "VALORC", "VALORD", "VALORE", "VALORF"};
    for (; !rs.Eof(); rs.MoveNext()) {
        LinhaPedidoNota l;
        l.calculo.icms = notavenda_numero(rs.value("ICMS"));
        l.calculo.valor = notavenda_numero(rs.value("VALOR"));
        l.calculo.iss = notavenda_numero(rs.value("ISS"));
        l.calculo.pesol = notavenda_numero(rs.value("PESOL"));
        l.produto = rs.value("PRODUTO").toString();
        l.tipo_pro = rs.value("TIPO_PRO").toString();
        // The two modes can disagree on one line: with TIPO_PRO "P" and a code that is not in the
        // product register, it is a service on load and a product in a recomputation.
        l.calculo.servico = carga ? rs.value("notavenda_produto").toInt() == 0 : l.tipo_pro.toUpper() == QStringLiteral("S");
        l.natureza = rs.value("NATUREZA").toString();
        l.cfop = rs.value("CFOP").toString();
        l.companhia = rs.value("COMPANHIA").toString();
        l.transportadora = rs.value("TRANSPORTADORA").toString();
        const QVariant tf = rs.value("TIPOFRETE");
        // Null alone becomes "1"; an empty text stored in the column stays empty.
        l.tipofrete = tf.isNull() ? QStringLiteral("1") : tf.toString();
        l.frete = notavenda_numero(rs.value("FRETE"));
        l.seguro = notavenda_numero(rs.value("SEGURO"));
        l.outras = notavenda_numero(rs.value("OUTRAS_DESPESAS"));
        l.quantidade = notavenda_numero(rs.value("QUANTIDADE"));
        l.marca = rs.value("MARCA").toString();
        l.especie = rs.value("ESPECIE").toString();
        l.pedido_cliente = rs.value("PEDIDO_CLIENTE").toString();
        for (int i = 0; i < 6; ++i) {
            l.datas[size_t(i)] = notavenda_data(rs.value(colunas_data[i]));
            l.valores[size_t(i)] = notavenda_numero(rs.value(colunas_valor[i]));
        }
        r << l;
    }
    return r;
}

std::optional<PedidoContas> pedido_contas(const db::Connection& c, const QString& pedido) {
    // Cancelled lines are not filtered out here, so the lowest ID_VENDA of the order answers
    // whatever its status. The values below are read by position and depend on the order of this
    // column list.
    db::Recordset rs = c.open(QStringLiteral("SELECT COMPANHIA, ORIGEM_VENDA, VENDEDOR_VENDA, COMISSAO FROM VENDA "
                                             "WHERE VENDA = ? ORDER BY ID_VENDA"),
                              {pedido.trimmed()});
    if (rs.Eof()) return std::nullopt;
    return PedidoContas{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                        notavenda_numero(rs.value(3))};
}

// Builds the SET list and the bound values side by side: 20 fixed columns, then 12 for the six
// installment slots, then the order number for the WHERE, 33 values in all. Placeholders are
// matched by position, so a column added to one list must be added at the same place in the other.
// The amount texts are converted before the UPDATE runs, so a refused text throws with no line
// touched.
int grava_colunas_nota(db::Connection& c, const DadosNotaVenda& d, const QVariant& nota) {
    const QString pedido = d.pedido.trimmed();
    db::Params p{d.placa.trimmed(),
                 d.uf.trimmed(),
                 d.data_hoje,
                 d.natureza,
                 nota,
                 d.percentual_base_comissao,
                 d.cfop,
                 d.transportadora,
                 texto::numero_campo(d.base_calculo, "Base Calc."),
                 texto::numero_campo(d.outras, "Outras Desp."),
                 texto::numero_campo(d.frete, "Frete"),
                 texto::numero_campo(d.seguro, "Seguro"),
                 d.tipofrete,
                 texto::numero_campo(d.total, "Total Nota"),
                 texto::numero_campo(d.produtos, "Produtos"),
                 texto::numero_campo(d.quantidade, "Qtde."),
                 texto::numero_campo(d.ipi, "IPI"),
                 texto::numero_campo(d.icms, "Icms"),
                 d.marca,
                 d.especie};
    QString sets = QStringLiteral(
        "PLACA_VEICULO = ?, UF_VEICULO = ?, datanota = ?, NATUREZA = ?, NOTA = ?, base_comissao = ?, CFOP = ?, "
        "TRANSPORTADORA = ?, BASE_CALCULO = ?, OUTRAS_DESPESAS = ?, FRETE = ?, SEGURO = ?, TIPOFRETE = ?, "
        "TOTALNOTA = ?, TOTALPRODUTO = ?, QUANTIDADE = ?, TOTAL_IPI = ?, TOTAL_ICMS = ?, MARCA = ?, ESPECIE = ?");
    // Every slot is written even when it is empty, so that an installment left from an earlier
    // confirmation is overwritten with Null.
    for (int i = 0; i < 6; ++i) {
        const QString& texto_data = d.datas[size_t(i)];
        // An underscore is what an input mask leaves for a digit not typed; such a text counts as
        // no date and is not parsed.
        const QDate data = texto_data.contains(QLatin1Char('_')) ? QDate() : texto::le_data(texto_data);
        bool ok = false;
        const double valor = texto::parseNumeroBr(d.valores[size_t(i)], &ok);
        sets += QStringLiteral(", DATA%1 = ?, VALOR%1 = ?").arg(QLatin1String(kNotaLetras[i]));
        // Date and value are judged apart: a slot with a valid date and an unreadable amount keeps
        // the date and stores Null for the amount.
        p << (data.isValid() ? QVariant(data) : QVariant()) << (ok ? QVariant(valor) : QVariant());
    }
    p << pedido;
    return c.execute(sales::chave_vendas,
                     QStringLiteral("UPDATE VENDA SET ") + sets + QStringLiteral(" WHERE VENDA = ?"), p);
}

// Blanks around the number are dropped, so " 123 " gives 123. A text such as "12,5", or a number
// too large for 64 bits, fails the conversion and throws.
std::optional<qint64> numero_digitado_nota(const QString& texto) {
    if (texto.trimmed().isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok) throw std::invalid_argument("O número da nota deve ser numérico.");
    return n;
}

ResultadoConfirmaNota confirma_nota(db::Connection& c, const DadosNotaVenda& d,
                  const std::optional<std::pair<notas::ChavesContasNota, notas::ContasNota>>& contas) {
    // Read before the transaction opens, so a malformed number stops the confirmation before the
    // database is touched.
    const std::optional<qint64> digitado = numero_digitado_nota(d.nota);
    db::Transaction t(c, sales::chave_vendas);
    ResultadoConfirmaNota r;
    // Read again inside the transaction: only a number issued to this order
    // is recorded, on its lines and on its receivables alike.
    r.nota = notas::numero_nota_emitido(c, {notas::DocumentoNota::Venda, d.pedido.trimmed(), {}, {}, {}}, digitado);
    if (contas) {
        // The caller's receivables are const, so a copy takes the settled number. Whatever number
        // the caller had put there is replaced, or emptied when the order has none, which keeps
        // receivables and order lines on the same number.
        notas::ContasNota k = contas->second;
        k.nota = r.nota ? QString::number(*r.nota) : QString();
        r.contas = notas::grava_contas_nota(c, contas->first, k);
    }
    r.linhas = grava_colunas_nota(c, d, r.nota ? QVariant(*r.nota) : QVariant());
    t.commit();
    return r;
}

QString mensagem_nota_nao_gravada(qint64 digitado, std::optional<qint64> gravado) {
    // Each arg fills the lowest placeholder still open, so the typed number has to be given before
    // the recorded one.
    if (gravado)
        return QStringLiteral("A nota %1 não foi emitida para este pedido: o pedido continua com a nota %2.")
            .arg(digitado)
            .arg(*gravado);
    return QStringLiteral("A nota %1 não foi emitida para este pedido: o pedido fica sem número de nota até que "
                          "a nota seja impressa ou a NF-e gerada.")
        .arg(digitado);
}

} // namespace orv::sales
