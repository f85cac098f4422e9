/*
 * Runs a query once, keeps all its rows in memory and offers them as an ADO-like record set with a
 * current row, filter, sort, bookmarks and edits written back to the tables. Rows lie in three
 * arrays (a tag and an eight-byte cell per value, and an arena for longer bytes), while `view`
 * lists the visible row numbers in order and `pos` is an index into `view`. Assignments gather in
 * `pending` and reach the database in Escrita::update, which leaveRow also triggers before a move,
 * search, sort or requery. Writing first needs ensureGroups, which sorts the fields by base table
 * and finds each table's key. The memory copy changes after the commit, so a refused save leaves
 * the rows and the pending edit as they were.
 */
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include "platform/db/connection_p.h"
#include "platform/db/recordset_p.h"
#include "platform/db/donos.h"
#include "platform/db/campo_por_posicao.h"
#include "platform/db/textcompare.h"

namespace orv::db {

namespace {

const QString kNoCurrent = QStringLiteral(
    "BOF ou EOF é True, ou o registro atual foi excluído. A operação solicitada requer um registro atual.");
const QString kNoItem = QStringLiteral(
    "O item não pode ser encontrado na coleção correspondente ao nome ou ao ordinal solicitado: %1");
// Thrown when a row without a key matches no row or several, and when an UPDATE or DELETE touches
// a number of rows other than one.
const QString kNotLocated = QStringLiteral(
    "Não é possível localizar a linha para atualização. Alguns valores podem ter sido alterados desde a última leitura.");

// Names from the schema (not from users) quoted for SQL.
QString quoteName(const QString& n) {
    QString q = n;
    // An inner quote is doubled so that it cannot end the identifier: a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

bool isDigits(const char* p, int n) {
    for (int i = 0; i < n; ++i) if (p[i] < '0' || p[i] > '9') return false;
    return true;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (also with 'T').
bool looksLikeIsoDate(const char* p, int n) {
    // The length is tested first, so that the fixed positions read below lie inside the text. The
    // test is of shape alone: "2024-99-99" passes here and is left as text later, when
    // parseStoredDate cannot make a date of it.
    if (n != 10 && n != 16 && n != 19) return false;
    if (!(isDigits(p, 4) && p[4] == '-' && isDigits(p + 5, 2) && p[7] == '-' && isDigits(p + 8, 2))) return false;
    if (n == 10) return true;
    if (!((p[10] == ' ' || p[10] == 'T') && isDigits(p + 11, 2) && p[13] == ':' && isDigits(p + 14, 2))) return false;
    return n == 16 || (p[16] == ':' && isDigits(p + 17, 2));
}

// Both characters must already have passed isDigits; "07" gives 0 * 10 + 7 = 7.
int twoDigits(const QChar* p) { return (p[0].unicode() - '0') * 10 + (p[1].unicode() - '0'); }

bool isDigits(const QChar* p, int n) {
    for (int i = 0; i < n; ++i) if (p[i].unicode() < '0' || p[i].unicode() > '9') return false;
    return true;
}

// The common stored forms read by hand: "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS]"
// (also with 'T') and "HH:MM[:SS]". Anything else, or a value out of range,
// is left to Qt's parsers below, so the answers stay the same.
QVariant fastStoredDate(const QString& s) {
    // An invalid answer means "not read here", not "null": parseStoredDate then tries Qt's
    // parsers. The length alone tells a time (5 or 8 characters) from a date (10) or a date with
    // time (16 or 19).
    const int n = int(s.size());
    const QChar* p = s.constData();
    if (n == 8 || n == 5) {
        if (!(isDigits(p, 2) && p[2] == QLatin1Char(':') && isDigits(p + 3, 2))) return {};
        if (n == 8 && !(p[5] == QLatin1Char(':') && isDigits(p + 6, 2))) return {};
        const QTime t(twoDigits(p), twoDigits(p + 3), n == 8 ? twoDigits(p + 6) : 0);
        if (!t.isValid()) return {};
        return t;
    }
    if (n != 10 && n != 16 && n != 19) return {};
    if (!(isDigits(p, 4) && p[4] == QLatin1Char('-') && isDigits(p + 5, 2) && p[7] == QLatin1Char('-') && isDigits(p + 8, 2)))
        return {};
    // The year is put together from two pairs of digits: "2024" gives 20 * 100 + 24.
    const int year = twoDigits(p) * 100 + twoDigits(p + 2);
    const QDate d(year, twoDigits(p + 5), twoDigits(p + 8));
    if (year == 0 || !d.isValid()) return {};
    if (n == 10) return d;
    if (!((p[10] == QLatin1Char(' ') || p[10] == QLatin1Char('T')) && isDigits(p + 11, 2) && p[13] == QLatin1Char(':') &&
          isDigits(p + 14, 2)))
        return {};
    // Stays zero for the 16-character form, which ends at the minutes.
    int sec = 0;
    if (n == 19) {
        if (!(p[16] == QLatin1Char(':') && isDigits(p + 17, 2))) return {};
        sec = twoDigits(p + 17);
    }
    const QTime t(twoDigits(p + 11), twoDigits(p + 14), sec);
    if (!t.isValid()) return {};
    const QDateTime dt(d, t);
    if (!dt.isValid()) return {};
    return dt;
}

QVariant parseStoredDate(const QString& s) {
    static const QString dFmt = QStringLiteral("yyyy-MM-dd");
    // The hand-written reader comes first because this runs at every read of a date field; what it
    // declines goes on to the slower parsers below.
    if (QVariant fast = fastStoredDate(s); fast.isValid()) return fast;
    if (s.size() == 10) {
        QDate d = QDate::fromString(s, dFmt);
        if (d.isValid()) return d;
    } else if (s.size() == 19 || s.size() == 16) {
        QString t = s;
        // The separator is made a 'T' in a copy, so one ISO parse serves both the blank and the
        // 'T' form. Position 10 exists, since the text has 16 or 19 characters here.
        t[10] = QLatin1Char('T');
        QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
        if (dt.isValid()) return dt;
    } else if (s.size() == 8 || s.size() == 5) {
        QTime tm = QTime::fromString(s, s.size() == 8 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
        if (tm.isValid()) return tm;
    }
    // Text that is no date is handed back unchanged, so a date column holding something else still
    // shows what is stored. Callers must therefore be ready for a QString from a date field.
    return s;
}

// The size counts characters for text types and bytes for the fixed numeric ones: VARCHAR(40)
// gives 40, INTEGER gives 4.
struct TypeMap { int ado; int size; };

// Declared column type -> ADO type code and defined size.
TypeMap mapDeclType(const QString& decl) {
    // Splits the declaration into a base name and its first number: "varchar(40)" gives VARCHAR
    // and 40, "DECIMAL(10,2)" gives DECIMAL and 10. The number stays 0 when there is none or it
    // cannot be read, and the text types then take their default size.
    QString u = decl.trimmed().toUpper();
    int n = 0;
    int open = int(u.indexOf(QLatin1Char('(')));
    QString base = u;
    if (open >= 0) {
        base = u.left(open).trimmed();
        QString inner = u.mid(open + 1);
        // With no closing parenthesis indexOf answers -1, and left(-1) keeps the whole text, so
        // "VARCHAR(40" still yields 40.
        inner = inner.left(int(inner.indexOf(QLatin1Char(')'))));
        n = inner.section(QLatin1Char(','), 0, 0).trimmed().toInt();
    }
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* x : names) if (base == QLatin1String(x)) return true;
        return false;
    };
    constexpr int kMemo = 536870910, kBinary = 1073741823;
    // The exact names must be tried before the substring rules at the end: TINYINT contains "INT"
    // and would otherwise come out as a four-byte integer instead of a byte.
    if (is({"MEMO", "LONGTEXT", "LONGCHAR", "NTEXT", "CLOB"})) return {adLongVarWChar, kMemo};
    // TEXT with a length is a sized text field, and without one a memo: TEXT(50) gives 50
    // characters.
    if (is({"TEXT"})) return n > 0 ? TypeMap{adVarWChar, n} : TypeMap{adLongVarWChar, kMemo};
    if (is({"VARCHAR", "NVARCHAR", "CHAR", "NCHAR", "CHARACTER", "STRING", "VARYING CHARACTER", "NATIVE CHARACTER"}))
        return {adVarWChar, n > 0 ? n : 255};
    if (is({"YESNO", "BOOLEAN", "BOOL", "BIT", "LOGICAL"})) return {adBoolean, 2};
    if (is({"DATE", "DATETIME", "TIME", "TIMESTAMP", "SMALLDATETIME"})) return {adDate, 8};
    if (is({"CURRENCY", "MONEY", "SMALLMONEY"})) return {adCurrency, 8};
    if (is({"INTEGER", "INT", "LONG", "COUNTER", "AUTOINCREMENT", "MEDIUMINT", "INT4"})) return {adInteger, 4};
    if (is({"BIGINT", "INT8", "UNSIGNED BIG INT"})) return {adBigInt, 8};
    if (is({"SMALLINT", "SHORT", "INT2"})) return {adSmallInt, 2};
    if (is({"TINYINT", "BYTE"})) return {adUnsignedTinyInt, 1};
    if (is({"REAL", "DOUBLE", "DOUBLE PRECISION", "FLOAT", "FLOAT8"})) return {adDouble, 8};
    if (is({"SINGLE", "FLOAT4"})) return {adSingle, 4};
    if (is({"DECIMAL", "NUMERIC"})) return {adNumeric, 16};
    if (is({"BLOB", "BINARY", "VARBINARY", "LONGBINARY", "OLEOBJECT", "IMAGE"})) return {adLongVarBinary, kBinary};
    // Anything else by SQLite's affinity rules.
    if (base.contains(QLatin1String("INT"))) return {adInteger, 4};
    if (base.contains(QLatin1String("CHAR")) || base.contains(QLatin1String("TEXT")) || base.contains(QLatin1String("CLOB")))
        return n > 0 ? TypeMap{adVarWChar, n} : TypeMap{adLongVarWChar, kMemo};
    if (base.contains(QLatin1String("BLOB"))) return {adLongVarBinary, kBinary};
    if (base.contains(QLatin1String("REAL")) || base.contains(QLatin1String("FLOA")) || base.contains(QLatin1String("DOUB")))
        return {adDouble, 8};
    return {adNumeric, 16};
}

bool isNumericVariant(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default: return false;
    }
}

// Numbers shown the Brazilian way: decimal comma, no thousands separator.
QString numberText(double d) {
    // Whole values are printed through qint64, so 1500.0 reads "1500". The limit of 1e15 keeps the
    // conversion well inside the range of qint64; larger, infinite and NaN values take the path
    // below.
    if (std::isfinite(d) && std::fabs(d) < 1e15 && d == std::floor(d)) return QString::number(qint64(d));
    // Ten decimals are written and the trailing zeros cut: 31.5 goes from "31.5000000000" to
    // "31.5" and then to "31,5". The cutting stops at the point, so the zeros of the whole part
    // survive.
    QString s = QString::number(d, 'f', 10);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

} // namespace

// ---------------------------------------------------------------- storage

std::unique_ptr<RecordsetData> RecordsetData::load(const Connection& c, const QString& sql, const Params& params) {
    // The first fetch also settles the fields and their names. With no filter or sort yet, the
    // view is simply 0, 1, 2 and so on.
    auto d = std::make_unique<RecordsetData>();
    d->conn = c;
    d->sql = sql;
    d->params = params;
    d->fetch();
    // While `bookmarks` is empty a row's bookmark is its own index, so the first free number is
    // the row count.
    d->nextBookmark = d->nrows;
    d->view.resize(size_t(d->nrows));
    for (int i = 0; i < d->nrows; ++i) d->view[size_t(i)] = i;
    // Position 0 is the first row, or, in an empty set, a place where Bof and Eof are both true.
    d->pos = 0;
    return d;
}

// Runs the set's own statement again with its original parameters and replaces the stored rows.
// View, position and bookmarks are not touched, so the caller has to rebuild them, as load and
// Requery do.
void RecordsetData::fetch() { fetchRows(sql, params, false); }

// Reads every row of `q` into the arrays, replacing what is there or adding to it. Returns the
// rows added when appending, otherwise the total.
int RecordsetData::fetchRows(const QString& q, const Params& p, bool append) {
    ConnectionImpl* c = conn.impl();
    if (!c) throw Error(SQLITE_MISUSE, QStringLiteral("A conexão com o banco de dados não está aberta"), q);
    Statement st(c, q);
    st.bind(p);
    sqlite3_stmt* s = st.get();
    // The fields are described at the first run alone. A requery keeps them, so field indexes held
    // by a filter or by sort keys stay valid.
    const bool first = fields.empty();
    const int before = append ? nrows : 0;
    // The three arrays are emptied together, because cells hold offsets into the arena and mean
    // nothing without it.
    if (!append) {
        tags.clear();
        cells.clear();
        arena.clear();
        nrows = 0;
    }
    // The first step prepares the statement again when the schema changed.
    int rc = c->step(s);
    // Done after the first step and not before: that step may prepare the statement again, and the
    // columns must be those of the statement that is really running.
    if (first) takeShape(st);
    // An appended page is stored under the existing fields by position. The number of columns is
    // what is compared here, so the page has to come from a query that lists the same columns in
    // the same order.
    if (append && sqlite3_column_count(s) != ncols)
        throw Error(SQLITE_MISMATCH, QStringLiteral("A página lida não tem as colunas da consulta"), q);
    const int nc = ncols;
    // A cell keeps the arena offset in 32 bits, so a result whose longer texts and blobs pass 4
    // GiB together is refused rather than stored with a cut offset.
    auto tooBig = [&] { throw Error(SQLITE_TOOBIG, QStringLiteral("O resultado da consulta é grande demais"), sql); };
    // The loop starts with the result of the step already taken above; stepping again first would
    // lose the first row.
    for (;; rc = c->step(s)) {
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) c->fail(rc, sql);
        uint8_t* tg = tags.grow(size_t(nc));
        quint64* sl = cells.grow(size_t(nc));
        for (int col = 0; col < nc; ++col) {
            switch (sqlite3_column_type(s, col)) {
            case SQLITE_INTEGER: {
                tg[col] = TInt;
                qint64 v = sqlite3_column_int64(s, col);
                std::memcpy(&sl[col], &v, 8);
                break;
            }
            case SQLITE_FLOAT: {
                tg[col] = TReal;
                double v = sqlite3_column_double(s, col);
                std::memcpy(&sl[col], &v, 8);
                break;
            }
            case SQLITE_TEXT: {
                auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
                int n = sqlite3_column_bytes(s, col);
                // Text of up to eight bytes lives in the cell itself, with its length in the tag:
                // "MARIA" gives TInline | 5 and leaves the arena alone. An empty text is TInline |
                // 0, which keeps it apart from a null.
                if (n <= 8) {
                    tg[col] = uint8_t(TInline | n);
                    sl[col] = 0;
                    std::memcpy(&sl[col], p, size_t(n));
                } else {
                    tg[col] = TText;
                    size_t off = arena.size();
                    if (off + size_t(n) > 0xFFFFFFFFull) tooBig();
                    arena.append(p, size_t(n));
                    // The offset goes into the high 32 bits and the length into the low 32: 20
                    // bytes at offset 100 are stored as (100 << 32) | 20. textOf takes the pair
                    // apart the same way.
                    sl[col] = (quint64(off) << 32) | quint64(uint32_t(n));
                }
                break;
            }
            case SQLITE_BLOB: {
                auto* p = static_cast<const char*>(sqlite3_column_blob(s, col));
                int n = sqlite3_column_bytes(s, col);
                tg[col] = TBlob;
                size_t off = arena.size();
                if (off + size_t(n) > 0xFFFFFFFFull) tooBig();
                arena.append(p, size_t(n));
                sl[col] = (quint64(off) << 32) | quint64(uint32_t(n));
                break;
            }
            default:
                tg[col] = TNull;
                sl[col] = 0;
            }
        }
        ++nrows;
    }
    // Appending leaves early: the spare room stays for the next page, and the computed fields keep
    // the types inferred from the first fetch.
    if (append) {
        deleted.resize(size_t(nrows), 0);
        return nrows - before;
    }
    // Give back what the growth left over.
    tags.shrink();
    cells.shrink();
    arena.shrink();
    // One flag per row, all cleared: rows just read from the database are not deleted ones.
    deleted.assign(size_t(nrows), 0);
    if (first) inferComputedTypes();
    return nrows;
}

// Describing the columns and parsing the SQL depend on the statement and not on its rows, so the
// outcome is kept with the statement and copied at its next use.
void RecordsetData::takeShape(Statement& st) {
    sqlite3_stmt* s = st.get();
    // SQLite counts how often it prepared the statement again, which a schema change causes. A
    // kept shape with another count may describe old columns, so it is not used. The final 0 reads
    // the counter without resetting it.
    const int reprepares = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (const RecordsetShape* kept = st.shape();
        kept && kept->reprepares == reprepares && int(kept->fields.size()) == sqlite3_column_count(s)) {
        fields = kept->fields;
        names = kept->names;
        parsed = kept->parsed;
        ncols = int(fields.size());
        return;
    }
    // The order is fixed: buildNames needs both the described fields and the parsed FROM clause.
    describeFields(s);
    parsed = sqlparse::parse(sql);
    buildNames();
    auto shape = std::make_shared<RecordsetShape>();
    // Copied before inferComputedTypes runs, so a computed field is kept as adEmpty and typed anew
    // from the rows of each result.
    shape->fields = fields;
    shape->names = names;
    shape->parsed = parsed;
    shape->reprepares = reprepares;
    st.setShape(std::move(shape));
}

void RecordsetData::describeFields(sqlite3_stmt* s) {
    ncols = sqlite3_column_count(s);
    fields.resize(size_t(ncols));
    for (int i = 0; i < ncols; ++i) {
        FieldInfo& f = fields[size_t(i)];
        f.name = QString::fromUtf8(sqlite3_column_name(s, i));
        // Table and origin column are the real names behind any alias. For an expression SQLite
        // gives none and both stay empty; an empty table is what marks a field as computed and
        // makes setValue refuse it.
        f.table = QString::fromUtf8(sqlite3_column_table_name(s, i));
        f.column = QString::fromUtf8(sqlite3_column_origin_name(s, i));
        f.declType = QString::fromUtf8(sqlite3_column_decltype(s, i));
        if (!f.declType.isEmpty()) {
            TypeMap m = mapDeclType(f.declType);
            f.adoType = m.ado;
            f.definedSize = m.size;
        } else {
            f.adoType = adEmpty;   // typed from the values after the fetch
        }
    }
}

// Gives a type to the fields without a declared one, judged by all the values fetched. Blob wins
// over everything, then text, then real, then integer; a mix of 1 and "a" is text. With no rows,
// or nulls alone, the field becomes a 255-character text.
void RecordsetData::inferComputedTypes() {
    for (int col = 0; col < ncols; ++col) {
        FieldInfo& f = fields[size_t(col)];
        if (f.adoType != adEmpty) continue;
        bool anyInt = false, anyReal = false, anyText = false, anyBlob = false, allDates = true, big = false;
        int maxLen = 0;
        for (int r = 0; r < nrows; ++r) {
            uint8_t t = tag(r, col);
            if (t == TNull) continue;
            if (t == TInt) {
                anyInt = true;
                qint64 v = stored(r, col).toLongLong();
                // One value outside 32 bits widens the whole field: 3000000000 is above
                // 2147483647, so the field becomes adBigInt with size 8.
                if (v > INT_MAX || v < INT_MIN) big = true;
            } else if (t == TReal) {
                anyReal = true;
            } else if (t == TBlob) {
                anyBlob = true;
            } else {
                anyText = true;
                const char* p; int n;
                textOf(r, col, p, n);
                maxLen = std::max(maxLen, n);
                // A single text that lacks the ISO date shape settles that the field is no date.
                // Nulls were skipped above and do not count against it.
                if (allDates && !looksLikeIsoDate(p, n)) allDates = false;
            }
        }
        if (anyBlob) { f.adoType = adLongVarBinary; f.definedSize = 1073741823; }
        else if (anyText && !anyInt && !anyReal && allDates) { f.adoType = adDate; f.definedSize = 8; }
        else if (anyText) {
            if (maxLen > 255) { f.adoType = adLongVarWChar; f.definedSize = 536870910; }
            else { f.adoType = adVarWChar; f.definedSize = 255; }
        }
        else if (anyReal) { f.adoType = adDouble; f.definedSize = 8; }
        else if (anyInt) { f.adoType = big ? adBigInt : adInteger; f.definedSize = big ? 8 : 4; }
        else { f.adoType = adVarWChar; f.definedSize = 255; }
    }
}

void RecordsetData::buildNames() {
    // Which alias of the FROM clause each column came from: first from the
    // select list ("T5.Codigo", "T5.*", "*"), else from the one use of its
    // table in the FROM clause.
    const auto& from = parsed.from;
    // Finds the FROM entry a qualifier means. Aliases are tried first, then tables without an
    // alias, and last a table by its name even though it has an alias. The reverse order could
    // take a table whose name equals another entry's alias.
    auto refOf = [&](const QString& q) -> const sqlparse::TableRef* {
        for (const auto& r : from) if (!r.alias.isEmpty() && text::equals(r.alias, q)) return &r;
        for (const auto& r : from) if (r.alias.isEmpty() && text::equals(r.table, q)) return &r;
        for (const auto& r : from) if (text::equals(r.table, q)) return &r;
        return nullptr;
    };
    std::vector<QString> alias(static_cast<size_t>(ncols));
    std::vector<bool> known(size_t(ncols), false);
    bool ok = parsed.itemsOk && !parsed.items.isEmpty();
    if (ok) {
        int col = 0;
        // Takes the consecutive columns that one star expanded to. A change of table ends the run,
        // and so does a repeated column, which is how a table joined to itself is split: for
        // "SELECT * FROM P A, P B" with columns x and y, the sequence x y x y gives the first two
        // to A and the last two to B.
        auto takeRun = [&](const sqlparse::TableRef& ref) {
            QSet<QString> seen;
            while (col < ncols) {
                const FieldInfo& f = fields[size_t(col)];
                if (f.table.isEmpty() || !text::equals(f.table, ref.table)) break;
                QString k = text::fold(f.column);
                if (seen.contains(k)) break;
                seen.insert(k);
                alias[size_t(col)] = ref.alias;
                known[size_t(col)] = true;
                ++col;
            }
        };
        for (const auto& it : parsed.items) {
            if (!ok) break;
            switch (it.kind) {
            case sqlparse::SelectItem::Expr:
                // An expression stands for exactly one result column. More items than columns
                // means the select list was misread, and its answers are given up.
                if (col >= ncols) { ok = false; break; }
                if (!it.qualifier.isEmpty()) {
                    const auto* ref = refOf(it.qualifier);
                    const FieldInfo& f = fields[size_t(col)];
                    if (ref && !f.table.isEmpty() && text::equals(ref->table, f.table)) {
                        alias[size_t(col)] = ref->alias;
                        known[size_t(col)] = true;
                    }
                }
                ++col;
                break;
            case sqlparse::SelectItem::Star:
                for (const auto& ref : from) {
                    if (ref.table.isEmpty()) { ok = false; break; }
                    takeRun(ref);
                }
                break;
            case sqlparse::SelectItem::QualifiedStar: {
                const auto* ref = refOf(it.qualifier);
                if (!ref || ref->table.isEmpty()) { ok = false; break; }
                takeRun(*ref);
                break;
            }
            }
        }
        // The items must use up the columns exactly. If they do not, no single assignment can be
        // relied on, and all the `known` marks are dropped below.
        if (col != ncols) ok = false;
    }
    if (!ok) std::fill(known.begin(), known.end(), false);
    for (int col = 0; col < ncols; ++col) {
        FieldInfo& f = fields[size_t(col)];
        if (f.table.isEmpty()) continue;
        if (!known[size_t(col)]) {
            const sqlparse::TableRef* only = nullptr;
            int uses = 0;
            // A table that appears once in the FROM clause settles the alias without the select
            // list. With two uses the table name alone cannot tell which one the column came from.
            for (const auto& r : from) if (text::equals(r.table, f.table)) { only = &r; ++uses; }
            if (uses == 1) alias[size_t(col)] = only->alias;
        }
        f.tableAlias = alias[size_t(col)];
    }

    // Equal names in a join are told apart by their table, as "T1.Valor".
    QHash<QString, int> count;
    // The names are counted before any is changed, so both fields of an equal pair are prefixed:
    // two Codigo fields from T1 and T5 become T1.Codigo and T5.Codigo.
    for (const auto& f : fields) ++count[text::fold(f.name)];
    for (auto& f : fields) {
        if (count.value(text::fold(f.name)) > 1 && !f.table.isEmpty())
            f.name = (f.tableAlias.isEmpty() ? f.table : f.tableAlias) + QLatin1Char('.') + f.name;
    }

    names.clear();
    // The first field to claim a folded name keeps it, so the order of the three passes below is a
    // priority: shown names, then qualified names, then bare column names.
    auto add = [&](const QString& n, int i) {
        QString k = text::fold(n);
        if (!n.isEmpty() && !names.contains(k)) names.insert(k, i);
    };
    for (int i = 0; i < ncols; ++i) add(fields[size_t(i)].name, i);
    for (int i = 0; i < ncols; ++i) {
        const FieldInfo& f = fields[size_t(i)];
        if (f.table.isEmpty()) continue;
        if (!f.tableAlias.isEmpty()) add(f.tableAlias + QLatin1Char('.') + f.column, i);
        add(f.table + QLatin1Char('.') + f.column, i);
    }
    // Bare names come last so that they cannot displace a name the query gave itself. When a join
    // has T1.Valor and T2.Valor, plain "Valor" still works and means the first of them.
    for (int i = 0; i < ncols; ++i) add(fields[size_t(i)].column, i);
}

// Adds a row of nulls to the storage and returns its index. The row is not yet visible: the caller
// fills it with setStored and adds it to `view`.
int RecordsetData::appendRow() {
    std::memset(tags.grow(size_t(ncols)), TNull, size_t(ncols));
    std::memset(cells.grow(size_t(ncols)), 0, size_t(ncols) * sizeof(quint64));
    deleted.push_back(0);
    // Bookmarks are listed one by one only after a keyed requery; before that the index itself
    // serves and there is nothing to add.
    if (!bookmarks.empty()) bookmarks.push_back(nextBookmark);
    ++nextBookmark;
    viewPosValid = false;
    return nrows++;
}

// Gives the bytes of a text or blob without copying them. The pointer leads into this set's own
// cell or arena, is not zero-terminated, and must be used before the storage changes. Numbers and
// nulls answer false with a null pointer.
bool RecordsetData::textOf(int row, int col, const char*& p, int& n) const {
    size_t i = size_t(row) * ncols + col;
    uint8_t t = tags[i];
    if (t & TInline) {
        p = reinterpret_cast<const char*>(&cells[i]);
        // The low four bits of an inline tag hold the length, 0 to 8.
        n = t & 0x0F;
        return true;
    }
    if (t == TText || t == TBlob) {
        quint64 s = cells[i];
        p = arena.data() + (s >> 32);
        n = int(uint32_t(s & 0xFFFFFFFFu));
        return true;
    }
    p = nullptr;
    n = 0;
    return false;
}

// The value in the form the database keeps it: a date is still text here, and typed() is what
// turns it into a date. The search for changed rows relies on this raw form.
QVariant RecordsetData::stored(int row, int col) const {
    size_t i = size_t(row) * ncols + col;
    uint8_t t = tags[i];
    switch (t) {
    case TNull: return {};
    // The eight bytes of the cell are the number's own bits, so they are copied out and not
    // converted.
    case TInt: { qint64 v; std::memcpy(&v, &cells[i], 8); return qlonglong(v); }
    case TReal: { double v; std::memcpy(&v, &cells[i], 8); return v; }
    case TBlob: { const char* p; int n; textOf(row, col, p, n); return QByteArray(p, n); }
    default: { const char* p; int n; textOf(row, col, p, n); return QString::fromUtf8(p, n); }
    }
}

void RecordsetData::setStored(int row, int col, const QVariant& value) {
    // Everything is brought to storage form first, and an invalid value becomes a null cell.
    QVariant v = toStorage(value);
    size_t i = size_t(row) * ncols + col;
    if (!v.isValid()) { tags[i] = TNull; cells[i] = 0; return; }
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: {
        double d = v.toDouble();
        tags[i] = TReal;
        std::memcpy(&cells[i], &d, 8);
        return;
    }
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: {
        qint64 x = v.toLongLong();
        tags[i] = TInt;
        std::memcpy(&cells[i], &x, 8);
        return;
    }
    default: break;
    }
    bool blob = v.typeId() == QMetaType::QByteArray;
    QByteArray b = blob ? v.toByteArray() : v.toString().toUtf8();
    // Blobs go to the arena however short they are, because an inline tag means text.
    if (!blob && b.size() <= 8) {
        tags[i] = uint8_t(TInline | b.size());
        cells[i] = 0;
        std::memcpy(&cells[i], b.constData(), size_t(b.size()));
        return;
    }
    size_t off = arena.size();
    if (off + size_t(b.size()) > 0xFFFFFFFFull)
        throw Error(SQLITE_TOOBIG, QStringLiteral("O conjunto de registros ficou grande demais"));
    // New bytes are added at the end and those of the replaced value stay behind unused. The arena
    // thus grows with repeated edits until a requery empties it.
    arena.append(b.constData(), size_t(b.size()));
    tags[i] = blob ? TBlob : TText;
    cells[i] = (quint64(off) << 32) | quint64(uint32_t(b.size()));
}

