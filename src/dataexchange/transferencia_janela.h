#pragma once
// What the two transfer windows share: their labels and the progress display
// that repaints the section label and bar directly (no event loop).
#include <QString>
#include <functional>
#include <initializer_list>
#include "dataexchange/regras/transferencia_lojas.h"

class QBoxLayout;
class QLabel;
class QProgressBar;
class QVBoxLayout;
class QWidget;
namespace orv::ui {
class Form;
}

namespace orv::dataexchange {

// The column a transfer window (or one of its panels) `pai` lays its lines
// out in, at the designed margins.
QVBoxLayout* coluna_transferencia(QWidget* pai);
// A caption named `nome` added to `coluna`.
QLabel* rotulo_transferencia(QWidget* pai, QBoxLayout* coluna, const char* nome, const QString& texto);
// The progress bar added to `coluna`.
QProgressBar* barra_transferencia(QWidget* pai, QBoxLayout* coluna);
// The window's buttons in a row at the bottom right of `coluna`.
void botoes_transferencia(QBoxLayout* coluna, std::initializer_list<QWidget*> botoes);
ProgressoTransferencia progresso_na_janela(QLabel* secao, QProgressBar* barra);
// Runs `passo` with the window disabled under the busy cursor. A failure
// shows the transfer's error box and leaves the window open; success fills
// the bar and closes the window.
void executa_transferencia(ui::Form* janela, QProgressBar* barra, const std::function<void()>& passo);

} // namespace orv::dataexchange
