#include "platform/db/copiaonline.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "platform/db/connection.h"
#include "platform/db/connection_p.h"
#include "platform/db/escrita.h"

namespace orv::db {

namespace {

// A physical connection of its own for the file being copied (the copy's
// other side), closed on every path.
struct ConexaoCopia {
    sqlite3* db = nullptr;
    ConexaoCopia(const QString& arquivo, int flags) {
        const int rc = sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
            throw Error(rc & 0xFF, QStringLiteral("Não foi possível abrir o banco de dados %1: %2")
                                       .arg(QDir::toNativeSeparators(arquivo), msg));
        }
        sqlite3_busy_timeout(db, 2000);
    }
    ~ConexaoCopia() {
        if (db) sqlite3_close_v2(db);
    }
    ConexaoCopia(const ConexaoCopia&) = delete;
    ConexaoCopia& operator=(const ConexaoCopia&) = delete;
};

// Copies every page of `origem` into `destino` in one step: one shared lock
// on the source and one write transaction on the target for the whole copy.
// A busy source or target is waited for up to `espera_ms`.
void copia_paginas(sqlite3* destino, sqlite3* origem, int espera_ms, const QString& nome) {
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        sqlite3_backup* b = sqlite3_backup_init(destino, "main", origem, "main");
        if (!b)
            throw Error(sqlite3_errcode(destino) & 0xFF,
                        QStringLiteral("Não foi possível copiar o banco de dados %1: %2")
                            .arg(QDir::toNativeSeparators(nome), QString::fromUtf8(sqlite3_errmsg(destino))));
        const int passo = sqlite3_backup_step(b, -1);
        const int fim = sqlite3_backup_finish(b);
        if (passo == SQLITE_DONE && fim == SQLITE_OK) return;
        const int rc = passo == SQLITE_DONE ? fim : passo;
        if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED) {
            if (relogio.elapsed() < espera_ms) {
                QThread::msleep(25);
                continue;
            }
        }
        throw Error(rc & 0xFF, QStringLiteral("Não foi possível copiar o banco de dados %1: %2")
                                   .arg(QDir::toNativeSeparators(nome), QString::fromUtf8(sqlite3_errstr(rc))));
    }
}

} // namespace

void copia_online(const QString& origem, const QString& destino, int espera_ms) {
    if (!QFileInfo(origem).isFile())
        throw Error(SQLITE_CANTOPEN,
                    QStringLiteral("O arquivo de banco de dados não existe: %1").arg(QDir::toNativeSeparators(origem)));
    // Read-write, so that a journal left by a workstation that died is rolled
    // back before the snapshot is read.
    ConexaoCopia de(origem, SQLITE_OPEN_READWRITE);
    ConexaoCopia para(destino, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    copia_paginas(para.db, de.db, espera_ms, origem);
}

void copia_online(const QString& origem, Connection& destino, int espera_ms) {
    ConnectionImpl* c = destino.impl();
    if (!c || !c->db) throw Error(SQLITE_MISUSE, QStringLiteral("A conexão com o banco de dados não está aberta"));
    std::lock_guard lock(c->mutex);
    if (!sqlite3_get_autocommit(c->db))
        throw Error(SQLITE_MISUSE, QStringLiteral("O banco de dados não pode ser substituído dentro de uma transação"));
    ConexaoCopia de(origem, SQLITE_OPEN_READONLY);
    // The schema changes under the kept statements and table data.
    for (auto& s : c->cache) sqlite3_finalize(s.stmt);
    c->cache.clear();
    c->keyInfo.clear();
    c->keyInfoSchemaVersion = -1;
    // The connection's own wait for other workstations stays within the copy's.
    struct FimEspera {
        ConnectionImpl* c;
        ~FimEspera() { c->waitLimitMs = -1; c->endWaiting(); }
    } fim{c};
    c->waitLimitMs = espera_ms;
    copia_paginas(c->db, de.db, espera_ms, c->path);
}

bool verifica_integridade(const QString& arquivo, const QStringList& tabelas, QString* motivo) {
    auto falha = [&](const QString& m) {
        if (motivo) *motivo = m;
        return false;
    };
    if (!QFileInfo(arquivo).isFile()) return falha(QStringLiteral("arquivo inexistente"));
    QString erro;
    try {
        // The program's own connection: its collations decide the order the
        // check expects of the indexes. A copy made by an older version
        // declares NOCASE where it meant the program's comparison.
        Connection c = Connection::open(arquivo, false);
        registerLegacyNoCase(c.handle());
        const QString r = c.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (r.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0) {
            erro = r.isEmpty() ? QStringLiteral("verificação de integridade sem resposta") : r;
        } else {
            for (const QString& t : tabelas) {
                if (!c.tableExists(t)) {
                    erro = QStringLiteral("a tabela %1 não existe").arg(t);
                    break;
                }
            }
        }
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    Connection::closeFile(arquivo);
    return erro.isEmpty() ? true : falha(erro);
}

void compacta(Connection& c) {
    if (!c.isOpen()) throw Error(SQLITE_MISUSE, QStringLiteral("A conexão com o banco de dados não está aberta"));
    if (c.inTransaction())
        throw Error(SQLITE_MISUSE, QStringLiteral("O banco de dados não pode ser compactado dentro de uma transação"));
    c.execute(Chave::nenhuma(), QStringLiteral("VACUUM"));
}

} // namespace orv::db
