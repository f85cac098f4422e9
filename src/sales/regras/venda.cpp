/*
 * Builds the SELECT texts over VENDA with their bound values, and runs the small reads and writes
 * on the same table. The list builders do not touch the database; they return text and parameters
 * that must grow in step, because binding goes by position. clausula_ordem and consulta_impressao
 * work on a text already built, cutting it at its ORDER BY, so a list query must carry its sort
 * last.
 */
#include "sales/regras/venda.h"
#include "platform/db/pesquisa.h"
#include "platform/db/contagem_mantida.h"
#include "finance/regras/filtro_contas.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "sales/regras/chaves.h"

namespace orv::sales {

// The text is split on a comma followed by one space, so each piece but the last must end with
// both; otherwise two columns would merge into one name.
const char* const kColunasLinhaDoOrcamento =
    "STATUS, VENDA, FAMILIA, SUBFAMILIA, TIPO_PRO, COMPANHIA, DATA, CONDICAOENTREGA, DATA_ENTREGA, TRANSPORTADORA, "
    "pesol, pesob, ORIGEM_VENDA, ORCAMENTO, PRODUTO, DESCRICAO, observacao, QTDE, preco, UNIDADE, valor, "
    "valor_c_ipi, ipi, ipi_valor, icms, icms_valor, totalnota, ISS, VENDEDOR_VENDA, comissao, valorcomissao, "
    "Usuario, Data_Usu, Hora_Usu";

void inclui_linha_do_orcamento(db::Connection& c, const db::Params& valores) {
    // Built on the first call and reused for the later lines, so the column text is split once.
    static const db::Insercao insercao(QStringLiteral("VENDA"),
                                       QString::fromLatin1(kColunasLinhaDoOrcamento).split(QStringLiteral(", ")));
    insercao.insere(sales::chave_vendas, c, valores);
}

namespace venda_detalhe {

// The list's select: every column of VENDA, qualified so that the grid class
// can re-sort it.
const QString kSelecaoVenda = QStringLiteral("SELECT VENDA.* FROM VENDA");

// Nenhuma leaves the switch and takes the final sort, so a filtered list has an ORDER BY in every
// case. The names are bare columns, which consulta_impressao can qualify.
QString venda_ordem_filtro(OrdemVenda o) {
    switch (o) {
    case OrdemVenda::Venda: return QStringLiteral("VENDA, PRODUTO, COMPANHIA");
    case OrdemVenda::Cliente: return QStringLiteral("COMPANHIA, PRODUTO");
    case OrdemVenda::ClienteData: return QStringLiteral("COMPANHIA, DATA, PRODUTO");
    case OrdemVenda::Produto: return QStringLiteral("PRODUTO, COMPANHIA");
    case OrdemVenda::Familia: return QStringLiteral("FAMILIA, SUBFAMILIA, PRODUTO");
    case OrdemVenda::Vendedor: return QStringLiteral("VENDEDOR_VENDA, PRODUTO, DATA");
    case OrdemVenda::Valor: return QStringLiteral("VALOR, DATA");
    case OrdemVenda::Nenhuma: break;
    }
    return QStringLiteral("COMPANHIA, PRODUTO");
}

// The first occurrence counts, so the texts given here must hold no earlier ORDER BY, for instance
// in a subquery. The answer is -1 when there is none.
qsizetype venda_posicao_ordem(const QString& sql) {
    return sql.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive);
}

} // namespace venda_detalhe

using namespace venda_detalhe;

ConsultaVenda consulta_pendentes() {
    return {kSelecaoVenda + QStringLiteral(" WHERE STATUS = 'PENDENTE' ORDER BY ID_VENDA, PRODUTO"), {}};
}

std::optional<int> linhas_pendentes(const db::Connection& c) {
    return db::linhas_mantidas(c, QStringLiteral("venda_pendentes"));
}

ConsultaVenda consulta_pedido(const QString& venda) {
    return {kSelecaoVenda + QStringLiteral(" WHERE VENDA = ? ORDER BY ID_VENDA, PRODUTO"), {venda}};
}

ConsultaVenda consulta_pedido_descricao(const QString& venda) {
    return {kSelecaoVenda + QStringLiteral(" WHERE VENDA = ? ORDER BY DESCRICAO"), {venda}};
}

