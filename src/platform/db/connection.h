#pragma once
// Connections to the SQLite database files of the data folder.
//
// Every handle on one database file in this process shares one physical
// SQLite connection (`conexao`, `conexao_aux`, the grid models): SQLite allows
// one writer at a time, so two physical connections in one process would
// deadlock as soon as one writes while the other holds a transaction.
// A nested begin() becomes a savepoint. Write transactions start with
// BEGIN IMMEDIATE. Every statement that finds the file locked by another
// workstation (reads and the opening as well as writes) waits for it up to
// the write wait limit (setWriteWaitLimit), then fails with SQLITE_BUSY.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <concepts>
#include <memory>
#include <source_location>
#include <stdexcept>
#include "platform/db/textfunctions.h"

struct sqlite3;

namespace orv::db {

class Recordset;
struct ConnectionImpl;
// The write face of the data layer: complete only in platform/db/escrita.h,
// which the rules libraries include and a window cannot (it stops the
// compile in a target of windows). Every member that changes rows, opens a
// transaction or reaches the engine's handle is a template over it, so that
// a window calling one does not compile: "incomplete type orv::db::Escrita".
// Each write takes first the caller's key (db::Chave, donos.h): a value
// only an owner's own code makes. The same members without a key are the
// tests' (tests/support/escrita_de_teste.h): a template over a type only
// that header completes, so a source of the program calling one does not
// compile either.
struct Escrita;
struct EscritaDeTeste;
class Chave;

using Params = QVariantList;

// A database error: the SQLite result code and a message, which is the
// engine's own (English) text when fromEngine() is true, the layer's
// Portuguese text otherwise.
class Error : public std::runtime_error {
public:
    Error(int code, const QString& message, const QString& sql = {}, bool fromEngine = false);
    int code() const { return m_code; }
    QString message() const { return m_message; }
    QString sql() const { return m_sql; }
    bool fromEngine() const { return m_fromEngine; }
private:
    int m_code;
    QString m_message;
    QString m_sql;
    bool m_fromEngine;
};

// The text to show a user for a database error. A failure of the engine
// gives a Portuguese text saying what happened and what to do (busy,
// read-only, disk full, damaged file, ...) and goes to the log (qWarning)
// with its code, the engine's text and the SQL; the layer's own errors give
// their message. Any other exception gives its what().
QString userMessage(const Error& e);
QString userMessage(const std::exception& e);
// The Portuguese text for an SQLite result code (primary or extended).
QString userMessageForCode(int code);

class Connection {
public:
    Connection();                       // not open
    ~Connection();
    Connection(const Connection&);
    Connection& operator=(const Connection&);

    // Opens (or joins) the one physical connection on `path`. Throws Error when
    // the file does not exist and `create` is false, or cannot be opened.
    static Connection openFile(const QString& path, bool create = false);
    // True when a transaction is in progress on any open database.
    static bool anyInTransaction();
    // The same, spelled Connection::open(path, create). `create` must be
    // given: with one argument, open(text) is the member below that opens a
    // record set (a static and a member open(QString) cannot both be called
    // with one argument), and c.open(sql, {}) must reach the member too.
    template <std::same_as<bool> B>
    static Connection open(const QString& path, B create) { return openFile(path, create); }

    // Closes the physical connection of `path` for every handle (backup and
    // restore). Handles that still point at it become closed.
    static void closeFile(const QString& path);
    static void closeAll();

    bool isOpen() const;
    void close();                       // this handle only
    QString path() const;

    // Transactions. begin() at depth 0 runs BEGIN IMMEDIATE; deeper it opens a
    // savepoint. commit()/rollback() end the innermost level. While other
    // workstations hold the file, BEGIN IMMEDIATE and COMMIT are tried again
    // with growing pauses until the write wait limit has passed (30 s unless
    // set), then throw Error SQLITE_BUSY: a begin that fails leaves no
    // transaction open, so nothing of the action is written.
    // `chave` is the key of the owner that opens the level: an owner's
    // transaction lets its tables be written while it is open (donos.h).
    template <class E = Escrita>
    void begin(const Chave& chave, std::source_location onde = std::source_location::current()) {
        E::begin(*this, chave, onde);
    }
    template <class E = EscritaDeTeste>
    void begin(std::source_location onde = std::source_location::current()) { E::begin(*this, onde); }
    template <class E = Escrita>
    void commit() { E::commit(*this); }
    template <class E = Escrita>
    void rollback() { E::rollback(*this); }
    int transactionDepth() const;
    // How long any statement waits for other workstations' locks before
    // failing with SQLITE_BUSY: reads and the opening as long as a save.
    static void setWriteWaitLimit(int ms);   // process-wide (tests shorten it)
    // Called with true when a statement has been waiting for a lock for a
    // moment (the windows show the busy pointer) and with false when the
    // wait ends, either way. Process-wide; null (the default) for none.
    static void setBusyIndicator(void (*indicator)(bool waiting));
    bool inTransaction() const { return transactionDepth() > 0; }

