#pragma once
// Reading a number typed in a box, as the print dialog and the preview's
// go-to box read it: blanks, tabs and line feeds anywhere are ignored; then
// an optional sign, digits, a decimal point and an exponent (E or D) are
// taken up to the first character that does not fit; "&H" and "&O" start a
// hexadecimal or octal number; a text without a number reads 0.
#include <QString>
#include <cstdint>
#include <optional>

namespace orv::labels {

double readBoxNumber(const QString& text);
// The number rounded to the nearest whole one (halves to even) as a 16-bit
// integer; nullopt when it does not fit.
std::optional<int16_t> readBoxInt16(const QString& text);

} // namespace orv::labels
