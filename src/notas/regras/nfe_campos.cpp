/*
 * Prepares values for the NF-e text file, whose lines are a tag and its fields, each closed by a
 * bar. Free text is first brought down to the characters the layout takes, then loses its bars and
 * line breaks; codes are reduced to digits or letters and checked; numbers are written with a
 * decimal point. `linha` joins the finished fields without looking into them, so cleaning has to
 * come before it. rateio splits a total over items so that the shares add up to it to the cent.
 */
#include "notas/regras/nfe_campos.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include "core/regras/documentos.h"
#include "platform/texto/formato.h"

namespace orv::notas::nfe {

QString limpa_campo(const QString& texto) {
    QString r = texto_layout(texto);
    if (!r.contains(QLatin1Char('|')) && !r.contains(QLatin1Char('\r')) && !r.contains(QLatin1Char('\n'))) return r;
    // The pair goes first, so that a Windows line break becomes one space and not two.
    r.replace(QLatin1String("\r\n"), QLatin1String(" "));
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A bar inside a field would be read as its end and shift every field after it. "A|B", a line
    // break and "C" come out as "AB C".
    return apaga(r, u"|");
}

namespace {

// The nearest plain form of a character the layout does not take, or an
// empty text when none is known here.
QString nfe_forma_simples(char32_t c) {
    struct Troca {
        char32_t de;
        const char* para;
    };
    // The Windows code page's 0x80-0x9F and their kin from office programs.
    static const Troca trocas[] = {
        {0x20AC, "EUR"}, {0x201A, "'"},  {0x0192, "f"},   {0x201E, "\""}, {0x2026, "..."}, {0x2020, "+"},
        {0x2021, "+"},   {0x02C6, "^"},  {0x2030, "%o"},  {0x0160, "S"},   {0x2039, "<"},   {0x0152, "OE"},
        {0x017D, "Z"},   {0x2018, "'"},  {0x2019, "'"},   {0x201C, "\""}, {0x201D, "\""}, {0x2022, "-"},
        {0x2013, "-"},   {0x2014, "-"},  {0x02DC, "~"},   {0x2122, "TM"},  {0x0161, "s"},   {0x203A, ">"},
        {0x0153, "oe"},  {0x017E, "z"},  {0x0178, "Y"},   {0x2010, "-"},   {0x2011, "-"},   {0x2012, "-"},
        {0x2015, "-"},   {0x2212, "-"},  {0x201B, "'"},   {0x201F, "\""}, {0x2032, "'"},   {0x2033, "\""},
        {0x0131, "i"},   {0x0141, "L"},  {0x0142, "l"},   {0x0110, "D"},   {0x0111, "d"},   {0x00A0, " "},
        {0x2043, "-"},   {0x2219, "-"},  {0x25CF, "-"},   {0x2192, "->"},
    };
    for (const Troca& t : trocas)
        if (t.de == c) return QString::fromLatin1(t.para);
    return {};
}

// The Windows code page's character at 0x80-0x9F, for a text read as
// Latin-1 that kept those bytes as control characters.
char32_t nfe_de_c1(char32_t c) {
    static const char16_t cp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // `c` must lie in 0x80-0x9F, since it indexes the table directly; a position with no
    // character, held as 0, becomes a space.
    return cp1252[c - 0x80] ? cp1252[c - 0x80] : U' ';
}

// Printable ASCII and the upper part of Latin-1. The gap leaves out DEL, the control range
// 0x80-0x9F and the no-break space 0xA0, which nfe_forma_simples turns into a plain space.
bool nfe_caractere_aceito(char32_t c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xFF); }

}  // namespace

