#pragma once
// The company picker's hand-over (window "frmorc2"). The caller fills it
// before its first access to the picker, whose load reads it, and reads the
// answer after the modal show returns:
//     auto& p = orv::registers::pedido_companhia();
//     p.cia_entrada = txt_companhia->text().trimmed();   // "" for none
//     p.cia_escolhida.clear();
//     orv::ui::Forms::show(QStringLiteral("frmorc2"), true);
//     if (!p.cia_escolhida.isEmpty()) { txt_companhia->setText(p.cia_escolhida); <leave-field step>; }
// Header only, so that windows of any folder can pick a company without
// linking the registers library.
#include <QString>

namespace orv::registers {

struct PedidoCompanhia {
    QString cia_entrada;     // the code to open on; empty for none
    QString cia_escolhida;   // the code handed back; empty when none was chosen
};

// The pending request (one for the whole run).
inline PedidoCompanhia& pedido_companhia() {
    static PedidoCompanhia p;
    return p;
}

} // namespace orv::registers
