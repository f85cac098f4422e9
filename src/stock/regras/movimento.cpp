#include "stock/regras/movimento.h"
#include "platform/db/linha.h"
#include "platform/db/recordset.h"

#include <stdexcept>
#include "platform/db/insere.h"
#include "platform/db/recordset.h"
#include "platform/db/textcompare.h"
#include "platform/texto/formato.h"

namespace orv::stock {

qint64 inclui_movimento(db::Connection& c, const MovimentoEstoque& m) {
    db::Transaction t(c);
    c.execute(QStringLiteral("INSERT INTO MOVIMENTO (status, FAMILIA, SUBFAMILIA, COMPANHIA, data, origem, PRODUTO, "
                             "DESCRICAO, UNIDADE, QTDE, QTDE_ACERTO, Usuario, Data_Usu, Hora_Usu) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {m.status, m.familia, m.subfamilia, m.companhia, m.data, m.origem, m.produto, m.descricao, m.unidade,
               m.qtde, m.qtde_acerto ? QVariant(*m.qtde_acerto) : QVariant(), m.usuario, m.data_usu, m.hora_usu});
    const qint64 id = c.lastInsertId();
    t.commit();
    return id;
}

qint64 inclui_movimento(db::Connection& c, const MovimentoEstoque& m, const ValoresMovimento& v) {
    db::Transaction t(c);
    const qint64 id = inclui_movimento(c, m);
    c.execute(QStringLiteral("UPDATE MOVIMENTO SET PEDIDO = ?, movimento = ?, observacao = ?, NOTA = ?, preco = ?, "
                             "valor = ?, ipi = ?, ipi_valor = ?, valor_c_ipi = ?, custo = ?, custo_total = ?, "
                             "icms = ?, icms_valor = ?, pesol = ?, totalnota = ? WHERE ID_MOV = ?"),
              {v.pedido, v.movimento, v.observacao, v.nota, v.preco, v.valor, v.ipi, v.ipi_valor, v.valor_c_ipi,
               v.custo, v.custo_total, v.icms, v.icms_valor, v.pesol, v.totalnota, id});
    t.commit();
    return id;
}

qint64 inclui_movimento_documento(db::Connection& c, const MovimentoDocumento& m) {
    const auto opcional = [](const auto& v) { return v ? QVariant(*v) : QVariant(); };
    db::Params p{m.status, m.movimento, m.pedido, m.familia, m.subfamilia, m.companhia, m.placa_veiculo,
                 m.uf_veiculo, opcional(m.comissao), opcional(m.valorcomissao), m.vendedor_venda, m.data, m.origem,
                 opcional(m.razao_mov), m.nota, m.produto, m.descricao, m.observacao, m.unidade, m.qtde, m.preco,
                 m.valor, m.ipi, m.ipi_valor, m.valor_c_ipi, m.icms, m.icms_valor, m.natureza, m.cfop,
                 m.transportadora, m.pesol, m.pesob};
    for (const auto& d : m.datas) p << opcional(d);
    for (const auto& v : m.valores) p << opcional(v);
    p << m.totalnota << m.outras_despesas << m.frete << m.seguro << m.tipofrete << m.quantidade << m.marca
      << m.especie << opcional(m.custo) << opcional(m.custo_total) << m.usuario << m.data_usu << m.hora_usu
      << opcional(m.fechamento) << opcional(m.documento) << m.flag;
    static const QString sql = [] {
        const QString colunas = QStringLiteral(
            "status, movimento, PEDIDO, FAMILIA, SUBFAMILIA, COMPANHIA, PLACA_VEICULO, UF_VEICULO, comissao, "
            "VALORCOMISSAO, VENDEDOR_VENDA, data, origem, RAZAO_MOV, NOTA, PRODUTO, DESCRICAO, observacao, UNIDADE, "
            "QTDE, preco, valor, ipi, ipi_valor, valor_c_ipi, icms, icms_valor, NATUREZA, CFOP, TRANSPORTADORA, "
            "pesol, pesob, DATAA, DATAB, DATAC, DATAD, DATAE, DATAF, VALORA, VALORB, VALORC, VALORD, VALORE, "
            "VALORF, totalnota, OUTRAS_DESPESAS, FRETE, SEGURO, TIPOFRETE, QUANTIDADE, MARCA, ESPECIE, custo, "
            "custo_total, Usuario, Data_Usu, Hora_Usu, FECHAMENTO, DOCUMENTO, flag");
        QStringList marcas;
        for (int i = colunas.count(u',') + 1; i > 0; --i) marcas << QStringLiteral("?");
        return QStringLiteral("INSERT INTO MOVIMENTO (%1) VALUES (%2)").arg(colunas, marcas.join(u','));
    }();
    db::Transaction t(c);
    c.execute(sql, p);
    const qint64 id = c.lastInsertId();
    t.commit();
    return id;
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
