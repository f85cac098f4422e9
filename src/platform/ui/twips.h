#pragma once
// Sizes and places given in twips (1/1440 inch), as Windows-era window
// designs measure them, in pixels at the 96 dots per inch the program's
// windows are drawn for: 15 twips a pixel.

namespace orv::ui {

constexpr int twips(int t) { return t / 15; }

} // namespace orv::ui
