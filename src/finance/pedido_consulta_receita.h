#pragma once
// The hand-over to "Consultar Contas" (Frm_ConsultaReceita): the sales-order
// window names the customer just before it shows that window modally
//     orv::finance::pedido_consulta_receita().companhia = codigo;
//     orv::ui::Forms::show(QStringLiteral("Frm_ConsultaReceita"), true);
// Header only.
#include <QString>

namespace orv::finance {

struct PedidoConsultaReceita {
    QString companhia;   // the customer's business code
};

// The pending request (one for the whole run).
inline PedidoConsultaReceita& pedido_consulta_receita() {
    static PedidoConsultaReceita p;
    return p;
}

} // namespace orv::finance
