/*
 * Cuts the longest leading number out of a typed text and converts it, with 0 for whatever cannot
 * be read; readBoxInt16 rounds that result and checks its range.
 */
#include "labels/regras/leitura_numero.h"

#include <cmath>

namespace orv::labels {

double readBoxNumber(const QString& text) {
    QString t;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r')) t += c;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) || t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const bool hex = t[1].toUpper() == QLatin1Char('H');
        const QString digits = hex ? QStringLiteral("0123456789ABCDEF") : QStringLiteral("01234567");
        int i = 2;
        while (i < t.size() && digits.contains(t[i].toUpper())) ++i;
        bool ok = false;
        // A prefix without digits, or a value beyond 64 bits, fails the conversion and reads 0.
        const qlonglong v = t.mid(2, i - 2).toLongLong(&ok, hex ? 16 : 8);
        return ok ? double(v) : 0;
    }
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
    while (i < t.size() && t[i].isDigit()) ++i;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && t[i].isDigit()) ++i;
    }
    int end = i;
    if (i < t.size() && (t[i].toUpper() == QLatin1Char('E') || t[i].toUpper() == QLatin1Char('D'))) {
        int j = i + 1;
        if (j < t.size() && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-'))) ++j;
        const int digitsStart = j;
        while (j < t.size() && t[j].isDigit()) ++j;
        // The exponent counts only when it has a digit: "1.5E" reads 1.5, while "1D3" reads 1000.
        if (j > digitsStart) end = j;
    }
    QString num = t.left(end);
    num.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

std::optional<int16_t> readBoxInt16(const QString& text) {
    const double r = std::nearbyint(readBoxNumber(text));
    // Checked after rounding and before the cast: 32767.4 fits as 32767, but 32767.5 rounds to
    // 32768 and is refused.
    if (!(r >= -32768 && r <= 32767)) return std::nullopt;
    return int16_t(r);
}

} // namespace orv::labels
