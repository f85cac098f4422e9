// The standard sqlite3 shell on a data folder of the program. Without the
// program's comparison it refuses whatever needs ORV_NOCASE and leaves the
// file as it was; with the extension orvalta_sqlite.so it counts, finds,
// checks, writes and compacts as the program does, and the program then
// finds every row by its own lookups.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include "core/estado.h"
#include "platform/db/connection.h"
#include "registers/regras/companhias.h"
#include "registers/regras/produtos.h"
#include "support/sqlite3_padrao.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

// Codes whose order and equality differ between the program's comparison
// and SQLite's ASCII rules: accented capitals and small letters, a code
// that differs from another by its accents only.
const QStringList kCodigos = {
    QStringLiteral("AÇÃO-1"), QStringLiteral("ação-2"), QStringLiteral("acao-2"), QStringLiteral("Ágata"),
    QStringLiteral("bruno"),  QStringLiteral("Élio"),   QStringLiteral("ZÉ"),     QStringLiteral("çapa"),
    QStringLiteral("ÚLTIMO"), QStringLiteral("Ônix"),
};

// SQL the technician runs, each answering one line; the shell with the
// extension answers what the program's own connection answers.
const char* const kConsultas[] = {
    "SELECT count(*) FROM PRODUTOS",
    "SELECT count(*) FROM companhia",
    "SELECT count(DISTINCT VENDA) FROM VENDA",
    "SELECT group_concat(CODIGO, '|') FROM PRODUTOS WHERE CODIGO = 'ação-1'",
    "SELECT group_concat(Codigo, '|') FROM companhia WHERE Codigo = 'élio-c'",
    "SELECT group_concat(CODIGO, '|') FROM (SELECT CODIGO FROM PRODUTOS ORDER BY CODIGO)",
    "SELECT group_concat(CODIGO, '|') FROM (SELECT CODIGO FROM PRODUTOS WHERE CODIGO BETWEEN 'A' AND 'C' "
    "ORDER BY CODIGO)",
    "SELECT count(*) FROM PRODUTOS WHERE DESCRICAO LIKE '%ÇÃO%'",
    "SELECT group_concat(CODIGO, '|') FROM PRODUTOS WHERE sem_acento(CODIGO) = 'acao-2'",
    "SELECT upper(CODIGO) || lower(CODIGO) FROM PRODUTOS WHERE CODIGO = 'ônix'",
};

