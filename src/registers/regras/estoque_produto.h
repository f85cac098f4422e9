#pragma once
// What a stock posting reads of a product (a movement confirmed, a counter
// sale closed, an order delivered): the product register's columns it needs
// and no more. The owner of `PRODUTOS` is registers/regras/produtos.h.
#include <QString>
#include <optional>

namespace orv::db {
class Connection;
}

namespace orv::registers {

// A product's code, stock on hand, average and last cost, weights and
// whether it is a composite, each read as Produto reads it (Null as empty,
// 0 or false).
struct EstoqueProduto {
    QString codigo;
    double saldo = 0, customedio = 0, custo = 0, peso_l = 0, peso_b = 0;
    bool composto = false;
};
// Those columns of the product that le_produto_por_codigo finds (the first
// by key whose CODIGO is `codigo`, compared without regard to case); nullopt
// when there is none. Throws db::Error.
std::optional<EstoqueProduto> le_estoque_produto(const db::Connection& c, const QString& codigo);
// The cost (CUSTO, Null as 0) of that product alone; nullopt when there is
// none.
std::optional<double> le_custo_produto(const db::Connection& c, const QString& codigo);
// The same cost as an SQL expression of the code `codigo` (a column of the
// caller's query, or a parameter): Null when no product has that code. A
// read of many lines takes each line's cost with its row.
QString expressao_custo_produto(const QString& codigo);

} // namespace orv::registers
