/*
 * Maps search and field choices to column names of `produtos`, builds the unfiltered list query
 * from one of them and supplies balance-filter words, without touching the database.
 */
#include "registers/regras/selecao_produtos.h"

namespace orv::registers {

QString coluna_busca_produto(BuscaProduto b) {
    switch (b) {
    case BuscaProduto::Codigo: return QStringLiteral("CODIGO");
    case BuscaProduto::CodigoFabricante: return QStringLiteral("CODIGOFABRICANTE");
    case BuscaProduto::Marca: return QStringLiteral("MARCA");
    // Leaves the switch for the final return, so a value outside the enum also yields DESCRICAO.
    case BuscaProduto::Descricao: break;
    }
    return QStringLiteral("DESCRICAO");
}

// The column is joined as text because a bound parameter cannot name one; Marca ends the query in
// `ORDER BY produtos.MARCA`.
ConsultaProdutos consulta_produtos_ordem(BuscaProduto b) {
    return {QStringLiteral("SELECT produtos.* FROM produtos ORDER BY produtos.") + coluna_busca_produto(b), {}, false};
}

QStringList valores_saldo_produtos() {
    return {QStringLiteral("Positivo"), QStringLiteral("Negativo"), QStringLiteral("Negativo/Zero"),
            QStringLiteral("Zero")};
}

QString coluna_produto(CampoProduto campo) {
    switch (campo) {
    case CampoProduto::Codigo: return QStringLiteral("CODIGO");
    case CampoProduto::Descricao: return QStringLiteral("DESCRICAO");
    case CampoProduto::Familia: return QStringLiteral("FAMILIA");
    case CampoProduto::Subfamilia: return QStringLiteral("SUBFAMILIA");
    case CampoProduto::Fornecedor: return QStringLiteral("FORNECEDOR");
    // Shares the final return with any value outside the enum.
    case CampoProduto::CodigoFabricante: break;
    }
    return QStringLiteral("CODIGOFABRICANTE");
}

} // namespace orv::registers