QVariant RecordsetData::typed(int col, const QVariant& s) const {
    if (!s.isValid()) return {};
    switch (fields[size_t(col)].adoType) {
    case adDate: case adDBDate: case adDBTimeStamp:
        // A date field that holds a number rather than text gives that number as it is.
        if (s.typeId() == QMetaType::QString) return parseStoredDate(s.toString());
        return s;
    case adDouble: case adCurrency: case adSingle: case adNumeric: case adDecimal:
        // SQLite may hand back a whole amount as an integer; in a real field 10 is given as 10.0,
        // so callers find one type whatever the value.
        if (s.typeId() == QMetaType::LongLong) return double(s.toLongLong());
        return s;
    default:
        return s;
    }
}

// Orders two cells by kind and then by value: nulls, numbers, texts, blobs, the order SQLite uses
// too. The answer is -1, 0 or 1.
int RecordsetData::compareCells(int a, int b, int col) const {
    auto rank = [](uint8_t t) {
        if (t == TNull) return 0;
        if (t == TInt || t == TReal) return 1;
        if (t == TBlob) return 3;
        return 2;
    };
    uint8_t ta = tag(a, col), tb = tag(b, col);
    int ra = rank(ta), rb = rank(tb);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 0) return 0;
    if (ra == 1) {
        size_t ia = size_t(a) * ncols + col, ib = size_t(b) * ncols + col;
        // Two integers are compared as integers, since above 2^53 neighbouring values can become
        // the same double.
        if (ta == TInt && tb == TInt) {
            qint64 x, y;
            std::memcpy(&x, &cells[ia], 8);
            std::memcpy(&y, &cells[ib], 8);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        double x = stored(a, col).toDouble(), y = stored(b, col).toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const char *pa, *pb;
    int na, nb;
    textOf(a, col, pa, na);
    textOf(b, col, pb, nb);
    if (ra == 3) {
        int c = std::memcmp(pa, pb, size_t(std::min(na, nb)));
        // When the common part is equal, the shorter blob comes first.
        return c ? (c < 0 ? -1 : 1) : (na < nb ? -1 : (na > nb ? 1 : 0));
    }
    return text::compareUtf8(pa, na, pb, nb);
}

bool RecordsetData::matches(int row, int col, const QVariant& value, Recordset::FindMode mode) const {
    // A null wanted value finds null cells and nothing else, and a null cell answers no other
    // value. Numbers are compared as numbers in Equal mode; all other cases compare texts, so in
    // Prefix mode 12 finds a cell holding 1234.
    QVariant want = toStorage(value);
    uint8_t t = tag(row, col);
    if (!want.isValid()) return t == TNull;
    if (t == TNull) return false;
    if ((t == TInt || t == TReal) && isNumericVariant(want) && mode == Recordset::Equal) {
        // Integers are compared without passing through double, which would lose digits of large
        // keys.
        if (t == TInt && want.typeId() != QMetaType::Double && want.typeId() != QMetaType::Float)
            return stored(row, col).toLongLong() == want.toLongLong();
        return stored(row, col).toDouble() == want.toDouble();
    }
    QString have = (t == TInt || t == TReal) ? stored(row, col).toString() : stored(row, col).toString();
    QString w = want.toString();
    return mode == Recordset::Prefix ? text::startsWith(have, w) : text::equals(have, w);
}

qint64 RecordsetData::memoryBytes() const {
    // An estimate from the capacity the arrays reserved, not the part in use. Field texts count
    // two bytes per character and each name entry a flat 48.
    qint64 b = qint64(tags.capacity()) + qint64(cells.capacity()) * 8 + qint64(arena.capacity())
             + qint64(deleted.capacity()) + qint64(bookmarks.capacity()) * 8 + qint64(view.capacity()) * 4
             + qint64(viewPos.capacity()) * 4 + qint64(sizeof(RecordsetData));
    for (const auto& f : fields)
        b += qint64(sizeof(FieldInfo)) + (f.name.size() + f.table.size() + f.tableAlias.size() + f.column.size() + f.declType.size()) * 2;
    b += qint64(names.size()) * 48;
    return b;
}

qint64 RecordsetData::rawDataBytes() const {
    // The size of the data alone: 8 bytes per number, the byte length of texts and blobs, nothing
    // for nulls. Rows hidden by a filter count; deleted ones do not.
    qint64 b = 0;
    for (int r = 0; r < nrows; ++r) {
        if (deleted[size_t(r)]) continue;
        for (int c = 0; c < ncols; ++c) {
            uint8_t t = tag(r, c);
            if (t == TInt || t == TReal) b += 8;
            else if (t != TNull) { const char* p; int n; textOf(r, c, p, n); b += n; }
        }
    }
    return b;
}

// ---------------------------------------------------------------- rows and positions

int RecordsetData::currentRow() const {
    // While a filter is being evaluated the probed row stands in for the current one, whatever
    // `pos` says. After a delete there is no current row until the next move, although `pos`
    // already points at the following row.
    if (probeRow >= 0) return probeRow;
    if (afterDelete) return -1;
    if (pos >= 0 && pos < int(view.size())) return view[size_t(pos)];
    return -1;
}

int RecordsetData::requireRow() const {
    int r = currentRow();
    if (r < 0) throw Error(SQLITE_MISUSE, kNoCurrent, sql);
    return r;
}

int RecordsetData::viewIndexOf(int row) const {
    // The reverse of `view` is built on demand and kept. Any code that changes `view` must clear
    // viewPosValid, or bookmarks would lead to the wrong row. Deleted and filtered rows answer -1.
    if (!viewPosValid) {
        viewPos.assign(size_t(nrows), -1);
        for (size_t i = 0; i < view.size(); ++i) viewPos[size_t(view[i])] = int(i);
        viewPosValid = true;
    }
    return row >= 0 && row < int(viewPos.size()) ? viewPos[size_t(row)] : -1;
}

// Builds the visible rows in three steps: drop the deleted, sort, filter. The position is left
// alone, and each caller has to set it afterwards, since old indexes no longer mean the same rows.
void RecordsetData::rebuildView(const Recordset& self) {
    view.clear();
    view.reserve(size_t(nrows));
    for (int r = 0; r < nrows; ++r) if (!deleted[size_t(r)]) view.push_back(r);
    if (!sortKeys.empty()) {
        std::stable_sort(view.begin(), view.end(), [this](int a, int b) {
            for (const auto& k : sortKeys) {
                int c = compareCells(a, b, k.field);
                // Descending order turns the comparison around and not the finished list, so rows
                // with equal keys keep their fetched order in both directions.
                if (c) return k.desc ? c > 0 : c < 0;
            }
            return false;
        });
    }
    if (filter) {
        std::vector<int> kept;
        kept.reserve(view.size());
        auto* me = const_cast<RecordsetData*>(this);
        for (int r : view) {
            me->probeRow = r;
            bool keep = false;
            // The probe must be taken back even when the filter throws. Otherwise that row would
            // remain the current one and setValue would go on refusing edits.
            try { keep = filter(self); } catch (...) { me->probeRow = -1; throw; }
            if (keep) kept.push_back(r);
        }
        me->probeRow = -1;
        view.swap(kept);
    }
    viewPosValid = false;
    afterDelete = false;
}

// ---------------------------------------------------------------- base tables

void RecordsetData::ensureGroups() {
    // Sorts the fields by the base table they come from, once until Requery asks again.
    // primaryGroup and keyText read the result and do not build it, so this has to run before
    // them.
    if (groupsReady) return;
    groups.clear();
    ConnectionImpl* c = conn.impl();
    for (int i = 0; i < ncols; ++i) {
        const FieldInfo& f = fields[size_t(i)];
        if (f.table.isEmpty()) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            // The alias is part of the match, so a table joined to itself gives two groups and
            // each of its rows is written separately.
            return text::equals(g.table, f.table) && text::equals(g.alias, f.tableAlias);
        });
        if (it == groups.end()) {
            groups.push_back({f.table, f.tableAlias, {}, {}, {}, false, false});
            it = groups.end() - 1;
        }
        it->fields.push_back(i);
    }
    // FROM order first: the first table is the one a Delete removes from.
    auto orderOf = [&](const Group& g) {
        for (int k = 0; k < parsed.from.size(); ++k) {
            const auto& r = parsed.from[k];
            if (text::equals(r.table, g.table) && (g.alias.isEmpty() || text::equals(r.alias, g.alias))) return k;
        }
        return int(parsed.from.size());
    };
    // A group whose table is not found in the FROM clause sorts after all the others. The sort is
    // stable, so such groups stay in the order of their fields.
    std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) { return orderOf(a) < orderOf(b); });
    for (auto& g : groups) {
        if (!c || !c->db) break;
        const TableKeyInfo& info = c->tableKeyInfo(g.table);
        g.keyColumns = info.keyColumns;
        g.rowidKey = info.rowidKey;
        g.keyed = !info.keyColumns.isEmpty();
        for (const QString& kc : info.keyColumns) {
            int found = -1;
            for (int fi : g.fields) if (text::equals(fields[size_t(fi)].column, kc)) { found = fi; break; }
            // A key counts only when the set holds every one of its columns. If a query lists one
            // column of a two-column key, the group is unkeyed and its rows are found by their
            // values.
            if (found < 0) { g.keyed = false; g.keyFields.clear(); break; }
            g.keyFields.push_back(found);
        }
    }
    groupsReady = true;
}

