// The printing run and its print dialog, on the PDF printer, scripted through
// the dialog service.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "labels/impressao/frmprint.h"
#include "labels/impressao/impressora.h"
#include "labels/impressao/interacao.h"
#include "labels/impressao/trabalho.h"
#include "rotulix_fakes.h"
#include "support/testsupport.h"

using namespace orv::labels;

namespace {

// Runs print jobs on the PDF printer from the print dialog to the finished documents. The job
// helper builds numbered pages, the answer helper registers what the user does in the dialog, and
// PrintDoc then shows the dialog and prints. What was printed is read from lastPrintRun, which
// lists the documents of the latest run with their pages, copies and whether they were abandoned.
// The answer has to be registered before PrintDoc is called, as the dialog is shown inside that
// call. Stop and re-entry are tried with timers that fire while the page loop handles events.
class RotulixPrintRun : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = orv::test::dialogs();
        d.clear();
        orv::labels::test::captureNotices(notices);
        pdf = dir.filePath(QStringLiteral("saida.pdf"));
        makeCurrentPrinter(QString::fromLatin1(kPdfPrinterName));
        // The output path is set up front, so printing does not have to ask for a file name and
        // the test can open the result.
        currentPrinter().setOutputFileName(pdf);
    }
    void TearDown() override { orv::test::dialogs().clear(); }

    // A job of `pages` pages, each holding the label "P<n>".
    clsPrint& job(int pages) {
        NewPrintJob();
        clsPrint& j = PrintJob();
        for (int p = 1; p <= pages; ++p) {
            if (p > 1) j.PageBreaks.Add();
            j.Labels.Add(QStringLiteral("P%1").arg(p), 0, 0, 40, 10).FontName = QStringLiteral("DejaVu Sans");
        }
        return j;
    }
    // The dialog's answer: sets its controls, then presses a button.
    void answer(std::function<void(frmPrint*)> set, bool print = true) {
        // Both values are copied into the handler, because it runs later, when this function has
        // already returned.
        orv::test::dialogs().onModal[QStringLiteral("frmPrint")] = [set, print](QWidget* w) {
            auto* f = static_cast<frmPrint*>(w);
            // Without a setter the dialog keeps its presets and only the button is pressed.
            if (set) set(f);
            (print ? f->cmdPrint : f->cmdCancel)->click();
            return 0;
        };
    }
    static std::vector<std::vector<int>> documents() {
        std::vector<std::vector<int>> out;
        for (const PrintedDocument& d : lastPrintRun()) out.push_back(d.pages);
        return out;
    }

    QTemporaryDir dir;
    QString pdf;
    QStringList notices;
};

