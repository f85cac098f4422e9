// The delivered documents as a reader sees them: each is laid out over
// realistic data, written to PDF and read back through the words' positions
// (pdftotext -bbox): the header values on page 1, every total once, the sums
// of the money columns, the columns apart.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

#include "core/estado.h"
#include "core/regras/tabelas_usuario.h"
#include "platform/report/datafiles.h"
#include "platform/report/document.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "reports/dados_relatorio.h"
#include "core/impressao.h"
#include "sales/regras/fechamento_balcao.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::reports;

namespace {

// Prints the delivered layouts to PDF and checks the result as text on a page, from the words and
// their boxes that pdftotext reports. The data reaches a layout either as data files written by
// the test or through the query path of the report manager; both ways end in one routine that runs
// the engine, writes the PDF and reads it back. Helper functions then rebuild lines from the word
// positions, search them and look for overlapping boxes. The tests compare whole lines, so texts,
// number formats, totals and column order are checked together. They are skipped where pdftotext
// is not installed.
struct Palavra {
    QString texto;
    double x0, y0, x1, y1;   // mm from the page's top-left corner
    int pagina;              // from 1
};

// The words of a PDF file; empty when pdftotext is not installed.
std::vector<Palavra> palavrasPdf(const QString& path) {
    std::vector<Palavra> out;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return out;
    QProcess p;
    // The last argument sends the result to standard output, so no second file is needed.
    p.start(tool, {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    // Captures the four edges of the box, which may be negative, and then the text. The pattern
    // expects a whole word element on one line.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"(-?[\\d.]+)\" yMin=\"(-?[\\d.]+)\" xMax=\"(-?[\\d.]+)\" yMax=\"(-?[\\d.]+)\">([^<]*)</word>"));
    // pdftotext gives positions in points, 72 to the inch. A word that starts at 72 points is at
    // 25.4 mm.
    constexpr double mm = 25.4 / 72;
    int pagina = 0;
    for (const QString& linha : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // The words carry no page number of their own, so the page elements passed so far are
        // counted.
        if (linha.contains(QLatin1String("<page "))) ++pagina;
        const auto m = word.match(linha);
        if (!m.hasMatch()) continue;
        QString t = m.captured(5);
        // The ampersand is decoded last. Done first, a printed "&lt;" that arrives as "&amp;lt;"
        // would be decoded twice and end as "<".
        t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        out.push_back({t, m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm, m.captured(3).toDouble() * mm,
                       m.captured(4).toDouble() * mm, pagina});
    }
    return out;
}

// Two words share a line when their boxes overlap vertically by more than half the height of the
// lower box, which lets different font sizes stand on one line. Boxes from 10 to 14 and 11 to 13
// overlap by 2, more than 1, and match; 10 to 14 and 13 to 17 overlap by 1, not more than 2, and
// do not. Separate boxes give a negative overlap.
bool mesmaLinha(const Palavra& a, const Palavra& b) {
    const double sobre = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return a.pagina == b.pagina && sobre > 0.5 * std::min(a.y1 - a.y0, b.y1 - b.y0);
}

// The lines of a page as a reader reads them: top to bottom, the words of a
// line left to right, joined by one blank.
QStringList linhas(const std::vector<Palavra>& ps, int pagina) {
    // Pointers into the caller's vector, which stays unchanged while they are in use.
    std::vector<const Palavra*> daPagina;
    for (const Palavra& p : ps)
        if (p.pagina == pagina) daPagina.push_back(&p);
    // With the words sorted by their top edge, a word needs comparing with the latest group alone.
    std::sort(daPagina.begin(), daPagina.end(), [](const Palavra* a, const Palavra* b) { return a->y0 < b->y0; });
    std::vector<std::vector<const Palavra*>> grupos;
    for (const Palavra* p : daPagina) {
        // Compared with the first word of the group and not the last one added, so a run of
        // slightly lower words cannot pull the next line in.
        if (!grupos.empty() && mesmaLinha(*grupos.back().front(), *p)) grupos.back().push_back(p);
        else grupos.push_back({p});
    }
    QStringList out;
    for (auto& g : grupos) {
        std::sort(g.begin(), g.end(), [](const Palavra* a, const Palavra* b) { return a->x0 < b->x0; });
        QStringList ws;
        for (const Palavra* p : g) ws << p->texto;
        out << ws.join(QLatin1Char(' '));
    }
    return out;
}

// The highest page that holds a word: a blank last page is not counted, and no words give 0.
int paginas(const std::vector<Palavra>& ps) {
    int n = 0;
    for (const Palavra& p : ps) n = std::max(n, p.pagina);
    return n;
}

// Lines of the whole document that contain `texto`.
QStringList linhasCom(const std::vector<Palavra>& ps, const QString& texto) {
    // A line counts once even if the text occurs in it twice, so a size of 1 means one line in the
    // whole document.
    QStringList out;
    for (int pg = 1; pg <= paginas(ps); ++pg)
        for (const QString& l : linhas(ps, pg))
            if (l.contains(texto)) out << l;
    return out;
}

// Two words of one line whose boxes overlap: texts of two columns printed
// over each other.
QString sobreposicao(const std::vector<Palavra>& ps) {
    // Takes each pair once. Boxes that overlap sideways by up to 0.05 mm count as merely touching.
    for (size_t i = 0; i < ps.size(); ++i)
        for (size_t j = i + 1; j < ps.size(); ++j)
            if (mesmaLinha(ps[i], ps[j]) && std::min(ps[i].x1, ps[j].x1) - std::max(ps[i].x0, ps[j].x0) > 0.05)
                return ps[i].texto + QStringLiteral(" / ") + ps[j].texto;
    // An empty result means no overlap; otherwise the two words found are named in the failure
    // message.
    return {};
}

// The first line that begins with `inicio`, or -1.
qsizetype linhaQueComeca(const QStringList& ls, const QString& inicio) {
    for (qsizetype i = 0; i < ls.size(); ++i)
        if (ls[i].startsWith(inicio)) return i;
    return -1;
}

// The document as read, page by page, for the failure messages.
QString dump(const std::vector<Palavra>& ps) {
    QString out;
    for (int pg = 1; pg <= paginas(ps); ++pg) out += QStringLiteral("--- %1 ---\n").arg(pg) + linhas(ps, pg).join(QLatin1Char('\n')) + QLatin1Char('\n');
    return out;
}

// Fixture with two ways to feed a layout: imprimeArquivos takes the data files as lines, while
// imprimeConsulta lets Carrega_relatorio make them from a query. Both finish in imprime, which
// returns the words of the PDF.
class DocumentosImpressos : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // A skip in the set-up keeps the test body from running, where an empty word list would
        // look like a blank document.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext not installed";
        const QDir src(test::sourceDir() + QStringLiteral("/data/layouts"));
        // QFile::copy does not overwrite, so a layout already present in the program's folder
        // stays as it is.
        for (const QString& f : src.entryList(QDir::Files)) QFile::copy(src.filePath(f), appPath(f));
    }

    // Runs the layout `nome` over the data files of the program's folder and
    // reads the PDF back.
    std::vector<Palavra> imprime(const QString& nome, report::Engine& e) {
        EXPECT_EQ(e.RvbInit(report::layoutFilePath(g().caminho_app, nome)), 0);
        report::RunOptions o;
        // A fixed clock, so that the date and time printed on the receipt can be compared.
        o.agora = QDateTime(QDate(2025, 3, 14), QTime(15, 42));
        // Named after the layout and left in the data folder, where the receipt test opens it
        // again to read the page size.
        const QString pdf = dataPath(nome + QStringLiteral(".pdf"));
        report::writePdf(e.run(o), pdf);
        return palavrasPdf(pdf);
    }
    std::vector<Palavra> imprimeArquivos(const QString& nome, const QStringList& df, const QStringList& db) {
        // Customer.df describes one column a line, as name, width, type and decimals; Customer.db
        // holds the rows, with their values in the same order.
        report::writeLines(appPath(QStringLiteral("Customer.df")), df);
        report::writeLines(appPath(QStringLiteral("Customer.db")), db);
        report::Engine e;
        e.fparam(g().caminho_app);
        return imprime(nome, e);
    }
    // Through the report manager's own path: the query, the data files, the
    // settings' texts.
    std::vector<Palavra> imprimeConsulta(const QString& nome, const QString& sql, bool vendasOpcionais = false) {
        core::PedidoRelatorio p;
        p.flag_impressao = QStringLiteral("Sim");
        p.sql = sql;
        // Comes before imprime, which runs the shared motor() over the data prepared here.
        Carrega_relatorio(p, vendasOpcionais);
        return imprime(nome, motor());
    }
    static void exec(const QString& sql, const db::Params& ps = {}) {
        // Each statement opens its own write scope, so the tests can call this without one.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: exec");
         g().conexao.execute(sql, ps); }
};

// The cash statement over two pages: page 1 shows the account, the period
// and the opening balance under the column headings; the period's totals
// stand once, at the end.
TEST_F(DocumentosImpressos, ExtratoMostraOsDadosDoCabecalhoNaPrimeiraPagina) {
    QStringList df = {QStringLiteral("ID_PARAM   ,8,F,0")};
    // Short forms of the column lines: "DATA,D" becomes "DATA   ,10,D,0" and "VALOR,F" becomes
    // "VALOR   ,30,F,2". Their order is the order of the values in the rows below.
    for (const char* f : {"COD_CONTA,F", "TIPO_CONTA,F", "DATA,D", "SALDO_ATUAL,F", "VALOR,F", "COD_COMP,F", "DOCUMENTO,T",
                          "NDOC,T", "PEDIDO,T", "OBS,T", "NUM_CHEQUE,T", "CHEQUE,L", "CIA,T", "CATEGORIA,T", "SUBCATEGORIA,T",
                          "SALDO_INICIAL,F", "TOTAL_RECEBIDO,F", "TOTAL_PAGO,F", "CAIXA_DESC,T", "PERIODO1,T", "PERIODO2,T"}) {
        const QStringList p = QString::fromLatin1(f).split(QLatin1Char(','));
        df << p[0] + QStringLiteral("   ,") + (p[1] == QLatin1String("D") ? QStringLiteral("10") : QStringLiteral("30")) +
                  QLatin1Char(',') + p[1] + (p[1] == QLatin1String("F") ? QStringLiteral(",2") : QStringLiteral(",0"));
    }
    QStringList db;
    // The balance starts from the opening 1020 and runs on in each row, while movimento collects
    // the amounts alone for the period's total.
    double saldo = 1020, movimento = 0;
    // Enough rows to run on to a second page.
    for (int i = 0; i < 70; ++i) {
        const double v = i % 3 == 0 ? -50.25 : 100.5;
        saldo += v;
        movimento += v;
        // The date is written as year, month and day of two digits, so the first row has 250301
        // and a balance of 1020 - 50.25 = 969.75. The opening balance, the totals, the account and
        // the period are repeated in each row.
        db << QStringLiteral("1,%1,%2,2503%3,%4,%5,7,\"BOLETO\",\"N%1\",\"\",\"\",\"\",N,\"ACME LTDA\",\"VENDAS\",\"\",1020,301.5,150.75,"
                             "\"BANCO DO BRASIL\",\"01/03/2025\",\"31/03/2025\"")
                  .arg(i + 1).arg(i % 3 == 0 ? 1 : 2).arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                  .arg(saldo, 0, 'f', 2).arg(i % 3 == 0 ? -50.25 : 100.5, 0, 'f', 2);
    }
    const auto ps = imprimeArquivos(QStringLiteral("extrato_caixa"), df, db);
    ASSERT_GE(paginas(ps), 2) << dump(ps).toStdString();
    const QStringList p1 = linhas(ps, 1);
    const qsizetype titulo = linhaQueComeca(p1, QStringLiteral("Extrato de caixa Página 1 de"));
    const qsizetype conta = linhaQueComeca(p1, QStringLiteral("BANCO DO BRASIL Período: 01/03/2025 a 31/03/2025"));
    const qsizetype colunas = linhaQueComeca(p1, QStringLiteral("Data Companhia Documento"));
    const qsizetype inicial = p1.indexOf(QStringLiteral("Saldo inicial 1.020,00"));
    // A text that is not found gives -1 and breaks this chain, so the test also proves that all
    // four lines are there. The opening balance must stand directly under the headings.
    EXPECT_TRUE(titulo == 0 && conta > titulo && colunas > conta && inicial == colunas + 1) << dump(ps).toStdString();
    // Page 2 repeats the account and period; the opening balance stands once.
    EXPECT_GE(linhaQueComeca(linhas(ps, 2), QStringLiteral("BANCO DO BRASIL Período: 01/03/2025 a 31/03/2025")), 0);
    EXPECT_EQ(linhasCom(ps, QStringLiteral("Saldo inicial")).size(), 1);
    // Formatted in the Brazilian way, like the report: 24 rows of -50.25 and 46 of 100.50 make
    // 3.417,00.
    const QString mov = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(movimento, 'f', 2);
    EXPECT_EQ(linhasCom(ps, QStringLiteral("Movimento do período")), QStringList{QStringLiteral("Movimento do período ") + mov});
    EXPECT_EQ(linhasCom(ps, QStringLiteral("Recebido desde o início do período")).size(), 1);
    // The figure is the TOTAL_PAGO of the data, printed as given; adding the 24 payments would
    // make 1.206,00.
    EXPECT_TRUE(linhas(ps, paginas(ps)).contains(QStringLiteral("Pago desde o início do período 150,75")));
    EXPECT_EQ(sobreposicao(ps), QString());
}

// With no movement the statement still prints its headings, and nothing
// stands where a value is missing.
TEST_F(DocumentosImpressos, ExtratoSemMovimentoImprimeOsCabecalhos) {
    // The columns are described but there are no rows, as for an account without movement.
    const auto ps = imprimeArquivos(QStringLiteral("extrato_caixa"),
                                    {QStringLiteral("ID_PARAM   ,8,F,0"), QStringLiteral("DATA   ,10,D,0"), QStringLiteral("VALOR  ,8,F,2"),
                                     QStringLiteral("CIA ,30,T,0"), QStringLiteral("DOCUMENTO ,30,T,0"), QStringLiteral("NDOC ,30,T,0"),
                                     QStringLiteral("CATEGORIA ,30,T,0"), QStringLiteral("SALDO_ATUAL ,8,F,2"),
                                     QStringLiteral("SALDO_INICIAL ,8,F,2"), QStringLiteral("TOTAL_RECEBIDO ,8,F,2"),
                                     QStringLiteral("TOTAL_PAGO ,8,F,2"), QStringLiteral("CAIXA_DESC ,30,T,0"),
                                     QStringLiteral("PERIODO1 ,30,T,0"), QStringLiteral("PERIODO2 ,30,T,0")},
                                    {});
    ASSERT_EQ(paginas(ps), 1);
    EXPECT_TRUE(linhas(ps, 1).front().startsWith(QStringLiteral("Extrato de caixa"))) << dump(ps).toStdString();
    // A sum over no rows prints as zero and is not left blank.
    EXPECT_EQ(linhasCom(ps, QStringLiteral("Movimento do período")), QStringList{QStringLiteral("Movimento do período 0,00")});
}

// The counter-sale receipt: the shop, the sale, one line per item with its
// arithmetic and the whole description, the totals once, within a narrow
// page's width.
TEST_F(DocumentosImpressos, ReciboDaVendaBalcao) {
    // Clears the settings first, so that the shop's name and CNPJ come from the row inserted next.
    exec(QStringLiteral("DELETE FROM preferencia"));
    exec(QStringLiteral("INSERT INTO preferencia (RAZAO, CNPJ) VALUES ('Ferragens Orvalho Ltda', '12.345.678/0001-95')"));
    // The counter table belongs to the current user and is created here if it does not exist yet.
    if (!g().conexao.tableExists(g().usuario_atual + QStringLiteral("_balcao1")))
        core::completa_tabelas_usuario(g().conexao, g().usuario_atual);
    exec(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Cliente) VALUES ('JOAO', 'João da Silva Materiais de Construção e Ferragens Comércio Ltda - Filial Centro', -1)"));
    const QString tabela = g().usuario_atual + QStringLiteral("_balcao1");
    // Too long for one line of the receipt, to make the description wrap.
    const QString longa = QStringLiteral("PARAFUSO SEXTAVADO ZINCADO COM PORCA E ARRUELA DE PRESSÃO 3/8 X 2 1/2 POLEGADAS CAIXA COM 50");
    const struct { QString desc; double q, p; } itens[] = {
        {QStringLiteral("MARTELO"), 1, 35.9}, {longa, 2, 12.5}, {QStringLiteral("TRENA 5M"), 3, 18.3}};
    for (const auto& i : itens)
        exec(QStringLiteral("INSERT INTO %1 (CUPOM, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, PRECO, VALOR, IPI_VALOR) "
                            "VALUES ('000451', 'JOAO', 'P', ?, 'UN', ?, ?, ?, 0)").arg(tabela),
             {i.desc, i.q, i.p, i.q * i.p});
    // Subtotal 35,90 + 25,00 + 54,90 = 115,80; discount 5,80; paid 120,00.
    sales::grava_pagamento_recibo(g().conexao, g().usuario_atual, QStringLiteral("CAIXA1"), {110, 5.8, 120, 10});
    // Both receipt layouts have to pass the same checks.
    for (const QString& nome : {QStringLiteral("balcao"), QStringLiteral("balcaoexpr")}) {
        SCOPED_TRACE(nome.toStdString());
        const auto ps = imprimeConsulta(nome, sales::consulta_recibo_balcao(g().usuario_atual, QStringLiteral("CAIXA1")), true);
        ASSERT_EQ(paginas(ps), 1);
        const QStringList l = linhas(ps, 1);
        const QString d = dump(ps);
        // Guards the direct access to the first lines below.
        ASSERT_GE(l.size(), 6) << d.toStdString();
        EXPECT_EQ(l[0], QStringLiteral("Ferragens Orvalho Ltda")) << d.toStdString();
        EXPECT_EQ(l[1], QStringLiteral("CNPJ: 12.345.678/0001-95"));
        // The time is the fixed one given to the engine in imprime.
        EXPECT_TRUE(l.contains(QStringLiteral("Venda nº 000451 14/03/2025 15:42"))) << d.toStdString();
        EXPECT_TRUE(l.contains(QStringLiteral("Cliente: JOAO"))) << d.toStdString();
        // The customer's name whole, over two lines, and the column headings under it.
        const qsizetype cliente = l.indexOf(QStringLiteral("Cliente: JOAO"));
        EXPECT_EQ(l.mid(cliente + 1, 2).join(QLatin1Char(' ')),
                  QStringLiteral("João da Silva Materiais de Construção e Ferragens Comércio Ltda - Filial Centro")) << d.toStdString();
        // value() gives an empty text when the line does not exist, so a short receipt fails the
        // comparison without an access past the end.
        EXPECT_EQ(l.value(cliente + 3), QStringLiteral("Descrição Qtde x Preço = Valor"));
        for (const char* item : {"1,000 UN x 35,90 = 35,90", "2,000 UN x 12,50 = 25,00", "3,000 UN x 18,30 = 54,90"})
            EXPECT_EQ(l.count(QString::fromUtf8(item)), 1) << item << "\n" << d.toStdString();
        // The long description whole, over as many lines as it needs, before its figures.
        const qsizetype inicio = linhaQueComeca(l, QStringLiteral("PARAFUSO SEXTAVADO"));
        const qsizetype figuras = l.indexOf(QStringLiteral("2,000 UN x 12,50 = 25,00"));
        ASSERT_GT(inicio, 0) << d.toStdString();
        // Takes the lines from the start of the description up to its figures and joins them
        // again. A lost word, or another text printed between them, makes the comparison fail.
        EXPECT_EQ(l.mid(inicio, figuras - inicio).join(QLatin1Char(' ')), longa) << d.toStdString();
        // The ellipsis would mark a text that was cut.
        EXPECT_FALSE(d.contains(QStringLiteral("…")));
        // Parts of lines, each found on exactly one line, so a total printed twice fails as much
        // as a missing one.
        for (const char* total : {"Itens: 3 Subtotal 115,80", "IPI 0,00", "Desconto 5,80", "Total 110,00", "Pago 120,00", "Troco 10,00"})
            EXPECT_EQ(linhasCom(ps, QString::fromUtf8(total)).size(), 1) << total << "\n" << d.toStdString();
        EXPECT_FALSE(d.contains(QStringLiteral("registros")));
        EXPECT_EQ(sobreposicao(ps), QString());
        // Everything within 80 mm: the receipt fits a receipt printer's roll as well as A4.
        for (const Palavra& p : ps) EXPECT_LE(p.x1, 77) << p.texto.toStdString();
    }
    // On the roll itself (the page chosen in the designer) it reads the same.
    report::Layout bobina = report::loadLayout(report::layoutFilePath(g().caminho_app, QStringLiteral("balcao")));
    // The changed layout is saved under a new name in the program's folder, so that it is found
    // there by name like a delivered one and the original stays as it was.
    bobina.pageSize = report::kBobina80;
    report::saveLayout(bobina, appPath(QStringLiteral("balcao_bobina.fp")));
    const auto ps = imprimeConsulta(QStringLiteral("balcao_bobina"), sales::consulta_recibo_balcao(g().usuario_atual, QStringLiteral("CAIXA1")), true);
    QProcess info;
    info.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {dataPath(QStringLiteral("balcao_bobina.pdf"))});
    info.waitForFinished(30000);
    // The roll's page in points: 80 mm x 72 / 25.4 is about 226.77 and 297 mm about 841.89.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Page size:\\s+226.7\\d* x 841.8\\d* pts"))));
    EXPECT_EQ(linhas(ps, 1).mid(0, 2), QStringList({QStringLiteral("Ferragens Orvalho Ltda"), QStringLiteral("CNPJ: 12.345.678/0001-95")}));
    EXPECT_EQ(linhasCom(ps, QStringLiteral("Troco 10,00")).size(), 1);
    const QStringList l = linhas(ps, 1);   // saved by the designer's writer, the description still grows
    const qsizetype inicio = linhaQueComeca(l, QStringLiteral("PARAFUSO SEXTAVADO"));
    ASSERT_GT(inicio, 0);
    EXPECT_EQ(l.mid(inicio, l.indexOf(QStringLiteral("2,000 UN x 12,50 = 25,00")) - inicio).join(QLatin1Char(' ')), longa);
    // Leaves 3 mm free on both sides of the 80 mm roll.
    for (const Palavra& p : ps) EXPECT_TRUE(p.x0 >= 3 && p.x1 <= 77) << p.texto.toStdString();
}

