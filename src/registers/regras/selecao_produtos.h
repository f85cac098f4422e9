#pragma once
// The product picker's queries over `PRODUTOS`: the list in one of its
// orders, the stock filter and the distinct values that the filter's boxes
// offer. Pure {sql, params} builders (the grid's record source) and one
// reader.
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"

namespace orv::registers {

struct ConsultaProdutos {
    QString sql;
    db::Params params;
    bool filtro_ativo = false;   // at least one condition of the filter
};

// The search column of the picker's option buttons.
enum class BuscaProduto { Descricao, Codigo, CodigoFabricante, Marca };

// The column a search compares: DESCRICAO, CODIGO, CODIGOFABRICANTE, MARCA.
QString coluna_busca_produto(BuscaProduto b);

// Every product by code (the list at load).
ConsultaProdutos consulta_produtos();
// Every product ordered by the search column (an active filter dropped).
ConsultaProdutos consulta_produtos_ordem(BuscaProduto b);

// The filter frame's boxes. A box takes part when its text is not empty
// (blanks count) and is compared for equality; `saldo` "Positivo" keeps
// SALDO > 0, "Negativo" SALDO < 0, "Negativo/Zero" SALDO <= 0 and any other
// text SALDO = 0 (a Null stock is in none of them).
struct FiltroProdutos {
    QString codigo, descricao, familia, subfamilia, fornecedor, saldo, fabricante;
};
// The products that meet every condition, by code.
ConsultaProdutos consulta_filtro_produtos(const FiltroProdutos& f);

// The stock values the filter offers, in this order.
QStringList valores_saldo_produtos();

// The columns whose values fill the filter's boxes.
enum class CampoProduto { Codigo, Descricao, Familia, Subfamilia, Fornecedor, CodigoFabricante };
// The distinct non-empty values of that column, ascending. Throws db::Error.
QStringList valores_produtos(const db::Connection& c, CampoProduto campo);

} // namespace orv::registers
