#pragma once
// What other windows ask of the main window. MDIForm1 (src/shell) implements
// it; windows of any folder reach it through janela_principal() without
// linking the shell, and tests put a stand-in in its place.
#include <QString>

namespace orv::core {

class JanelaPrincipal {
public:
    virtual ~JanelaPrincipal() = default;
    // The hint area (panel 1) and the other text panels, counted from 1.
    virtual void define_texto_painel(int painel, const QString& texto) = 0;
    // Switches the unread-message poll on or off.
    virtual void define_alerta_mensagens(bool ligado) = 0;
    // Shows or hides the fiscal-printer menu.
    virtual void mostra_menu_fiscal(bool visivel) = 0;
    // Loads `caminho` as the wallpaper ("" removes it); false when the file is
    // missing or is no picture (the wallpaper is then left as it was).
    virtual bool define_papel_parede(const QString& caminho) = 0;
};

// The open main window (the registry's window "MDIForm1"), or nullptr when
// none is open.
JanelaPrincipal* janela_principal();

} // namespace orv::core
