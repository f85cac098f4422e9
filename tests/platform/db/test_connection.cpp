#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <chrono>
#include <thread>
#include "dbtest.h"
#include "platform/db/textcompare.h"
#include "support/escrita_de_teste.h"

namespace orv::db::test {

using ConnectionTest = DbTest;

TEST_F(ConnectionTest, OpenRefusesMissingFileUnlessCreating) {
    QString missing = path(QStringLiteral("nao_existe.db"));
    try {
        Connection::open(missing, false);
        FAIL() << "opened a missing file";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), SQLITE_CANTOPEN);
    }
    EXPECT_FALSE(QFile::exists(missing));

    // A file that is not a database is refused at once.
    QFile junk(path(QStringLiteral("lixo.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_THROW(Connection::openFile(junk.fileName()), Error);
}

TEST_F(ConnectionTest, EveryHandleSharesOnePhysicalConnection) {
    // Another spelling of the same file still reaches the same connection.
    QString other = tmp.path() + QStringLiteral("/./sub/../teste.db");
    QDir(tmp.path()).mkdir(QStringLiteral("sub"));
    Connection aux = Connection::openFile(other);
    EXPECT_EQ(aux.handle(), c.handle());
    EXPECT_EQ(aux.path(), c.path());
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));

    // Closing one handle leaves the others working.
    Connection third = Connection::openFile(path());
    third.close();
    EXPECT_FALSE(third.isOpen());
    EXPECT_TRUE(c.isOpen());

    // Closing the file closes every handle; opening again gives a new one.
    Connection::closeFile(path());
    EXPECT_FALSE(c.isOpen());
    EXPECT_FALSE(aux.isOpen());
    EXPECT_THROW(c.execute(QStringLiteral("SELECT 1")), Error);
    Connection again = Connection::openFile(path());
    EXPECT_TRUE(again.isOpen());
}

TEST_F(ConnectionTest, SavepointsNestAndRollBackTheInnermostLevel) {
    c.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)"));
    c.begin();
    EXPECT_EQ(c.transactionDepth(), 1);
    c.execute(QStringLiteral("INSERT INTO t (v) VALUES ('a')"));
    c.begin();
    c.execute(QStringLiteral("INSERT INTO t (v) VALUES ('b')"));
    {
        Transaction inner(c);   // depth 3, rolled back when left uncommitted
        c.execute(QStringLiteral("INSERT INTO t (v) VALUES ('c')"));
        EXPECT_EQ(c.transactionDepth(), 3);
    }
    EXPECT_EQ(c.transactionDepth(), 2);
    c.rollback();   // drops 'b'
    c.begin();
    c.execute(QStringLiteral("INSERT INTO t (v) VALUES ('d')"));
    c.commit();
    c.commit();
    EXPECT_EQ(c.transactionDepth(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT group_concat(v, '') FROM (SELECT v FROM t ORDER BY id)")).toString(),
              QStringLiteral("ad"));
    EXPECT_THROW(c.commit(), Error);
    EXPECT_THROW(c.rollback(), Error);
}

TEST_F(ConnectionTest, SecondHandleWritesInsideTheOpenTransaction) {
    c.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v INTEGER)"));
    Connection aux = Connection::openFile(path());
    c.begin();
    c.execute(QStringLiteral("INSERT INTO t (v) VALUES (1)"));
    // Would wait on its own lock (and time out) with a second physical connection.
    EXPECT_EQ(aux.execute(QStringLiteral("INSERT INTO t (v) VALUES (2)")), 1);
    EXPECT_EQ(aux.transactionDepth(), 1);
    c.rollback();
    EXPECT_EQ(aux.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
}

// Another workstation: a second physical connection on the same file.
class OutraEstacao {
public:
    explicit OutraEstacao(const QString& arquivo) { sqlite3_open_v2(arquivo.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr); }
    ~OutraEstacao() { espera(); sqlite3_close_v2(m_db); }
    int exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    // Runs `sql` after `ms` milliseconds on a thread of its own.
    void depois(int ms, const char* sql) {
        m_thread = std::thread([this, ms, sql] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            exec(sql);
        });
    }
    void espera() { if (m_thread.joinable()) m_thread.join(); }
