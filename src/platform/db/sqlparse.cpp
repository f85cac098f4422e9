/*
 * Breaks the text of a SELECT into tokens and walks them from left to right, collecting first the
 * items of the select list and then the tables of FROM. tokenize drops spaces and comments, parse
 * moves one index over the resulting list, and readItem judges the tokens between two commas.
 * Nothing is reported as an error: the walk stops where it can't go on and hands back what it has
 * gathered so far. No state is kept between calls.
 */
#include "platform/db/sqlparse.h"
#include <QSet>

namespace orv::db::sqlparse {
namespace {

// Only a Word can match a keyword, so a quoted name such as [Order] or "from" never ends a clause
// and can still serve as a table or alias.
struct Token {
    enum Kind { Word, Quoted, Punct, Literal } kind;
    QString text;   // identifiers without their quotes; punctuation as is
    bool is(const char* kw) const { return kind == Word && text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0; }
    bool punct(char c) const { return kind == Punct && text.size() == 1 && text.at(0) == QLatin1Char(c); }
    bool ident() const { return kind == Word || kind == Quoted; }
};

// Each branch leaves i past what it consumed, so the loop always advances. Text that ends inside a
// comment, string or quoted name is taken up to its end.
QList<Token> tokenize(const QString& s) {
    QList<Token> out;
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        QChar c = s.at(i);
        if (c.isSpace()) { ++i; continue; }
        if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            int e = int(s.indexOf(QLatin1String("*/"), i + 2));
            i = e < 0 ? n : e + 2;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            int j = i + 1;
            while (j < n) {
                if (s.at(j) == QLatin1Char('\'')) {
                    // A doubled quote stays inside the string: 'a''b' is one Literal, so commas,
                    // parentheses or keywords within it can't split an item.
                    if (j + 1 < n && s.at(j + 1) == QLatin1Char('\'')) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out.append({Token::Literal, s.mid(i, j - i + 1)});
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            QString name;
            while (j < n) {
                if (s.at(j) == close) {
                    // A doubled closing quote stands for one such character, so "a""b" gives the
                    // name a"b. A bracketed name has no such escape and ends at the first ].
                    if (close != QLatin1Char(']') && j + 1 < n && s.at(j + 1) == close) { name += close; j += 2; continue; }
                    break;
                }
                name += s.at(j++);
            }
            out.append({Token::Quoted, name});
            i = j + 1;
            continue;
        }
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            int j = i;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_') || s.at(j) == QLatin1Char('$'))) ++j;
            // A leading digit makes a Literal, which ident() refuses, so a number is never taken
            // for a column, table or alias.
            out.append({c.isDigit() ? Token::Literal : Token::Word, s.mid(i, j - i)});
            i = j;
            continue;
        }
        out.append({Token::Punct, QString(c)});
        ++i;
    }
    return out;
}

// UNION, EXCEPT and INTERSECT count as ends too, which is why only the first SELECT of a compound
// is read.
bool isClauseEnd(const Token& t) {
    static const char* kws[] = {"WHERE", "GROUP", "ORDER", "HAVING", "LIMIT", "UNION", "EXCEPT", "INTERSECT", "WINDOW", nullptr};
    for (const char** k = kws; *k; ++k) if (t.is(*k)) return true;
    return t.punct(';');
}

bool isJoinWord(const Token& t) {
    static const char* kws[] = {"JOIN", "INNER", "LEFT", "RIGHT", "OUTER", "CROSS", "NATURAL", "FULL", nullptr};
    for (const char** k = kws; *k; ++k) if (t.is(*k)) return true;
    return false;
}

// Words that can't be an alias when unquoted. In "FROM a LEFT JOIN b" this keeps LEFT from
// becoming the alias of a.
bool isReserved(const Token& t) {
    if (t.kind != Token::Word) return false;
    static const char* kws[] = {"ON", "USING", "AS", "INDEXED", "NOT", "SELECT", "FROM", nullptr};
    for (const char** k = kws; *k; ++k) if (t.is(*k)) return true;
    return isClauseEnd(t) || isJoinWord(t);
}

// Index just past the parenthesis that closes the one at `i`.
int skipParens(const QList<Token>& t, int i) {
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (t[i].punct('(')) ++depth;
        else if (t[i].punct(')') && --depth == 0) return i + 1;
    }
    // With no closing parenthesis the answer is the end of the list, so callers stop instead of
    // looping.
    return int(t.size());
}

