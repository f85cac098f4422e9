// The report data files: the general writer and the finance writer, read
// back by the engine's reader.
#include <QDir>
#include <QFile>
#include <QLocale>

#include "core/estado.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/report/datafiles.h"
#include "support/escrita_de_teste.h"
#include "platform/texto/arquivotexto.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"

using namespace orv;
using namespace orv::report;

namespace {

class DataFilesTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Written the same whatever the user's regional settings.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override {
        // The default locale belongs to the whole process; it is set back to C so that later tests
        // do not inherit the comma.
        QLocale::setDefault(QLocale::c());
        DataFolderTest::TearDown();
    }
    // Decodes the file as Windows-1252 and splits on CR LF. The last line end is cut first, or the
    // split would yield an extra empty line; an empty file gives an empty list, not one blank
    // entry.
    QStringList rawLines(const QString& name) {
        QFile f(appPath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray b = f.readAll();
        EXPECT_TRUE(b.isEmpty() || b.endsWith("\r\n")) << "CR LF line ends";
        QString t = texto::deWindows1252(b);
        if (t.endsWith(QLatin1String("\r\n"))) t.chop(2);
        return t.isEmpty() ? QStringList() : t.split(QStringLiteral("\r\n"));
    }
};

TEST_F(DataFilesTest, GeneralWriterFormsEveryTypeAndReadsBackWhole) {
    auto& c = g().conexao;
    {
        const orv::db::EscopoDeTeste fixture("fixture: uma tabela só do teste");
        c.executeScript(QStringLiteral(
            "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, Razao TEXT(50), Obs MEMO, Valor CURRENCY, "
            "Preco REAL, Qtde SMALLINT, Emissao DATE, Hora_Saida DATE, Ativo YESNO, Taxa DECIMAL(10,2), Foto BLOB);"));
    }
    // The values are picked to strain the format: both kinds of quote, commas, a line break, a
    // backslash, a negative number, a time without a date and a binary.
    c.execute(QStringLiteral("INSERT INTO t (Razao, Obs, Valor, Preco, Qtde, Emissao, Hora_Saida, Ativo, Taxa, Foto) "
                             "VALUES (?,?,?,?,?,?,?,?,?,?)"),
              {QStringLiteral("Casa d'Ouro \"Ltda\", filial"), QStringLiteral("linha 1\r\nlinha 2, com vírgula \\ barra"),
               350.0, -1234.5, 7, QDate(2024, 3, 15), QStringLiteral("10:30:00"), -1, 2.5, QByteArray("\x01\x02", 2)});
    // Leaves the other columns null too, which shows what each type writes for a missing value.
    c.execute(QStringLiteral("INSERT INTO t (Razao) VALUES (NULL)"));

    auto rs = c.open(QStringLiteral("SELECT T1.Razao, Obs, Valor, Preco, Qtde, Emissao, Hora_Saida, Ativo, Taxa, Foto, id "
                                    "FROM t T1 ORDER BY id"));
    writeReportData(rs, g().caminho_app);
    EXPECT_EQ(rs.AbsolutePosition(), 1) << "left on its first record";

    const QStringList df = rawLines(QStringLiteral("Customer.df"));
    // Field names, widths, letters and decimals; the long binary has no line.
    ASSERT_EQ(df.size(), 10) << df.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(df[0], QStringLiteral("Razao   ,50,T,0"));
    EXPECT_EQ(df[1], QStringLiteral("Obs   ,5000,T,0"));
    EXPECT_EQ(df[2], QStringLiteral("Valor   ,8,F,2"));
    // Declared as a number, yet its value is written between quotes in the records below.
    EXPECT_EQ(df[4], QStringLiteral("Qtde   ,2,F,2"));
    EXPECT_EQ(df[5], QStringLiteral("Emissao   ,10,D,0"));
    // This DATE column holds just a time and is described as text, while Emissao gets the date
    // letter.
    EXPECT_EQ(df[6], QStringLiteral("Hora_Saida   ,10,T,0"));
    EXPECT_EQ(df[7], QStringLiteral("Ativo   ,2,L,0"));
    // Compares from the third part on, leaving the field's name and width out of the check.
    EXPECT_EQ(df[8].section(QLatin1Char(','), 2), QStringLiteral("F,2"));

    const QStringList rows = rawLines(QStringLiteral("Customer.db"));
    ASSERT_EQ(rows.size(), 2) << "a line break inside a text does not split the record";
    // Quotes and apostrophes inside Razao become spaces, hence the two blanks before Ltda. The
    // date is year, month, day: 15/03/2024 gives 240315. Foto takes no position, so the id follows
    // 2.5 directly.
    EXPECT_EQ(rows[0], QStringLiteral(
        "\"Casa d Ouro  Ltda , filial\",\"linha 1\\r\\nlinha 2, com vírgula \\\\ barra\",350,-1234.5,\"7\",240315,\"10:30:00\",Y,\"2.5\",1"));
    // Nulls keep their places: empty quotes for text and for the quoted numbers, 0 for the bare
    // numbers and dates, N for the yes/no field.
    EXPECT_EQ(rows[1], QStringLiteral("\"\",\"\",0,0,\"\",0,0,N,\"\",2"));

    // The reader gives the values back whole.
    const auto recs = readDataFile(appPath(QStringLiteral("Customer.db")));
    ASSERT_EQ(recs.size(), 2);
    ASSERT_EQ(recs[0].size(), 10);
    // Whole up to what was written: the line break and backslash of Obs come back, but the quotes
    // replaced by spaces in Razao cannot.
    EXPECT_EQ(recs[0][0].text, QStringLiteral("Casa d Ouro  Ltda , filial"));
    EXPECT_EQ(recs[0][1].text, QStringLiteral("linha 1\r\nlinha 2, com vírgula \\ barra"));
    EXPECT_EQ(recs[0][3].text, QStringLiteral("-1234.5"));
    // The reader keeps whether a value stood between quotes, which tells a bare number from text
    // with the same characters.
    EXPECT_FALSE(recs[0][3].quoted);

    const DataSet ds = carrega_definicao(g().caminho_app, QStringLiteral("CUSTOMER"));
    ASSERT_EQ(ds.fields.size(), 10);
    EXPECT_EQ(ds.fields[0].fullName, QStringLiteral("CUSTOMER->Razao"));
    EXPECT_EQ(ds.fields[2].type, ftDecimal);
    EXPECT_EQ(ds.fields[5].type, ftDate);
    EXPECT_EQ(ds.fields[7].type, ftLogical);
}

