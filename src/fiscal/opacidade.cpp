/*
 * Converts an opacity level to Qt's 0 to 1 scale: 51 becomes 0.2.
 */
#include "fiscal/opacidade.h"

#include <QWidget>
#include <algorithm>

namespace orv::fiscal {

void define_opacidade(int& nivel, QWidget* janela) {
    nivel = std::clamp(nivel, 20, 255);
    if (janela) janela->setWindowOpacity(nivel / 255.0);
}

} // namespace orv::fiscal
