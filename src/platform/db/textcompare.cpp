/*
 * Compares, matches and folds text one code point at a time. Two readers with the same atEnd and
 * next, one over UTF-8 bytes and one over UTF-16 units, feed shared templates, so both encodings
 * follow one set of rules. Equality, prefixes and LIKE look at the case-folded code point, while
 * ordering looks at base letters first and at accents only on a tie. The shared state is a Latin
 * table, constant once built, and the per-thread buffers of LIKE.
 */
#include "platform/db/textcompare.h"
#include <QChar>
#include <array>
#include <vector>

namespace orv::db::text {
namespace {

// Code points of the Latin blocks get their base letter from a table built
// once from the Unicode decompositions; others fall back to case folding.
constexpr char32_t kTableEnd = 0x250;

// For Ç, folded holds ç and base holds c.
struct LatinTable {
    std::array<char32_t, kTableEnd> base{};
    std::array<char32_t, kTableEnd> folded{};
    LatinTable() {
        for (char32_t c = 0; c < kTableEnd; ++c) {
            char32_t f = QChar::toCaseFolded(c);
            folded[c] = f;
            QString dec = QChar::decomposition(c);
            char32_t b = c;
            // Only canonical decompositions count, so a compatibility form such as ª keeps its own
            // identity instead of becoming a.
            if (!dec.isEmpty() && QChar::decompositionTag(c) == QChar::Canonical)
                b = dec.at(0).unicode();
            base[c] = QChar::toCaseFolded(b);
        }
    }
};

const LatinTable& latin() {
    // Built on first use; the language makes that initialisation happen once even when several
    // threads arrive together.
    static const LatinTable t;
    return t;
}

inline bool isCombining(char32_t c) { return c >= 0x300 && c < 0x370; }

inline char32_t foldCp(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c < kTableEnd) return latin().folded[c];
    return QChar::toCaseFolded(c);
}

// 0 means "ignored at the first level" (combining accents).
inline char32_t baseCp(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c < kTableEnd) return latin().base[c];
    if (isCombining(c)) return 0;
    return QChar::toCaseFolded(c);
}

// Code point readers over UTF-8 bytes and UTF-16 units.
struct Utf8Reader {
    const unsigned char* p;
    const unsigned char* e;
    bool atEnd() const { return p >= e; }
    // Call only when atEnd() is false. For ã the bytes C3 A3 give (0x03 << 6) | 0x23 = 0xE3.
    char32_t next() {
        unsigned char c = *p++;
        if (c < 0x80) return c;
        int extra = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
        else return 0xFFFD;
        for (int i = 0; i < extra; ++i) {
            // A broken sequence yields U+FFFD without consuming the byte that broke it: C3 41
            // reads as U+FFFD and then A. At least the lead byte is always consumed, so reading
            // ends.
            if (p >= e || (*p & 0xC0) != 0x80) return 0xFFFD;
            cp = (cp << 6) | (*p++ & 0x3F);
        }
        return cp;
    }
};

struct Utf16Reader {
    const char16_t* p;
    const char16_t* e;
    bool atEnd() const { return p >= e; }
    char32_t next() {
        char16_t c = *p++;
        // A surrogate without its partner is returned as it is.
        if (QChar::isHighSurrogate(c) && p < e && QChar::isLowSurrogate(*p))
            return QChar::surrogateToUcs4(c, *p++);
        return c;
    }
};

inline Utf16Reader reader(QStringView s) {
    auto* b = reinterpret_cast<const char16_t*>(s.utf16());
    return {b, b + s.size()};
}
inline Utf8Reader reader(const char* s, int n) {
    auto* b = reinterpret_cast<const unsigned char*>(s);
    return {b, b + (n < 0 ? 0 : n)};
}

// Skips ignored accents; 0 means the text is used up. As 0 is below every base letter, a text that
// is a prefix of the other sorts first.
template <class R>
char32_t nextBase(R& r) {
    while (!r.atEnd()) {
        char32_t b = baseCp(r.next());
        if (b) return b;
    }
    return 0;
}

// The first pass runs on copies, so a and b are still at their start for the second. For "acao"
// and "ação" the first pass ties on a, c, a, o; the second finds c (0x63) below ç (0xE7) and
// answers -1.
template <class R>
int compareImpl(R a, R b) {
    // First level: base letters, case folded.
    R a1 = a, b1 = b;
    for (;;) {
        char32_t x = nextBase(a1);
        char32_t y = nextBase(b1);
        if (x != y) return x < y ? -1 : 1;
        if (!x) break;
    }
    // Second level: case folded with accents.
    for (;;) {
        bool ea = a.atEnd(), eb = b.atEnd();
        if (ea || eb) return ea == eb ? 0 : (ea ? -1 : 1);
        char32_t x = foldCp(a.next());
        char32_t y = foldCp(b.next());
        if (x != y) return x < y ? -1 : 1;
    }
}

// LIKE over folded code points.
enum : char32_t { kAny = 0xFFFFFFFE, kOne = 0xFFFFFFFD };

