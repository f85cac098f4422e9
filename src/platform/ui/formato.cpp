/*
 * Turns values into text by Visual Basic-style format strings, with a comma for decimals, points
 * between thousands and Portuguese names, and reads typed numbers and dates back. formata resolves
 * a named format, splits the pattern into sections, and lets the first section decide between the
 * number path (comoNumero, lePadrao, aplicaNumero) and the date path (comoData, aplicaData).
 * Numbers and dates convert into each other through a serial count of days whose fraction is the
 * time. A value that cannot be converted comes back as its own text, not as an error. No state
 * passes from one call to the next.
 */
#include "platform/ui/formato.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <cmath>
#include <optional>

namespace orv::ui {

namespace {

const QDate kDiaZero(1899, 12, 30);   // day 0 of date serial numbers

// Indexed by month() - 1. The names hold UTF-8 bytes, so they must go through QString::fromUtf8
// before being cut or joined.
const char* const kMeses[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                              "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
const char* const kDias[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                             "sexta-feira", "sábado", "domingo"};   // Qt: 1 = Monday
const char* const kDiasAbrev[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};

// ------------------------------------------------------------------ rounding

// The decimal digits of round(a * 10^dec), a >= 0, half away from zero. The
// value is taken with 15 significant digits, so that 2.675 (stored as
// 2.67499999...) rounds as written.
QString digitosArredondados(double a, int dec) {
    // Zero, negative, NaN and infinite input all end here as "0"; the rest of the function relies
    // on a first digit that is not zero.
    if (!(a > 0) || !std::isfinite(a)) return QStringLiteral("0");
    const QString e = QString::number(a, 'e', 14);          // d.dddddddddddddde+XX
    const int pe = e.indexOf(QLatin1Char('e'));
    const QString mant = e.left(1) + e.mid(2, pe - 2);      // 15 digits
    const int exp = e.mid(pe + 1).toInt();
    // How many leading digits of the mantissa survive. For 2.675 with dec 2, the mantissa is
    // 267500000000000 and exp is 0, so 3 digits are kept ("267"), the next digit is 5, and the
    // result is "268", meaning 2.68.
    const int keep = exp + 1 + dec;
    // The first digit lies more than one place beyond the last one kept, so it cannot round up:
    // 0.0004 with dec 2 gives keep -1. With keep exactly 0 the value may still round up: 0.005
    // gives "1", that is 0.01.
    if (keep < 0) return QStringLiteral("0");
    QString head;
    bool sobe = false;
    if (keep >= mant.size()) {
        // More places are asked for than the 15 digits hold, so zeros fill the rest instead of
        // binary noise.
        head = mant + QString(keep - mant.size(), QLatin1Char('0'));
    } else {
        head = mant.left(keep);
        sobe = mant.at(keep) >= QLatin1Char('5');
    }
    if (sobe) {
        int i = head.size() - 1;
        // Carries the increment leftwards through the nines until a digit can absorb it.
        for (; i >= 0; --i) {
            if (head.at(i) == QLatin1Char('9')) {
                head[i] = QLatin1Char('0');
            } else {
                head[i] = QChar(head.at(i).unicode() + 1);
                break;
            }
        }
        // The carry ran off the left end, or no digit was kept at all: 9.995 with dec 2 turns
        // "999" into "000" and then "1000", that is 10.00.
        if (i < 0) head.prepend(QLatin1Char('1'));
    }
    int z = 0;
    while (z < head.size() - 1 && head.at(z) == QLatin1Char('0')) ++z;
    head = head.mid(z);
    return head.isEmpty() ? QStringLiteral("0") : head;
}

bool tudoZero(const QString& digitos) {
    for (QChar c : digitos)
        if (c != QLatin1Char('0')) return false;
    return true;
}

// ----------------------------------------------------------------- sections

// Splits a format at ";" outside quotes and escapes.
QStringList secoes(const QString& fmt) {
    QStringList r;
    QString cur;
    bool aspas = false;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt.at(i);
        if (c == QLatin1Char('"')) aspas = !aspas;
        // Quotes and backslashes stay in the section, because lePadrao and aplicaData interpret
        // them again later. A backslash inside quotes is an ordinary character.
        if (!aspas && c == QLatin1Char('\\') && i + 1 < fmt.size()) {
            cur += c;
            cur += fmt.at(++i);
            continue;
        }
        if (!aspas && c == QLatin1Char(';')) {
            r << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    // The last section is added even when empty, so the list has at least one element and callers
    // may read sec[0] without a check.
    r << cur;
    return r;
}

// A pattern element: a digit place or literal text.
struct Item {
    enum Tipo { Zero, Opcional, Literal } tipo;
    QString texto;
};

// A number section after parsing: the places and literals on each side of the decimal point, in
// the order they were written, plus the switches that affect the whole number.
struct PadraoNumero {
    QList<Item> inteiro;
    QList<Item> fracao;
    bool temPonto = false;
    bool agrupa = false;
    bool porcento = false;
    // Counts both "0" and "#" places, since both set the precision used for rounding; aplicaNumero
    // drops the unneeded zeros of the "#" places afterwards.
    int casas() const {
        int n = 0;
        for (const Item& i : fracao)
            if (i.tipo != Item::Literal) ++n;
        return n;
    }
};

// Whether the section holds digit places (a number pattern) or date letters.
bool ehNumero(const QString& s) {
    bool aspas = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('"')) { aspas = !aspas; continue; }
        if (aspas) continue;
        if (c == QLatin1Char('\\')) { ++i; continue; }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) return true;
    }
    return false;
}

// One unquoted, unescaped d, m, y, h, n or s in either case is enough, so literal words in a
// format without digit places need quotes or they are taken as date parts.
bool ehData(const QString& s) {
    bool aspas = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i).toLower();
        if (c == QLatin1Char('"')) { aspas = !aspas; continue; }
        if (aspas) continue;
        if (c == QLatin1Char('\\')) { ++i; continue; }
        if (QStringLiteral("dmyhns").contains(c)) return true;
    }
    return false;
}

