#pragma once
// Numbers and dates in the Brazilian forms the program shows and reads
// (decimal comma, thousands point, "dd/mm/yyyy"), whatever the machine's
// locale. Qt Core only.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace orv::texto {

// Formats `valor` with a VB-style format text,
// in Brazilian Portuguese:
//  - number patterns built of 0 (digit), # (optional digit), "." (decimal
//    point, shown as ","), "," (thousands grouping, shown as "."), "%"
//    (value x 100) and literal characters, "\x" and "quoted text" included:
//    "#####0.00", "0.00", "#,##0.00", "####,###,##0.00", "0", "000000",
//    "##/##/####" (digits fill the places from the right; places without a
//    digit are left out);
//  - up to four sections "positive;negative;zero;null": a negative section
//    shows the value without its sign, a missing one shows the first with a
//    leading "-"; the zero section is used for a value of exactly 0 and the
//    null section for a null or empty value (an empty text without a null
//    section);
//  - date and time patterns of d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy,
//    h, hh, n, nn, s, ss (m after h is minutes), case-insensitive:
//    "dd/mm/yyyy", "dd/mm/yy", "hh:mm", "hh:mm:ss", "DD_MM_YYYY", "YYMMDD",
//    "yyyy-mm-dd";
//  - named formats: "Currency" (R$ 1.234,56; -R$ 1.234,56), "Fixed"
//    (1234,56), "Standard" (1.234,56), "Percent" (12,50%), "General Number",
//    "Short Date", "Long Date", "Short Time", "Long Time", "General Date";
//  - an empty format: the number in its shortest form (1234,5) or the date.
// Rounding is half away from zero (2,675 -> 2,68), on the decimal value
// written with 15 significant digits: the rule of arredonda_casas below. A
// value that rounds to zero shows no minus sign. An infinity or NaN shows
// "#NÚM!" whatever the format. Text values are read first (parseNumeroBr,
// le_data_hora); a text that is neither a number nor a date is answered
// unchanged.
QString formata(const QVariant& valor, const QString& formato);

// Rounds to `casas` decimals (0 to 15; another count throws
// std::invalid_argument) by the rule formata shows numbers with, which the
// printed documents and the NF-e files therefore write: half away from zero
// on the decimal value written with 15 significant digits, whatever binary
// fraction holds it. 1,005 (stored as 1,00499999999999989...) gives 1,01,
// 0,285 gives 0,29, 2,675 gives 2,68, -1,005 gives -1,01; arredonda_casas(v, 2)
// is the number formata(v, "0.00") shows. A result of zero has no sign; an
// infinity or NaN comes back unchanged.
double arredonda_casas(double valor, int casas);
// Money rounded to cents: every amount the program rounds to the cent goes
// through here.
inline double centavos(double valor) { return arredonda_casas(valor, 2); }
// The amount in whole cents, by the same rule (for splitting it into parts
// without losing a cent). Throws std::overflow_error for an infinity, a NaN
// or an amount of more than 18 digits of cents.
qint64 em_centavos(double valor);

// Reads a number typed in the Brazilian form: blanks around it, a leading
// "+" or "-" or enclosing parentheses (negative), an optional "R$", digits
// with thousands points and one decimal comma ("1.234,5" -> 1234.5,
// ",5" -> 0.5, "5," -> 5). A text without a comma is also read when its
// points group thousands ("1.234.567"; a first group of "0" groups nothing)
// or when it has one point, which is then the decimal point ("1234.5" ->
// 1234.5, "0.125" -> 0.125, as stored and machine-written numbers are). Answers 0 with *ok false for anything else, the empty text
// included.
// A box whose text counts as 0 when it is no number reads through this
// directly, without `ok`.
double parseNumeroBr(const QString& texto, bool* ok = nullptr);
// Whether parseNumeroBr reads `texto`.
bool numeroValido(const QString& texto);
// A number typed in a window's field `campo` for a numeric column: empty as
// Null; a text that is not a number is refused (std::invalid_argument naming
// the field: "O campo <campo> deve ser numérico.").
QVariant numero_campo(const QString& texto, const char* campo);

// "dd/mm/yyyy" of a date ("" for an invalid date).
QString formata_data(const QDate& d);
// Reads a date: "d/m/yyyy", "d/m/yy", also with "-" or "." between the
// parts, "yyyy-mm-dd" (the stored form), each optionally followed by a time
// of day. Two-digit years take the century window 1930-2029 (00-29 are
// 20xx). Answers an invalid QDate when the text is no date.
QDate le_data(const QString& texto);
// The same with the time of day ("hh:mm" or "hh:mm:ss"; midnight when none).
// A text that is only a time of day gives that time on 30/12/1899, the
// day zero of VB-style dates.
QDateTime le_data_hora(const QString& texto);

} // namespace orv::texto
