#include "stock_ledger/regras/linhas_movimento.h"

#include <algorithm>
#include <stdexcept>
#include "platform/db/insere.h"
#include "platform/db/linha.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"

namespace orv::stock_ledger {

namespace {

// Every column of a line, in the order of the statement, with its value.
db::Colunas movimento_colunas(const MovimentoDocumento& m) {
    const auto opcional = [](const auto& v) { return v ? QVariant(*v) : QVariant(); };
    db::Colunas r{
        {QStringLiteral("status"), m.status},
        {QStringLiteral("movimento"), m.movimento},
        {QStringLiteral("PEDIDO"), m.pedido},
        {QStringLiteral("FAMILIA"), m.familia},
        {QStringLiteral("SUBFAMILIA"), m.subfamilia},
        {QStringLiteral("COMPANHIA"), m.companhia},
        {QStringLiteral("PLACA_VEICULO"), m.placa_veiculo},
        {QStringLiteral("UF_VEICULO"), m.uf_veiculo},
        {QStringLiteral("comissao"), opcional(m.comissao)},
        {QStringLiteral("VALORCOMISSAO"), opcional(m.valorcomissao)},
        {QStringLiteral("VENDEDOR_VENDA"), m.vendedor_venda},
        {QStringLiteral("CONDICAO_PAGTO"), opcional(m.condicao_pagto)},
        {QStringLiteral("data"), m.data},
        {QStringLiteral("origem"), m.origem},
        {QStringLiteral("RAZAO_MOV"), opcional(m.razao_mov)},
        {QStringLiteral("NOTA"), m.nota},
        {QStringLiteral("PRODUTO"), m.produto},
        {QStringLiteral("DESCRICAO"), m.descricao},
        {QStringLiteral("observacao"), m.observacao},
        {QStringLiteral("UNIDADE"), m.unidade},
        {QStringLiteral("QTDE"), m.qtde},
        {QStringLiteral("QTDE_ACERTO"), opcional(m.qtde_acerto)},
        {QStringLiteral("preco"), m.preco},
        {QStringLiteral("valor"), m.valor},
        {QStringLiteral("ipi"), m.ipi},
        {QStringLiteral("ipi_valor"), m.ipi_valor},
        {QStringLiteral("valor_c_ipi"), m.valor_c_ipi},
        {QStringLiteral("icms"), m.icms},
        {QStringLiteral("icms_valor"), m.icms_valor},
        {QStringLiteral("NATUREZA"), m.natureza},
        {QStringLiteral("CFOP"), m.cfop},
        {QStringLiteral("TRANSPORTADORA"), m.transportadora},
        {QStringLiteral("pesol"), m.pesol},
        {QStringLiteral("pesob"), m.pesob},
    };
    for (int i = 0; i < 6; ++i)
        r.append({QStringLiteral("DATA") + QChar(u'A' + i), opcional(m.datas[i])});
    for (int i = 0; i < 6; ++i)
        r.append({QStringLiteral("VALOR") + QChar(u'A' + i), opcional(m.valores[i])});
    r << db::Colunas{
        {QStringLiteral("totalnota"), m.totalnota},
        {QStringLiteral("OUTRAS_DESPESAS"), m.outras_despesas},
        {QStringLiteral("FRETE"), m.frete},
        {QStringLiteral("SEGURO"), m.seguro},
        {QStringLiteral("TIPOFRETE"), m.tipofrete},
        {QStringLiteral("QUANTIDADE"), m.quantidade},
        {QStringLiteral("MARCA"), m.marca},
        {QStringLiteral("ESPECIE"), m.especie},
        {QStringLiteral("custo"), opcional(m.custo)},
        {QStringLiteral("custo_total"), opcional(m.custo_total)},
        {QStringLiteral("Usuario"), m.usuario},
        {QStringLiteral("Data_Usu"), m.data_usu},
        {QStringLiteral("Hora_Usu"), m.hora_usu},
        {QStringLiteral("FECHAMENTO"), opcional(m.fechamento)},
        {QStringLiteral("DOCUMENTO"), opcional(m.documento)},
        {QStringLiteral("flag"), m.flag},
    };
    return r;
}

// The columns of a stock line without document values.
const QStringList& movimento_colunas_estoque() {
    static const QStringList r{
        QStringLiteral("status"),  QStringLiteral("FAMILIA"),   QStringLiteral("SUBFAMILIA"),
        QStringLiteral("COMPANHIA"), QStringLiteral("data"),    QStringLiteral("origem"),
        QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("UNIDADE"),
        QStringLiteral("QTDE"),    QStringLiteral("QTDE_ACERTO"), QStringLiteral("Usuario"),
        QStringLiteral("Data_Usu"), QStringLiteral("Hora_Usu")};
    return r;
}

// Those and the document, price and tax columns of ValoresMovimento.
const QStringList& movimento_colunas_valores() {
    static const QStringList r = movimento_colunas_estoque() + QStringList{
        QStringLiteral("PEDIDO"), QStringLiteral("movimento"), QStringLiteral("observacao"),
        QStringLiteral("NOTA"), QStringLiteral("preco"), QStringLiteral("valor"), QStringLiteral("ipi"),
        QStringLiteral("ipi_valor"), QStringLiteral("valor_c_ipi"), QStringLiteral("custo"),
        QStringLiteral("custo_total"), QStringLiteral("icms"), QStringLiteral("icms_valor"),
        QStringLiteral("pesol"), QStringLiteral("totalnota")};
    return r;
}

// The columns of a typed movement's confirmed line; the order, sale and
// counter-sale columns stay empty.
const QStringList& movimento_colunas_confirmado() {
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

// The columns a typed movement's alteration rewrites (RAZAO_MOV besides,
// when set); the kind, the invoice and the movement-wide columns stay.
const QStringList& movimento_colunas_digitado() {
    static const QStringList r{
        QStringLiteral("data"),       QStringLiteral("movimento"),   QStringLiteral("COMPANHIA"),
        QStringLiteral("FAMILIA"),    QStringLiteral("SUBFAMILIA"),  QStringLiteral("origem"),
        QStringLiteral("PRODUTO"),    QStringLiteral("DESCRICAO"),   QStringLiteral("observacao"),
        QStringLiteral("QTDE"),       QStringLiteral("preco"),       QStringLiteral("valor"),
        QStringLiteral("pesol"),      QStringLiteral("pesob"),       QStringLiteral("UNIDADE"),
        QStringLiteral("ipi"),        QStringLiteral("ipi_valor"),   QStringLiteral("valor_c_ipi"),
        QStringLiteral("icms"),       QStringLiteral("icms_valor"),  QStringLiteral("Usuario"),
        QStringLiteral("Data_Usu"),   QStringLiteral("Hora_Usu")};
    return r;
}

// The columns of `todas` named in `colunas` (case ignored), in that order;
// every one of them when `colunas` is empty.
db::Colunas movimento_escolhe(const db::Colunas& todas, const QStringList& colunas) {
    if (colunas.isEmpty()) return todas;
    db::Colunas r;
    for (const QString& nome : colunas) {
        const auto it = std::find_if(todas.cbegin(), todas.cend(), [&nome](const auto& col) {
            return col.first.compare(nome, Qt::CaseInsensitive) == 0;
        });
        if (it == todas.cend()) throw std::invalid_argument(("MOVIMENTO: coluna desconhecida " + nome).toStdString());
        r << *it;
    }
    return r;
}

MovimentoDocumento movimento_do_estoque(const MovimentoEstoque& e) {
    MovimentoDocumento m;
    m.status = e.status;
    m.familia = e.familia;
    m.subfamilia = e.subfamilia;
    m.companhia = e.companhia;
    m.data = e.data;
    m.origem = e.origem;
    m.produto = e.produto;
    m.descricao = e.descricao;
    m.unidade = e.unidade;
    m.qtde = e.qtde;
    m.qtde_acerto = e.qtde_acerto;
    m.usuario = e.usuario;
    m.data_usu = e.data_usu;
    m.hora_usu = e.hora_usu;
    return m;
}

} // namespace

qint64 inclui_movimento_documento(db::Connection& c, const MovimentoDocumento& m, const QStringList& colunas) {
    QStringList nomes, marcas;
    db::Params p;
    for (const auto& [nome, valor] : movimento_escolhe(movimento_colunas(m), colunas)) {
        nomes << nome;
        marcas << QStringLiteral("?");
        p << valor;
    }
    db::Transaction t(c);
    c.execute(QStringLiteral("INSERT INTO MOVIMENTO (%1) VALUES (%2)")
                  .arg(nomes.join(QStringLiteral(", ")), marcas.join(u',')),
              p);
    const qint64 id = c.lastInsertId();
    t.commit();
    return id;
}

qint64 inclui_movimento(db::Connection& c, const MovimentoEstoque& m) {
    return inclui_movimento_documento(c, movimento_do_estoque(m), movimento_colunas_estoque());
}

qint64 inclui_movimento(db::Connection& c, const MovimentoEstoque& e, const ValoresMovimento& v) {
    MovimentoDocumento m = movimento_do_estoque(e);
    m.pedido = v.pedido;
    m.movimento = v.movimento;
    m.observacao = v.observacao;
    m.nota = v.nota;
    m.preco = v.preco;
    m.valor = v.valor;
    m.ipi = v.ipi;
    m.ipi_valor = v.ipi_valor;
    m.valor_c_ipi = v.valor_c_ipi;
    m.custo = v.custo;
    m.custo_total = v.custo_total;
    m.icms = v.icms;
    m.icms_valor = v.icms_valor;
    m.pesol = v.pesol;
    m.totalnota = v.totalnota;
    return inclui_movimento_documento(c, m, movimento_colunas_valores());
}

bool altera_movimento_documento(db::Connection& c, qint64 id_mov, const MovimentoDocumento& m,
                                const QStringList& colunas) {
    if (colunas.isEmpty()) throw std::invalid_argument("MOVIMENTO: nenhuma coluna a alterar");
    QStringList sets;
    db::Params p;
    for (const auto& [nome, valor] : movimento_escolhe(movimento_colunas(m), colunas)) {
        sets << nome + QStringLiteral(" = ?");
        p << valor;
    }
    p << id_mov;
    db::Transaction t(c);
    const int linhas =
        c.execute(QStringLiteral("UPDATE MOVIMENTO SET %1 WHERE ID_MOV = ?").arg(sets.join(QStringLiteral(", "))), p);
    t.commit();
    return linhas > 0;
}

qint64 inclui_movimento_confirmado(db::Connection& c, const MovimentoDocumento& m) {
    return inclui_movimento_documento(c, m, movimento_colunas_confirmado());
}

bool altera_movimento_digitado(db::Connection& c, qint64 id_mov, const MovimentoDocumento& m) {
    QStringList colunas = movimento_colunas_digitado();
    if (m.razao_mov) colunas << QStringLiteral("RAZAO_MOV");
    return altera_movimento_documento(c, id_mov, m, colunas);
}

double valor_nota_linha(double valor, double ipi_valor) {
    return texto::centavos(valor) + texto::centavos(ipi_valor);
}

void grava_cabecalho_movimento(db::Connection& c, const QString& movimento, const QString& companhia,
                               const QString& status, const QString& vendedor, const QString& condicao) {
    const db::Params onde{movimento, companhia, status};
    double total = 0;
    for (db::Recordset rs = c.open(QStringLiteral("SELECT valor, ipi_valor, valor_c_ipi FROM MOVIMENTO "
                                                  "WHERE movimento = ? AND COMPANHIA = ? AND status = ?"),
                                   onde);
         !rs.Eof(); rs.MoveNext())
        total += rs.isNull(QStringLiteral("valor"))
                     ? texto::centavos(rs.number(QStringLiteral("valor_c_ipi")))
                     : valor_nota_linha(rs.number(QStringLiteral("valor")), rs.number(QStringLiteral("ipi_valor")));
    c.execute(QStringLiteral("UPDATE MOVIMENTO SET VENDEDOR_VENDA = ?, CONDICAO_PAGTO = ?, totalnota = ? "
                             "WHERE movimento = ? AND COMPANHIA = ? AND status = ?"),
              db::Params{vendedor, condicao, total} + onde);
}

bool cancela_linha_movimento(db::Connection& c, qint64 id_mov) {
    const QString cancelado = QString::fromUtf8(kMovimentoCancelado);
    return c.execute(QStringLiteral("UPDATE MOVIMENTO SET status = ? WHERE ID_MOV = ? AND (status IS NULL OR status <> ?)"),
                     {cancelado, id_mov, cancelado}) > 0;
}

void aplica_comissao_movimento(db::Connection& c, const QString& companhia, const QVariant& vendedor,
                               const QVariant& taxa) {
    c.execute(QStringLiteral("UPDATE MOVIMENTO SET VENDEDOR_VENDA = ?, comissao = ?, VALORCOMISSAO = valor * ? / 100 "
                             "WHERE COMPANHIA = ?"),
              {vendedor, taxa, taxa, companhia});
}

qint64 inclui_movimento_copiado(db::Connection& c, const db::Colunas& colunas) {
    return db::insere_linha(c, QStringLiteral("MOVIMENTO"), colunas);
}

void inclui_movimento_copiado(db::Connection& c, const QStringList& colunas, const QVariantList& valores) {
    db::insereLinha(c, QStringLiteral("MOVIMENTO"), colunas, valores);
}

void esvazia_movimento_transferencia(db::Connection& c) { c.execute(QStringLiteral("DELETE FROM MOVIMENTO")); }

} // namespace orv::stock_ledger
