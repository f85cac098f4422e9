/*
 * Converts between numbers and the text users see or type. The readers differ in strictness:
 * lerMedida and lerContagem throw on text that is not wholly a number, while numeroInicial takes
 * the leading digits and falls back to 0.
 */
#include "labels/regras/etiquetas_formato.h"

#include "labels/regras/rotulix.h"

#include <cmath>

namespace orv::labels {

QString formatoGeral(double valor, int digitos, QChar separador) {
    if (valor == 0 || !std::isfinite(valor)) return QStringLiteral("0");
    const double absoluto = std::fabs(valor);
    QString texto;
    // Very small or very large values take exponent form: 0.00001234 at 7 digits gives
    // "1.234E-05".
    if (absoluto < 0.0001 || absoluto >= std::pow(10.0, digitos)) {
        // Mantissa without trailing zeros, exponent with sign and two digits.
        QString e = QString::number(valor, 'e', digitos - 1);
        const int pos = e.indexOf(QLatin1Char('e'));
        QString mantissa = e.left(pos);
        const int expoente = e.mid(pos + 1).toInt();
        if (mantissa.contains(QLatin1Char('.'))) {
            while (mantissa.endsWith(QLatin1Char('0'))) mantissa.chop(1);
            if (mantissa.endsWith(QLatin1Char('.'))) mantissa.chop(1);
        }
        texto = mantissa + QStringLiteral("E") + (expoente < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                + QStringLiteral("%1").arg(std::abs(expoente), 2, 10, QLatin1Char('0'));
    } else {
        const int inteiros = int(std::floor(std::log10(absoluto))) + 1;
        // Digits before the point use up the allowance: 1234.5 at 7 digits leaves 3 decimals,
        // "1234.500", cut to "1234.5".
        const int decimais = std::max(0, digitos - inteiros);
        texto = QString::number(valor, 'f', decimais);
        if (texto.contains(QLatin1Char('.'))) {
            while (texto.endsWith(QLatin1Char('0'))) texto.chop(1);
            if (texto.endsWith(QLatin1Char('.'))) texto.chop(1);
        }
        if (texto == QLatin1String("-0")) texto = QStringLiteral("0");
    }
    if (separador != QLatin1Char('.')) texto.replace(QLatin1Char('.'), separador);
    return texto;
}

double digitosSignificativos(double valor, int digitos) {
    // Going through text drops float noise: 2.54000005 at 6 digits comes back as 2.54.
    return QString::number(valor, 'g', digitos).toDouble();
}

float lerMedida(const QString& texto) {
    QString t = texto.trimmed();
    // Comma and point both serve as the decimal sign, so "2,5" is 2.5, but "1.234,5" ends with two
    // points and throws ErroTipo.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || t.isEmpty()) throw rotulix::Erro::padrao(rotulix::ErroTipo);
    return float(v);
}

qint16 lerContagem(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    const long long v = t.toLongLong(&ok);
    if (!ok) throw rotulix::Erro::padrao(rotulix::ErroTipo);
    // "40000" is a number but does not fit, hence ErroEstouro; "2.5" has already failed above with
    // ErroTipo.
    if (v < -32768 || v > 32767) throw rotulix::Erro::padrao(rotulix::ErroEstouro);
    return qint16(v);
}

long long numeroInicial(const QString& texto) {
    QString digitos;
    bool sinal = false;
    for (const QChar c : texto) {
        // Spaces are skipped even between digits: "1 2x" gives 12.
        if (c.isSpace()) continue;
        if (digitos.isEmpty() && !sinal && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            sinal = true;
            digitos += c;
            continue;
        }
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitos += c;
        else break;
    }
    bool ok = false;
    const long long v = digitos.toLongLong(&ok);
    // Blank text, a lone sign or a number too long for 64 bits gives 0.
    return ok ? v : 0;
}

} // namespace orv::labels
