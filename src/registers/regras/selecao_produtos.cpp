#include "registers/regras/selecao_produtos.h"
#include "platform/db/recordset.h"

namespace orv::registers {

namespace selecao_produtos_detalhe {

const QString kTodos = QStringLiteral("SELECT produtos.* FROM produtos");

QString nome_campo(CampoProduto campo) {
    switch (campo) {
    case CampoProduto::Codigo: return QStringLiteral("CODIGO");
    case CampoProduto::Descricao: return QStringLiteral("DESCRICAO");
    case CampoProduto::Familia: return QStringLiteral("FAMILIA");
    case CampoProduto::Subfamilia: return QStringLiteral("SUBFAMILIA");
    case CampoProduto::Fornecedor: return QStringLiteral("FORNECEDOR");
    case CampoProduto::CodigoFabricante: return QStringLiteral("CODIGOFABRICANTE");
    }
    return QStringLiteral("CODIGO");
}

} // namespace selecao_produtos_detalhe

using namespace selecao_produtos_detalhe;

QString coluna_busca_produto(BuscaProduto b) {
    switch (b) {
    case BuscaProduto::Codigo: return QStringLiteral("CODIGO");
    case BuscaProduto::CodigoFabricante: return QStringLiteral("CODIGOFABRICANTE");
    case BuscaProduto::Marca: return QStringLiteral("MARCA");
    case BuscaProduto::Descricao: break;
    }
    return QStringLiteral("DESCRICAO");
}

ConsultaProdutos consulta_produtos() { return {kTodos + QStringLiteral(" ORDER BY produtos.CODIGO"), {}, false}; }

ConsultaProdutos consulta_produtos_ordem(BuscaProduto b) {
    return {kTodos + QStringLiteral(" ORDER BY produtos.") + coluna_busca_produto(b), {}, false};
}

ConsultaProdutos consulta_filtro_produtos(const FiltroProdutos& f) {
    QStringList condicoes;
    db::Params params;
    auto igual = [&](const QString& valor, const char* coluna) {
        if (valor.isEmpty()) return;
        condicoes << QStringLiteral("produtos.%1 = ?").arg(QLatin1String(coluna));
        params << valor;
    };
    igual(f.codigo, "CODIGO");
    igual(f.descricao, "DESCRICAO");
    igual(f.familia, "FAMILIA");
    igual(f.subfamilia, "SUBFAMILIA");
    igual(f.fornecedor, "FORNECEDOR");
    if (!f.saldo.isEmpty()) {
        if (f.saldo == QLatin1String("Positivo"))
            condicoes << QStringLiteral("produtos.SALDO > 0");
        else if (f.saldo == QLatin1String("Negativo"))
            condicoes << QStringLiteral("produtos.SALDO < 0");
        else if (f.saldo == QLatin1String("Negativo/Zero"))
            condicoes << QStringLiteral("produtos.SALDO <= 0");
        else
            condicoes << QStringLiteral("produtos.SALDO = 0");
    }
    igual(f.fabricante, "CODIGOFABRICANTE");
    ConsultaProdutos q;
    q.sql = kTodos;
    if (!condicoes.isEmpty()) q.sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    q.sql += QStringLiteral(" ORDER BY produtos.CODIGO");
    q.params = params;
    q.filtro_ativo = !condicoes.isEmpty();
    return q;
}

QStringList valores_saldo_produtos() {
    return {QStringLiteral("Positivo"), QStringLiteral("Negativo"), QStringLiteral("Negativo/Zero"),
            QStringLiteral("Zero")};
}

QStringList valores_produtos(const db::Connection& c, CampoProduto campo) {
    const QString col = nome_campo(campo);
    QStringList r;
    db::Recordset rs = c.open(
        QStringLiteral("SELECT DISTINCT %1 FROM produtos WHERE %1 <> '' ORDER BY %1").arg(col), db::Params());
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(col);
    return r;
}

} // namespace orv::registers
