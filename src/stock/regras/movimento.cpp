#include "stock/regras/movimento.h"
#include "platform/db/linha.h"
#include "platform/db/recordset.h"

#include <algorithm>
#include <stdexcept>
#include "platform/db/insere.h"
#include "platform/db/recordset.h"
#include "platform/db/textcompare.h"
#include "platform/texto/formato.h"

namespace orv::stock {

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
    const db::Colunas todas = movimento_colunas(m);
    QStringList nomes, marcas;
    db::Params p;
    const auto poe = [&](const QPair<QString, QVariant>& col) {
        nomes << col.first;
        marcas << QStringLiteral("?");
        p << col.second;
    };
    if (colunas.isEmpty()) {
        for (const auto& col : todas) poe(col);
    } else {
        for (const QString& nome : colunas) {
            const auto it = std::find_if(todas.cbegin(), todas.cend(), [&nome](const auto& col) {
                return col.first.compare(nome, Qt::CaseInsensitive) == 0;
            });
            if (it == todas.cend())
                throw std::invalid_argument(("MOVIMENTO: coluna desconhecida " + nome).toStdString());
            poe(*it);
        }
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

qint64 importa_movimento(db::Connection& c, const db::Colunas& colunas) {
    return db::insere_linha(c, QStringLiteral("MOVIMENTO"), colunas);
}

// ------------------------------------------------------------ kinds

bool mesmo_tipo(const QString& status, const char* tipo) {
    return db::text::equals(status.trimmed(), QString::fromUtf8(tipo));
}

GrupoMovimento grupo_cancelamento(const QString& status) {
    static const char* const entradas[] = {"INCLUSÃO", "INCLUSÃO PEDIDO", "INCLUSÃO C/ PED.", "ACERTO"};
    static const char* const retiradas[] = {"RETIRADA", "RETIRADA BALCÃO", "RETIRADA C/ PED.", "RETIRADA LISTA",
                                            "RET. C/ COMPOSTO"};
    for (const char* t : entradas)
        if (mesmo_tipo(status, t)) return GrupoMovimento::Entrada;
    for (const char* t : retiradas)
        if (mesmo_tipo(status, t)) return GrupoMovimento::Retirada;
    return GrupoMovimento::Nenhum;
}

bool retirada_na_alteracao(const QString& status) {
    const QString s = status.trimmed();
    return db::text::startsWith(s, u"RETIRADA") || mesmo_tipo(s, "RET. C/ COMPOSTO");
}

QString legenda_movimento(const QString& status) {
    static const std::pair<const char*, const char*> legendas[] = {
        {"INCLUSÃO", "Movimento de Inclusão -  COMPRA"},
        {"RETIRADA", "Movimento de Retirada - VENDA"},
        {"CANCELADO", "Movimento Cancelado"},
        {"RETIRADA PEDIDO", "Retirada Pedido"},
        {"INCLUSÃO PEDIDO", "Inclusão Pedido"},
        {"ACERTO ESTOQUE", "Acerto Estoque"},
        {"ACERTO", "Acerto Estoque"},
        {"RETIRADA BALCÃO", "Retirada Balcão"},
    };
    for (const auto& [tipo, legenda] : legendas)
        if (mesmo_tipo(status, tipo)) return QString::fromUtf8(legenda);
    return {};
}

// ------------------------------------------------------------ numbers

QString proximo_numero_movimento(const db::Connection& c) {
    const QVariant v = c.scalar(QStringLiteral("SELECT MAX(ID_MOV) FROM MOVIMENTO WHERE ID_MOV <> 0"));
    return QString::number(v.isNull() ? 1 : v.toLongLong() + 1);
}

bool numero_em_uso(const db::Connection& c, const QString& numero) {
    return c.scalar(QStringLiteral("SELECT 1 FROM MOVIMENTO WHERE movimento = ? LIMIT 1"), {numero.trimmed()})
        .isValid();
}

QStringList numeros_movimento(const db::Connection& c) {
    db::Recordset rs = c.open(QStringLiteral(
        "SELECT DISTINCT movimento FROM MOVIMENTO WHERE movimento IS NOT NULL AND movimento <> '' "
        "ORDER BY CAST(movimento AS REAL) DESC, movimento DESC"));
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("movimento"));
    return r;
}

// ------------------------------------------------------------ lookups

std::optional<ProdutoLinha> produto_da_linha(const db::Connection& c, const QString& codigo) {
    db::Recordset rs = c.open(QStringLiteral("SELECT DESCRICAO, UNIDADE, FAMILIA, SUBFAMILIA, SALDO, CUSTO, PRECO1, "
                                             "ALIQUOTAICMS, ALIQUOTAIPI, PESO_L FROM PRODUTOS WHERE CODIGO = ? "
                                             "ORDER BY COD_PROD LIMIT 1"),
                              {codigo});
    if (rs.Eof()) return std::nullopt;
    ProdutoLinha p;
    p.descricao = rs.text(QStringLiteral("DESCRICAO"));
    p.unidade = rs.text(QStringLiteral("UNIDADE"));
    p.familia = rs.text(QStringLiteral("FAMILIA"));
    p.subfamilia = rs.text(QStringLiteral("SUBFAMILIA"));
    p.saldo = rs.number(QStringLiteral("SALDO"));
    p.custo = rs.number(QStringLiteral("CUSTO"));
    p.preco1 = rs.number(QStringLiteral("PRECO1"));
    p.aliquota_icms = rs.number(QStringLiteral("ALIQUOTAICMS"));
    p.aliquota_ipi = rs.number(QStringLiteral("ALIQUOTAIPI"));
    p.peso_l = rs.number(QStringLiteral("PESO_L"));
    return p;
}

QStringList nomes_transportadora_movimento(const db::Connection& c) {
    db::Recordset rs = c.open(QStringLiteral("SELECT DISTINCT TRANSPORTADORA FROM TRANSPORTADORA WHERE "
                                             "TRANSPORTADORA <> '' ORDER BY TRANSPORTADORA"));
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("TRANSPORTADORA"));
    return r;
}

