// The installation's postal-code and municipality-code databases: laid down
// (postal codes empty, every municipality filled in), added to, and read from
// Jet files through mdbtools.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>
#include "core/estado.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "registers/regras/bancos_cep.h"
#include "registers/regras/cep.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::registers;

namespace {

// A Jet file that serves as the wrong database: the tests below give it the name of an expected
// one and count on its lacking the table that is looked for.
QString fruit() { return test::sourceDir() + QStringLiteral("/tests/platform/db/dados/fruit.mdb"); }

class BancosCepTest : public test::DataFolderTest {};

TEST_F(BancosCepTest, CriaOsSeteBancosVaziosSemTocarOsExistentes) {
    {
        // This database is laid down by hand with one address before cria_bancos_cep runs, so that
        // the test can tell a file that was kept from one that was replaced.
        db::Connection b = db::Connection::open(dataPath(QStringLiteral("b000009.db")), true);
        b.execute(QStringLiteral("CREATE TABLE endERECO (CEP TEXT, ENDERECO TEXT, BAIRRO TEXT, CIDADE TEXT, ESTADO TEXT)"));
        b.execute(QStringLiteral("INSERT INTO endERECO VALUES ('01310100', 'Av. Paulista', '', 'São Paulo', 'SP')"));
        b.close();
    }
    cria_bancos_cep(g().caminho_dados);
    for (const QString& a : arquivos_bancos_cep()) EXPECT_TRUE(QFileInfo::exists(dataPath(a))) << a.toStdString();
    // The row put in by hand is still found, so the existing file was not overwritten.
    EXPECT_EQ(localiza_cep(g().caminho_dados, QStringLiteral("01310-100")).situacao, ResultadoCep::Encontrado);
    // 80000-000 belongs to b074140.db, which cria_bancos_cep has just made. "Not found" instead of
    // a db::Error shows that the address table is there and merely empty.
    EXPECT_EQ(localiza_cep(g().caminho_dados, QStringLiteral("80000-000")).situacao, ResultadoCep::NaoEncontrado);
    db::Connection m = db::Connection::open(dataPath(QStringLiteral("CODIGOMUNICIPIO.db")), false);
    EXPECT_TRUE(m.columnExists(QStringLiteral("COMPLETO"), QStringLiteral("CODIGO_MUNICIPIO")));
    m.close();
}

// The municipality database comes filled with every Brazilian municipality:
// name, UF, state code and the municipality's five digits, which after the
// state's make the 7-digit IBGE code.
TEST_F(BancosCepTest, MunicipiosVemPreenchidos) {
    cria_bancos_cep(g().caminho_dados);
    db::Connection m = db::Connection::open(dataPath(QStringLiteral("CODIGOMUNICIPIO.db")), false);
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPLETO")).toInt(), 5570);
    // As many distinct joined codes as rows means that no municipality code is repeated. The 27 in
    // the next check are the 26 states and the Federal District.
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(DISTINCT CODIGO_UF || CODIGO_MUNICIPIO) FROM COMPLETO")).toInt(), 5570);
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(DISTINCT UF) FROM COMPLETO")).toInt(), 27);
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPLETO WHERE UF = 'SP'")).toInt(), 645);
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPLETO WHERE UF = 'MG'")).toInt(), 853);
    // The fixed widths are what make the joined code 7 digits long: "35" and "50308" give
    // "3550308". A code that lost a leading zero would be caught here.
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPLETO WHERE length(CODIGO_UF) <> 2 OR "
                                      "length(CODIGO_MUNICIPIO) <> 5")).toInt(), 0);
    // The last case asks for the first city in lower case and expects the same code, so the
    // comparison in these columns must ignore case, for the accented letter too.
    const struct {
        const char *nome, *uf, *codigo;
    } casos[] = {{"São Paulo", "SP", "3550308"}, {"Campinas", "SP", "3509502"}, {"Rio de Janeiro", "RJ", "3304557"},
                 {"Brasília", "DF", "5300108"}, {"são paulo", "sp", "3550308"}};
    for (const auto& k : casos) {
        // MINICIPIO is the column's real name in this table. Spelling it otherwise here would
        // break the query.
        db::Recordset rs = m.open(QStringLiteral("SELECT CODIGO_UF, CODIGO_MUNICIPIO FROM COMPLETO WHERE MINICIPIO = ? AND UF = ?"),
                                  {QString::fromUtf8(k.nome), QString::fromUtf8(k.uf)});
        ASSERT_FALSE(rs.Eof()) << k.nome;
        EXPECT_EQ(rs.text(QStringLiteral("CODIGO_UF")) + rs.text(QStringLiteral("CODIGO_MUNICIPIO")), QString::fromLatin1(k.codigo))
            << k.nome;
        // Moving past the first row must reach the end, which proves that the name and the UF
        // together find exactly one row.
        rs.MoveNext();
        EXPECT_TRUE(rs.Eof()) << k.nome;
        rs.Close();
    }
    // A table laid down empty by an older installation is filled; one with
    // rows is kept as it is.
    m.execute(QStringLiteral("DELETE FROM COMPLETO"));
    // The connection is closed before each new call of cria_bancos_cep and opened again
    // afterwards, so that the count is read from the file as that call left it.
    m.close();
    cria_bancos_cep(g().caminho_dados);
    m = db::Connection::open(dataPath(QStringLiteral("CODIGOMUNICIPIO.db")), false);
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPLETO")).toInt(), 5570);
    // Only the rows of Acre stay. If the filling topped up missing rows, the count below would go
    // back to 5570. It stays at 22, because a single row is enough for the table to be left alone.
    m.execute(QStringLiteral("DELETE FROM COMPLETO WHERE UF <> 'AC'"));
    m.close();
    cria_bancos_cep(g().caminho_dados);
    m = db::Connection::open(dataPath(QStringLiteral("CODIGOMUNICIPIO.db")), false);
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPLETO")).toInt(), 22);
    m.close();
}

