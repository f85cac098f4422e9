/*
 * Turns a formatted amount into Portuguese words, whole part first and cents second. texto_extenso
 * finds out which separator is which, splits the whole part into groups and has valida_forma
 * refuse bad shapes before a digit is looked up. palavras_grupo words one group at a time from the
 * tables, and the caller adds scale words, currency and cents. The pieces bring their own blanks
 * and conjunctions, so they are simply joined and sem_brancos_duplos tidies the result. "1.234,56"
 * gives "Hum mil e duzentos e trinta e quatro reais e cinquenta e seis centavos".
 */
#include "core/extenso.h"
#include <QStringList>
#include <stdexcept>

namespace orv::core {

namespace {

// Word tables. Index 0 of the tables for 1 to 9 and 2 to 9 is unused, so
// that a digit indexes its word directly.
const QStringList& unidades() {
    // The empty entry at 0 lets a zero digit add no word.
    static const QStringList t = {{}, QStringLiteral("Hum"), QStringLiteral("Dois"), QStringLiteral("Três"),
                                  QStringLiteral("Quatro"), QStringLiteral("Cinco"), QStringLiteral("Seis"),
                                  QStringLiteral("Sete"), QStringLiteral("Oito"), QStringLiteral("Nove")};
    return t;
}
// The linked form carries its own " e ", so it can be appended directly to what stands before it.
const QStringList& unidades_ligadas() {
    static const QStringList t = {{}, QStringLiteral(" e um"), QStringLiteral(" e dois"), QStringLiteral(" e três"),
                                  QStringLiteral(" e quatro"), QStringLiteral(" e cinco"), QStringLiteral(" e seis"),
                                  QStringLiteral(" e sete"), QStringLiteral(" e oito"), QStringLiteral(" e nove")};
    return t;
}
// 10 to 19, indexed by the units digit.
const QStringList& dezenas_dez() {
    static const QStringList t = {QStringLiteral("Dez"), QStringLiteral("Onze"), QStringLiteral("Doze"),
                                  QStringLiteral("Treze"), QStringLiteral("Quatorze"), QStringLiteral("Quinze"),
                                  QStringLiteral("Dezesseis"), QStringLiteral("Dezessete"), QStringLiteral("Dezoito"),
                                  QStringLiteral("Dezenove")};
    return t;
}
// For three-digit groups: "115" is "Cento" plus entry 5, " e quinze".
const QStringList& dezenas_dez_ligadas() {
    static const QStringList t = {QStringLiteral(" e dez"), QStringLiteral(" e onze"), QStringLiteral(" e doze"),
                                  QStringLiteral(" e treze"), QStringLiteral(" e quatorze"), QStringLiteral(" e quinze"),
                                  QStringLiteral(" e dezesseis"), QStringLiteral(" e dezessete"),
                                  QStringLiteral(" e dezoito"), QStringLiteral(" e dezenove")};
    return t;
}
const QStringList& dezenas_dez_minusculas() {
    static const QStringList t = {QStringLiteral("dez"), QStringLiteral("onze"), QStringLiteral("doze"),
                                  QStringLiteral("treze"), QStringLiteral("quatorze"), QStringLiteral("quinze"),
                                  QStringLiteral("dezesseis"), QStringLiteral("dezessete"), QStringLiteral("dezoito"),
                                  QStringLiteral("dezenove")};
    return t;
}
// Entries 0 and 1 are empty: a tens digit 0 has no word, and 10 to 19 come from dezenas_dez.
const QStringList& dezenas() {
    static const QStringList t = {{}, {}, QStringLiteral("Vinte"), QStringLiteral("Trinta"),
                                  QStringLiteral("Quarenta"), QStringLiteral("Cinquenta"), QStringLiteral("Sessenta"),
                                  QStringLiteral("Setenta"), QStringLiteral("Oitenta"), QStringLiteral("Noventa")};
    return t;
}
const QStringList& dezenas_ligadas() {
    static const QStringList t = {{}, {}, QStringLiteral(" e vinte"), QStringLiteral(" e trinta"),
                                  QStringLiteral(" e quarenta"), QStringLiteral(" e cinquenta"),
                                  QStringLiteral(" e sessenta"), QStringLiteral(" e setenta"),
                                  QStringLiteral(" e oitenta"), QStringLiteral(" e noventa")};
    return t;
}
const QStringList& dezenas_minusculas() {
    static const QStringList t = {{}, {}, QStringLiteral("vinte"), QStringLiteral("trinta"),
                                  QStringLiteral("quarenta"), QStringLiteral("cinquenta"), QStringLiteral("sessenta"),
                                  QStringLiteral("setenta"), QStringLiteral("oitenta"), QStringLiteral("noventa")};
    return t;
}
// "Cento" serves 101 to 199; an exact 100 is "Cem", chosen in palavras_grupo.
const QStringList& centenas() {
    static const QStringList t = {{}, QStringLiteral("Cento"), QStringLiteral("Duzentos"),
                                  QStringLiteral("Trezentos"), QStringLiteral("Quatrocentos"),
                                  QStringLiteral("Quinhentos"), QStringLiteral("Seiscentos"),
                                  QStringLiteral("Setecentos"), QStringLiteral("Oitocentos"),
                                  QStringLiteral("Novecentos")};
    return t;
}

// The digit value of a character; a character that is not a digit counts 0
// (no word), as a "0" does.
int digito(QChar c) {
    return c.isDigit() ? c.digitValue() : 0;
}

// The words of one group of one to three digits. `primeiro` marks the
// leading group, whose hundreds word keeps its capital and no "e ".
QString palavras_grupo(const QString& grupo, bool primeiro) {
    // Parts left empty vanish in the final join, so a group of zeros gives an empty string, which
    // texto_extenso takes as a group to skip.
    QString h, t, u;
    if (grupo.size() == 1) {
        h = unidades().value(digito(grupo[0]));
    } else if (grupo.size() == 2) {
        const int a = digito(grupo[0]), b = digito(grupo[1]);
        if (grupo[0] == QLatin1Char('1')) {
            h = dezenas_dez().value(b);
        } else {
            h = dezenas().value(a);
            t = unidades_ligadas().value(b);
        }
    } else if (grupo.size() >= 3) {
        const int a = digito(grupo[0]), b = digito(grupo[1]), c = digito(grupo[2]);
        h = grupo == QLatin1String("100") ? QStringLiteral("Cem") : centenas().value(a);
        // Without a hundreds word no "e " is put in, because the next part brings its own: "050"
        // gives " e cinquenta", "234" gives "e duzentos e trinta e quatro".
        if (!primeiro && !h.isEmpty()) h = QStringLiteral("e ") + h.toLower();
        if (grupo[1] == QLatin1Char('1')) {
            t = dezenas_dez_ligadas().value(c);
        } else {
            t = dezenas_ligadas().value(b);
            u = unidades_ligadas().value(c);
        }
    }
    return h + t + u;
}

bool so_digitos_extenso(QStringView t) {
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Refuses what the words cannot say: a sign, more than three thousands
// separators (one trillion and above), groups that are not three digits
// after a leading one of one to three, anything but digits.
void valida_forma(const QString& valor, const QStringList& grupos, QChar sepDecimal) {
    // Sign and size are tested before the shape so that they get their own messages. The caller
    // has already ensured three characters, which the index further down relies on.
    if (valor.startsWith(QLatin1Char('-')))
        throw std::invalid_argument("valor_extenso: valor negativo");
    if (grupos.size() > 4)
        throw std::invalid_argument("valor_extenso: valor acima de 999.999.999.999,99");
    bool forma = valor[valor.size() - 3] == sepDecimal && so_digitos_extenso(QStringView(valor).right(2));
    for (qsizetype i = 0; forma && i < grupos.size(); ++i) {
        const QString& g = grupos[i];
        // An empty first group passes when it is the sole one: ",50" is accepted, ".234,50" is
        // not. Later groups need exactly three digits, so "1.23,00" is refused.
        const bool tamanho = i == 0 ? (g.size() <= 3 && (!g.isEmpty() || grupos.size() == 1)) : g.size() == 3;
        forma = tamanho && so_digitos_extenso(g);
    }
    if (!forma) throw std::invalid_argument("valor_extenso: valor inválido");
}

// A scale word keeps its blanks and the next piece may begin with one
// (" mil " + " e cinquenta", " mil " + " reais"): one blank between words.
QString sem_brancos_duplos(QString t) {
    // Compacts in place: o cannot run ahead of i, so no unread character is overwritten. A single
    // blank at the end stays.
    qsizetype o = 0;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (!(t[i] == QLatin1Char(' ') && o > 0 && t[o - 1] == QLatin1Char(' '))) t[o++] = t[i];
    t.truncate(o);
    return t;
}

} // namespace

QString texto_extenso(const QString& valor, const QString& singular, const QString& plural) {
    if (valor.size() < 3)
        throw std::invalid_argument("valor_extenso: valor inválido");

    // The character before the cents settles both roles: "1,234.56" has "." for decimals and
    // therefore "," for thousands. Anything else falls back to "," and is refused by valida_forma.
    const QChar sepDecimal = valor[valor.size() - 3] == QLatin1Char('.') ? QLatin1Char('.') : QLatin1Char(',');
    const QChar sepMilhar = sepDecimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    const QString inteiro = valor.left(valor.size() - 3);
    // Splitting an empty whole part returns one empty string, so grupos[0] exists for ",50" too.
    const QStringList grupos = inteiro.split(sepMilhar);
    const int k = int(grupos.size()) - 1;   // thousands separators
    valida_forma(valor, grupos, sepDecimal);

    // Integer part.
    QString escalaPrimeiro;
    // The separator count gives the scale of the leading group: "2.000.000,00" has k = 2 and takes
    // " milhões ". valida_forma limits k to 3, so the default case is the billions.
    switch (k) {
    case 0: break;
    case 1: escalaPrimeiro = QStringLiteral(" mil "); break;
    case 2:
        escalaPrimeiro = grupos[0] == QLatin1String("1") ? QStringLiteral(" milhão ") : QStringLiteral(" milhões ");
        break;
    default:
        escalaPrimeiro = grupos[0] == QLatin1String("1") ? QStringLiteral(" bilhão ") : QStringLiteral(" bilhões ");
        break;
    }
    QString textoInteiro = palavras_grupo(grupos[0], true) + escalaPrimeiro;
    bool milharVazio = false, ultimoVazio = false;
    for (int i = 1; i <= k; ++i) {
        const QString p = palavras_grupo(grupos[i], false);
        const bool ultimo = i == k;
        // With k = 1 the leading group is the thousands, handled before the loop, so milharVazio
        // keeps its false.
        const bool milhar = i == k - 1;
        if (milhar) milharVazio = p.isEmpty();
        if (ultimo) ultimoVazio = p.isEmpty();
        // A group of zeros loses its scale word too: "1.000.500,00" has no " mil ".
        if (p.isEmpty()) continue;
        QString escala;
        // The millions group of a billion amount: one million is singular.
        if (k == 3 && i == 1) escala = grupos[i] == QLatin1String("001") ? QStringLiteral(" milhão ") : QStringLiteral(" milhões ");
        else if (milhar) escala = QStringLiteral(" mil ");
        textoInteiro += p + escala;
    }
    // "de" goes in when nothing follows the millions: "1.000.000,00" is "Hum milhão de reais", but
    // "1.000.500,00" is "Hum milhão e quinhentos reais".
    if (k >= 2 && milharVazio && ultimoVazio) textoInteiro += QStringLiteral("de");
    // A zero whole part has no words and so no currency word: "0,50" is just "Cinquenta centavos".
    if (!textoInteiro.isEmpty()) {
        if (inteiro == QLatin1String("1"))
            textoInteiro += QLatin1Char(' ') + singular + QLatin1Char(' ');
        else
            textoInteiro += QLatin1Char(' ') + plural;
    }

    // Cents. Only exactly one cent takes the singular word.
    const QChar t = valor[valor.size() - 2];
    const QChar u = valor[valor.size() - 1];
    // Without a whole part the cents open the text and take the capital. Below ten cents the units
    // word comes first, so "0,05" is "Cinco centavos".
    const bool abaixoDeUm = inteiro.isEmpty() || inteiro == QLatin1String("0");
    const bool abaixoDeDez = abaixoDeUm && t == QLatin1Char('0');
    QString c, d;
    QString palavraCentavos = QStringLiteral(" centavos");
    if (t == QLatin1Char('1')) {
        c = abaixoDeUm ? dezenas_dez().value(digito(u)) : dezenas_dez_minusculas().value(digito(u));
    } else {
        if (t != QLatin1Char('0'))
            c = abaixoDeUm ? dezenas().value(digito(t)) : dezenas_minusculas().value(digito(t));
        if (u != QLatin1Char('0'))
            d = abaixoDeDez ? unidades().value(digito(u)) : unidades_ligadas().value(digito(u));
        if (t == QLatin1Char('0') && u == QLatin1Char('1')) palavraCentavos = QStringLiteral(" centavo");
    }

    QString r;
    // c has no conjunction of its own, so " e " is added when it follows a whole part ("2,50"); in
    // "2,05" it comes with d. An amount of zero gives an empty string.
    if (c.isEmpty() && d.isEmpty()) r = textoInteiro;
    else if (textoInteiro.isEmpty()) r = c + d + palavraCentavos;
    else if (c.isEmpty()) r = textoInteiro + d + palavraCentavos;
    else r = textoInteiro + QStringLiteral(" e ") + c + d + palavraCentavos;
    return sem_brancos_duplos(r);
}

} // namespace orv::core
