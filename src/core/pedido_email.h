#pragma once
// A request to the e-mail window `frmEmail`: the caller fills pedido_email()
// just before it shows the window. Header only, and in core, so that the
// registers can hand addresses over without reaching up into the office
// folder.
#include <QString>

namespace orv::core {

struct PedidoEmail {
    QString destinatarios;   // addresses separated by ";"
};

// The pending request (one for the whole run).
inline PedidoEmail& pedido_email() {
    static PedidoEmail p;
    return p;
}

} // namespace orv::core
