#pragma once
// A request to the e-mail window `frmEmail`: the caller fills pedido_email()
// just before it shows the window. Header only, so that the registers can
// hand addresses over without linking the office library.
#include <QString>

namespace orv::office {

struct PedidoEmail {
    QString destinatarios;   // addresses separated by ";"
};

// The pending request (one for the whole run).
inline PedidoEmail& pedido_email() {
    static PedidoEmail p;
    return p;
}

} // namespace orv::office