// Reads one section from left to right. Everything before the first unquoted "." goes to the
// integer list and everything after it to the fraction list; a second "." or a comma after the
// first is kept as literal text.
PadraoNumero lePadrao(const QString& s) {
    PadraoNumero p;
    // Joins neighbouring literals into one item on the side of the point being read.
    auto literal = [&p](const QString& t) {
        QList<Item>& alvo = p.temPonto ? p.fracao : p.inteiro;
        if (!alvo.isEmpty() && alvo.back().tipo == Item::Literal) alvo.back().texto += t;
        else alvo.append(Item{Item::Literal, t});
    };
    bool viuLugar = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('"')) {
            const int fim = s.indexOf(QLatin1Char('"'), i + 1);
            // A quote that is never closed runs to the end of the section; i then equals the size
            // and the loop stops.
            const int ate = fim < 0 ? s.size() : fim;
            literal(s.mid(i + 1, ate - i - 1));
            i = ate;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < s.size()) literal(QString(s.at(++i)));
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            (p.temPonto ? p.fracao : p.inteiro).append(Item{c == QLatin1Char('0') ? Item::Zero : Item::Opcional, {}});
            viuLugar = true;
        } else if (c == QLatin1Char('.') && !p.temPonto) {
            p.temPonto = true;
        } else if (c == QLatin1Char(',') && !p.temPonto) {
            // A comma counts as the thousands switch only after a digit place, wherever it stands
            // among them; one before the first place is dropped.
            if (viuLugar) p.agrupa = true;
        } else if (c == QLatin1Char('%')) {
            // The sign has two effects: aplicaNumero multiplies the value by 100, and the "%"
            // itself is printed at the position where it was written.
            p.porcento = true;
            literal(QStringLiteral("%"));
        } else {
            literal(QString(c));
        }
    }
    return p;
}

