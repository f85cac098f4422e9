#pragma once
// Number texts of the label library: the general number format of the label
// windows, the reading of typed measures and counts, and the leading-number
// reading of captions.
#include <QString>

namespace orv::labels {

// The general number format: at most `digitos` significant digits, no digit
// grouping, no trailing zeros, exponent form under 0.0001 ("1E-05") and from
// 10^digitos on; `separador` as the decimal separator.
QString formatoGeral(double valor, int digitos, QChar separador = QLatin1Char('.'));

// A value kept to `digitos` significant digits (a single-precision value
// written as 7 digits, a double as 15).
double digitosSignificativos(double valor, int digitos);

// A typed measure with a comma as decimal separator, as a single; throws
// rotulix::Erro 13 when the text is not a number (empty, a lone comma).
float lerMedida(const QString& texto);
// A typed count as a 16-bit integer; 13 when not a number, 6 when out of range.
qint16 lerContagem(const QString& texto);
// The number written at the start of a text, blanks ignored; 0 when none.
long long numeroInicial(const QString& texto);

} // namespace orv::labels