// " *12*34 " gives "1234". A lone "*" gives an empty order number, not nullopt, so it still counts
// as an order lookup.
std::optional<QString> pedido_da_busca(const QString& texto) {
    const QString t = texto.trimmed();
    if (!t.startsWith(QLatin1Char('*'))) return std::nullopt;
    QString n = t;
    n.remove(QLatin1Char('*'));
    return n.trimmed();
}

ConsultaVenda busca_vendas(const QStringList& termos) {
    static const char* const colunas[] = {"STATUS",   "VENDA",   "PRODUTO",    "COMPANHIA",
                                          "DESCRICAO", "FAMILIA", "SUBFAMILIA", "VENDEDOR_VENDA"};
    // The text starts with an open WHERE. Each term adds a group ending in AND and the state
    // condition closes the chain, so the SQL is complete even with no terms.
    ConsultaVenda r{kSelecaoVenda + QStringLiteral(" WHERE"), {}};
    for (const QString& termo : termos) {
        QStringList ou;
        for (const char* col : colunas) {
            ou << QString::fromLatin1(col) + QStringLiteral(" LIKE ? ESCAPE '\\'");
            // The same pattern is bound once for each of the eight columns, so two terms bind
            // sixteen values.
            r.params << db::padrao_contem(termo);
        }
        r.sql += QStringLiteral(" (") + ou.join(QStringLiteral(" OR ")) + QStringLiteral(") AND");
        r.filtro_ativo = true;
    }
    // Null states are not cancelled.
    r.sql += QStringLiteral(" COALESCE(STATUS, '') <> 'CANCELADO' ORDER BY DATA DESC, VENDA DESC, DESCRICAO");
    return r;
}

ConsultaVenda filtra_vendas(const FiltroVenda& f) {
    ConsultaVenda r;
    // A condition enters cond together with its values in r.params. One added without its value
    // would shift the later bindings.
    QStringList cond;
    auto periodo = [&](const QDate& de, const QDate& ate, const char* coluna) {
        if (!de.isValid() || !ate.isValid()) return;
        // Both days whole, whatever time of day a stored date carries.
        cond << QStringLiteral("%1 >= ? AND %1 < ?").arg(QString::fromLatin1(coluna));
        // For 1 to 31 March this binds 1 March and 1 April, the second excluded by the "<". A
        // reversed pair of dates matches no line.
        r.params << de << ate.addDays(1);
    };
    auto igual = [&](const QString& valor, const char* coluna) {
        if (valor.isEmpty()) return;
        cond << QString::fromLatin1(coluna) + QStringLiteral(" = ?");
        r.params << valor;
    };
    periodo(f.data_de, f.data_ate, "DATA");
    periodo(f.entrega_de, f.entrega_ate, "DATA_ENTREGA");
    if (f.nota_de) {
        if (f.nota_ate) {
            cond << QStringLiteral("NOTA >= ? AND NOTA <= ?");
            r.params << *f.nota_de << *f.nota_ate;
        } else {
            cond << QStringLiteral("NOTA = ?");
            r.params << *f.nota_de;
        }
    }
    igual(f.venda, "VENDA");
    igual(f.companhia, "COMPANHIA");
    igual(f.origem, "ORIGEM_VENDA");
    igual(f.produto, "PRODUTO");
    igual(f.status, "STATUS");
    igual(f.pedido_cliente, "PEDIDO_CLIENTE");
    igual(f.vendedor, "VENDEDOR_VENDA");
    r.sql = kSelecaoVenda;
    if (!cond.isEmpty()) r.sql += QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    // Only conditions count as a filter; choosing another sort does not.
    r.filtro_ativo = !cond.isEmpty();
    r.sql += QStringLiteral(" ORDER BY ") + venda_ordem_filtro(f.ordem);
    return r;
}

QString clausula_ordem(const QString& sql) {
    const qsizetype p = venda_posicao_ordem(sql);
    return p < 0 ? QString() : sql.mid(p);
}