// Formats a >= 0 with the pattern; the sign is the caller's.
QString aplicaNumero(const PadraoNumero& p, double a) {
    if (p.porcento) a *= 100.0;
    const int casas = p.casas();
    QString dig = digitosArredondados(a, casas);
    // Pads on the left so at least one integer digit remains before the split. For 0.05 with two
    // places the digits are "5", padded to "005", which splits into "0" and "05".
    if (dig.size() <= casas) dig = QString(casas + 1 - dig.size(), QLatin1Char('0')) + dig;
    QString inteiro = dig.left(dig.size() - casas);
    QString fracao = dig.right(casas);
    // A zero integer part becomes empty so that the places decide: a "0" place writes the zero
    // back, a "#" place shows nothing.
    if (inteiro == QLatin1String("0")) inteiro.clear();

    // Optional places at the end of the fraction drop their zeros.
    {
        QList<int> lugares;
        for (int i = 0; i < p.fracao.size(); ++i)
            if (p.fracao[i].tipo != Item::Literal) lugares << i;
        // The fraction has one digit per place, so digit n - 1 belongs to place lugares[n - 1].
        // With "0.0##", 1.5 gives "500", which is cut to "5"; the "0" place would stop the cut
        // even on a zero.
        int n = fracao.size();
        while (n > 0 && fracao.at(n - 1) == QLatin1Char('0') && p.fracao[lugares[n - 1]].tipo == Item::Opcional) --n;
        fracao.truncate(n);
    }

    QString out;
    if (p.agrupa) {
        int zeros = 0;
        for (const Item& i : p.inteiro)
            if (i.tipo == Item::Zero) ++zeros;
        // In a grouped pattern only the number of "0" places matters, as the minimum count of
        // digits: "#,##0" shows 0 as "0", while "#,###" shows nothing.
        if (inteiro.size() < zeros) inteiro = QString(zeros - inteiro.size(), QLatin1Char('0')) + inteiro;
        QString agrupado;
        for (int i = 0; i < inteiro.size(); ++i) {
            // A point goes wherever a multiple of three digits is still to come: in "1234" that is
            // before the "2", giving "1.234".
            if (i > 0 && (inteiro.size() - i) % 3 == 0) agrupado += QLatin1Char('.');
            agrupado += inteiro.at(i);
        }
        // Literal text before the first place and after the last.
        int primeiro = -1, ultimo = -1;
        for (int i = 0; i < p.inteiro.size(); ++i)
            if (p.inteiro[i].tipo != Item::Literal) { if (primeiro < 0) primeiro = i; ultimo = i; }
        // The grouped digits go in as one block at the first place, so literals between the first
        // and last integer places are not printed.
        for (int i = 0; i < p.inteiro.size(); ++i) {
            if (i == primeiro) out += agrupado;
            if (p.inteiro[i].tipo == Item::Literal && (i < primeiro || i > ultimo || primeiro < 0)) out += p.inteiro[i].texto;
        }
    } else {
        // Digits fill the places from the right; the first place takes all
        // that are left; places without a digit show "0" or nothing.
        QList<int> lugares;
        for (int i = 0; i < p.inteiro.size(); ++i)
            if (p.inteiro[i].tipo != Item::Literal) lugares << i;
        QVector<QString> pedacos(p.inteiro.size());
        int resta = inteiro.size();
        // With "000", the value 5 fills the last place and the other two show "0", giving "005".
        // With "00", the value 1234 puts "4" in the last place and "123" in the first, so no digit
        // is lost when the number is longer than the pattern.
        for (int k = lugares.size() - 1; k >= 0; --k) {
            const Item& it = p.inteiro[lugares[k]];
            if (k == 0) {
                pedacos[lugares[k]] = resta > 0 ? inteiro.left(resta) : (it.tipo == Item::Zero ? QStringLiteral("0") : QString());
                resta = 0;
            } else if (resta > 0) {
                pedacos[lugares[k]] = inteiro.mid(resta - 1, 1);
                --resta;
            } else if (it.tipo == Item::Zero) {
                pedacos[lugares[k]] = QStringLiteral("0");
            }
        }
        for (int i = 0; i < p.inteiro.size(); ++i)
            out += p.inteiro[i].tipo == Item::Literal ? p.inteiro[i].texto : pedacos[i];
        // A pattern without integer places, such as ".00", still shows the integer digits: 12.5
        // gives "12,50". A purely literal section is called with 0, whose integer part is empty,
        // so nothing is added to its text.
        if (lugares.isEmpty()) out += inteiro;
    }

    int k = 0;
    bool virgula = false;
    for (const Item& it : p.fracao) {
        if (it.tipo == Item::Literal) {
            out += it.texto;
        } else if (k < fracao.size()) {
            // The comma is written along with the first fraction digit, not for the "." in the
            // pattern, so "0.##" shows 5 as "5" with no trailing comma.
            if (!virgula) { out += QLatin1Char(','); virgula = true; }
            out += fracao.at(k++);
        }
    }
    return out;
}

