#pragma once
// Window translucency.
#include <cstdint>

class QWidget;

namespace orv::fiscal {

// Clamps `nivel` to 20..255 (writing the clamped value back) and draws
// `janela` with that opacity out of 255. A window system that cannot draw
// translucent windows leaves the window opaque; nothing is reported.
void define_opacidade(int& nivel, QWidget* janela);

} // namespace orv::fiscal