TEST_F(RotulixPrintRun, RangesParityAndCopiesGiveTheirDocuments) {
    struct Case {
        int pages; bool someRange; int from, to, parity, copies; bool collate;
        std::vector<std::vector<int>> docs; int printerCopies;
    };
    // Parity 1 keeps the odd pages and 2 the even ones: 2 to 7 with parity 1 gives 3, 5, 7. A
    // range past the end is cut, so 4 to 9 of 6 pages prints 4 to 6. A single page with even
    // parity leaves no document. Three collated copies are three documents of one copy each;
    // uncollated, one document asks the printer for three.
    const Case cases[] = {
        {8, true, 2, 5, 0, 1, false, {{2, 3, 4, 5}}, 1},
        {8, true, 2, 7, 1, 1, false, {{3, 5, 7}}, 1},
        {8, true, 1, 6, 2, 1, false, {{2, 4, 6}}, 1},
        {6, true, 4, 9, 0, 1, false, {{4, 5, 6}}, 1},
        {1, false, 0, 0, 2, 1, false, {}, 1},
        {2, false, 0, 0, 0, 3, true, {{1, 2}, {1, 2}, {1, 2}}, 1},
        {2, false, 0, 0, 0, 3, false, {{1, 2}}, 3},
    };
    for (const Case& c : cases) {
        // A fresh job in each round, so the choices of the case before do not carry over into the
        // job printed.
        job(c.pages);
        answer([&](frmPrint* f) {
            (c.someRange ? f->optPages : f->optAll)->setChecked(true);
            f->txtFrom->setText(QString::number(c.from));
            f->txtTo->setText(QString::number(c.to));
            f->cboRange->setCurrentIndex(c.parity);
            f->txtCopies->setText(QString::number(c.copies));
            f->chkCollate->setChecked(c.collate);
        });
        PrintDoc(PrintJob(), nullptr, true);
        EXPECT_EQ(documents(), c.docs) << c.pages << " pages " << c.from << "-" << c.to << " " << orv::test::dialogs().lastMessage().toStdString();
        // Together with the document list this shows who makes the copies, the run or the printer,
        // and that they are not multiplied twice.
        for (const PrintedDocument& d : lastPrintRun()) EXPECT_EQ(d.printerCopies, c.printerCopies);
    }
    EXPECT_TRUE(notices.isEmpty()) << notices.join(';').toStdString();

    // The last job's choices preset the next dialog.
    QStringList preset;
    answer([&](frmPrint* f) {
        preset << f->txtCopies->text() << (f->chkCollate->isChecked() ? "collate" : "apart")
               << (f->optAll->isChecked() ? "all" : "pages") << f->txtFrom->text() << f->cboPrinters->currentText();
    }, false);
    PrintDoc(PrintJob(), nullptr, true);
    // These are the choices of the last row: three copies, not collated, all pages. The first page
    // shows 1 although that row typed 0.
    EXPECT_EQ(preset, QStringList({"3", "apart", "all", "1", "PDF"}));
    EXPECT_TRUE(lastPrintRun().empty());   // cancelled: nothing printed
}

