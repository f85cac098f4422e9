#pragma once
// The return check run after every fiscal-printer call, and the small window
// routines of the fiscal dialogs.
#include <QString>

class QWidget;

namespace orv::fiscal {

// Judges the printer's return code `codigo` (platform/fiscal's
// avalia_retorno_ecf, asking the installed printer its status when needed),
// shows at most one message box titled `titulo` (OK button only) and answers
// true when the command went through.
bool analisa_retorno_ecf(int codigo, const QString& rotulo, const QString& retorno, const QString& titulo);

// Puts `janela` in the middle of its screen.
void centraliza_form(QWidget* janela);
// Selects the whole text of a text box (called when it gets the focus).
void seleciona_texto_caixa(QWidget* caixa);
// Opens the text file `caminho` in the text viewer (notepad.exe on Windows,
// the desktop's opener elsewhere), started through the desktop layer with
// the path as its one argument. Answers false when nothing was started.
bool abre_no_visualizador(const QString& caminho);
// Opens the printer's reply file of the serial readings (arquivo_retorno_ecf)
// in the text viewer when it exists; otherwise does nothing.
void abre_retorno_notepad();

} // namespace orv::fiscal
