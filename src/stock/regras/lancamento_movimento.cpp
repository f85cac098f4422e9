#include "stock/regras/lancamento_movimento.h"

#include <stdexcept>
#include "platform/db/recordset.h"
#include "registers/regras/produtos.h"
#include "stock_ledger/regras/custo_medio.h"
#include "stock/regras/movimento.h"

namespace orv::stock {

namespace {

// The product columns a posting reads, as stored inside its transaction.
struct ProdutoMovimento {
    QString codigo;
    double saldo = 0, customedio = 0, custo = 0, peso_l = 0, peso_b = 0;
    QString familia, subfamilia;
    bool composto = false;
};

std::optional<ProdutoMovimento> movimento_le_produto(const db::Connection& c, const QString& codigo) {
    db::Recordset rs = c.open(QStringLiteral("SELECT CODIGO, SALDO, CUSTOMEDIO, CUSTO, PESO_L, PESO_B, FAMILIA, "
                                             "SUBFAMILIA, composto FROM PRODUTOS WHERE CODIGO = ? LIMIT 1"),
                              {codigo.trimmed()});
    if (rs.Eof()) return std::nullopt;
    ProdutoMovimento p;
    p.codigo = rs.text(QStringLiteral("CODIGO"));
    p.saldo = rs.number(QStringLiteral("SALDO"));
    p.customedio = rs.number(QStringLiteral("CUSTOMEDIO"));
    p.custo = rs.number(QStringLiteral("CUSTO"));
    p.peso_l = rs.number(QStringLiteral("PESO_L"));
    p.peso_b = rs.number(QStringLiteral("PESO_B"));
    p.familia = rs.text(QStringLiteral("FAMILIA"));
    p.subfamilia = rs.text(QStringLiteral("SUBFAMILIA"));
    p.composto = db::sim(rs.value(QStringLiteral("composto")));
    return p;
}

// The columns a confirmed line fills; the order, sale and counter-sale
// columns stay empty.
const QStringList& movimento_colunas_confirmacao() {
    static const QStringList r{
        QStringLiteral("pesol"),       QStringLiteral("pesob"),       QStringLiteral("status"),
        QStringLiteral("movimento"),   QStringLiteral("FAMILIA"),     QStringLiteral("SUBFAMILIA"),
        QStringLiteral("COMPANHIA"),   QStringLiteral("data"),        QStringLiteral("origem"),
        QStringLiteral("VENDEDOR_VENDA"), QStringLiteral("CONDICAO_PAGTO"), QStringLiteral("NOTA"),
        QStringLiteral("PRODUTO"),     QStringLiteral("DESCRICAO"),   QStringLiteral("UNIDADE"),
        QStringLiteral("observacao"),  QStringLiteral("QTDE"),        QStringLiteral("preco"),
        QStringLiteral("valor"),       QStringLiteral("valor_c_ipi"), QStringLiteral("ipi"),
        QStringLiteral("ipi_valor"),   QStringLiteral("icms"),        QStringLiteral("icms_valor"),
        QStringLiteral("NATUREZA"),    QStringLiteral("CFOP"),        QStringLiteral("TRANSPORTADORA"),
        QStringLiteral("custo"),       QStringLiteral("custo_total"), QStringLiteral("totalnota"),
        QStringLiteral("OUTRAS_DESPESAS"), QStringLiteral("FRETE"),   QStringLiteral("SEGURO"),
        QStringLiteral("TIPOFRETE"),   QStringLiteral("QUANTIDADE"),  QStringLiteral("MARCA"),
        QStringLiteral("ESPECIE"),     QStringLiteral("Usuario"),     QStringLiteral("Data_Usu"),
        QStringLiteral("Hora_Usu")};
    return r;
}

QString movimento_numero_livre(const db::Connection& c) {
    qint64 n = proximo_numero_movimento(c).toLongLong();
    while (numero_em_uso(c, QString::number(n))) ++n;
    return QString::number(n);
}

} // namespace

void calcula_impostos_linha(LinhaMovimento& l) {
    l.ipi_valor = l.ipi != 0 ? l.valor * l.ipi / 100 : 0;
    l.valor_c_ipi = l.valor + l.ipi_valor;
    l.icms_valor = l.icms != 0 ? l.valor * l.icms / 100 : 0;
}

ConfirmacaoMovimento confirma_movimento(db::Connection& c, const CabecalhoMovimento& cab,
                                        const QList<LinhaMovimento>& linhas, const CarimboMovimento& carimbo) {
    if (linhas.isEmpty()) throw std::invalid_argument("Não há movimento(s) à serem confirmados.");
    const bool inclusao = mesmo_tipo(cab.tipo, kMovimentoInclusao);
    if (!inclusao && !mesmo_tipo(cab.tipo, kMovimentoRetirada))
        throw std::invalid_argument("Tipo de movimento desconhecido.");
    const QString tipo = QString::fromUtf8(inclusao ? kMovimentoInclusao : kMovimentoRetirada);

    db::Transaction t(c);
    ConfirmacaoMovimento r;
    r.numero = cab.numero.trimmed();
    if (r.numero.isEmpty() || (cab.numero_proposto && numero_em_uso(c, r.numero))) {
        r.numero = movimento_numero_livre(c);
        r.numero_trocado = !cab.numero.trimmed().isEmpty();
    }
    double total = 0;
    for (const LinhaMovimento& l : linhas) total += l.valor_c_ipi;

    for (const LinhaMovimento& l : linhas) {
        const std::optional<ProdutoMovimento> p = movimento_le_produto(c, l.produto);
        if (p) {
            registers::move_saldo(c, p->codigo, inclusao ? l.qtde : -l.qtde);
            if (inclusao)
                c.execute(QStringLiteral("UPDATE PRODUTOS SET NUMPEDCOMPRA = COALESCE(NUMPEDCOMPRA, 0) + 1, "
                                         "QTDPEDCOMPRA = COALESCE(QTDPEDCOMPRA, 0) + ? WHERE CODIGO = ?"),
                          {l.qtde, p->codigo});
            else
                c.execute(QStringLiteral("UPDATE PRODUTOS SET NUMPEDVENDA = COALESCE(NUMPEDVENDA, 0) + 1, "
                                         "QTDPEDVENDA = COALESCE(QTDPEDVENDA, 0) + ? WHERE CODIGO = ?"),
                          {l.qtde, p->codigo});
            if (inclusao && p->composto) registers::move_componentes(c, p->codigo, -l.qtde);
            if (inclusao && l.preco != 0)
                c.execute(QStringLiteral("UPDATE PRODUTOS SET CUSTOMEDIO = ? WHERE CODIGO = ?"),
                          {stock_ledger::custo_medio(p->saldo, p->customedio, l.qtde, l.preco), p->codigo});
        }
        stock_ledger::MovimentoDocumento m;
        m.pesol = p ? l.qtde * p->peso_l : 0.0;
        m.pesob = p ? l.qtde * p->peso_b : 0.0;
        m.status = tipo;
        m.movimento = r.numero;
        m.familia = l.familia.trimmed();
        m.subfamilia = l.subfamilia.trimmed();
        m.companhia = cab.companhia.trimmed();
        m.data = l.data ? *l.data : cab.data;
        m.origem = cab.origem.trimmed();
        m.vendedor_venda = cab.vendedor.trimmed();
        m.condicao_pagto = cab.condicao.trimmed();
        m.nota = cab.nota;
        m.produto = l.produto.trimmed();
        m.descricao = l.descricao.trimmed();
        m.unidade = l.unidade.trimmed();
        m.observacao = cab.observacao.trimmed();
        m.qtde = l.qtde;
        m.preco = l.preco;
        m.valor = l.valor;
        m.valor_c_ipi = l.valor_c_ipi;
        m.ipi = l.ipi;
        m.ipi_valor = l.ipi_valor;
        m.icms = l.icms;
        m.icms_valor = l.icms_valor;
        m.natureza = cab.natureza.trimmed();
        m.cfop = cab.cfop.trimmed();
        m.transportadora = cab.transportadora.trimmed();
        if (inclusao) {
            m.custo = l.preco;
            m.custo_total = l.preco * l.qtde;
        } else if (p) {
            m.custo = p->custo;
            m.custo_total = p->custo * l.qtde;
        }
        m.totalnota = total;
        m.outras_despesas = cab.outras_despesas;
        m.frete = cab.frete;
        m.seguro = cab.seguro;
        m.tipofrete = cab.tipofrete;
        m.quantidade = cab.quantidade;
        m.marca = cab.marca.trimmed();
        m.especie = cab.especie.trimmed();
        m.usuario = carimbo.usuario;
        m.data_usu = carimbo.data;
        m.hora_usu = carimbo.hora;
        r.ids << stock_ledger::inclui_movimento_documento(c, m, movimento_colunas_confirmacao());
    }
    t.commit();
    return r;
}

SituacaoAlteracao altera_movimento(db::Connection& c, const AlteracaoMovimento& a, const CarimboMovimento& carimbo) {
    db::Transaction t(c);
    db::Recordset linha =
        c.open(QStringLiteral("SELECT PRODUTO, QTDE, status FROM MOVIMENTO WHERE ID_MOV = ?"), {a.id_mov});
    if (linha.Eof()) return SituacaoAlteracao::NaoEncontrado;
    const QString tipo = linha.text(QStringLiteral("status"));
    if (mesmo_tipo(tipo, kMovimentoCancelado)) return SituacaoAlteracao::Cancelado;
    const QString produto_anterior = linha.text(QStringLiteral("PRODUTO")).trimmed();
    const double qtde_anterior = linha.number(QStringLiteral("QTDE"));
    const bool retirada = retirada_na_alteracao(tipo);

    // Give-back on the product the line named.
    registers::move_saldo(c, produto_anterior, retirada ? qtde_anterior : -qtde_anterior);

    const std::optional<ProdutoMovimento> p = movimento_le_produto(c, a.produto);
    LinhaMovimento l;
    l.valor = a.valor;
    l.ipi = a.ipi;
    l.icms = a.icms;
    calcula_impostos_linha(l);
    c.execute(QStringLiteral(
                  "UPDATE MOVIMENTO SET data = ?, movimento = ?, COMPANHIA = ?, FAMILIA = ?, SUBFAMILIA = ?, "
                  "origem = ?, RAZAO_MOV = COALESCE((SELECT razao FROM companhia WHERE codigo = ? AND razao <> '' "
                  "LIMIT 1), RAZAO_MOV), PRODUTO = ?, DESCRICAO = ?, observacao = ?, QTDE = ?, preco = ?, valor = ?, "
                  "pesol = ?, pesob = ?, UNIDADE = ?, ipi = ?, ipi_valor = ?, valor_c_ipi = ?, icms = ?, "
                  "icms_valor = ?, Usuario = ?, Data_Usu = ?, Hora_Usu = ? WHERE ID_MOV = ?"),
              {a.data, a.movimento.trimmed(), a.companhia.trimmed(), p ? p->familia : QString(),
               p ? p->subfamilia : QString(), a.origem.trimmed(), a.companhia.trimmed(), a.produto.trimmed(),
               a.descricao, a.observacao, a.qtde, a.preco, a.valor, p ? a.qtde * p->peso_l : 0.0,
               p ? a.qtde * p->peso_b : 0.0, a.unidade, a.ipi, l.ipi_valor, l.valor_c_ipi, a.icms, l.icms_valor,
               carimbo.usuario, carimbo.data, carimbo.hora.toString(QStringLiteral("HH:mm:ss")), a.id_mov});

    // Apply on the chosen product.
    if (p) registers::move_saldo_recalcula(c, p->codigo, retirada ? -a.qtde : a.qtde);

    // The movement-wide columns, on the lines of the same number, company
    // and kind.
    c.execute(QStringLiteral("UPDATE MOVIMENTO SET VENDEDOR_VENDA = ?, CONDICAO_PAGTO = ?, totalnota = "
                             "(SELECT SUM(COALESCE(m.valor_c_ipi, 0)) FROM MOVIMENTO m WHERE m.movimento = ? AND "
                             "m.COMPANHIA = ? AND m.status = ?) "
                             "WHERE movimento = ? AND COMPANHIA = ? AND status = ?"),
              {a.vendedor.trimmed(), a.condicao.trimmed(), a.movimento.trimmed(), a.companhia.trimmed(), tipo,
               a.movimento.trimmed(), a.companhia.trimmed(), tipo});
    t.commit();
    return SituacaoAlteracao::Alterado;
}

SituacaoCancelamento cancela_movimento(db::Connection& c, qint64 id_mov) {
    db::Transaction t(c);
    db::Recordset linha =
        c.open(QStringLiteral("SELECT PRODUTO, QTDE, status FROM MOVIMENTO WHERE ID_MOV = ?"), {id_mov});
    if (linha.Eof()) return SituacaoCancelamento::NaoEncontrado;
    const QString tipo = linha.text(QStringLiteral("status"));
    // The column's own collation compares the kind (case ignored).
    const int marcadas = c.execute(QStringLiteral("UPDATE MOVIMENTO SET status = ? WHERE ID_MOV = ? AND "
                                                  "(status IS NULL OR status <> ?)"),
                                   {QString::fromUtf8(kMovimentoCancelado), id_mov,
                                    QString::fromUtf8(kMovimentoCancelado)});
    if (marcadas == 0) return SituacaoCancelamento::JaCancelado;
    const double q = linha.number(QStringLiteral("QTDE"));
    if (const std::optional<ProdutoMovimento> p = movimento_le_produto(c, linha.text(QStringLiteral("PRODUTO")))) {
        switch (grupo_cancelamento(tipo)) {
        case GrupoMovimento::Entrada: registers::move_saldo(c, p->codigo, -q); break;
        case GrupoMovimento::Retirada: registers::move_saldo(c, p->codigo, q); break;
        case GrupoMovimento::Nenhum: break;
        }
        // Only an entry typed in the window consumed the components.
        if (p->composto && mesmo_tipo(tipo, kMovimentoInclusao)) registers::move_componentes(c, p->codigo, q);
    }
    t.commit();
    return SituacaoCancelamento::Cancelado;
}

} // namespace orv::stock