// The sales-order list: the whole landscape width, names not cut, the
// value and state apart, the values summed once at the end.
TEST_F(DocumentosImpressos, ListaDePedidosSomaOsValoresEUsaALargura) {
    exec(QStringLiteral("INSERT INTO companhia (Codigo, Razao) VALUES ('CONSTRUMAX', 'Construmax Materiais para Construção Ltda')"));
    // The first order has a value of its own, 18.90, so that its line can be picked out among the
    // 40.
    for (int i = 0; i < 40; ++i)
        exec(QStringLiteral("INSERT INTO VENDA (VENDA, DATA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, VALOR, STATUS) "
                            "VALUES (?, '2025-03-10', 'CONSTRUMAX', 'CIM-CPII-50KG', 'Cimento Portland CP II 50 kg saco', 2, ?, 'PENDENTE')"),
             {QString::number(1000 + i), i == 0 ? 18.9 : 1234.56});
    const auto ps = imprimeConsulta(QStringLiteral("pedidos_venda"),
                                    QStringLiteral("SELECT VENDA.*, companhia.Razao FROM VENDA LEFT JOIN companhia ON companhia.Codigo = VENDA.COMPANHIA ORDER BY VENDA"));
    const QString d = dump(ps);
    EXPECT_EQ(sobreposicao(ps), QString()) << d.toStdString();
    EXPECT_EQ(linhasCom(ps, QStringLiteral("18,90 PENDENTE")).size(), 1) << d.toStdString();
    // One line for each of the 40 orders with the whole name in it: none cut, none broken over two
    // lines.
    EXPECT_EQ(linhasCom(ps, QStringLiteral("Construmax Materiais para Construção Ltda")).size(), 40) << d.toStdString();
    EXPECT_EQ(linhasCom(ps, QStringLiteral("Cimento Portland CP II 50 kg saco")).size(), 40);
    EXPECT_FALSE(d.contains(QStringLiteral("…")));
    // 18,90 + 39 x 1.234,56
    EXPECT_EQ(linhasCom(ps, QStringLiteral("Total geral")), QStringList{QStringLiteral("Total geral 48.166,74")}) << d.toStdString();
    EXPECT_EQ(linhasCom(ps, QStringLiteral("Total de registros:")), QStringList{QStringLiteral("Total de registros: 40")});
    // The value's column and the state's stand apart by more than a blank.
    for (const Palavra& p : ps) {
        if (p.texto != QLatin1String("18,90")) continue;
        // Measures the gap from the right edge of the value to the left edge of the state on the
        // same line.
        for (const Palavra& q : ps)
            if (q.texto == QLatin1String("PENDENTE") && mesmaLinha(p, q)) { EXPECT_GE(q.x0 - p.x1, 2.5); }
    }
    double direita = 0;
    for (const Palavra& p : ps) direita = std::max(direita, p.x1);
    // An A4 sheet on its side is 297 mm wide; less a margin of 10 and 5 of tolerance, some word
    // must end beyond 282 mm.
    EXPECT_GT(direita, 297 - 10 - 5) << "the list reaches the right margin";
}

