#include "core/regras/documentos.h"
#include <QHash>

namespace orv::core {

bool so_digitos(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

namespace {


// 0 when the remainder is 0 or 1, else 11 - remainder.
int digito_de(int soma) {
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

} // namespace

QString digito_mod11(const QString& digitos) {
    if (!so_digitos(digitos)) return {};
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return QString::number(digito_de(soma));
}

namespace {

// The modulus-11 check digit of a CNPJ base: each character is worth its
// character code minus 48 (digits 0 to 9, capital letters A = 17 to Z = 42),
// weights 2 to 9 from the right. -1 when a character is neither.
int digito_cnpj(const QString& base) {
    int soma = 0, peso = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        const QChar ch = base[i];
        const bool digito = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        const bool letra = ch >= QLatin1Char('A') && ch <= QLatin1Char('Z');
        if (!digito && !letra) return -1;
        soma += (ch.unicode() - 48) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return base.isEmpty() ? -1 : digito_de(soma);
}

} // namespace

bool valida_cnpj(const QString& cnpj) {
    // Since July 2026 the first twelve places may hold letters; the two check
    // digits stay digits. A numeric CNPJ gives the digits it always gave.
    const QString c = cnpj.toUpper();
    const int d1 = digito_cnpj(c.left(12));
    if (d1 < 0 || c.mid(12, 1) != QString::number(d1)) return false;
    const int d2 = digito_cnpj(c.left(13));
    return d2 >= 0 && c.mid(13, 1) == QString::number(d2);
}

bool valida_cpf(const QString& cpf) {
    const QString nove = cpf.left(9);
    if (nove.size() < 9 || !so_digitos(nove)) return false;
    auto digito = [](const QString& base) {
        int soma = 0, peso = 2;
        for (qsizetype i = base.size() - 1; i >= 0; --i, ++peso) soma += base[i].digitValue() * peso;
        return digito_de(soma);
    };
    const int d1 = digito(nove);
    const int d2 = digito(nove + QString::number(d1));
    return cpf.right(2) == QString::number(d1) + QString::number(d2);
}

QString remove_acentos(const QString& texto) {
    static const QHash<QChar, QChar> trocas = [] {
        QHash<QChar, QChar> t;
        auto par = [&t](const char16_t* de, char para) {
            for (const char16_t* p = de; *p; ++p) t.insert(QChar(*p), QLatin1Char(para));
        };
        par(u"ÃÁÂ", 'A');
        par(u"ãáàâ", 'a');
        par(u"ÉÈÊ", 'E');
        par(u"éèê", 'e');
        par(u"ÍÎÌ", 'I');
        par(u"íìî", 'i');
        par(u"ÕÔÓÒ", 'O');
        par(u"óòôõ", 'o');
        par(u"ÚÙÛ", 'U');
        par(u"úùû", 'u');
        par(u"Ç", 'C');
        par(u"ç", 'c');
        return t;
    }();
    static const QString apagados = QStringLiteral(u"´`'^@~");
    // Composed first: a letter typed or pasted as base + combining accent
    // ("e" + U+0301) is the one letter "é" the table knows; a combining mark
    // left over (no composed letter exists) is dropped with the accents.
    const QString composto = texto.normalized(QString::NormalizationForm_C);
    QString r;
    r.reserve(composto.size());
    for (QChar c : composto) {
        if (apagados.contains(c) || c.category() == QChar::Mark_NonSpacing) continue;
        r.append(trocas.value(c, c));
    }
    return r;
}

} // namespace orv::core