// The list's query becomes a subquery that supplies the keys, so its WHERE is reused unchanged.
// The outer query adds no marks of its own, which is why lista.params fits as it is. The sort is
// dropped inside because only the outer one orders the result.
ConsultaVenda consulta_impressao(const ConsultaVenda& lista) {
    const qsizetype p = venda_posicao_ordem(lista.sql);
    const QString sem_ordem = p < 0 ? lista.sql : lista.sql.left(p);
    // The list's ORDER BY with each unqualified column given to venda.
    QString ordem;
    if (p >= 0) {
        QStringList itens;
        // The 8 skips the words ORDER BY. Splitting on commas needs a sort made of plain columns,
        // as the builders above produce: "DATA DESC, VENDA DESC" becomes "venda.DATA DESC,
        // venda.VENDA DESC".
        for (const QString& item : lista.sql.mid(p + 8).split(QLatin1Char(','))) {
            const QString t = item.trimmed();
            if (t.isEmpty()) continue;
            // Only the part before the first space is tested for a dot; a DESC after it is carried
            // along.
            const qsizetype fim = t.indexOf(QLatin1Char(' '));
            const QString coluna = fim < 0 ? t : t.left(fim);
            itens << (coluna.contains(QLatin1Char('.')) ? t : QStringLiteral("venda.") + t);
        }
        if (!itens.isEmpty()) ordem = QStringLiteral(" ORDER BY ") + itens.join(QStringLiteral(", "));
    }
    return {QStringLiteral("SELECT venda.*, companhia.* FROM venda INNER JOIN companhia ON companhia.CODIGO = "
                           "venda.COMPANHIA WHERE venda.ID_VENDA IN (SELECT lista.ID_VENDA FROM (") +
                sem_ordem.trimmed() + QStringLiteral(") lista)") + ordem,
            lista.params, lista.filtro_ativo};
}

std::optional<QString> pedido_vizinho(const db::Connection& c, const QString& atual, int passo) {
    bool ok = false;
    const qint64 n = atual.trimmed().toLongLong(&ok);
    if (!ok || (passo != 1 && passo != -1)) return std::nullopt;
    // From "100" with passo -1 the probes run from "99" down to "91", nearest first, and the first
    // number with a line wins. VENDA is text, so each probe is compared as plain decimal text.
    for (int i = 1; i <= 9; ++i) {
        const QString probe = QString::number(n + i * passo);
        db::Recordset rs = c.open(QStringLiteral("SELECT VENDA FROM VENDA WHERE VENDA = ? ORDER BY ID_VENDA, PRODUTO"),
                                  {probe});
        if (!rs.Eof()) return probe;
    }
    return std::nullopt;
}

QStringList numeros_pedidos(const db::Connection& c) {
    QStringList r;
    // VENDA is text, and a plain descending sort would put "999" before "1000". Sorting by length
    // first gives the numeric order for numbers without leading zeros.
    db::Recordset rs = c.open(QStringLiteral("SELECT DISTINCT VENDA FROM VENDA WHERE VENDA <> '' "
                                             "ORDER BY LENGTH(VENDA) DESC, VENDA DESC"));
    for (; !rs.Eof(); rs.MoveNext()) r << rs.value(0).toString();
    return r;
}

QStringList pedidos_cliente(const db::Connection& c) {
    QStringList r;
    db::Recordset rs = c.open(QStringLiteral(
        "SELECT DISTINCT PEDIDO_CLIENTE FROM VENDA WHERE PEDIDO_CLIENTE <> '' ORDER BY PEDIDO_CLIENTE"));
    for (; !rs.Eof(); rs.MoveNext()) r << rs.value(0).toString();
    return r;
}

QStringList estados_venda() {
    // The leading empty entry is the choice of no state: filtra_vendas adds no STATUS condition
    // for an empty text.
    return {QString(), QStringLiteral("PENDENTE"), QStringLiteral("CANCELADO"), QStringLiteral("ENTREGUE")};
}

int exclui_vendas_canceladas(db::Connection& c) {
    return c.execute(sales::chave_vendas, QStringLiteral("DELETE FROM VENDA WHERE STATUS = 'CANCELADO'"));
}

qint64 importa_linha_venda(db::Connection& c, const db::Colunas& colunas) {
    return db::insere_linha(sales::chave_vendas, c, QStringLiteral("VENDA"), colunas);
}

void aplica_comissao_venda(db::Connection& c, const QString& companhia, const QVariant& vendedor, const QVariant& taxa) {
    // The rate is bound twice, once as the stored rate and once inside the product. A value of 200
    // at a rate of 5 gives 10, and a null rate makes VALORCOMISSAO null too.
    c.execute(sales::chave_vendas, QStringLiteral("UPDATE VENDA SET VENDEDOR_VENDA = ?, COMISSAO = ?, VALORCOMISSAO = VALOR * ? / 100 WHERE COMPANHIA = ?"),
              {vendedor, taxa, taxa, companhia});
}

} // namespace orv::sales
