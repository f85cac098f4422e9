// The engine: layouts over the report data files, laid out to the text dump
// and to PDF.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "core/estado.h"
#include "platform/report/datafiles.h"
#include "platform/report/document.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::report;

namespace {

// Sales by seller and city: two group levels with totals, the preprocess
// pass for the totals in the group header and the page count.
const char* kVendasLayout = R"({
  "versao": 1, "titulo": "Vendas por vendedor",
  "pagina": { "tamanho": "A4", "orientacao": "retrato" },
  "duas_passagens": true,
  "ordenacao": [ "CUSTOMER->Vendedor", "CUSTOMER->Cidade" ],
  "faixas": [
    { "tipo": "cabecalho_pagina", "altura": 8, "itens": [
        { "tipo": "texto", "x": 0, "y": 0, "largura": 100, "altura": 6, "texto": "{titulo}" },
        { "tipo": "pagina", "x": 150, "y": 0, "largura": 40, "altura": 6, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita" } ] },
    { "tipo": "cabecalho_grupo", "nivel": 1, "altura": 6, "itens": [
        { "tipo": "texto", "x": 0, "y": 0, "largura": 20, "altura": 5, "texto": "Vendedor:" },
        { "tipo": "campo", "x": 20, "y": 0, "largura": 60, "altura": 5, "campo": "CUSTOMER->Vendedor", "fonte": { "negrito": true } },
        { "tipo": "soma", "x": 150, "y": 0, "largura": 40, "altura": 5, "campo": "CUSTOMER->Valor", "alinhamento": "direita" } ] },
    { "tipo": "detalhe", "altura": 5, "itens": [
        { "tipo": "campo", "x": 5, "y": 0, "largura": 60, "altura": 5, "campo": "CUSTOMER->Cliente" },
        { "tipo": "campo", "x": 100, "y": 0, "largura": 40, "altura": 5, "campo": "CUSTOMER->Valor", "alinhamento": "direita" },
        { "tipo": "campo", "x": 150, "y": 0, "largura": 30, "altura": 5, "campo": "CUSTOMER->Data" } ] },
    { "tipo": "rodape_grupo", "nivel": 2, "altura": 5, "itens": [
        { "tipo": "texto", "x": 5, "y": 0, "largura": 20, "altura": 5, "texto": "Total" },
        { "tipo": "campo", "x": 25, "y": 0, "largura": 40, "altura": 5, "campo": "CUSTOMER->Cidade" },
        { "tipo": "soma", "x": 100, "y": 0, "largura": 40, "altura": 5, "campo": "CUSTOMER->Valor", "alinhamento": "direita" } ] },
    { "tipo": "rodape_grupo", "nivel": 1, "altura": 7, "itens": [
        { "tipo": "texto", "x": 0, "y": 0, "largura": 20, "altura": 5, "texto": "Total" },
        { "tipo": "campo", "x": 20, "y": 0, "largura": 40, "altura": 5, "campo": "CUSTOMER->Vendedor" },
        { "tipo": "contagem", "x": 70, "y": 0, "largura": 20, "altura": 5 },
        { "tipo": "soma", "x": 100, "y": 0, "largura": 40, "altura": 5, "campo": "CUSTOMER->Valor", "alinhamento": "direita" } ] },
    { "tipo": "rodape_relatorio", "altura": 6, "itens": [
        { "tipo": "texto", "x": 0, "y": 0, "largura": 40, "altura": 5, "texto": "Total geral" },
        { "tipo": "contagem", "x": 70, "y": 0, "largura": 20, "altura": 5 },
        { "tipo": "soma", "x": 100, "y": 0, "largura": 40, "altura": 5, "campo": "CUSTOMER->Valor", "alinhamento": "direita" } ] },
    { "tipo": "rodape_pagina", "altura": 6, "itens": [
        { "tipo": "linha", "x": 0, "y": 0, "largura": 190, "altura": 0 },
        { "tipo": "data", "x": 0, "y": 1, "largura": 40, "altura": 5 } ] }
  ]
})";

// Fixture for the engine tests. It fills the program's folder with the two data sets the engine
// prepares, SALES and CUSTOMER, and gives the tests helpers for rows, layouts and a complete run.
// A row of Customer.db follows the column order of Customer.df: seller, city, client, value with
// two decimals, then the date as yymmdd.
class EngineTest : public test::DataFolderTest {
protected:
    // The base set-up has to come first, because the folder is read from the global state right
    // after it and all the paths below are built on it.
    void SetUp() override {
        DataFolderTest::SetUp();
        app = g().caminho_app;
        // Both SALES files are written empty although few tests use them: fparam(app) throws when
        // a set's definition file is missing, so without this line even a report over CUSTOMER
        // alone would stop there.
        writeLines(app + QStringLiteral("/SALES.DF"), {});
        writeLines(app + QStringLiteral("/SALES.DB"), {});
        writeLines(app + QStringLiteral("/Customer.df"),
                   {QStringLiteral("Vendedor   ,20,T,0"), QStringLiteral("Cidade   ,20,T,0"), QStringLiteral("Cliente   ,30,T,0"),
                    QStringLiteral("Valor   ,8,F,2"), QStringLiteral("Data   ,10,D,0")});
    }
    // Replaces the rows of CUSTOMER, so a test can call it again with an empty list to go on
    // without records. An engine that is already prepared sees the new rows after its next
    // RvbInit, as the header test does.
    void writeRows(const QStringList& rows) { writeLines(app + QStringLiteral("/Customer.db"), rows); }
    // Writes the layout as a .fp file beside the data and returns its full path. Opening for
    // writing truncates, so a test may reuse a name for successive layouts. The local QFile closes
    // when the function returns, which puts the text on disk before the caller hands the path to
    // an engine.
    QString writeLayout(const QString& nome, const QByteArray& text) {
        QFile f(app + QLatin1Char('/') + nome + QStringLiteral(".fp"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    }
    // One whole pass with a fresh engine: first the data folder, then the layout, then the run.
    // RvbInit gives 0 for a layout that can run and 1 for a missing or empty one. The check is an
    // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    Document run(const QString& layoutPath) {
        Engine e;
        e.fparam(app);
        EXPECT_EQ(e.RvbInit(layoutPath), 0);
        RunOptions o;
        // A fixed clock makes the date item print 20/05/2024 on whatever day the tests run, so
        // dumps can be compared literally.
        o.agora = QDateTime(QDate(2024, 5, 20), QTime(9, 0));
        return e.run(o);
    }
    QString app;
};

// The rows are out of order on purpose: Bia comes before ana, and her Santos before her Campinas,
// so a dump in the right order proves the sort. The two spellings of one seller test grouping
// without regard to case, and 991231 beside 240215 tests the century of two-digit years.
const QStringList kVendas = {
    QStringLiteral("\"Bia\",\"Santos\",\"Cliente C\",100,240301"),
    QStringLiteral("\"ana\",\"Campinas\",\"Cliente A\",50.5,240215"),
    QStringLiteral("\"Ana\",\"Campinas\",\"Cliente B\",25,991231"),
    QStringLiteral("\"Bia\",\"Campinas\",\"Cliente D\",10,240101"),
};

// Level 1 groups by the first sort key, the seller, and level 2 by the second, the city. The
// seller's total stands in the group header, above its details, so it must be known beforehand:
// 50.5 + 25 = 75,50 for Ana, 10 + 100 = 110,00 for Bia, 185,50 in all. The header shows the
// group's first record (ana) and the footer its last (Ana).
TEST_F(EngineTest, GroupsAndTotalsInTheTextDump) {
    writeRows(kVendas);
    const Document d = run(writeLayout(QStringLiteral("vendas"), kVendasLayout));
    // "ana" and "Ana" are one seller; equal keys keep the order of the data.
    EXPECT_EQ(textDump(d).toStdString(),
              "--- Página 1 ---\n"
              "Vendas por vendedor | Página 1 de 1\n"
              "Vendedor: | ana | 75,50\n"
              "Cliente A | 50,50 | 15/02/2024\n"
              "Cliente B | 25,00 | 31/12/1999\n"
              "Total | Campinas | 75,50\n"
              "Total | Ana | 2 | 75,50\n"
              "Vendedor: | Bia | 110,00\n"
              "Cliente D | 10,00 | 01/01/2024\n"
              "Total | Campinas | 10,00\n"
              "Cliente C | 100,00 | 01/03/2024\n"
              "Total | Santos | 100,00\n"
              "Total | Bia | 2 | 110,00\n"
              "Total geral | 4 | 185,50\n"
              "20/05/2024\n");
    // The name is matched by pattern, since the part between "temp " and the extension is not
    // fixed by this test.
    EXPECT_FALSE(QDir(app).entryList({QStringLiteral("temp *.srt")}).isEmpty()) << "the sorted work file stays in the program's folder";
}

// Lays out enough records for several pages. The number of pages is read from the document instead
// of being written here, so the test depends on every page agreeing with the total and not on how
// many bands fit on one.
TEST_F(EngineTest, PagesBreakWithHeadersFootersAndPageCount) {
    QStringList rows;
    // Three sellers with 50 records each: i = 57 gives seller V1 and "Cliente 057". The value is 1
    // in each row, so a sum equals the count, 150,00 for 150 records.
    for (int i = 0; i < 150; ++i)
        rows << QStringLiteral("\"V%1\",\"C\",\"Cliente %2\",1,240101").arg(i / 50).arg(i, 3, 10, QLatin1Char('0'));
    writeRows(rows);
    const Document d = run(writeLayout(QStringLiteral("vendas"), kVendasLayout));
    ASSERT_GE(d.pages.size(), 3);
    const QString dump = textDump(d);
    const int n = int(d.pages.size());
    for (int p = 1; p <= n; ++p)
        EXPECT_TRUE(dump.contains(QStringLiteral("Vendas por vendedor | Página %1 de %2\n").arg(p).arg(n))) << p;
    EXPECT_EQ(dump.count(QStringLiteral("20/05/2024\n")), n) << "one page footer per page";
    // The last total shows that no record was lost or counted twice at a page break or by the
    // extra pass.
    EXPECT_TRUE(dump.contains(QStringLiteral("Total geral | 150 | 150,00")));
    // Every detail lies above the page footer.
    const double footerTop = d.pageSizeMM().height() - 10 - 6;
    // The small tolerance allows for rounding where band heights are added up to the exact limit.
    for (const Page& pg : d.pages)
        for (const Element& e : pg.elements)
            if (e.text.startsWith(QLatin1String("Cliente"))) { EXPECT_LE(e.rect.bottom(), footerTop + 1e-6); }
}

// A group header marked "repetir" opens every page its group goes on to,
// with the group's values; left unmarked it prints once.
TEST_F(EngineTest, RepeatedGroupHeaderOpensEveryPageOfItsGroup) {
    QStringList rows;
    // The client number has a fixed width of three digits, which the check below relies on when it
    // cuts the number out of the dump and derives the seller from it.
    for (int i = 0; i < 150; ++i)
        rows << QStringLiteral("\"V%1\",\"C\",\"Cliente %2\",1,240101").arg(i / 50).arg(i, 3, 10, QLatin1Char('0'));
    writeRows(rows);
    // Derives the marked layout from the common one by replacing text, so the two differ in
    // nothing but the mark.
    const QByteArray marcado = QByteArray(kVendasLayout)
                                   .replace(R"("cabecalho_grupo", "nivel": 1,)", R"("cabecalho_grupo", "nivel": 1, "repetir": true,)");
    // If the wording or spacing of the common layout changes, the replacement finds nothing and
    // both rounds would run the same layout; this stops the test at that point with a clear cause.
    ASSERT_NE(marcado, QByteArray(kVendasLayout));
    for (const bool repetir : {false, true}) {
        SCOPED_TRACE(repetir);
        const Document d = run(writeLayout(QStringLiteral("vendas"), repetir ? marcado : QByteArray(kVendasLayout)));
        ASSERT_GE(d.pages.size(), 3);
        int repetidos = 0;
        const QStringList paginas = textDump(d).split(QStringLiteral("--- Página "), Qt::SkipEmptyParts);
        // Starts at the second page, because the first one opens with the start of a group in
        // either round.
        for (int p = 1; p < paginas.size(); ++p) {
            const QStringList linhas = paginas[p].split(QLatin1Char('\n'));
            // Page marker, page header, then the first line of the body.
            ASSERT_GE(linhas.size(), 4);
            const QString primeira = linhas[2];
            // The page's first client tells which group it goes on with. "Cliente 057" gives 57
            // from position 8, so the seller is 57 / 50 = V1 and the expected header is "Vendedor:
            // | V1 | 50,00". A page without a client line leaves -1 and fails the assertion.
            int cliente = -1;
            for (const QString& l : linhas)
                if (l.startsWith(QLatin1String("Cliente "))) { cliente = l.mid(8, 3).toInt(); break; }
            ASSERT_GE(cliente, 0);
            const QString cabecalho = QStringLiteral("Vendedor: | V%1 | 50,00").arg(cliente / 50);
            // A remainder of 0 means that the first client on the page is the first of its group.
            // Its header is then an ordinary one, printed whether or not the mark is set, and says
            // nothing about repeating.
            if (cliente % 50 != 0) {   // the page goes on with a group begun before
                EXPECT_EQ(primeira == cabecalho, repetir) << primeira.toStdString();
                // The comparison counts as 0 or 1, so this adds up the pages that open with a
                // repeated header.
                repetidos += primeira == cabecalho;
            }
        }
        // Also fails if no page break falls inside a group, in which case the checks in the loop
        // would have tested nothing.
        EXPECT_EQ(repetidos > 0, repetir);
        const qsizetype cabecalhos = textDump(d).count(QStringLiteral("Vendedor: |"));
        // Three groups give three ordinary headers, and the repeated ones come on top. It is a
        // lower bound because the loop passes over pages whose first client begins a new group,
        // and such a page may still open with the end of the group before.
        if (repetir) EXPECT_GE(cabecalhos, 3 + repetidos);
        else EXPECT_EQ(cabecalhos, 3);
    }
}

// Reads the report back out of the PDF with an outside tool, so the check covers the text as a
// reader would extract it, accents and number formats included. Where the tool is missing, the
// test still proves that the file is written and then reports itself as skipped.
TEST_F(EngineTest, PdfHoldsTheReportText) {
    writeRows(kVendas);
    const Document d = run(writeLayout(QStringLiteral("vendas"), kVendasLayout));
    const QString pdf = app + QStringLiteral("/vendas.pdf");
    writePdf(d, pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    QProcess p;
    // The final dash sends the text to standard output, so no second file is needed.
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* s : {"Vendas por vendedor", "Página 1 de 1", "Cliente B", "31/12/1999", "Total geral", "185,50", "110,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

// Sorts the same four rows by number, by date and by text. The two rows with the value 9, dois and
// quatro, must keep the order of the data. Compared as text, 10 and 100 would come before 9, and
// the date 000101 would come before 991231.
TEST_F(EngineTest, SortIsTypeAwareAndStable) {
    writeRows({QStringLiteral("\"x\",\"b\",\"um\",100,240101"), QStringLiteral("\"x\",\"a\",\"dois\",9,991231"),
               QStringLiteral("\"x\",\"c\",\"três\",10,000101"), QStringLiteral("\"x\",\"d\",\"quatro\",9,500101")});
    // Builds a layout with one sort field and a single detail item. The sort field is not printed,
    // and no group band uses it, so it affects nothing but the order of the records.
    const auto layoutWithSort = [](const char* campo) {
        return QStringLiteral(R"({ "versao": 1, "ordenacao": [ "%1" ], "faixas": [ { "tipo": "detalhe", "altura": 5, "itens": [
            { "tipo": "campo", "x": 0, "y": 0, "largura": 30, "altura": 5, "campo": "CUSTOMER->Cliente" } ] } ] })")
            .arg(QLatin1String(campo)).toUtf8();
    };
    // Joins the texts of page 1 in the order they were laid out. With no other bands each element
    // stands for one record, and four bands of 5 mm fit on one page.
    const auto order = [&](const char* campo) {
        const Document d = run(writeLayout(QStringLiteral("ordem"), layoutWithSort(campo)));
        QStringList out;
        for (const Element& e : d.pages[0].elements) out << e.text;
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(order("CUSTOMER->Valor"), QStringLiteral("dois quatro três um")) << "numbers as numbers, ties stable";
    EXPECT_EQ(order("CUSTOMER->Data"), QStringLiteral("dois três um quatro")) << "1999, 2000, 2024, 2050";
    EXPECT_EQ(order("customer->cidade"), QStringLiteral("dois um três quatro")) << "field names without regard to case";
}

// SALES is matched to CUSTOMER by the first column, the seller. Bia has two goals, so her record
// C1 prints twice, in the order of SALES. Zé has none: C2 is kept with an empty field, which the
// dump leaves out. Without a sort field the records stay in the order of CUSTOMER.
TEST_F(EngineTest, JoinsSalesOnTheFirstColumn) {
    writeLines(app + QStringLiteral("/SALES.DF"), {QStringLiteral("Vendedor   ,20,T,0"), QStringLiteral("Meta   ,8,F,2")});
    writeLines(app + QStringLiteral("/SALES.DB"), {QStringLiteral("\"Bia\",500"), QStringLiteral("\"ana\",300"),
                                                  QStringLiteral("\"Bia\",700")});
    writeRows({QStringLiteral("\"Bia\",\"S\",\"C1\",1,0"), QStringLiteral("\"Zé\",\"S\",\"C2\",2,0"), QStringLiteral("\"ana\",\"S\",\"C3\",3,0")});
    const QByteArray layout = R"({ "versao": 1, "faixas": [ { "tipo": "detalhe", "altura": 5, "itens": [
        { "tipo": "campo", "x": 0, "y": 0, "largura": 30, "altura": 5, "campo": "CUSTOMER->Cliente" },
        { "tipo": "campo", "x": 40, "y": 0, "largura": 30, "altura": 5, "campo": "SALES->Meta" } ] } ] })";
    const Document d = run(writeLayout(QStringLiteral("metas"), layout));
    EXPECT_EQ(textDump(d).toStdString(), "--- Página 1 ---\nC1 | 500,00\nC1 | 700,00\nC2\nC3 | 300,00\n");
}

