// The label program as the product register starts it: in the data folder,
// with no arguments, after the register exported its list into ORVALTA.db.
#include "etiqueta/programa_etiquetas.h"
#include "labels/regras/rotulix.h"

#include "core/estado.h"
#include "platform/db/schema.h"
#include "registers/regras/exporta_etiquetas.h"
#include "support/pessoa.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

namespace {

using orv::test::dialogs;
namespace programa = orv::etiqueta;

template <class T>
T* controle(QWidget* janela, const char* nome) {
    T* w = janela->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

// The button of `janela` named `nome`.
QPushButton* botao(QWidget* janela, const char* nome) { return controle<QPushButton>(janela, nome); }

// Reads a PDF back as text through pdftotext, where "-" sends the text to standard output and
// -layout keeps what stands side by side on one line. Each page ends in a form feed, which the
// caller counts. The result is empty when the program does not start or takes longer than 30
// seconds.
QString textoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    // The PDF's fonts join "fi" and "fl" into one glyph.
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

class ProgramaEtiquetas : public orv::test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        rotulix::setDialogs(&dialogs());
        // Read after the base SetUp, when the data folder is the working directory; exporta and
        // executa both have to get this folder.
        pasta = QDir::currentPath();
    }
    // Undoes SetUp in reverse order, so rotulix holds no pointer to the test dialogs once the
    // fixture is gone.
    void TearDown() override {
        rotulix::setDialogs(nullptr);
        DataFolderTest::TearDown();
    }
    // Unit and family are the same for each product; the tests tell products apart by code,
    // description and price.
    void produto(const QString& codigo, const QString& descricao, double preco) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: produto");
        orv::g().conexao.execute(
            QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO1, UNIDADE, FAMILIA) VALUES (?, ?, ?, 'UN', 'PAPELARIA')"),
            {codigo, descricao, preco});
    }
    // What "Imprimir Etiquetas" of the product register does before it
    // starts the program: ORVALTA.db of the data folder refilled from its list.
    int exporta() {
        // The connection is local to this call, so it is gone before executa works on the same
        // file.
        orv::db::Connection etiquetas = orv::db::schema::createOrUpgrade(pasta, QStringLiteral("ORVALTA"));
        // This ORDER BY decides the order of the labels on the sheet. The return value is the
        // number of products exported, 0 for an empty register.
        return orv::registers::exporta_etiquetas(orv::g().conexao, etiquetas,
                                                 QStringLiteral("SELECT * FROM produtos ORDER BY codigo"));
    }
    QString pasta;
};

