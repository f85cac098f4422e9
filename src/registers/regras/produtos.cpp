#include "registers/regras/produtos.h"
#include "platform/db/linha.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>
#include "platform/db/recordset.h"
#include "registers/regras/cadastro_tabela.h"
#include "registers/regras/familias.h"
#include "registers/regras/itens_referenciados.h"
#include "stock_ledger/regras/custo_medio.h"
#include "stock_ledger/regras/linhas_movimento.h"

namespace orv::registers {

namespace produtos_detalhe {

using Colunas = std::vector<std::pair<QString, QVariant>>;

// The columns the register writes, except the four stock counters.
Colunas produtos_colunas(const Produto& p, const CarimboProduto& carimbo) {
    Colunas v;
    auto poe = [&v](const char* coluna, const QVariant& valor) { v.emplace_back(QString::fromLatin1(coluna), valor); };
    poe("CODIGO", p.codigo.trimmed());
    poe("DESCRICAO", p.descricao);
    poe("CODIGOFABRICANTE", p.codigofabricante);
    poe("MARCA", p.marca);
    poe("LOCALIZACAO", p.localizacao);
    poe("FAMILIA", p.familia);
    poe("SUBFAMILIA", p.subfamilia);
    poe("FORNECEDOR", p.fornecedor);
    poe("PRECO1", p.preco1);
    poe("PRECO2", p.preco2);
    poe("PRECO3", p.preco3);
    poe("COMISSAO1", p.comissao1);
    poe("COMISSAO2", p.comissao2);
    poe("COMISSAO3", p.comissao3);
    poe("FATOR1", p.fator1);
    poe("FATOR2", p.fator2);
    poe("FATOR3", p.fator3);
    poe("CUSTOMEDIO", p.customedio);
    poe("CUSTO", p.custo);
    poe("CLASSFISCAL", p.classfiscal);
    poe("CLASSTRIBUTARIA", p.classtributaria);
    poe("ALIQUOTAICMS", p.aliquotaicms);
    poe("ALIQUOTAIPI", p.aliquotaipi);
    poe("UNIDADE", p.unidade);
    poe("VALORULTIMACOMPRA", p.valorultimacompra);
    poe("VALORULTIMAVENDA", p.valorultimavenda);
    poe("NUMPEDVENDA", std::llround(p.numpedvenda));
    poe("QTDPEDVENDA", p.qtdpedvenda);
    poe("NUMPEDCOMPRA", std::llround(p.numpedcompra));
    poe("QTDPEDCOMPRA", p.qtdpedcompra);
    poe("SUBSTITUICAO_TRIBUTARIA_COMPRA", p.substituicao_tributaria_compra);
    poe("PESO_L", p.peso_l);
    poe("PESO_B", p.peso_b);
    poe("QTDEMINIMA", p.qtdeminima);
    poe("QTDESEGURANCA", p.qtdeseguranca);
    poe("caminhoimagem", p.caminhoimagem);
    poe("REDUCAOBASECALC", p.reducaobasecalc);
    poe("Usuario", carimbo.usuario);
    poe("Data_Usu", carimbo.data);
    poe("hora_usu", carimbo.hora);
    if (p.dataultimavenda) poe("DATAULTIMAVENDA", *p.dataultimavenda);
    if (p.dataultimacompra) poe("DATAULTIMACOMPRA", *p.dataultimacompra);
    poe("composto", p.composto);
    return v;
}

void produtos_confere(const Produto& p) {
    if (p.codigo.trimmed().isEmpty()) throw std::invalid_argument("O Código deve ser informado!");
    if (p.descricao.isEmpty()) throw std::invalid_argument("A Descrição deve ser informada!");
}

bool produtos_existe(const db::Connection& c, qint64 cod_prod) {
    return c.scalar(QStringLiteral("SELECT COD_PROD FROM PRODUTOS WHERE COD_PROD = ?"), {cod_prod}).isValid();
}

// Moves the four counters of the row by what changed on the panel; answers
// the SALDO change.
double produtos_move_contadores(db::Connection& c, qint64 cod_prod, const Produto& p,
                                const ContadoresCarregados& carregado) {
    const std::pair<const char*, double> deltas[] = {
        {"SALDO", p.saldo - carregado.saldo},
        {"DISPONIVEL", p.disponivel - carregado.disponivel},
        {"PENDENTE_VENDA", p.pendente_venda - carregado.pendente_venda},
        {"PENDENTE_compra", p.pendente_compra - carregado.pendente_compra},
    };
    QStringList sets;
    db::Params params;
    for (const auto& [coluna, delta] : deltas) {
        if (delta == 0) continue;
        const QString col = db::quoteIdentifier(QString::fromLatin1(coluna));
        sets << QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(col);
        params << delta;
    }
    if (!sets.isEmpty()) {
        params << cod_prod;
        c.execute(QStringLiteral("UPDATE PRODUTOS SET %1 WHERE COD_PROD = ?").arg(sets.join(QStringLiteral(", "))),
                  params);
    }
    return deltas[0].second;
}

// Moves CUSTO and PRECO1 of the composites that use `codigo` as a product
// component; answers how many composites moved.
int produtos_rola_custo(db::Connection& c, const QString& codigo, double delta_custo, double delta_preco1) {
    if (delta_custo == 0 && delta_preco1 == 0) return 0;
    const QString usados = QStringLiteral(
        "(SELECT SUM(COALESCE(QTDESIMPLES, 0)) FROM LISTA WHERE LISTA.COMPOSTO = PRODUTOS.CODIGO AND "
        "LISTA.SIMPLES = ? AND COALESCE(LISTA.Tipo, 'PRODUTO') = 'PRODUTO')");
    return c.execute(QStringLiteral("UPDATE PRODUTOS SET CUSTO = CUSTO + ? * %1, PRECO1 = PRECO1 + ? * %1 "
                                    "WHERE CODIGO IN (SELECT COMPOSTO FROM LISTA WHERE SIMPLES = ? AND "
                                    "COALESCE(Tipo, 'PRODUTO') = 'PRODUTO')")
                         .arg(usados),
                     {delta_custo, codigo, delta_preco1, codigo, codigo});
}


} // namespace produtos_detalhe

using namespace produtos_detalhe;

std::optional<Produto> le_produto(const db::Connection& c, qint64 cod_prod) {
    db::Recordset rs = c.open(QStringLiteral("SELECT * FROM PRODUTOS WHERE COD_PROD = ?"), {cod_prod});
    if (rs.Eof()) return std::nullopt;
    auto t = [&rs](const char* n) { return rs.text(QString::fromLatin1(n)); };
    auto n = [&rs](const char* nome) { return rs.number(QString::fromLatin1(nome)); };
    auto d = [&rs](const char* nome) -> std::optional<QDate> {
        const QVariant v = rs.value(QString::fromLatin1(nome));
        if (v.isNull()) return std::nullopt;
        const QDate data = v.toDate();
        return data.isValid() ? std::optional<QDate>(data) : std::nullopt;
    };
    Produto p;
    p.codigo = t("CODIGO");
    p.descricao = t("DESCRICAO");
    p.codigofabricante = t("CODIGOFABRICANTE");
    p.marca = t("MARCA");
    p.localizacao = t("LOCALIZACAO");
    p.familia = t("FAMILIA");
    p.subfamilia = t("SUBFAMILIA");
    p.fornecedor = t("FORNECEDOR");
    p.preco1 = n("PRECO1");
    p.preco2 = n("PRECO2");
    p.preco3 = n("PRECO3");
    p.comissao1 = n("COMISSAO1");
    p.comissao2 = n("COMISSAO2");
    p.comissao3 = n("COMISSAO3");
    p.fator1 = n("FATOR1");
    p.fator2 = n("FATOR2");
    p.fator3 = n("FATOR3");
    p.customedio = n("CUSTOMEDIO");
    p.custo = n("CUSTO");
    p.classfiscal = t("CLASSFISCAL");
    p.classtributaria = t("CLASSTRIBUTARIA");
    p.aliquotaicms = n("ALIQUOTAICMS");
    p.aliquotaipi = n("ALIQUOTAIPI");
    p.unidade = t("UNIDADE");
    p.valorultimacompra = n("VALORULTIMACOMPRA");
    p.valorultimavenda = n("VALORULTIMAVENDA");
    p.numpedvenda = n("NUMPEDVENDA");
    p.qtdpedvenda = n("QTDPEDVENDA");
    p.numpedcompra = n("NUMPEDCOMPRA");
    p.qtdpedcompra = n("QTDPEDCOMPRA");
    p.substituicao_tributaria_compra = n("SUBSTITUICAO_TRIBUTARIA_COMPRA");
    p.saldo = n("SALDO");
    p.disponivel = n("DISPONIVEL");
    p.pendente_venda = n("PENDENTE_VENDA");
    p.pendente_compra = n("PENDENTE_compra");
    p.peso_l = n("PESO_L");
    p.peso_b = n("PESO_B");
    p.qtdeminima = n("QTDEMINIMA");
    p.qtdeseguranca = n("QTDESEGURANCA");
    p.caminhoimagem = t("caminhoimagem");
    p.reducaobasecalc = rs.integer(QStringLiteral("REDUCAOBASECALC")) != 0;
    p.composto = rs.integer(QStringLiteral("composto")) != 0;
    p.dataultimavenda = d("DATAULTIMAVENDA");
    p.dataultimacompra = d("DATAULTIMACOMPRA");
    return p;
}

std::optional<ContadoresCarregados> contadores_produto(const db::Connection& c, qint64 cod_prod) {
    db::Recordset rs = c.open(QStringLiteral("SELECT SALDO, DISPONIVEL, PENDENTE_VENDA, PENDENTE_compra, CUSTO, "
                                             "PRECO1 FROM PRODUTOS WHERE COD_PROD = ?"),
                              {cod_prod});
    if (rs.Eof()) return std::nullopt;
    ContadoresCarregados r;
    r.saldo = rs.number(QStringLiteral("SALDO"));
    r.disponivel = rs.number(QStringLiteral("DISPONIVEL"));
    r.pendente_venda = rs.number(QStringLiteral("PENDENTE_VENDA"));
    r.pendente_compra = rs.number(QStringLiteral("PENDENTE_compra"));
    r.custo = rs.number(QStringLiteral("CUSTO"));
    r.preco1 = rs.number(QStringLiteral("PRECO1"));
    return r;
}

bool move_pendente_venda(db::Connection& c, const QString& codigo, double qtde) {
    return c.execute(QStringLiteral("UPDATE PRODUTOS SET DISPONIVEL = COALESCE(DISPONIVEL, 0) - ?, "
                                    "PENDENTE_VENDA = COALESCE(PENDENTE_VENDA, 0) + ? WHERE CODIGO = ?"),
                     {qtde, qtde, codigo}) > 0;
}

bool move_saldo(db::Connection& c, const QString& codigo, double delta) {
    return c.execute(QStringLiteral("UPDATE PRODUTOS SET SALDO = COALESCE(SALDO, 0) + ?, "
                                    "DISPONIVEL = COALESCE(DISPONIVEL, 0) + ? WHERE CODIGO = ?"),
                     {delta, delta, codigo}) > 0;
}

void move_saldo_recalcula(db::Connection& c, const QString& codigo, double delta) {
    // The right-hand side reads the row as it was before the update.
    c.execute(QStringLiteral("UPDATE PRODUTOS SET SALDO = COALESCE(SALDO, 0) + ?, "
                             "DISPONIVEL = COALESCE(SALDO, 0) + ? + COALESCE(PENDENTE_compra, 0) - "
                             "COALESCE(PENDENTE_VENDA, 0) WHERE CODIGO = ?"),
              {delta, delta, codigo});
}

void move_componentes(db::Connection& c, const QString& codigo, double qtde) {
    db::Recordset rs = c.open(QStringLiteral("SELECT SIMPLES, QTDESIMPLES FROM LISTA WHERE COMPOSTO = ? AND "
                                             "COALESCE(Tipo, 'PRODUTO') = 'PRODUTO' ORDER BY ID_LISTA"),
                              {codigo});
    for (; !rs.Eof(); rs.MoveNext())
        move_saldo_recalcula(c, rs.text(QStringLiteral("SIMPLES")).trimmed(),
                             rs.number(QStringLiteral("QTDESIMPLES")) * qtde);
}

bool move_pendente_compra(db::Connection& c, const QString& codigo, double qtde) {
    return c.execute(QStringLiteral("UPDATE PRODUTOS SET PENDENTE_compra = COALESCE(PENDENTE_compra, 0) + ?, "
                                    "DISPONIVEL = COALESCE(DISPONIVEL, 0) + ? WHERE CODIGO = ?"),
                     {qtde, qtde, codigo}) > 0;
}

bool move_entrada_compra(db::Connection& c, const QString& codigo, const EntradaCompra& e) {
    db::Recordset p = c.open(QStringLiteral("SELECT SALDO, CUSTOMEDIO FROM PRODUTOS WHERE CODIGO = ? LIMIT 1"), {codigo});
    if (p.Eof()) return false;
    const double custo =
        stock_ledger::custo_medio(p.number(QStringLiteral("SALDO")), p.number(QStringLiteral("CUSTOMEDIO")), e.qtde, e.preco);
    c.execute(QStringLiteral("UPDATE PRODUTOS SET SALDO = COALESCE(SALDO, 0) + ?, "
                             "PENDENTE_compra = COALESCE(PENDENTE_compra, 0) - ?, DISPONIVEL = COALESCE(DISPONIVEL, 0) + ?, "
                             "CUSTOMEDIO = ?, DATAULTIMACOMPRA = ?, VALORULTIMACOMPRA = ?, "
                             "NUMPEDCOMPRA = COALESCE(NUMPEDCOMPRA, 0) + ?, QTDPEDCOMPRA = COALESCE(QTDPEDCOMPRA, 0) + ? "
                             "WHERE CODIGO = ?"),
              {e.qtde, e.baixa, e.qtde - e.baixa, custo, e.data, e.valor, e.completa ? 1 : 0,
               e.completa ? e.qtde_pedida : 0.0, codigo});
    return true;
}

std::optional<qint64> produto_com_codigo(const db::Connection& c, const QString& codigo,
                                         std::optional<qint64> exceto) {
    const QVariant v =
        exceto ? c.scalar(QStringLiteral("SELECT COD_PROD FROM PRODUTOS WHERE CODIGO = ? AND COD_PROD <> ? LIMIT 1"),
                          {codigo, *exceto})
               : c.scalar(QStringLiteral("SELECT COD_PROD FROM PRODUTOS WHERE CODIGO = ? LIMIT 1"), {codigo});
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

GravacaoProduto grava_produto(db::Connection& c, std::optional<qint64> cod_prod, const Produto& p,
                              const ContadoresCarregados& carregado, const CarimboProduto& carimbo,
                              bool inclui_familia) {
    produtos_confere(p);
    const QString codigo = p.codigo.trimmed();
    GravacaoProduto r;
    db::Transaction t(c);
    if (cod_prod && !produtos_existe(c, *cod_prod)) {
        r.situacao = SituacaoProduto::NaoEncontrado;
        return r;
    }
    if (produto_com_codigo(c, codigo, cod_prod)) {
        r.situacao = SituacaoProduto::CodigoDuplicado;
        return r;
    }

    Colunas v = produtos_colunas(p, carimbo);
    if (!cod_prod) {
        if (inclui_familia) r.familia_incluida = acrescenta_familia_se_falta(c, {p.familia, p.subfamilia});
        v.emplace_back(QStringLiteral("SALDO"), p.saldo);
        v.emplace_back(QStringLiteral("DISPONIVEL"), p.disponivel);
        v.emplace_back(QStringLiteral("PENDENTE_VENDA"), p.pendente_venda);
        v.emplace_back(QStringLiteral("PENDENTE_compra"), p.pendente_compra);
        QStringList nomes, marcas;
        db::Params params;
        for (const auto& [coluna, valor] : v) {
            nomes << db::quoteIdentifier(coluna);
            marcas << QStringLiteral("?");
            params << valor;
        }
        c.execute(QStringLiteral("INSERT INTO PRODUTOS (%1) VALUES (%2)")
                      .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                  params);
        r.cod_prod = c.lastInsertId();
        t.commit();
        return r;
    }

    r.cod_prod = *cod_prod;
    const QString anterior =
        c.scalar(QStringLiteral("SELECT CODIGO FROM PRODUTOS WHERE COD_PROD = ?"), {*cod_prod}).toString();
    if (QString::compare(anterior, codigo, Qt::CaseInsensitive) != 0) {
        r.referencia = referencia_item(c, anterior, true);
        if (!r.referencia.isEmpty()) {
            r.situacao = SituacaoProduto::CodigoReferenciado;
            return r;
        }
    }

    const double delta_saldo = produtos_move_contadores(c, *cod_prod, p, carregado);
    if (delta_saldo != 0) {
        stock_ledger::MovimentoEstoque m;
        m.status = m.companhia = m.origem = QString::fromLatin1(stock_ledger::kMovimentoAcerto);
        m.familia = p.familia;
        m.subfamilia = p.subfamilia;
        m.data = carimbo.data;
        m.produto = codigo;
        m.descricao = p.descricao.trimmed();
        m.unidade = p.unidade.trimmed();
        m.qtde = delta_saldo;
        m.qtde_acerto = c.scalar(QStringLiteral("SELECT COALESCE(SALDO, 0) FROM PRODUTOS WHERE COD_PROD = ?"),
                                 {*cod_prod})
                            .toDouble();
        m.usuario = carimbo.usuario;
        m.data_usu = carimbo.data;
        m.hora_usu = carimbo.hora;
        r.movimento = stock_ledger::inclui_movimento(c, m);
    }
    r.compostos = produtos_rola_custo(c, codigo, p.custo - carregado.custo, p.preco1 - carregado.preco1);

    QStringList sets;
    db::Params params;
    for (const auto& [coluna, valor] : v) {
        sets << db::quoteIdentifier(coluna) + QStringLiteral(" = ?");
        params << valor;
    }
    params << *cod_prod;
    c.execute(QStringLiteral("UPDATE PRODUTOS SET %1 WHERE COD_PROD = ?").arg(sets.join(QStringLiteral(", "))),
              params);
    t.commit();
    return r;
}

ExclusaoProduto exclui_produto(db::Connection& c, qint64 cod_prod) {
    ExclusaoProduto r;
    db::Transaction t(c);
    const QVariant codigo = c.scalar(QStringLiteral("SELECT CODIGO FROM PRODUTOS WHERE COD_PROD = ?"), {cod_prod});
    if (!codigo.isValid()) {
        r.situacao = SituacaoExclusaoProduto::NaoEncontrado;
        return r;
    }
    r.referencia = referencia_item(c, codigo.toString(), true);
    if (!r.referencia.isEmpty()) {
        r.situacao = SituacaoExclusaoProduto::Referenciado;
        return r;
    }
    c.execute(QStringLiteral("DELETE FROM PRODUTOS WHERE COD_PROD = ?"), {cod_prod});
    t.commit();
    return r;
}

// ------------------------------------------------------- field arithmetic

std::optional<double> preco_por_fator(double custo, double fator) {
    if (!(fator > 0 && custo > 0)) return std::nullopt;
    return ui::centavos((fator / 100.0 + 1.0) * custo);
}

double disponivel_de(double saldo, double pendente_compra, double pendente_venda) {
    return pendente_compra + saldo - pendente_venda;
}

// ------------------------------------------------------------ list queries

ConsultaProdutos consulta_produtos(bool por_descricao) {
    return {por_descricao ? QStringLiteral("Select produtos.* from produtos order by produtos.descricao")
                          : QStringLiteral("Select produtos.* from produtos order by produtos.codigo"),
            {}, false};
}

ConsultaProdutos consulta_filtro_produtos(const FiltroProdutos& f) {
    ConsultaProdutos r;
    QStringList cond;
    auto igual = [&](const QString& texto, const char* coluna) {
        if (texto.isEmpty()) return;
        cond << QStringLiteral("produtos.%1 = ?").arg(QString::fromLatin1(coluna));
        r.params << texto;
    };
    igual(f.codigo, "codigo");
    igual(f.descricao, "descricao");
    igual(f.familia, "familia");
    igual(f.subfamilia, "subfamilia");
    igual(f.fornecedor, "fornecedor");
    if (!f.saldo.isEmpty()) {
        if (f.saldo == QLatin1String("Positivo")) cond << QStringLiteral("produtos.Saldo > 0");
        else if (f.saldo == QLatin1String("Negativo")) cond << QStringLiteral("produtos.Saldo < 0");
        else if (f.saldo == QLatin1String("Negativo/Zero")) cond << QStringLiteral("produtos.Saldo <= 0");
        else if (f.saldo == QLatin1String("Abaixo do Minimo")) cond << QStringLiteral("produtos.Saldo < produtos.QTDEMINIMA");
        else cond << QStringLiteral("produtos.Saldo = 0");
    }
    igual(f.fabricante, "CODIGOFABRICANTE");
    igual(f.marca, "marca");
    r.filtro_ativo = !cond.isEmpty();
    r.sql = QStringLiteral("Select produtos.* from produtos");
    if (r.filtro_ativo) r.sql += QStringLiteral(" where ") + cond.join(QStringLiteral(" AND "));
    r.sql += QStringLiteral(" order by produtos.codigo");
    return r;
}

const QStringList& opcoes_saldo() {
    static const QStringList r = {QStringLiteral("Positivo"), QStringLiteral("Negativo"),
                                  QStringLiteral("Negativo/Zero"), QStringLiteral("Zero"),
                                  QStringLiteral("Abaixo do Minimo")};
    return r;
}

QStringList valores_produtos(const db::Connection& c, const QString& coluna) {
    return valores_distintos(c, QStringLiteral("PRODUTOS"), coluna);
}

QStringList codigos_fornecedores(const db::Connection& c) {
    db::Recordset rs = c.open(QStringLiteral("SELECT DISTINCT Codigo FROM companhia WHERE Fornecedor = -1 "
                                             "ORDER BY Codigo"));
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("Codigo"));
    return r;
}

std::optional<PesosProduto> pesos_produto(const db::Connection& c, const QString& codigo) {
    db::Recordset rs = c.open(QStringLiteral("SELECT COD_PROD, PESO_L, PESO_B FROM PRODUTOS WHERE CODIGO = ? "
                                             "ORDER BY COD_PROD LIMIT 1"),
                              {codigo});
    if (rs.Eof()) return std::nullopt;
    return PesosProduto{rs.integer(QStringLiteral("COD_PROD")), rs.number(QStringLiteral("PESO_L")),
                        rs.number(QStringLiteral("PESO_B"))};
}

void move_pendente_venda(db::Connection& c, qint64 cod_prod, double qtde) {
    c.execute(QStringLiteral("UPDATE PRODUTOS SET PENDENTE_VENDA = COALESCE(PENDENTE_VENDA, 0) + ?, "
                             "DISPONIVEL = COALESCE(DISPONIVEL, 0) - ? WHERE COD_PROD = ?"),
              {qtde, qtde, cod_prod});
}

bool entrega_venda(db::Connection& c, const QString& codigo, double qtde, double pendente, bool completa,
                   double qtde_linha, double valor_linha, const QDate& data) {
    return c.execute(QStringLiteral("UPDATE PRODUTOS SET SALDO = COALESCE(SALDO, 0) - ?, "
                                    "PENDENTE_VENDA = COALESCE(PENDENTE_VENDA, 0) - ?, "
                                    "DISPONIVEL = (COALESCE(SALDO, 0) - ?) + COALESCE(PENDENTE_compra, 0) "
                                    "- (COALESCE(PENDENTE_VENDA, 0) - ?), "
                                    "NUMPEDvenda = COALESCE(NUMPEDvenda, 0) + ?, "
                                    "QTDPEDvenda = COALESCE(QTDPEDvenda, 0) + ?, "
                                    "DATAULTIMAvenda = ?, VALORULTIMAvenda = ? WHERE CODIGO = ?"),
                     {qtde, pendente, qtde, pendente, completa ? 1 : 0, completa ? qtde_linha : 0.0, data,
                      valor_linha, codigo}) > 0;
}

QString descricao_do_produto(const db::Connection& c, const QString& codigo) {
    return c.scalar(QStringLiteral("SELECT DESCRICAO FROM PRODUTOS WHERE CODIGO = ? ORDER BY COD_PROD LIMIT 1"),
                    {codigo})
        .toString();
}

QString codigo_do_produto(const db::Connection& c, const QString& descricao) {
    return c.scalar(QStringLiteral("SELECT CODIGO FROM PRODUTOS WHERE DESCRICAO = ? ORDER BY COD_PROD LIMIT 1"),
                    {descricao})
        .toString();
}

QStringList codigos_produtos(const db::Connection& c) {
    QStringList r;
    db::Recordset rs =
        c.open(QStringLiteral("SELECT DISTINCT codigo FROM produtos WHERE codigo <> '' ORDER BY codigo"));
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("codigo"));
    return r;
}