TEST_F(DataFilesTest, FirstPositionRulesAndNameRule) {
    auto& c = g().conexao;
    {
        const orv::db::EscopoDeTeste fixture("fixture: uma tabela só do teste");
        c.executeScript(QStringLiteral("CREATE TABLE h (id INTEGER PRIMARY KEY AUTOINCREMENT, Hora DATE, Taxa DECIMAL(10,2), Nome TEXT(10));"));
    }
    c.execute(QStringLiteral("INSERT INTO h (Hora, Taxa, Nome) VALUES ('10:30:00', 1.25, 'x')"));
    c.execute(QStringLiteral("INSERT INTO h (Hora, Taxa, Nome) VALUES (NULL, NULL, 'y')"));
    {
        // A time alone and a decimal in the first place: as a date and as a number.
        auto rs = c.open(QStringLiteral("SELECT Hora, Taxa, Nome AS \"a.b.c\", Nome AS \"Valor.\" FROM h ORDER BY id"));
        writeReportData(rs, g().caminho_app);
        // A time alone has day zero of the Automation date, 30/12/1899, hence 991230. Taxa is in
        // second place here, so it is quoted and its null is an empty pair.
        EXPECT_EQ(rawLines(QStringLiteral("Customer.db")),
                  QStringList({QStringLiteral("991230,\"1.25\",\"x\",\"x\""), QStringLiteral("0,\"\",\"y\",\"y\"")}));
        const QStringList df = rawLines(QStringLiteral("Customer.df"));
        // Of the two dots in a.b.c the last one becomes an underscore, while the dot that ends
        // "Valor." stays.
        EXPECT_TRUE(df[2].startsWith(QLatin1String("a.b_c   ,")));
        EXPECT_TRUE(df[3].startsWith(QLatin1String("Valor.   ,")));
    }
    {
        auto rs = c.open(QStringLiteral("SELECT Taxa FROM h ORDER BY id"));
        writeReportData(rs, g().caminho_app);
        // The same column in first place is written bare, and its null turns from "" into 0.
        EXPECT_EQ(rawLines(QStringLiteral("Customer.db")), QStringList({QStringLiteral("1.25"), QStringLiteral("0")}));
    }
}

TEST_F(DataFilesTest, QueryWithoutRowsEmptiesTheDataFile) {
    auto& c = g().conexao;
    {
        const orv::db::EscopoDeTeste fixture("fixture: uma tabela só do teste");
        c.executeScript(QStringLiteral("CREATE TABLE e (id INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT(10));"
                                       "INSERT INTO e (Nome) VALUES ('antigo');"));
    }
    {
        auto rs = c.open(QStringLiteral("SELECT Nome FROM e"));
        writeReportData(rs, g().caminho_app);
    }
    // Makes sure there is an old row to lose, without which the empty file below would prove
    // nothing.
    ASSERT_EQ(rawLines(QStringLiteral("Customer.db")).size(), 1);
    auto rs = c.open(QStringLiteral("SELECT Nome, id FROM e WHERE id < 0"));
    writeReportData(rs, g().caminho_app);
    EXPECT_TRUE(rawLines(QStringLiteral("Customer.db")).isEmpty()) << "the previous report's rows are gone";
    // The field list comes from the query's columns, so it is complete even with no record to look
    // at.
    EXPECT_EQ(rawLines(QStringLiteral("Customer.df")).size(), 2) << "the field list of this query";
}

