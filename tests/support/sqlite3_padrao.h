#pragma once
// Database files as the versions before the program's text comparison had a
// name of its own wrote them, and the standard sqlite3 command line program
// that reads them from outside.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include "platform/db/connection_p.h"

namespace orv::test {

// A connection of its own to `arquivo` with the functions of the program
// and, when `nocase_do_programa`, the program's comparison under SQLite's
// name NOCASE, as the older versions registered it.
class ConexaoCrua {
public:
    explicit ConexaoCrua(const QString& arquivo, bool nocase_do_programa = true) {
        EXPECT_EQ(sqlite3_open_v2(arquivo.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        db::registerTextFunctions(m_db);
        if (nocase_do_programa) db::registerLegacyNoCase(m_db);
    }
    ~ConexaoCrua() { sqlite3_close_v2(m_db); }
    ConexaoCrua(const ConexaoCrua&) = delete;
    ConexaoCrua& operator=(const ConexaoCrua&) = delete;
    void executa(const QString& sql) {
        char* erro = nullptr;
        EXPECT_EQ(sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &erro), SQLITE_OK)
            << (erro ? erro : "") << " [" << sql.toStdString() << "]";
        sqlite3_free(erro);
    }

private:
    sqlite3* m_db = nullptr;
};

// Turns a file made by this version into the file the older versions made of
// the same scripts: every definition naming ORV_NOCASE names NOCASE, and the
// indexes are ordered by the program's comparison under that name.
inline void como_versao_anterior(const QString& arquivo) {
    {
        ConexaoCrua c(arquivo);
        c.executa(QStringLiteral("PRAGMA writable_schema=ON"));
        c.executa(QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'ORV_NOCASE', 'NOCASE') "
                                 "WHERE sql LIKE '%ORV_NOCASE%'"));
        c.executa(QStringLiteral("PRAGMA writable_schema=OFF"));
    }
    ConexaoCrua c(arquivo);
    c.executa(QStringLiteral("REINDEX"));
}

struct SaidaSqlite3 {
    int status = -1;
    QString saida;   // standard output and error together
};

// Runs the standard `sqlite3` program (scripts/install-deps installs it) on
// `arquivo` with one SQL text; with `extensao`, the shell loads that SQLite
// extension first (`-cmd ".load extensao"`), as a technician would.
inline SaidaSqlite3 sqlite3_padrao(const QString& arquivo, const QString& sql, const QString& extensao = {}) {
    SaidaSqlite3 r;
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    EXPECT_FALSE(programa.isEmpty()) << "o programa sqlite3 não está instalado (scripts/install-deps)";
    if (programa.isEmpty()) return r;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList argumentos{QStringLiteral("-batch")};
    if (!extensao.isEmpty()) argumentos << QStringLiteral("-cmd") << QStringLiteral(".load '%1'").arg(extensao);
    p.start(programa, argumentos << arquivo << sql);
    if (!p.waitForFinished(60000)) return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.saida = QString::fromUtf8(p.readAll()).trimmed();
    return r;
}

// What the standard sqlite3 answers to an integrity check of a file the
// program opened: "ok", or a clear refusal where the check needs the
// program's comparison. Empty when the answer is neither (a file it reads
// as broken).
inline QString integridade_padrao(const QString& arquivo) {
    const SaidaSqlite3 s = sqlite3_padrao(arquivo, QStringLiteral("PRAGMA integrity_check"));
    if (s.status == 0 && s.saida == QLatin1String("ok")) return s.saida;
    if (s.status != 0 && s.saida.contains(QLatin1String("no such collation sequence: ORV_NOCASE"))) return s.saida;
    ADD_FAILURE() << arquivo.toStdString() << ": " << s.saida.toStdString();
    return {};
}

} // namespace orv::test