const RecordsetData::Group* RecordsetData::primaryGroup() const {
    for (const auto& g : groups) if (g.keyed) return &g;
    return nullptr;
}

// The row's key as one text, for matching rows across a requery. Each part is closed by a
// separator: without it the keys (1, 23) and (12, 3) would both read "123".
QString RecordsetData::keyText(int row) const {
    const Group* g = primaryGroup();
    if (!g || row < 0) return {};
    QString k;
    for (int f : g->keyFields) {
        const char* p; int n;
        if (textOf(row, f, p, n)) k += QString::fromUtf8(p, n);
        else k += stored(row, f).toString();
        k += QChar(0x1F);
    }
    return k;
}

// ---------------------------------------------------------------- Recordset

Recordset::Recordset() = default;
// The destructor and moves are defined here, where RecordsetData is a complete type; the
// unique_ptr could not destroy it from the public header.
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

// For the calls that make no sense on a closed set. The simple questions, such as Eof or
// RecordCount, answer a closed set as an empty one instead.
static RecordsetData* need(const std::unique_ptr<RecordsetData>& d) {
    if (!d) throw Error(SQLITE_MISUSE, QStringLiteral("O conjunto de registros está fechado"));
    return d.get();
}

bool Recordset::isOpen() const { return bool(d); }
void Recordset::Close() { d.reset(); }
QString Recordset::sql() const { return d ? d->sql : QString(); }
Params Recordset::params() const { return d ? d->params : Params(); }
Connection Recordset::connection() const { return d ? d->conn : Connection(); }

