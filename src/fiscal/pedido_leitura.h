#pragma once
// The request the fiscal-memory reading and the coupon spacing dialogs read
// when they are shown: the variant the menu item asked for. It is 0 at rest;
// the menu sets it just before the modal show and puts it back afterwards.
namespace orv::fiscal {

struct PedidoLeitura {
    int tipo = 0;
};

PedidoLeitura& pedido_leitura();

} // namespace orv::fiscal
