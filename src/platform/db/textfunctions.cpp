// The SQL side of the program's text rules (textcompare.h). Compiled twice:
// into the data layer, where it calls libsqlite3, and into the extension
// (ORVALTA_SQLITE_EXTENSION defined), where every sqlite3_* call goes
// through the routines the loading program hands over (sqlite3ext.h), so
// that the extension works in a shell linked with a SQLite of its own.
#ifdef ORVALTA_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif
#include <QByteArray>
#include <QList>
#include <QString>
#include "platform/db/textcompare.h"
#include "platform/db/textfunctions.h"

namespace orv::db {
namespace {

void fnCase(sqlite3_context* ctx, int, sqlite3_value** argv, bool upper) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    int n = sqlite3_value_bytes(argv[0]);
    // Plain ASCII needs no trip through QString.
    bool ascii = true;
    for (int i = 0; i < n; ++i) if (static_cast<unsigned char>(t[i]) >= 0x80) { ascii = false; break; }
    if (ascii) {
        char* out = static_cast<char*>(sqlite3_malloc(n + 1));
        if (!out) { sqlite3_result_error_nomem(ctx); return; }
        for (int i = 0; i < n; ++i) {
            char c = t[i];
            if (upper && c >= 'a' && c <= 'z') c = char(c - 32);
            else if (!upper && c >= 'A' && c <= 'Z') c = char(c + 32);
            out[i] = c;
        }
        out[n] = 0;
        sqlite3_result_text(ctx, out, n, sqlite3_free);
        return;
    }
    QString s = QString::fromUtf8(t, n);
    QByteArray r = (upper ? s.toUpper() : s.toLower()).toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

void fnUpper(sqlite3_context* ctx, int argc, sqlite3_value** argv) { fnCase(ctx, argc, argv, true); }
void fnLower(sqlite3_context* ctx, int argc, sqlite3_value** argv) { fnCase(ctx, argc, argv, false); }

// like(pattern, text [, escape]): "text LIKE pattern [ESCAPE e]".
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    char32_t escape = 0;
    if (argc == 3) {
        QString e = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])),
                                      sqlite3_value_bytes(argv[2]));
        auto u = e.toUcs4();
        if (u.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = u.at(0);
    }
    auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    int np = sqlite3_value_bytes(argv[0]);
    auto* s = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    int ns = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(ctx, text::likeUtf8(p, np, s, ns, escape) ? 1 : 0);
}

// sem_acento(text): the text without accents and cedilla, case folded.
void fnSemAcento(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const QByteArray r = text::foldAccentsUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                               sqlite3_value_bytes(argv[0])).toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

int collateText(void*, int na, const void* a, int nb, const void* b) {
    return text::compareUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

} // namespace

int registerTextFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Function { const char* name; int args; void (*fn)(sqlite3_context*, int, sqlite3_value**); };
    static constexpr Function functions[] = {
        {"upper", 1, fnUpper}, {"lower", 1, fnLower}, {"like", 2, fnLike}, {"like", 3, fnLike},
        {"sem_acento", 1, fnSemAcento},
    };
    for (const Function& f : functions)
        if (int rc = sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr);
            rc != SQLITE_OK)
            return rc;
    return sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, collateText, nullptr);
}

void registerLegacyNoCase(sqlite3* db) {
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, collateText, nullptr);
}


} // namespace orv::db
