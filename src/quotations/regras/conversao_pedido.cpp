/*
 * Copies a quotation's pending lines into the sales order and closes them, as one unit of work.
 * Each line read goes through two other owners' rules, the product's stock booking and the order
 * line's insert, before the quotation's own state changes. The argument checks run first, so a
 * refused call opens no transaction.
 */
#include "quotations/regras/conversao_pedido.h"

#include <stdexcept>
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "quotations/regras/orcamento.h"
#include "registers/regras/produtos.h"
#include "sales/regras/venda.h"
#include "quotations/regras/chaves.h"

namespace orv::quotations {

ResultadoConversao converte_em_pedido(db::Connection& c, const PedidoDoOrcamento& p) {
    if (p.orcamento.trimmed().isEmpty()) throw std::invalid_argument("número do orçamento vazio");
    if (p.venda < 1) throw std::invalid_argument("número do pedido inválido");

    ResultadoConversao r;
    db::Transaction t(c, quotations::chave_orcamentos);
    const ConsultaOrcamentos q = consulta_pendentes_com_cliente(p.orcamento);
    db::Recordset rs = c.open(q.sql, q.params);
    // Leaves without commit; both counts in the answer stay 0.
    if (rs.Eof()) return r;   // nothing pending any more, or no registered customer

    // The joined row also carries the customer's columns, so each name is qualified with ORCAMENTO
    // to read the quotation's own value.
    const auto texto = [&rs](const char* col) { return rs.text(QLatin1String(col)).trimmed(); };
    const auto numero = [&rs](const char* col) { return rs.number(QLatin1String(col)); };
    for (; !rs.Eof(); rs.MoveNext()) {
        const double qtde = numero("ORCAMENTO.QTDE");
        registers::move_pendente_venda(c, texto("ORCAMENTO.PRODUTO"), qtde);

        // The seller's name as typed (not trimmed); the register is looked up
        // by the trimmed code.
        const QString vendedor = rs.text(QStringLiteral("ORCAMENTO.VENDEDOR"));
        QVariant comissao, valorcomissao;
        // COALESCE turns a Null commission into 0, so an invalid answer can only mean that no such
        // seller is registered; both commission columns then stay Null. A rate of 2,5 on a line of
        // 1000,00 stores 25,00.
        const QVariant taxa = c.scalar(QStringLiteral("SELECT COALESCE(COMISSAO, 0) FROM vendedor WHERE VENDEDOR = ?"),
                                       {vendedor.trimmed()});
        if (taxa.isValid()) {
            comissao = taxa.toDouble();
            valorcomissao = texto::centavos(numero("ORCAMENTO.VALORCOMDESCONTO") * taxa.toDouble() / 100.0);
        }
        // Only a Null type becomes "P"; an empty text is passed on empty.
        const QString tipo = rs.isNull(QStringLiteral("ORCAMENTO.TIPO_PROD")) ? QStringLiteral("P")
                                                                               : texto("ORCAMENTO.TIPO_PROD");
        sales::inclui_linha_do_orcamento(c,
                  {QString::fromUtf8(kPendente), p.venda, texto("ORCAMENTO.FAMILIA"), texto("ORCAMENTO.SUBFAMILIA"),
                   tipo, texto("ORCAMENTO.COMPANHIA"), p.data, texto("ORCAMENTO.CONDENTREGA"),
                   p.entrega ? QVariant(*p.entrega) : QVariant(), texto("ORCAMENTO.TRANSPORTADORA"),
                   numero("ORCAMENTO.pesol"), numero("ORCAMENTO.pesob"), texto("ORCAMENTO.ORIGEM_ORCAMENTO"),
                   texto("ORCAMENTO.ORCAMENTO"), texto("ORCAMENTO.PRODUTO"), texto("ORCAMENTO.DESCRICAO"),
                   texto("ORCAMENTO.observacao"), qtde, numero("ORCAMENTO.PRECODESCONTO"), texto("ORCAMENTO.UNIDADE"),
                   numero("ORCAMENTO.VALORCOMDESCONTO"), numero("ORCAMENTO.VALORCOMIPIDESCONTO"),
                   numero("ORCAMENTO.ipi"), numero("ORCAMENTO.ipi_valor"), numero("ORCAMENTO.icms"),
                   numero("ORCAMENTO.icms_valor"), numero("ORCAMENTO.TOTALNOTA"), numero("ORCAMENTO.ISS"), vendedor,
                   comissao, valorcomissao, p.usuario, p.data, p.hora.toString(QStringLiteral("HH:mm:ss"))});
        ++r.linhas;
    }
    // Runs after the loop, because the lines are found by their pending state, and inside the same
    // transaction, so a failure here also undoes the order lines and the stock bookings.
    r.confirmadas = c.execute(quotations::chave_orcamentos,
                              QStringLiteral("UPDATE ORCAMENTO SET STATUS = ? WHERE ORCAMENTO = ? AND STATUS = ?"),
                              {QString::fromUtf8(kConfirmado), p.orcamento, QString::fromUtf8(kPendente)});
    t.commit();
    return r;
}

} // namespace orv::quotations