QString texto_layout(const QString& texto) {
    bool limpo = true;
    // Half of a surrogate pair is not accepted either, so text beyond the basic plane also takes
    // the slow path below.
    for (const QChar c : texto)
        if (!nfe_caractere_aceito(c.unicode())) {
            limpo = false;
            break;
        }
    if (limpo) return texto;
    QString r;
    r.reserve(texto.size());
    // Composed first: "e" + U+0301 is the letter "é" the layout takes; a
    // combining mark that composes with nothing is dropped, never a "?".
    for (char32_t c : texto.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (QChar::category(c) == QChar::Mark_NonSpacing) continue;
        if (nfe_caractere_aceito(c)) {
            r.append(QChar(char16_t(c)));
            continue;
        }
        // Has to precede the control-character test, which would turn the break into a space and
        // leave "\r\n" as two.
        if (c == U'\r' || c == U'\n') {   // a line break stays for limpa_campo
            r.append(QChar(char16_t(c)));
            continue;
        }
        if (c < 0x20 || c == 0x7F) {
            r.append(QLatin1Char(' '));
            continue;
        }
        // Mapped to its real character first, so that the table of plain forms can find it: 0x80
        // becomes U+20AC and then "EUR".
        if (c >= 0x80 && c <= 0x9F) c = nfe_de_c1(c);
        QString simples = nfe_forma_simples(c);
        if (simples.isEmpty()) {
            // A letter with its marks (the compatibility form): the parts
            // the layout takes, the marks dropped.
            const QString decomposto = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
            // U+015F splits into "s" and a cedilla mark: the "s" is kept and the mark, having no
            // plain form, is dropped. The ligature U+FB01 gives "fi".
            for (const QChar d : decomposto)
                if (nfe_caractere_aceito(d.unicode())) simples.append(d);
                else if (const QString s = nfe_forma_simples(d.unicode()); !s.isEmpty()) simples.append(s);
        }
        if (c == U' ') simples = QStringLiteral(" ");
        // A character with no usable part, such as an emoji, still leaves a "?", so the loss shows
        // in the text.
        r.append(simples.isEmpty() ? QStringLiteral("?") : simples);
    }
    return r;
}

QString apaga(const QString& texto, QStringView caracteres) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (!caracteres.contains(c)) r.append(c);
    return r;
}

QString digitos(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9') r.append(c);
    return r;
}

QString letras_digitos(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    // Upper-cased before the test, so small letters are kept as capitals. Accented letters are
    // dropped, not replaced: "São 1" gives "SO1".
    for (const QChar c : texto.toUpper())
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) r.append(c);
    return r;
}

bool uf_valida(const QString& uf) {
    static const QStringList ufs =
        QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO")
            .split(QLatin1Char(' '));
    // An exact comparison: a code in small letters or with spaces around it is refused.
    return ufs.contains(uf);
}

bool placa_valida(const QString& placa) {
    // Takes capitals and digits without a separator: "ABC1234" passes, "ABC-1234" does not.
    static const QRegularExpression re(QStringLiteral("^([A-Z]{2,3}[0-9]{4}|[A-Z]{3,4}[0-9]{3})$"));
    return re.match(placa).hasMatch();
}

QString telefone(const QString& texto, qsizetype n) {
    const QString d = digitos(texto).left(n);
    // The length is tested after the cut to `n`, so an `n` below 6 leaves nothing.
    return d.size() < 6 ? QString() : d;
}

QString cep(const QString& texto) {
    const QString d = digitos(texto);
    // A code of another length is emptied, neither padded nor cut.
    return d.size() == 8 ? d : QString();
}

QString inscricao_estadual(const QString& texto) {
    const QString t = texto.trimmed().toUpper();
    // The exemption word survives in capitals however it was typed; digitos would have emptied it.
    return t == QLatin1String("ISENTO") ? t : digitos(t);
}

QString lista_servico(const QString& texto) {
    QString d = digitos(texto);
    // Keeps the last four digits and then strips the leading zeros: "07.02" gives "0702" and then
    // "702"; zeros alone give an empty text.
    if (d.size() > 4) d = d.right(4);
    while (d.startsWith(QLatin1Char('0'))) d.remove(0, 1);
    return d;
}

bool cfop_valido(const QString& cfop) {
    // The first digit may be 1, 2, 3, 5, 6 or 7, and three more digits must follow.
    static const QRegularExpression re(QStringLiteral("^[1235-7][0-9]{3}$"));
    return re.match(cfop).hasMatch();
}

QString limpa_ncm(const QString& texto) { return apaga(texto.trimmed(), u" .,/\\:_-").trimmed(); }

// An empty field stands for a zero rate.
QString taxa_opcional(double valor) { return valor == 0 ? QString() : taxa(valor); }

