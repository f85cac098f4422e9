#pragma once
// Measures shared by the library's windows and controls.
#include <QtGlobal>
#include <cmath>

namespace kastrel {

// Rounds to the nearest whole number, halves to the even one.
inline qint32 arredonda(double v) { return static_cast<qint32>(std::nearbyint(v)); }

} // namespace kastrel