db::Recordset produtos_para_transferencia(const db::Connection& c, const QStringList& colunas) {
    QStringList nomes;
    for (const QString& col : colunas) nomes << db::quoteIdentifier(col);
    return c.open(QStringLiteral("SELECT %1 FROM PRODUTOS ORDER BY rowid").arg(nomes.join(QLatin1Char(','))));
}

std::optional<QVariant> data_auditoria_produto(const db::Connection& c, const QString& codigo) {
    db::Recordset rs = c.open(QStringLiteral("SELECT Data_Usu FROM PRODUTOS WHERE CODIGO = ? ORDER BY rowid LIMIT 1"), {codigo});
    if (rs.Eof()) return std::nullopt;
    return rs.value(0);
}

void grava_produto_recebido(db::Connection& c, bool novo, const QString& codigo, const QStringList& colunas,
                         const QVariantList& valores) {
    if (novo) db::insereLinha(c, QStringLiteral("PRODUTOS"), colunas, valores);
    else db::atualizaLinha(c, QStringLiteral("PRODUTOS"), colunas, valores, QStringLiteral("CODIGO"), codigo);
}

void zera_pendentes_produtos(db::Connection& c) {
    c.execute(QStringLiteral("UPDATE PRODUTOS SET PENDENTE_VENDA = 0, PENDENTE_compra = 0, DISPONIVEL = 0"));
}

void grava_pendentes_produto(db::Connection& c, qint64 codProd, double pendenteVenda, double pendenteCompra,
                             double disponivel) {
    c.execute(QStringLiteral("UPDATE PRODUTOS SET PENDENTE_VENDA = ?, PENDENTE_compra = ?, DISPONIVEL = ? WHERE COD_PROD = ?"),
              {pendenteVenda, pendenteCompra, disponivel, codProd});
}

} // namespace orv::registers