bool Recordset::Eof() const {
    if (!d) return true;
    // A row being added lies at neither end, even in an empty set.
    if (d->adding) return false;
    return d->pos >= int(d->view.size());
}

bool Recordset::Bof() const {
    if (!d) return true;
    if (d->adding) return false;
    return d->pos < 0 || d->view.empty();
}

int Recordset::RecordCount() const { return d ? int(d->view.size()) : 0; }

int Recordset::AbsolutePosition() const {
    if (!d || d->adding || d->afterDelete) return 0;
    return d->pos >= 0 && d->pos < int(d->view.size()) ? d->pos + 1 : 0;
}

// Leaving a row saves its pending edit, as ADO-style record sets do.
static void leaveRow(Recordset& rs, RecordsetData* d) {
    // When the save throws, the caller stops before it moves, so the position and the pending edit
    // stay as they were.
    if (d->editing) rs.Update(Chave::nenhuma());
}

void Recordset::setAbsolutePosition(int p) {
    RecordsetData* x = need(d);
    leaveRow(*this, x);
    // Counted after leaveRow, because saving a new row adds it to the view.
    int n = int(x->view.size());
    // Positions count from 1: 3 means index 2. Anything below 1 goes before the first row, and
    // anything past the count goes to Eof.
    x->pos = p < 1 ? -1 : (p > n ? n : p - 1);
    x->afterDelete = false;
}