// The road of one print: the list over the exported products, a label sheet
// chosen, its text made of the products' fields, "Imprimir" on the PDF
// printer; the sheet comes out in etiquetas.pdf of the working folder.
TEST_F(ProgramaEtiquetas, ImprimeUmaFolhaDeEtiquetasEmPdf) {
    // The products go in out of code order, so the order CAN01, MOU01, PAP01 on the sheet has to
    // come from the export.
    produto(QStringLiteral("PAP01"), QStringLiteral("Papel sulfite A4"), 25.9);
    produto(QStringLiteral("CAN01"), QStringLiteral("Caneta esferográfica azul"), 1.5);
    produto(QStringLiteral("MOU01"), QStringLiteral("Mouse óptico USB"), 39);
    ASSERT_EQ(exporta(), 3);

    // The first start meets a file without the library's tables: it makes
    // them, and the catalogue offers only "Other".
    auto& d = dialogs();
    QStringList fabricantes;
    // The handler stands in for the user while the modal window is open. It captures locals by
    // reference, which works because it runs during the executa call below.
    d.onModal[QStringLiteral("fLabelList")] = [&](QWidget* j) {
        QComboBox* cbo = controle<QComboBox>(j, "cboProductCategory");
        for (int i = 0; i < cbo->count(); ++i) fabricantes << cbo->itemText(i);
        orv::test::clica(botao(j, "cmdCancel"));
        return 0;
    };
    // Cancelling the list is a normal end, so the status is 0.
    EXPECT_EQ(programa::executa(pasta), 0);
    EXPECT_EQ(fabricantes, QStringList{QStringLiteral("Other")});
    EXPECT_TRUE(d.messages.empty()) << d.lastMessage().toStdString();

    // A sheet of the shop's: 3 across, 10 down on letter paper, in inches.
    {
        // This has to follow the first run, which created the Labels table.
        orv::db::Connection e = orv::db::Connection::open(dataPath(QStringLiteral("ORVALTA.db")), false);
        // The measures fit the page. Across, 0.19 + 2 * 2.75 + 2.625 = 8.315 of 8.5 inches; down,
        // 0.5 + 9 * 1 + 1 = 10.5 of 11. Polegada = -1 marks them as inches.
        e.execute(QStringLiteral(
            "INSERT INTO Labels (ID, System, ProductCategory, ProductNumber, ProductType, VerticalPitch, HorizontalPitch, "
            "PageDescription, PageTopMargin, PageSideMargin, PageWidth, PageHeight, Width, Height, NumberAcross, "
            "NumberDown, Polegada) VALUES (1, 0, 'Pimaco', '6180', '', 1, 2.75, 'Carta (215,9 x 279,4)', 0.5, 0.19, "
            "8.5, 11, 2.625, 1, 3, 10, -1)"));
    }
    // The first run's messages and windows are dropped, because the list of windows shown is
    // compared as a whole below.
    d.clear();
    d.onModal[QStringLiteral("fLabelList")] = [&](QWidget* j) {
        j->activateWindow();
        QComboBox* cbo = controle<QComboBox>(j, "cboProductCategory");
        cbo->setFocus();
        // The key has to reach the combo box, hence the activation and the focus before it. P then
        // selects the maker by its first letter.
        orv::test::tecla(j, Qt::Key_P);
        EXPECT_EQ(cbo->currentText(), QStringLiteral("Pimaco"));
        QListWidget* lista = controle<QListWidget>(j, "lstLabels");
        orv::test::clica_linha(lista, lista->model()->index(0, 0));
        orv::test::clica(botao(j, "cmdOK"));
        return 0;
    };
    QStringList campos;
    d.onModal[QStringLiteral("fLabelTextSetup")] = [&](QWidget* j) {
        j->activateWindow();
        QTreeWidget* lvw = controle<QTreeWidget>(j, "lvwFields");
        QPlainTextEdit* texto = controle<QPlainTextEdit>(j, "txtLine");
        for (int i = 0; i < lvw->topLevelItemCount(); ++i) campos << lvw->topLevelItem(i)->text(0);
        // Selects the row of the field and presses Return, which inserts the field while the list
        // has the focus. Exactly one row must match, or first() would pick the wrong one or have
        // none to take.
        const auto insere = [&](const QString& campo) {
            const auto achados = lvw->findItems(campo, Qt::MatchExactly);
            ASSERT_EQ(achados.size(), 1) << campo.toStdString();
            orv::test::clica_linha(lvw, lvw->indexFromItem(achados.first()));
            orv::test::tecla(j, Qt::Key_Return);
        };
        insere(QStringLiteral("{CODIGO}"));
        orv::test::acrescenta(texto, QStringLiteral(" - R$ "));
        insere(QStringLiteral("{preco1}"));
        // Appending nothing still brings the focus back to the text box, so the Return that
        // follows breaks the line. With the list in focus it would insert {preco1} a second time.
        orv::test::acrescenta(texto, QString());
        orv::test::tecla(j, Qt::Key_Return);
        insere(QStringLiteral("{descricao}"));
        EXPECT_EQ(texto->toPlainText(), QStringLiteral("{CODIGO} - R$ {preco1}\n{descricao}"));
        orv::test::clica(botao(j, "cmdPrint"));
        return 0;
    };
    d.onModal[QStringLiteral("frmPrint")] = [&](QWidget* j) {
        // The rest of the test reads etiquetas.pdf, so the PDF printer has to be the one selected.
        EXPECT_EQ(controle<QComboBox>(j, "cboPrinters")->currentText(), QStringLiteral("PDF"));
        orv::test::clica(botao(j, "cmdPrint"));
        return 0;
    };
    EXPECT_EQ(programa::executa(pasta), 0);
    // The whole list is compared, so a window that opens twice or out of turn fails the test too.
    EXPECT_EQ(d.modalShown,
              (std::vector<QString>{QStringLiteral("fLabelList"), QStringLiteral("fLabelTextSetup"), QStringLiteral("frmPrint")}));
    // Upper and lower case are mixed in these names and count in the comparison; insere needs the
    // same spelling, as it searches with MatchExactly.
    EXPECT_EQ(campos, (QStringList{QStringLiteral("{CODIGO}"), QStringLiteral("{descricao}"), QStringLiteral("{preco1}"),
                                   QStringLiteral("{unidade}"), QStringLiteral("{NIVEL}"), QStringLiteral("{FAMILIA}"),
                                   QStringLiteral("{SUBFAM}")}));

    const QString pdf = dataPath(QStringLiteral("etiquetas.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(d.lastMessage(), QStringLiteral("As etiquetas foram gravadas no arquivo PDF:\n") + QDir::toNativeSeparators(pdf));
    // Only reading the sheet needs pdftotext. The file and its message have been checked by now,
    // so a machine without the tool skips just the rest.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    const QString lido = textoPdf(pdf);
    // One sheet: the export's order (by code), each label's two lines.
    EXPECT_EQ(lido.count(QLatin1Char('\f')), 1) << lido.toStdString();
    // The prices are matched by their whole part only: "R$ 25" is found in the text for 25.9,
    // whatever the decimals look like.
    const QStringList esperados{QStringLiteral("CAN01 - R$ 1"), QStringLiteral("Caneta esferográfica azul"),
                                QStringLiteral("MOU01 - R$ 39"), QStringLiteral("Mouse óptico USB"),
                                QStringLiteral("PAP01 - R$ 25"), QStringLiteral("Papel sulfite A4")};
    // Starting at -1 lets the first label stand at position 0. Only the code lines are compared
    // for order: the three labels lie side by side, so the text has the three codes on one line
    // and the descriptions after them.
    qsizetype antes = -1;
    for (const QString& e : esperados) {
        const qsizetype em = lido.indexOf(e);
        EXPECT_GE(em, 0) << e.toStdString() << " in:\n" << lido.toStdString();
        if (e.contains(QLatin1String(" - R$ "))) {
            EXPECT_GT(em, antes) << e.toStdString() << ": labels follow the export's order";
            antes = em;
        }
    }
}

// What keeps the list from opening is told, and nothing is shown or made.
TEST_F(ProgramaEtiquetas, SemProdutosExportadosAvisaESai) {
    const QString arquivo = dataPath(QStringLiteral("ORVALTA.db"));
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* aviso;
        bool arquivo;   // ORVALTA.db there afterwards
    };
    // Each case gets one step further than the last: no file, a file without the table, a table
    // without rows.
    const Caso casos[] = {
        {"sem ORVALTA.db", [] {}, "O arquivo de produtos das etiquetas não foi encontrado:", false},
        {"sem a tabela produto",
         [&] { orv::db::Connection::open(arquivo, true).execute(QStringLiteral("CREATE TABLE outra (x INTEGER)")); },
         "não tem a lista de produtos das etiquetas (tabela produto)", true},
        {"lista vazia", [&] { ASSERT_EQ(exporta(), 0); }, "Nenhum produto foi exportado para as etiquetas em", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts without the file, so what the case before left behind cannot decide the
        // result.
        QFile::remove(arquivo);
        c.prepara();
        dialogs().clear();
        EXPECT_EQ(programa::executa(pasta), 1);
        // An ASSERT, since the checks below read the last message and need exactly one to be
        // there.
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_TRUE(dialogs().lastMessage().contains(QString::fromUtf8(c.aviso))) << dialogs().lastMessage().toStdString();
        EXPECT_TRUE(dialogs().lastMessage().contains(QStringLiteral("Imprimir Etiquetas")));
        EXPECT_TRUE(dialogs().modalShown.empty());
        EXPECT_EQ(QFileInfo::exists(arquivo), c.arquivo) << "a missing file is not created";
    }
}

// The built program beside the others, where the product register looks
// for it: -h prints the usage, any argument is refused with it (status 2).
TEST(ProgramaEtiquetasLinha, AjudaEArgumentosRecusados) {
    // The path starts from the folder of the test program itself, so the build has to put ETIQUETA
    // beside it.
    const QString exe = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ETIQUETA"));
    ASSERT_TRUE(QFileInfo(exe).isExecutable()) << exe.toStdString();
    struct Caso {
        QStringList args;
        int status;
        const char* saida;   // on standard output (0) or error
    };
    const Caso casos[] = {
        {{QStringLiteral("-h")}, 0, "uso: ETIQUETA"},
        {{QStringLiteral("--help")}, 0, "uso: ETIQUETA"},
        {{QStringLiteral("ORVALTA.db")}, 2, "ETIQUETA: argumento não esperado: ORVALTA.db"},
        {{QStringLiteral("--imprimir")}, 2, "ETIQUETA: opção desconhecida: --imprimir"},
    };
    // One folder serves all the cases: each must write nothing, so it is still empty for the next.
    QTemporaryDir vazia;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        QProcess p;
        p.setWorkingDirectory(vazia.path());
        p.start(exe, c.args);
        // A program that took the argument and opened a window would not end by itself; the limit
        // of 30 seconds turns that into a failure.
        ASSERT_TRUE(p.waitForFinished(30000));
        // exitCode() is only meaningful after a normal exit, so a crash is ruled out first.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.status);
        // Help is read from standard output with status 0, a refusal from standard error with
        // status 2; the usage line is expected in both.
        const QString saida = QString::fromUtf8(c.status == 0 ? p.readAllStandardOutput() : p.readAllStandardError());
        EXPECT_TRUE(saida.contains(QString::fromUtf8(c.saida))) << saida.toStdString();
        EXPECT_TRUE(saida.contains(QStringLiteral("uso: ETIQUETA [-h | --help]")));
        EXPECT_TRUE(QDir(vazia.path()).isEmpty()) << "nothing written";
    }
}

} // namespace