// Tells apart the ways a preparation can fail: the return value 1 for a layout that is missing or
// empty, and a ReportError for one that names an unknown field or for a data set without its
// definition. The same engine is used throughout, so it must also stay usable after an error.
TEST_F(EngineTest, LayoutWithoutFileMustBeEditedAndUnknownFieldsAreRefused) {
    writeRows(kVendas);
    Engine e;
    e.fparam(app);
    EXPECT_EQ(e.RvbInit(app + QStringLiteral("/naoexiste.fp")), 1);
    EXPECT_EQ(e.RvbInit(writeLayout(QStringLiteral("vazio"), QByteArray())), 1);
    const QByteArray bad = R"({ "versao": 1, "faixas": [ { "tipo": "detalhe", "altura": 5, "itens": [
        { "tipo": "campo", "x": 0, "y": 0, "largura": 30, "altura": 5, "campo": "CUSTOMER->Inexistente" } ] } ] })";
    // Caught by hand instead of with EXPECT_THROW, because the message matters too: it has to name
    // the field so that the user can find it in the layout.
    try {
        e.RvbInit(writeLayout(QStringLiteral("ruim"), bad));
        FAIL() << "expected an error";
    } catch (const ReportError& err) {
        EXPECT_TRUE(err.message().contains(QLatin1String("CUSTOMER->Inexistente")));
    }
    // Without the definition file of a data set the preparation fails.
    QFile::remove(app + QStringLiteral("/SALES.DF"));
    EXPECT_THROW(e.fparam(app), ReportError);
    // A receipt's run takes the missing set as empty.
    e.fparam(app, true);
    // The missing set keeps its place and name and merely has no fields, so index 1 still means
    // SALES.
    EXPECT_EQ(e.dataSet(1).name, QStringLiteral("SALES"));
    EXPECT_TRUE(e.dataSet(1).fields.empty());
}

