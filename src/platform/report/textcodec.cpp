/*
 * Converts text between QString and Windows-1252 bytes, one byte per character, with a single
 * table for 0x80 to 0x9F that also yields the hash used for encoding.
 */
#include "platform/report/textcodec.h"

#include <QHash>

namespace orv::report::textcodec {

namespace {

// 0x80 to 0x9F; 0 marks the five unassigned bytes (read as the same C1 code).
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

const QHash<char16_t, char>& reverseTable() {
    // Built on the first call and shared by later ones; the unassigned entries are left out, so
    // only real characters are keys.
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i)
            if (kHigh[i]) t.insert(kHigh[i], char(0x80 + i));
        return t;
    }();
    return table;
}

} // namespace

QString fromCp1252(const QByteArray& bytes) {
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (int i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        // Byte 0x80 becomes U+20AC, while 0x81 has a 0 entry and falls through to U+0081.
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80]) d[i] = QChar(kHigh[b - 0x80]);
        else d[i] = QChar(b);
    }
    return out;
}

QByteArray toCp1252(const QString& text) {
    QByteArray out;
    // One byte per UTF-16 unit is the upper bound, as each pass writes one byte and consumes at
    // least one unit.
    out.resize(text.size());
    char* d = out.data();
    int j = 0;
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            d[j++] = char(c);
        } else if (c >= 0x80 && c <= 0x9F) {
            // C1 codes keep their number, so an unassigned byte such as 0x81 survives decoding and
            // encoding.
            d[j++] = char(c);
        } else {
            auto it = reverseTable().constFind(c);
            d[j++] = it != reverseTable().constEnd() ? it.value() : '?';
            // a surrogate pair is one character: one "?"
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        }
    }
    // Drops the spare byte left by each surrogate pair.
    out.resize(j);
    return out;
}

} // namespace orv::report::textcodec