    // Runs one statement with bound parameters; answers the rows changed.
    // `chave` is the caller's key; `onde` (defaulted to the caller's place)
    // names where a refused write came from (donos.h).
    template <class E = Escrita>
    int execute(const Chave& chave, const QString& sql, const Params& params = {},
                std::source_location onde = std::source_location::current()) {
        return E::execute(*this, chave, sql, params, onde);
    }
    template <class E = EscritaDeTeste>
    int execute(const QString& sql, const Params& params = {},
                std::source_location onde = std::source_location::current()) {
        return E::execute(*this, sql, params, onde);
    }
    // Runs several statements without parameters (schema scripts).
    template <class E = Escrita>
    void executeScript(const Chave& chave, const QString& sql,
                       std::source_location onde = std::source_location::current()) {
        E::executeScript(*this, chave, sql, onde);
    }
    template <class E = EscritaDeTeste>
    void executeScript(const QString& sql, std::source_location onde = std::source_location::current()) {
        E::executeScript(*this, sql, onde);
    }
    // The read face: a record set, one value or one row. A statement run
    // through these that would write a table of the main data file is
    // refused, wherever it comes from.
    // Opens a client-side snapshot of the rows.
    Recordset open(const QString& sql, const Params& params = {}) const;
    // The first column of the first row, or an invalid QVariant.
    QVariant scalar(const QString& sql, const Params& params = {},
                    std::source_location onde = std::source_location::current()) const;
    // Every column of the first row, as the statement gives them (Null as an
    // invalid QVariant); empty when there is no row. For a read of one row
    // by its key, without the record set's snapshot.
    QVariantList row(const QString& sql, const Params& params = {},
                     std::source_location onde = std::source_location::current()) const;
    // Prepares `sql` without running it (kept with the prepared statements):
    // a name the database does not know throws Error, and no row is read.
    void prepare(const QString& sql) const;
    qint64 lastInsertId() const;
    bool tableExists(const QString& table) const;
    bool columnExists(const QString& table, const QString& column) const;

    // The engine's own handle, past every check of the layer.
    template <class E = Escrita>
    sqlite3* handle() const { return E::handle(*this); }
    ConnectionImpl* impl() const { return d.get(); }

private:
    friend struct Escrita;
    friend class Transaction;
    void rollbackLevel();
    explicit Connection(std::shared_ptr<ConnectionImpl> impl);
    std::shared_ptr<ConnectionImpl> d;
};

// Begins on construction; rolls back on destruction unless committed.
// Part of the write face: a window can neither open nor end one.
class Transaction {
public:
    template <class E = Escrita>
    Transaction(Connection& c, const Chave& chave, std::source_location onde = std::source_location::current())
        : m_c(c) {
        E::begin(m_c, chave, onde);
    }
    template <class E = EscritaDeTeste>
    explicit Transaction(Connection& c, std::source_location onde = std::source_location::current()) : m_c(c) {
        E::begin(m_c, onde);
    }
    // A destructor must not throw: a rollback that fails here is dropped, the
    // error that left the scope is the one the caller sees, and SQLite undoes
    // an open transaction when its connection closes.
    ~Transaction() { if (!m_done) { try { m_c.rollbackLevel(); } catch (...) {} } }
    template <class E = Escrita>
    void commit() { E::commit(m_c); m_done = true; }
    template <class E = Escrita>
    void rollback() { E::rollback(m_c); m_done = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
private:
    Connection& m_c;
    bool m_done = false;
};

// Quotes a table or column name as an SQL identifier. Only names made of
// letters, digits and underscores are accepted (user work tables are named
// after login names); anything else throws Error.
QString quoteIdentifier(const QString& name);
bool isSafeIdentifier(const QString& name);

// Values as stored: dates as ISO text, yes/no as -1/0.
QVariant toStorage(const QVariant& v);

// The reader of yes/no values: true only for -1 (a number or numeric text);
// 0, null, other numbers and other texts are false.
bool sim(const QVariant& v);
// The one reader that also takes 1 as true: the main menu's users item
// reading ADMINISTRADOR. Use sim() everywhere else.
bool sim_ou_um(const QVariant& v);

} // namespace orv::db
