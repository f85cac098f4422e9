// The preview window of the label print job, driven through the dialog
// service: zoom, navigation, the go-to box, keys, the information box and
// printing from the preview.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QCoreApplication>
#include <QPrinter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "support/pessoa.h"
#include "labels/impressao/frmprint.h"
#include "labels/impressao/frmpreview.h"
#include "labels/impressao/impressora.h"
#include "labels/impressao/interacao.h"
#include "labels/impressao/progresso.h"
#include "labels/impressao/trabalho.h"
#include "labels/impressao/utilidades.h"
#include "rotulix_fakes.h"
#include "support/testsupport.h"

using namespace orv::labels;

namespace {

// Opens the preview window on a small A4 job and runs a script against it while it is shown. The
// preview helper builds the job, registers the script as the window's modal handler and calls
// PreviewDoc, which comes back once the script has ended. Scripts press buttons, send keys and
// drag the page, then read the window's own fields. Engine notices are answered by their first
// button and collected, so a test can tell whether the user was warned. The dialog service is
// shared, so it is cleared before and after each test.
class RotulixPreview : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = orv::test::dialogs();
        d.clear();
        orv::labels::test::captureNotices(notices);
        // The job is measured against the current printer, so the PDF printer is chosen before a
        // job is made. Its output goes to a temporary folder that is removed with the fixture.
        makeCurrentPrinter(QString::fromLatin1(kPdfPrinterName));
        currentPrinter().setOutputFileName(dir.filePath(QStringLiteral("previa.pdf")));
    }
    void TearDown() override { orv::test::dialogs().clear(); }

    // Previews an A4 job of `pages` pages, running `script` on the shown window.
    void preview(int pages, const std::function<void(frmPreview*)>& script) {
        NewPrintJob();
        clsPrint& j = PrintJob();
        j.setPageSize(9);
        for (int p = 1; p <= pages; ++p) {
            // A break goes before page 2 and later pages, not after each page, so the job does not
            // end in an empty page.
            if (p > 1) j.PageBreaks.Add();
            j.Labels.Add(QStringLiteral("P%1").arg(p), 0, 0, 40, 10);
        }
        orv::test::dialogs().onModal[QStringLiteral("frmPreview")] = [script](QWidget* w) {
            script(static_cast<frmPreview*>(w));
            return 0;
        };
        PreviewDoc(j, nullptr, true);
    }
    static void key(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The event is delivered directly, so its effect is complete when this returns and can be
        // checked on the next line.
        QKeyEvent e(QEvent::KeyPress, k, mods);
        QCoreApplication::sendEvent(w, &e);
    }

    QTemporaryDir dir;
    QStringList notices;
};

TEST_F(RotulixPreview, OpensOnPageOneWholeAndGoesToTypedPages) {
    preview(12, [this](frmPreview* f) {
        EXPECT_EQ(f->txtStatus->text(), "1 / 12");
        EXPECT_EQ(f->cboZoom->currentText(), "Página inteira");
        EXPECT_FALSE(f->button("first")->isEnabled());
        EXPECT_FALSE(f->button("previous")->isEnabled());
        EXPECT_TRUE(f->button("next")->isEnabled());
        EXPECT_TRUE(closeDisabled(f));
        struct Case { const char* typed; int page; bool warned; };
        // The rows depend on their order: a refused entry stays on the page reached before it,
        // here 5. Halves round to the even number, so 2.5 goes to page 2 and 3.5 to page 4.
        const Case cases[] = {{"5", 5, false}, {"0", 5, true}, {"13", 5, true}, {"abc", 5, true},
                              {"9e9", 5, true}, {"2.5", 2, false}, {"3.5", 4, false}, {"12", 12, false}};
        for (const Case& c : cases) {
            // Cleared in each round, so a warning from an earlier entry cannot count for this one.
            notices.clear();
            f->txtGoto->setText(QString::fromLatin1(c.typed));
            f->button("goto")->click();
            EXPECT_EQ(f->CurrentPage, c.page) << c.typed;
            EXPECT_EQ(notices, c.warned ? QStringList({"Enter number between 1 and 12."}) : QStringList()) << c.typed;
        }
        EXPECT_EQ(f->txtStatus->text(), "12 / 12");
        EXPECT_FALSE(f->button("next")->isEnabled());
        EXPECT_FALSE(f->button("last")->isEnabled());
        f->txtGoto->setText(QStringLiteral("7"));
        f->txtGoto->setFocus();
        key(f->txtGoto, Qt::Key_Return);   // Enter in the box does the same
        EXPECT_EQ(f->CurrentPage, 7);
        // The number stays selected, so the next one typed replaces it.
        EXPECT_EQ(f->txtGoto->selectedText(), "7");
    });
    EXPECT_FALSE(orv::ui::Forms::find(QStringLiteral("frmPreview")));
}