// The commission report: the commission of each line, of each seller and in
// all, beside the rate and the sales, and its count labelled.
TEST_F(DocumentosImpressos, ComissaoPorVendedorImprimeAComissao) {
    // Two sellers, and two rates for BRUNO. The last commission is 99.90 x 3 / 100 = 2.997, which
    // prints as 3,00 and tests the rounding.
    const struct { const char* vendedor; double valor, taxa; } linhasVenda[] = {
        {"ANA", 1000, 5}, {"ANA", 250.6, 5}, {"BRUNO", 400, 2.5}, {"BRUNO", 99.9, 3}};
    int n = 0;
    for (const auto& l : linhasVenda)
        exec(QStringLiteral("INSERT INTO VENDA (VENDA, DATA, COMPANHIA, PRODUTO, QTDE, VALOR, COMISSAO, VALORCOMISSAO, VENDEDOR_VENDA, STATUS) "
                            "VALUES (?, '2025-03-10', 'ACME', 'P1', 1, ?, ?, ?, ?, 'ENTREGUE')"),
             {QString::number(++n), l.valor, l.taxa, l.valor * l.taxa / 100, QString::fromLatin1(l.vendedor)});
    // The query is ordered by seller so that the lines of one seller stay together for that
    // seller's total.
    const auto ps = imprimeConsulta(QStringLiteral("me_comissao"),
                                    QStringLiteral("SELECT * FROM VENDA ORDER BY VENDEDOR_VENDA, DATA, VENDA, COMPANHIA"));
    const QString d = dump(ps);
    EXPECT_EQ(sobreposicao(ps), QString()) << d.toStdString();
    const QStringList l = linhas(ps, 1);
    EXPECT_TRUE(l.contains(QStringLiteral("Data Pedido Companhia Produto Qtde Valor Com. % Comissão Situação"))) << d.toStdString();
    // Whole lines of page 1, each expected once. ANA has 50.00 + 12.53 = 62.53, BRUNO 10.00 +
    // 2.997, printed 13,00, and together 75,53.
    for (const char* linha : {"10/03/2025 1 ACME P1 1,00 1.000,00 5,00 50,00 ENTREGUE", "10/03/2025 2 ACME P1 1,00 250,60 5,00 12,53 ENTREGUE",
                              "10/03/2025 3 ACME P1 1,00 400,00 2,50 10,00 ENTREGUE", "10/03/2025 4 ACME P1 1,00 99,90 3,00 3,00 ENTREGUE",
                              "Total do vendedor 1.250,60 62,53", "Total do vendedor 499,90 13,00", "Total geral 1.750,50 75,53",
                              "Linhas de venda: 4"})
        EXPECT_EQ(l.count(QString::fromUtf8(linha)), 1) << linha << "\n" << d.toStdString();
}