class ExtensaoSqlite : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        for (const QString& codigo : kCodigos) {
            c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES (?, ?)"),
                      {codigo, QStringLiteral("Produto ") + codigo});
            c.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao) VALUES (?, ?)"),
                      {codigo + QStringLiteral("-c"), QStringLiteral("Companhia ") + codigo});
        }
        c.execute(QStringLiteral("INSERT INTO VENDA (VENDA, PRODUTO) VALUES ('Nº1', 'ação-2'), ('nº1', 'Ágata'), "
                                 "('Nº2', 'Élio')"));
    }

    QString contas() const { return dataPath(QStringLiteral("contas.db")); }
    static QString extensao() { return QCoreApplication::applicationDirPath() + QStringLiteral("/orvalta_sqlite.so"); }

    QByteArray conteudo() const {
        QFile f(contas());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    static bool recusa(const test::SaidaSqlite3& s) {
        return s.status != 0 && s.saida.contains(QLatin1String("no such collation sequence: ORV_NOCASE"));
    }

    // The program finds every row by its own lookups, whatever the case of
    // the code typed.
    void programaAchaCadaLinha(const QStringList& codigos) {
        const db::Connection& c = g().conexao;
        for (const QString& codigo : codigos) {
            for (const QString& digitado : {codigo, codigo.toUpper(), codigo.toLower()}) {
                EXPECT_TRUE(registers::produto_com_codigo(c, digitado)) << digitado.toStdString();
                EXPECT_TRUE(registers::companhia_com_codigo(c, digitado + QStringLiteral("-C"))) << digitado.toStdString();
            }
        }
        EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
};

// One technician's session: first without the extension, then with it, and
// the plain shell once more on the file the extension wrote.
TEST_F(ExtensaoSqlite, OShellSoUsaAComparacaoDoProgramaComAExtensaoENuncaReordenaOArquivoSemEla) {
    ASSERT_TRUE(QFileInfo::exists(extensao())) << extensao().toStdString();

    // Without it: whatever needs the comparison is refused and the file
    // stays as it was.
    const QByteArray antes = conteudo();
    for (const char* sql : {"SELECT count(*) FROM PRODUTOS", "SELECT count(*) FROM companhia",
                            "SELECT count(DISTINCT VENDA) FROM VENDA",
                            "SELECT CODIGO FROM PRODUTOS WHERE CODIGO = 'ação-1'", "PRAGMA integrity_check",
                            "INSERT INTO PRODUTOS (CODIGO) VALUES ('ÊXITO')", "VACUUM", "REINDEX"}) {
        const test::SaidaSqlite3 s = test::sqlite3_padrao(contas(), QString::fromUtf8(sql));
        EXPECT_TRUE(recusa(s)) << sql << ": " << s.saida.toStdString();
    }
    EXPECT_EQ(conteudo(), antes);
    // What the plain shell still does: read every row, in full or by the
    // table alone.
    EXPECT_EQ(test::sqlite3_padrao(contas(), QStringLiteral("SELECT count(*) FROM PRODUTOS NOT INDEXED")).saida,
              QString::number(kCodigos.size()));
    EXPECT_EQ(test::sqlite3_padrao(contas(), QStringLiteral("SELECT COD_PROD FROM PRODUTOS NOT INDEXED "
                                                             "WHERE CODIGO = 'ÚLTIMO' COLLATE BINARY")).saida,
              g().conexao.scalar(QStringLiteral("SELECT COD_PROD FROM PRODUTOS WHERE CODIGO = 'último'")).toString());
    const test::SaidaSqlite3 dump = test::sqlite3_padrao(contas(), QStringLiteral(".dump PRODUTOS"));
    EXPECT_EQ(dump.status, 0);
    EXPECT_TRUE(dump.saida.contains(QStringLiteral("'ÚLTIMO'"))) << dump.saida.left(2000).toStdString();

    // With it: the same answers as the program's connection.
    for (const char* sql : kConsultas) {
        const QString programa = g().conexao.scalar(QString::fromUtf8(sql)).toString();
        const test::SaidaSqlite3 s = test::sqlite3_padrao(contas(), QString::fromUtf8(sql), extensao());
        EXPECT_EQ(s.status, 0) << sql << ": " << s.saida.toStdString();
        EXPECT_EQ(s.saida, programa) << sql;
    }
    // The indexes the program ordered are in the extension's order.
    EXPECT_EQ(test::sqlite3_padrao(contas(), QStringLiteral("PRAGMA integrity_check"), extensao()).saida,
              QStringLiteral("ok"));

    // A repair: one row written, the file compacted and its indexes rebuilt
    // by the shell; the program then finds every row by its own lookups.
    const test::SaidaSqlite3 escrita = test::sqlite3_padrao(
        contas(),
        QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES ('ÊXITO', 'Êxito');"
                       "INSERT INTO companhia (Codigo, Razao) VALUES ('êxito-c', 'Êxito');"
                       "VACUUM; REINDEX; PRAGMA integrity_check;"),
        extensao());
    EXPECT_EQ(escrita.status, 0) << escrita.saida.toStdString();
    EXPECT_EQ(escrita.saida, QStringLiteral("ok"));
    programaAchaCadaLinha(QStringList(kCodigos) << QStringLiteral("ÊXITO"));

    // The file still names the program's comparison: the plain shell keeps
    // refusing.
    EXPECT_TRUE(recusa(test::sqlite3_padrao(contas(), QStringLiteral("SELECT count(*) FROM PRODUTOS"))));
}

} // namespace
