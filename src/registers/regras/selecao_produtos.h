#pragma once
// The product picker's queries over `PRODUTOS`, on top of the products owner
// (produtos.h: the list, the stock filter and the distinct values): the
// picker's search orders and the stock words its filter offers.
#include <QString>
#include <QStringList>

#include "registers/regras/produtos.h"

namespace orv::registers {

// The search column of the picker's option buttons.
enum class BuscaProduto { Descricao, Codigo, CodigoFabricante, Marca };

// The column a search compares: DESCRICAO, CODIGO, CODIGOFABRICANTE, MARCA.
QString coluna_busca_produto(BuscaProduto b);

// Every product ordered by the search column (an active filter dropped).
ConsultaProdutos consulta_produtos_ordem(BuscaProduto b);

// The stock values the picker's filter offers, in this order (the products
// owner's filter understands each of them).
QStringList valores_saldo_produtos();

// The columns whose values fill the filter's boxes.
enum class CampoProduto { Codigo, Descricao, Familia, Subfamilia, Fornecedor, CodigoFabricante };
// The column of `PRODUTOS` a box shows (its values listed by prefix).
QString coluna_produto(CampoProduto campo);

} // namespace orv::registers