// No record means no group, so neither group headers nor group footers appear, while the page
// bands and the report total do, with a count of 0 and a sum of 0,00. The page count is still 1.
TEST_F(EngineTest, EmptyDataStillPrintsHeadersAndFooters) {
    writeRows({});
    const Document d = run(writeLayout(QStringLiteral("vendas"), kVendasLayout));
    EXPECT_EQ(textDump(d).toStdString(),
              "--- Página 1 ---\nVendas por vendedor | Página 1 de 1\nTotal geral | 0 | 0,00\n20/05/2024\n");
}

// Works on layout text alone and needs no data folder, hence no fixture.
TEST(LayoutFile, RoundTripVersionsAndNames) {
    const Layout l = parseLayout(kVendasLayout);
    EXPECT_EQ(l.sort.size(), 2);
    EXPECT_EQ(l.groupLevels(), 2);
    EXPECT_TRUE(l.twoPass);
    const QByteArray text = layoutText(l);
    EXPECT_TRUE(text.startsWith("{\n  \"versao\": 1,")) << text.toStdString();
    const Layout again = parseLayout(text);
    // Compares the second saved text with the first, not with the source above, whose spacing is
    // its own. Equal texts mean that saving a loaded layout again changes nothing.
    EXPECT_EQ(layoutText(again), text);
    ASSERT_EQ(again.bands.size(), l.bands.size());
    // Item 1 of the seller's header is the field set in bold; a lost font setting would show here.
    EXPECT_EQ(again.band(BandKind::GroupHeader, 1)->items[1].font.bold, true);
    // A header repeated on each page keeps its mark through a save.
    Layout repetido = l;
    for (Band& b : repetido.bands)
        if (b.kind == BandKind::GroupHeader) b.repeat = true;
    EXPECT_TRUE(parseLayout(layoutText(repetido)).band(BandKind::GroupHeader, 1)->repeat);
    EXPECT_FALSE(again.band(BandKind::GroupHeader, 1)->repeat);

    EXPECT_THROW(parseLayout(R"({ "versao": 2 })"), ReportError) << "a newer version is refused";
    EXPECT_THROW(parseLayout(R"({ "titulo": "sem versão" })"), ReportError);
    EXPECT_THROW(parseLayout("não é json"), ReportError);
    // A group level refers to the sort field of the same number, so level 1 without any
    // "ordenacao" has nothing to break on.
    EXPECT_THROW(parseLayout(R"({ "versao": 1, "faixas": [ { "tipo": "cabecalho_grupo", "nivel": 1 } ] })"), ReportError)
        << "a group without a sort field";

    struct Name { QString nome; bool ok; };
    // Accents and blanks around the name are allowed. Refused are empty or blank names, path
    // separators, a colon, "..", wildcards and control characters. The longest accepted name has
    // 252 characters, which with ".fp" makes 255, the usual limit for a file name.
    const Name names[] = {
        {QStringLiteral("vendas"), true}, {QStringLiteral(" com blancos "), true}, {QStringLiteral("Relação nº 2"), true},
        {QString(), false}, {QStringLiteral("   "), false}, {QStringLiteral("../fora"), false}, {QStringLiteral("a\\b"), false},
        {QStringLiteral("c:x"), false}, {QStringLiteral(".."), false}, {QStringLiteral("a*"), false},
        {QStringLiteral("tab\there"), false}, {QString(252, QLatin1Char('x')), true}, {QString(253, QLatin1Char('x')), false},
    };
    for (const Name& n : names) EXPECT_EQ(isSafeLayoutName(n.nome), n.ok) << n.nome.toStdString();
}

