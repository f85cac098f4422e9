#pragma once
// Inside the data layer: the one physical connection behind every handle on
// a database file, and the statement helpers the record set shares.
#include <sqlite3.h>
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QElapsedTimer>
#include <QVariant>
#include <list>
#include <memory>
#include <mutex>
#include <vector>
#include "platform/db/connection.h"

namespace orv::db {

// What the record set needs to know of a base table to write back to it.
struct TableKeyInfo {
    bool exists = false;
    QStringList columns;      // every column, in table order
    QStringList keyColumns;   // primary key columns, in key order
    bool rowidKey = false;    // a single INTEGER PRIMARY KEY (the counter)
};

struct RecordsetShape;   // recordset_p.h

struct ConnectionImpl : std::enable_shared_from_this<ConnectionImpl> {
    sqlite3* db = nullptr;
    QString path;             // canonical absolute path
    int depth = 0;            // transaction depth (0 = none)
    std::recursive_mutex mutex;

    // Prepared statements kept for reuse, most recent first, each with the
    // columns of the record sets opened on it (null until one is).
    struct Cached {
        QString text;     // as last asked for: the same text object is found by its address
        QByteArray sql;   // UTF-8
        sqlite3_stmt* stmt = nullptr;
        std::shared_ptr<const RecordsetShape> shape;
        std::vector<int> escreve;   // the protected tables it writes, the schema it changes (donos_p.h)
    };
    std::list<Cached> cache;
    static constexpr size_t kCacheSize = 48;

    // Waiting for other workstations' locks (see waitForLock in connection.cpp).
    QElapsedTimer waitClock;  // since the current statement found the file busy
    qint64 waitLimitMs = -1;  // this try's limit; -1: the process-wide write wait limit
    bool waitShown = false;   // the busy indicator is on

    // The owners of the tables (donos.h): the main data file's tables are
    // protected; the file of the call running now (never the data layer's);
    // the owners granted by each open transaction level and by the owner
    // scopes open; the tests' named scopes open.
    bool protegida = false;
    std::vector<int>* coleta = nullptr;   // filled by the authorizer while preparing
    int passos = 0;                        // inside sqlite3_step
    bool explicando = false;               // the statement stepping is an EXPLAIN: it writes nothing
    const char* origem = nullptr;
    unsigned linhaOrigem = 0;
    quint64 chave = 0;                     // the owners the running call's key names
    std::vector<quint64> concessoes;       // one per transaction level
    struct Escopo {
        quint64 donos;
        int tabela;   // a grid's concession: the one protected table, or -1
    };
    std::vector<Escopo> escopos;
    // The levels and scopes below these lend nothing (SuspendeConcessoes).
    size_t nivelSuspenso = 0;
    size_t escopoSuspenso = 0;
    int semDono = 0;            // a foreign script is running (SemDono)
    int recusaNoPasso = -1;     // what the authorizer refused inside a step (kNenhuma: nothing)

    QHash<QString, TableKeyInfo> keyInfo;   // by folded table name
    // The INSERT texts (insere.h) whose column names were found in their
    // table; kept, like keyInfo, for one schema version.
    QSet<QString> insercoesConferidas;
    int keyInfoSchemaVersion = -1;
    // The outermost transactions begun, counted; and the one in which the
    // schema version was last read for those texts (0: outside one).
    quint64 transacoes = 0;
    quint64 esquemaLidoNaTransacao = 0;

    ~ConnectionImpl();
    void closeDb();
    void check() const;                        // throws when closed

    // A statement ready to bind, from the cache when possible, in `entry`
    // with its texts and the record set columns kept with it. Give the entry
    // back with release() (the statement is reset and its bindings
    // cleared), with the shape to keep.
    sqlite3_stmt* prepare(const QString& sql, Cached& entry);
    void release(Cached&& entry);
    // sqlite3_step, then the busy indicator off if a wait turned it on.
    int step(sqlite3_stmt* stmt);
    // Turns the busy indicator on once (after a short wait), or off.
    void showWaiting();
    void endWaiting();
    static int waitForLock(void* impl, int count);   // the SQLite busy handler
    [[noreturn]] void fail(const QString& sql) const;
    [[noreturn]] void fail(int rc, const QString& sql) const;

    const TableKeyInfo& tableKeyInfo(const QString& table);
    // Reads the schema version; when it changed (a CREATE, ALTER or DROP,
    // or keyInfoSchemaVersion set to -1), forgets what was kept of the
    // tables.
    void followSchema();
};

// Detaches the main data file attached to itself under another name and
// throws Error (SQLITE_AUTH); nothing when it was not (after an ATTACH).
void confere_anexos(ConnectionImpl* c);

// Binds `params` to `stmt` (1-based, in order); throws on a count mismatch.
void bindParams(sqlite3_stmt* stmt, const Params& params, const QString& sql);
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v);
// The value of a result column as a QVariant (Null as an invalid QVariant).
QVariant columnValue(sqlite3_stmt* stmt, int col);

// RAII for a statement taken from ConnectionImpl::prepare.
class Statement {
public:
    Statement(ConnectionImpl* c, const QString& sql) : m_c(c), m_sql(sql), m_stmt(c->prepare(sql, m_entry)) {}
    ~Statement() { if (m_stmt) m_c->release(std::move(m_entry)); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    void bind(const Params& p) { bindParams(m_stmt, p, m_sql); }
    // SQLITE_ROW or SQLITE_DONE; throws on error.
    int step() {
        int rc = m_c->step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) m_c->fail(rc, m_sql);
        return rc;
    }
    const QString& sql() const { return m_sql; }
    // The statement attaches a database file.
    bool anexa() const;
    // The record set columns kept with the statement (null when none).
    const RecordsetShape* shape() const { return m_entry.shape.get(); }
    void setShape(std::shared_ptr<const RecordsetShape> shape) { m_entry.shape = std::move(shape); }
private:
    ConnectionImpl* m_c;
    QString m_sql;
    ConnectionImpl::Cached m_entry;   // before m_stmt: prepare() fills it
    sqlite3_stmt* m_stmt;
};

} // namespace orv::db
