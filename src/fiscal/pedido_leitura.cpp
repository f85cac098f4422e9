/*
 * Holds one request shared by all callers, created on first use.
 */
#include "fiscal/pedido_leitura.h"

namespace orv::fiscal {

PedidoLeitura& pedido_leitura() {
    static PedidoLeitura p;
    return p;
}

} // namespace orv::fiscal
