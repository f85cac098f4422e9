#pragma once
// The main window's menu as data: the tree (names, captions, shortcut,
// which items stay hidden) and the command table (item -> right -> window),
// read by the main window to build its menu bar and run its commands, and by
// the side menu, whose items run the same commands.
#include <QString>
#include <vector>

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

// How a command shows its window.
enum class Abertura {
    Filha,      // a child window of the main window, not modal
    Separada,   // a window of its own, not modal
    Modal       // a dialog: the command waits until it closes
};

// What the command sets just before it shows the window.
enum class Preparo {
    Nenhum,
    LimpaPeriodo,   // periodo_inicial and periodo_final emptied
    Sobre           // the About box's request cleared (core::PedidoSobre)
};

// What the command does.
enum class Acao {
    Janela,                 // shows `janela` as `abertura`
    Agenda,                 // agenda_inicio "Não", then the agenda's entry
    Usuarios,               // user register or own password change
    CaixaFechado,           // `janela` only when the user's cash register is not open
    CaixaAberto,            // `janela` only when it is open
    VendaBalcao,            // the counter sale, detailed or express
    ApagaCancelados,        // deletes cancelled documents (tabela_exclusoes)
    FollowUp,               // the due-accounts follow-up
    Copia,                  // backup window
    Restauracao,            // restore question and window
    Fiscal,                 // fiscal-printer command (comandos_fiscais)
    Arranjo,                // arrangement of the child windows
    MenuVertical,           // shows the side menu again
    PapelParede,            // chooses the wallpaper
    RemovePapelParede,      // removes the wallpaper
    CompactaTransferencia,  // compacts Transferencia.db
    MonitorNfe              // starts the NF-e monitor program
};

// One command of the main menu.
struct ComandoMenu {
    const char* item;       // menu item name
    const char* direito;    // USUARIO column asked through tem_permissao; nullptr: none
    bool ocupado;           // busy pointer while the window opens
    Preparo preparo;
    Acao acao;
    const char* janela;     // the window opened (nullptr: none of its own)
    Abertura abertura;
};

// Deletion of cancelled documents: the question and the statements of one
// transaction.
struct Exclusao {
    const char* item;
    const char* pergunta;
    std::vector<const char*> comandos;
};

// Fiscal-printer commands.
enum class TipoFiscal {
    LeituraX, CancelaCupom, ReducaoZ, HorarioVerao, Arredondamento, Reseta,   // direct printer calls
    MemoriaData, MemoriaReducao, MemoriaMfdData, MemoriaMfdReducao,           // fiscal-memory dialogs
    LinhasEntreCupons, EspacoEntreLinhas                                      // line settings dialog
};
struct ComandoFiscal {
    const char* item;
    TipoFiscal tipo;
    const char* titulo;     // the return check's title (direct calls) or the dialog's caption
    int tipo_leitura;       // 1 plain, 2 serial / 1 lines, 2 spacing; 0 none
    const char* tag;        // the MFD dialog's Tag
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
const std::vector<ComandoFiscal>& comandos_fiscais();
const std::vector<ComandoArranjo>& comandos_arranjo();

// Look-ups by item name (exact); nullptr when the item has none.
const ComandoMenu* comando(const QString& item);
const Exclusao* exclusao(const QString& item);
const ComandoFiscal* comando_fiscal(const QString& item);
const ComandoArranjo* comando_arranjo(const QString& item);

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