TEST_F(RotulixPreview, ZoomEntriesKeysAndTheRedrawCache) {
    preview(3, [](frmPreview* f) {
        const double k = f->pxPerMM();
        // The view's size in millimetres, because the page size used in the factors below is in
        // millimetres too.
        const float cw = float(f->picContainer->width() / k), ch = float(f->picContainer->height() / k);
        struct Case { int entry; float factor; };
        // The last two entries keep 6 mm free. With a view of 216 x 154.5 mm and an A4 page, page
        // width gives 210 / 210 = 1 and whole page gives the smaller of 1 and 148.5 / 297 = 0.5,
        // so that both sides fit.
        const Case cases[] = {{0, 1.0f}, {1, 0.75f}, {2, 0.5f}, {3, 0.25f},
                              {4, (cw - 6) / f->PaperWidth},
                              {5, std::min((ch - 6) / f->PaperHeight, (cw - 6) / f->PaperWidth)}};
        for (const Case& c : cases) {
            f->cboZoom->setCurrentIndex(c.entry);
            f->ShowCurrentPage();
            EXPECT_NEAR(f->zoomFactor, c.factor, 1e-4) << c.entry;
        }
        // Page width: the horizontal bar is off.
        f->cboZoom->setCurrentIndex(4);
        f->ShowCurrentPage();
        EXPECT_FALSE(f->HS->isEnabled());
        EXPECT_EQ(f->HS->maximum(), 0);

        // 100 %: the page is larger than the view, the bars work and keys move them.
        f->cboZoom->setCurrentIndex(0);
        f->ShowCurrentPage();
        ASSERT_TRUE(f->VS->isEnabled());
        // Two steps above the top. The plain arrow moves by at least that much and stops at 0,
        // while with Ctrl it moves by exactly 1.
        f->VS->setValue(2);
        key(f, Qt::Key_Up);
        EXPECT_EQ(f->VS->value(), 0);
        key(f, Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(f->VS->value(), 1);
        key(f, Qt::Key_End);
        EXPECT_EQ(f->VS->value(), 100);

        // The same zoom and page again: nothing drawn, the bars back in the middle.
        const int drawn = f->renders;
        f->ShowCurrentPage();
        EXPECT_EQ(f->renders, drawn);
        // The bar stood at 100 after the End key, so 50 shows that it was reset although nothing
        // was drawn.
        EXPECT_EQ(f->VS->value(), 50);

        // With Ctrl the page keys jump to the last or first page; without it they move by one,
        // from 3 to 2.
        key(f, Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(f->CurrentPage, 3);
        key(f, Qt::Key_PageUp);
        EXPECT_EQ(f->CurrentPage, 2);
        key(f, Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(f->CurrentPage, 1);
        // Ctrl with a keypad digit picks a zoom entry counted from 1, so 2 is the second entry,
        // 75%.
        key(f, Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier);
        EXPECT_EQ(f->cboZoom->currentText(), "75%");
        // Alt+F4 does not close the window, in keeping with its disabled close button.
        key(f, Qt::Key_F4, Qt::AltModifier);
        EXPECT_TRUE(f->isVisible());
    });
}

TEST_F(RotulixPreview, InformationBoxAndSinglePage) {
    preview(1, [this](frmPreview* f) {
        for (const char* b : {"first", "previous", "next", "last"}) EXPECT_FALSE(f->button(b)->isEnabled()) << b;
        f->txtGoto->setText(QStringLiteral("2"));
        // Page 2 is out of range here, yet no warning appears, unlike in a job of several pages.
        f->button("goto")->click();   // a single page: no box
        EXPECT_TRUE(notices.isEmpty());
        // At 25 % the animated logo plays while the box is open.
        bool logoDuringBox = false;
        // Takes the place of the notice collector for this one box, so its text is not added to
        // the notices.
        orv::test::dialogs().onModal[QStringLiteral("frmMsgBoxEx")] = [&](QWidget* w) {
            logoDuringBox = frmAnimatedLogo::instance() != nullptr;
            static_cast<frmMsgBoxEx*>(w)->btn[0]->click();
            return 0;
        };
        f->cboZoom->setCurrentIndex(3);
        f->ShowCurrentPage();
        f->button("info")->click();
        EXPECT_TRUE(logoDuringBox);
        // The logo lives only as long as the box; it is gone once the click returns.
        EXPECT_FALSE(frmAnimatedLogo::instance());
        // Puts the collector back, so the second information box is the one notice counted at the
        // end.
        orv::labels::test::captureNotices(notices);
        f->cboZoom->setCurrentIndex(0);
        f->ShowCurrentPage();
        f->button("info")->click();
    });
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], QStringLiteral("Orientation:  Portrait\r\nPage format:  A4\r\nSize:  210 x 297 mm\r\n"
                                         "Printable area:  210 x 297 mm\r\nZoom:  100%"));
}

TEST_F(RotulixPreview, PrintingFromThePreviewClosesItEvenWhenCancelled) {
    bool dialogShown = false;
    // Registered before the window opens; the script below replaces it with a version that can
    // also look at the preview.
    orv::test::dialogs().onModal[QStringLiteral("frmPrint")] = [&](QWidget* w) {
        dialogShown = true;
        static_cast<frmPrint*>(w)->cmdCancel->click();
        return 0;
    };
    bool hiddenWhilePrinting = false;
    preview(2, [&](frmPreview* f) {
        orv::test::dialogs().onModal[QStringLiteral("frmPrint")] = [&, f](QWidget* w) {
            dialogShown = true;
            // Read while the print dialog is up, since the preview is gone for good once the click
            // has finished.
            hiddenWhilePrinting = !f->isVisible();
            static_cast<frmPrint*>(w)->cmdCancel->click();
            return 0;
        };
        f->button("print")->click();
    });
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(hiddenWhilePrinting);
    // Cancelling the print dialog does not bring the preview back, and no document was begun.
    EXPECT_FALSE(orv::ui::Forms::find(QStringLiteral("frmPreview")));
    EXPECT_TRUE(lastPrintRun().empty());
}

TEST_F(RotulixPreview, DraggingMovesThePageUpToTheMiddleOfTheView) {
    preview(1, [](frmPreview* f) {
        // The whole page fits: nothing moves and the pointer says so.
        orv::test::janela_ativa(f->picPage);
        // The window opens with the whole page visible, so this position must survive the drag
        // below.
        const QPoint before = f->picPage->pos();
        orv::test::aperta_botao(f->picPage, QPoint(100, 100));
        EXPECT_EQ(f->picPage->cursor().shape(), Qt::ForbiddenCursor);
        orv::test::arrasta_ate(f->picPage, QPoint(300, 300));
        EXPECT_EQ(f->picPage->pos(), before);
        orv::test::solta_botao(f->picPage, QPoint(300, 300));
        EXPECT_EQ(f->picPage->cursor().shape(), Qt::OpenHandCursor);

        // At 100 % the page is taller than the view: a drag far down stops
        // with the page's top edge in the middle of the view.
        f->cboZoom->setCurrentIndex(0);
        f->ShowCurrentPage();
        ASSERT_TRUE(f->VS->isEnabled());
        orv::test::aperta_botao(f->picPage, QPoint(100, 100));
        EXPECT_TRUE(f->Dragging);
        orv::test::arrasta_ate(f->picPage, QPoint(100, 5000));
        // A drag of 4900 pixels is far more than the view allows, so the limit decides the
        // position and not the pointer. One pixel of tolerance covers the halving of an odd
        // height.
        EXPECT_NEAR(f->picPage->y(), f->picContainer->height() / 2, 1);
        // The scroll bar follows the drag and stands at its upper end.
        EXPECT_EQ(f->VS->value(), 0);
        orv::test::solta_botao(f->picPage, QPoint(100, 5000));
        EXPECT_FALSE(f->Dragging);
    });
}

} // namespace
