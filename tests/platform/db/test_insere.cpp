// The one row insert of the owners' writes: names checked against the
// table before any statement of the row runs, its key answered inside the
// caller's transaction, a refused row leaving the caller's work as it was.
#include <sqlite3.h>
#include <QDate>
#include <QStringList>
#include <QTime>
#include <stdexcept>
#include "dbtest.h"
#include "platform/db/insere.h"
#include "support/escrita_de_teste.h"

namespace orv::db::test {

namespace {

// Counts the writes and savepoints the engine is asked to run.
int conta_escritas(unsigned, void* ctx, void* stmt, void*) {
    const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt))).trimmed().toUpper();
    if (sql.startsWith(QLatin1String("INSERT")) || sql.startsWith(QLatin1String("SAVEPOINT")) ||
        sql.startsWith(QLatin1String("BEGIN")))
        ++*static_cast<int*>(ctx);
    return 0;
}

class InsereTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        c.executeScript(QStringLiteral("CREATE TABLE conta (id INTEGER PRIMARY KEY, Razao TEXT NOT NULL, valor REAL, "
                                       "obs TEXT)"));
    }
    int linhas() { return c.scalar(QStringLiteral("SELECT count(*) FROM conta")).toInt(); }
};


TEST_F(InsereTest, UmNomeQueNaoEColunaERecusadoAntesDeQualquerInstrucao) {
    int escritas = 0;
    sqlite3_trace_v2(c.handle(), SQLITE_TRACE_STMT, conta_escritas, &escritas);
    struct Caso {
        const char* nome;
        QStringList colunas;
        QVariantList valores;
    };
    const Caso casos[] = {
        {"coluna desconhecida", {QStringLiteral("Razao"), QStringLiteral("nao_ha")}, {QStringLiteral("A"), 1}},
        {"mais valores que colunas", {QStringLiteral("Razao")}, {QStringLiteral("A"), 1}},
        {"nome que não é identificador", {QStringLiteral("Razao) VALUES (1); --")}, {1}},
        {"sem colunas", {}, {}},
    };
    c.begin();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_THROW(insere_linha(c, QStringLiteral("conta"), k.colunas, k.valores), std::invalid_argument);
        EXPECT_EQ(c.transactionDepth(), 1);
    }
    EXPECT_THROW(insere_linha(c, QStringLiteral("nao_existe"), {{QStringLiteral("x"), 1}}), std::invalid_argument);
    c.rollback();
    sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
    EXPECT_EQ(escritas, 1);   // the caller's BEGIN only
    EXPECT_EQ(linhas(), 0);
}

TEST_F(InsereTest, AChaveVemDentroDaTransacaoEUmaLinhaRecusadaNaoDesfazAsOutras) {
    Transaction t(c);
    const Insercao insercao(QStringLiteral("conta"), QStringList{QStringLiteral("razao"), QStringLiteral("VALOR")});
    const qint64 a = insercao.insere(c, {QStringLiteral("A"), 10.0});
    const qint64 b = insere_linha(c, QStringLiteral("conta"), {{QStringLiteral("Razao"), QStringLiteral("B")}});
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
    // The database refuses the row (Razao is NOT NULL): the caller's
    // transaction goes on with the rows written before.
    EXPECT_THROW(insercao.insere(c, {QVariant(), 5.0}), Error);
    EXPECT_EQ(c.transactionDepth(), 1);
    EXPECT_EQ(insercao.insere(c, {QStringLiteral("C"), 1.5}), b + 1);
    t.commit();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT group_concat(Razao || ':' || id, ',') FROM conta")).toString(),
              QStringLiteral("A:%1,B:%2,C:%3").arg(a).arg(b).arg(b + 1));
}

TEST_F(InsereTest, OsNomesSaoConferidosDeNovoQuandoATabelaMuda) {
    const Insercao insercao(QStringLiteral("conta"), QStringList{QStringLiteral("Razao"), QStringLiteral("obs")});
    insercao.insere(c, {QStringLiteral("A"), QStringLiteral("x")});
    c.executeScript(QStringLiteral("ALTER TABLE conta DROP COLUMN obs"));
    EXPECT_THROW(insercao.insere(c, {QStringLiteral("B"), QStringLiteral("y")}), std::invalid_argument);
    c.executeScript(QStringLiteral("ALTER TABLE conta ADD COLUMN obs TEXT"));
    insercao.insere(c, {QStringLiteral("C"), QStringLiteral("z")});
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT group_concat(Razao || obs, ',') FROM conta")).toString(),
              QStringLiteral("Cz"));
}

