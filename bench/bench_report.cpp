// The report engine against the database query that feeds it: 10,000 detail
// rows with two group levels (seller, city) laid out to PDF.
//
//   BM_Consulta        the query of the report's rows (the record set)
//   BM_ArquivosDados   writing Customer.db / Customer.df from the record set
//   BM_Leiaute         sort, join check and layout of the pages (two passes)
//   BM_Pdf             painting the laid-out pages into a PDF file
//   BM_RelatorioTodo   data files + layout + PDF: everything after the query
//
// Goal: BM_RelatorioTodo well under 10 x BM_Consulta.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "support/escrita_de_teste.h"
#include "platform/report/datafiles.h"
#include "platform/report/document.h"
#include "platform/report/engine.h"

using namespace orv;

namespace {

// Times the stages between a table of 10,000 invented sales and a finished PDF, one by one and
// together. Ambiente, built once, holds the database, the layout file and the folder where the
// stages meet: writeReportData puts the rows there, leiaute() turns them into a Document, and
// writePdf paints it. The data files must therefore be written before leiaute() runs. The goal is
// checked by reading two results together: a query of 10 ms calls for a whole report well under
// 100 ms.
constexpr int kLinhas = 10000;

// The sort keys, seller and city, pair with group levels 1 and 2 and have to change together with
// them. {paginas} and the sum in the level 1 header depend on rows that come after the place where
// they are printed, which a single pass could not know there. Footer sums share x 152 and width 38
// with the detail's valor column, ending at 190 like the page header's line.
const char* kLayout = R"({ "versao": 1, "titulo": "Vendas por vendedor e cidade", "duas_passagens": true,
  "ordenacao": [ "CUSTOMER->vendedor", "CUSTOMER->cidade" ],
  "faixas": [
    { "tipo": "cabecalho_pagina", "altura": 10, "itens": [
        { "tipo": "texto", "x": 0, "y": 0, "largura": 120, "altura": 6, "texto": "{titulo}", "fonte": { "tamanho": 12, "negrito": true } },
        { "tipo": "pagina", "x": 140, "y": 0, "largura": 50, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita" },
        { "tipo": "linha", "x": 0, "y": 8, "largura": 190, "altura": 0 } ] },
    { "tipo": "cabecalho_grupo", "nivel": 1, "altura": 6, "itens": [
        { "tipo": "campo", "x": 0, "y": 0, "largura": 80, "altura": 5, "campo": "CUSTOMER->vendedor", "fonte": { "negrito": true } },
        { "tipo": "soma", "x": 150, "y": 0, "largura": 40, "altura": 5, "campo": "CUSTOMER->valor", "alinhamento": "direita" } ] },
    { "tipo": "cabecalho_grupo", "nivel": 2, "altura": 5, "itens": [
        { "tipo": "campo", "x": 5, "y": 0, "largura": 80, "altura": 5, "campo": "CUSTOMER->cidade" } ] },
    { "tipo": "detalhe", "altura": 4.5, "itens": [
        { "tipo": "campo", "x": 10, "y": 0, "largura": 20, "altura": 4.5, "campo": "CUSTOMER->id", "formato": "0" },
        { "tipo": "campo", "x": 32, "y": 0, "largura": 70, "altura": 4.5, "campo": "CUSTOMER->cliente" },
        { "tipo": "campo", "x": 104, "y": 0, "largura": 24, "altura": 4.5, "campo": "CUSTOMER->data" },
        { "tipo": "campo", "x": 130, "y": 0, "largura": 20, "altura": 4.5, "campo": "CUSTOMER->qtde", "formato": "#,##0.00", "alinhamento": "direita" },
        { "tipo": "campo", "x": 152, "y": 0, "largura": 38, "altura": 4.5, "campo": "CUSTOMER->valor", "alinhamento": "direita" } ] },
    { "tipo": "rodape_grupo", "nivel": 2, "altura": 5, "itens": [
        { "tipo": "texto", "x": 32, "y": 0, "largura": 60, "altura": 5, "texto": "Total da cidade" },
        { "tipo": "contagem", "x": 104, "y": 0, "largura": 20, "altura": 5 },
        { "tipo": "soma", "x": 152, "y": 0, "largura": 38, "altura": 5, "campo": "CUSTOMER->valor", "alinhamento": "direita" } ] },
    { "tipo": "rodape_grupo", "nivel": 1, "altura": 6, "itens": [
        { "tipo": "texto", "x": 0, "y": 0, "largura": 60, "altura": 5, "texto": "Total do vendedor", "fonte": { "negrito": true } },
        { "tipo": "soma", "x": 152, "y": 0, "largura": 38, "altura": 5, "campo": "CUSTOMER->valor", "alinhamento": "direita", "fonte": { "negrito": true } } ] },
    { "tipo": "rodape_relatorio", "altura": 6, "itens": [
        { "tipo": "texto", "x": 0, "y": 0, "largura": 60, "altura": 5, "texto": "Total geral", "fonte": { "negrito": true } },
        { "tipo": "soma", "x": 152, "y": 0, "largura": 38, "altura": 5, "campo": "CUSTOMER->valor", "alinhamento": "direita", "fonte": { "negrito": true } } ] } ] })";

