#pragma once
// Measures shared by the library's windows and controls.
#include <QRect>
#include <QtGlobal>
#include <cmath>

namespace kastrel {

// A rectangle given in twips (15 to a pixel), as the window layouts are written.
inline QRect tw(int l, int t, int w, int h) { return QRect(l / 15, t / 15, w / 15, h / 15); }

// Rounds to the nearest whole number, halves to the even one.
inline qint32 arredonda(double v) { return static_cast<qint32>(std::nearbyint(v)); }

} // namespace kastrel