// The lookup returns the name as it stands on disk: both VENDAS and vendas.FP lead to Vendas.fp. A
// name without a file keeps its spelling and gets the extension, giving the path for a new layout,
// and a name that would leave the folder throws.
TEST_F(EngineTest, LayoutFilesAreFoundWithoutRegardToCase) {
    writeLayout(QStringLiteral("Vendas"), kVendasLayout);
    EXPECT_EQ(QFileInfo(layoutFilePath(app, QStringLiteral("VENDAS"))).fileName(), QStringLiteral("Vendas.fp"));
    EXPECT_EQ(QFileInfo(layoutFileFromName(app, QStringLiteral("vendas.FP"))).fileName(), QStringLiteral("Vendas.fp"));
    EXPECT_EQ(QFileInfo(layoutFilePath(app, QStringLiteral("novo"))).fileName(), QStringLiteral("novo.fp"));
    EXPECT_THROW(layoutFilePath(app, QStringLiteral("../x")), ReportError);
}

TEST_F(EngineTest, ImagesAndRichTextBlocks) {
    writeRows(kVendas);
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(app + QStringLiteral("/logo.png")));
    QFile html(app + QStringLiteral("/carta.html"));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write("<p>Prezado <b>{CUSTOMER->Cliente}</b>, o valor é {CUSTOMER->Valor}.</p>");
    // Closing writes out the buffered text; the run below opens the file by itself and could
    // otherwise find it empty.
    html.close();
    // The image and the HTML text are given by bare file names, which are looked up in the
    // program's folder. The sort puts Cliente A first, so the start of the dump is known.
    const QByteArray layout = R"({ "versao": 1, "ordenacao": [ "CUSTOMER->Cliente" ], "faixas": [
        { "tipo": "cabecalho_relatorio", "altura": 20, "itens": [
            { "tipo": "imagem", "x": 0, "y": 0, "largura": 40, "altura": 20, "arquivo": "logo.png" } ] },
        { "tipo": "detalhe", "altura": 12, "itens": [
            { "tipo": "texto_rico", "x": 0, "y": 0, "largura": 150, "altura": 10, "arquivo": "carta.html" },
            { "tipo": "texto_rico", "x": 0, "y": 6, "largura": 150, "altura": 5, "texto": "<i>Cliente {CUSTOMER->Cliente}</i>" } ] } ] })";
    const Document d = run(writeLayout(QStringLiteral("carta"), layout));
    const QString dump = textDump(d);
    // The dump shows an image as its file name and rich text without its tags, with the fields
    // filled in from the current record.
    EXPECT_TRUE(dump.startsWith(QStringLiteral("--- Página 1 ---\n[imagem logo.png]\nPrezado Cliente A, o valor é 50,50.\nCliente Cliente A\n")))
        << dump.toStdString();
    writePdf(d, app + QStringLiteral("/carta.pdf"));
    EXPECT_GT(QFileInfo(app + QStringLiteral("/carta.pdf")).size(), 1000);
}