// The value rounds to zero under the pattern.
bool arredondaZero(const PadraoNumero& p, double a) {
    return tudoZero(digitosArredondados(p.porcento ? a * 100.0 : a, p.casas()));
}

// The shortest decimal form, with a comma: 1234.5 -> "1234,5".
QString numeroGeral(double v) {
    // Whole numbers below 1e15 fit qint64 exactly and print without an exponent.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<qint64>(v));
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        // Large or small magnitudes: the plain decimal form, trimmed.
        s = QString::number(v, 'f', 15);
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        // The point stopped the trimming of zeros, so those of the integer part survive: 1e20
        // keeps all its digits and loses only the bare point.
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// -------------------------------------------------------------------- dates

QString doisDigitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Works in two passes: the pattern is first cut into runs of one letter and literals, then written
// out. The second pass needs the whole list because the meaning of "m" depends on the letters
// around it.
QString aplicaData(const QString& s, const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    struct Tok { QChar letra; int n; QString lit; };
    QList<Tok> toks;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const QChar l = c.toLower();
        if (c == QLatin1Char('"')) {
            const int fim = s.indexOf(QLatin1Char('"'), i + 1);
            const int ate = fim < 0 ? s.size() : fim;
            toks.append(Tok{QChar(), 0, s.mid(i + 1, ate - i - 1)});
            i = ate;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < s.size()) toks.append(Tok{QChar(), 0, QString(s.at(++i))});
        } else if (QStringLiteral("dmyhns").contains(l)) {
            int n = 1;
            // Runs ignore case, so "MM" and "mm" mean the same; month and minute are told apart by
            // position alone.
            while (i + 1 < s.size() && s.at(i + 1).toLower() == l) { ++n; ++i; }
            toks.append(Tok{l, n, {}});
        } else {
            toks.append(Tok{QChar(), 0, QString(c)});
        }
    }
    QString out;
    QChar anterior;   // the last letter token before this one
    for (int k = 0; k < toks.size(); ++k) {
        const Tok& tk = toks[k];
        if (tk.letra.isNull()) { out += tk.lit; continue; }
        const int n = tk.n;
        switch (tk.letra.unicode()) {
        case 'd':
            // Five letters give the short date and six or more the long one. The recursive call
            // ends at once, as its pattern has no run of "d" longer than four; its quotes keep the
            // "d" of "de" from being read as a day.
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += doisDigitos(d.day());
            else if (n == 3) out += QString::fromUtf8(kDiasAbrev[d.dayOfWeek() - 1]);
            else if (n == 4) out += QString::fromUtf8(kDias[d.dayOfWeek() - 1]);
            else if (n == 5) out += formata_data(d);
            else out += aplicaData(QStringLiteral("dddd, d \"de\" mmmm \"de\" yyyy"), dt);
            break;
        // Literals are skipped in both directions, so the ":" in "hh:mm" does not separate the
        // two: "hh:mm" and "mm:ss" show minutes, "dd/mm" the month. Runs of three or more are
        // month names even beside hours.
        case 'm': {
            // Minutes right after hours, or right before seconds.
            bool minutos = anterior == QLatin1Char('h');
            for (int j = k + 1; !minutos && j < toks.size(); ++j) {
                if (toks[j].letra.isNull()) continue;
                minutos = toks[j].letra == QLatin1Char('s');
                break;
            }
            if (minutos && n <= 2) out += n == 1 ? QString::number(t.minute()) : doisDigitos(t.minute());
            else if (n == 1) out += QString::number(d.month());
            else if (n == 2) out += doisDigitos(d.month());
            else if (n == 3) out += QString::fromUtf8(kMeses[d.month() - 1]).left(3);
            else out += QString::fromUtf8(kMeses[d.month() - 1]);
            break;
        }
        case 'y':
            // A single "y" is the day of the year, not a short year.
            if (n == 1) out += QString::number(d.dayOfYear());
            else if (n == 2) out += doisDigitos(d.year() % 100);
            else out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            break;
        case 'h':
            out += n == 1 ? QString::number(t.hour()) : doisDigitos(t.hour());
            break;
        case 'n':
            out += n == 1 ? QString::number(t.minute()) : doisDigitos(t.minute());
            break;
        case 's':
            out += n == 1 ? QString::number(t.second()) : doisDigitos(t.second());
            break;
        }
        anterior = tk.letra;
    }
    return out;
}

