// The installation's postal-code and municipality-code databases: laid down
// empty, and read from Jet files through mdbtools.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>
#include "core/estado.h"
#include "platform/db/connection.h"
#include "registers/regras/bancos_cep.h"
#include "registers/regras/cep.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::registers;

namespace {

QString fruit() { return test::sourceDir() + QStringLiteral("/tests/platform/db/dados/fruit.mdb"); }

class BancosCepTest : public test::DataFolderTest {};

TEST_F(BancosCepTest, CriaOsSeteBancosVaziosSemTocarOsExistentes) {
    {
        db::Connection b = db::Connection::open(dataPath(QStringLiteral("b000009.db")), true);
        b.execute(QStringLiteral("CREATE TABLE endERECO (CEP TEXT, ENDERECO TEXT, BAIRRO TEXT, CIDADE TEXT, ESTADO TEXT)"));
        b.execute(QStringLiteral("INSERT INTO endERECO VALUES ('01310100', 'Av. Paulista', '', 'São Paulo', 'SP')"));
        b.close();
    }
    cria_bancos_cep(g().caminho_dados);
    for (const QString& a : arquivos_bancos_cep()) EXPECT_TRUE(QFileInfo::exists(dataPath(a))) << a.toStdString();
    EXPECT_EQ(localiza_cep(g().caminho_dados, QStringLiteral("01310-100")).situacao, ResultadoCep::Encontrado);
    EXPECT_EQ(localiza_cep(g().caminho_dados, QStringLiteral("80000-000")).situacao, ResultadoCep::NaoEncontrado);
    db::Connection m = db::Connection::open(dataPath(QStringLiteral("CODIGOMUNICIPIO.db")), false);
    EXPECT_TRUE(m.columnExists(QStringLiteral("COMPLETO"), QStringLiteral("CODIGO_MUNICIPIO")));
    m.close();
}

TEST_F(BancosCepTest, ImportaSoOQueAInstalacaoTrazERecusaArquivoSemATabela) {
    const QString origem = dataPath(QStringLiteral("instalacao"));
    ASSERT_TRUE(QDir().mkpath(origem));
    EXPECT_TRUE(importa_bancos_cep_mdb(g().caminho_dados, origem).isEmpty());
    ASSERT_TRUE(QFile::copy(fruit(), origem + QStringLiteral("/B000009.MDB")));
    EXPECT_THROW(importa_bancos_cep_mdb(g().caminho_dados, origem), std::runtime_error);
}

TEST(InstaladorCep, OInstaladorDeitaOsBancosECobraATabelaNoMdb) {
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/orvalta-initdata");
    if (!QFileInfo(programa).isExecutable()) GTEST_SKIP() << "orvalta-initdata não foi construído";
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath(QStringLiteral("dados"));
    QProcess p;
    p.start(programa, {pasta, QStringLiteral("senha")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const QString& a : arquivos_bancos_cep()) EXPECT_TRUE(QFileInfo::exists(pasta + QLatin1Char('/') + a));

    const QString origem = tmp.filePath(QStringLiteral("mdb"));
    QDir().mkpath(origem);
    QFile::copy(fruit(), origem + QStringLiteral("/CodigoMunicipio.mdb"));
    QProcess q;
    q.start(programa, {QStringLiteral("--from-mdb"), origem, tmp.filePath(QStringLiteral("outra")), QStringLiteral("senha")});
    ASSERT_TRUE(q.waitForFinished(60000));
    EXPECT_EQ(q.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(q.readAllStandardError()).contains(QStringLiteral("COMPLETO")));
}

} // namespace