// The report header and the first page header show the first record's
// values and the report's own texts on page 1; later page headers show the
// record that opens the page. Without records the headers print empty fields.
TEST_F(EngineTest, HeadersShowTheFirstRecordOnPage1) {
    const char* layout = R"({
      "versao": 1, "titulo": "Cabeçalhos", "pagina": { "tamanho": "A5" },
      "faixas": [
        { "tipo": "cabecalho_relatorio", "altura": 6, "itens": [
            { "tipo": "texto", "x": 0, "y": 0, "largura": 60, "altura": 5, "texto": "{empresa} {cnpj}" },
            { "tipo": "campo", "x": 70, "y": 0, "largura": 40, "altura": 5, "campo": "CUSTOMER->Vendedor" } ] },
        { "tipo": "cabecalho_pagina", "altura": 6, "itens": [
            { "tipo": "texto", "x": 0, "y": 0, "largura": 20, "altura": 5, "texto": "Página {pagina}" },
            { "tipo": "campo", "x": 70, "y": 0, "largura": 40, "altura": 5, "campo": "CUSTOMER->Cliente" } ] },
        { "tipo": "detalhe", "altura": 100, "itens": [
            { "tipo": "campo", "x": 5, "y": 0, "largura": 60, "altura": 5, "campo": "CUSTOMER->Cidade" } ] } ] })";
    writeRows(kVendas);
    const QString path = writeLayout(QStringLiteral("cabecalhos"), layout);
    Engine e;
    e.fparam(app);
    e.setTextos({{QStringLiteral("empresa"), QStringLiteral("Orvalho Ltda")}, {QStringLiteral("cnpj"), QStringLiteral("12.345.678/0001-95")}});
    ASSERT_EQ(e.RvbInit(path), 0);
    const QStringList pages = textDump(e.run()).split(QStringLiteral("--- Página "), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(pages[0].toStdString(), "1 ---\nOrvalho Ltda 12.345.678/0001-95 | Bia\nPágina 1 | Cliente C\nSantos\n");
    EXPECT_EQ(pages[1].toStdString(), "2 ---\nPágina 2 | Cliente A\nCampinas\n");

    // The engine is kept and prepared again, which picks up the emptied data while the texts set
    // before still hold. The empty fields leave no separator in the dump.
    writeRows({});
    ASSERT_EQ(e.RvbInit(path), 0);
    EXPECT_EQ(textDump(e.run()).toStdString(), "--- Página 1 ---\nOrvalho Ltda 12.345.678/0001-95\nPágina 1\n");
}