// ------------------------------------------------------------ list queries

ConsultaMovimentos consulta_movimentos() {
    return {QStringLiteral("SELECT MOVIMENTO.* FROM MOVIMENTO ORDER BY data DESC, PRODUTO"), {}, false};
}

ConsultaMovimentos consulta_movimento(const QString& numero) {
    return {QStringLiteral("SELECT MOVIMENTO.* FROM MOVIMENTO WHERE movimento = ? ORDER BY ID_MOV, PRODUTO"),
            {numero.trimmed()}, false};
}

namespace {

double movimento_numero_filtro(const QString& texto) {
    bool ok = false;
    const double v = ui::parseNumeroBr(texto.trimmed(), &ok);
    if (!ok) throw std::invalid_argument("O campo deve ser Númerico.");
    return v;
}

} // namespace

ConsultaMovimentos consulta_filtro_movimentos(const FiltroMovimento& f) {
    QStringList onde;
    db::Params p;
    if (f.data1 && f.data2) {
        onde << QStringLiteral("data BETWEEN ? AND ?");
        p << *f.data1 << *f.data2;
    }
    const auto faixa = [&](const char* coluna, const QString& a, const QString& b) {
        if (a.trimmed().isEmpty()) return;
        if (!b.trimmed().isEmpty()) {
            onde << QStringLiteral("%1 BETWEEN ? AND ?").arg(QString::fromLatin1(coluna));
            p << movimento_numero_filtro(a) << movimento_numero_filtro(b);
        } else {
            onde << QStringLiteral("%1 = ?").arg(QString::fromLatin1(coluna));
            p << movimento_numero_filtro(a);
        }
    };
    faixa("NOTA", f.nota1, f.nota2);
    faixa("ID_MOV", f.id1, f.id2);
    const std::pair<const char*, const QString*> iguais[] = {
        {"movimento", &f.movimento}, {"COMPANHIA", &f.companhia}, {"VENDEDOR_VENDA", &f.vendedor},
        {"origem", &f.origem},       {"PRODUTO", &f.produto},     {"DESCRICAO", &f.descricao},
        {"status", &f.status},       {"CONDICAO_PAGTO", &f.condicao},
    };
    for (const auto& [coluna, valor] : iguais) {
        if (valor->isEmpty()) continue;
        onde << QStringLiteral("%1 = ?").arg(QString::fromLatin1(coluna));
        p << *valor;
    }
    ConsultaMovimentos r;
    r.sql = QStringLiteral("SELECT MOVIMENTO.* FROM MOVIMENTO");
    if (!onde.isEmpty()) r.sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    r.params = p;
    r.filtro_ativo = !onde.isEmpty();
    return r;
}

db::Recordset linhas_para_transferencia(const db::Connection& c, QDate desde, const QStringList& colunas) {
    QStringList nomes;
    for (const QString& col : colunas) nomes << db::quoteIdentifier(col);
    return c.open(QStringLiteral("SELECT %1 FROM MOVIMENTO WHERE data >= ? ORDER BY ID_MOV").arg(nomes.join(QLatin1Char(','))),
                  {db::toStorage(desde)});
}

bool linha_recebida_existe(const db::Connection& c, const QString& loja, const QString& origem) {
    return c.scalar(QStringLiteral("SELECT 1 FROM MOVIMENTO WHERE LOJA = ? AND ID_MOV_ORIGEM = ? LIMIT 1"), {loja, origem}).isValid();
}

void inclui_linha_recebida(db::Connection& c, const QStringList& colunas, const QVariantList& valores) {
    db::insereLinha(c, QStringLiteral("MOVIMENTO"), colunas, valores);
}

void aplica_comissao_movimento(db::Connection& c, const QString& companhia, const QVariant& vendedor, const QVariant& taxa) {
    c.execute(QStringLiteral("UPDATE MOVIMENTO SET VENDEDOR_VENDA = ?, comissao = ?, VALORCOMISSAO = valor * ? / 100 WHERE COMPANHIA = ?"),
              {vendedor, taxa, taxa, companhia});
}

} // namespace orv::stock