private:
    sqlite3* m_db = nullptr;
    std::thread m_thread;
};

struct LimiteDeEspera {
    explicit LimiteDeEspera(int ms) { Connection::setWriteWaitLimit(ms); }
    ~LimiteDeEspera() { Connection::setWriteWaitLimit(30000); }
};

// SQLite's own wait (the busy timeout, shortened here) gives up long before
// the other workstation lets go: begin and commit keep trying within the
// longer limit, and the busy timeout is left as it was.
TEST_F(ConnectionTest, WritesWaitForAnotherWorkstationWithinTheLimit) {
    c.execute(QStringLiteral("CREATE TABLE t (v INTEGER)"));
    sqlite3_busy_timeout(c.handle(), 50);
    LimiteDeEspera limite(20000);
    OutraEstacao outra(path());

    // Holding the write lock, BEGIN IMMEDIATE waits for it; reading, the
    // commit waits for the reader to finish.
    for (const char* trava : {"BEGIN IMMEDIATE", "BEGIN; SELECT count(*) FROM t;"}) {
        ASSERT_EQ(outra.exec(trava), SQLITE_OK);
        outra.depois(500, "COMMIT");
        Transaction t(c);
        c.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        t.commit();
        outra.espera();
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 50);
}

// A list's count walks an index of every row of its table: at a size over
// SQLite's own 2 MiB of cache (about 4 MB of entries here) it drove out the
// pages of the list's page, which the next reading (a heading click, the
// same page again) then read from the file once more.
TEST_F(ConnectionTest, CountOfALargeListKeepsItsPageInTheCache) {
    c.execute(QStringLiteral("CREATE TABLE p (id INTEGER PRIMARY KEY, d TEXT)"));
    c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                             "INSERT INTO p (d) SELECT printf('%07d %s', (i * 7919) % 60000, hex(zeroblob(24))) FROM n"));
    c.execute(QStringLiteral("CREATE INDEX p_d ON p (d)"));
    const QString pagina = QStringLiteral("SELECT * FROM p ORDER BY d, id LIMIT 100");
    auto faltas = [&] {
        int atual = 0, maximo = 0;
        sqlite3_db_status(c.handle(), SQLITE_DBSTATUS_CACHE_MISS, &atual, &maximo, 0);
        return atual;
    };
    c.open(pagina);
    ASSERT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM p")).toInt(), 60000);
    const int antes = faltas();
    EXPECT_EQ(c.open(pagina).RecordCount(), 100);
    EXPECT_EQ(faltas(), antes);
}

// A lock that is never let go within the limit: the action fails with
// SQLITE_BUSY before writing anything, and the connection works afterwards.
TEST_F(ConnectionTest, ActionThatCannotStartWritesNothing) {
    c.execute(QStringLiteral("CREATE TABLE t (v INTEGER)"));
    sqlite3_busy_timeout(c.handle(), 50);
    LimiteDeEspera limite(300);
    OutraEstacao outra(path());
    auto acao = [&] {
        Transaction t(c);
        c.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        c.execute(QStringLiteral("INSERT INTO t VALUES (2)"));
        t.commit();
    };
    ASSERT_EQ(outra.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    try {
        acao();
        FAIL() << "began while another workstation held the write lock";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), SQLITE_BUSY);
    }
    EXPECT_EQ(c.transactionDepth(), 0);
    ASSERT_EQ(outra.exec("ROLLBACK"), SQLITE_OK);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
    acao();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
}

