/*
 * Turns the user's work rows into the confirmed lines of an order. confirma_pedido runs everything
 * in one transaction: it reads the rows, checks customer and discount, then for each row moves the
 * product's counters, works out the amounts with valores_confirmacao and inserts the line. After
 * the last insert it sums the order's lines back from VENDA and writes the totals on them. The
 * checks come before the first write, so a refused order leaves by an early return with nothing to
 * undo.
 */
#include "sales/regras/pedido_confirmacao.h"

#include "platform/db/campo_por_posicao.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "registers/regras/produtos.h"
#include "sales/regras/pedido_gravacao.h"
#include "sales/regras/chaves.h"

namespace orv::sales {

// Example with 3 units at 10,00, IPI 5, ICMS 18, commission 2 and a discount of 10: price 9,00,
// value 27,00, IPI 1,35, value with IPI 28,35 and commission 0,54, while ICMS is 5,40 because it
// is taken on the full 30,00. Without a discount the row's stored IPI and ICMS amounts are copied,
// not worked out again.
ValoresLinha valores_confirmacao(const ItemTrabalho& w, double desconto) {
    ValoresLinha v;
    v.preco_cheio = w.preco;
    v.valor_cheio = w.valor;
    if (desconto == 0) {
        v.preco = w.preco;
        v.valor = w.valor;
        v.ipi_valor = w.ipi_valor;
        v.valor_c_ipi = w.valor_c_ipi;
        v.icms_valor = w.icms_valor;
    } else {
        // The unit price is rounded before it is multiplied, so that the line's value agrees with
        // the price stored beside it. 100 units at 0,99 less 5% give 0,94 each and 94,00 in all;
        // discounting the total instead would give 94,05.
        v.preco = texto::centavos(w.preco * (1 - desconto / 100));
        v.valor = texto::centavos(w.qtde * v.preco);
        v.ipi_valor = w.ipi / 100 * v.valor;
        v.valor_c_ipi = (w.ipi / 100 + 1) * v.valor;
        v.icms_valor = w.icms / 100 * (w.qtde * w.preco);
    }
    v.valorcomissao = w.comissao / 100 * v.valor;
    return v;
}

QString mensagem_sem_itens() {
    return QStringLiteral("Não há pedido à ser confirmado.");
}

namespace {

// The INSERT of a confirmed line: every line gives the same columns, in
// this order, so its text is built once.
const InsercaoVenda& insercao_confirmacao() {
    // Built on the first call and reused by later confirmations. The 33 names here and the 33
    // values bound in confirma_pedido match by position alone: a column added, removed or moved on
    // one side needs the same change on the other, or values land in the wrong columns.
    static const InsercaoVenda insercao(QStringList{
        QStringLiteral("STATUS"), QStringLiteral("VENDA"), QStringLiteral("PEDIDO_CLIENTE"), QStringLiteral("FAMILIA"),
        QStringLiteral("SUBFAMILIA"), QStringLiteral("COMPANHIA"), QStringLiteral("DESCONTO"), QStringLiteral("DATA"),
        QStringLiteral("DATA_ENTREGA"), QStringLiteral("NOTA"), QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("UNIDADE"), QStringLiteral("OBSERVACAO"), QStringLiteral("QTDE"), QStringLiteral("PRECO_CHEIO"),
        QStringLiteral("VALOR_CHEIO"), QStringLiteral("PRECO"), QStringLiteral("VALOR"), QStringLiteral("IPI"),
        QStringLiteral("ICMS"), QStringLiteral("IPI_VALOR"), QStringLiteral("VALOR_C_IPI"), QStringLiteral("ICMS_VALOR"),
        QStringLiteral("COMISSAO"), QStringLiteral("VALORCOMISSAO"), QStringLiteral("PESOL"), QStringLiteral("PESOB"),
        QStringLiteral("TIPO_PRO"), QStringLiteral("VENDEDOR_VENDA"), QStringLiteral("Usuario"),
        QStringLiteral("Data_Usu"), QStringLiteral("Hora_Usu")});
    return insercao;
}

} // namespace

ConfirmacaoPedido confirma_pedido(db::Connection& c, const QString& usuario, const CabecalhoPedido& cab,
                                  const CarimboPedido& carimbo) {
    ConfirmacaoPedido r;
    const QString venda = cab.venda.trimmed();
    db::Transaction t(c, sales::chave_vendas);
    // Read inside the transaction, together with each line's product key and weights. Just the
    // fields marked for the confirmation in kCamposItem are filled; the others hold their defaults
    // here.
    const QList<ItemTrabalho> itens = itens_a_confirmar(c, usuario);
    if (itens.isEmpty()) {
        r.situacao = SituacaoConfirmacao::SemItens;
        return r;
    }
    // The assignment inside the condition is intended: it keeps the failure for the caller and
    // tests whether there is one. The same form is used for the discount below.
    if ((r.falha = confere_cliente(c, cab.companhia))) {
        r.situacao = SituacaoConfirmacao::FalhaCliente;
        return r;
    }
    if ((r.falha = confere_desconto(cab.desconto))) {
        r.situacao = SituacaoConfirmacao::FalhaDesconto;
        return r;
    }
    // An empty or unreadable discount counts as 0, so the rows' own amounts are used. An
    // unreadable invoice number or date becomes an unset value instead.
    const double desconto = numero_ou_zero(cab.desconto);
    const auto nota = numero_campo(cab.nota);
    const auto data_cab = data_campo(cab.data);
    const auto entrega_cab = data_campo(cab.entrega);
    const auto data = [](const std::optional<QDate>& d) { return d ? QVariant(*d) : QVariant(); };

    const InsercaoVenda& insercao = insercao_confirmacao();
    const QString pendente = QStringLiteral("PENDENTE");
    const QString observacao = cab.observacao.trimmed();
    const QVariant nota_linha = nota ? QVariant(*nota) : QVariant();
    for (const ItemTrabalho& w : itens) {
        double peso_l = 0, peso_b = 0;
        // The product came with the line, found by the code as stored; a
        // code with blanks around it (or none) is looked up trimmed.
        const QString produto = w.produto.trimmed();
        // The join compared the code as stored, so its answer, "no product" included, holds just
        // when trimming changes nothing. That spares a query per line in the usual case; the other
        // codes are looked up again by their trimmed form.
        const std::optional<registers::PesosProduto> pesos =
            !produto.isEmpty() && produto == w.produto
                ? (w.cod_prod ? std::optional(registers::PesosProduto{*w.cod_prod, w.peso_l, w.peso_b}) : std::nullopt)
                : registers::pesos_produto(c, produto);
        if (const auto& p = pesos) {
            peso_l = p->peso_l;
            peso_b = p->peso_b;
            // Moved once per work row, so a product that appears in two rows of 3 and 5 units
            // moves by 8 in all. It runs in the same transaction as the insert, which keeps
            // counters and lines in step if a later row fails.
            registers::move_pendente_venda(c, p->cod_prod, w.qtde);
        }
        const ValoresLinha v = valores_confirmacao(w, desconto);
        // The values follow the column order of insercao_confirmacao. The weights are quantity
        // times the product's present weights, not the PESOL saved in the work row, and they are 0
        // when no product was found.
        insercao.insere(c, db::Params{pendente,
                                      venda,
                                      cab.pedido_cliente,
                                      w.familia.trimmed(),
                                      w.subfamilia.trimmed(),
                                      cab.companhia,
                                      desconto,
                                      w.data ? *w.data : data_cab ? *data_cab : carimbo.data,
                                      data(w.data_entrega ? w.data_entrega : entrega_cab),
                                      nota_linha,
                                      produto,
                                      w.descricao.trimmed(),
                                      w.unidade.trimmed(),
                                      observacao,
                                      w.qtde,
                                      v.preco_cheio,
                                      v.valor_cheio,
                                      v.preco,
                                      v.valor,
                                      w.ipi,
                                      w.icms,
                                      v.ipi_valor,
                                      v.valor_c_ipi,
                                      v.icms_valor,
                                      w.comissao,
                                      v.valorcomissao,
                                      w.qtde * peso_l,
                                      w.qtde * peso_b,
                                      QStringLiteral("P"),
                                      cab.vendedor,
                                      carimbo.usuario,
                                      carimbo.data,
                                      carimbo.hora});
        ++r.linhas;
    }

    // The order's totals on every line of its number, whatever its state;
    // each line counts at its value to the cent, as the invoice charges it.
    for (db::Recordset rs = c.open(QStringLiteral("SELECT VALOR_C_IPI, VALORCOMISSAO FROM VENDA WHERE VENDA = ?"),
                                   {venda});
         !rs.Eof(); rs.MoveNext()) {
        // Rounding each line before adding matters: two lines of 10,004 give 20,00, while their
        // plain sum of 20,008 would round to 20,01. The commission is added without rounding.
        r.totalnota += texto::centavos(db::numero_campo(rs, 0));
        r.valor_tot_comissao += db::numero_campo(rs, 1);
    }
    // Has to follow the inserts, since the sums are read back from the table and include the new
    // lines as well as any already stored under this number.
    c.execute(sales::chave_vendas,
              QStringLiteral("UPDATE VENDA SET VALOR_TOT_COMISSAO = ?, TOTALNOTA = ? WHERE VENDA = ?"),
              {r.valor_tot_comissao, r.totalnota, venda});
    t.commit();
    return r;
}

} // namespace orv::sales