// The layout's CUSTOMER-> fields use these column names, so a rename must be made in both.
// Ordering by id leaves sellers and cities mixed, which gives the layout stage real sorting to do.
const char* kSql = "SELECT id, vendedor, cidade, cliente, data, qtde, valor FROM vendas ORDER BY id";

struct Ambiente {
    QTemporaryDir dir;
    QString app;
    db::Connection c;
    QString layout;

    Ambiente() {
        app = dir.path();
        c = db::Connection::open(dir.filePath(QStringLiteral("bench.db")), true);
        c.executeScript(QStringLiteral("CREATE TABLE vendas (id INTEGER PRIMARY KEY AUTOINCREMENT, vendedor TEXT(30), "
                                       "cidade TEXT(30), cliente TEXT(50), data DATE, qtde REAL, valor CURRENCY);"));
        // A fixed seed, and a braced list whose items C++ evaluates left to right, keep the draws
        // in the same order, so runs get the same rows. 20 sellers x 25 cities make at most 500
        // groups, about 20 rows each.
        QRandomGenerator r(42);
        c.begin();
        // The largest draws give 99 / 4 = 24.75 for qtde, 999999 / 100 = 9999.99 for valor and 30
        // December 2024 for data (364 days on). Customer names carry quotes, a comma and an
        // apostrophe into the data files.
        for (int i = 0; i < kLinhas; ++i)
            c.execute(QStringLiteral("INSERT INTO vendas (vendedor, cidade, cliente, data, qtde, valor) VALUES (?,?,?,?,?,?)"),
                      {QStringLiteral("Vendedor %1").arg(r.bounded(20)), QStringLiteral("Cidade %1").arg(r.bounded(25)),
                       QStringLiteral("Cliente número %1, \"filial\" d'Oeste").arg(r.bounded(5000)),
                       QDate(2024, 1, 1).addDays(r.bounded(365)), double(r.bounded(100)) / 4, double(r.bounded(1000000)) / 100});
        c.commit();
        // These two get no lines: the fields the layout names all belong to CUSTOMER.
        report::writeLines(dir.filePath(QStringLiteral("SALES.DF")), {});
        report::writeLines(dir.filePath(QStringLiteral("SALES.DB")), {});
        layout = dir.filePath(QStringLiteral("vendas.fp"));
        QFile f(layout);
        f.open(QIODevice::WriteOnly);
        f.write(kLayout);
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

void escreveDados() {
    db::Recordset rs = ambiente().c.open(QString::fromLatin1(kSql));
    report::writeReportData(rs, ambiente().app);
}

// Builds a new Engine on each call, so no engine state passes from one timed layout to the next.
report::Document leiaute() {
    report::Engine e;
    e.fparam(ambiente().app);
    e.RvbInit(ambiente().layout);
    return e.run();
}

void BM_Consulta(benchmark::State& s) {
    for (auto _ : s) {
        db::Recordset rs = ambiente().c.open(QString::fromLatin1(kSql));
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}

void BM_ArquivosDados(benchmark::State& s) {
    db::Recordset rs = ambiente().c.open(QString::fromLatin1(kSql));
    for (auto _ : s) report::writeReportData(rs, ambiente().app);
}

void BM_Leiaute(benchmark::State& s) {
    escreveDados();
    int paginas = 0;
    for (auto _ : s) paginas = int(leiaute().pages.size());
    s.counters["paginas"] = paginas;
}

// Data and layout are prepared outside the loop, which leaves painting alone in the time.
// Iterations overwrite the same file, so kB is the size of the last one.
void BM_Pdf(benchmark::State& s) {
    escreveDados();
    const report::Document d = leiaute();
    const QString pdf = ambiente().dir.filePath(QStringLiteral("vendas.pdf"));
    for (auto _ : s) report::writePdf(d, pdf);
    s.counters["kB"] = double(QFile(pdf).size()) / 1024;
}

void BM_RelatorioTodo(benchmark::State& s) {
    db::Recordset rs = ambiente().c.open(QString::fromLatin1(kSql));
    const QString pdf = ambiente().dir.filePath(QStringLiteral("vendas.pdf"));
    for (auto _ : s) {
        report::writeReportData(rs, ambiente().app);
        report::writePdf(leiaute(), pdf);
    }
}

} // namespace

BENCHMARK(BM_Consulta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArquivosDados)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Leiaute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelatorioTodo)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Must come before QGuiApplication, which picks its platform plugin when constructed. A value
    // already in the environment is kept; an unset or empty one becomes offscreen, which needs no
    // display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Called here so that filling the table isn't charged to whichever benchmark runs first.
    ambiente();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