// Addresses added to the postal-code databases land in the file that serves
// their code, once.
TEST_F(BancosCepTest, AcrescentaEnderecosSemRepetir) {
    // The first two codes belong to b009019.db (13) and b019034.db (20). The third has letters, so
    // it has no database: it is skipped without an error and is not counted.
    const std::vector<EnderecoCep> e = {{QStringLiteral("13015-001"), QStringLiteral("Rua Barão de Jaguara"),
                                         QStringLiteral("Centro"), QStringLiteral("Campinas"), QStringLiteral("SP")},
                                        {QStringLiteral("20040-001"), QStringLiteral("Avenida Rio Branco"),
                                         QStringLiteral("Centro"), QStringLiteral("Rio de Janeiro"), QStringLiteral("RJ")},
                                        {QStringLiteral("sem cep"), {}, {}, {}, {}}};
    // The result counts the addresses really added: 2 the first time, then 0 for the same list,
    // because both codes are already stored.
    EXPECT_EQ(acrescenta_enderecos_cep(g().caminho_dados, e), 2);
    EXPECT_EQ(acrescenta_enderecos_cep(g().caminho_dados, e), 0);
    // The address was given as "13015-001" and is asked for without the hyphen, so both forms must
    // come down to the same cleaned code.
    const ResultadoCep r = localiza_cep(g().caminho_dados, QStringLiteral("13015001"));
    EXPECT_EQ(r.situacao, ResultadoCep::Encontrado);
    EXPECT_EQ(r.cidade, QStringLiteral("Campinas"));
    db::Connection b = db::Connection::open(dataPath(QStringLiteral("b019034.db")), false);
    // The stored code is the cleaned one, and one row after two runs confirms the count returned
    // above.
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM endERECO WHERE CEP = '20040001'")).toInt(), 1);
    b.close();
}

TEST_F(BancosCepTest, ImportaSoOQueAInstalacaoTrazERecusaArquivoSemATabela) {
    const QString origem = dataPath(QStringLiteral("instalacao"));
    ASSERT_TRUE(QDir().mkpath(origem));
    // A source folder without any database is no failure: nothing is imported and the returned
    // list is empty.
    EXPECT_TRUE(importa_bancos_cep_mdb(g().caminho_dados, origem).isEmpty());
    // The name is in capitals while the program's own file is b000009.db, so the import must find
    // it whatever the case. If it were passed over, the next line would see no exception.
    ASSERT_TRUE(QFile::copy(fruit(), origem + QStringLiteral("/B000009.MDB")));
    EXPECT_THROW(importa_bancos_cep_mdb(g().caminho_dados, origem), std::runtime_error);
}

// Runs the real installer as a separate process, first for a plain installation and then with a
// source folder of Jet files. It is skipped where the program was not built beside the test
// binary.
TEST(InstaladorCep, OInstaladorDeitaOsBancosECobraATabelaNoMdb) {
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/orvalta-initdata");
    if (!QFileInfo(programa).isExecutable()) GTEST_SKIP() << "orvalta-initdata não foi construído";
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath(QStringLiteral("dados"));
    QProcess p;
    p.start(programa, {pasta, QStringLiteral("senha")});
    // The exit code and the error text mean something only once the process has ended, hence the
    // ASSERT. The limit is 60 seconds.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const QString& a : arquivos_bancos_cep()) EXPECT_TRUE(QFileInfo::exists(pasta + QLatin1Char('/') + a));

    const QString origem = tmp.filePath(QStringLiteral("mdb"));
    QDir().mkpath(origem);
    QFile::copy(fruit(), origem + QStringLiteral("/CodigoMunicipio.mdb"));
    QProcess q;
    // The second run installs into another folder, so nothing from the first run can influence it.
    q.start(programa, {QStringLiteral("--from-mdb"), origem, tmp.filePath(QStringLiteral("outra")), QStringLiteral("senha")});
    ASSERT_TRUE(q.waitForFinished(60000));
    EXPECT_EQ(q.exitCode(), 1);
    // Exit code 1 alone could come from some other failure. The table's name in the error text
    // ties it to the missing COMPLETO.
    EXPECT_TRUE(QString::fromUtf8(q.readAllStandardError()).contains(QStringLiteral("COMPLETO")));
}

} // namespace