// A run of rows of named pairs: a row whose names are not the insert's, in
// its order, is refused before it runs, whatever its values would bind to.
TEST_F(InsereTest, UmaLinhaDeParesComOutrosNomesQueOsDaInsercaoERecusada) {
    const Colunas primeira{{QStringLiteral("Razao"), QStringLiteral("A")}, {QStringLiteral("valor"), 1.0}};
    const Insercao insercao(QStringLiteral("conta"), primeira);
    insercao.insere(c, primeira);
    const Colunas trocadas{{QStringLiteral("valor"), 2.0}, {QStringLiteral("Razao"), QStringLiteral("B")}};
    const Colunas outra{{QStringLiteral("Razao"), QStringLiteral("C")}, {QStringLiteral("obs"), QStringLiteral("x")}};
    const Colunas curta{{QStringLiteral("Razao"), QStringLiteral("D")}};
    for (const Colunas* linha : {&trocadas, &outra, &curta})
        EXPECT_THROW(insercao.insere(c, *linha), std::invalid_argument);
    insercao.insere(c, {{QStringLiteral("Razao"), QStringLiteral("E")}, {QStringLiteral("valor"), 5.0}});
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT group_concat(Razao || valor, ',') FROM conta")).toString(),
              QStringLiteral("A1.0,E5.0"));
}

// Every value of a row is stored as given, whatever its kind, and the row
// after it (from the same statement) does not keep any of its texts.
TEST_F(InsereTest, CadaValorDaLinhaEGravadoComoVeio) {
    c.executeScript(QStringLiteral("CREATE TABLE tipos (id INTEGER PRIMARY KEY, a TEXT, b TEXT, c TEXT, d TEXT, "
                                   "e TEXT, f REAL, g INTEGER, h TEXT, i TEXT)"));
    const QStringList nomes{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                            QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h"),
                            QStringLiteral("i")};
    const Insercao insercao(QStringLiteral("tipos"), nomes);
    const QString longo = QString(300, QLatin1Char('x')) + QStringLiteral("ção");
    const QVariantList primeira{QStringLiteral("RETIRADA BALCÃO"), QString(), QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80"),
                                longo, QVariant(), 2.5, 7, QDate(2026, 3, 2), QTime(9, 30)};
    const QVariantList segunda{QStringLiteral("B"), QVariant(), QVariant(), QStringLiteral("curto"), QStringLiteral(""),
                               QVariant(), QVariant(), QVariant(), QVariant()};
    c.begin();
    const qint64 a = insercao.insere(c, primeira);
    const qint64 b = insercao.insere(c, segunda);
    c.commit();
    const auto linha = [this](qint64 id) {
        return c.row(QStringLiteral("SELECT a, b, c, d, e, f, g, h, i, typeof(b), typeof(e) FROM tipos WHERE id = ?"), {id});
    };
    const QVariantList la = linha(a), lb = linha(b);
    EXPECT_EQ(la.mid(0, 4), primeira.mid(0, 4));
    EXPECT_FALSE(la[4].isValid());
    EXPECT_EQ(la[5].toDouble(), 2.5);
    EXPECT_EQ(la[6].toLongLong(), 7);
    EXPECT_EQ(la[7].toString(), QStringLiteral("2026-03-02"));
    EXPECT_EQ(la[8].toString(), QStringLiteral("09:30:00"));
    EXPECT_EQ(la[9].toString(), QStringLiteral("text"));   // an empty text is a text, not Null
    EXPECT_EQ(lb[0].toString(), QStringLiteral("B"));
    for (int i : {1, 2, 5, 6, 7, 8}) EXPECT_FALSE(lb[i].isValid()) << i;
    EXPECT_EQ(lb[3].toString(), QStringLiteral("curto"));
    EXPECT_EQ(lb[10].toString(), QStringLiteral("text"));
}

} // namespace
} // namespace orv::db::test