// Another workstation saving for longer than SQLite's usual waits: a read
// and the opening of a database wait for it as long as a save would.
TEST_F(ConnectionTest, ReadsAndOpeningWaitForALongSaveWithinTheLimit) {
    c.execute(QStringLiteral("CREATE TABLE t (v INTEGER)"));
    c.execute(QStringLiteral("INSERT INTO t VALUES (7)"));
    const QString outro = path(QStringLiteral("outro.db"));
    Connection::openFile(outro, true).execute(QStringLiteral("CREATE TABLE u (v INTEGER)"));
    Connection::closeFile(outro);

    OutraEstacao lendo(path()), abrindo(outro);
    ASSERT_EQ(lendo.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    ASSERT_EQ(abrindo.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    lendo.depois(8600, "COMMIT");
    abrindo.depois(8600, "COMMIT");
    bool aberto = false;
    std::thread abre([&] {
        try {
            Connection::openFile(outro);
            aberto = true;
        } catch (const Error&) {}
    });
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT v FROM t")).toInt(), 7);
    abre.join();
    EXPECT_TRUE(aberto);
}

namespace {
std::vector<bool> s_indicacoes;
void anota_indicacao(bool esperando) { s_indicacoes.push_back(esperando); }
} // namespace

// Past the limit a read and the opening fail as a save does (SQLITE_BUSY,
// the same message), and the busy indicator is on during the wait only.
TEST_F(ConnectionTest, ReadThatCannotWaitLongerFailsLikeASave) {
    c.execute(QStringLiteral("CREATE TABLE t (v INTEGER)"));
    const QString outro = path(QStringLiteral("outro.db"));
    Connection::openFile(outro, true).execute(QStringLiteral("CREATE TABLE u (v INTEGER)"));
    Connection::closeFile(outro);
    LimiteDeEspera limite(700);
    s_indicacoes.clear();
    Connection::setBusyIndicator(&anota_indicacao);
    struct Desliga { ~Desliga() { Connection::setBusyIndicator(nullptr); } } desliga;

    OutraEstacao lendo(path()), abrindo(outro);
    ASSERT_EQ(lendo.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    ASSERT_EQ(abrindo.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    QString mensagem_leitura;
    try {
        c.scalar(QStringLiteral("SELECT count(*) FROM t"));
        ADD_FAILURE() << "read while another workstation held the file";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), SQLITE_BUSY);
        mensagem_leitura = userMessage(e);
    }
    EXPECT_EQ(s_indicacoes, (std::vector<bool>{true, false}));
    try {
        Connection::openFile(outro);
        ADD_FAILURE() << "opened while another workstation held the file";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), SQLITE_BUSY);
        EXPECT_EQ(userMessage(e), mensagem_leitura);
    }
    try {
        Transaction t(c);
        ADD_FAILURE() << "began while another workstation held the file";
    } catch (const Error& e) {
        EXPECT_EQ(userMessage(e), mensagem_leitura);
    }
    EXPECT_EQ(mensagem_leitura, userMessageForCode(SQLITE_BUSY));
    ASSERT_EQ(lendo.exec("COMMIT"), SQLITE_OK);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
    EXPECT_EQ(s_indicacoes.size() % 2, 0u);
    EXPECT_FALSE(s_indicacoes.back());
}

TEST_F(ConnectionTest, BindsValuesInTheirStoredForms) {
    c.execute(QStringLiteral("CREATE TABLE t (d DATE, dt DATETIME, b YESNO, n INTEGER, r REAL, s TEXT, x BLOB, z TEXT)"));
    c.execute(QStringLiteral("INSERT INTO t VALUES (?,?,?,?,?,?,?,?)"),
              {QDate(2024, 3, 15), QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5)), true, 42, 2.5,
               QStringLiteral("João"), QByteArray("\x00\x01", 2), QVariant()});
    Recordset rs = c.open(QStringLiteral("SELECT typeof(d), d, dt, b, n, r, s, x, z, typeof(z) FROM t"));
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("text"));
    EXPECT_EQ(rs.value(QStringLiteral("d")).toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT d || '|' || dt FROM t")).toString(),
              QStringLiteral("2024-03-15|2024-03-15 10:30:05"));
    EXPECT_EQ(rs.value(QStringLiteral("dt")).toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5)));
    EXPECT_EQ(rs.integer(QStringLiteral("b")), -1);
    EXPECT_TRUE(rs.value(QStringLiteral("b")).toBool());
    EXPECT_EQ(rs.integer(QStringLiteral("n")), 42);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("r")), 2.5);
    EXPECT_EQ(rs.text(QStringLiteral("s")), QStringLiteral("João"));
    EXPECT_EQ(rs.value(QStringLiteral("x")).toByteArray(), QByteArray("\x00\x01", 2));
    EXPECT_TRUE(rs.isNull(QStringLiteral("z")));
    EXPECT_EQ(rs.value(9).toString(), QStringLiteral("null"));

    // c.open(sql, {}) reaches the record set, not the static opener.
    Recordset none = c.open(QStringLiteral("SELECT * FROM t WHERE n = 0"), {});
    EXPECT_TRUE(none.Eof());
    EXPECT_THROW(c.execute(QStringLiteral("INSERT INTO t (n) VALUES (?)"), {}), Error);
    EXPECT_THROW(c.execute(QStringLiteral("SELECT 1; SELECT 2")), Error);
}

