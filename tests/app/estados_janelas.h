#pragma once
// The working states of windows that the screen probe measures besides each
// window as opened. Each area registers its windows' states in its own file
// (estados_<area>.cpp) from a static initialiser.
#include "support/sonda_acoes.h"
#include <QString>
#include <Qt>
#include <functional>
#include <vector>
class QWidget;
namespace orv::ui { class Form; }
namespace orv::test {
// One working state of a window: its name ("pagamento cartão") and how a person gets
// there from the window as just opened, through the window's own buttons, keys and menus
// (QTest-free: press buttons with click(), send keys with QKeyEvent / ui helpers, choose
// combo items, type values). The probe lets events settle after `entra` and measures.
struct EstadoJanela {
    QString nome;
    std::function<void(ui::Form*)> entra;
};
// Registers states of window `janela` (its registered form name). Each state starts
// from the window freshly opened the way the program opens it (the probe unloads and
// reopens it between states). Answers true (for a static initialiser).
bool registra_estados(const char* janela, std::vector<EstadoJanela> estados);

// The states registered for `janela` (names compare without regard to case),
// in the order registered.
const std::vector<EstadoJanela>& estados_de(const QString& janela);
// Every window that has registered states.
std::vector<QString> janelas_com_estados();
}
