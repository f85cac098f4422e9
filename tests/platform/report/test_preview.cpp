// The preview window: paging, zoom, saving as PDF and printing through the
// dialog service.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "core/estado.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::report;

TEST(Preview, PagesZoomSaveAndPrint) {
    // The dialog service is shared between tests, so answers or records left by another one would
    // upset the checks on messages and calls below.
    test::dialogs().clear();
    Document d;
    d.title = QStringLiteral("Três páginas");
    for (int i = 0; i < 3; ++i) {
        Page p;
        Element e;
        e.rect = QRectF(10, 10, 100, 6);
        e.text = QStringLiteral("Página de teste %1").arg(i + 1);
        e.font = QFont(QStringLiteral("DejaVu Sans"), 10);
        p.elements.push_back(e);
        d.pages.push_back(p);
    }
    VisualizarRelatorio v(d);
    EXPECT_EQ(v.lblPagina->text(), QStringLiteral("Página 1 de 3"));
    // The buttons follow the page: going back is disabled on page 1, and further down going
    // forward is disabled on page 3.
    EXPECT_FALSE(v.cmdAnterior->isEnabled());
    v.cmdProxima->click();
    EXPECT_EQ(v.lblPagina->text(), QStringLiteral("Página 2 de 3"));
    v.cmdUltima->click();
    EXPECT_EQ(v.lblPagina->text(), QStringLiteral("Página 3 de 3"));
    EXPECT_FALSE(v.cmdProxima->isEnabled());
    v.cmdPrimeira->click();
    EXPECT_EQ(v.lblPagina->text(), QStringLiteral("Página 1 de 3"));
    v.cmbZoom->setCurrentIndex(v.cmbZoom->findText(QStringLiteral("200%")));
    EXPECT_DOUBLE_EQ(v.zoom(), 2.0);

    QTemporaryDir dir;
    // Only one path is queued. The first save takes it, so the second click finds no answer left
    // and counts as a cancel, which must not raise a message either.
    test::dialogs().files.push_back(dir.filePath(QStringLiteral("saida")));   // ".pdf" is added
    v.cmdSalvarPdf->click();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("saida.pdf"))));
    v.cmdSalvarPdf->click();   // cancelled: nothing happens
    EXPECT_TRUE(test::dialogs().messages.empty());

    // The queued false declines the print dialog, so the click is judged by the recorded call
    // alone.
    test::dialogs().printAnswers.push_back(false);
    v.cmdImprimir->click();
    // This has to be an ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(test::dialogs().calls.empty());
    EXPECT_EQ(test::dialogs().calls.back().kind, QStringLiteral("printDialog"));
}
