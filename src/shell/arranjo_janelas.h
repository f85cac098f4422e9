#pragma once
// The arrangement of the windows inside the main window ("Janelas": cascade,
// side by side, one above the other) and the state of every loaded window
// ("Restaurar Tudo", "Minimizar Tudo").
#include <Qt>
#include "shell/menu_principal.h"

namespace orv::ui {
class Form;
}

namespace orv::shell {

// Arranges the child windows, or sets every loaded window but `excluida` to
// the normal or minimised state.
void arranja(Arranjo a, ui::Form* excluida);
void define_estado_janelas(Qt::WindowState estado, ui::Form* excluida);

} // namespace orv::shell
