#pragma once
// The product picker's callers (window "P_Produtos"): the caller opens the
// picker modally under its own name (P_Produtos::escolhe, p_produtos.h) and
// gets back the code chosen with "Confirmar". The document windows' product
// buttons go through escolhe_produto below, which writes the code into their
// product box and runs the box's leave-field step. The counter sales name
// themselves "BALCAO" and receive the code themselves.
#include <QString>
#include <functional>

class QWidget;

namespace orv::registers {

// The callers' names. A request with any other origin gets nothing back.
inline constexpr const char* kOrigensProduto[] = {"VENDAS", "COMPRAS", "BALCAO", "ORCAMENTO"};

// Whether `origem` is one of the callers' names (compared exactly).
inline bool origem_produto_valida(const QString& origem) {
    for (const char* o : kOrigensProduto)
        if (origem == QLatin1String(o)) return true;
    return false;
}

// The product button of a document's entry line: shows the picker for
// `origem` (one of kOrigensProduto), writes the chosen code into `caixa`,
// lets the pending events run once and then runs `consulta`, the box's
// leave-field lookup: also when the picker closed without a choice, for the
// code already in the box. (registers/p_produtos.cpp)
void escolhe_produto(const QString& origem, QWidget* caixa, const std::function<void()>& consulta);

} // namespace orv::registers
