// The delivered layouts: every registered layout has its file, reads, and
// prints over data with the fields it names.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRectF>
#include <QSet>

#include "core/estado.h"
#include "platform/report/datafiles.h"
#include "platform/report/document.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "reports/dados_relatorio.h"
#include "core/impressao.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::reports;

namespace {

// Checks the layout files that ship with the program, and how amounts are fitted into their boxes.
// The tests built on this fixture copy the files into the application folder, write or load data
// for a layout and run the report engine, then search the text of the resulting document. The
// plain tests further down need no database: they load layouts straight from the source folder, or
// build elements by hand, and measure boxes and texts. Customer.df and Customer.db are rewritten
// for each layout, so a layout's data must be written before the engine is initialised on it.
class DeliveredLayoutsTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The program's folder as the build lays it down.
        const QDir src(test::sourceDir() + QStringLiteral("/data/layouts"));
        // Takes what lies directly in the folder, without subfolders, so a new layout is picked up
        // with no change here.
        for (const QString& f : src.entryList(QDir::Files)) QFile::copy(src.filePath(f), appPath(f));
    }
};

TEST_F(DeliveredLayoutsTest, EveryScreenKeyHasALayoutThatPrints) {
    QSet<QString> telas;
    db::Recordset rs = g().conexao.open(QStringLiteral("SELECT nome, tela FROM relatorios ORDER BY nome"));
    // Without rows the loop would check nothing and still pass, so an empty catalogue fails at
    // once.
    ASSERT_GT(rs.RecordCount(), 0);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nome = rs.text(QStringLiteral("nome"));
        telas.insert(rs.text(QStringLiteral("tela")));
        // Names the layout in any failure below, which would otherwise not tell which pass of the
        // loop it came from.
        SCOPED_TRACE(nome.toStdString());
        const QString path = report::layoutFilePath(g().caminho_app, nome);
        ASSERT_TRUE(QFile::exists(path));
        const report::Layout l = report::loadLayout(path);

        // Data with every field the layout names: dates, numbers and texts;
        // the sort fields hold one value, so that both rows make one group.
        QStringList df, row1, row2;
        for (const QString& full : l.fieldNames()) {
            // "CUSTOMER->NOME" becomes "NOME", the form in which the data file names its fields.
            const QString n = full.section(QStringLiteral("->"), 1);
            const bool data = n.startsWith(QLatin1String("DATA"));
            // The kind of a field is judged by its name: DATA at the start makes a date, this list
            // a number, anything else a text. A new numeric field in a layout has to be added
            // here, or it gets text as its data.
            const bool numero = QStringList({QStringLiteral("VALOR"), QStringLiteral("QTDE"), QStringLiteral("PRECO"), QStringLiteral("PRECO1"),
                                             QStringLiteral("SALDO"), QStringLiteral("ISS"), QStringLiteral("COMISSAO"), QStringLiteral("VENDA"),
                                             QStringLiteral("ADMINISTRADOR")}).contains(n);
            df << n + (data ? QStringLiteral("   ,10,D,0") : numero ? QStringLiteral("   ,8,F,2") : QStringLiteral("   ,50,T,0"));
            row1 << (data ? QStringLiteral("240315") : numero ? QStringLiteral("-1") : report::quoted(n + QStringLiteral(" um")));
            // row1.back() is the value appended just above, so the order of these lines matters. A
            // sort field repeats it; another one differs, as in "NOME um" and "NOME dois".
            if (l.sort.contains(full)) row2 << row1.back();
            else row2 << (data ? QStringLiteral("240316") : numero ? QStringLiteral("2.5") : report::quoted(n + QStringLiteral(" dois")));
        }
        report::writeLines(appPath(QStringLiteral("Customer.df")), df);
        // The descriptions and both records are filled in the same loop, so the values stand in
        // the order of the fields in Customer.df.
        report::writeLines(appPath(QStringLiteral("Customer.db")), {row1.join(QLatin1Char(',')), row2.join(QLatin1Char(','))});
        report::Engine e;
        e.fparam(g().caminho_app);
        // Zero means the layout was accepted; running the engine after a refusal would prove
        // nothing.
        ASSERT_EQ(e.RvbInit(path), 0);
        const QString dump = report::textDump(e.run());
        // A layout is searched for page number items first, and just those that have one must show
        // it. Two records have to fit on a single page.
        bool numerada = false;   // the receipts carry no page number
        for (const report::Band& b : l.bands)
            for (const report::Item& it : b.items) numerada = numerada || it.kind == report::ItemKind::PageNumber;
        if (numerada) { EXPECT_TRUE(dump.contains(QStringLiteral("Página 1 de 1"))) << dump.toStdString(); }
        EXPECT_TRUE(dump.contains(l.titulo)) << dump.toStdString();
        // The company's name and number have to be filled in; a placeholder left in braces would
        // be printed as it is.
        EXPECT_FALSE(dump.contains(QStringLiteral("{empresa}")) || dump.contains(QStringLiteral("{cnpj}"))) << dump.toStdString();
    }
    // These keys must each have at least one layout. Further keys in the table are allowed and are
    // not reported.
    for (const char* tela : {"Frm_Cad_usuario", "Frm_Cad_Companhias", "Frm_Cad_Produtos", "Frm_Cad_servicos",
                             "ME_COMISSAO", "ME_GERAL", "ME_PRODUTOS", "ME_ORIGEM"})
        EXPECT_TRUE(telas.contains(QString::fromLatin1(tela))) << tela;
}

