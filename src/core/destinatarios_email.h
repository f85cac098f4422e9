#pragma once
// The addresses the e-mail window `frmEmail` opens with. Header only, and in
// core, so that the registers can open it (through ui::AberturaPor, on this
// argument) without reaching up into the office folder.
#include <QString>

namespace orv::core {

struct DestinatariosEmail {
    QString enderecos;   // addresses separated by ";"
};

} // namespace orv::core