QList<double> rateio(double total, const QList<double>& pesos) {
    const qsizetype n = pesos.size();
    if (n == 0) return {};
    // In whole cents: the shares' proportions as fractions of the weights'
    // sum, so that nothing is lost to a rounding on the way.
    const qint64 centavos = texto::em_centavos(total);
    // The sign is set aside and put back at the end, so the division and its remainders work on a
    // non-negative amount.
    const qint64 sinal = centavos < 0 ? -1 : 1;
    const qint64 a_repartir = centavos * sinal;
    QList<qint64> peso(n);
    __int128 soma = 0;
    // A negative weight counts as 0, so no share can take the opposite sign of the total.
    for (qsizetype i = 0; i < n; ++i) soma += peso[i] = std::max<qint64>(0, texto::em_centavos(pesos[i]));
    // With no weight at all the total is split evenly, which also avoids a division by zero.
    if (soma == 0) {
        peso.fill(1);
        soma = n;
    }
    QList<qint64> parte(n);
    QList<__int128> sobra(n);
    qint64 dado = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // The product of two amounts in cents can exceed 64 bits, hence the wider type.
        const __int128 produto = __int128(a_repartir) * peso[i];
        parte[i] = qint64(produto / soma);
        sobra[i] = produto % soma;
        dado += parte[i];
    }
    // The cents left (fewer than the items) to the largest remainders.
    QList<qsizetype> ordem(n);
    for (qsizetype i = 0; i < n; ++i) ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](qsizetype a, qsizetype b) {
        // On equal remainders the later item goes first. Sharing 10.00 over three equal weights
        // gives 333 cents each; the cent left goes to the last, for 3.33, 3.33 and 3.34.
        return sobra[a] != sobra[b] ? sobra[a] > sobra[b] : a > b;
    });
    for (qint64 k = 0; k < a_repartir - dado; ++k) ++parte[ordem[k % n]];
    QList<double> r;
    r.reserve(n);
    for (const qint64 p : parte) r << double(p * sinal) / 100;
    return r;
}

QString sem_acentos(const QString& texto) { return core::remove_acentos(texto); }

QString numero(double valor, int decimais) {
    if (!std::isfinite(valor)) throw std::overflow_error("Valor fora do limite no arquivo da NF-e.");
    static const QString padroes[] = {
        QStringLiteral("###########0"), QStringLiteral("###########0.0"), QStringLiteral("###########0.00"),
        QStringLiteral("###########0.000"), QStringLiteral("###########0.0000"),
        QStringLiteral("###########0.00000"), QStringLiteral("###########0.000000"),
        QStringLiteral("###########0.0000000"), QStringLiteral("###########0.00000000"),
        QStringLiteral("###########0.000000000"), QStringLiteral("###########0.0000000000")};
    // Must come before the array is indexed: there is one pattern for each count from 0 to 10.
    if (decimais < 0 || decimais > 10) throw std::invalid_argument("Casas decimais fora do limite.");
    QString r = texto::formata(valor, padroes[decimais]);
    // The patterns have no thousands separator, so the comma replaced is the decimal one: 1234.5
    // with two places gives "1234.50".
    r.replace(QLatin1Char(','), QLatin1Char('.'));
    return r;
}

// Reads back what `numero` wrote, with its decimal point; an empty or unreadable field counts as
// 0.
double valor_escrito(const QString& campo) { return campo.toDouble(); }

QString inteiro(double valor) { return numero(valor, 0); }

QString numero_texto(const QString& texto, int decimais) {
    if (texto.isEmpty()) return {};
    bool ok = false;
    const double v = texto::parseNumeroBr(texto, &ok);
    // Text that is not a number goes back as it came, so it is not mistaken for a zero.
    return ok ? numero(v, decimais) : texto;
}

QString linha(QStringView tag, std::initializer_list<QString> campos) {
    QString r;
    // Room for each part and its bar, so the text grows without reallocating.
    qsizetype n = tag.size() + 1;
    for (const QString& c : campos) n += c.size() + 1;
    r.reserve(n);
    r.append(tag);
    r.append(QLatin1Char('|'));
    for (const QString& c : campos) {
        r.append(c);
        // The last field is closed too, and an empty one keeps its place: tag "A" with "1" and an
        // empty text gives "A|1||".
        r.append(QLatin1Char('|'));
    }
    return r;
}

QString linha(QStringView tag, const QStringList& campos) {
    QString r(tag.toString());
    r.append(QLatin1Char('|'));
    for (const QString& c : campos) {
        r.append(c);
        r.append(QLatin1Char('|'));
    }
    return r;
}

QString limpa_numero_nota(const QString& texto) { return apaga(texto, u" .-_;:"); }

bool numero_nota_valido(const QString& limpo) {
    if (!core::so_digitos(limpo)) return false;
    bool ok = false;
    // Digits alone are not enough: the conversion also refuses a number too large for 64 bits.
    limpo.toLongLong(&ok);
    return ok;
}

QString nome_arquivo(const QString& numero_limpo) {
    // Only digits get through, so the name cannot hold a path separator. Leading zeros are kept:
    // "0012" gives "NFE0012.TXT".
    if (!numero_nota_valido(numero_limpo))
        throw std::invalid_argument("O número da nota não serve de nome de arquivo: " + numero_limpo.toStdString());
    return QStringLiteral("NFE") + numero_limpo + QStringLiteral(".TXT");
}

} // namespace orv::notas::nfe
