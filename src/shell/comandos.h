#pragma once
// The commands of the main menu and of the side menu: each asks the right the
// table of menu_principal.h names, then runs the command its subsystem
// registered (platform/ui/comandos_menu.h) or opens the window the table
// names through the window registry. The main window's own commands (users,
// cash register, counter sale, deletions, arrangement, maintenance) are
// registered here.
#include <QString>
#include <functional>
#include <optional>
#include "shell/menu_principal.h"

namespace orv::shell {

// Runs the command of main-menu item `item` (nothing for an item without
// one). `ocupado` replaces the table's busy-pointer choice (the side menu
// makes its own). Never throws: a failure is reported and the main window
// stays usable.
void executa_comando(const QString& item, std::optional<bool> ocupado = std::nullopt);

// Whether the logged-in user has an open cash-register opening
// (fechamentos: USUARIO = the user, ABERTO set). Throws db::Error.
bool caixa_aberto();

// Deletes the cancelled documents of one deletion command, after its
// question, in one transaction on conexao_aux. The right is asked by the
// caller. Answers true when the rows were deleted.
bool apaga_cancelados(const Exclusao& e);

// Compacts Transferencia.db of the program's folder.
void compacta_transferencia();
// Starts the NF-e monitor program named by the preferences.
void inicia_monitor_nfe();

} // namespace orv::shell
