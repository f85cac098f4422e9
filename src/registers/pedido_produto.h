#pragma once
// The product picker's hand-over (window "P_Produtos"). The caller names
// itself and shows the picker modally; "Confirmar" leaves the chosen code
// here, and the caller writes it into its own product box and runs that
// box's leave-field step:
//     auto& p = orv::registers::pedido_produto();
//     p.origem_produto = QStringLiteral("VENDAS");
//     orv::ui::Forms::show(QStringLiteral("P_Produtos"), true);
//     if (p.produto_escolhido) { icmbproduto->setText(*p.produto_escolhido); <leave-field step>; }
// The express counter sale names itself "BALCAO" as the detailed one does,
// and receives the code itself. Header only.
#include <QString>
#include <optional>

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

} // namespace orv::registers
