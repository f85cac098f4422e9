#pragma once
// The registry of menu commands. The main menu's table (src/shell) names, for
// each item, the right it asks and the window it opens; a subsystem that needs
// more than "open the registered window of that name" registers the item's
// command next to its windows, as windows register themselves:
//
//     ORV_REGISTER_COMMAND(fechamento_caixa, "mnfechamento", {.condicao = [] { return confere_caixa_usuario(true); }});
//
// The menu runs, after the table's right: `condicao` (when it answers false
// nothing else runs; it has told the user why), then `executa` when there is
// one, otherwise `prepara` followed by the default opening of the table's
// window. An item without a registration gets the default opening alone.
#include <QString>
#include <QStringList>
#include <functional>

namespace orv::ui {

// How a command shows its window.
enum class Abertura {
    Filha,      // a child window of the main window, not modal
    Separada,   // a window of its own, not modal
    Modal       // a dialog: the command waits until it closes
};

// Shows the registered window `nome` as `abertura` (a window already open is
// brought forward as it is); answers Forms::show's answer, -1 when no window
// of that name is registered.
int abre_janela(const QString& nome, Abertura abertura);

struct Comando {
    std::function<bool()> condicao;
    std::function<void()> prepara;
    std::function<void()> executa;
};

class Comandos {
public:
    // Registers (or replaces) the command of menu item `item` (exact name).
    static void registra(const QString& item, Comando c);
    // Registers a stand-in that the main window keeps for a subsystem not
    // built yet: it is ignored when the item already has a command, and the
    // subsystem's own registration replaces it whatever the order of the
    // static initialisers.
    static void registra_padrao(const QString& item, Comando c);
    // The command of `item`, or nullptr when none was registered.
    static const Comando* procura(const QString& item);
    static QStringList itens();
};

struct ComandoRegistration {
    ComandoRegistration(const char* item, Comando c) { Comandos::registra(QString::fromUtf8(item), std::move(c)); }
};

} // namespace orv::ui

// Registers the command of a menu item from a static initialiser; `id` names
// the registration (item names may hold accented letters).
#define ORV_REGISTER_COMMAND(id, item, ...) \
    static ::orv::ui::ComandoRegistration orv_command_registration_##id(item, ::orv::ui::Comando __VA_ARGS__)
