#pragma once
// The hand-over to the sale-invoice window "f_nota": the sales-order window
// fills it just before it shows that window modally
//     auto& p = orv::sales::pedido_nota();
//     p.pedido_nf = p.pedido_nf2 = numero;
//     orv::ui::Forms::show(QStringLiteral("f_nota"), true);
// and reloads its list after the show returns. Header only.
#include <QString>

namespace orv::sales {

struct PedidoNota {
    QString pedido_nf;    // the order number whose lines the invoice lists
    QString pedido_nf2;   // the same number, kept for the invoice's own steps
};

// The pending request (one for the whole run).
inline PedidoNota& pedido_nota() {
    static PedidoNota p;
    return p;
}

} // namespace orv::sales