TEST_F(DataFilesTest, CashWriterWorkedExampleAndPeriod) {
    auto& c = g().conexao;
    {
        const orv::db::EscopoDeTeste fixture("fixture: uma tabela só do teste");
        c.executeScript(QStringLiteral(
            "CREATE TABLE f (id INTEGER PRIMARY KEY AUTOINCREMENT, cod INTEGER, Categoria TEXT(40), Valor CURRENCY, "
            "Vencimento DATE, ObsConta TEXT(100), Pago YESNO, Hora DATE);"));
    }
    c.execute(QStringLiteral("INSERT INTO f (cod, Categoria, Valor, Vencimento, ObsConta, Pago, Hora) VALUES (?,?,?,?,?,?,?)"),
              {2, QStringLiteral("  Aluguel \"sala\" d'água "), 350.5, QDate(2024, 3, 15), QStringLiteral("nota"), -1, QStringLiteral("10:30:00")});
    c.execute(QStringLiteral("INSERT INTO f (cod) VALUES (NULL)"));
    // The result set serves both writes below, so the second one must start again from the first
    // record.
    auto rs = c.open(QStringLiteral("SELECT cod, Categoria, Valor, Vencimento, ObsConta, Pago, Hora AS \"Data.Hora\" FROM f ORDER BY id"));

    writeCashReportData(rs, g().caminho_app, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"));
    // Names are put in capitals and the dot of Data.Hora becomes an underscore. The cod column
    // gives way to ID_PARAM and TIPO_CONTAS, so seven columns make eight lines, plus two for the
    // period.
    EXPECT_EQ(rawLines(QStringLiteral("Customer.df")),
              QStringList({QStringLiteral("ID_PARAM   ,8,F,0"), QStringLiteral("TIPO_CONTAS   ,12,T,0"),
                           QStringLiteral("CATEGORIA   ,40,T,0"), QStringLiteral("VALOR   ,8,F,2"),
                           QStringLiteral("VENCIMENTO   ,10,D,0"), QStringLiteral("OBSCONTA   ,100,T,0"),
                           QStringLiteral("PAGO   ,2,L,0"), QStringLiteral("DATA_HORA   ,10,D,0"),
                           QStringLiteral("PERIODO1  ,30  ,T  , 0"), QStringLiteral("PERIODO2  ,30  ,T  , 0")}));
    // A cod of 2 gives DESPESA and a null one RECEITA. Unlike the general writer, this one trims
    // the text, drops the double quotes and keeps the apostrophe. ObsConta holds "nota" but its
    // place is left empty, and the time loses its seconds.
    EXPECT_EQ(rawLines(QStringLiteral("Customer.db")),
              QStringList({QStringLiteral("1,DESPESA,\"Aluguel sala d'água\",350.5,240315,,Y,\"10:30\",\"01/03/2024\",\"31/03/2024\""),
                           QStringLiteral("1,RECEITA,\"\",0,0,,N,0,\"01/03/2024\",\"31/03/2024\"")}));

    // One period text alone: no period values, no period lines.
    writeCashReportData(rs, g().caminho_app, QStringLiteral("01/03/2024"), QString());
    EXPECT_EQ(rawLines(QStringLiteral("Customer.df")).size(), 8);
    // The record now ends with the null time's 0, with no empty places left for the period.
    EXPECT_TRUE(rawLines(QStringLiteral("Customer.db"))[1].endsWith(QLatin1String(",0")));
}

// Commas inside quotes do not separate, and a trailing comma still counts as a field: "1,," gives
// three texts, the last two empty.
TEST(DataFileValues, SplitLineUndoesTheEscapes) {
    struct Case { QString line; QStringList texts; };
    const Case cases[] = {
        {QStringLiteral("1,\"a,b\",2"), {QStringLiteral("1"), QStringLiteral("a,b"), QStringLiteral("2")}},
        {QStringLiteral("\"x\\\"y\\\\z\\n\""), {QStringLiteral("x\"y\\z\n")}},
        {QStringLiteral("1,,"), {QStringLiteral("1"), QString(), QString()}},
        {QStringLiteral("\"\""), {QString()}},
    };
    for (const Case& c : cases) {
        QStringList got;
        for (const Token& t : splitLine(c.line)) got << t.text;
        EXPECT_EQ(got, c.texts) << c.line.toStdString();
    }
    EXPECT_EQ(quoted(QStringLiteral("a\"b\\c\r\nd")), QStringLiteral("\"a\\\"b\\\\c\\r\\nd\""));
    // All the digits needed to get the same double back are kept; the checks that follow show no
    // decimals on whole numbers and no exponent on large ones.
    EXPECT_EQ(numberText(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(numberText(-350), QStringLiteral("-350"));
    EXPECT_EQ(numberText(1e20), QStringLiteral("100000000000000000000"));
}

} // namespace
