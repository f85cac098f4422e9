#pragma once
// A client-side snapshot of a query's rows, an ADO-style record set:
// field names compared case-insensitively (the first of equal names wins;
// alias-qualified names such as "T5.Codigo" reach the column of that table),
// a current row with EOF/BOF, bookmarks, Find, Filter and Sort, and editing
// (AddNew, field assignment, Update, Delete, CancelUpdate) written back to the
// base table of each field through that table's counter key, on the
// connection the set was opened on, inside the caller's transaction.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <source_location>
#include "platform/db/connection.h"

namespace orv::db {

// ADO data type codes, as the report data files need them.
enum AdoType {
    adEmpty = 0, adSmallInt = 2, adInteger = 3, adSingle = 4, adDouble = 5,
    adCurrency = 6, adDate = 7, adBoolean = 11, adDecimal = 14, adTinyInt = 16,
    adUnsignedTinyInt = 17, adBigInt = 20, adNumeric = 131, adDBDate = 133,
    adDBTimeStamp = 135, adVarChar = 200, adLongVarChar = 201,
    adVarWChar = 202, adLongVarWChar = 203, adLongVarBinary = 205
};

struct FieldInfo {
    QString name;        // as the query names it (alias or column)
    QString table;       // base table, empty for computed columns
    QString tableAlias;  // alias used in the query text, when one was found
    QString column;      // base column name
    QString declType;    // declared type in the schema ("TEXT(50)", "REAL", ...)
    int adoType = adVarWChar;
    int definedSize = 0; // characters for text, bytes for numbers
};

struct RecordsetData;

class Recordset {
public:
    using Bookmark = qint64;   // stable identity of a row within this set
    enum FindMode { Equal, Prefix };

    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    bool isOpen() const;
    void Close();
    QString sql() const;
    Params params() const;
    Connection connection() const;

    // Navigation over the visible rows (after Filter and Sort).
    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;
    int AbsolutePosition() const;          // 1-based; 0 when at EOF/BOF
    void setAbsolutePosition(int pos);
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(int n);
    Bookmark bookmark() const;
    bool setBookmark(Bookmark b);          // false when the row is gone

    // Fields.
    int fieldCount() const;
    const FieldInfo& fieldInfo(int i) const;
    int fieldIndex(const QString& name) const;   // -1 when unknown
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    QVariant value(int i) const;
    QVariant value(const QString& name) const;   // throws Error on unknown name
    QVariant operator()(const QString& name) const { return value(name); }
    QString text(const QString& name) const;     // "" for Null
    double number(const QString& name) const;    // 0 for Null / non-number
    qint64 integer(const QString& name) const;
    bool isNull(const QString& name) const;
    void setValue(const QString& name, const QVariant& v);
    void setValue(int i, const QVariant& v);

    // Searching, filtering and sorting (on the client side).
    // Find moves forward from the current row (inclusive) to the first row
    // whose field matches; answers false and leaves the set at EOF otherwise.
    bool Find(const QString& field, const QVariant& value, FindMode mode = Equal, bool fromStart = false);
    void setFilter(std::function<bool(const Recordset&)> keep);
    void setFilter(const QString& field, const QVariant& value, FindMode mode = Equal);
    void clearFilter();
    // "Campo1 ASC, Campo2 DESC"; empty restores query order.
    void Sort(const QString& ordem);

    // Runs the query again; keeps the current row by its key when possible.
    void Requery();
    // Reads the rows of `sql` (a query of the set's own columns: the next
    // page of the set's query) after the set's rows, under its filter and
    // sort; the current row and the bookmarks stay as they were (a set at
    // EOF stays there). Answers the rows read. Throws Error.
    int appendRows(const QString& sql, const Params& params);

    // Editing.
    // Part of the write face (escrita.h): a window's set is for showing.
    template <class E = Escrita>
    void AddNew() { E::addNew(*this); }
    // Writes the pending edit or new row with the caller's key (donos.h).
    template <class E = Escrita>
    void Update(const Chave& chave, std::source_location onde = std::source_location::current()) {
        E::update(*this, chave, onde);
    }
    template <class E = EscritaDeTeste>
    void Update(std::source_location onde = std::source_location::current()) { E::update(*this, onde); }
    void CancelUpdate();
    // Deletes the current row from its base table.
    template <class E = Escrita>
    void Delete(const Chave& chave, std::source_location onde = std::source_location::current()) {
        E::remove(*this, chave, onde);
    }
    template <class E = EscritaDeTeste>
    void Delete(std::source_location onde = std::source_location::current()) { E::remove(*this, onde); }
    bool editing() const; // an AddNew or field assignment is pending
    bool isNew() const;

    RecordsetData* data() const { return d.get(); }

private:
    friend class Connection;
    friend struct Escrita;
    std::unique_ptr<RecordsetData> d;
    const QVariant& cell(int row, int col) const;
};

} // namespace orv::db
