#include "registers/regras/selecao_produtos.h"

namespace orv::registers {

QString coluna_busca_produto(BuscaProduto b) {
    switch (b) {
    case BuscaProduto::Codigo: return QStringLiteral("CODIGO");
    case BuscaProduto::CodigoFabricante: return QStringLiteral("CODIGOFABRICANTE");
    case BuscaProduto::Marca: return QStringLiteral("MARCA");
    case BuscaProduto::Descricao: break;
    }
    return QStringLiteral("DESCRICAO");
}

ConsultaProdutos consulta_produtos_ordem(BuscaProduto b) {
    return {QStringLiteral("SELECT produtos.* FROM produtos ORDER BY produtos.") + coluna_busca_produto(b), {}, false};
}

QStringList valores_saldo_produtos() {
    return {QStringLiteral("Positivo"), QStringLiteral("Negativo"), QStringLiteral("Negativo/Zero"),
            QStringLiteral("Zero")};
}

QStringList valores_produtos(const db::Connection& c, CampoProduto campo) {
    switch (campo) {
    case CampoProduto::Codigo: return valores_produtos(c, QStringLiteral("CODIGO"));
    case CampoProduto::Descricao: return valores_produtos(c, QStringLiteral("DESCRICAO"));
    case CampoProduto::Familia: return valores_produtos(c, QStringLiteral("FAMILIA"));
    case CampoProduto::Subfamilia: return valores_produtos(c, QStringLiteral("SUBFAMILIA"));
    case CampoProduto::Fornecedor: return valores_produtos(c, QStringLiteral("FORNECEDOR"));
    case CampoProduto::CodigoFabricante: return valores_produtos(c, QStringLiteral("CODIGOFABRICANTE"));
    }
    return {};
}

} // namespace orv::registers
