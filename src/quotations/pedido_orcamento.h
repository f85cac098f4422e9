#pragma once
// The quotation editor's hand-over (window "frmorccad"). The quotation list
// fills it just before it shows the editor; the editor's load reads it:
//     auto& p = orv::quotations::pedido_orcamento();
//     p.modo_orcamento = QStringLiteral("Sim");     // "Nao", "Sim" or "Copia"
//     p.orcamento_atual = numero;                   // empty for a new one
//     orv::ui::Forms::show(QStringLiteral("frmorccad"));
// The mode compares exactly: "Sim" changes quotation `orcamento_atual`,
// "Copia" copies it under a new number and every other value ("Nao", which
// has no tilde) means a new quotation. "Voltar" on a change leaves
// "Sim_fecha" here. Header only.
#include <QString>

namespace orv::quotations {

inline constexpr const char* kModoAlterar = "Sim";
inline constexpr const char* kModoCopia = "Copia";
inline constexpr const char* kModoNovo = "Nao";
inline constexpr const char* kModoFechando = "Sim_fecha";

struct PedidoOrcamento {
    QString modo_orcamento;
    QString orcamento_atual;
};

inline PedidoOrcamento& pedido_orcamento() {
    static PedidoOrcamento p;
    return p;
}

} // namespace orv::quotations
