#pragma once
// The hand-over to the purchase-invoice window "f_nota_compra": the
// purchase-order window fills it just before it shows that window modally
//     auto& p = orv::purchases::pedido_nota_compra();
//     p.pedido_nf = p.pedido_nf2 = numero;
//     orv::ui::Forms::show(QStringLiteral("f_nota_compra"), true);
// and reloads its list after the show returns. Header only.
#include <QString>

namespace orv::purchases {

struct PedidoNotaCompra {
    QString pedido_nf;    // the purchase number whose lines the invoice lists
    QString pedido_nf2;   // the same number, kept for the invoice's own steps
};

// The pending request (one for the whole run).
inline PedidoNotaCompra& pedido_nota_compra() {
    static PedidoNotaCompra p;
    return p;
}

} // namespace orv::purchases
