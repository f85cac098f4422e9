#include "platform/db/schema.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/db/connection_p.h"
#include "platform/db/donos_p.h"

#ifndef ORVALTA_SOURCE_DIR
#define ORVALTA_SOURCE_DIR ""
#endif

namespace orv::db {
// The schema runner's key: it alone builds and rebuilds every table.
ORVALTA_CHAVE_DO_DONO(eEsquema);
} // namespace orv::db

namespace orv::db::schema {

namespace {
constexpr Chave kChaveEsquema = ChaveDoDono<dono::eEsquema>::chave();
} // namespace

namespace {

QString& overrideDir() {
    static QString d;
    return d;
}

struct Block {
    int version = 0;
    int line = 0;   // of its "-- versao N" line
    QString sql;
};

// Splits a script into its numbered blocks. Text before the first block may
// only be blank or comments.
QList<Block> readBlocks(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(SQLITE_CANTOPEN, QStringLiteral("Não foi possível ler o script %1").arg(file));
    const QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression marker(QStringLiteral(R"(^\s*--\s*versao\s+(\d+)\s*$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<Block> blocks;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        auto m = marker.match(line);
        if (m.hasMatch()) {
            Block b;
            b.version = m.captured(1).toInt();
            b.line = i + 1;
            if (!blocks.isEmpty() && b.version <= blocks.last().version)
                throw Error(SQLITE_ERROR, QStringLiteral("%1, linha %2: versão %3 fora de ordem")
                                              .arg(QFileInfo(file).fileName()).arg(i + 1).arg(b.version));
            blocks.append(b);
            continue;
        }
        if (blocks.isEmpty()) {
            QString t = line.trimmed();
            if (!t.isEmpty() && !t.startsWith(QLatin1String("--")))
                throw Error(SQLITE_ERROR, QStringLiteral("%1, linha %2: instrução antes da primeira linha \"-- versao N\"")
                                              .arg(QFileInfo(file).fileName()).arg(i + 1));
            continue;
        }
        blocks.last().sql += line + QLatin1Char('\n');
    }
    return blocks;
}

// SQLite's own NOCASE named as a collation, however quoted, with the blanks
// before it.
const QRegularExpression& noCase() {
    static const QRegularExpression re(QStringLiteral(R"(\s*\bCOLLATE\s+(?:"NOCASE"|'NOCASE'|`NOCASE`|\[NOCASE\]|NOCASE)(?![\w$]))"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// What follows the table's name in its stored definition ("CREATE TABLE
// name (...)"; SQLite keeps it so, without IF NOT EXISTS or the schema).
QString afterTableName(const QString& sql) {
    static const QRegularExpression start(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = start.match(sql);
    if (!m.hasMatch()) throw Error(SQLITE_ERROR, QStringLiteral("Definição de tabela não reconhecida"), sql);
    const qsizetype n = sql.size();
    qsizetype i = m.capturedEnd();
    for (;;) {
        if (i >= n) throw Error(SQLITE_ERROR, QStringLiteral("Definição de tabela não reconhecida"), sql);
        const QChar q = sql.at(i);
        if (q == u'"' || q == u'`' || q == u'\'' || q == u'[') {
            const QChar end = q == u'[' ? QChar(u']') : q;
            for (++i; i < n; ++i) {
                if (sql.at(i) != end) continue;
                if (end != u']' && i + 1 < n && sql.at(i + 1) == end) { ++i; continue; }   // a doubled quote
                ++i;
                break;
            }
        } else {
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == u'_' || sql.at(i) == u'$')) ++i;
        }
        qsizetype j = i;
        while (j < n && sql.at(j).isSpace()) ++j;
        if (j < n && sql.at(j) == u'.') {   // schema.table
            for (i = j + 1; i < n && sql.at(i).isSpace(); ++i) {}
            continue;
        }
        return sql.mid(i);
    }
}

struct SchemaObject {
    QString type, name, table, sql;
};

QList<SchemaObject> schemaObjects(Connection& c) {
    QList<SchemaObject> r;
    Recordset rs = c.open(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                         "WHERE sql IS NOT NULL ORDER BY rowid"));
    for (; !rs.Eof(); rs.MoveNext())
        r.append({rs.text(QStringLiteral("type")), rs.text(QStringLiteral("name")), rs.text(QStringLiteral("tbl_name")),
                  rs.text(QStringLiteral("sql"))});
    return r;
}

bool namesNoCase(const QList<SchemaObject>& objects) {
    for (const SchemaObject& o : objects)
        if (o.sql.contains(noCase())) return true;
    return false;
}

// A connection pragma set for a while and put back.
class PragmaFor {
public:
    PragmaFor(Connection& c, const char* name, int value) : m_c(c), m_name(QString::fromLatin1(name)) {
        m_before = c.scalar(QStringLiteral("PRAGMA ") + m_name).toInt();
        if (m_before != value) c.execute(kChaveEsquema, QStringLiteral("PRAGMA %1=%2").arg(m_name).arg(value));
    }
    ~PragmaFor() {
        try {
            m_c.execute(kChaveEsquema, QStringLiteral("PRAGMA %1=%2").arg(m_name).arg(m_before));
        } catch (...) {
            // Not reported: this runs as the conversion ends, often while
            // its own failure unwinds, and a second exception thrown from a
            // destructor would end the program. The connection then keeps
            // the value set for the conversion until it is closed.
        }
    }
    PragmaFor(const PragmaFor&) = delete;
    PragmaFor& operator=(const PragmaFor&) = delete;
    int before() const { return m_before; }

private:
    Connection& m_c;
    QString m_name;
    int m_before = 0;
};

// Rebuilds the objects that name NOCASE (SQLite's procedure for changing a
// table's definition: a new table with the new definition, the rows copied,
// the old one dropped, the new one renamed; indexes, views and triggers made
// again). Inside the caller's transaction.
int rebuildNoCase(Connection& c, const QList<SchemaObject>& objects, const QString& collation) {
    // BINARY is SQLite's default: the clause goes, as a new file has none.
    const QString to = collation.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0
                           ? QString()
                           : QStringLiteral(" COLLATE ") + collation;
    auto converted = [&](const QString& sql) { return QString(sql).replace(noCase(), to); };
    QSet<QString> tables;   // folded names of the tables rebuilt
    for (const SchemaObject& o : objects)
        if (o.type == QLatin1String("table") && !o.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) &&
            o.sql.contains(noCase()))
            tables.insert(o.name.toCaseFolded());
    auto rebuilt = [&](const QString& table) { return tables.contains(table.toCaseFolded()); };

    // Views and triggers go first and come back last, so that no rename
    // checks or rewrites them halfway.
    int n = 0;
    for (const SchemaObject& o : objects) {
        if (o.type == QLatin1String("view"))
            c.execute(kChaveEsquema, QStringLiteral("DROP VIEW IF EXISTS ") + quoteIdentifier(o.name));
        else if (o.type == QLatin1String("trigger"))
            c.execute(kChaveEsquema, QStringLiteral("DROP TRIGGER IF EXISTS ") + quoteIdentifier(o.name));
        else if (o.type == QLatin1String("index") && !rebuilt(o.table) && o.sql.contains(noCase()))
            c.execute(kChaveEsquema, QStringLiteral("DROP INDEX ") + quoteIdentifier(o.name));
    }
    const bool sequences = c.tableExists(QStringLiteral("sqlite_sequence"));
    const QString work = QStringLiteral("orv_conversao_colacao");
    for (const SchemaObject& o : objects) {
        if (o.type != QLatin1String("table") || !rebuilt(o.name)) continue;
        const QString name = quoteIdentifier(o.name);
        QStringList columns;
        {
            Recordset rs = c.open(QStringLiteral("SELECT name FROM pragma_table_xinfo(?) WHERE hidden = 0 ORDER BY cid"),
                                  {o.name});
            for (; !rs.Eof(); rs.MoveNext()) columns << quoteIdentifier(rs.text(QStringLiteral("name")));
        }
        const QVariant sequence =
            sequences ? c.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {o.name}) : QVariant();
        c.execute(kChaveEsquema, QStringLiteral("DROP TABLE IF EXISTS ") + work);
        c.execute(kChaveEsquema, QStringLiteral("CREATE TABLE ") + work + afterTableName(converted(o.sql)));
        const QString list = columns.join(QStringLiteral(", "));
        c.execute(kChaveEsquema, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(work, list, name));
        c.execute(kChaveEsquema, QStringLiteral("DROP TABLE ") + name);
        c.execute(kChaveEsquema, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(work, name));
        // The counter goes on from where it was, not from the highest row left.
        if (sequence.isValid()) {
            if (c.execute(kChaveEsquema,
                QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"), {sequence, o.name}) == 0)
                c.execute(kChaveEsquema,
                          QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {o.name, sequence});
        }
        ++n;
    }
    for (const SchemaObject& o : objects) {
        if (o.type == QLatin1String("index") && (rebuilt(o.table) || o.sql.contains(noCase()))) {
            c.execute(kChaveEsquema, converted(o.sql));
            ++n;
        }
    }
    for (const SchemaObject& o : objects)
        if (o.type == QLatin1String("view") || o.type == QLatin1String("trigger")) c.execute(kChaveEsquema,
                                                                                             converted(o.sql));
    return n;
}

} // namespace

int convertNoCase(Connection& c, const QString& collation) {
    if (!isSafeIdentifier(collation))
        throw Error(SQLITE_MISUSE, QStringLiteral("Nome de comparação de textos inválido: %1").arg(collation));
    // Every start passes here: a file already converted costs one read.
    if (!namesNoCase(schemaObjects(c))) return 0;
    if (c.inTransaction())
        throw Error(SQLITE_MISUSE, QStringLiteral("O banco de dados não pode ser convertido dentro de uma transação"));
    try {
        // Before the transaction (SQLite ignores foreign_keys inside one):
        // dropping a table must neither cascade to nor check the rows that
        // refer to it, and renaming the new one must not rewrite or check
        // other definitions.
        PragmaFor chaves(c, "foreign_keys", 0);
        PragmaFor renomeia(c, "legacy_alter_table", 1);
        Transaction tx(c, kChaveEsquema);
        // Read again under the write lock: another workstation may have
        // converted the file meanwhile.
        const QList<SchemaObject> objects = schemaObjects(c);
        if (!namesNoCase(objects)) {
            tx.commit();
            return 0;
        }
        const int n = rebuildNoCase(c, objects, collation);
        if (chaves.before() && c.scalar(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_check")).toInt() > 0)
            throw Error(SQLITE_CONSTRAINT, QStringLiteral("há registros ligados a outros que não existem"));
        tx.commit();
        return n;
    } catch (const Error& e) {
        throw Error(e.code(), QStringLiteral("Não foi possível converter o banco de dados %1 para a comparação de textos "
                                             "%2: %3").arg(QDir::toNativeSeparators(c.path()), collation, e.message()),
                    e.sql(), e.fromEngine());
    }
}

QString defaultDir() {
    if (!overrideDir().isEmpty()) return overrideDir();
    QString env = qEnvironmentVariable("ORVALTA_SCHEMA_DIR");
    if (!env.isEmpty()) return env;
    if (QCoreApplication::instance()) {
        QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/schema");
        if (QFileInfo(beside).isDir()) return beside;
    }
    return QStringLiteral(ORVALTA_SOURCE_DIR "/data/schema");
}

void setDefaultDir(const QString& dir) { overrideDir() = dir; }

namespace {

// The program's own scripts: beside the program, or in the checkout it was
// built from. Scripts of any other folder (another folder given, or set as
// the default) run with no owner's rights: their schema changes and their
// rows of the owners' tables are refused.
bool pasta_do_programa(const QString& dir) {
    const QString d = QFileInfo(dir).canonicalFilePath();
    if (d.isEmpty()) return false;
    QStringList proprias{QStringLiteral(ORVALTA_SOURCE_DIR "/data/schema")};
    if (QCoreApplication::instance()) proprias << QCoreApplication::applicationDirPath() + QStringLiteral("/schema");
    for (const QString& p : proprias)
        if (QFileInfo(p).canonicalFilePath() == d) return true;
    return false;
}

} // namespace

void apply(Connection& c, const QString& database, const QString& dir) {
    if (!isSafeIdentifier(database))
        throw Error(SQLITE_MISUSE, QStringLiteral("Nome de banco de dados inválido: %1").arg(database));
    const SemDono alheia(pasta_do_programa(dir) ? nullptr : c.impl());
    QDir folder(dir + QLatin1Char('/') + database);
    const QStringList files =
        folder.exists() ? folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name) : QStringList();
    QList<QList<Block>> scripts;
    bool textCollation = false;
    for (const QString& name : files) {
        scripts.append(readBlocks(folder.filePath(name)));
        for (const Block& b : scripts.last()) textCollation = textCollation || b.sql.contains(QLatin1String(kTextCollation));
    }
    // A file of an older version first gets what its scripts now declare:
    // the program's comparison by its own name, or (a file other programs
    // read) SQLite's plain one. Without scripts there is nothing to go by.
    if (!files.isEmpty())
        convertNoCase(c, textCollation ? QString::fromLatin1(kTextCollation) : QStringLiteral("BINARY"));
    c.execute(kChaveEsquema,
              QStringLiteral("CREATE TABLE IF NOT EXISTS versao_esquema (arquivo TEXT PRIMARY KEY, versao INTEGER)"));
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& name = files.at(i);
        const QList<Block>& blocks = scripts.at(i);
        const QString versaoSql = QStringLiteral("SELECT versao FROM versao_esquema WHERE arquivo = ?");
        int current = c.scalar(versaoSql, {name}).toInt();
        bool pendente = false;
        for (const Block& b : blocks) pendente = pendente || b.version > current;
        // Nothing newer: no write lock is taken (every login passes here).
        if (!pendente) continue;
        Transaction tx(c, kChaveEsquema);
        // Read again under the write lock: another workstation may have
        // applied the same blocks meanwhile.
        current = c.scalar(versaoSql, {name}).toInt();
        int last = current;
        for (const Block& b : blocks) {
            if (b.version <= current) continue;
            try {
                c.executeScript(kChaveEsquema, b.sql);
            } catch (const Error& e) {
                throw Error(e.code(), QStringLiteral("%1/%2, versão %3: %4").arg(database, name).arg(b.version).arg(e.message()), e.sql(),
                            e.fromEngine());
            }
            last = b.version;
        }
        if (last != current) {
            c.execute(kChaveEsquema, QStringLiteral("INSERT INTO versao_esquema (arquivo, versao) VALUES (?, ?) "
                                     "ON CONFLICT(arquivo) DO UPDATE SET versao = excluded.versao"),
                      {name, last});
        }
        tx.commit();
    }
}

Connection createOrUpgrade(const QString& folder, const QString& database, const QString& dir) {
    if (!isSafeIdentifier(database))
        throw Error(SQLITE_MISUSE, QStringLiteral("Nome de banco de dados inválido: %1").arg(database));
    Connection c = Connection::open(QDir(folder).filePath(database + QStringLiteral(".db")), true);
    apply(c, database, dir);
    return c;
}

} // namespace orv::db::schema