TEST_F(DeliveredLayoutsTest, UserListOverTheUserTable) {
    core::PedidoRelatorio p;
    p.flag_impressao = QStringLiteral("Sim");
    p.sql = QStringLiteral("SELECT USUARIO, ADMINISTRADOR FROM USUARIO ORDER BY USUARIO");
    // Runs the query and prepares the data for the shared engine, so it comes before RvbInit.
    // Unlike the test above, this one prints real table rows.
    Carrega_relatorio(p);
    ASSERT_EQ(motor().RvbInit(report::layoutFilePath(g().caminho_app, QStringLiteral("usuarios"))), 0);
    const QString dump = report::textDump(motor().run());
    // The administrator column has to come out as the word "Sim" and not as the stored value. The
    // bar is how the text dump parts the items of a line.
    EXPECT_TRUE(dump.contains(QStringLiteral("SUPERVISOR | Sim"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("Total de registros: | 1"))) << dump.toStdString();
}

// No two boxes of one band of a delivered layout overlap: their texts would
// print over each other. Lines and frames drawn around other items are left
// out, and so are two fields in one and the same box, of which each line
// fills one (the invoice line's product or service description).
TEST(DeliveredLayoutFiles, NoTwoBoxesOfABandOverlap) {
    const QDir src(test::sourceDir() + QStringLiteral("/data/layouts"));
    const QStringList arquivos = src.entryList({QStringLiteral("*.fp")}, QDir::Files);
    // A wrong path would give an empty list and a test that passes without looking at a file.
    ASSERT_FALSE(arquivos.isEmpty());
    const auto caixa = [](const report::Item& i) { return QRectF(i.x, i.y, i.w, i.h); };
    for (const QString& arquivo : arquivos) {
        SCOPED_TRACE(arquivo.toStdString());
        const report::Layout l = report::loadLayout(src.filePath(arquivo));
        for (const report::Band& b : l.bands) {
            QVector<report::Item> caixas;
            for (const report::Item& i : b.items)
                if (i.kind != report::ItemKind::Line && i.kind != report::ItemKind::Box && i.w > 0 && i.h > 0) caixas << i;
            // Starting at a + 1 compares each pair once and never a box with itself.
            for (qsizetype a = 0; a < caixas.size(); ++a) {
                for (qsizetype c = a + 1; c < caixas.size(); ++c) {
                    if (caixas[a].kind == report::ItemKind::Field && caixas[c].kind == report::ItemKind::Field &&
                        caixa(caixas[a]) == caixa(caixas[c]))
                        continue;
                    // Both sides of the shared area must exceed 0.01 to count. Boxes from 0 to 40
                    // and from 40 to 70 on one line share height but no width, and a rounding
                    // remainder at the edge is let through.
                    const QRectF comum = caixa(caixas[a]).intersected(caixa(caixas[c]));
                    EXPECT_FALSE(comum.width() > 0.01 && comum.height() > 0.01)
                        << report::bandCaption(b).toStdString() << ": \"" << (caixas[a].text + caixas[a].field).toStdString()
                        << "\" e \"" << (caixas[c].text + caixas[c].field).toStdString() << "\"";
                }
            }
        }
    }
}

// The cash-closing report shows every amount of nine digits whole and at
// its own size, the sums in bold included, on the screen's and the
// printer's resolutions.
TEST(DeliveredLayoutFiles, CashClosingAmountsOfNineDigitsFitTheirColumns) {
    const report::Layout l = report::loadLayout(test::sourceDir() + QStringLiteral("/data/layouts/fechamento.fp"));
    int vistos = 0;
    for (const int dpi : {96, 600}) {
        // Nothing is drawn on this one-pixel image; it lends its resolution to the text measuring.
        // 96 dpi becomes 96 / 0.0254 = 3780 dots per metre, 600 dpi 23622.
        QImage tela(1, 1, QImage::Format_Mono);
        tela.setDotsPerMeterX(qRound(dpi / 0.0254));
        tela.setDotsPerMeterY(qRound(dpi / 0.0254));
        for (const report::Band& b : l.bands)
            for (const report::Item& i : b.items) {
                // Amounts are recognised by two decimals in their format, in fields and sums
                // alike. Counters and plain texts are passed over.
                if ((i.kind != report::ItemKind::Field && i.kind != report::ItemKind::Sum) ||
                    !i.format.contains(QLatin1String("0.00")))
                    continue;
                report::Element e;
                e.rect = QRectF(i.x, i.y, i.w, i.h);
                // An item without a family or size of its own takes the layout's, and bold applies
                // if either asks for it. The measure is right only if the font is put together
                // this way.
                e.font = QFont(i.font.family.isEmpty() ? l.font.family : i.font.family);
                e.font.setPointSizeF(i.font.size > 0 ? i.font.size : l.font.size);
                e.font.setBold(i.font.bold || l.font.bold);
                // The first is the longer, with its minus sign; both have nine digits before the
                // comma.
                for (const char* valor : {"-999.999.999,99", "100.000.000,00"}) {
                    e.text = QString::fromLatin1(valor);
                    const report::TextoNaCaixa t = report::texto_na_caixa(e, &tela);
                    EXPECT_EQ(t.texto, e.text) << i.field.toStdString();
                    // A scale of 1 means the amount kept its full width; a smaller one would mean
                    // it was narrowed to fit.
                    EXPECT_EQ(t.escala, 1) << i.field.toStdString() << " " << valor << " at " << dpi << " dpi";
                }
                ++vistos;
            }
    }
    // Twelve amount items, counted once per resolution and not per value, make 24. Adding or
    // removing an amount in the layout changes the 12; the count also keeps the filter above from
    // matching nothing unnoticed.
    EXPECT_EQ(vistos, 2 * 12);
}

// A figure wider than its box is narrowed to it, never cut with "…" (a
// cut figure reads as another); a text that is no figure is cut.
TEST(DeliveredLayoutFiles, AFigureIsNarrowedAndATextCut) {
    QImage tela(1, 1, QImage::Format_Mono);
    // The 96 dpi of the test above, already worked out.
    tela.setDotsPerMeterX(3780);
    tela.setDotsPerMeterY(3780);
    report::Element e;
    // Too narrow on purpose for the fourteen characters of the figure at 8 points.
    e.rect = QRectF(0, 0, 12, 5);
    e.font = QFont(QStringLiteral("DejaVu Sans"));
    e.font.setPointSizeF(8);
    e.text = QStringLiteral("-99.996.584,00");
    report::TextoNaCaixa t = report::texto_na_caixa(e, &tela);
    EXPECT_EQ(t.texto, e.text);
    // The figure keeps its whole text and gives way in width. The lower bound guards against a
    // scale so small that nothing could be read.
    EXPECT_LT(t.escala, 1);
    EXPECT_GT(t.escala, 0.3);
    e.text = QStringLiteral("Valor do caixa inteiro");
    t = report::texto_na_caixa(e, &tela);
    EXPECT_TRUE(t.texto.endsWith(QStringLiteral("…"))) << t.texto.toStdString();
    // A text is shortened at its normal width, the opposite of what happens to a figure.
    EXPECT_EQ(t.escala, 1);
    // Currency, telephone, date and percentage all count as figures, since a cut in any of them
    // would pass for another value.
    for (const char* figura : {"R$ 1.234,56", "(21) 3333-4444", "10/03/2025", "-5%"})
        EXPECT_TRUE(report::texto_numerico(QString::fromUtf8(figura))) << figura;
    // No digits at all, or letters beyond the currency sign, make it a text.
    for (const char* texto : {"", "R$", "12.ABC", "Total 5"})
        EXPECT_FALSE(report::texto_numerico(QString::fromUtf8(texto))) << texto;

    // The PDF of the standard fonts writes the whole figure, narrowed.
    report::Document d;
    d.pages.resize(1);
    // The element still has the narrow box and font from above, so the PDF writer meets the same
    // lack of room.
    e.text = QStringLiteral("-99.996.584,00");
    d.pages[0].elements << e;
    // The process number keeps test runs going on at the same time from writing to one file.
    const QString pdf = QDir::temp().filePath(QStringLiteral("orvalta_figura_%1.pdf").arg(QCoreApplication::applicationPid()));
    report::writePdf(d, pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // Removed as soon as it is read, so a failed check below leaves nothing in the temporary
    // folder.
    QFile::remove(pdf);
    // The page's content streams, inflated.
    QByteArray conteudo;
    for (qsizetype de = bytes.indexOf("stream\n"); de >= 0; de = bytes.indexOf("stream\n", de + 1)) {
        const qsizetype ate = bytes.indexOf("endstream", de);
        if (ate < 0) break;
        // The 7 is the length of "stream\n"; what lies between it and the end mark is the
        // compressed data.
        const QByteArray z = bytes.mid(de + 7, ate - de - 7);
        // qUncompress expects four bytes with the expected size, high byte first, ahead of the
        // zlib data, and a PDF stream lacks them. The value put in front, 1048576, is a hint for
        // the buffer. A stream that is not zlib data gives an empty result and adds nothing.
        conteudo += qUncompress(QByteArray::fromHex("00100000") + z);
        de = ate;
    }
    // In a page's content a shown string stands in parentheses, so this finds the figure in one
    // piece.
    EXPECT_TRUE(conteudo.contains("(-99.996.584,00)")) << "the figure is not written whole";
    // A text matrix starting with 1 0 0 1 would set the text at its natural width; narrowing makes
    // the first number smaller than 1.
    EXPECT_FALSE(conteudo.contains("1 0 0 1 ")) << "the figure is not narrowed";
}

} // namespace
