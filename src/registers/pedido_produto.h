#pragma once
// The product picker's hand-over (window "P_Produtos"). The caller names
// itself and shows the picker modally; "Confirmar" leaves the chosen code
// here. The document windows' product buttons go through escolhe_produto
// below, which writes the code into their product box and runs the box's
// leave-field step. The counter sales name themselves "BALCAO" and receive
// the code themselves.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace orv::registers {

// The callers' names. A request with any other origin gets nothing back.
inline constexpr const char* kOrigensProduto[] = {"VENDAS", "COMPRAS", "BALCAO", "ORCAMENTO"};

struct PedidoProduto {
    QString origem_produto;                    // set by the caller
    // Emptied when the picker loads; set by "Confirmar" (an empty text for a
    // product whose code is Null); left unset by every other way out.
    std::optional<QString> produto_escolhido;
};

inline PedidoProduto& pedido_produto() {
    static PedidoProduto p;
    return p;
}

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