// Reads the tokens from b up to, but not including, e. A plain column keeps its source name and
// its alias is dropped: "T5.Codigo AS x" gives T5 and Codigo. Everything else, such as "T1.a + 1"
// or COUNT(*), stays an Expr with empty names, so the item still holds its place in the list.
SelectItem readItem(const QList<Token>& t, int b, int e) {
    SelectItem it;
    int n = e - b;
    if (n == 1 && t[b].punct('*')) { it.kind = SelectItem::Star; return it; }
    if (n == 3 && t[b].ident() && t[b + 1].punct('.') && t[b + 2].punct('*')) {
        it.kind = SelectItem::QualifiedStar;
        it.qualifier = t[b].text;
        return it;
    }
    // q.col, q.col alias, q.col AS alias
    if (n >= 3 && t[b].ident() && t[b + 1].punct('.') && t[b + 2].ident()) {
        bool plain = n == 3 || (n == 4 && t[b + 3].ident() && !isReserved(t[b + 3]))
                     || (n == 5 && t[b + 3].is("AS") && t[b + 4].ident());
        if (plain) { it.qualifier = t[b].text; it.column = t[b + 2].text; }
    } else if (n >= 1 && t[b].ident() && !isReserved(t[b])) {
        bool plain = n == 1 || (n == 2 && t[b + 1].ident()) || (n == 3 && t[b + 1].is("AS") && t[b + 2].ident());
        if (plain) it.column = t[b].text;
    }
    return it;
}

} // namespace

Select parse(const QString& sql) {
    Select r;
    const QList<Token> t = tokenize(sql);
    int i = 0;
    while (i < t.size() && t[i].punct('(')) ++i;   // "(SELECT ...)"
    // A statement opening with another word, WITH for example, leaves here with itemsOk still
    // false.
    if (i >= t.size() || !t[i].is("SELECT")) return r;
    ++i;
    if (i < t.size() && (t[i].is("DISTINCT") || t[i].is("ALL"))) ++i;

    // The select list, up to FROM at the top level.
    int itemStart = i;
    bool sawFrom = false;
    for (; i < t.size(); ++i) {
        // Jumping over parentheses hides the commas and FROM of calls and sub-queries:
        // "COALESCE(a, b), c" gives two items. The -1 makes up for the loop's own ++i.
        if (t[i].punct('(')) { i = skipParens(t, i) - 1; continue; }
        if (t[i].punct(',')) { r.items.append(readItem(t, itemStart, i)); itemStart = i + 1; continue; }
        if (t[i].is("FROM") || isClauseEnd(t[i])) break;
    }
    if (i > itemStart) r.items.append(readItem(t, itemStart, i));
    r.itemsOk = true;
    // A SELECT without FROM is complete at this point: its items are valid and its table list is
    // empty.
    if (i >= t.size() || !t[i].is("FROM")) return r;
    sawFrom = true;
    ++i;

    // The FROM clause: table [AS] alias, separated by commas and joins,
    // possibly inside parentheses (nested joins).
    bool expectTable = true;
    // Counts the open parentheses that group joins. Clause words end the FROM only at depth 0.
    int depth = 0;
    while (sawFrom && i < t.size()) {
        const Token& k = t[i];
        if (depth == 0 && isClauseEnd(k)) break;
        if (k.punct('(')) {
            // A sub-query is skipped whole and recorded with an empty table name, so that its
            // alias still appears among the sources in its place.
            if (i + 1 < t.size() && t[i + 1].is("SELECT")) {
                i = skipParens(t, i);
                TableRef ref;
                if (i < t.size() && t[i].is("AS")) ++i;
                if (i < t.size() && t[i].ident() && !isReserved(t[i])) ref.alias = t[i++].text;
                r.from.append(ref);
                expectTable = false;
                continue;
            }
            ++depth;
            expectTable = true;
            ++i;
            continue;
        }
        if (k.punct(')')) {
            // This parenthesis was opened before the FROM, as in "(SELECT a FROM t)", so the
            // clause ends with it.
            if (--depth < 0) break;
            ++i;
            continue;
        }
        if (k.punct(',') || k.is("JOIN")) { expectTable = true; ++i; continue; }
        if (isJoinWord(k)) { ++i; continue; }
        if (k.is("ON") || k.is("USING")) {
            // Skip the join condition up to the next join, comma or a
            // parenthesis that closes the nested join.
            ++i;
            // Parentheses inside the condition are counted apart, so the comma in USING (a, b)
            // doesn't end it. A closing one at local 0 is left for the outer loop, which lowers
            // depth.
            int local = 0;
            while (i < t.size()) {
                if (t[i].punct('(')) ++local;
                else if (t[i].punct(')')) { if (local == 0) break; --local; }
                else if (local == 0 && (isJoinWord(t[i]) || t[i].punct(',') || (depth == 0 && isClauseEnd(t[i])))) break;
                ++i;
            }
            continue;
        }
        if (expectTable && k.ident()) {
            TableRef ref;
            ref.table = k.text;
            ++i;
            // The schema name is dropped: "main.Contas AS c" gives the table Contas with alias c.
            if (i + 1 < t.size() && t[i].punct('.') && t[i + 1].ident()) {   // schema.table
                ref.table = t[i + 1].text;
                i += 2;
            }
            if (i < t.size() && t[i].is("AS")) ++i;
            if (i < t.size() && t[i].ident() && !isReserved(t[i])) ref.alias = t[i++].text;
            r.from.append(ref);
            expectTable = false;
            continue;
        }
        // Tokens with no role here are passed over. After "a INDEXED BY idx" expectTable is false,
        // so idx isn't taken for a table.
        ++i;
    }
    return r;
}

} // namespace orv::db::sqlparse