// Dates and times are stored as the text their formats give, whatever the
// way they are written (an invalid one as Null), and texts as typed, an
// empty one as an empty text.
TEST_F(ConnectionTest, DatesTimesAndTextsStoredAsTheirText) {
    c.execute(QStringLiteral("CREATE TABLE h (v)"));
    const QVariant casos[] = {QDate(2026, 3, 1),  QDate(33, 1, 9),    QDate(9999, 12, 31),    QDate(12026, 3, 1),
                              QDate(-44, 3, 15),  QDate(),            QTime(9, 5, 7),         QTime(0, 0),
                              QTime(23, 59, 59, 999), QTime(),        QStringLiteral("Prego 18x27"),
                              QString(),          QStringLiteral(""), QStringLiteral("Cédula nº 5 — ação"),
                              QString(QStringLiteral("a\0b"))};
    for (const QVariant& v : casos) {
        QVariant esperado = v;
        if (v.typeId() == QMetaType::QDate)
            esperado = v.toDate().isValid() ? QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
        else if (v.typeId() == QMetaType::QTime)
            esperado = v.toTime().isValid() ? QVariant(v.toTime().toString(QStringLiteral("HH:mm:ss"))) : QVariant();
        SCOPED_TRACE(esperado.toString().toStdString());
        c.execute(QStringLiteral("DELETE FROM h"));
        c.execute(QStringLiteral("INSERT INTO h VALUES (?)"), {v});
        const QVariant gravado = c.scalar(QStringLiteral("SELECT v FROM h"));
        EXPECT_EQ(gravado.isNull(), !esperado.isValid());
        EXPECT_EQ(gravado.toString(), esperado.toString());
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT length(CAST(v AS BLOB)) FROM h")).toInt(),
                  esperado.toString().toUtf8().size());
        EXPECT_EQ(toStorage(v).toString(), esperado.toString());
    }
}

TEST_F(ConnectionTest, ErrorsCarryCodeMessageAndSql) {
    c.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT UNIQUE)"));
    c.execute(QStringLiteral("INSERT INTO t (v) VALUES ('a')"));
    try {
        c.execute(QStringLiteral("INSERT INTO t (v) VALUES (?)"), {QStringLiteral("a")});
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
        EXPECT_TRUE(e.message().contains(QStringLiteral("UNIQUE")));
        EXPECT_EQ(e.sql(), QStringLiteral("INSERT INTO t (v) VALUES (?)"));
    }
    EXPECT_THROW(c.executeScript(QStringLiteral("CREATE TABLE u (a); INSERT INTO nada VALUES (1);")), Error);
    EXPECT_TRUE(c.tableExists(QStringLiteral("U")));
    EXPECT_TRUE(c.columnExists(QStringLiteral("t"), QStringLiteral("V")));
    EXPECT_FALSE(c.columnExists(QStringLiteral("t"), QStringLiteral("w")));
    EXPECT_FALSE(c.tableExists(QStringLiteral("nada")));
    c.execute(QStringLiteral("INSERT INTO t (v) VALUES ('b')"));
    EXPECT_EQ(c.lastInsertId(), 2);
}

