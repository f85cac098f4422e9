#pragma once
// The colour theme on the windows and the focus behaviour of input fields.
// The fourteen colours of the theme in use (ui::tema(), read from COLOR.TXT
// at login) are Windows colour numbers (ui::corVb turns them into colours).
#include <QString>

class QWidget;

namespace orv::core {

// Paints a window with the theme, as the register, list and document windows
// do at the end of their load:
//  - plain labels lose their border; a label that is not bold takes
//    cor_rotulo_link when underlined and cor_rotulo otherwise;
//  - text boxes, masked boxes, memos and combos take cor_texto on
//    cor_fundo_texto; flat text boxes, memos and combos also take the border
//    colour cor_borda_texto, and flat combos the button colour
//    cor_botao_combo;
//  - everything else (buttons, frames, grids, check boxes) is left alone;
// then writes titulo_sistema into panel 1 of the main window's status bar
// (mostra_painel_status) and gives the window the common background picture
// (aplica_imagem_telas).
void aplica_cores(QWidget* janela);

// The background picture of the child windows, the file named by
// g().imagem_telas: an empty path clears the window's picture; a picture
// that cannot be loaded leaves the window as it was. The path shown is kept
// in the window's property "imagem_telas".
void aplica_imagem_telas(QWidget* janela);

// Focus behaviour of an input field, called from its focus-in (foco "Sim")
// and focus-out (foco empty) events. Entering selects the whole text and
// paints cor_fonte_foco on cor_fundo_foco. Leaving paints cor_texto on
// cor_fundo_texto and, for an amount field (numerico exactly "Sim"), turns
// an empty text into 0, refuses a text that is no number with "O campo deve
// ser numérico" (the focus goes back to the field and its text becomes 0)
// and formats the value "#####0.00" ("1.234,5" becomes "1234,50"). Answers
// the empty text.
QString campotext(QWidget* campo, const QString& foco, const QString& numerico);

// The quick-search box of a register's list (`caixa`, in `janela`) as the
// window's load and activation leave it: when the box is shown in the window
// and enabled, its whole text selected, the focus, and the button-face
// colours (text &H80000012 on &H8000000F).
void prepara_busca(QWidget* janela, QWidget* caixa);

// Writes `texto` into panel 1 of the main window's status bar, the hint area
// every window shares (core::janela_principal()). Answers false when there
// is no main window.
bool mostra_painel_status(const QString& texto);

} // namespace orv::core