// ---------------------------------------------------------------- conversion

bool ehTexto(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray || v.typeId() == QMetaType::QChar;
}

bool ehDataOuHora(const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime;
}

// Taking the floor keeps the time fraction between 0 and 1 for negative serials too: -1.25 becomes
// day -2 at 18:00, and paraSerial turns that back into -1.25. Rounding to milliseconds may reach a
// full day, which addMSecs carries into the next date.
QDateTime deSerial(double serial) {
    const double dias = std::floor(serial);
    const double fr = serial - dias;
    const qint64 ms = std::llround(fr * 86400000.0);
    return QDateTime(kDiaZero.addDays(static_cast<qint64>(dias)), QTime(0, 0)).addMSecs(ms);
}

double paraSerial(const QDateTime& dt) {
    const double dias = static_cast<double>(kDiaZero.daysTo(dt.date()));
    return dias + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

std::optional<QDateTime> comoData(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QDateTime: return v.toDateTime();
    // A time alone is placed on day 0, so its serial is just the fraction: 06:00 becomes 0.25.
    case QMetaType::QTime: return QDateTime(kDiaZero, v.toTime());
    default: break;
    }
    if (ehTexto(v)) {
        // Text is tried as a date before it is tried as a number, so "12.05.24" is 12 May 2024;
        // "45000" matches no date form and is read as a serial.
        const QDateTime dt = le_data_hora(v.toString());
        if (dt.isValid()) return dt;
        bool ok = false;
        const double n = parseNumeroBr(v.toString(), &ok);
        if (ok) return deSerial(n);
        return std::nullopt;
    }
    bool ok = false;
    const double n = v.toDouble(&ok);
    if (ok) return deSerial(n);
    return std::nullopt;
}

