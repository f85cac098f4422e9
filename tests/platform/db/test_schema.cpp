#include <QDir>
#include <QFile>
#include "dbtest.h"
#include "platform/db/schema.h"

namespace orv::db::test {

class SchemaTest : public DbTest {
protected:
    QString scripts() const { return tmp.filePath(QStringLiteral("schema")); }
    void write(const QString& file, const QString& body) {
        QDir().mkpath(scripts() + QStringLiteral("/teste"));
        QFile f(scripts() + QStringLiteral("/teste/") + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(body.toUtf8());
    }
    int version(const QString& file) {
        return c.scalar(QStringLiteral("SELECT versao FROM versao_esquema WHERE arquivo = ?"), {file}).toInt();
    }
};

TEST_F(SchemaTest, UpgradesAnOlderDatabaseBlockByBlock) {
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
    c.execute(QStringLiteral("INSERT INTO produtos (Descricao) VALUES ('Lápis')"));

    // A later program adds blocks: only the new ones run, the data stays.
    write(QStringLiteral("010-produtos.sql"), v1 + QStringLiteral(
        "-- versao 2\nALTER TABLE produtos ADD COLUMN Preco CURRENCY;\n"
        "-- VERSAO 3\nUPDATE produtos SET Preco = 1.5;\n"));
    schema::apply(c, QStringLiteral("teste"), scripts());
    EXPECT_EQ(version(QStringLiteral("010-produtos.sql")), 3);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) || ':' || sum(Preco) FROM produtos")).toString(), QStringLiteral("2:3.0"));
    schema::apply(c, QStringLiteral("teste"), scripts());   // nothing new: nothing runs
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM produtos")).toInt(), 2);
}

TEST_F(SchemaTest, AFailingBlockRollsBackItsFile) {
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
    EXPECT_FALSE(c.tableExists(QStringLiteral("a")));
}

TEST_F(SchemaTest, CreatesTheDatabaseFileAndFindsTheScripts) {
    write(QStringLiteral("001-x.sql"), QStringLiteral("-- versao 1\nCREATE TABLE x (id INTEGER PRIMARY KEY);\n"));
    QString folder = tmp.filePath(QStringLiteral("dados"));
    QDir().mkpath(folder);
    Connection nova = schema::createOrUpgrade(folder, QStringLiteral("teste"), scripts());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/teste.db")));
    EXPECT_TRUE(nova.tableExists(QStringLiteral("x")));
    EXPECT_THROW(schema::createOrUpgrade(folder, QStringLiteral("../fora"), scripts()), Error);

    // The folder: set by the program, else the environment, else the source tree.
    schema::setDefaultDir(scripts());
    EXPECT_EQ(schema::defaultDir(), scripts());
    schema::setDefaultDir(QString());
    qputenv("ORVALTA_SCHEMA_DIR", QFile::encodeName(folder));
    EXPECT_EQ(schema::defaultDir(), folder);
    qunsetenv("ORVALTA_SCHEMA_DIR");
    EXPECT_TRUE(schema::defaultDir().endsWith(QStringLiteral("schema")));
}

} // namespace orv::db::test
