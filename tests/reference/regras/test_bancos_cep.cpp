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
#include "support/escrita_de_teste.h"
#include "reference/regras/bancos_cep.h"
#include "reference/regras/cep.h"
#include "reference/regras/municipio.h"
#include "support/sqlite3_padrao.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::reference;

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

// The municipality database comes filled with every Brazilian municipality:
// name, UF, state code and the municipality's five digits, which after the
// state's make the 7-digit IBGE code.
TEST_F(BancosCepTest, MunicipiosVemPreenchidos) {
    cria_bancos_cep(g().caminho_dados);
    db::Connection m = db::Connection::open(dataPath(QStringLiteral("CODIGOMUNICIPIO.db")), false);
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPLETO")).toInt(), 5570);
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(DISTINCT CODIGO_UF || CODIGO_MUNICIPIO) FROM COMPLETO")).toInt(), 5570);
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(DISTINCT UF) FROM COMPLETO")).toInt(), 27);
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPLETO WHERE UF = 'SP'")).toInt(), 645);
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPLETO WHERE UF = 'MG'")).toInt(), 853);
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPLETO WHERE length(CODIGO_UF) <> 2 OR "
                                      "length(CODIGO_MUNICIPIO) <> 5")).toInt(), 0);
    // A table laid down empty by an older installation is filled; one with
    // rows is kept as it is.
    m.execute(QStringLiteral("DELETE FROM COMPLETO"));
    m.close();
    cria_bancos_cep(g().caminho_dados);
    m = db::Connection::open(dataPath(QStringLiteral("CODIGOMUNICIPIO.db")), false);
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPLETO")).toInt(), 5570);
    m.execute(QStringLiteral("DELETE FROM COMPLETO WHERE UF <> 'AC'"));
    m.close();
    cria_bancos_cep(g().caminho_dados);
    m = db::Connection::open(dataPath(QStringLiteral("CODIGOMUNICIPIO.db")), false);
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPLETO")).toInt(), 22);
    m.close();
}

// The municipality lookup finds a city however its accents and cedilla are
// typed, in any letter case, with blanks around; only in its own state.
TEST_F(BancosCepTest, MunicipioSemAcentosNemCedilha) {
    cria_bancos_cep(g().caminho_dados);
    const struct {
        const char *cidade, *uf, *codigo;
    } casos[] = {
        {"São Paulo", "SP", "3550308"}, {"Sao Paulo", "SP", "3550308"}, {"SÃO PAULO", "sp", "3550308"},
        {" sao paulo ", " SP ", "3550308"}, {"Campinas", "SP", "3509502"}, {"Mogi Guacu", "SP", "3530706"},
        {"Niterói", "RJ", "3303302"}, {"Niteroi", "RJ", "3303302"}, {"NITEROI", "rj", "3303302"},
        {"Sao Joao del Rei", "MG", "3162500"}, {"Florianopolis", "SC", "4205407"}, {"Goiania", "GO", "5208707"},
        {"Belem", "PA", "1501402"}, {"Belem", "PB", "2501906"}, {"Belém", "AL", "2700805"},
        {"Acailandia", "MA", "2100055"}, {"Acu", "RN", "2400208"}, {"Cuiaba", "MT", "5103403"},
        {"Brasilia", "DF", "5300108"}, {"Olho d'Agua", "PB", "2510402"}, {"santa barbara d'oeste", "SP", "3545803"},
        {"Sao Paulo", "RJ", nullptr}, {"Sao Paul", "SP", nullptr}, {"Niteroi", "", nullptr}, {"", "RJ", nullptr}};
    for (const auto& k : casos) {
        const auto r = busca_codigos_ibge(g().caminho_dados, QString::fromUtf8(k.cidade), QString::fromUtf8(k.uf));
        if (!k.codigo) {
            EXPECT_FALSE(r.has_value()) << k.cidade << "/" << k.uf;
            continue;
        }
        ASSERT_TRUE(r.has_value()) << k.cidade << "/" << k.uf;
        EXPECT_EQ(r->numero_municipio, QString::fromLatin1(k.codigo)) << k.cidade;
        EXPECT_EQ(r->codigo_uf, QString::fromLatin1(k.codigo).left(2)) << k.cidade;
    }

    // Of two names that differ only in accents, the one typed wins; a name
    // that is neither takes the file's first.
    db::Connection m = db::Connection::open(dataPath(QStringLiteral("CODIGOMUNICIPIO.db")), false);
    m.execute(QStringLiteral("INSERT INTO COMPLETO VALUES ('Sao Tome', 'XX', '99', '00001'), ('São Tomé', 'XX', '99', '00002')"));
    m.close();
    const struct {
        const char *cidade, *codigo;
    } exatos[] = {{"São Tomé", "9900002"}, {"SÃO TOMÉ", "9900002"}, {"sao tome", "9900001"}, {"São Tome", "9900001"}};
    for (const auto& k : exatos)
        EXPECT_EQ(busca_codigos_ibge(g().caminho_dados, QString::fromUtf8(k.cidade), QStringLiteral("XX"))
                      .value_or(CodigosIbge{}).numero_municipio,
                  QString::fromLatin1(k.codigo)) << k.cidade;
}