// What a user reads for each kind of engine failure: Portuguese, saying
// what to do, never the engine's English text.
TEST(UserMessage, EngineCodesGivePortugueseAdvice) {
    const struct { int code; const char* contem; } casos[] = {
        {SQLITE_BUSY, "ocupado por outra estação"},
        {SQLITE_LOCKED, "ocupado por outra estação"},
        {SQLITE_BUSY_TIMEOUT, "Aguarde alguns instantes"},   // extended codes too
        {SQLITE_READONLY, "só pode ser lido"},
        {SQLITE_READONLY_DBMOVED, "permissão para gravar"},
        {SQLITE_FULL, "Libere espaço no disco"},
        {SQLITE_CORRUPT, "restaure a última cópia de segurança"},
        {SQLITE_NOTADB, "está danificado"},
        {SQLITE_IOERR_WRITE, "Verifique o disco"},
        {SQLITE_CANTOPEN, "Verifique se a pasta de dados"},
        {SQLITE_CONSTRAINT, "Confira os dados"},
        {SQLITE_ERROR, "(código 1)"},
    };
    for (const auto& c : casos) {
        const QString m = userMessageForCode(c.code);
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.contem))) << c.code << " " << m.toStdString();
    }
}

// A real engine failure is shown in Portuguese while its code, English text
// and SQL go to the log; the layer's own messages pass unchanged.
TEST_F(ConnectionTest, EngineErrorsReachTheUserInPortugueseAndTheLogInFull) {
    static QStringList log;
    log.clear();
    const QtMessageHandler antes = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { log << m; });
    c.execute(QStringLiteral("CREATE TABLE t (v TEXT UNIQUE)"));
    c.execute(QStringLiteral("INSERT INTO t VALUES ('a')"));
    c.execute(QStringLiteral("PRAGMA query_only = 1"));
    QString mensagem;
    try {
        c.execute(QStringLiteral("INSERT INTO t VALUES ('b')"));
    } catch (const std::exception& e) {
        mensagem = userMessage(e);
    }
    c.execute(QStringLiteral("PRAGMA query_only = 0"));
    EXPECT_EQ(mensagem, userMessageForCode(SQLITE_READONLY));
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("readonly"))) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("(8)")) || log[0].contains(QStringLiteral(" 8:"))) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("INSERT INTO t VALUES ('b')")));

    // The commonest SQL errors name what is missing, in Portuguese.
    try {
        c.open(QStringLiteral("SELECT nada FROM t"));
    } catch (const Error& e) {
        mensagem = userMessage(e);
    }
    EXPECT_TRUE(mensagem.contains(QStringLiteral("a coluna nada não existe"))) << mensagem.toStdString();

    const Error propria(SQLITE_MISUSE, QStringLiteral("A conexão com o banco de dados está fechada"));
    EXPECT_EQ(userMessage(propria), propria.message());
    EXPECT_EQ(userMessage(std::runtime_error("outro")), QStringLiteral("outro"));
    qInstallMessageHandler(antes);
}

