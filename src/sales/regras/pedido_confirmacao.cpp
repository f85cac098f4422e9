#include "sales/regras/pedido_confirmacao.h"

#include "platform/db/campo_por_posicao.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "registers/regras/produtos.h"
#include "sales/regras/pedido_gravacao.h"

namespace orv::sales {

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

ConfirmacaoPedido confirma_pedido(db::Connection& c, const QString& usuario, const CabecalhoPedido& cab,
                                  const CarimboPedido& carimbo) {
    ConfirmacaoPedido r;
    const QString venda = cab.venda.trimmed();
    db::Transaction t(c);
    const QList<ItemTrabalho> itens = itens_trabalho(c, usuario);
    if (itens.isEmpty()) {
        r.situacao = SituacaoConfirmacao::SemItens;
        return r;
    }
    if ((r.falha = confere_cliente(c, cab.companhia))) {
        r.situacao = SituacaoConfirmacao::FalhaCliente;
        return r;
    }
    if ((r.falha = confere_desconto(cab.desconto))) {
        r.situacao = SituacaoConfirmacao::FalhaDesconto;
        return r;
    }
    const double desconto = numero_ou_zero(cab.desconto);
    const auto nota = numero_campo(cab.nota);
    const auto data_cab = data_campo(cab.data);
    const auto entrega_cab = data_campo(cab.entrega);
    const auto data = [](const std::optional<QDate>& d) { return d ? QVariant(*d) : QVariant(); };

    // Every line gives the same columns: the INSERT's text is built once.
    std::optional<InsercaoVenda> insercao;
    for (const ItemTrabalho& w : itens) {
        double peso_l = 0, peso_b = 0;
        if (const auto p = registers::pesos_produto(c, w.produto.trimmed())) {
            peso_l = p->peso_l;
            peso_b = p->peso_b;
            registers::move_pendente_venda(c, p->cod_prod, w.qtde);
        }
        const ValoresLinha v = valores_confirmacao(w, desconto);
        const ColunasVenda linha{
            {QStringLiteral("STATUS"), QStringLiteral("PENDENTE")},
            {QStringLiteral("VENDA"), venda},
            {QStringLiteral("PEDIDO_CLIENTE"), cab.pedido_cliente},
            {QStringLiteral("FAMILIA"), w.familia.trimmed()},
            {QStringLiteral("SUBFAMILIA"), w.subfamilia.trimmed()},
            {QStringLiteral("COMPANHIA"), cab.companhia},
            {QStringLiteral("DESCONTO"), desconto},
            {QStringLiteral("DATA"), w.data ? *w.data : data_cab ? *data_cab : carimbo.data},
            {QStringLiteral("DATA_ENTREGA"), data(w.data_entrega ? w.data_entrega : entrega_cab)},
            {QStringLiteral("NOTA"), nota ? QVariant(*nota) : QVariant()},
            {QStringLiteral("PRODUTO"), w.produto.trimmed()},
            {QStringLiteral("DESCRICAO"), w.descricao.trimmed()},
            {QStringLiteral("UNIDADE"), w.unidade.trimmed()},
            {QStringLiteral("OBSERVACAO"), cab.observacao.trimmed()},
            {QStringLiteral("QTDE"), w.qtde},
            {QStringLiteral("PRECO_CHEIO"), v.preco_cheio},
            {QStringLiteral("VALOR_CHEIO"), v.valor_cheio},
            {QStringLiteral("PRECO"), v.preco},
            {QStringLiteral("VALOR"), v.valor},
            {QStringLiteral("IPI"), w.ipi},
            {QStringLiteral("ICMS"), w.icms},
            {QStringLiteral("IPI_VALOR"), v.ipi_valor},
            {QStringLiteral("VALOR_C_IPI"), v.valor_c_ipi},
            {QStringLiteral("ICMS_VALOR"), v.icms_valor},
            {QStringLiteral("COMISSAO"), w.comissao},
            {QStringLiteral("VALORCOMISSAO"), v.valorcomissao},
            {QStringLiteral("PESOL"), w.qtde * peso_l},
            {QStringLiteral("PESOB"), w.qtde * peso_b},
            {QStringLiteral("TIPO_PRO"), QStringLiteral("P")},
            {QStringLiteral("VENDEDOR_VENDA"), cab.vendedor},
            {QStringLiteral("Usuario"), carimbo.usuario},
            {QStringLiteral("Data_Usu"), carimbo.data},
            {QStringLiteral("Hora_Usu"), carimbo.hora},
        };
        if (!insercao) insercao.emplace(linha);
        insercao->insere(c, linha);
        ++r.linhas;
    }

    // The order's totals on every line of its number, whatever its state;
    // each line counts at its value to the cent, as the invoice charges it.
    for (db::Recordset rs = c.open(QStringLiteral("SELECT VALOR_C_IPI, VALORCOMISSAO FROM VENDA WHERE VENDA = ?"),
                                   {venda});
         !rs.Eof(); rs.MoveNext()) {
        r.totalnota += texto::centavos(db::numero_campo(rs, 0));
        r.valor_tot_comissao += db::numero_campo(rs, 1);
    }
    c.execute(QStringLiteral("UPDATE VENDA SET VALOR_TOT_COMISSAO = ?, TOTALNOTA = ? WHERE VENDA = ?"),
              {r.valor_tot_comissao, r.totalnota, venda});
    t.commit();
    return r;
}

} // namespace orv::sales
