#pragma once
// The width of a text in a font, measured once by the program: the width
// pass measures the same samples, headings and list items at every window
// it opens and at every change of a grid's data or look.
#include <QString>

class QFont;

namespace orv::core {

// QFontMetrics(fonte).horizontalAdvance(texto), remembered by font and
// screen resolution.
int largura_medida(const QFont& fonte, const QString& texto);

} // namespace orv::core
