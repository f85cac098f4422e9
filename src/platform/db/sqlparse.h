#pragma once
// A light reading of a SELECT's text: the tables of its FROM clause with their
// aliases, and the qualifier of each item of its select list. Enough for the
// record set to tell "T5.Codigo" from "T1.Codigo"; anything it cannot follow
// (CTEs, compound selects beyond the first) it simply leaves out.
#include <QList>
#include <QString>

namespace orv::db::sqlparse {

struct TableRef {
    QString table;   // empty for a sub-query
    QString alias;   // empty when none was given
};

struct SelectItem {
    enum Kind { Expr, Star, QualifiedStar } kind = Expr;
    QString qualifier;   // "T5" of "T5.Codigo" or "T5.*"
    QString column;      // "Codigo" of "T5.Codigo"
};

struct Select {
    QList<TableRef> from;
    QList<SelectItem> items;
    bool itemsOk = false;   // the select list was read completely
};

Select parse(const QString& sql);

} // namespace orv::db::sqlparse