void Recordset::MoveFirst() {
    RecordsetData* x = need(d);
    leaveRow(*this, x);
    x->pos = 0;
    x->afterDelete = false;
}

void Recordset::MoveLast() {
    RecordsetData* x = need(d);
    leaveRow(*this, x);
    x->pos = x->view.empty() ? 0 : int(x->view.size()) - 1;
    x->afterDelete = false;
}

void Recordset::MoveNext() {
    RecordsetData* x = need(d);
    leaveRow(*this, x);
    int n = int(x->view.size());
    if (x->afterDelete) x->afterDelete = false;   // already on the row after the deleted one
    else if (x->pos < n) ++x->pos;
    if (x->pos > n) x->pos = n;
}

void Recordset::MovePrevious() {
    RecordsetData* x = need(d);
    leaveRow(*this, x);
    x->afterDelete = false;
    // After a delete `pos` already points at the row that followed, so one step back reaches the
    // row before the deleted one.
    if (x->pos >= 0) --x->pos;
    if (x->pos > int(x->view.size())) x->pos = int(x->view.size());
}

void Recordset::Move(int k) {
    RecordsetData* x = need(d);
    leaveRow(*this, x);
    int n = int(x->view.size());
    // After a delete the following row already sits at `pos`, so it counts as the first step
    // forward: Move(1) stays on it. Backward moves need no correction.
    if (x->afterDelete && k > 0) --k;
    x->afterDelete = false;
    x->pos = std::clamp(x->pos + k, -1, n);
}

Recordset::Bookmark Recordset::bookmark() const {
    RecordsetData* x = need(d);
    return x->bookmarkOf(x->requireRow());
}

