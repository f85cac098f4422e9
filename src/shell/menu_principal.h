#pragma once
// The main window's menu as data: the tree (names, captions, shortcut,
// which items stay hidden) and the command table (item -> right -> window),
// read by the main window to build its menu bar and run its commands, and by
// the side menu, whose items run the same commands. What an item does beyond
// opening its window is registered by the subsystem that owns it
// (platform/ui/comandos_menu.h); an item without a registration opens the
// registered window the table names.
#include <QString>
#include <vector>

#include "platform/ui/comandos_menu.h"

namespace orv::db {
class Connection;
}

namespace orv::shell {

// One entry of the menu tree, in screen order. A top-level entry has no
// parent; a caption "-" is a separator; "&" before a letter marks the access
// key.
struct ItemArvore {
    const char* nome;       // the item's name (objectName of its action)
    const char* pai;        // the menu that holds it; nullptr: the menu bar
    const char* legenda;    // caption
    const char* atalho;     // shortcut ("F5") or nullptr
    bool oculto;            // stays hidden for the whole run
};


// One command of the main menu.
struct ComandoMenu {
    const char* item;       // menu item name
    const char* direito;    // USUARIO column asked through tem_permissao; nullptr: none
    bool ocupado;           // busy pointer while the window opens
    const char* janela;     // the window opened (nullptr: none of its own)
    ui::Abertura abertura;
};

// Deletion of cancelled documents: the question and the statements of one
// transaction.
struct Exclusao {
    const char* item;
    const char* pergunta;
    // The owners' deletions of the cancelled rows, run in one transaction.
    std::vector<int (*)(db::Connection&)> exclusoes;
};

// The arrangement of the child windows.
enum class Arranjo { Cascata, LadoALado, Horizontal, RestaurarTudo, MinimizarTudo };
struct ComandoArranjo {
    const char* item;
    Arranjo arranjo;
};

const std::vector<ItemArvore>& arvore_menu();
const std::vector<ComandoMenu>& comandos_menu();
const std::vector<Exclusao>& tabela_exclusoes();
const std::vector<ComandoArranjo>& comandos_arranjo();

// Look-ups by item name (exact); nullptr when the item has none.
const ComandoMenu* comando(const QString& item);
const Exclusao* exclusao(const QString& item);

// The side menu: what each item of each group runs.
enum class AcaoLateral {
    Comando,        // the main menu's command `item`
    RestaurarTudo,  // every open window but the side menu, the main window included, to normal
    MinimizarTudo   // the same, minimised
};
struct ItemLateral {
    int grupo;
    int item;
    const char* legenda;
    AcaoLateral acao;
    const char* comando;    // main-menu item whose command runs
    bool ocupado;           // busy pointer (the side menu's own choice)
};
struct GrupoLateral {
    int grupo;
    const char* legenda;
};
const std::vector<GrupoLateral>& grupos_laterais();
const std::vector<ItemLateral>& itens_laterais();
const ItemLateral* item_lateral(int grupo, int item);

} // namespace orv::shell
