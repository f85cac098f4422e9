#include "platform/db/schema.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#ifndef ORVALTA_SOURCE_DIR
#define ORVALTA_SOURCE_DIR ""
#endif

namespace orv::db::schema {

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

} // namespace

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

void apply(Connection& c, const QString& database, const QString& dir) {
    if (!isSafeIdentifier(database))
        throw Error(SQLITE_MISUSE, QStringLiteral("Nome de banco de dados inválido: %1").arg(database));
    c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS versao_esquema (arquivo TEXT PRIMARY KEY, versao INTEGER)"));
    QDir folder(dir + QLatin1Char('/') + database);
    if (!folder.exists()) return;
    const QStringList files = folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const QList<Block> blocks = readBlocks(folder.filePath(name));
        const QString versaoSql = QStringLiteral("SELECT versao FROM versao_esquema WHERE arquivo = ?");
        int current = c.scalar(versaoSql, {name}).toInt();
        bool pendente = false;
        for (const Block& b : blocks) pendente = pendente || b.version > current;
        // Nothing newer: no write lock is taken (every login passes here).
        if (!pendente) continue;
        Transaction tx(c);
        // Read again under the write lock: another workstation may have
        // applied the same blocks meanwhile.
        current = c.scalar(versaoSql, {name}).toInt();
        int last = current;
        for (const Block& b : blocks) {
            if (b.version <= current) continue;
            try {
                c.executeScript(b.sql);
            } catch (const Error& e) {
                throw Error(e.code(), QStringLiteral("%1/%2, versão %3: %4").arg(database, name).arg(b.version).arg(e.message()), e.sql(),
                            e.fromEngine());
            }
            last = b.version;
        }
        if (last != current) {
            c.execute(QStringLiteral("INSERT INTO versao_esquema (arquivo, versao) VALUES (?, ?) "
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
