/*
 * Keeps one PedidoCupom for the whole process, built on first use.
 */
#include "fiscal/venda_cupom.h"

namespace orv::fiscal {

PedidoCupom& pedido_cupom() {
    static PedidoCupom p;
    return p;
}

} // namespace orv::fiscal
