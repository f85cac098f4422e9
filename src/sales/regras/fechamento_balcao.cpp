/*
 * Closes a counter sale by checking it and then posting its movements, cash-register totals and
 * receivable under one transaction, with nothing kept when it returns before the commit. A work
 * table carries the lines between the steps: its discounted values are first brought into step
 * with the total, then read, posted and deleted, in that order. The checks serve both the caller's
 * early test and the closing, which repeats them inside its transaction. Other functions prepare
 * the same table for the receipt or turn the panel's typed texts into discount and change figures.
 */
#include "sales/regras/fechamento_balcao.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "finance/regras/cartoes.h"
#include "finance/regras/caixas.h"
#include "finance/regras/fechamentos.h"
#include "finance/regras/receber.h"
#include "platform/db/campo_por_posicao.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "registers/regras/estoque_produto.h"
#include "registers/regras/produtos.h"
#include "registers/regras/vendedor.h"
#include "sales/regras/balcao.h"
#include "settings/regras/preferencias.h"
#include "stock_ledger/regras/linhas_movimento.h"
#include "sales/regras/chaves.h"

namespace orv::sales {

namespace fechamento_balcao_detalhe {

const char* const kRetiradaBalcao = "RETIRADA BALCÃO";

// Also reads back amounts that formata has just written, so both must keep the same number form.
double numero_fechamento(const QString& t) {
    return texto::parseNumeroBr(t);
}

// The names the receivable needs, in the order they are resolved.
settings::PadroesLancamento nomes_receber(const VendaBalcao& v) {
    settings::PadroesLancamento n;
    n.caixa = v.caixa_padrao;
    n.categoria = v.categoria_padrao;
    n.subcategoria = v.subcategoria_padrao;
    n.origem = v.origem_padrao;
    n.documento = finance::texto_forma(v.forma);
    n.companhia = v.companhia;
    return n;
}

// The message that names the first name not registered.
QString mensagem_falta(const settings::ResolucaoLancamento& r, const VendaBalcao& v) {
    const QString fim_o = QStringLiteral(" não cadastrado, não foi possível gerar conta.");
    const QString fim_a = QStringLiteral(" não cadastrada, não foi possível gerar conta.");
    switch (r.falta) {
    case settings::ItemLancamento::Caixa: return QStringLiteral("Caixa ") + v.caixa_padrao + fim_o;
    case settings::ItemLancamento::Companhia: return QStringLiteral("Companhia ") + v.companhia + fim_a;
    case settings::ItemLancamento::Origem: return QStringLiteral("Origem ") + v.origem_padrao + fim_a;
    case settings::ItemLancamento::Categoria:
        return QStringLiteral("Categoria ") + v.categoria_padrao + QStringLiteral(" com a SubCategoria ") +
               v.subcategoria_padrao + fim_a;
    case settings::ItemLancamento::Documento:
    case settings::ItemLancamento::Nenhum: break;
    }
    return QStringLiteral("Documento não cadastrado, não foi possível gerar conta.");
}

// The checks, answering the keys of the receivable when one is due.
struct ConferenciaFechamento {
    // When this is set the closing must stop, and chaves stays empty. With neither set, the sale
    // may close and simply leaves no receivable.
    std::optional<QString> recusa;
    qint64 abertura = 0;
    std::optional<settings::ChavesLancamento> chaves;
};

// `total`: the total is checked against the lines too (the closing's own
// spread checks it inside its transaction).
ConferenciaFechamento confere(const db::Connection& c, const VendaBalcao& v, bool total) {
    // The first failing check decides, in the order cash register, total, names; later ones are
    // not run.
    ConferenciaFechamento r;
    const auto ab = finance::le_caixa_aberto(c, v.usuario);
    if (!ab) {
        r.recusa = QStringLiteral("O Caixa não está aberto.");
        return r;
    }
    r.abertura = ab->abertura;
    if (total) {
        // Falls back to the login name when dono_tabela is empty. fecha_venda_balcao builds the
        // name by the same rule; if the two differed, the check would look at another table than
        // the one posted.
        const QString tabela = tabela_balcao(v.dono_tabela.isEmpty() ? v.usuario : v.dono_tabela, v.caixa_atual);
        if ((r.recusa = confere_total_balcao(c, tabela, v.total))) return r;
    }
    // A cash sale, or one the installment dialog has posted, ends here with chaves empty, so a
    // missing default name cannot block it.
    if (!gera_receber_balcao(v)) return r;
    const settings::ResolucaoLancamento res = settings::resolve_padroes(c, nomes_receber(v));
    if (!res.ok) r.recusa = mensagem_falta(res, v);
    else r.chaves = res.chaves;
    return r;
}

// One work-table line as it is posted: preco, valor and valor_c_ipi hold the discounted figures.
// vista() takes preco_lista instead, because the spread adjusts the discounted ones before the
// comparison with the window's lines.
struct LinhaFechamento {
    QString familia, subfamilia, produto, descricao, unidade;
    double qtde = 0, preco = 0, valor = 0, ipi = 0, valor_c_ipi = 0, icms = 0, pesol = 0;
    double preco_lista = 0;   // PRECO: the line's price as the window showed it
    qint64 id = 0;            // ID_BALCAO
    std::optional<double> custo;   // the product's (registers::le_custo_produto)
    LinhaVistaBalcao vista() const { return {id, produto, qtde, preco_lista, ipi}; }
};

// Reads the lines into memory, newest first. The window's lines are compared by position, so they
// must come in this same order.
QList<LinhaFechamento> le_linhas(const db::Connection& c, const QString& tabela) {
    QList<LinhaFechamento> r;
    // Each line's product cost comes with it (the closing changes no cost).
    db::Recordset rs = c.open(QStringLiteral("SELECT FAMILIA, SUBFAMILIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, "
                                             "PRECODESCONTO, VALORCOMDESCONTO, IPI, VALORCOMIPIDESCONTO, ICMS, PESOL, PRECO, ID_BALCAO, "
                                             "%2 FROM %1 ORDER BY ID_BALCAO DESC, PRODUTO")
                                  .arg(tabela, registers::expressao_custo_produto(tabela + QStringLiteral(".PRODUTO"))));
    // Each column read by its place in the query.
    const auto t = [&rs](int i) { return db::texto_campo(rs, i); };
    const auto n = [&rs](int i) { return db::numero_campo(rs, i); };
    for (; !rs.Eof(); rs.MoveNext()) {
        // An invalid cost becomes nullopt, not 0, which leaves the movement without a cost instead
        // of with a cost of zero.
        const QVariant custo = rs.value(14);
        // The braces fill LinhaFechamento by declaration order, so the query's columns, these
        // indexes and the struct's fields must change together; swapping two numeric columns would
        // still compile.
        r.push_back({t(0).trimmed(), t(1).trimmed(), t(2), t(3), t(4), n(5), n(6), n(7), n(8), n(9), n(10), n(11), n(12),
                     rs.value(13).toLongLong(),
                     custo.isValid() ? std::optional<double>(db::numero_valor(custo)) : std::nullopt});
    }
    return r;
}

qint64 lanca_receber(db::Connection& c, const VendaBalcao& v, const settings::ChavesLancamento& k) {
    finance::ReceberGerado r;
    const QDate venc = texto::le_data(v.vencimento.trimmed());
    r.vencimento = venc.isValid() ? venc : v.data_hoje;
    r.emissao = v.data_hoje;
    r.cod_comp = k.cod_comp;
    r.cod_caixa = k.cod_caixa;
    r.documento = k.cod_documento;
    r.cod_origem = k.cod_origem;
    r.cod_categ = k.cod_categ;
    r.valor = v.total;
    r.valor_original = v.total;
    r.pedido = v.pedido;
    r.obs_conta = v.observacao;
    r.carimbo = {v.usuario, v.data_hoje, v.hora};
    if (v.forma == FormaBalcao::Cheque) r.num_cheque = v.num_cheque;
    if (cartao_balcao(v.forma) && !v.cartao.isEmpty()) {
        // The card's own cash account serves this receivable only.
        r.cartao_rec = v.cartao;
        // A card that is not registered keeps the default account and the full value, though
        // cartao_rec still names it.
        if (const auto cartao = finance::le_cartao(c, v.cartao)) {
            if (const auto conta = finance::cod_caixa(c, cartao->caixa)) r.cod_caixa = *conta;
            // With a desconto of 3 and a total of 200.00, valor becomes 0.97 x 200.00 = 194.00
            // while valor_original keeps 200.00.
            r.valor = (1 - cartao->desconto / 100) * v.total;
        }
    }
    return finance::inclui_receber_gerado(c, r);
}

} // namespace fechamento_balcao_detalhe

using namespace fechamento_balcao_detalhe;

QString forma_cupom_balcao(FormaBalcao f) { return finance::texto_forma(f); }

QString documento_prestacao_balcao(FormaBalcao f) { return finance::texto_forma(f).toUpper(); }

bool cartao_balcao(FormaBalcao f) { return f == FormaBalcao::CartaoDebito || f == FormaBalcao::CartaoCredito; }

bool gera_receber_balcao(const VendaBalcao& v) { return v.forma != FormaBalcao::Dinheiro && !v.contas_geradas; }

std::optional<QString> confere_fechamento_balcao(const db::Connection& c, const VendaBalcao& v) {
    return confere(c, v, true).recusa;
}

ResultadoFechamento fecha_venda_balcao(db::Connection& c, const VendaBalcao& v) {
    ResultadoFechamento r;
    const QString tabela = tabela_balcao(v.dono_tabela.isEmpty() ? v.usuario : v.dono_tabela, v.caixa_atual);
    // Opened before the checks, so that they and the writes belong to the same transaction; a
    // return before commit() drops what was written.
    db::Transaction t(c, sales::chave_vendas);
    const ConferenciaFechamento k = confere(c, v, false);
    if (k.recusa) {
        r.recusa = k.recusa;
        return r;
    }
    r.abertura = k.abertura;

    // One record serves all the lines: the fields set here are common to the sale, and the loop
    // below overwrites the rest. A field that varies by line must be assigned in each pass, empty
    // values included, or it would keep the previous line's.
    stock_ledger::MovimentoDocumento m;
    m.status = QString::fromUtf8(kRetiradaBalcao);
    m.pedido = m.movimento = v.pedido;
    m.companhia = v.companhia;
    m.razao_mov = v.razao;
    m.origem = v.origem_padrao;
    m.data = v.data_hoje;
    m.observacao = v.observacao;
    m.totalnota = v.total;
    m.vendedor_venda = v.vendedor;
    m.usuario = v.usuario;
    m.data_usu = v.data_hoje;
    m.hora_usu = v.hora;
    m.fechamento = QString::number(k.abertura);
    m.documento = finance::texto_forma(v.forma).toUpper();
    m.flag = v.cupom_aberto;
    const std::optional<double> comissao = registers::comissao_registrada(c, v.vendedor);
    // The movements carry the total the cash register and the receivable
    // receive, whichever way the discount was typed.
    if ((r.recusa = reparte_total_balcao(c, tabela, v.total).recusa)) return r;
    // Read only after the spread, so each line holds its final discounted price and value.
    const QList<LinhaFechamento> linhas = le_linhas(c, tabela);
    if (v.linhas_vistas) {
        // The lines are those the window showed, one by one (nothing is
        // kept of what was written above): a line changed elsewhere to
        // another product at the same price is not the line shown.
        const bool mesmas = std::equal(linhas.cbegin(), linhas.cend(), v.linhas_vistas->cbegin(), v.linhas_vistas->cend(),
                                       [](const LinhaFechamento& l, const LinhaVistaBalcao& s) { return l.vista() == s; });
        // Differing lengths also count as unequal: three lines shown against four in the table is
        // a refusal. Returning here also undoes the spread.
        if (!mesmas) {
            r.recusa = QString::fromUtf8(kLinhasMudaramBalcao);
            r.linhas_mudaram = true;
            return r;
        }
    }
    for (const LinhaFechamento& l : linhas) {
        m.familia = l.familia;
        m.subfamilia = l.subfamilia;
        m.produto = l.produto;
        m.descricao = l.descricao;
        m.unidade = l.unidade;
        m.qtde = l.qtde;
        m.preco = l.preco;
        m.valor = l.valor;
        m.ipi = l.ipi;
        // Value and IPI to the cent, adding up to the line's share of the total.
        m.ipi_valor = texto::centavos(l.valor_c_ipi - l.valor);
        m.valor_c_ipi = l.valor_c_ipi;
        m.icms = l.icms;
        // Worked from the discounted price: 2 x 50.00 at 18 percent gives 18.00.
        m.icms_valor = l.qtde * l.preco * (l.icms / 100);
        m.pesol = l.pesol;
        m.custo = l.custo;
        m.custo_total = l.custo ? std::optional<double>(*l.custo * l.qtde) : std::nullopt;
        // Written only for a registered seller.
        m.comissao = comissao;
        m.valorcomissao = comissao ? std::optional<double>(*comissao * l.valor / 100) : std::nullopt;
        stock_ledger::inclui_movimento_documento(c, m);
        // Negative, since the goods leave the stock. A product on two lines is lowered twice, once
        // for each quantity.
        registers::move_saldo(c, l.produto, -l.qtde);
        ++r.movimentos;
    }
    // The lines are already in memory; emptying the table in the same transaction as the movements
    // keeps a sale from being posted twice or lost.
    c.execute(sales::chave_vendas, QStringLiteral("DELETE FROM %1").arg(tabela));

    // The installment dialog has already posted such a sale, so adding it here would count it
    // twice.
    if (!v.contas_geradas) {
        finance::soma_venda_caixa(c, v.usuario, v.forma, v.total);
        if (k.chaves) r.id_receber = lanca_receber(c, v, *k.chaves);
    }
    r.proximo_numero = settings::reserva_numero(c, settings::Contador::Balcao);
    t.commit();
    return r;
}

int grava_pagamento_recibo(db::Connection& c, const QString& usuario, const QString& caixa_atual,
                           const PagamentoRecibo& p) {
    // Named after usuario alone, with no dono_tabela to prefer: the caller must pass the name the
    // table was made with.
    const QString tabela = tabela_balcao(usuario, caixa_atual);
    db::Transaction t(c, sales::chave_vendas);
    // The receipt's lines add up to the amount it shows as due.
    if (const std::optional<QString> recusa = reparte_total_balcao(c, tabela, p.total).recusa)
        throw std::invalid_argument(recusa->toStdString());
    const int n = c.execute(sales::chave_vendas, 
        QStringLiteral("UPDATE %1 SET DESCONTOVALOR = ?, DESCONTO = ?, PAGO = ?, TROCO = ?").arg(tabela),
        {p.total, p.desconto, p.pago, p.troco});
    t.commit();
    return n;
}

int numera_linhas_balcao(db::Connection& c, const QString& usuario, const QString& caixa_atual, const QString& numero) {
    if (numero.trimmed().isEmpty()) return 0;
    db::Transaction t(c, sales::chave_vendas);
    // IS NOT also matches a Null CUPOM, which <> would skip. Lines that already carry the number
    // are neither touched nor counted: with 41, 41 and 42 stored and a numero of 42, the answer is
    // 2.
    const int n = c.execute(sales::chave_vendas, 
        QStringLiteral("UPDATE %1 SET CUPOM = ? WHERE CUPOM IS NOT ?").arg(tabela_balcao(usuario, caixa_atual)),
        {numero.trimmed(), numero.trimmed()});
    t.commit();
    return n;
}

QString consulta_recibo_balcao(const QString& usuario, const QString& caixa_atual) {
    return QStringLiteral("SELECT %1.*, companhia.* FROM %1 LEFT JOIN companhia ON companhia.CODIGO = %1.COMPANHIA")
        .arg(tabela_balcao(usuario, caixa_atual));
}

// A valor of 25 on a subtotal of 200 gives 12.5 percent and a total of 175. On a subtotal of 0, a
// valor of 10 gives 1000 percent and a total of -10.
DescontoBalcao desconto_por_valor_balcao(const QString& subtotal, const QString& valor) {
    const double s = numero_fechamento(subtotal);
    const double v = numero_fechamento(valor);
    // A subtotal of 0 divides as 1; the total still starts from 0. The total
    // is the subtotal less the amount as shown, so that the fiscal coupon
    // (subtotal and discount) closes on the amount the sale posts.
    const QString valor_mostrado = texto::formata(v, QStringLiteral("######0.00"));
    return {texto::formata(v * 100 / (s == 0 ? 1 : s), QStringLiteral("######0.0000")), valor_mostrado,
            texto::formata(s - numero_fechamento(valor_mostrado), QStringLiteral("######0.00"))};
}

// For 10 percent of 33.33 the amount 3.333 is shown as 3.33, so the total is 30.00, not 29.997.
DescontoBalcao desconto_por_percentual_balcao(const QString& subtotal, const QString& percentual) {
    const double s = numero_fechamento(subtotal);
    const double p = numero_fechamento(percentual);
    const QString valor_mostrado = texto::formata(desconto_percentual_balcao(s, p), QStringLiteral("######0.00"));
    // As by amount: the total is the subtotal less the amount as shown.
    return {texto::formata(p, QStringLiteral("####0.0000")), valor_mostrado,
            texto::formata(s - numero_fechamento(valor_mostrado), QStringLiteral("######0.00"))};
}

// Paying 50.00 on 42.90 gives 7.10; paying 40.00 gives -2.90.
QString troco_balcao(const QString& pago, const QString& total) {
    return texto::formata(numero_fechamento(pago) - numero_fechamento(total), QStringLiteral("######0.00"));
}

} // namespace orv::sales
