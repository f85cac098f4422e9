#pragma once
// An amount of money in Portuguese words, the text stored beside the figures
// of every generated account (column `Extenso` of `receber` and `pagar`).
//
// The amount text has exactly two decimal digits after its decimal separator:
// "." when the third character from the end is ".", "," otherwise; the other
// of the two characters separates thousands ("1.234,56", "1,234.56", ",50",
// "0,50"). Supported range: 0 to 999.999.999.999,99. One is written "Hum",
// as on cheques.
#include <QString>

namespace orv::core {

// Writes `valor` in words with the currency words `singular` ("real") and
// `plural` ("reais"), one blank between words: "1.000,00" gives "Hum mil
// reais", "1.001.000.000,00" "Hum bilhão e um milhão de reais"; exactly one
// (integer part "1") keeps a blank after the singular word ("Hum real "). Throws
// std::invalid_argument when the text is not an amount in that form: shorter
// than three characters, signed (negative), one trillion or more, groups of
// other than three digits, other characters than digits and separators.
QString texto_extenso(const QString& valor, const QString& singular, const QString& plural);

} // namespace orv::core