// A municipality file laid down by an older version (columns declared
// NOCASE, the index in the order of the program's comparison under that
// name, which the standard sqlite3 reads as broken) is converted when the
// program first reads it: then the standard sqlite3 finds it sound and finds
// "Campinas" by name.
TEST_F(BancosCepTest, MunicipiosDeUmaVersaoAnteriorFicamLegiveisPorOutrosProgramas) {
    const QString arquivo = dataPath(QStringLiteral("CODIGOMUNICIPIO.db"));
    {
        test::ConexaoCrua antigo(arquivo);
        antigo.executa(QStringLiteral("CREATE TABLE COMPLETO (MINICIPIO TEXT COLLATE NOCASE, UF TEXT COLLATE NOCASE, "
                                      "CODIGO_UF TEXT COLLATE NOCASE, CODIGO_MUNICIPIO TEXT COLLATE NOCASE);"
                                      "CREATE INDEX COMPLETO_busca ON COMPLETO (MINICIPIO, UF);"));
        QFile f(arquivo_municipios());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList valores;
        for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList p = linha.trimmed().split(QLatin1Char('\t'));
            valores << QStringLiteral("('%1', '%2', '%3', '%4')")
                           .arg(QString(p[3]).replace(QLatin1Char('\''), QStringLiteral("''")), p[0], p[1], p[2]);
        }
        antigo.executa(QStringLiteral("INSERT INTO COMPLETO VALUES ") + valores.join(QLatin1Char(',')));
    }
    ASSERT_TRUE(test::sqlite3_padrao(arquivo, QStringLiteral("PRAGMA integrity_check")).saida.contains(QStringLiteral("missing from index")));

    EXPECT_EQ(busca_codigos_ibge(g().caminho_dados, QStringLiteral("Sao Paulo"), QStringLiteral("SP")).value_or(CodigosIbge{})
                  .numero_municipio, QStringLiteral("3550308"));
    db::Connection::closeAll();
    EXPECT_EQ(test::sqlite3_padrao(arquivo, QStringLiteral("PRAGMA integrity_check")).saida, QStringLiteral("ok"));
    EXPECT_EQ(test::sqlite3_padrao(arquivo, QStringLiteral("SELECT UF || CODIGO_UF || CODIGO_MUNICIPIO FROM COMPLETO "
                                                           "WHERE MINICIPIO = 'Campinas'")).saida,
              QStringLiteral("SP3509502"));
    EXPECT_EQ(test::sqlite3_padrao(arquivo, QStringLiteral("SELECT count(*) FROM COMPLETO")).saida, QStringLiteral("5570"));
    // Another program's VACUUM leaves the lookups finding every row.
    EXPECT_EQ(test::sqlite3_padrao(arquivo, QStringLiteral("VACUUM")).status, 0);
    EXPECT_EQ(busca_codigos_ibge(g().caminho_dados, QStringLiteral("Niteroi"), QStringLiteral("RJ")).value_or(CodigosIbge{})
                  .numero_municipio, QStringLiteral("3303302"));
}

// Addresses added to the postal-code databases land in the file that serves
// their code, once.
TEST_F(BancosCepTest, AcrescentaEnderecosSemRepetir) {
    const std::vector<EnderecoCep> e = {{QStringLiteral("13015-001"), QStringLiteral("Rua Barão de Jaguara"),
                                         QStringLiteral("Centro"), QStringLiteral("Campinas"), QStringLiteral("SP")},
                                        {QStringLiteral("20040-001"), QStringLiteral("Avenida Rio Branco"),
                                         QStringLiteral("Centro"), QStringLiteral("Rio de Janeiro"), QStringLiteral("RJ")},
                                        {QStringLiteral("sem cep"), {}, {}, {}, {}}};
    EXPECT_EQ(acrescenta_enderecos_cep(g().caminho_dados, e), 2);
    EXPECT_EQ(acrescenta_enderecos_cep(g().caminho_dados, e), 0);
    const ResultadoCep r = localiza_cep(g().caminho_dados, QStringLiteral("13015001"));
    EXPECT_EQ(r.situacao, ResultadoCep::Encontrado);
    EXPECT_EQ(r.cidade, QStringLiteral("Campinas"));
    db::Connection b = db::Connection::open(dataPath(QStringLiteral("b019034.db")), false);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM endERECO WHERE CEP = '20040001'")).toInt(), 1);
    b.close();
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

// Every file of a new demo folder is sound to the standard sqlite3 (or
// refused by it, clearly, where the check needs the program's comparison);
// it finds "Campinas" by name; the lookup finds "Sao Paulo" in SP.
TEST(InstaladorCep, UmaPastaNovaEhLidaPeloSqlite3Padrao) {
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/orvalta-initdata");
    if (!QFileInfo(programa).isExecutable()) GTEST_SKIP() << "orvalta-initdata não foi construído";
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath(QStringLiteral("dados"));
    QProcess p;
    p.start(programa, {QStringLiteral("--demo"), pasta, QStringLiteral("senha")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList arquivos = QDir(pasta).entryList({QStringLiteral("*.db")}, QDir::Files);
    EXPECT_GE(arquivos.size(), 10);
    for (const QString& a : arquivos) {
        const QString integridade = test::integridade_padrao(QDir(pasta).filePath(a));
        // The files other programs read compare by SQLite's plain rule.
        if (a.startsWith(QLatin1Char('b')) || a == QLatin1String("CODIGOMUNICIPIO.db") || a == QLatin1String("ORVALTA.db")) {
            EXPECT_EQ(integridade, QStringLiteral("ok")) << a.toStdString();
        }
    }
    EXPECT_EQ(test::sqlite3_padrao(QDir(pasta).filePath(QStringLiteral("CODIGOMUNICIPIO.db")),
                                   QStringLiteral("SELECT CODIGO_UF || CODIGO_MUNICIPIO FROM COMPLETO "
                                                  "WHERE MINICIPIO = 'Campinas' AND UF = 'SP'")).saida,
              QStringLiteral("3509502"));
    EXPECT_EQ(busca_codigos_ibge(pasta, QStringLiteral("Sao Paulo"), QStringLiteral("SP")).value_or(CodigosIbge{}).numero_municipio,
              QStringLiteral("3550308"));
    db::Connection::closeAll();
}
