#pragma once
// How text compares in the data layer: case is ignored (for accented letters
// too), accents are kept. "não aprovado" equals "NÃO APROVADO" but not
// "nao aprovado". Ordering puts accented letters beside their base letter
// ("Ágata" before "Bruno"), with the unaccented form first on a tie
// ("acao" before "ação"). The same rules back the NOCASE collation, LIKE,
// and the record set's Find, Filter and Sort.
#include <QString>
#include <QStringView>

namespace orv::db::text {

// Three-way comparison under the rules above.
int compare(QStringView a, QStringView b);
int compareUtf8(const char* a, int na, const char* b, int nb);

// Equal under the rules above (case folded, accents kept).
bool equals(QStringView a, QStringView b);
bool startsWith(QStringView s, QStringView prefix);

// The case-folded form used for equality and LIKE.
QString fold(QStringView s);

// The case-folded form without accents and cedilla, for searches that ignore
// them: "São Paulo", "SAO PAULO" and "sao paulo" all give "sao paulo". The
// SQL function sem_acento(x) gives the same.
QString foldAccents(QStringView s);
QString foldAccentsUtf8(const char* s, int n);

// SQL LIKE: '%' any run, '_' one character, `escape` (0 = none) makes the
// next pattern character literal. Case-insensitive, accents kept.
bool like(QStringView pattern, QStringView s, char32_t escape = 0);
bool likeUtf8(const char* pattern, int np, const char* s, int ns, char32_t escape = 0);

} // namespace orv::db::text