// The cash-register closing list names the opening by its number, as the
// closing window shows it.
TEST_F(DocumentosImpressos, FechamentoMostraONumeroDaAbertura) {
    // The cash balance fits the other figures: 100 at opening plus 261.84 sold is 361.84.
    exec(QStringLiteral("INSERT INTO fechamentos (ABERTURA, USUARIO, ABERTO, DATA_ABERTURA, VALOR_ABERTURA, TOTAL_VENDA, "
                        "INCLUSAO, RETIRADA, SALDO_DINHEIRO, SALDO_CAIXA) VALUES (12, 'ANA', 0, '2025-03-14', 100, 261.84, 0, 0, "
                        "302.04, 361.84)"));
    const auto ps = imprimeConsulta(QStringLiteral("fechamento"), QStringLiteral("SELECT * FROM fechamentos"));
    // Compares the complete line, so the opening number must come first and the amounts must keep
    // their columns.
    EXPECT_EQ(linhasCom(ps, QStringLiteral("ANA")),
              QStringList{QStringLiteral("12 ANA 14/03/2025 100,00 261,84 0,00 0,00 302,04 361,84")})
        << dump(ps).toStdString();
}

// Every delivered list: its columns apart and across the page, every money
// column summed once at the end, over long texts and large amounts.
TEST_F(DocumentosImpressos, ListasEntregues) {
    const QStringList listas = {
        QStringLiteral("aliquotas_icms"), QStringLiteral("caixas"), QStringLiteral("cartoes"), QStringLiteral("cartoes_credito"),
        QStringLiteral("categorias"), QStringLiteral("companhias"), QStringLiteral("companhias_contatos"), QStringLiteral("compras"),
        QStringLiteral("contas_pagar"), QStringLiteral("contas_pagar_companhia"), QStringLiteral("contas_receber"),
        QStringLiteral("contas_receber_companhia"), QStringLiteral("contatos"), QStringLiteral("documentos"), QStringLiteral("familias"),
        QStringLiteral("fechamento"), QStringLiteral("fechamento_movimento"), QStringLiteral("fluxo_caixa"), QStringLiteral("me_comissao"),
        QStringLiteral("me_geral"), QStringLiteral("me_origem"), QStringLiteral("me_produtos"), QStringLiteral("mensagens"),
        QStringLiteral("movimentos"), QStringLiteral("naturezas"), QStringLiteral("orcamentos"), QStringLiteral("pedidos_venda"),
        QStringLiteral("produtos"), QStringLiteral("receitas_despesas"), QStringLiteral("servicos"), QStringLiteral("transportadoras"),
        QStringLiteral("usuarios"), QStringLiteral("vendedores")};
    // The money columns each list sums at its end: amounts and balances;
    // rates, unit prices, targets and stock are not summed, and revenues and
    // expenses are summed apart (by kind, in their group footers).
    const QMap<QString, QStringList> somados = {
        {QStringLiteral("caixas"), {QStringLiteral("SALDO")}},
        {QStringLiteral("compras"), {QStringLiteral("VALOR_C_IPI")}},
        {QStringLiteral("contas_pagar"), {QStringLiteral("VALOR")}},
        {QStringLiteral("contas_pagar_companhia"), {QStringLiteral("VALOR")}},
        {QStringLiteral("contas_receber"), {QStringLiteral("VALOR")}},
        {QStringLiteral("contas_receber_companhia"), {QStringLiteral("VALOR")}},
        {QStringLiteral("fechamento"), {QStringLiteral("INCLUSAO"), QStringLiteral("RETIRADA"), QStringLiteral("SALDO_CAIXA"),
                                        QStringLiteral("SALDO_DINHEIRO"), QStringLiteral("TOTAL_VENDA"), QStringLiteral("VALOR_ABERTURA")}},
        {QStringLiteral("fluxo_caixa"), {QStringLiteral("CREDITO"), QStringLiteral("DEBITO")}},
        {QStringLiteral("me_comissao"), {QStringLiteral("VALOR"), QStringLiteral("VALORCOMISSAO")}},
        {QStringLiteral("me_geral"), {QStringLiteral("VALOR")}},
        {QStringLiteral("me_origem"), {QStringLiteral("VALOR")}},
        {QStringLiteral("me_produtos"), {QStringLiteral("VALOR")}},
        {QStringLiteral("movimentos"), {QStringLiteral("VALOR")}},
        {QStringLiteral("orcamentos"), {QStringLiteral("VALORCOMDESCONTO")}},
        {QStringLiteral("pedidos_venda"), {QStringLiteral("VALOR")}},
    };
    for (const QString& nome : listas) {
        SCOPED_TRACE(nome.toStdString());
        // The layout itself says which fields to fill, so the test data follows a change in a
        // layout's columns.
        const report::Layout l = report::loadLayout(report::layoutFilePath(g().caminho_app, nome));
        const report::Band* det = l.band(report::BandKind::Detail);
        ASSERT_TRUE(det);
        QSet<QString> numericos;
        // A number format in the detail band marks a field as numeric. The field's name is the
        // part after "->".
        for (const report::Item& it : det->items)
            if (it.kind == report::ItemKind::Field && it.format.contains(QLatin1String("#,##0"))) numericos << it.field.section(QStringLiteral("->"), 1);
        // Two rows a group: long texts, amounts in the millions.
        QStringList df, r1, r2;
        for (const QString& full : l.fieldNames()) {
            const QString n = full.section(QStringLiteral("->"), 1);
            // These three are given as numbers whether or not the detail band formats them so.
            const bool numero = numericos.contains(n) || n == QLatin1String("VENDA") || n == QLatin1String("ORCAMENTO") || n == QLatin1String("ID_MOV");
            // A numeric field whose name begins with DATA stays a number.
            const bool data = !numero && n.startsWith(QLatin1String("DATA"));
            // The description and both rows grow together in this loop, which keeps their columns
            // in the same order.
            df << n + (data ? QStringLiteral("   ,10,D,0") : numero ? QStringLiteral("   ,8,F,2") : QStringLiteral("   ,50,T,0"));
            // The text begins with the first three letters of the field's name, RAZ for RAZAO for
            // instance, so a printed value can be traced to its column. Both rows get the same
            // text, which keeps them in one group.
            const QString texto = report::quoted(n.left(3) + QStringLiteral(" Ação Comercial Distribuidora Nacional"));
            r1 << (data ? QStringLiteral("250314") : numero ? QStringLiteral("1234567.89") : texto);
            r2 << (data ? QStringLiteral("250315") : numero ? QStringLiteral("2000000") : texto);
        }
        const auto ps = imprimeArquivos(nome, df, {r1.join(QLatin1Char(',')), r2.join(QLatin1Char(','))});
        const QString d = dump(ps);
        EXPECT_EQ(sobreposicao(ps), QString()) << d.toStdString();
        // The header's fields (an account, a period) show their values on page 1.
        for (const report::Band& b : l.bands) {
            // The other bands may print further down or on a later page; these two kinds belong at
            // the top of page 1.
            if (b.kind != report::BandKind::PageHeader && b.kind != report::BandKind::ReportHeader) continue;
            for (const report::Item& it : b.items)
                if (it.kind == report::ItemKind::Field) {
                    // Looks for the field's three letters followed by the start of the test text,
                    // which shows that the value, and not just its label, was printed.
                    EXPECT_TRUE(linhas(ps, 1).join(QLatin1Char('\n')).contains(it.field.section(QStringLiteral("->"), 1).left(3) + QStringLiteral(" Ação")))
                        << it.field.toStdString() << "\n" << d.toStdString();
                }
        }
        double direita = 0;
        for (const Palavra& p : ps) direita = std::max(direita, p.x1);
        // Some word must end within 25 mm of the right margin, whatever paper and margins the
        // layout uses.
        EXPECT_GT(direita, l.pageSizeMM().width() - l.margins.right() - 25) << d.toStdString();
        const report::Band* rf = l.band(report::BandKind::ReportFooter);
        ASSERT_TRUE(rf);
        QStringList somas;
        // Collects what the layout sums in its report footer; sums in group footers are not
        // counted here.
        for (const report::Item& it : rf->items)
            if (it.kind == report::ItemKind::Sum) somas << it.field.section(QStringLiteral("->"), 1);
        // A list without an entry in the table is expected to sum nothing at its end.
        const QStringList esperadas = somados.value(nome);
        // The expected names are not sorted here, so the table above has to keep them in
        // alphabetical order.
        somas.sort();
        EXPECT_EQ(somas, esperadas);
        if (!esperadas.isEmpty()) {
            // 1.234.567,89 + 2.000.000,00, once a column, on the "Total geral" line.
            const QStringList total = linhasCom(ps, QStringLiteral("Total geral"));
            ASSERT_EQ(total.size(), 1) << d.toStdString();
            // The sum appears as many times as there are summed columns, six for fechamento. With
            // the same two amounts in each column, all of them give the same figure.
            EXPECT_EQ(total[0].count(QStringLiteral("3.234.567,89")), esperadas.size()) << d.toStdString();
        }
        if (nome == QLatin1String("receitas_despesas")) {   // revenues and expenses summed apart, by kind
            // Both rows have the same kind, so a single group total shows the sum.
            EXPECT_EQ(linhasCom(ps, QStringLiteral("3.234.567,89")).size(), 1) << d.toStdString();
        }
        // The sales lists label their count differently; adding the two searches asks for exactly
        // one of the labels, printed once.
        EXPECT_EQ(linhasCom(ps, QStringLiteral("Total de registros: 2")).size() + linhasCom(ps, QStringLiteral("Linhas de venda: 2")).size(), 1)
            << d.toStdString();
    }
}

} // namespace
