/*
 * Finds the main window by name; one lacking the interface gives null.
 */
#include "core/janela_principal.h"

#include "platform/ui/form.h"

namespace orv::core {

JanelaPrincipal* janela_principal() {
    return dynamic_cast<JanelaPrincipal*>(ui::Forms::find(QStringLiteral("MDIForm1")));
}

} // namespace orv::core
