#pragma once
// Inside the record set: compact cell storage and the edit buffer.
//
// Cells are kept column by column of each row in two arrays: one tag byte
// (Null, integer, real, text, blob, or short text held in place) and one
// 8-byte slot (the number, the short text's bytes, or offset and length of
// the text in one shared UTF-8 arena). A QVariant is built only when a value
// is read.
#include <QHash>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#ifdef __linux__
#include <sys/mman.h>
#endif
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlparse.h"

struct sqlite3_stmt;

namespace orv::db {

// The text of a date ("dd/MM/yyyy"), a date-time (the date alone at
// midnight, else "dd/MM/yyyy HH:mm:ss") or a time ("HH:mm:ss") in `texto`;
// false for a value of any other type.
bool textoDataHora(const QVariant& v, QString& texto);

// A growable array of plain values. Large arrays (2 MB and more) live in
// their own memory mapping, on large pages where the system allows, and grow
// by remapping it, so their pages are moved rather than copied: the fetch of
// a large result stays close to the speed of reading it.
template <class T>
class PodBuffer {
    static_assert(std::is_trivially_copyable_v<T>);
public:
    PodBuffer() = default;
    ~PodBuffer() { release(m_data, m_cap * sizeof(T), m_mapped); }
    PodBuffer(const PodBuffer&) = delete;
    PodBuffer& operator=(const PodBuffer&) = delete;
    size_t size() const { return m_size; }
    size_t capacity() const { return m_cap; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T& operator[](size_t i) { return m_data[i]; }
    const T& operator[](size_t i) const { return m_data[i]; }
    void clear() { m_size = 0; }
    // Grows by n elements (left uninitialised); answers the first of them.
    T* grow(size_t n) {
        if (m_size + n > m_cap) reserve(std::max(m_size + n, m_cap < 256 ? size_t(256) : m_cap * 2));
        T* p = m_data + m_size;
        m_size += n;
        return p;
    }
    void append(const T* p, size_t n) { if (n) std::memcpy(grow(n), p, n * sizeof(T)); }
    void reserve(size_t cap) {
        if (cap <= m_cap) return;
        resize(cap);
    }
    // Gives back the unused tail when it is worth it.
    void shrink() {
        if (m_cap <= m_size + m_size / 16 + 64) return;
        if (m_size == 0) { release(m_data, m_cap * sizeof(T), m_mapped); m_data = nullptr; m_cap = 0; m_mapped = false; return; }
        resize(m_size);
    }
private:
    static constexpr size_t kMapFrom = size_t(2) << 20;
    static size_t pageRound(size_t b) { return (b + 4095) & ~size_t(4095); }
    static void release(void* p, size_t bytes, bool mapped) {
        if (!p) return;
#ifdef __linux__
        if (mapped) { munmap(p, pageRound(bytes)); return; }
#endif
        (void)bytes; (void)mapped;
        std::free(p);
    }
    void resize(size_t cap) {
        const size_t bytes = cap * sizeof(T);
#ifdef __linux__
        if (bytes >= kMapFrom || m_mapped) {
            void* p;
            if (m_mapped) {
                p = mremap(m_data, pageRound(m_cap * sizeof(T)), pageRound(bytes), MREMAP_MAYMOVE);
            } else {
                p = mmap(nullptr, pageRound(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                if (p != MAP_FAILED && m_data) {
                    std::memcpy(p, m_data, m_size * sizeof(T));
                    std::free(m_data);
                }
            }
            if (p == MAP_FAILED) throw std::bad_alloc();
            // Large pages: one fault per 2 MB instead of one per 4 KB.
            if (pageRound(bytes) >= (size_t(2) << 20)) madvise(p, pageRound(bytes), MADV_HUGEPAGE);
            m_data = static_cast<T*>(p);
            m_cap = pageRound(bytes) / sizeof(T);
            m_mapped = true;
            return;
        }
#endif
        void* p = std::realloc(m_data, bytes);
        if (!p) throw std::bad_alloc();
        m_data = static_cast<T*>(p);
        m_cap = cap;
    }
    T* m_data = nullptr;
    size_t m_size = 0;
    size_t m_cap = 0;
    bool m_mapped = false;
};

class Statement;

// What a query's text and the schema fix about its record sets: the fields
// described and named (a computed column's type still unknown: its values
// give it), the name map and the parsed statement. Kept with the prepared
// statement, so that a set opened again on the same text neither describes
// nor names its columns again; a statement that SQLite prepared again (the
// schema changed) describes them anew.
struct RecordsetShape {
    std::vector<FieldInfo> fields;
    QHash<QString, int> names;
    sqlparse::Select parsed;
    int reprepares = 0;   // the statement's SQLITE_STMTSTATUS_REPREPARE when described
};

struct RecordsetData {
    enum Tag : uint8_t { TNull = 0, TInt = 1, TReal = 2, TText = 3, TBlob = 4, TInline = 0x10 };

    Connection conn;
    QString sql;
    Params params;
    std::vector<FieldInfo> fields;
    QHash<QString, int> names;     // folded name -> field
    int ncols = 0;
    int nrows = 0;                 // physical rows, deleted ones included

    PodBuffer<uint8_t> tags;
    PodBuffer<quint64> cells;
    PodBuffer<char> arena;
    std::vector<uint8_t> deleted;  // per physical row
    std::vector<qint64> bookmarks; // empty: a row's bookmark is its index
    qint64 nextBookmark = 0;

    std::vector<int> view;         // visible rows, in order
    mutable std::vector<int> viewPos;   // physical row -> index in view, or -1
    mutable bool viewPosValid = false;
    int pos = 0;                   // index in view; -1 BOF, view.size() EOF
    bool afterDelete = false;      // the current row was just deleted
    int probeRow = -1;             // the row a filter is looking at

    std::function<bool(const Recordset&)> filter;
    struct SortKey { int field; bool desc; };
    std::vector<SortKey> sortKeys;

    // Edit buffer: field -> value as stored.
    bool editing = false;
    bool adding = false;
    int editRow = -1;
    int posBeforeAdd = 0;
    std::map<int, QVariant> pending;

    // Base tables of the fields, for writing back.
    struct Group {
        QString table;
        QString alias;
        std::vector<int> fields;
        std::vector<int> keyFields;   // fields holding the key, in key order
        QStringList keyColumns;
        bool keyed = false;
        bool rowidKey = false;
    };
    std::vector<Group> groups;
    bool groupsReady = false;
    sqlparse::Select parsed;

    mutable QVariant scratch;

    static std::unique_ptr<RecordsetData> load(const Connection& c, const QString& sql, const Params& params);

    // Storage.
    void fetch();
    // Reads the rows of `q` (the set's own columns): in place of the set's
    // rows, or after them with `append`. Answers the rows read.
    int fetchRows(const QString& q, const Params& p, bool append);
    // The fields, names and parsed statement, from the shape kept with the
    // statement (after its first step) or described anew and kept with it.
    void takeShape(Statement& st);
    void describeFields(sqlite3_stmt* stmt);
    void inferComputedTypes();
    void buildNames();
    int appendRow();
    uint8_t tag(int row, int col) const { return tags[size_t(row) * ncols + col]; }
    QVariant stored(int row, int col) const;            // as stored, Null invalid
    void setStored(int row, int col, const QVariant& v);
    bool textOf(int row, int col, const char*& p, int& n) const;   // text or blob bytes
    QVariant typed(int col, const QVariant& stored) const;
    int compareCells(int rowA, int rowB, int col) const;
    bool matches(int row, int col, const QVariant& value, Recordset::FindMode mode) const;
    qint64 memoryBytes() const;   // bytes held by the cells and indexes
    qint64 rawDataBytes() const;  // bytes of the values themselves

    // Rows and positions.
    int currentRow() const;
    int requireRow() const;       // throws when there is no current row
    qint64 bookmarkOf(int row) const { return bookmarks.empty() ? row : bookmarks[size_t(row)]; }
    int viewIndexOf(int row) const;
    void rebuildView(const Recordset& self);

    // Writing back.
    void ensureGroups();
    QString keyText(int row) const;   // the primary table's key, "" when none
    const Group* primaryGroup() const;
};

} // namespace orv::db