bool Recordset::setBookmark(Bookmark b) {
    RecordsetData* x = need(d);
    int row = -1;
    // Without a bookmark list the number is the row index; with one, the row is searched for by
    // its number.
    if (x->bookmarks.empty()) {
        if (b >= 0 && b < x->nrows) row = int(b);
    } else {
        auto it = std::find(x->bookmarks.begin(), x->bookmarks.end(), b);
        if (it != x->bookmarks.end()) row = int(it - x->bookmarks.begin());
    }
    // A bookmark that is unknown, deleted or hidden by the filter answers false before anything is
    // saved or moved.
    if (row < 0 || x->deleted[size_t(row)]) return false;
    int i = x->viewIndexOf(row);
    if (i < 0) return false;
    // The index found above survives this save: an edited row keeps its place and a new one goes
    // to the end of the view.
    leaveRow(*this, x);
    x->pos = i;
    x->afterDelete = false;
    return true;
}

int Recordset::fieldCount() const { return d ? d->ncols : 0; }

const FieldInfo& Recordset::fieldInfo(int i) const {
    RecordsetData* x = need(d);
    if (i < 0 || i >= x->ncols) throw Error(SQLITE_RANGE, QStringLiteral("Campo %1 fora do intervalo").arg(i), x->sql);
    return x->fields[size_t(i)];
}

int Recordset::fieldIndex(const QString& name) const {
    if (!d) return -1;
    QString n = name.trimmed();
    // Accepts the bracketed style, so "[Valor]" finds Valor. Unknown names and a closed set answer
    // -1.
    if (n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']'))) n = n.mid(1, n.size() - 2);
    return d->names.value(text::fold(n), -1);
}

QVariant Recordset::value(int i) const {
    RecordsetData* x = need(d);
    if (i < 0 || i >= x->ncols) throw Error(SQLITE_RANGE, QStringLiteral("Campo %1 fora do intervalo").arg(i), x->sql);
    // A pending value is seen before it is saved. While a row is being added, a field not yet
    // assigned reads as null and not as the row `pos` still points at. A filter's probe skips the
    // pending values, which belong to another row.
    if (x->probeRow < 0 && x->editing) {
        auto it = x->pending.find(i);
        if (it != x->pending.end()) return x->typed(i, it->second);
        if (x->adding) return {};
    }
    return x->typed(i, x->stored(x->requireRow(), i));
}

QVariant Recordset::value(const QString& name) const {
    int i = fieldIndex(name);
    if (i < 0) throw Error(SQLITE_RANGE, kNoItem.arg(name), sql());
    return value(i);
}

const QVariant& Recordset::cell(int row, int col) const {
    RecordsetData* x = need(d);
    // The answer refers to one shared slot and lasts until the next call of cell(). Here `row` is
    // a storage row, not a view position, pending edits are not seen, and neither index is
    // checked.
    x->scratch = x->typed(col, x->stored(row, col));
    return x->scratch;
}

bool textoDataHora(const QVariant& v, QString& texto) {
    switch (v.typeId()) {
    case QMetaType::QDate:
        texto = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return true;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A date and time at midnight is shown as a date alone, so a date stored with a zero time
        // does not print "00:00:00".
        texto = dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd/MM/yyyy"))
                                         : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        return true;
    }
    case QMetaType::QTime:
        texto = v.toTime().toString(QStringLiteral("HH:mm:ss"));
        return true;
    default:
        return false;
    }
}

namespace {

// The stored cell `i` of the current row, for the readers by place: only
// while no edit is pending (a pending value is read through value()) and
// for a field in range (value() refuses the others). Null when the value
// must go through value().
struct CelulaLida {
    const RecordsetData* x = nullptr;
    int row = -1;
    size_t k = 0;
    uint8_t tag = 0;
};

CelulaLida celula_direta(const Recordset& rs, int i) {
    const RecordsetData* x = rs.data();
    // An empty answer, with `x` null, sends the caller to value(), which knows pending edits and
    // reports a bad index.
    if (!x || x->editing || i < 0 || i >= x->ncols) return {};
    const int row = x->requireRow();
    // Cells lie row after row: with 5 columns, field 3 of row 2 is cell 2 * 5 + 3 = 13.
    const size_t k = size_t(row) * size_t(x->ncols) + size_t(i);
    return {x, row, k, x->tags[k]};
}

bool campo_de_data(const RecordsetData* x, int i) {
    const int t = x->fields[size_t(i)].adoType;
    return t == adDate || t == adDBDate || t == adDBTimeStamp;
}

bool campo_de_numero(const RecordsetData* x, int i) {
    // These must remain the types that typed() turns into doubles, or a whole number would read
    // differently here and through value().
    const int t = x->fields[size_t(i)].adoType;
    return t == adDouble || t == adCurrency || t == adSingle || t == adNumeric || t == adDecimal;
}

} // namespace