// An empty result means the value is not a number; formata then shows the value's own text. Dates
// count as numbers through their serial, so a number format applied to a date shows its day count.
std::optional<double> comoNumero(const QVariant& v) {
    if (ehDataOuHora(v)) {
        auto dt = comoData(v);
        return dt ? std::optional<double>(paraSerial(*dt)) : std::nullopt;
    }
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1.0 : 0.0;   // the original's True
    if (ehTexto(v)) {
        bool ok = false;
        const double n = parseNumeroBr(v.toString(), &ok);
        if (ok) return n;
        return std::nullopt;
    }
    bool ok = false;
    const double n = v.toDouble(&ok);
    if (ok) return n;
    return std::nullopt;
}

// Empty text counts as null, so an empty box and a missing database value format alike.
bool ehNulo(const QVariant& v) {
    return !v.isValid() || v.isNull() || (ehTexto(v) && v.toString().isEmpty());
}

QString formataNumero(double v, const QStringList& sec) {
    const PadraoNumero p0 = lePadrao(sec[0]);
    // A negative that rounds to zero loses its minus sign: -0.004 with "0.00" shows "0,00", not
    // "-0,00".
    const bool negativo = v < 0 && !arredondaZero(p0, std::fabs(v));
    // The second section carries its own sign, so it gets the absolute value: -5 with
    // "0.00;(0.00)" shows "(5,00)". If the value rounds to zero under that section, the code below
    // chooses instead. An empty second section leaves the first in use, with a minus.
    if (v < 0 && sec.size() >= 2 && !sec[1].isEmpty()) {
        const PadraoNumero p1 = lePadrao(sec[1]);
        if (!arredondaZero(p1, -v)) return aplicaNumero(p1, -v);
    }
    // The zero section also takes negatives that round to zero under the first section; a small
    // positive such as 0.004 stays with the first section.
    if ((v == 0 || (v < 0 && !negativo)) && sec.size() >= 3 && !sec[2].isEmpty())
        return aplicaNumero(lePadrao(sec[2]), 0);
    const QString r = aplicaNumero(p0, std::fabs(v));
    return negativo ? QStringLiteral("-") + r : r;
}

QString formataGeral(const QVariant& valor) {
    if (ehDataOuHora(valor)) {
        auto dt = comoData(valor);
        if (!dt) return {};
        // A QDateTime at midnight is shown as a date alone, without "00:00:00".
        if (valor.typeId() == QMetaType::QDate || dt->time() == QTime(0, 0)) return formata_data(dt->date());
        if (valor.typeId() == QMetaType::QTime) return aplicaData(QStringLiteral("hh:mm:ss"), *dt);
        return formata_data(dt->date()) + QLatin1Char(' ') + aplicaData(QStringLiteral("hh:mm:ss"), *dt);
    }
    if (ehTexto(valor)) return valor.toString();
    if (valor.typeId() == QMetaType::Bool) return valor.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    auto n = comoNumero(valor);
    return n ? numeroGeral(*n) : valor.toString();
}

} // namespace

// ------------------------------------------------------------------ formata

