#include "labels/catalogo/flabeltextsetup.h"

namespace orv::labels {

fLabelTextSetup::fLabelTextSetup() : JanelaEtiquetas(QStringLiteral("fLabelTextSetup")) {
    setWindowTitle(QStringLiteral("Configuração da etiqueta"));
}

bool fLabelTextSetup::Form_Load() { return true; }

} // namespace orv::labels
