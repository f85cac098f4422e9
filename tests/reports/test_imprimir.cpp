// The report manager: layouts of a screen key, printing to PDF through the
// preview, the layout catalogue, the e-mail of a report.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QComboBox>
#include <QLineEdit>

#include "core/estado.h"
#include "platform/desktop/desktop.h"
#include "platform/report/datafiles.h"
#include "platform/report/preview.h"
#include "platform/ui/form.h"
#include "reports/dados_relatorio.h"
#include "reports/imprimir.h"
#include "core/impressao.h"
#include "support/testsupport.h"
#include "tabelas_teste.h"
#include "support/recording_desktop.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::reports;

namespace {

// Drives the report manager window over a test database and application folder, without a user. A
// test adjusts the request, opens the window through the fixture, picks a layout by row and calls
// the window's own handlers. The results are then read from three places: the recorded dialogs,
// the relatorios table and the files of the application folder. Answers to dialogs and the
// preview's handler have to be registered before the call that opens them. The layout text below
// groups by Grupo and totals Valor, so its output shows both the sort order and which rows were
// chosen.
const char* kItensLayout = R"({ "versao": 1, "titulo": "Itens",
  "ordenacao": [ "CUSTOMER->Grupo" ],
  "faixas": [
    { "tipo": "cabecalho_grupo", "nivel": 1, "altura": 6, "itens": [
        { "tipo": "campo", "x": 0, "y": 0, "largura": 40, "altura": 5, "campo": "CUSTOMER->Grupo" } ] },
    { "tipo": "detalhe", "altura": 5, "itens": [
        { "tipo": "campo", "x": 5, "y": 0, "largura": 60, "altura": 5, "campo": "CUSTOMER->Nome" },
        { "tipo": "campo", "x": 80, "y": 0, "largura": 30, "altura": 5, "campo": "CUSTOMER->Valor", "alinhamento": "direita" } ] },
    { "tipo": "rodape_relatorio", "altura": 6, "itens": [
        { "tipo": "texto", "x": 0, "y": 0, "largura": 40, "altura": 5, "texto": "Total geral" },
        { "tipo": "soma", "x": 80, "y": 0, "largura": 30, "altura": 5, "campo": "CUSTOMER->Valor", "alinhamento": "direita" } ] } ] })";

class ImprimirTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        // The base fixture runs first: the copies and the script below need its application folder
        // and its open connection.
        DataFolderTest::SetUp();
        for (const char* f : {"SALES.DF", "SALES.DB"})
            QFile::copy(test::sourceDir() + QStringLiteral("/data/layouts/") + QLatin1String(f), appPath(QLatin1String(f)));
        auto& c = g().conexao;
        // The catalogue rows are chosen for the listing. itens_b goes in before itens_a, so
        // insertion order differs from name order; the key of itens_a is in capitals; and outro
        // belongs to another key and must stay out.
        c.executeScript(QStringLiteral(
            "CREATE TABLE itens (id INTEGER PRIMARY KEY AUTOINCREMENT, Grupo TEXT(10), Nome TEXT(30), Valor CURRENCY);"
            "INSERT INTO itens (Grupo, Nome, Valor) VALUES ('B', 'Parafuso', 12.5);"
            "INSERT INTO itens (Grupo, Nome, Valor) VALUES ('A', 'Arruela', 30);"
            "INSERT INTO itens (Grupo, Nome, Valor) VALUES ('A', 'Porca', 5);"
            "INSERT INTO relatorios (nome, descricao, tela) VALUES ('itens_b', 'Itens por grupo', 'frmteste');"
            "INSERT INTO relatorios (nome, descricao, tela) VALUES ('itens_a', 'Itens (sem arquivo)', 'FRMTESTE');"
            "INSERT INTO relatorios (nome, descricao, tela) VALUES ('outro', 'De outra tela', 'frmoutra');"));
        // Of the three catalogue entries just this one gets a file. itens_a stays without one, and
        // the refusals to print, copy and mail rest on that.
        writeLayout(QStringLiteral("itens_b"), kItensLayout);
        pedido.flag_impressao = QStringLiteral("Sim");
        pedido.tela = QStringLiteral("frmteste");
        // Ordered by id, the rows come as group B and then A, so the grouping depends on the
        // layout's own sort. The bound 10 lets 12.5 and 30 through and drops 5.
        pedido.sql = QStringLiteral("SELECT Grupo, Nome, Valor FROM itens WHERE Valor >= ? ORDER BY id");
        pedido.parametros = {10};
    }
    // The request the manager opens on.
    core::PedidoRelatorio pedido;
    // The e-mail test installs a desktop that is a local of its body and is already destroyed when
    // this runs, so the pointer is reset before the base class tears down.
    void TearDown() override {
        desktop::setDesktop(nullptr);
        DataFolderTest::TearDown();
    }
    // Opening for writing truncates, so a layout of the same name is replaced whole. A failed
    // assertion here leaves the helper alone; the calling test goes on.
    void writeLayout(const QString& nome, const QByteArray& text) {
        QFile f(appPath(nome + QStringLiteral(".fp")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Opens the window on the request as it stands at the call, so a test changes pedido first.
    // The check is an EXPECT because a function with a return value cannot use ASSERT; a test that
    // must stop on null adds its own ASSERT_NE.
    Imprimir* manager() {
        auto* f = Imprimir::carrega(pedido);
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Reads the names by moving the selection down the grid, the way a user would. The selection
    // ends on row 0, so a caller selects its row after this call, not before.
    QStringList listed(Imprimir* f) {
        QStringList out;
        for (int r = 0; r < f->Adodc1->rowCount(); ++r) {
            f->selecionaLinha(r);
            out << f->nomeAtual();
        }
        if (f->Adodc1->rowCount()) f->selecionaLinha(0);
        return out;
    }
    // The condition is pasted into the statement as it is, while values for its question marks go
    // in p.
    int rows(const QString& where, const QVariantList& p = {}) {
        return g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM relatorios WHERE ") + where, p).toInt();
    }
    // Has pdftotext write to standard output and waits up to 30 seconds. An empty result means the
    // tool is missing or gave no text, so callers must check for it before looking for words.
    static QString pdfText(const QString& pdf) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (tool.isEmpty()) return {};
        QProcess p;
        p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(ImprimirTest, ListsTheLayoutsOfTheScreenKeyAndPrintsOneToPdf) {
    Imprimir* f = manager();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Imprimir Relatório..."));
    // The request asks for frmteste and itens_a is stored under FRMTESTE, so this also holds the
    // key's comparison to ignoring case.
    EXPECT_EQ(listed(f), QStringList({QStringLiteral("itens_a"), QStringLiteral("itens_b")})) << "by name, this key only";
    EXPECT_EQ(f->TDBGrid1->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Descricao"));

    const QString pdf = dataPath(QStringLiteral("saida.pdf"));
    // Queued as the answer to the file dialog that saving in the preview brings up, so it has to
    // be there before the preview opens.
    test::dialogs().files.push_back(pdf);
    QString pagina;
    // Runs in place of the user while the preview is up. The page label is read and the PDF saved
    // before the close button is pressed; afterwards the window may no longer be there to ask.
    test::dialogs().onModal[QStringLiteral("VisualizarRelatorio")] = [&](QWidget* w) {
        auto* v = qobject_cast<report::VisualizarRelatorio*>(w);
        pagina = v->lblPagina->text();
        v->cmdSalvarPdf->click();
        v->cmdFechar->click();
        return 0;
    };
    // Row 1 is itens_b, second by name, and the one with a file.
    f->selecionaLinha(1);
    f->cmdConfirmar_Click();
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(pagina, QStringLiteral("Página 1 de 1"));
    EXPECT_EQ(f->pedido().arquivo, QStringLiteral("itens_b.fp"));
    // The bound value chose the rows: 5 is below 10.
    EXPECT_EQ(report::readDataFile(appPath(QStringLiteral("Customer.db"))).size(), 2);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = pdfText(pdf);
    // Skipping ends the test here, so the checks that need no outside tool stand above this line.
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    EXPECT_TRUE(text.contains(QLatin1String("Arruela"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Parafuso")));
    EXPECT_FALSE(text.contains(QLatin1String("Porca")));
    // 12.5 + 30 = 42.5, printed with a decimal comma. Had the row of 5 slipped in, the total would
    // read 47,50.
    EXPECT_TRUE(text.contains(QLatin1String("42,50")));
}

TEST_F(ImprimirTest, LayoutWithoutFileMustBeEdited) {
    Imprimir* f = manager();
    f->selecionaLinha(0);   // itens_a has no layout file
    f->cmdConfirmar_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Deve ser editado esse relatório."));
    EXPECT_EQ(test::dialogs().messages.back().style, ui::vbInformation);
    EXPECT_EQ(test::dialogs().messages.back().title, QStringLiteral("Orvaltado"));
    EXPECT_TRUE(test::dialogs().modalShown.empty()) << "no preview";
    // The two records are the query's rows of 12.5 and 30; refusing the layout does not take them
    // away.
    EXPECT_EQ(report::readDataFile(appPath(QStringLiteral("Customer.db"))).size(), 2) << "the data files stay as written";
}

TEST_F(ImprimirTest, CallerWrittenDataFilesAreKeptAndErrorsAreShown) {
    // The screen's own data must be on disk before the window opens. The three field lines stand
    // in the same order as the three values of the record below: group, name, amount.
    report::writeLines(appPath(QStringLiteral("Customer.df")),
                       {QStringLiteral("Grupo   ,10,T,0"), QStringLiteral("Nome   ,30,T,0"), QStringLiteral("Valor   ,8,F,2")});
    report::writeLines(appPath(QStringLiteral("Customer.db")), {QStringLiteral("\"Z\",\"Escrito pela tela\",1")});
    // With this value the files written above must survive: the preview has to show their text and
    // not the rows of itens.
    pedido.flag_impressao = QStringLiteral("Não");
    Imprimir* f = manager();
    f->selecionaLinha(1);
    QString dump;
    test::dialogs().onModal[QStringLiteral("VisualizarRelatorio")] = [&](QWidget* w) {
        // The document is turned to text inside the handler, while the preview still exists; just
        // the string is carried out.
        dump = report::textDump(qobject_cast<report::VisualizarRelatorio*>(w)->document());
        return 0;
    };
    f->cmdConfirmar_Click();
    EXPECT_TRUE(dump.contains(QLatin1String("Escrito pela tela"))) << dump.toStdString();

    // A query that fails leaves the window usable with the error's text.
    pedido.sql = QStringLiteral("SELECT * FROM tabela_que_nao_existe");
    // The flag is still "Não" here, so the statement is expected to be tried, and its error shown,
    // even when the caller's data files are the ones kept.
    f = manager();
    ASSERT_NE(f, nullptr);
    f->selecionaLinha(1);
    f->cmdConfirmar_Click();
    EXPECT_TRUE(test::dialogs().lastMessage().contains(QLatin1String("tabela_que_nao_existe"))) << test::dialogs().lastMessage().toStdString();
    EXPECT_TRUE(f->isLoaded());
}

TEST_F(ImprimirTest, NewCopyAndDeleteLayouts) {
    Imprimir* f = manager();
    auto& d = test::dialogs();

    // Walks one window through adding, copying and deleting. The steps build on each other: the
    // counts further down include the layouts made earlier, so moving a block changes the expected
    // numbers.
    f->Toolbar1_ButtonClick(Imprimir::BtIncluir);
    EXPECT_FALSE(f->FrameNovo->isHidden());
    struct Case { QString nome, desc, message; };
    // A name or description of blanks alone counts as missing. The last two cases show that a name
    // must be unique whatever its case and across all screen keys, since OUTRO clashes with a
    // layout of frmoutra that this window does not list.
    const Case refused[] = {
        {QStringLiteral("   "), QStringLiteral("x"), QStringLiteral("Deve ser Informado o nome do relatório")},
        {QStringLiteral("novo"), QStringLiteral("  "), QStringLiteral("Deve ser Informado a descrição do relatório")},
        {QStringLiteral("ITENS_B"), QStringLiteral("x"),
         QStringLiteral("O sistema já contém um relatório chamado ITENS_B.\nAltere o nome do relatório.")},
        {QStringLiteral("OUTRO"), QStringLiteral("x"),
         QStringLiteral("O sistema já contém um relatório chamado OUTRO.\nAltere o nome do relatório.")},
    };
    for (const Case& c : refused) {
        f->TXTNOME->setText(c.nome);
        f->txtdescRicao->setText(c.desc);
        f->chameleonButton1_Click();
        EXPECT_EQ(d.lastMessage(), c.message) << c.nome.toStdString();
    }
    // The name becomes a file name in the application folder, and this one would lead out of it.
    // The description still holds "x" from the last case, so the name is the sole ground for
    // refusal.
    f->TXTNOME->setText(QStringLiteral("../fora"));
    f->chameleonButton1_Click();
    EXPECT_TRUE(d.lastMessage().startsWith(QStringLiteral("O nome do relatório não pode ser usado"))) << d.lastMessage().toStdString();
    // Still the three rows of the fixture: none of the refused names left a row behind. The one
    // stored as FRMTESTE has to be matched by the lower-case literal for this count.
    EXPECT_EQ(rows(QStringLiteral("tela IN ('frmteste', 'frmoutra')")), 3);

    // Blanks around a name are allowed, unlike a name of blanks alone, and are not trimmed on the
    // way to the table.
    f->TXTNOME->setText(QStringLiteral(" novo "));
    f->txtdescRicao->setText(QStringLiteral("Novo relatório"));
    f->chameleonButton1_Click();
    EXPECT_EQ(rows(QStringLiteral("nome = ' novo ' AND tela = 'frmteste'")), 1) << "kept with its blanks, under this key";
    EXPECT_TRUE(f->FrameNovo->isHidden());
    EXPECT_FALSE(QFile::exists(appPath(QStringLiteral(" novo .fp")))) << "no file until designed";

    // Copy: the origin's file becomes the new layout's file.
    f->Toolbar1_ButtonClick(Imprimir::BtCopiar);
    // Pressing the button a second time must refill the list of origins, not add to it. The three
    // are itens_a, itens_b and the new one; outro is under another key.
    f->Toolbar1_ButtonClick(Imprimir::BtCopiar);
    EXPECT_EQ(f->txtorigem->count(), 3) << "each layout once";
    f->txtorigem->setCurrentText(QStringLiteral("itens_b"));
    f->txtcnome->setText(QStringLiteral("itens_c"));
    f->txtcdescricao->setText(QStringLiteral("Cópia"));
    QFile::remove(appPath(QStringLiteral("itens_c.fp")));
    // Deleting a layout keeps its file, so a new name can meet an old file. The copy must replace
    // that content, neither keeping it nor adding to it.
    writeLayout(QStringLiteral("itens_c"), "resto de um relatório excluído");
    f->asImageCommand2_Click();
    EXPECT_EQ(test::readText(appPath(QStringLiteral("itens_c.fp"))), QString::fromUtf8(kItensLayout));
    EXPECT_EQ(rows(QStringLiteral("nome = 'itens_c' AND tela = 'frmteste'")), 1);

    // A copy from a layout without file appends nothing.
    const size_t before = d.messages.size();
    // itens_a has no file to copy. The refusal must come before anything is stored, so neither a
    // catalogue row nor an empty file may appear for itens_d.
    f->Toolbar1_ButtonClick(Imprimir::BtCopiar);
    f->txtorigem->setCurrentText(QStringLiteral("itens_a"));
    f->txtcnome->setText(QStringLiteral("itens_d"));
    f->txtcdescricao->setText(QStringLiteral("Cópia"));
    f->asImageCommand2_Click();
    EXPECT_GT(d.messages.size(), before);
    EXPECT_EQ(d.messages.back().style, ui::vbOKOnly);
    EXPECT_EQ(rows(QStringLiteral("nome = 'itens_d'")), 0);
    EXPECT_FALSE(QFile::exists(appPath(QStringLiteral("itens_d.fp"))));

    // Deletion asks, and keeps the file.
    QStringList names = listed(f);
    // The position is looked up by name, because the layouts added above may have shifted the
    // rows.
    const int atB = int(names.indexOf(QStringLiteral("itens_b")));
    f->selecionaLinha(atB);
    // The answer is queued before the click, since the question is asked inside the call. After
    // "no" the row must still be there, so atB stays valid for the second try.
    d.answers.push_back(ui::vbNo);
    f->Toolbar1_ButtonClick(Imprimir::BtExcluir);
    EXPECT_EQ(rows(QStringLiteral("nome = 'itens_b'")), 1);
    f->selecionaLinha(atB);
    d.answers.push_back(ui::vbYes);
    f->Toolbar1_ButtonClick(Imprimir::BtExcluir);
    EXPECT_EQ(d.lastMessage(), QStringLiteral("Deseja excluir esse relatório?"));
    EXPECT_EQ(d.messages.back().style, ui::vbYesNo | ui::vbExclamation);
    EXPECT_EQ(rows(QStringLiteral("nome = 'itens_b'")), 0);
    // The row is gone and the file stays, which is how the leftover met by the copy above comes
    // about.
    EXPECT_TRUE(QFile::exists(appPath(QStringLiteral("itens_b.fp"))));
    EXPECT_FALSE(listed(f).contains(QStringLiteral("itens_b")));
}

TEST_F(ImprimirTest, EmailsTheReportAsPdf) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: EmailsTheReportAsPdf");
    test::RecordingDesktop rec;
    // From here on mail requests land in rec and no mail program is started. TearDown takes the
    // pointer back.
    desktop::setDesktop(&rec);
    auto& c = g().conexao;
    test::garanteTabela(c, QStringLiteral("companhia"), QStringLiteral("Cod_Comp"),
                        {{QStringLiteral("Codigo"), QStringLiteral("TEXT(20)")}, {QStringLiteral("Email"), QStringLiteral("TEXT(100)")},
                         {QStringLiteral("EmailCobranca"), QStringLiteral("TEXT(100)")}, {QStringLiteral("EmailEntrega"), QStringLiteral("TEXT(100)")}});
    // The same address stands in two columns with a null between them, to show that duplicates and
    // nulls are both dropped from the choices.
    c.execute(QStringLiteral("INSERT INTO companhia (Codigo, Email, EmailCobranca, EmailEntrega) VALUES (?,?,?,?)"),
              {QStringLiteral("CLI1"), QStringLiteral("a@x.com"), QString(), QStringLiteral("a@x.com")});
    c.execute(QStringLiteral("INSERT INTO companhia (Codigo, Email) VALUES (?,?)"), {QStringLiteral("CLI2"), QStringLiteral("b@y.com")});
    pedido.cliente_email = QStringLiteral("CLI1");

    Imprimir* f = manager();
    // Activation is called by hand, and before the mail frame opens: the customer of the request
    // should then already be chosen.
    f->Form_Activate();
    f->asImageCommand3_Click();
    EXPECT_FALSE(f->asFlatFrame5->isHidden());
    EXPECT_EQ(f->cmbcliente->currentText(), QStringLiteral("CLI1"));
    EXPECT_EQ(f->cmbcliente->itemText(0), QString()) << "an empty entry and the codes";
    // findText gives -1 when nothing matches and position 0 is the empty entry, so a real code
    // sits at 1 or later.
    EXPECT_GE(f->cmbcliente->findText(QStringLiteral("CLI2")), 1);
    f->cmbcliente_LostFocus();
    ASSERT_EQ(f->cmbemail->count(), 2) << "empty and null addresses are not offered";
    EXPECT_EQ(f->cmbemail->itemText(1), QStringLiteral("a@x.com"));

    f->Command1_Click();   // nothing typed
    EXPECT_EQ(f->List1->count(), 0);
    f->cmbemail->setEditText(QStringLiteral("a@x.com"));
    f->Command1_Click();
    f->cmbemail->setEditText(QStringLiteral("b@y.com"));
    f->Command1_Click();
    f->cmbemail->setEditText(QStringLiteral("c@z.com"));
    f->Command1_Click();
    // A list widget keeps its current row apart from the selection, so both are cleared to make
    // sure that nothing is chosen.
    f->List1->clearSelection();
    f->List1->setCurrentRow(-1);
    f->Command2_Click();   // nothing selected
    EXPECT_EQ(f->List1->count(), 3);
    f->List1->setCurrentRow(2);
    f->Command2_Click();
    EXPECT_EQ(f->List1->count(), 2);

    f->selecionaLinha(1);
    f->asImageCommand7_Click();
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    ASSERT_EQ(rec.calls.size(), 1u);
    const QString anexo = appPath(QStringLiteral("A_email.pdf"));
    EXPECT_EQ(rec.calls[0].method, QStringLiteral("composeMail"));
    // The recipients arrive as one text, joined by line breaks in list order, and the path of the
    // PDF comes last.
    EXPECT_EQ(rec.calls[0].args, QStringList({QStringLiteral("a@x.com\nb@y.com"), QStringLiteral("Orvaltado"), QString(), anexo}));
    EXPECT_TRUE(QFile::exists(anexo));

    // A layout without file sends nothing, and never an older output.
    f->selecionaLinha(0);
    f->asImageCommand7_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Deve ser editado esse relatório."));
    EXPECT_EQ(rec.calls.size(), 1u);
    EXPECT_FALSE(QFile::exists(anexo));

    // The mail program refusing the message is an error of the sending.
    rec.answer = false;
    f->selecionaLinha(1);
    f->asImageCommand7_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Erro ao gerar arquivo para email."));
    EXPECT_TRUE(f->asImageCommand7->isEnabled());

    // Closed before the next opening, so that the check below sees what a new opening starts with
    // and not the state of this one.
    f->Unload();
    // The customer offered belonged to that opening only.
    pedido.cliente_email.clear();
    f = manager();
    ASSERT_NE(f, nullptr);
    f->Form_Activate();
    EXPECT_TRUE(f->cmbcliente->currentText().isEmpty());
    f->Unload();
}

} // namespace