TEST_F(RotulixPrintRun, PrintedPagesReachThePdf) {
    job(8);
    answer([](frmPrint* f) {
        f->optPages->setChecked(true);
        f->txtFrom->setText(QStringLiteral("2"));
        f->txtTo->setText(QStringLiteral("5"));
    });
    PrintDoc(PrintJob(), nullptr, true);
    // Reading the text back needs an outside tool; where it is not installed the test is skipped
    // and does not fail.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    QProcess p;
    p.start(tool, {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    // The tool ends each page with a form feed, so the split leaves an empty piece at the end,
    // which is dropped below.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    for (QString& s : pages) s = s.trimmed();
    pages.removeAll(QString());
    EXPECT_EQ(pages, QStringList({"P2", "P3", "P4", "P5"}));
}

TEST_F(RotulixPrintRun, DialogChecksKeepTheDialogOpen) {
    clsPrint& j = job(3);
    struct Case { bool pages; const char* from; const char* to; const char* copies; QString notice; QString focus; };
    const Case cases[] = {
        {true, "5", "3", "1", "Invalid print range.", "txtFrom"},
        {true, "0", "3", "1", "Invalid print range.", "txtFrom"},
        {true, "1", "0", "1", "Invalid print range.", "txtFrom"},
        {true, "1", "9e9", "1", "Invalid print range.", "txtFrom"},   // does not fit: outside the range
        {false, "5", "3", "0", "Copies can be between 1 and 999", "txtCopies"},
    };
    // The same job serves all the cases, as a refused dialog followed by Cancel prints nothing.
    for (const Case& c : cases) {
        notices.clear();
        bool stillOpen = false;
        QString focus;
        orv::test::dialogs().onModal[QStringLiteral("frmPrint")] = [&](QWidget* w) {
            auto* f = static_cast<frmPrint*>(w);
            (c.pages ? f->optPages : f->optAll)->setChecked(true);
            f->txtFrom->setText(QString::fromLatin1(c.from));
            f->txtTo->setText(QString::fromLatin1(c.to));
            f->txtCopies->setText(QString::fromLatin1(c.copies));
            // A refused print leaves the dialog open, so the handler goes on to look at its state
            // and must press Cancel itself to end it.
            f->cmdPrint->click();
            stillOpen = f->isVisible() && !f->isPrint();
            // The cursor is put in the field to correct. For 5 to 3 that is the first page, and
            // the wrong copy count leads to its own box.
            if (QWidget* fw = f->focusWidget()) focus = fw->objectName();
            f->cmdCancel->click();
            return 0;
        };
        PrintDoc(j, nullptr, true);
        EXPECT_EQ(notices, QStringList({c.notice})) << c.from << "-" << c.to;
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(focus, c.focus);
    }
    // The same wrong numbers with all pages chosen are ignored.
    answer([](frmPrint* f) {
        f->txtFrom->setText(QStringLiteral("5"));
        f->txtTo->setText(QStringLiteral("0"));
    });
    notices.clear();
    PrintDoc(j, nullptr, true);
    EXPECT_TRUE(notices.isEmpty());
    // Zero at both ends stands for the whole job, so the 5 and 0 typed did not reach it.
    EXPECT_EQ(j.FromPage(), 0);
    EXPECT_EQ(j.ToPage(), 0);
    EXPECT_EQ(documents(), (std::vector<std::vector<int>>{{1, 2, 3}}));
}

TEST_F(RotulixPrintRun, RangeBeyondTheJobAndErrorsAreReported) {
    clsPrint& j = job(6);
    // Pages 7 to 9 do not exist in a job of six, so the whole range is refused, whereas 4 to 9 in
    // the table above was cut to 4 to 6.
    answer([](frmPrint* f) {
        f->optPages->setChecked(true);
        f->txtFrom->setText(QStringLiteral("7"));
        f->txtTo->setText(QStringLiteral("9"));
    });
    QWidget owner;
    PrintDoc(j, &owner, true);
    EXPECT_EQ(notices, QStringList({"Invalid print range."}));
    EXPECT_TRUE(lastPrintRun().empty());
    // The owner window must be usable again on the failure path too, or the user would be locked
    // out of it.
    EXPECT_TRUE(owner.isEnabled());

    // An empty job: pagination's error in the platform's box.
    NewPrintJob();
    answer(nullptr);
    bool ownerDisabled = false;
    orv::test::dialogs().onModal[QStringLiteral("frmPrint")] = [&](QWidget* w) {
        // The state has to be read while the dialog is up, because the owner is enabled again
        // before PrintDoc returns.
        ownerDisabled = !owner.isEnabled();
        static_cast<frmPrint*>(w)->cmdPrint->click();
        return 0;
    };
    // The job is fetched again, as the reference taken at the top belongs to the job made before
    // NewPrintJob.
    PrintDoc(PrintJob(), &owner, true);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(owner.isEnabled());
    ASSERT_FALSE(orv::test::dialogs().messages.empty());
    // The error number comes first in the text, followed by two spaces.
    EXPECT_EQ(orv::test::dialogs().messages.back().text, "18  There is no job for print, before you must create a job.");
    EXPECT_EQ(orv::test::dialogs().messages.back().title, "Printer error");
}

TEST_F(RotulixPrintRun, StopAbandonsTheDocumentOfItsPass) {
    clsPrint& j = job(3);
    // Stop in the first document: page 1 is drawn, then the document is abandoned.
    auto stopWhen = [](size_t documentsOpen) {
        auto* t = new QTimer;
        t->setInterval(0);
        // With an interval of 0 the timer fires whenever the run lets events through. It returns
        // without acting until the count matches and the status window is there.
        QObject::connect(t, &QTimer::timeout, t, [t, documentsOpen] {
            if (lastPrintRun().size() != documentsOpen) return;
            auto* s = qobject_cast<frmPrinterStatus*>(orv::ui::Forms::find(QStringLiteral("frmPrinterStatus")));
            if (!s) return;
            s->cmdStop->click();
            t->stop();
            // The timer deletes itself later and not at once, because it is still inside its own
            // signal here.
            t->deleteLater();
        });
        t->start();
    };
    answer(nullptr);
    stopWhen(0);
    PrintDoc(j, nullptr, true);
    ASSERT_EQ(lastPrintRun().size(), 1u);
    // Stop takes effect after the page in hand, so page 1 is there and pages 2 and 3 are not.
    EXPECT_EQ(lastPrintRun()[0].pages, std::vector<int>({1}));
    EXPECT_TRUE(lastPrintRun()[0].abandoned);

    // Three collated copies, stopped in the second pass: the third prints in full.
    answer([](frmPrint* f) {
        f->txtCopies->setText(QStringLiteral("3"));
        f->chkCollate->setChecked(true);
    });
    stopWhen(2);
    PrintDoc(j, nullptr, true);
    ASSERT_EQ(lastPrintRun().size(), 3u);
    EXPECT_FALSE(lastPrintRun()[0].abandoned);
    EXPECT_TRUE(lastPrintRun()[1].abandoned);
    // Stop ends the document of its own pass and not the run, so the third copy has its three
    // pages.
    EXPECT_EQ(lastPrintRun()[2].pages, std::vector<int>({1, 2, 3}));
    EXPECT_FALSE(lastPrintRun()[2].abandoned);
    EXPECT_FALSE(orv::ui::Forms::find(QStringLiteral("frmPrinterStatus")));
}

TEST_F(RotulixPrintRun, PrinterListPicturesAndNoPrinter) {
    // Either the name or the port can mark a network printer: two leading backslashes in one of
    // them give "pn", as in the second and third entries, and the others get "pl".
    setPrintersProvider([] {
        return std::vector<PrinterEntry>{{QStringLiteral("Laser"), QStringLiteral("LPT1")},
                                         {QStringLiteral("Rede"), QStringLiteral("\\\\srv\\hp")},
                                         {QStringLiteral("\\\\srv\\jato"), QStringLiteral("x")},
                                         {QStringLiteral("PDF"), QString()}};
    });
    QStringList pictures;
    QString selected;
    // The dialog is cancelled, since only what it shows matters here.
    answer([&](frmPrint* f) {
        pictures = f->printerPictures;
        selected = f->cboPrinters->currentText();
    }, false);
    job(1);
    PrintDoc(PrintJob(), nullptr, true);
    EXPECT_EQ(pictures, QStringList({"pl", "pn", "pn", "pl"}));
    EXPECT_EQ(selected, "PDF");   // the current printer

    setPrintersProvider([] { return std::vector<PrinterEntry>{}; });
    // Starts as true, so the check at the end fails if the handler did not run.
    bool printEnabled = true;
    answer([&](frmPrint* f) {
        selected = f->cboPrinters->currentText();
        printEnabled = f->cmdPrint->isEnabled();
    }, false);
    PrintDoc(PrintJob(), nullptr, true);
    // The provider is shared by the whole program; without this reset later tests would find no
    // printer.
    setPrintersProvider({});
    EXPECT_EQ(selected, "Can't find any printer.");
    EXPECT_FALSE(printEnabled);
}

TEST_F(RotulixPrintRun, ARunningPrintIsNotEnteredTwice) {
    clsPrint& j = job(2);
    answer(nullptr);
    bool tried = false;
    QTimer t;
    t.setInterval(0);
    QObject::connect(&t, &QTimer::timeout, &t, [&] {
        if (!orv::ui::Forms::find(QStringLiteral("frmPrinterStatus"))) return;
        // Stopped before the second call, so the timer cannot fire again while that call is
        // running.
        t.stop();
        tried = true;
        PrintDoc(j, nullptr, true);   // from inside the page loop
    });
    t.start();
    PrintDoc(j, nullptr, true);
    EXPECT_TRUE(tried);
    // The second call returned without showing its dialog, and the first run still printed both
    // pages into one document.
    EXPECT_EQ(std::count(orv::test::dialogs().modalShown.begin(), orv::test::dialogs().modalShown.end(),
                         QStringLiteral("frmPrint")),
              1);
    EXPECT_EQ(documents(), (std::vector<std::vector<int>>{{1, 2}}));
}

} // namespace
