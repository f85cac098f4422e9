/*
 * Runs the schema runner on script files written to a temporary folder, then checks the tables,
 * the rows and the version kept for each script file. The later tests build a file with NOCASE
 * text columns through a raw connection, open it with the program's connection and convert it to
 * the program's comparison. They check that rows, indexes, view, trigger and connection settings
 * survive, and that a failed conversion changes nothing. Scripts have to be on disk before
 * schema::apply runs, and the raw connection goes out of scope before the program's connection
 * opens the same file.
 */
#include <QDir>
#include <QFile>
#include "dbtest.h"
#include "platform/db/schema.h"
#include "support/escrita_de_teste.h"
#include "support/sqlite3_padrao.h"

namespace orv::db::test {

class SchemaTest : public DbTest {
protected:
    // The root folder only. The tests pass the name "teste" separately, and it has to match the
    // subfolder write() fills.
    QString scripts() const { return tmp.filePath(QStringLiteral("schema")); }
    // Truncating lets a second write under the same name replace the script, which is how a test
    // plays a later program. The file is closed when f leaves scope, so the text is on disk before
    // apply reads it. A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
    void write(const QString& file, const QString& body) {
        QDir().mkpath(scripts() + QStringLiteral("/teste"));
        QFile f(scripts() + QStringLiteral("/teste/") + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(body.toUtf8());
    }
    // The blocks here count from 1, so 0 means that no version is recorded for the file.
    int version(const QString& file) {
        return c.scalar(QStringLiteral("SELECT versao FROM versao_esquema WHERE arquivo = ?"), {file}).toInt();
    }
};

TEST_F(SchemaTest, UpgradesAnOlderDatabaseBlockByBlock) {
    // Awkward on purpose: a first comment that is no version marker, a semicolon inside a string
    // literal and a CRLF line end. Splitting at every semicolon would cut the INSERT in two.
    const QString v1 = QStringLiteral(
        "-- Cadastro de produtos\n"
        "-- versao 1\n"
        "CREATE TABLE produtos (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Descricao TEXT(50));\n"
        "INSERT INTO produtos (Descricao) VALUES ('Caneta; azul');\r\n");
    write(QStringLiteral("010-produtos.sql"), v1);
    write(QStringLiteral("020-vendas.sql"), QStringLiteral("-- versao 1\nCREATE TABLE vendas (id INTEGER PRIMARY KEY, Produto INTEGER);\n"));
    schema::apply(c, QStringLiteral("teste"), scripts());
    EXPECT_EQ(version(QStringLiteral("010-produtos.sql")), 1);
    EXPECT_EQ(version(QStringLiteral("020-vendas.sql")), 1);
    // A row no script knows of. It would be lost if the upgrade rebuilt the table instead of
    // altering it.
    c.execute(QStringLiteral("INSERT INTO produtos (Descricao) VALUES ('Lápis')"));

    // A later program adds blocks: only the new ones run, the data stays.
    write(QStringLiteral("010-produtos.sql"), v1 + QStringLiteral(
        "-- versao 2\nALTER TABLE produtos ADD COLUMN Preco CURRENCY;\n"
        "-- VERSAO 3\nUPDATE produtos SET Preco = 1.5;\n"));
    schema::apply(c, QStringLiteral("teste"), scripts());
    // The third marker is in capitals, so reaching 3 also shows that the marker's case does not
    // matter.
    EXPECT_EQ(version(QStringLiteral("010-produtos.sql")), 3);
    // Two rows, Caneta and Lápis, at 1.5 each: the sum is 3.0, so block 3 reached the older row
    // and the added one.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) || ':' || sum(Preco) FROM produtos")).toString(), QStringLiteral("2:3.0"));
    schema::apply(c, QStringLiteral("teste"), scripts());   // nothing new: nothing runs
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM produtos")).toInt(), 2);
}

TEST_F(SchemaTest, AFailingBlockRollsBackItsFile) {
    // Block 1 is valid and block 2 fails only at its second statement, so both a finished block
    // and a half-done one have to be undone.
    write(QStringLiteral("010-a.sql"), QStringLiteral(
        "-- versao 1\nCREATE TABLE a (x INTEGER);\n"
        "-- versao 2\nCREATE TABLE b (y INTEGER);\nINSERT INTO nao_existe VALUES (1);\n"));
    try {
        schema::apply(c, QStringLiteral("teste"), scripts());
        FAIL() << "a failing block was accepted";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("010-a.sql"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("versão 2"))) << e.what();
    }
    EXPECT_FALSE(c.tableExists(QStringLiteral("a")));
    EXPECT_FALSE(c.tableExists(QStringLiteral("b")));
    EXPECT_EQ(version(QStringLiteral("010-a.sql")), 0);
    EXPECT_EQ(c.transactionDepth(), 0);