template <class R>
void foldInto(R r, std::vector<char32_t>& out) {
    out.clear();
    while (!r.atEnd()) out.push_back(foldCp(r.next()));
}

// Returns false when the pattern ends in a lone escape character.
template <class R>
bool patternInto(R r, char32_t escape, std::vector<char32_t>& out) {
    out.clear();
    while (!r.atEnd()) {
        char32_t c = r.next();
        // Tested before the wildcards and before folding, so the escape character matches only in
        // its exact case.
        if (escape && c == escape) {
            if (r.atEnd()) return false;
            out.push_back(foldCp(r.next()));
        } else if (c == '%') {
            // A run of % means the same as one, so a single token is kept.
            if (out.empty() || out.back() != kAny) out.push_back(kAny);
        } else if (c == '_') {
            out.push_back(kOne);
        } else {
            out.push_back(foldCp(c));
        }
    }
    return true;
}

// Backtracks only to the latest %, letting it swallow one more character each time. With "%ab" on
// "aab", b fails against the second a, so matching resumes from index 1 and succeeds.
bool matchTokens(const std::vector<char32_t>& pat, const std::vector<char32_t>& s) {
    size_t p = 0, i = 0, starP = size_t(-1), starI = 0;
    while (i < s.size()) {
        if (p < pat.size() && pat[p] != kAny && (pat[p] == kOne || pat[p] == s[i])) {
            ++p; ++i;
        } else if (p < pat.size() && pat[p] == kAny) {
            starP = p++;
            starI = i;
        } else if (starP != size_t(-1)) {
            p = starP + 1;
            i = ++starI;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == kAny) ++p;
    return p == pat.size();
}

template <class R>
bool likeImpl(R pattern, R s, char32_t escape) {
    // Kept per thread to reuse their memory; both are cleared before being filled, so nothing
    // carries over between calls.
    thread_local std::vector<char32_t> pat, str;
    if (!patternInto(pattern, escape, pat)) return false;
    foldInto(s, str);
    return matchTokens(pat, str);
}

} // namespace

int compare(QStringView a, QStringView b) { return compareImpl(reader(a), reader(b)); }

int compareUtf8(const char* a, int na, const char* b, int nb) {
    return compareImpl(reader(a, na), reader(b, nb));
}

bool equals(QStringView a, QStringView b) {
    Utf16Reader x = reader(a), y = reader(b);
    for (;;) {
        bool ex = x.atEnd(), ey = y.atEnd();
        if (ex || ey) return ex == ey;
        if (foldCp(x.next()) != foldCp(y.next())) return false;
    }
}

bool startsWith(QStringView s, QStringView prefix) {
    Utf16Reader x = reader(s), y = reader(prefix);
    for (;;) {
        // The prefix is tested first, so an empty one matches any text, even an empty one.
        if (y.atEnd()) return true;
        if (x.atEnd()) return false;
        if (foldCp(x.next()) != foldCp(y.next())) return false;
    }
}

namespace {

// The base letter of a code point, case folded (0 for a combining accent).
char32_t unaccentedCp(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (isCombining(c)) return 0;
    if (c < kTableEnd) c = latin().base[c];
    // The table removes one level of decomposition, and letters with two marks need more: ǖ
    // becomes ü there and u here.
    while (c >= 0x80 && QChar::decompositionTag(c) == QChar::Canonical) {
        const QString dec = QChar::decomposition(c);
        if (dec.isEmpty()) break;
        c = dec.at(0).unicode();
    }
    return QChar::toCaseFolded(c);
}

// Code points above U+FFFF need two UTF-16 units, high surrogate first.
void appendCp(QString& out, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        out.append(QChar(QChar::highSurrogate(c)));
        out.append(QChar(QChar::lowSurrogate(c)));
    } else {
        out.append(QChar(char16_t(c)));
    }
}

template <class R>
QString foldAccentsImpl(R r, qsizetype size) {
    QString out;
    // Only a capacity hint, counted in bytes or UTF-16 units depending on the reader.
    out.reserve(size);
    while (!r.atEnd())
        if (char32_t c = unaccentedCp(r.next())) appendCp(out, c);
    return out;
}

} // namespace

QString fold(QStringView s) {
    QString out;
    out.reserve(s.size());
    Utf16Reader r = reader(s);
    while (!r.atEnd()) appendCp(out, foldCp(r.next()));
    return out;
}

QString foldAccents(QStringView s) { return foldAccentsImpl(reader(s), s.size()); }

QString foldAccentsUtf8(const char* s, int n) { return foldAccentsImpl(reader(s, n), n); }

bool like(QStringView pattern, QStringView s, char32_t escape) {
    return likeImpl(reader(pattern), reader(s), escape);
}

bool likeUtf8(const char* pattern, int np, const char* s, int ns, char32_t escape) {
    return likeImpl(reader(pattern, np), reader(s, ns), escape);
}

} // namespace orv::db::text
