#pragma once
// What the two transfer windows share: their labels and the progress display
// that repaints the section label and bar directly (no event loop).
#include <QRect>
#include <QString>
#include "dataexchange/regras/transferencia_lojas.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace orv::dataexchange {

QLabel* rotulo_transferencia(QWidget* pai, const char* nome, const QString& texto, const QRect& r);
QProgressBar* barra_transferencia(QWidget* pai, const QRect& r);
ProgressoTransferencia progresso_na_janela(QLabel* secao, QProgressBar* barra);
// The failure box of both windows.
void erro_transferencia(const std::exception& e);

} // namespace orv::dataexchange