    // SQL before the first block, or blocks out of order, are refused.
    write(QStringLiteral("010-a.sql"), QStringLiteral("CREATE TABLE a (x);\n-- versao 1\n"));
    EXPECT_THROW(schema::apply(c, QStringLiteral("teste"), scripts()), Error);
    write(QStringLiteral("010-a.sql"), QStringLiteral("-- versao 2\nCREATE TABLE a (x);\n-- versao 1\n"));
    EXPECT_THROW(schema::apply(c, QStringLiteral("teste"), scripts()), Error);
    // Both refused scripts contain CREATE TABLE a, so a missing table shows that neither left
    // anything behind.
    EXPECT_FALSE(c.tableExists(QStringLiteral("a")));
}

TEST_F(SchemaTest, CreatesTheDatabaseFileAndFindsTheScripts) {
    write(QStringLiteral("001-x.sql"), QStringLiteral("-- versao 1\nCREATE TABLE x (id INTEGER PRIMARY KEY);\n"));
    QString folder = tmp.filePath(QStringLiteral("dados"));
    QDir().mkpath(folder);
    Connection nova = schema::createOrUpgrade(folder, QStringLiteral("teste"), scripts());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/teste.db")));
    EXPECT_TRUE(nova.tableExists(QStringLiteral("x")));
    // The name becomes part of the file's path, and this one would climb out of the folder.
    EXPECT_THROW(schema::createOrUpgrade(folder, QStringLiteral("../fora"), scripts()), Error);

    // The folder: set by the program, else the environment, else the source tree.
    schema::setDefaultDir(scripts());
    EXPECT_EQ(schema::defaultDir(), scripts());
    // An empty path withdraws the program's choice so that the environment is consulted. It also
    // keeps this test's temporary folder from staying set for later tests in the process.
    schema::setDefaultDir(QString());
    qputenv("ORVALTA_SCHEMA_DIR", QFile::encodeName(folder));
    EXPECT_EQ(schema::defaultDir(), folder);
    qunsetenv("ORVALTA_SCHEMA_DIR");
    EXPECT_TRUE(schema::defaultDir().endsWith(QStringLiteral("schema")));
}

// A file as the versions before ORV_NOCASE wrote it: text columns declared
// NOCASE, which they had replaced by the program's comparison, and the
// indexes in its order; with a counter past the last row, a foreign key, an
// index with its own collation, a view and a trigger.
void escreveArquivoAntigo(const QString& arquivo) {
    orv::test::ConexaoCrua a(arquivo);
    // Último takes id 6 and is deleted, leaving ids 1 to 5 and a counter at 6. The trigger logs
    // each inserted name, so registro is emptied last to start the tests clean.
    a.executa(QStringLiteral(R"(
        CREATE TABLE pessoas (id INTEGER PRIMARY KEY AUTOINCREMENT, nome TEXT COLLATE NOCASE UNIQUE,
                              cidade TEXT COLLATE "NOCASE");
        CREATE INDEX pessoas_cidade ON pessoas (cidade);
        CREATE TABLE itens (id INTEGER PRIMARY KEY, pessoa INTEGER REFERENCES pessoas (id) ON DELETE CASCADE, codigo TEXT);
        CREATE INDEX itens_codigo ON itens (codigo COLLATE NOCASE);
        CREATE TABLE registro (texto TEXT);
        CREATE VIEW cidades AS SELECT DISTINCT cidade FROM pessoas ORDER BY cidade;
        CREATE TRIGGER pessoas_nova AFTER INSERT ON pessoas BEGIN INSERT INTO registro VALUES (new.nome); END;
        INSERT INTO pessoas (nome, cidade) VALUES ('Ágata', 'São Paulo'), ('JOÃO', 'Niterói'), ('Élcio', 'Açu'),
                                                  ('Ñandu', 'ÓBIDOS'), ('zélia', 'Campinas'), ('Último', 'Zé Doca');
        DELETE FROM pessoas WHERE nome = 'Último';
        INSERT INTO itens (pessoa, codigo) VALUES (1, 'ção'), (2, 'CAO'), (3, 'Éclair');
        DELETE FROM registro;
    )"));
}

// Every row found through the indexes, by the program's comparison.
void achaCadaLinha(Connection& a) {
    // Each name differs from the stored one in the case of an accented letter too, which SQLite's
    // built-in NOCASE, folding ASCII only, would not match. An index sorted by another rule would
    // also miss rows.
    for (const char* nome : {"ágata", "joão", "ÉLCIO", "ñandu", "ZÉLIA"})
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM pessoas WHERE nome = ?"), {QString::fromUtf8(nome)}).toInt(), 1)
            << nome;
    for (const char* cidade : {"são paulo", "NITERÓI", "açu", "óbidos", "campinas"})
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM pessoas WHERE cidade = ?"), {QString::fromUtf8(cidade)}).toInt(), 1)
            << cidade;
    // The column codigo declares no collation, so the query names it; SQLite uses an index only
    // when the collations agree. ÇÃO and cao must each find one row: case is ignored, accents are
    // not.
    for (const char* codigo : {"ÇÃO", "cao", "éclair"})
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM itens WHERE codigo = ? COLLATE ORV_NOCASE"),
                           {QString::fromUtf8(codigo)}).toInt(), 1)
            << codigo;
    EXPECT_EQ(a.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// ORV_NOCASE itself contains NOCASE, so it is removed before the search. With no match
// group_concat gives NULL, which reads as an empty string.
QString definicoesComNocase(Connection& a) {
    return a.scalar(QStringLiteral("SELECT group_concat(name) FROM sqlite_master "
                                   "WHERE replace(sql, 'ORV_NOCASE', '') LIKE '%NOCASE%'")).toString();
}

TEST_F(SchemaTest, ConvertsAFileOfAnOlderVersionToTheProgramsOwnComparison) {
    const QString arquivo = path(QStringLiteral("antigo.db"));
    escreveArquivoAntigo(arquivo);
    Connection a = Connection::open(arquivo, false);
    // Without scripts the runner has nothing to tell the comparison by.
    schema::apply(a, QStringLiteral("sem_scripts"), scripts());
    // The index pessoas_cidade is not listed because it takes its collation from the column and
    // does not name one.
    EXPECT_EQ(definicoesComNocase(a), QStringLiteral("pessoas,itens_codigo"));
    EXPECT_EQ(schema::convertNoCase(a, QString::fromLatin1(kTextCollation)), 3);   // pessoas and 2 indexes
    EXPECT_EQ(definicoesComNocase(a), QString());
    EXPECT_EQ(schema::convertNoCase(a, QString::fromLatin1(kTextCollation)), 0);

    // The rows, the counter, the foreign key, the view and the trigger are kept.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT group_concat(id || ':' || nome) FROM (SELECT * FROM pessoas ORDER BY id)")).toString(),
              QStringLiteral("1:Ágata,2:JOÃO,3:Élcio,4:Ñandu,5:zélia"));
    achaCadaLinha(a);
    EXPECT_THROW(a.execute(QStringLiteral("INSERT INTO pessoas (nome) VALUES ('ágata')")), Error);
    a.execute(QStringLiteral("INSERT INTO pessoas (nome, cidade) VALUES ('Bruno', 'belém')"));
    // Id 6 belonged to the deleted Último, and the refused insert used up none, so Bruno gets 7.
    EXPECT_EQ(a.lastInsertId(), 7);
    // Only Bruno is logged: copying the old rows must not fire the trigger.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT group_concat(texto) FROM registro")).toString(), QStringLiteral("Bruno"));
    // Byte order would put belém after São Paulo and ÓBIDOS last, so this order needs the
    // program's comparison inside the view.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT group_concat(cidade, '|') FROM cidades")).toString(),
              QStringLiteral("Açu|belém|Campinas|Niterói|ÓBIDOS|São Paulo"));
    EXPECT_EQ(a.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    EXPECT_EQ(a.scalar(QStringLiteral("PRAGMA legacy_alter_table")).toInt(), 0);
    // With foreign keys enforced, dropping pessoas would delete its rows implicitly and cascade
    // into itens.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM itens")).toInt(), 3);

    // Another SQLite program reads the file right or refuses clearly; its
    // VACUUM leaves the program finding every row.
    EXPECT_FALSE(orv::test::integridade_padrao(arquivo).isEmpty());
    const orv::test::SaidaSqlite3 vacuo = orv::test::sqlite3_padrao(arquivo, QStringLiteral("VACUUM"));
    EXPECT_TRUE(vacuo.status == 0 || vacuo.saida.contains(QLatin1String("no such collation sequence: ORV_NOCASE")))
        << vacuo.saida.toStdString();
    // REINDEX rebuilds the indexes from the rows, so a different order used here would show up in
    // the lookups below.
    const orv::test::SaidaSqlite3 reindex = orv::test::sqlite3_padrao(arquivo, QStringLiteral("REINDEX"));
    EXPECT_TRUE(reindex.status == 0 || reindex.saida.contains(QLatin1String("no such collation sequence: ORV_NOCASE")))
        << reindex.saida.toStdString();
    achaCadaLinha(a);
    a.execute(QStringLiteral("DELETE FROM pessoas WHERE id = 1"));
    // The cascade takes Ágata's single item, 3 to 2, so the foreign key still points at the
    // converted table.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM itens")).toInt(), 2);
}

// A file another program wrote rows into that the program's comparison
// holds equal, under a unique index: the conversion stops on the second
// table and the file stays exactly as it was.
TEST_F(SchemaTest, AConversionThatFailsLeavesTheFileAsItWas) {
    const QString arquivo = path(QStringLiteral("antigo.db"));
    {
        orv::test::ConexaoCrua a(arquivo, false);
        // SQLite's own NOCASE keeps Ã and ã apart, so both names fit under UNIQUE; the program's
        // comparison holds them equal.
        a.executa(QStringLiteral("CREATE TABLE a (x TEXT COLLATE NOCASE); INSERT INTO a VALUES ('um');"
                                 "CREATE INDEX a_x ON a (x);"
                                 "CREATE TABLE b (nome TEXT COLLATE NOCASE UNIQUE); INSERT INTO b VALUES ('JOÃO'), ('joão');"));
    }
    Connection a = Connection::open(arquivo, false);
    // Definitions and rows go into one string, so a single comparison covers the whole file.
    auto estado = [&] {
        return a.scalar(QStringLiteral("SELECT group_concat(sql, ';') FROM sqlite_master")).toString() +
               a.scalar(QStringLiteral("SELECT group_concat(x) FROM a")).toString() +
               a.scalar(QStringLiteral("SELECT group_concat(nome) FROM b")).toString();
    };
    const QString antes = estado();
    try {
        schema::convertNoCase(a, QString::fromLatin1(kTextCollation));
        ADD_FAILURE() << "a conversão passou";
    } catch (const Error& e) {
        // This is the primary result code; an extended one such as SQLITE_CONSTRAINT_UNIQUE would
        // not compare equal.
        EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
        EXPECT_TRUE(e.message().contains(QStringLiteral("antigo.db"))) << e.what();
    }
    EXPECT_EQ(a.transactionDepth(), 0);
    EXPECT_EQ(estado(), antes);
    // A rollback does not restore these settings, and SQLite ignores a change to foreign_keys
    // inside a transaction, so the failure path has to reset them once the transaction has ended.
    EXPECT_EQ(a.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    EXPECT_EQ(a.scalar(QStringLiteral("PRAGMA legacy_alter_table")).toInt(), 0);
}

} // namespace orv::db::test
