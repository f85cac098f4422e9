/*
 * Turns a stock movement's lines into what the invoice panel shows, and the panel's boxes back
 * into an invoice stored on those lines. Loading and emission read the same lines through
 * stock_ledger and compute amounts with one shared helper. Emission parses the boxes first, then
 * runs the common panel emission, and writes to the movement only if that did not stop.
 */
#include "notas/regras/nota_movimento.h"

#include "platform/texto/formato.h"
#include "platform/db/escrita.h"
#include "notas/regras/chaves.h"

namespace orv::notas {

namespace {

// The base reduction is looked up for each line by its state and product; the other amounts are
// taken as the line stores them.
LinhaPainelNota notamov_linha(const db::Connection& c, const stock_ledger::LinhaMovimentoNota& l) {
    return {l.valor, l.icms, l.ipi_valor, l.pesol, l.pesob, reducao_base_nota(c, l.estado, l.produto)};
}

// The invoice columns the movement's lines receive, from the panel's boxes.
stock_ledger::NotaMovimento notamov_dados(const CabecalhoLinhasNota& h, qint64 nota) {
    stock_ledger::NotaMovimento n;
    n.nota = nota;
    n.natureza = h.natureza;
    n.cfop = h.cfop;
    n.placa = h.placa;
    n.uf = h.uf;
    n.transportadora = h.transportadora;
    n.tipofrete = h.tipofrete;
    n.marca = h.marca;
    n.especie = h.especie;
    n.base_calculo = texto::numero_campo(h.base_calculo, "$ Base Calc.");
    n.outras = texto::numero_campo(h.outras, "Outras Desp.");
    n.frete = texto::numero_campo(h.frete, "Frete");
    n.seguro = texto::numero_campo(h.seguro, "Seguro");
    n.total = texto::numero_campo(h.total, "Total  Nota");
    n.produtos = texto::numero_campo(h.produtos, "$ Produtos");
    n.quantidade = texto::numero_campo(h.quantidade, "Quantidade");
    n.ipi = texto::numero_campo(h.ipi, "$ IPI");
    n.icms = texto::numero_campo(h.icms, "$ Icms");
    for (const auto& [coluna, valor] : colunas_parcelas_nota(h.datas, h.valores)) {
        // The column's last letter picks the slot: a name ending in C gives 'C' - 'A' = 2, the
        // third instalment. The names must therefore end in a capital letter within the arrays'
        // range.
        const auto i = size_t(coluna.back().unicode() - u'A');
        if (coluna.startsWith(QLatin1String("DATA"))) n.datas[i] = valor.toDate();
        else n.valores[i] = valor.toDouble();
    }
    return n;
}

} // namespace

QList<LinhaPainelNota> linhas_painel_movimento(const db::Connection& c, const stock_ledger::ChaveNotaMovimento& k) {
    QList<LinhaPainelNota> r;
    for (const stock_ledger::LinhaMovimentoNota& l : stock_ledger::linhas_nota_movimento(c, k))
        if (l.companhia_cadastrada) r << notamov_linha(c, l);
    return r;
}

CargaNotaMovimento carrega_nota_movimento(const db::Connection& c, const stock_ledger::ChaveNotaMovimento& k) {
    CargaNotaMovimento r;
    for (const stock_ledger::LinhaMovimentoNota& l : stock_ledger::linhas_nota_movimento(c, k)) {
        if (!l.companhia_cadastrada) continue;
        r.encontrado = true;
        // Overwritten on each pass, so the header and the totals come from registered companies'
        // lines only.
        r.cabecalho = l;
        r.linhas << notamov_linha(c, l);
    }
    le_numeracao_painel_nota(c, r, {DocumentoNota::Movimento, k.movimento, k.companhia, k.status, {}});
    return r;
}

ResultadoNotaMovimento emite_nota_movimento(db::Connection& c, const EmissaoNotaMovimento& e) {
    const qint64 nota = numero_emissao_painel_nota(e.cabecalho);
    // Parsed before the transaction opens, so a box that is not a number throws before any row is
    // touched.
    const stock_ledger::NotaMovimento dados = notamov_dados(e.cabecalho, nota);

    db::Transaction t(c, notas::chave_linhas_nota);
    const QList<stock_ledger::LinhaMovimentoNota> linhas = stock_ledger::linhas_nota_movimento(c, e.chave);
    QList<ItemLinhasNota> itens;
    // Unlike the panel's load, this keeps lines of unregistered companies; the emission call below
    // receives the first line's company, or an empty one when there are no lines.
    for (const stock_ledger::LinhaMovimentoNota& l : linhas)
        itens << ItemLinhasNota{l.movimento, l.produto, l.descricao, l.unidade, l.qtde, l.preco, l.valor,
                                l.ipi, l.icms, l.ipi_valor, icms_linha_painel_nota(notamov_linha(c, l))};
    ResultadoNotaMovimento r;
    const DonoNota dono{DocumentoNota::Movimento, e.chave.movimento, e.chave.companhia, e.chave.status};
    // Fills only the base part of the result; linhas_movimento stays 0 until the movement's lines
    // are written.
    static_cast<ResultadoEmissaoPainel&>(r) =
        grava_emissao_painel_nota(c, e.usuario, linhas.isEmpty() ? QString() : linhas.first().companhia, e.cabecalho,
                                  itens, e.n_produtos, {nota, dono, e.pasta_relatorio});
    // Leaving without commit drops whatever the transaction holds, and the caller reads the reason
    // in parada.
    if (r.parada != ParadaDadosNota::Nenhuma) return r;
    r.linhas_movimento = stock_ledger::grava_nota_movimento(c, e.chave, dados);
    t.commit();
    return r;
}

} // namespace orv::notas