// Case is ignored, accented letters included; accents are not.
TEST_F(ConnectionTest, TextComparesWithoutCaseKeepingAccents) {
    c.executeScript(QStringLiteral(
        "CREATE TABLE s (id INTEGER PRIMARY KEY, nome TEXT COLLATE ORV_NOCASE);"
        "INSERT INTO s (nome) VALUES ('NÃO APROVADO'), ('nao aprovado'), ('JOÃO'), ('Bruno'), ('Ágata'), ('zélia'), ('abel');"));
    struct Case { const char* sql; const char* expected; };
    const Case cases[] = {
        {"SELECT group_concat(id) FROM s WHERE nome = 'não aprovado'", "1"},
        {"SELECT group_concat(id) FROM s WHERE nome LIKE '%joão%'", "3"},
        {"SELECT group_concat(id) FROM s WHERE nome LIKE 'n_o%'", "1,2"},
        {"SELECT group_concat(id) FROM s WHERE nome LIKE 'ágata'", "5"},
        {"SELECT group_concat(id) FROM s WHERE nome LIKE 'agata'", nullptr},
        {"SELECT upper('ação é') || lower('ÇÃO')", "AÇÃO Éção"},
        {"SELECT group_concat(nome, '|') FROM (SELECT nome FROM s WHERE id > 2 ORDER BY nome)", "abel|Ágata|Bruno|JOÃO|zélia"},
        {"SELECT 'a_c' LIKE 'a!_c' ESCAPE '!'", "1"},
        {"SELECT 'abc' LIKE 'a!_c' ESCAPE '!'", "0"},
        {"SELECT '100%' LIKE '%0\\%' ESCAPE '\\'", "1"},
        // sem_acento: case, accents and cedilla folded, for searches that ignore them.
        {"SELECT sem_acento('São Paulo, NITERÓI, Açaí, Ñandu, ǖ') || sem_acento(NULL)", nullptr},
        {"SELECT sem_acento('São Paulo, NITERÓI, Açaí, Ñandu, ǖ')", "sao paulo, niteroi, acai, nandu, u"},
        {"SELECT group_concat(id) FROM s WHERE sem_acento(nome) = sem_acento('nao aprovado')", "1,2"},
    };
    for (const Case& k : cases) {
        QVariant v = c.scalar(QString::fromUtf8(k.sql));
        if (!k.expected) EXPECT_FALSE(v.isValid()) << k.sql;
        else EXPECT_EQ(v.toString(), QString::fromUtf8(k.expected)) << k.sql;
    }
    // A unique index under the collation refuses a case variant.
    c.execute(QStringLiteral("CREATE UNIQUE INDEX ix_nome ON s (nome)"));
    EXPECT_THROW(c.execute(QStringLiteral("INSERT INTO s (nome) VALUES ('joão')")), Error);
    c.execute(QStringLiteral("INSERT INTO s (nome) VALUES ('joao')"));
}

TEST(TextCompare, OrdersAccentsBesideTheirLetters) {
    using text::compare;
    EXPECT_LT(compare(u"acao", u"ação"), 0);
    EXPECT_LT(compare(u"ação", u"acaz"), 0);
    EXPECT_EQ(compare(u"ÇÃO", u"ção"), 0);
    EXPECT_LT(compare(u"Ágata", u"Bruno"), 0);
    EXPECT_LT(compare(u"", u"a"), 0);
    EXPECT_TRUE(text::startsWith(u"Joãozinho", u"JOÃO"));
    EXPECT_FALSE(text::startsWith(u"Joaozinho", u"JOÃO"));
    EXPECT_TRUE(text::like(u"%x%y", u"aaxbbxyy"));
    EXPECT_FALSE(text::like(u"%x%y_", u"aaxbby"));
}

TEST(Identifiers, OnlyLettersDigitsAndUnderscore) {
    EXPECT_EQ(quoteIdentifier(QStringLiteral("temp_SUPERVISOR")), QStringLiteral("\"temp_SUPERVISOR\""));
    EXPECT_TRUE(isSafeIdentifier(QStringLiteral("JOÃO_2")));
    for (const char* bad : {"", "a b", "a\"b", "x;DROP TABLE t", "a-b", "a.b"}) {
        EXPECT_FALSE(isSafeIdentifier(QString::fromUtf8(bad))) << bad;
        EXPECT_THROW(quoteIdentifier(QString::fromUtf8(bad)), Error) << bad;
    }
}

} // namespace orv::db::test

TEST(SimNao, TrueIsMinusOneAndTheOneExceptionAlsoTakesOne) {
    struct Caso { QVariant v; bool sim; bool sim_ou_um; };
    const Caso casos[] = {
        {qlonglong(-1), true, true},  {-1.0, true, true},        {QStringLiteral("-1"), true, true},
        {true, true, true},           {qlonglong(0), false, false}, {false, false, false},
        {qlonglong(1), false, true},  {QStringLiteral("1"), false, true},
        {qlonglong(2), false, false}, {QVariant(), false, false}, {QVariant(QMetaType(QMetaType::LongLong)), false, false},
        {QStringLiteral("Sim"), false, false}, {QString(), false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.v.toString().toStdString());
        EXPECT_EQ(orv::db::sim(k.v), k.sim);
        EXPECT_EQ(orv::db::sim_ou_um(k.v), k.sim_ou_um);
    }
}