// A wrapped field that grows: its band takes the text's height, the items
// below it move down (a second growing field under it first moves, then
// grows), and the next band follows; short texts keep the band.
TEST_F(EngineTest, GrowingItemsStretchTheirBand) {
    const char* layout = R"({
      "versao": 1, "titulo": "Cresce", "pagina": { "tamanho": "A4" },
      "faixas": [
        { "tipo": "detalhe", "altura": 14, "itens": [
            { "tipo": "campo", "x": 0, "y": 0, "largura": 30, "altura": 4, "campo": "CUSTOMER->Cliente", "quebra": true, "cresce": true },
            { "tipo": "campo", "x": 0, "y": 4.5, "largura": 30, "altura": 4, "campo": "CUSTOMER->Valor", "alinhamento": "direita" },
            { "tipo": "campo", "x": 0, "y": 9, "largura": 30, "altura": 4, "campo": "CUSTOMER->Vendedor", "quebra": true, "cresce": true },
            { "tipo": "campo", "x": 40, "y": 0, "largura": 30, "altura": 4, "campo": "CUSTOMER->Cidade" } ] } ] })";
    writeRows({QStringLiteral("\"v\",\"Santos\",\"Curto\",1,240101"),
               QStringLiteral("\"Vendedora com nome longo\",\"Campinas\",\"Um nome de cliente comprido que ocupa algumas linhas da caixa\",2,240101"),
               QStringLiteral("\"v\",\"Sorocaba\",\"Fim\",3,240101")});
    const Document d = run(writeLayout(QStringLiteral("cresce"), layout));
    ASSERT_EQ(d.pages.size(), 1);
    // Finds an element by its exact text, so the rows use texts that occur once wherever one is
    // looked up. A missing text is recorded as a failure and gives an empty rectangle, as the
    // lambda has to return a value.
    auto find = [&](const QString& t) -> QRectF {
        for (const Element& e : d.pages[0].elements)
            if (e.text == t) return e.rect;
        ADD_FAILURE() << t.toStdString();
        return {};
    };
    const QRectF curto = find(QStringLiteral("Curto")), longo = find(QStringLiteral("Um nome de cliente comprido que ocupa algumas linhas da caixa"));
    const QRectF vendedor = find(QStringLiteral("Vendedora com nome longo"));
    EXPECT_DOUBLE_EQ(curto.height(), 4);
    EXPECT_GT(longo.height(), 3 * 4);   // at least four lines of 9 points in 30 mm
    EXPECT_GT(vendedor.height(), 4);
    // What the first field gained over its 4 mm in the layout; everything below it in the same
    // band moves down by this much.
    const double extra = longo.height() - 4;
    EXPECT_DOUBLE_EQ(find(QStringLiteral("2,00")).top(), longo.top() + 4.5 + extra);
    EXPECT_DOUBLE_EQ(vendedor.top(), longo.top() + 9 + extra);
    EXPECT_DOUBLE_EQ(find(QStringLiteral("Campinas")).top(), longo.top());   // beside it: stays
    // The band gains the growth of both fields. If the client took 16 mm and the seller 8, the
    // next band would start 14 + 12 + 4 = 30 mm below this one.
    EXPECT_DOUBLE_EQ(find(QStringLiteral("Fim")).top(), longo.top() + 14 + extra + vendedor.height() - 4);
    // The first record's texts are short, so its band keeps the 14 mm of the layout.
    EXPECT_DOUBLE_EQ(longo.top(), curto.top() + 14);
}

} // namespace
