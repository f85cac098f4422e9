#include "platform/texto/formato.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

namespace orv::texto {

namespace {

const QDate kDiaZero(1899, 12, 30);   // day 0 of date serial numbers

// What a value shows when it is no amount or too large for its format.
const char kErroNumero[] = "#NÚM!";

const char* const kMeses[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                              "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
const char* const kDias[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                             "sexta-feira", "sábado", "domingo"};   // Qt: 1 = Monday
const char* const kDiasAbrev[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};

// ------------------------------------------------------------------ rounding

// Decimal digits, most significant first, without a terminator.
using Digitos = QVarLengthArray<char, 64>;

// The decimal digits of round(a * 10^dec), a >= 0, half away from zero. The
// value is taken with 15 significant digits, so that 2.675 (stored as
// 2.67499999...) rounds as written.
void digitosArredondados(double a, int dec, Digitos& out) {
    out.clear();
    if (!(a > 0) || !std::isfinite(a)) {
        out.append('0');
        return;
    }
    // 15 significant digits, an exact half rounding up. The 17-digit form
    // (correctly rounded) decides, unless it reads "...50" at the 16th and
    // 17th digit: then the exact expansion does.
    char e[800];                                             // d.ddd...de+XX
    const char* fimE = std::to_chars(e, e + sizeof e, a, std::chars_format::scientific, 16).ptr;
    if (e[16] == '5' && e[17] == '0') fimE = std::to_chars(e, e + sizeof e, a, std::chars_format::scientific, 770).ptr;
    const char* pe = std::find(static_cast<const char*>(e), fimE, 'e');
    char mant[15];
    mant[0] = e[0];
    std::memcpy(mant + 1, e + 2, 14);
    const char* q = pe + 1;
    const bool expNegativo = *q == '-';
    if (*q == '-' || *q == '+') ++q;
    int exp = 0;
    for (; q < fimE; ++q) exp = exp * 10 + (*q - '0');
    if (expNegativo) exp = -exp;
    if (e[16] >= '5') {   // the 16th digit (e[0], then e[2]...)
        int i = 14;
        for (; i >= 0 && mant[i] == '9'; --i) mant[i] = '0';
        if (i >= 0) {
            ++mant[i];
        } else {
            mant[0] = '1';
            ++exp;
        }
    }

    const int keep = exp + 1 + dec;
    if (keep < 0) {
        out.append('0');
        return;
    }
    bool sobe = false;
    if (keep >= 15) {
        out.append(mant, 15);
        out.resize(keep, '0');
    } else {
        out.append(mant, keep);
        sobe = mant[keep] >= '5';
    }
    if (sobe) {
        qsizetype i = out.size() - 1;
        for (; i >= 0; --i) {
            if (out[i] == '9') {
                out[i] = '0';
            } else {
                ++out[i];
                break;
            }
        }
        if (i < 0) out.insert(out.begin(), '1');
    }
    qsizetype z = 0;
    while (z < out.size() - 1 && out[z] == '0') ++z;
    if (z > 0) out.erase(out.begin(), out.begin() + z);
    if (out.isEmpty()) out.append('0');
}

__extension__ typedef unsigned __int128 Inteiro128;

// 10^i, 0 <= i <= 22.
constexpr std::array<Inteiro128, 23> kPotencias10 = [] {
    std::array<Inteiro128, 23> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();
// 10^i as an exact double, 0 <= i <= 15.
constexpr std::array<double, 16> kPotencias10Real = [] {
    std::array<double, 16> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// The number digitosArredondados(a, dec) writes, in integer arithmetic, for
// the magnitudes of money: 1e-8 <= a < 1e15 and a result below 2^53. False
// outside them (the digits then decide). a is m / 2^s exactly; its 15
// significant digits are m x 10^q / 2^s rounded half up on the exact value
// (which is what the 17-digit form with its tie check gives), and those are
// rounded half up to `dec` decimals.
bool inteiroArredondado(double a, int dec, quint64& n) {
    if (!(a >= 1e-8 && a < 1e15)) return false;
    const quint64 bits = std::bit_cast<quint64>(a);
    const int expoente = int(bits >> 52) & 0x7FF;   // a normal number here
    const quint64 m = (bits & ((quint64(1) << 52) - 1)) | (quint64(1) << 52);
    const int s = 1075 - expoente;                  // 3 to 79 for these magnitudes
    // k = floor(log10 a) is floor((expoente - 1023) x log10 2) or one more.
    int k = std::min(((expoente - 1023) * 78913 >> 18) + 1, 14);
    Inteiro128 x = Inteiro128(m) * kPotencias10[size_t(14 - k)];
    if ((x >> s) < kPotencias10[14]) {
        --k;   // never below -8, as a >= 1e-8
        x *= 10;
    }
    if ((x >> s) < kPotencias10[14] || (x >> s) >= kPotencias10[15]) return false;
    const int q = 14 - k;
    const quint64 d15 = quint64(x >> s) + quint64((x >> (s - 1)) & 1);   // 10^14 to 10^15
    if (dec >= q) {
        const int t = dec - q;
        if (t > 3) return false;
        n = d15 * quint64(kPotencias10[size_t(t)]);
    } else {
        const int t = q - dec;
        if (t > 15) {
            n = 0;
        } else {
            const quint64 p = quint64(kPotencias10[size_t(t)]);
            n = (d15 + p / 2) / p;
        }
    }
    return n < (quint64(1) << 53);
}

bool tudoZero(const Digitos& digitos) {
    for (char c : digitos)
        if (c != '0') return false;
    return true;
}

// The text being built, turned into one QString at the end.
struct Saida {
    QVarLengthArray<char16_t, 128> b;
    void add(char c) { b.append(char16_t(static_cast<unsigned char>(c))); }
    void add(const char* p, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i) add(p[i]);
    }
    void add(const QString& s) { b.append(reinterpret_cast<const char16_t*>(s.constData()), s.size()); }
    QString texto() const { return QString(reinterpret_cast<const QChar*>(b.constData()), b.size()); }
};

// ----------------------------------------------------------------- sections

// Splits a format at ";" outside quotes and escapes.
QStringList secoes(const QString& fmt) {
    QStringList r;
    QString cur;
    bool aspas = false;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt.at(i);
        if (c == QLatin1Char('"')) aspas = !aspas;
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
    r << cur;
    return r;
}

// A pattern element: a digit place or literal text.
struct Item {
    enum Tipo { Zero, Opcional, Literal } tipo;
    QString texto;
};

struct PadraoNumero {
    QList<Item> inteiro;
    QList<Item> fracao;
    bool temPonto = false;
    bool agrupa = false;
    bool porcento = false;
    // Worked out once from the items (completa()).
    int casas = 0;                 // digit places of the fraction
    QList<bool> fracaoOpcional;    // per fraction place: "#"
    int lugaresInteiro = 0;        // digit places of the integer part
    int zerosInteiro = 0;          // of them, "0" places
    int primeiro = -1, ultimo = -1;   // item indexes of the first and last integer place
    qsizetype literais = 0;        // length of all literal text

    void completa() {
        casas = 0;
        fracaoOpcional.clear();
        for (const Item& i : fracao) {
            if (i.tipo == Item::Literal) {
                literais += i.texto.size();
            } else {
                ++casas;
                fracaoOpcional.append(i.tipo == Item::Opcional);
            }
        }
        for (int i = 0; i < inteiro.size(); ++i) {
            if (inteiro[i].tipo == Item::Literal) {
                literais += inteiro[i].texto.size();
                continue;
            }
            ++lugaresInteiro;
            if (inteiro[i].tipo == Item::Zero) ++zerosInteiro;
            if (primeiro < 0) primeiro = i;
            ultimo = i;
        }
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

PadraoNumero lePadrao(const QString& s) {
    PadraoNumero p;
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
            if (viuLugar) p.agrupa = true;
        } else if (c == QLatin1Char('%')) {
            p.porcento = true;
            literal(QStringLiteral("%"));
        } else {
            literal(QString(c));
        }
    }
    p.completa();
    return p;
}

// The digits the pattern shows of a >= 0, before they are laid out; false
// when the value is too large for the pattern (a percentage past the largest
// double).
bool digitosDoPadrao(const PadraoNumero& p, double a, Digitos& out) {
    const double mostrado = p.porcento ? a * 100.0 : a;
    digitosArredondados(mostrado, p.casas, out);
    return std::isfinite(mostrado);
}

// Lays out the digits of digitosDoPadrao with the pattern, after `sinal`
// (a leading "-", or nothing).
QString aplicaNumero(const PadraoNumero& p, const Digitos& digitos, bool sinal = false) {
    const int casas = p.casas;
    // At least one digit before the fraction's.
    Digitos dig;
    if (digitos.size() <= casas) dig.resize(casas + 1 - digitos.size(), '0');
    dig.append(digitos.constData(), digitos.size());
    const char* inteiro = dig.constData();
    qsizetype nInteiro = dig.size() - casas;
    const char* fracao = inteiro + nInteiro;
    if (nInteiro == 1 && inteiro[0] == '0') nInteiro = 0;

    // Optional places at the end of the fraction drop their zeros.
    int nFracao = casas;
    while (nFracao > 0 && fracao[nFracao - 1] == '0' && p.fracaoOpcional[nFracao - 1]) --nFracao;

    Saida out;
    out.b.reserve(p.literais + nInteiro + nInteiro / 3 + p.zerosInteiro + nFracao + 4);
    if (sinal) out.add('-');
    if (p.agrupa) {
        const qsizetype n = qMax<qsizetype>(nInteiro, p.zerosInteiro);
        const qsizetype enche = n - nInteiro;   // leading "0" of the "0" places
        auto agrupado = [&] {
            for (qsizetype i = 0; i < n; ++i) {
                if (i > 0 && (n - i) % 3 == 0) out.add('.');
                out.add(i < enche ? '0' : inteiro[i - enche]);
            }
        };
        // Literal text before the first place and after the last.
        for (int i = 0; i < p.inteiro.size(); ++i) {
            if (i == p.primeiro) agrupado();
            const Item& it = p.inteiro[i];
            if (it.tipo == Item::Literal && (i < p.primeiro || i > p.ultimo || p.primeiro < 0)) out.add(it.texto);
        }
    } else {
        // Digits fill the places from the right; the first place takes all
        // that are left; places without a digit show "0" or nothing.
        const int m = p.lugaresInteiro;
        int k = 0;   // the place being written
        for (const Item& it : p.inteiro) {
            if (it.tipo == Item::Literal) {
                out.add(it.texto);
                continue;
            }
            if (k == 0) {
                const qsizetype resta = nInteiro - (m - 1);
                if (resta > 0) out.add(inteiro, resta);
                else if (it.tipo == Item::Zero) out.add('0');
            } else if (nInteiro > m - 1 - k) {
                out.add(inteiro[nInteiro - m + k]);
            } else if (it.tipo == Item::Zero) {
                out.add('0');
            }
            ++k;
        }
        if (m == 0) out.add(inteiro, nInteiro);
    }

    int k = 0;
    bool virgula = false;
    for (const Item& it : p.fracao) {
        if (it.tipo == Item::Literal) {
            out.add(it.texto);
        } else if (k < nFracao) {
            if (!virgula) { out.add(','); virgula = true; }
            out.add(fracao[k++]);
        }
    }
    return out.texto();
}

// Formats a >= 0 with the pattern.
QString aplicaNumero(const PadraoNumero& p, double a) {
    Digitos d;
    digitosDoPadrao(p, a, d);
    return aplicaNumero(p, d);
}

// The shortest decimal form, with a comma: 1234.5 -> "1234,5".
QString numeroGeral(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<qint64>(v));
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        // Large or small magnitudes: the plain decimal form, trimmed.
        s = QString::number(v, 'f', 15);
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// -------------------------------------------------------------------- dates

void doisDigitos(Saida& out, int n) {
    if (n >= 0 && n <= 99) {
        out.add(char('0' + n / 10));
        out.add(char('0' + n % 10));
    } else {
        out.add(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    }
}

void numero(Saida& out, int n) {
    if (n >= 0 && n <= 99) {
        if (n >= 10) out.add(char('0' + n / 10));
        out.add(char('0' + n % 10));
    } else {
        out.add(QString::number(n));
    }
}

void ano4(Saida& out, int a) {
    if (a >= 0 && a <= 9999) {
        out.add(char('0' + a / 1000));
        out.add(char('0' + a / 100 % 10));
        out.add(char('0' + a / 10 % 10));
        out.add(char('0' + a % 10));
    } else {
        out.add(QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')));
    }
}

// A piece of a date pattern: a run of one letter, or literal text.
struct TokData {
    char letra = 0;        // d m y h n s, or 0 for literal text
    int n = 0;             // how many times the letter repeats
    bool minutos = false;  // an "m" that stands for minutes
    QString lit;
};
using PadraoData = QList<TokData>;

PadraoData lePadraoData(const QString& s) {
    PadraoData toks;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const QChar l = c.toLower();
        if (c == QLatin1Char('"')) {
            const int fim = s.indexOf(QLatin1Char('"'), i + 1);
            const int ate = fim < 0 ? s.size() : fim;
            toks.append(TokData{0, 0, false, s.mid(i + 1, ate - i - 1)});
            i = ate;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < s.size()) toks.append(TokData{0, 0, false, QString(s.at(++i))});
        } else if (QStringLiteral("dmyhns").contains(l)) {
            int n = 1;
            while (i + 1 < s.size() && s.at(i + 1).toLower() == l) { ++n; ++i; }
            toks.append(TokData{static_cast<char>(l.unicode()), n, false, {}});
        } else {
            toks.append(TokData{0, 0, false, QString(c)});
        }
    }
    // Minutes right after hours, or right before seconds.
    char anterior = 0;   // the last letter token before this one
    for (int k = 0; k < toks.size(); ++k) {
        TokData& tk = toks[k];
        if (!tk.letra) continue;
        if (tk.letra == 'm') {
            bool minutos = anterior == 'h';
            for (int j = k + 1; !minutos && j < toks.size(); ++j) {
                if (!toks[j].letra) continue;
                minutos = toks[j].letra == 's';
                break;
            }
            tk.minutos = minutos;
        }
        anterior = tk.letra;
    }
    return toks;
}

const PadraoData& padraoDataLonga() {
    static const PadraoData p = lePadraoData(QStringLiteral("dddd, d \"de\" mmmm \"de\" yyyy"));
    return p;
}

const PadraoData& padraoHora() {
    static const PadraoData p = lePadraoData(QStringLiteral("hh:mm:ss"));
    return p;
}

void dataCurta(Saida& out, const QDate& d) {
    if (!d.isValid()) return;
    doisDigitos(out, d.day());
    out.add('/');
    doisDigitos(out, d.month());
    out.add('/');
    ano4(out, d.year());
}

void aplicaData(Saida& out, const PadraoData& toks, const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    for (const TokData& tk : toks) {
        if (!tk.letra) { out.add(tk.lit); continue; }
        const int n = tk.n;
        switch (tk.letra) {
        case 'd':
            if (n == 1) numero(out, d.day());
            else if (n == 2) doisDigitos(out, d.day());
            else if (n == 3) { if (d.isValid()) out.add(QString::fromUtf8(kDiasAbrev[d.dayOfWeek() - 1])); }
            else if (n == 4) { if (d.isValid()) out.add(QString::fromUtf8(kDias[d.dayOfWeek() - 1])); }
            else if (n == 5) dataCurta(out, d);
            else aplicaData(out, padraoDataLonga(), dt);
            break;
        case 'm':
            if (tk.minutos && n <= 2) n == 1 ? numero(out, t.minute()) : doisDigitos(out, t.minute());
            else if (n == 1) numero(out, d.month());
            else if (n == 2) doisDigitos(out, d.month());
            else if (!d.isValid()) {}   // an invalid date has no month name
            else if (n == 3) out.add(QString::fromUtf8(kMeses[d.month() - 1]).left(3));
            else out.add(QString::fromUtf8(kMeses[d.month() - 1]));
            break;
        case 'y':
            if (n == 1) numero(out, d.dayOfYear());
            else if (n == 2) doisDigitos(out, d.year() % 100);
            else ano4(out, d.year());
            break;
        case 'h':
            n == 1 ? numero(out, t.hour()) : doisDigitos(out, t.hour());
            break;
        case 'n':
            n == 1 ? numero(out, t.minute()) : doisDigitos(out, t.minute());
            break;
        case 's':
            n == 1 ? numero(out, t.second()) : doisDigitos(out, t.second());
            break;
        }
    }
}

QString aplicaData(const PadraoData& toks, const QDateTime& dt) {
    Saida out;
    aplicaData(out, toks, dt);
    return out.texto();
}

// ---------------------------------------------------------------- conversion

bool ehTexto(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray || v.typeId() == QMetaType::QChar;
}

bool ehDataOuHora(const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime;
}

// The date and time of a serial number; an invalid one for a serial past
// any day the calendar holds.
QDateTime deSerial(double serial) {
    if (!(std::fabs(serial) < 7e11)) return {};   // beyond QDate's range (and no NaN)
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
    case QMetaType::QTime: return QDateTime(kDiaZero, v.toTime());
    default: break;
    }
    if (ehTexto(v)) {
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

std::optional<double> comoNumero(const QVariant& v) {
    switch (v.typeId()) {   // the common cells, without the QVariant conversion
    case QMetaType::Double: return *static_cast<const double*>(v.constData());
    case QMetaType::Int: return double(*static_cast<const int*>(v.constData()));
    case QMetaType::LongLong: return double(*static_cast<const qlonglong*>(v.constData()));
    default: break;
    }
    if (ehDataOuHora(v)) {
        auto dt = comoData(v);
        return dt ? std::optional<double>(paraSerial(*dt)) : std::nullopt;
    }
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1.0 : 0.0;   // VB-style True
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

// A number (or number text) read as a date serial that gives no day: too
// large for a date format.
bool serialForaDoCalendario(const QVariant& v, const QDateTime& dt) {
    return !ehDataOuHora(v) && !dt.date().isValid();
}

bool ehNulo(const QVariant& v) {
    return !v.isValid() || v.isNull() || (ehTexto(v) && v.toString().isEmpty());
}

// ------------------------------------------------------------ parsed formats

// A format text read once: what kind it is and its sections' patterns.
struct Formato {
    enum Tipo { Geral, Moeda, GeralNumero, GeralData, Secoes } tipo = Geral;
    int nSecoes = 0;
    bool secaoVazia[4] = {};
    PadraoNumero padrao[4];   // the first four sections as number patterns
    bool numero = false;      // the first section has digit places
    bool data = false;        // ... or else date letters
    PadraoData padraoData;    // the first section as a date pattern
};

std::shared_ptr<const Formato> leFormato(const QString& formato) {
    auto f = std::make_shared<Formato>();
    const QString nome = formato.trimmed().toLower();
    if (nome.isEmpty()) return f;
    if (nome == QLatin1String("currency")) { f->tipo = Formato::Moeda; return f; }
    if (nome == QLatin1String("general number")) { f->tipo = Formato::GeralNumero; return f; }
    if (nome == QLatin1String("general date")) { f->tipo = Formato::GeralData; return f; }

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
    auto it = nomeados.constFind(nome);
    const QString fmt = it != nomeados.constEnd() ? it.value() : formato;

    f->tipo = Formato::Secoes;
    const QStringList sec = secoes(fmt);
    f->nSecoes = int(sec.size());
    for (int i = 0; i < 4 && i < sec.size(); ++i) {
        f->secaoVazia[i] = sec[i].isEmpty();
        f->padrao[i] = lePadrao(sec[i]);
    }
    f->numero = ehNumero(sec[0]);
    f->data = !f->numero && ehData(sec[0]);
    if (f->data) f->padraoData = lePadraoData(sec[0]);
    return f;
}

// The parsed form of a format text; each text is read once per thread.
std::shared_ptr<const Formato> formatoLido(const QString& formato) {
    thread_local QHash<QString, std::shared_ptr<const Formato>> lidos;
    auto it = lidos.constFind(formato);
    if (it != lidos.constEnd()) return it.value();
    if (lidos.size() >= 512) lidos.clear();   // formats built on the fly: keep it bounded
    auto f = leFormato(formato);
    lidos.insert(formato, f);
    return f;
}

QString formataNumero(double v, const Formato& f) {
    const PadraoNumero& p0 = f.padrao[0];
    Digitos d0;
    bool negativo = false;
    if (v < 0) {
        if (!digitosDoPadrao(p0, -v, d0)) return QString::fromUtf8(kErroNumero);
        negativo = !tudoZero(d0);
        if (f.nSecoes >= 2 && !f.secaoVazia[1]) {
            Digitos d1;
            if (!digitosDoPadrao(f.padrao[1], -v, d1)) return QString::fromUtf8(kErroNumero);
            if (!tudoZero(d1)) return aplicaNumero(f.padrao[1], d1);
        }
    } else if (!digitosDoPadrao(p0, std::fabs(v), d0)) {
        return QString::fromUtf8(kErroNumero);
    }
    if ((v == 0 || (v < 0 && !negativo)) && f.nSecoes >= 3 && !f.secaoVazia[2])
        return aplicaNumero(f.padrao[2], 0);
    return aplicaNumero(p0, d0, negativo);
}

QString formataGeral(const QVariant& valor) {
    if (ehDataOuHora(valor)) {
        auto dt = comoData(valor);
        if (!dt) return {};
        if (valor.typeId() == QMetaType::QDate || dt->time() == QTime(0, 0)) return formata_data(dt->date());
        Saida out;
        if (valor.typeId() != QMetaType::QTime) {
            dataCurta(out, dt->date());
            out.add(' ');
        }
        aplicaData(out, padraoHora(), *dt);
        return out.texto();
    }
    if (ehTexto(valor)) return valor.toString();
    if (valor.typeId() == QMetaType::Bool) return valor.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    auto n = comoNumero(valor);
    return n ? numeroGeral(*n) : valor.toString();
}

} // namespace

// ------------------------------------------------------------------ formata

QString formata(const QVariant& valor, const QString& formato) {
    // An infinity or NaN (a division by zero upstream) is no amount.
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
        if (!std::isfinite(valor.toDouble())) return QString::fromUtf8(kErroNumero);
    }
    const std::shared_ptr<const Formato> f = formatoLido(formato);
    switch (f->tipo) {
    case Formato::Geral:
        return ehNulo(valor) ? QString() : formataGeral(valor);
    case Formato::Moeda: {
        if (ehNulo(valor)) return {};
        auto n = comoNumero(valor);
        if (!n) return valor.toString();
        return formata(*n, QStringLiteral("\"R$ \"#,##0.00;\"-R$ \"#,##0.00"));
    }
    case Formato::GeralNumero: {
        if (ehNulo(valor)) return {};
        auto n = comoNumero(valor);
        return n ? numeroGeral(*n) : valor.toString();
    }
    case Formato::GeralData: {
        if (ehNulo(valor)) return {};
        auto dt = comoData(valor);
        if (!dt) return valor.toString();
        if (serialForaDoCalendario(valor, *dt)) return QString::fromUtf8(kErroNumero);
        return formataGeral(dt->time() == QTime(0, 0) ? QVariant(dt->date()) : QVariant(*dt));
    }
    case Formato::Secoes:
        break;
    }

    if (ehNulo(valor)) {
        // The null section shows as a zero would (or as its literal text).
        return f->nSecoes >= 4 ? aplicaNumero(f->padrao[3], 0) : QString();
    }
    if (f->numero) {
        auto n = comoNumero(valor);
        if (!n) return valor.toString();   // a text that is no number is shown as it is
        return formataNumero(*n, *f);
    }
    if (f->data) {
        auto dt = comoData(valor);
        if (!dt) return valor.toString();
        if (serialForaDoCalendario(valor, *dt)) return QString::fromUtf8(kErroNumero);
        return aplicaData(f->padraoData, *dt);
    }
    // Literal text only.
    return aplicaNumero(f->padrao[0], 0);
}

// -------------------------------------------------------------- parseNumeroBr

double arredonda_casas(double valor, int casas) {
    if (casas < 0 || casas > 15) throw std::invalid_argument("Casas decimais fora do limite.");
    if (!std::isfinite(valor)) return valor;
    if (quint64 n = 0; inteiroArredondado(std::fabs(valor), casas, n)) {
        if (n == 0) return 0.0;
        // Both exact: the quotient is the nearest double to the decimal value.
        const double r = double(n) / kPotencias10Real[size_t(casas)];
        return valor < 0 ? -r : r;
    }
    Digitos d;
    digitosArredondados(std::fabs(valor), casas, d);
    if (tudoZero(d)) return 0.0;
    // The digits hold round(|valor| x 10^casas): read back as a decimal
    // number, the nearest double to the value shown.
    QVarLengthArray<char, 80> texto;
    if (valor < 0) texto.append('-');
    texto.append(d.constData(), d.size());
    char expoente[8];
    const char* fim = std::to_chars(expoente, expoente + sizeof expoente, -casas).ptr;
    texto.append('e');
    texto.append(expoente, fim - expoente);
    double r = 0;
    std::from_chars(texto.constData(), texto.constData() + texto.size(), r);
    return r;
}

qint64 em_centavos(double valor) {
    if (!std::isfinite(valor)) throw std::overflow_error("Valor fora do limite.");
    if (quint64 n = 0; inteiroArredondado(std::fabs(valor), 2, n)) return valor < 0 ? -qint64(n) : qint64(n);
    Digitos d;
    digitosArredondados(std::fabs(valor), 2, d);
    if (d.size() > 18) throw std::overflow_error("Valor fora do limite.");
    qint64 r = 0;
    for (char c : d) r = r * 10 + (c - '0');
    return valor < 0 ? -r : r;
}

double parseNumeroBr(const QString& texto, bool* ok) {
    if (ok) *ok = false;
    QString s = texto.trimmed();
    bool negativo = false;
    if (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        negativo = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        if (s.startsWith(QLatin1Char('-'))) negativo = !negativo;
        s = s.mid(1).trimmed();
    }
    if (s.startsWith(QLatin1String("R$"))) s = s.mid(2).trimmed();
    if (s.isEmpty()) return 0;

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
    if (normal.endsWith(QLatin1Char('.'))) normal.chop(1);
    bool conv = false;
    const double v = normal.toDouble(&conv);   // C locale: "." decimal point
    if (!conv) return 0;
    if (ok) *ok = true;
    return negativo ? -v : v;
}

bool numeroValido(const QString& texto) {
    bool ok = false;
    parseNumeroBr(texto, &ok);
    return ok;
}

QVariant numero_campo(const QString& texto, const char* campo) {
    if (texto.trimmed().isEmpty()) return {};
    bool ok = false;
    const double v = parseNumeroBr(texto, &ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("O campo %1 deve ser numérico.").arg(QString::fromUtf8(campo)).toStdString());
    return v;
}

// -------------------------------------------------------------------- dates

QString formata_data(const QDate& d) {
    Saida out;
    dataCurta(out, d);
    return out.texto();
}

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

    auto tempo = [](const QRegularExpressionMatch& m, int i) -> std::optional<QTime> {
        if (m.captured(i).isEmpty()) return QTime(0, 0);
        QTime t(m.captured(i).toInt(), m.captured(i + 1).toInt(), m.captured(i + 2).isEmpty() ? 0 : m.captured(i + 2).toInt());
        if (!t.isValid()) return std::nullopt;
        return t;
    };

    if (auto m = iso.match(s); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        auto t = tempo(m, 4);
        if (d.isValid() && t) return QDateTime(d, *t);
        return {};
    }
    if (auto m = br.match(s); m.hasMatch()) {
        int ano = m.captured(3).toInt();
        if (m.captured(3).size() == 2) ano += ano < 30 ? 2000 : 1900;
        const QDate d(ano, m.captured(2).toInt(), m.captured(1).toInt());
        auto t = tempo(m, 4);
        if (d.isValid() && t) return QDateTime(d, *t);
        return {};
    }
    if (auto m = hora.match(s); m.hasMatch()) {
        auto t = tempo(m, 1);
        if (t) return QDateTime(kDiaZero, *t);
    }
    return {};
}

} // namespace orv::texto