// Texts, whole numbers and reals are read from the cell as value() would
// give them (a real field's whole number as a real); dates, blobs and
// pending edits go through value().
QString texto_campo(const Recordset& rs, int i) {
    if (const CelulaLida c = celula_direta(rs, i); c.x) {
        switch (c.tag) {
        case RecordsetData::TNull: return {};
        case RecordsetData::TReal: {
            double v;
            std::memcpy(&v, &c.x->cells[c.k], 8);
            return numberText(v);
        }
        case RecordsetData::TInt: {
            qint64 v;
            std::memcpy(&v, &c.x->cells[c.k], 8);
            return campo_de_numero(c.x, i) ? numberText(double(v)) : QString::number(v);
        }
        case RecordsetData::TBlob: break;
        default:
            // Text in a date field leaves this short path, because it has to be parsed and shown
            // the Brazilian way: "2026-12-18" becomes "18/12/2026".
            if (!campo_de_data(c.x, i)) {
                const char* p = nullptr;
                int n = 0;
                c.x->textOf(c.row, i, p, n);
                return QString::fromUtf8(p, n);
            }
        }
    }
    QVariant v = rs.value(i);
    if (!v.isValid()) return {};
    if (QString t; textoDataHora(v, t)) return t;
    switch (v.typeId()) {
    case QMetaType::Double: return numberText(v.toDouble());
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

double numero_valor(const QVariant& v) {
    if (!v.isValid()) return 0;
    if (isNumericVariant(v)) return v.toDouble();
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        bool ok = false;
        double r = s.toDouble(&ok);
        // The text is read with a decimal point first and then with a comma, so "31.5" and "31,5"
        // both give 31.5. Text that is no number gives 0, as a null does.
        if (!ok) r = QString(s).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? r : 0;
    }
    return 0;
}

double numero_campo(const Recordset& rs, int i) {
    if (const CelulaLida c = celula_direta(rs, i); c.x) {
        switch (c.tag) {
        case RecordsetData::TNull: return 0;
        case RecordsetData::TReal: {
            double v;
            std::memcpy(&v, &c.x->cells[c.k], 8);
            return v;
        }
        case RecordsetData::TInt: {
            qint64 v;
            std::memcpy(&v, &c.x->cells[c.k], 8);
            return double(v);
        }
        // Texts and blobs break off here and are judged by numero_valor below.
        default: break;
        }
    }
    return numero_valor(rs.value(i));
}

qint64 inteiro_campo(const Recordset& rs, int i) {
    QVariant v = rs.value(i);
    if (!v.isValid()) return 0;
    // An integer is returned as it is, since a double could not hold all its digits. Other values
    // are rounded to the nearest whole number: 2.6 gives 3.
    if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
    return qRound64(numero_valor(v));
}

int campo_exigido(const Recordset& rs, const QString& name) {
    const int i = rs.fieldIndex(name);
    if (i < 0) throw Error(SQLITE_RANGE, kNoItem.arg(name), rs.sql());
    return i;
}

QString Recordset::text(const QString& name) const { return texto_campo(*this, campo_exigido(*this, name)); }
double Recordset::number(const QString& name) const { return numero_campo(*this, campo_exigido(*this, name)); }
qint64 Recordset::integer(const QString& name) const { return inteiro_campo(*this, campo_exigido(*this, name)); }

bool Recordset::isNull(const QString& name) const { return !value(name).isValid(); }

void Recordset::setValue(const QString& name, const QVariant& v) {
    int i = fieldIndex(name);
    if (i < 0) throw Error(SQLITE_RANGE, kNoItem.arg(name), sql());
    setValue(i, v);
}

void Recordset::setValue(int i, const QVariant& v) {
    RecordsetData* x = need(d);
    if (i < 0 || i >= x->ncols) throw Error(SQLITE_RANGE, QStringLiteral("Campo %1 fora do intervalo").arg(i), x->sql);
    // The filter runs while the view is being rebuilt, and an edit begun there would attach to the
    // probed row.
    if (x->probeRow >= 0) throw Error(SQLITE_MISUSE, QStringLiteral("Um filtro não pode alterar registros"), x->sql);
    const FieldInfo& f = x->fields[size_t(i)];
    if (f.table.isEmpty())
        throw Error(SQLITE_READONLY, QStringLiteral("O campo '%1' não pode ser atualizado").arg(f.name), x->sql);
    if (!x->adding) {
        int row = x->requireRow();
        // The first assignment fixes which row is being edited; later ones join the same pending
        // set until Update or CancelUpdate.
        if (!x->editing) { x->editing = true; x->editRow = row; x->pending.clear(); }
    }
    // Kept in storage form, so that update can compare it directly with the stored cell. A second
    // assignment to the field replaces the first.
    x->pending[i] = toStorage(v);
}

bool Recordset::Find(const QString& field, const QVariant& value, FindMode mode, bool fromStart) {
    RecordsetData* x = need(d);
    int col = fieldIndex(field);
    if (col < 0) throw Error(SQLITE_RANGE, kNoItem.arg(field), x->sql);
    leaveRow(*this, x);
    int n = int(x->view.size());
    // The search includes the current row, so to find the next match the caller has to move on
    // first. A position before the first row starts at the first.
    int start = fromStart ? 0 : std::max(x->pos, 0);
    if (x->afterDelete) x->afterDelete = false;
    for (int p = start; p < n; ++p) {
        if (x->matches(x->view[size_t(p)], col, value, mode)) { x->pos = p; return true; }
    }
    // A failed search leaves the set at Eof, not where it was.
    x->pos = n;
    return false;
}

void Recordset::setFilter(std::function<bool(const Recordset&)> keep) {
    RecordsetData* x = need(d);
    leaveRow(*this, x);
    // Takes the place of any earlier filter; the two are not combined. The filter stays in force
    // and is applied again whenever the view is rebuilt.
    x->filter = std::move(keep);
    x->rebuildView(*this);
    x->pos = 0;
}

void Recordset::setFilter(const QString& field, const QVariant& value, FindMode mode) {
    RecordsetData* x = need(d);
    int col = fieldIndex(field);
    if (col < 0) throw Error(SQLITE_RANGE, kNoItem.arg(field), x->sql);
    // The field is captured by index, which a requery does not change. During the rebuild
    // currentRow() answers the probed row, so this looks at each stored row in turn.
    setFilter([col, value, mode](const Recordset& rs) {
        RecordsetData* y = rs.data();
        return y->matches(y->currentRow(), col, value, mode);
    });
}

void Recordset::clearFilter() {
    RecordsetData* x = need(d);
    leaveRow(*this, x);
    x->filter = nullptr;
    // The sort keys are kept, so the rows that return appear in sorted order.
    x->rebuildView(*this);
    x->pos = 0;
}

void Recordset::Sort(const QString& ordem) {
    RecordsetData* x = need(d);
    // All the keys are worked out before anything changes, so an unknown field throws with the old
    // order in place. "Nome DESC, Codigo" gives Nome descending and then Codigo ascending; an
    // empty text gives no keys and returns to the fetched order.
    std::vector<RecordsetData::SortKey> keys;
    for (const QString& part : ordem.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString p = part.trimmed();
        if (p.isEmpty()) continue;
        bool desc = false;
        if (p.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) { desc = true; p.chop(5); }
        else if (p.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) p.chop(4);
        p = p.trimmed();
        int col = fieldIndex(p);
        if (col < 0) throw Error(SQLITE_RANGE, kNoItem.arg(p), x->sql);
        keys.push_back({col, desc});
    }
    leaveRow(*this, x);
    // The current row is remembered by its storage index, which sorting does not change, and is
    // found again in the new view.
    int cur = x->currentRow();
    x->sortKeys = std::move(keys);
    x->rebuildView(*this);
    int i = cur >= 0 ? x->viewIndexOf(cur) : -1;
    x->pos = i >= 0 ? i : 0;
}

int Recordset::appendRows(const QString& sql, const Params& params) {
    RecordsetData* x = need(d);
    leaveRow(*this, x);
    // Taken before the rows arrive: a set standing at Eof stays at the new Eof, and the added rows
    // do not become current by themselves.
    const bool atEof = x->pos >= int(x->view.size());
    const int first = x->nrows;
    const int n = x->fetchRows(sql, params, true);
    if (n == 0) return 0;
    // Bookmarks past the rows there were: a row's bookmark stays its own.
    if (!x->bookmarks.empty())
        for (int r = first; r < x->nrows; ++r) x->bookmarks.push_back(x->nextBookmark++);
    else
        x->nextBookmark = std::max<qint64>(x->nextBookmark, x->nrows);
    const int pos = x->pos;
    if (x->filter || !x->sortKeys.empty()) {
        // With a filter or a sort the new rows may land among the old ones, so the current row is
        // remembered by bookmark and not by position.
        const qint64 current = x->currentRow() >= 0 ? x->bookmarkOf(x->currentRow()) : -1;
        x->rebuildView(*this);
        x->pos = atEof ? int(x->view.size()) : pos;
        if (current >= 0) setBookmark(current);
    } else {
        for (int r = first; r < x->nrows; ++r) x->view.push_back(r);
        x->viewPosValid = false;
        x->pos = atEof ? int(x->view.size()) : pos;
    }
    return n;
}

void Recordset::Requery() {
    RecordsetData* x = need(d);
    leaveRow(*this, x);
    // Forces the tables and keys to be looked up again, as the schema may have changed since they
    // were last read.
    x->groupsReady = false;
    x->ensureGroups();
    const bool keyed = x->primaryGroup() != nullptr;
    // Remember each row's bookmark by its key, and the current row.
    QHash<QString, qint64> byKey;
    QString curKey;
    qint64 curBookmark = -1;
    int cur = x->currentRow();
    if (cur >= 0) curBookmark = x->bookmarkOf(cur);
    if (keyed) {
        for (int r = 0; r < x->nrows; ++r)
            if (!x->deleted[size_t(r)]) byKey.insert(x->keyText(r), x->bookmarkOf(r));
    }
    int oldPos = x->pos;
    // Numbers handed out from here on must lie above every index in use, since those indexes were
    // the bookmarks until now.
    x->nextBookmark = std::max<qint64>(x->nextBookmark, x->nrows);
    x->fetch();
    x->bookmarks.clear();
    if (keyed) {
        x->bookmarks.resize(size_t(x->nrows));
        for (int r = 0; r < x->nrows; ++r) {
            auto it = byKey.find(x->keyText(r));
            // A bookmark is used up when its key is found, so a join that repeats a key does not
            // give two rows the same number. For keys 1, 2, 3 with bookmarks 0, 1, 2, a new key 0
            // read first gets 3, and the others keep theirs.
            if (it != byKey.end()) { x->bookmarks[size_t(r)] = *it; byKey.erase(it); }
            else x->bookmarks[size_t(r)] = x->nextBookmark++;
        }
    }
    x->editing = x->adding = false;
    x->pending.clear();
    // Applies the standing filter and sort to the fresh rows. It has to come before the position
    // is looked up, because viewIndexOf depends on the new view.
    x->rebuildView(*this);
    x->pos = 0;
    if (curBookmark >= 0) {
        int row = -1;
        if (keyed) {
            auto it = std::find(x->bookmarks.begin(), x->bookmarks.end(), curBookmark);
            if (it != x->bookmarks.end()) row = int(it - x->bookmarks.begin());
        } else {
            // Without a key the same position is the best guess.
            int n = int(x->view.size());
            x->pos = std::clamp(oldPos, 0, std::max(n, 0));
            if (x->pos >= n) x->pos = n ? n - 1 : 0;
        }
        int i = row >= 0 ? x->viewIndexOf(row) : -1;
        // When the former current row is gone or filtered out, a keyed set stays on its first row.
        if (i >= 0) x->pos = i;
    }
}

void Escrita::addNew(Recordset& rs) {
    RecordsetData* x = need(rs.d);
    // A pending edit of the current row is saved before the new row begins, and a failure there
    // leaves no new row started.
    leaveRow(rs, x);
    x->ensureGroups();
    // Remembered so that CancelUpdate can return to the row that was current.
    x->posBeforeAdd = x->pos;
    x->adding = true;
    x->editing = true;
    x->editRow = -1;
    x->pending.clear();
    x->afterDelete = false;
}

bool Recordset::editing() const { return d && d->editing; }
bool Recordset::isNew() const { return d && d->adding; }

void Recordset::CancelUpdate() {
    // Cancelling is a matter of memory alone, because nothing of the edit has been sent to the
    // database yet.
    if (!d) return;
    if (d->adding) d->pos = d->posBeforeAdd;
    d->editing = d->adding = false;
    d->editRow = -1;
    d->pending.clear();
}

namespace {

using Group = RecordsetData::Group;

// "k1" IS ? AND "k2" IS ? ... with the values, for the row's key.
void keyWhere(const Group& g, const std::vector<QVariant>& keyValues,
              QString& where, Params& params) {
    // IS is used in place of = so that a null key part matches a null. The values must come in the
    // order of keyColumns, the order in which ensureGroups fills keyFields.
    for (qsizetype k = 0; k < g.keyColumns.size(); ++k) {
        if (!where.isEmpty()) where += QLatin1String(" AND ");
        where += quoteName(g.keyColumns[k]) + QLatin1String(" IS ?");
        params << keyValues[size_t(k)];
    }
}

// Finds the one row of a table without a key in the set, by every value
// the set holds of it. Throws when none or several rows match.
qint64 locateByValues(RecordsetData* x, const Group& g, int row) {
    QString where;
    Params params;
    for (int f : g.fields) {
        if (!where.isEmpty()) where += QLatin1String(" AND ");
        where += quoteName(x->fields[size_t(f)].column) + QLatin1String(" IS ?");
        params << x->stored(row, f);
    }
    // A limit of two rows is enough to tell a single match from several without reading them all.
    QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE %2 LIMIT 2").arg(quoteName(g.table), where);
    Recordset rs = x->conn.open(sql, params);
    if (rs.RecordCount() != 1) throw Error(SQLITE_NOTFOUND, kNotLocated, x->sql);
    return rs.value(0).toLongLong();
}

// Reads back the set's columns of one table row (after an insert or update).
void reread(RecordsetData* x, const Group& g, const QString& where, const Params& params,
            std::vector<std::pair<int, QVariant>>& out) {
    QStringList cols;
    for (int f : g.fields) cols << quoteName(x->fields[size_t(f)].column);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(cols.join(QLatin1String(", ")), quoteName(g.table), where);
    Statement st(x->conn.impl(), sql);
    st.bind(params);
    // A row that is not found adds nothing to `out`. After an insert the caller then falls back on
    // the values that were assigned.
    if (st.step() != SQLITE_ROW) return;
    for (size_t k = 0; k < g.fields.size(); ++k) out.push_back({g.fields[k], columnValue(st.get(), int(k))});
}

// Decides whether an assignment changes anything. Null equals null alone, and numbers of different
// types are compared by value, so 5 over 5.0 is no change; a number and a text always differ.
bool sameStored(const QVariant& a, const QVariant& b) {
    if (a.isValid() != b.isValid()) return false;
    if (!a.isValid()) return true;
    if (a.typeId() == b.typeId()) return a == b;
    if (isNumericVariant(a) && isNumericVariant(b)) return a.toDouble() == b.toDouble();
    return false;
}

} // namespace

void Escrita::update(Recordset& rs, const Chave& chave, std::source_location onde) {
    RecordsetData* x = need(rs.d);
    if (!x->editing) return;
    x->ensureGroups();
    Connection conn = x->conn;
    OrigemDaChamada origem(conn, onde, &chave);
    // Gathered here and put into the set after the commit, so a statement that fails halfway
    // through a join leaves the memory copy untouched.
    std::vector<std::pair<int, QVariant>> result;   // field -> value as now stored
    if (x->adding) {
        Transaction tx(conn, chave);
        // In a join each table with assigned fields gets a row of its own, in the order of the
        // FROM clause. The shared transaction makes it all of them or none.
        for (const Group& g : x->groups) {
            QStringList cols, marks;
            Params values;
            for (int f : g.fields) {
                auto it = x->pending.find(f);
                if (it == x->pending.end()) continue;
                cols << quoteName(x->fields[size_t(f)].column);
                marks << QStringLiteral("?");
                values << it->second;
            }
            // A new row with nothing assigned still gets a row of defaults
            // in the first table.
            if (cols.isEmpty() && !(x->pending.empty() && &g == &x->groups.front())) continue;
            if (cols.isEmpty())
                conn.execute(chave, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(g.table)), {}, onde);
            else
                conn.execute(chave, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(quoteName(g.table), cols.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
                             values, onde);
            // Read at once, before the next table's insert replaces it.
            qint64 rowid = conn.lastInsertId();
            // Read the row back: its new counter and the defaults.
            std::vector<std::pair<int, QVariant>> got;
            reread(x, g, QStringLiteral("rowid = ?"), {rowid}, got);
            if (got.empty()) {
                for (int f : g.fields) {
                    auto it = x->pending.find(f);
                    if (it != x->pending.end()) got.push_back({f, it->second});
                }
            }
            result.insert(result.end(), got.begin(), got.end());
        }
        tx.commit();
        // The new row goes to the end of the view and becomes current, whatever the sort or
        // filter; it takes its proper place when the view is next rebuilt.
        int row = x->appendRow();
        for (auto& [f, v] : result) x->setStored(row, f, v);
        x->view.push_back(row);
        x->viewPosValid = false;
        x->pos = int(x->view.size()) - 1;
    } else {
        int row = x->editRow;
        Transaction tx(conn, chave);
        for (const Group& g : x->groups) {
            QStringList sets;
            Params setValues, checkValues;
            QString checks;
            std::vector<int> changed;
            for (int f : g.fields) {
                auto it = x->pending.find(f);
                if (it == x->pending.end()) continue;
                QVariant old = x->stored(row, f);
                // A field assigned its old value is left out of the UPDATE, so what another
                // workstation stored there meanwhile is not overwritten.
                if (sameStored(old, it->second)) continue;
                changed.push_back(f);
                sets << quoteName(x->fields[size_t(f)].column) + QLatin1String(" = ?");
                setValues << it->second;
                // The field must still hold what was read, or another
                // workstation changed it meanwhile.
                checks += QLatin1String(" AND ") + quoteName(x->fields[size_t(f)].column) + QLatin1String(" IS ?");
                checkValues << old;
            }
            if (changed.empty()) continue;
            QString where;
            Params whereValues;
            // The old key finds the row to update and the new one finds it again afterwards, since
            // the edit may have changed the key itself.
            std::vector<QVariant> oldKey, newKey;
            if (g.keyed) {
                for (int kf : g.keyFields) {
                    oldKey.push_back(x->stored(row, kf));
                    auto it = x->pending.find(kf);
                    newKey.push_back(it != x->pending.end() ? it->second : x->stored(row, kf));
                }
                keyWhere(g, oldKey, where, whereValues);
            } else {
                qint64 rowid = locateByValues(x, g, row);
                where = QStringLiteral("rowid = ?");
                whereValues << rowid;
            }
            // The values follow the question marks in the text: SET, then the key, then the
            // checks. For Id 7 with Valor read as 10 and assigned 12 they are 12, 7, 10.
            Params all = setValues;
            all << whereValues << checkValues;
            int n = conn.execute(chave, QStringLiteral("UPDATE %1 SET %2 WHERE %3%4")
                                     .arg(quoteName(g.table), sets.join(QLatin1String(", ")), where, checks),
                                 all, onde);
            // No row touched means that it is gone or that a checked field no longer holds the
            // value read. The throw skips the commit and leaves the edit pending.
            if (n != 1) throw Error(SQLITE_NOTFOUND, kNotLocated, x->sql);
            if (g.keyed) {
                QString w;
                Params wv;
                keyWhere(g, newKey, w, wv);
                reread(x, g, w, wv, result);
            } else {
                reread(x, g, where, whereValues, result);
            }
        }
        tx.commit();
        for (auto& [f, v] : result) x->setStored(row, f, v);
    }
    // Reached after success alone, so a failed save can be tried again or cancelled.
    x->editing = x->adding = false;
    x->editRow = -1;
    x->pending.clear();
}

void Escrita::remove(Recordset& rs, const Chave& chave, std::source_location onde) {
    RecordsetData* x = need(rs.d);
    // A row not yet saved exists in memory only, so deleting it is the same as cancelling it.
    if (x->adding) { rs.CancelUpdate(); return; }
    OrigemDaChamada origem(x->conn, onde, &chave);
    int row = x->requireRow();
    x->editing = false;
    x->pending.clear();
    x->ensureGroups();
    const Group* g = x->primaryGroup();
    // Only one table of a join loses its row: the first whose whole key is in the set, or, when
    // there is none, the first in the FROM clause.
    if (!g && !x->groups.empty()) g = &x->groups.front();
    if (!g) throw Error(SQLITE_READONLY, QStringLiteral("O conjunto de registros não pode ser alterado"), x->sql);
    QString where;
    Params values;
    if (g->keyed) {
        std::vector<QVariant> key;
        // The key is taken from the stored cells, never from an edit; the pending values were
        // dropped above.
        for (int kf : g->keyFields) key.push_back(x->stored(row, kf));
        keyWhere(*g, key, where, values);
    } else {
        where = QStringLiteral("rowid = ?");
        values << locateByValues(x, *g, row);
    }
    Connection conn = x->conn;
    Transaction tx(conn, chave);
    int n = conn.execute(chave, QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteName(g->table), where), values, onde);
    if (n != 1) throw Error(SQLITE_NOTFOUND, kNotLocated, x->sql);
    tx.commit();
    // The row is flagged and its cells stay, so the indexes of the other rows, and the bookmarks
    // built on them, do not shift.
    x->deleted[size_t(row)] = 1;
    x->view.erase(x->view.begin() + x->pos);
    x->viewPosValid = false;
    // The erase has put the following row at `pos`, but the set reports no current row until a
    // move. This is what lets a loop that deletes and then calls MoveNext visit every row.
    x->afterDelete = true;
}

} // namespace orv::db