QString formata(const QVariant& valor, const QString& formato) {
    const QString nome = formato.trimmed().toLower();
    // Without a format, the type of the value decides how it looks.
    if (nome.isEmpty()) return ehNulo(valor) ? QString() : formataGeral(valor);

    // Named formats.
    static const QHash<QString, QString> nomeados = {
        {QStringLiteral("fixed"), QStringLiteral("0.00")},
        {QStringLiteral("standard"), QStringLiteral("#,##0.00")},
        {QStringLiteral("percent"), QStringLiteral("0.00%")},
        {QStringLiteral("short date"), QStringLiteral("dd/mm/yyyy")},
        {QStringLiteral("long date"), QStringLiteral("dddddd")},
        {QStringLiteral("medium date"), QStringLiteral("dd-mmm-yy")},
        {QStringLiteral("short time"), QStringLiteral("hh:mm")},
        {QStringLiteral("medium time"), QStringLiteral("hh:mm")},
        {QStringLiteral("long time"), QStringLiteral("hh:mm:ss")},
    };
    if (nome == QLatin1String("currency")) {
        if (ehNulo(valor)) return {};
        auto n = comoNumero(valor);
        if (!n) return valor.toString();
        // The negative section places the minus before the symbol: -1234.5 shows "-R$ 1.234,50".
        // The recursive call passes a plain double, so it goes straight to the number path.
        return formata(*n, QStringLiteral("\"R$ \"#,##0.00;\"-R$ \"#,##0.00"));
    }
    if (nome == QLatin1String("general number")) {
        if (ehNulo(valor)) return {};
        auto n = comoNumero(valor);
        return n ? numeroGeral(*n) : valor.toString();
    }
    if (nome == QLatin1String("general date")) {
        if (ehNulo(valor)) return {};
        auto dt = comoData(valor);
        if (!dt) return valor.toString();
        // Handing over a QDate when there is no time makes formataGeral leave the hours out.
        return formataGeral(dt->time() == QTime(0, 0) ? QVariant(dt->date()) : QVariant(*dt));
    }
    auto it = nomeados.constFind(nome);
    // A custom format is used as it was given, not the trimmed, lower-cased copy, so its spaces
    // and the case of its literals are printed.
    const QString fmt = it != nomeados.constEnd() ? it.value() : formato;

    const QStringList sec = secoes(fmt);
    // This comes before the type checks, so a null under "0.00" gives an empty string rather than
    // "0,00" unless a fourth section exists.
    if (ehNulo(valor)) {
        // The null section shows as a zero would (or as its literal text).
        return sec.size() >= 4 ? aplicaNumero(lePadrao(sec[3]), 0) : QString();
    }

    // Digit places are looked for before date letters, so "0 dias" is a number format and shows 3
    // as "3 dias" although it contains a "d" and an "s".
    if (ehNumero(sec[0])) {
        auto n = comoNumero(valor);
        if (!n) return valor.toString();   // a text that is no number is shown as it is
        return formataNumero(*n, sec);
    }
    if (ehData(sec[0])) {
        auto dt = comoData(valor);
        if (!dt) return valor.toString();
        // Dates use the first section alone; any others are ignored.
        return aplicaData(sec[0], *dt);
    }
    // Literal text only.
    return aplicaNumero(lePadrao(sec[0]), 0);
}

// -------------------------------------------------------------- parseNumeroBr

double parseNumeroBr(const QString& texto, bool* ok) {
    // ok may be null. It is set to false first and to true only at the end, so each early return
    // of 0 is a failure, and a caller that must tell it from a typed zero has to pass ok.
    if (ok) *ok = false;
    QString s = texto.trimmed();
    bool negativo = false;
    // Accounting style: "(5,00)" is -5. A minus inside the parentheses flips the sign again, so
    // "(-5)" is 5.
    if (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        negativo = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        if (s.startsWith(QLatin1Char('-'))) negativo = !negativo;
        s = s.mid(1).trimmed();
    }
    // The symbol is removed after the sign, so "-R$ 5" is accepted and "R$ -5" is not.
    if (s.startsWith(QLatin1String("R$"))) s = s.mid(2).trimmed();
    if (s.isEmpty()) return 0;

    // With a comma present, points are accepted only as thousands separators in full groups of
    // three: "1.234,56" passes and "12.34,5" fails. Either side of the comma may be empty.
    static const QRegularExpression comVirgula(QStringLiteral("^([1-9]\\d{0,2}(\\.\\d{3})+|\\d*),(\\d*)$"));
    static const QRegularExpression milhares(QStringLiteral("^[1-9]\\d{0,2}(\\.\\d{3})+$"));
    static const QRegularExpression ponto(QStringLiteral("^(\\d*)\\.(\\d*)$"));
    static const QRegularExpression inteiro(QStringLiteral("^\\d+$"));

    QString normal;
    if (auto m = comVirgula.match(s); m.hasMatch()) {
        QString ip = m.captured(1);
        ip.remove(QLatin1Char('.'));
        if (ip.isEmpty() && m.captured(3).isEmpty()) return 0;   // "," alone
        normal = (ip.isEmpty() ? QStringLiteral("0") : ip) + QLatin1Char('.') + m.captured(3);
    } else if (milhares.match(s).hasMatch()) {
        normal = s;
        normal.remove(QLatin1Char('.'));
    } else if (auto m = ponto.match(s); m.hasMatch()) {
        if (m.captured(1).isEmpty() && m.captured(2).isEmpty()) return 0;
        normal = (m.captured(1).isEmpty() ? QStringLiteral("0") : m.captured(1)) + QLatin1Char('.') + m.captured(2);
    } else if (inteiro.match(s).hasMatch()) {
        normal = s;
    } else {
        return 0;
    }
    // "5," or "5." leaves a bare point at the end, removed here before the conversion.
    if (normal.endsWith(QLatin1Char('.'))) normal.chop(1);
    bool conv = false;
    const double v = normal.toDouble(&conv);   // C locale: "." decimal point
    // Digits alone can still fail to convert when the number is too large for a double.
    if (!conv) return 0;
    if (ok) *ok = true;
    return negativo ? -v : v;
}

bool numeroValido(const QString& texto) {
    bool ok = false;
    parseNumeroBr(texto, &ok);
    return ok;
}

// -------------------------------------------------------------------- dates

QString formata_data(const QDate& d) {
    // An invalid date gives an empty string, so an unset date shows as blank.
    if (!d.isValid()) return {};
    return QStringLiteral("%1/%2/%3").arg(doisDigitos(d.day()), doisDigitos(d.month())).arg(d.year(), 4, 10, QLatin1Char('0'));
}

// Text that cannot be read gives an invalid QDate. A time alone, such as "10:30", gives day 0
// (30/12/1899), which is a valid date.
QDate le_data(const QString& texto) {
    return le_data_hora(texto).date();
}

QDateTime le_data_hora(const QString& texto) {
    const QString s = texto.trimmed();
    static const QRegularExpression br(
        QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[T\\s]+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.\\d+)?)?)?$"));
    static const QRegularExpression hora(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));

    // Reads hour, minute and optional seconds from group i onwards. A missing hour means midnight;
    // a time out of range, such as 25:00, gives nullopt, which makes the callers reject the whole
    // text, date included.
    auto tempo = [](const QRegularExpressionMatch& m, int i) -> std::optional<QTime> {
        if (m.captured(i).isEmpty()) return QTime(0, 0);
        QTime t(m.captured(i).toInt(), m.captured(i + 1).toInt(), m.captured(i + 2).isEmpty() ? 0 : m.captured(i + 2).toInt());
        if (!t.isValid()) return std::nullopt;
        return t;
    };

    // The two date forms cannot both match, since this one starts with four digits and the
    // Brazilian one with at most two. Fractions of a second are accepted and dropped.
    if (auto m = iso.match(s); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        auto t = tempo(m, 4);
        if (d.isValid() && t) return QDateTime(d, *t);
        return {};
    }
    if (auto m = br.match(s); m.hasMatch()) {
        int ano = m.captured(3).toInt();
        // Two-digit years split at 30: "29" is 2029 and "30" is 1930.
        if (m.captured(3).size() == 2) ano += ano < 30 ? 2000 : 1900;
        const QDate d(ano, m.captured(2).toInt(), m.captured(1).toInt());
        auto t = tempo(m, 4);
        // The pattern checks only the count of digits; QDate rejects days that do not exist, so
        // "31/02/2024" gives an invalid result instead of moving into March.
        if (d.isValid() && t) return QDateTime(d, *t);
        return {};
    }
    if (auto m = hora.match(s); m.hasMatch()) {
        auto t = tempo(m, 1);
        if (t) return QDateTime(kDiaZero, *t);
    }
    return {};
}

} // namespace orv::ui
