/*
 * Shows a laid-out report on screen one page at a time, with paging, zoom, printing and PDF
 * export. Paging and zoom changes go through mostraPagina, which bounds the page number and hands
 * document, page and zoom to the page view. The view renders that page once into an image, and
 * painting only copies the image, so scrolling never lays text out again. The zoom is either a
 * fixed factor or one computed from the width of the scroll area, and the latter is computed again
 * when the window is resized.
 */
#include "platform/report/preview.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/report/datafiles.h"
#include "platform/ui/dialogs.h"

namespace orv::report {

namespace {
// Pixels per inch at zoom 1: an A4 page, 210 mm wide, becomes 210 / 25.4 * 96 = 793 pixels.
constexpr double kScreenDpi = 96.0;
}

// ---------------------------------------------------------------- page view

PaginaView::PaginaView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PaginaView"));
}

// Keeps the pointer, not a copy, and renders at once, so a later change to the document shows only
// after another call. A null document or a page out of range leaves the image null, and the view
// shrinks to a small empty square.
void PaginaView::setPage(const Document* d, int page, double zoom) {
    m_doc = d;
    m_page = page;
    m_zoom = zoom;
    m_image = QImage();
    if (m_doc && page >= 0 && page < m_doc->pages.size()) {
        const double dpi = kScreenDpi * zoom;
        const QSizeF mm = m_doc->pageSizeMM();
        m_image = QImage(std::max(1, int(mm.width() / 25.4 * dpi)), std::max(1, int(mm.height() / 25.4 * dpi)),
                         QImage::Format_RGB32);
        // Qt takes the image's logical DPI from these values, so a font sized in points grows with
        // the zoom like the rest of the page. They have to be set before the painter opens on the
        // image.
        m_image.setDotsPerMeterX(int(dpi / 0.0254));
        m_image.setDotsPerMeterY(int(dpi / 0.0254));
        // A new QImage has undefined pixels, so the paper must be filled before anything is drawn.
        m_image.fill(Qt::white);
        QPainter p(&m_image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        paintPage(p, *m_doc, page);
    }
    // The scroll area leaves its widget at the widget's own size, so this fixed size is what sets
    // the scroll range.
    setFixedSize(sizeHint());
    // Two pages of equal size cause no resize, so the repaint has to be asked for.
    update();
}

// Leaves 10 pixels around the page on each side; the offsets in paintEvent depend on this margin.
QSize PaginaView::sizeHint() const {
    return m_image.isNull() ? QSize(10, 10) : m_image.size() + QSize(20, 20);
}

void PaginaView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    if (m_image.isNull()) return;
    // Drawn 4 pixels further right and down than the page, so only a strip at those two edges
    // stays visible, inside the 10-pixel margin.
    p.fillRect(QRect(QPoint(14, 14), m_image.size()), Qt::gray);   // shadow
    p.drawImage(QPoint(10, 10), m_image);
}

// ---------------------------------------------------------------- window

VisualizarRelatorio::VisualizarRelatorio(Document doc, QWidget* parent)
    : ui::Form(QStringLiteral("VisualizarRelatorio"), parent), m_doc(std::move(doc)) {
    setCaption(m_doc.title.isEmpty() ? QStringLiteral("Visualizar Relatório") : m_doc.title);
    auto mk = [this](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        return b;
    };
    cmdPrimeira = mk("cmdPrimeira", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    cmdAnterior = mk("cmdAnterior", QStringLiteral("<"), QStringLiteral("Página anterior"));
    cmdProxima = mk("cmdProxima", QStringLiteral(">"), QStringLiteral("Próxima página"));
    cmdUltima = mk("cmdUltima", QStringLiteral(">|"), QStringLiteral("Última página"));
    lblPagina = new QLabel(this);
    lblPagina->setObjectName(QStringLiteral("lblPagina"));
    cmbZoom = new QComboBox(this);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    // The item data is the zoom factor, and 0.0 marks the fit-to-width choice, which has no fixed
    // factor.
    cmbZoom->addItem(QStringLiteral("Largura da página"), 0.0);
    for (int z : {50, 75, 100, 125, 150, 200, 300}) cmbZoom->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    cmdImprimir = mk("cmdImprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir o relatório"));
    cmdSalvarPdf = mk("cmdSalvarPdf", QStringLiteral("Salvar PDF"), QStringLiteral("Salvar o relatório num arquivo PDF"));
    cmdFechar = mk("cmdFechar", QStringLiteral("Fechar"), QStringLiteral("Fechar a visualização"));

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrimeira, cmdAnterior, lblPagina, cmdProxima, cmdUltima, cmbZoom})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(cmdImprimir);
    bar->addWidget(cmdSalvarPdf);
    bar->addWidget(cmdFechar);

    m_view = new PaginaView;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPagina"));
    // The view is created without a parent because the scroll area takes ownership of it here.
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_scroll, 1);

    connect(cmdPrimeira, &QPushButton::clicked, this, &VisualizarRelatorio::cmdPrimeira_Click);
    connect(cmdAnterior, &QPushButton::clicked, this, &VisualizarRelatorio::cmdAnterior_Click);
    connect(cmdProxima, &QPushButton::clicked, this, &VisualizarRelatorio::cmdProxima_Click);
    connect(cmdUltima, &QPushButton::clicked, this, &VisualizarRelatorio::cmdUltima_Click);
    connect(cmbZoom, &QComboBox::currentIndexChanged, this, &VisualizarRelatorio::cmbZoom_Change);
    connect(cmdImprimir, &QPushButton::clicked, this, &VisualizarRelatorio::cmdImprimir_Click);
    connect(cmdSalvarPdf, &QPushButton::clicked, this, &VisualizarRelatorio::cmdSalvarPdf_Click);
    connect(cmdFechar, &QPushButton::clicked, this, &VisualizarRelatorio::cmdFechar_Click);

    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->availableGeometry();
        resize(std::min(g.width(), 1000), int(g.height() * 0.9));
    }
    cmbZoom->setCurrentIndex(0);
    // Index 0 is already current once the first item is added, so cmbZoom_Change does not run, and
    // the first zoom and page must be set directly.
    m_zoom = zoomLargura();
    mostraPagina(0);
}

void VisualizarRelatorio::mostra(const Document& doc, const QString& titulo) {
    QPointer<VisualizarRelatorio> w = new VisualizarRelatorio(doc);
    if (!titulo.isEmpty()) w->setCaption(titulo);
    // Qt must not delete the window on close, as it is still used after Show returns. The QPointer
    // turns null if the window was destroyed meanwhile, and Unload is then skipped.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->Show(true);
    if (w) w->Unload();
}

// Reserves the vertical scroll bar's width even while the bar is hidden, plus 34 pixels that cover
// the view's margins. With 950 pixels left, an A4 page gets 950 / 793.7, about 1.2. The result
// stays between 0.25 and 4.
double VisualizarRelatorio::zoomLargura() const {
    const double pageWidthPx = m_doc.pageSizeMM().width() / 25.4 * kScreenDpi;
    const double avail = std::max(200, m_scroll->width() - m_scroll->verticalScrollBar()->sizeHint().width() - 34);
    return std::clamp(avail / pageWidthPx, 0.25, 4.0);
}

void VisualizarRelatorio::mostraPagina(int page) {
    const int n = int(m_doc.pages.size());
    // Callers may pass a page outside the range, such as -1 from cmdUltima_Click on an empty
    // document. With no pages this gives page 0, the label reads 0 de 0 and all four paging
    // buttons are disabled.
    m_page = std::clamp(page, 0, std::max(0, n - 1));
    m_view->setPage(&m_doc, m_page, m_zoom);
    lblPagina->setText(QStringLiteral("Página %1 de %2").arg(n ? m_page + 1 : 0).arg(n));
    cmdPrimeira->setEnabled(m_page > 0);
    cmdAnterior->setEnabled(m_page > 0);
    cmdProxima->setEnabled(m_page + 1 < n);
    cmdUltima->setEnabled(m_page + 1 < n);
}

void VisualizarRelatorio::cmdPrimeira_Click() { mostraPagina(0); }
void VisualizarRelatorio::cmdAnterior_Click() { mostraPagina(m_page - 1); }
void VisualizarRelatorio::cmdProxima_Click() { mostraPagina(m_page + 1); }
void VisualizarRelatorio::cmdUltima_Click() { mostraPagina(int(m_doc.pages.size()) - 1); }

void VisualizarRelatorio::cmbZoom_Change() {
    const double z = cmbZoom->currentData().toDouble();
    m_zoom = z > 0 ? z : zoomLargura();
    mostraPagina(m_page);
}

void VisualizarRelatorio::resizeEvent(QResizeEvent* e) {
    ui::Form::resizeEvent(e);
    if (cmbZoom && cmbZoom->currentData().toDouble() == 0.0) {
        const double z = zoomLargura();
        // Skips rendering for tiny changes: on A4 one pixel of width alters the zoom by about
        // 0.0013, so up to 7 pixels are ignored. The comparison is with the zoom last used, so
        // small steps still add up.
        if (std::abs(z - m_zoom) > 0.01) {
            m_zoom = z;
            mostraPagina(m_page);
        }
    }
}

void VisualizarRelatorio::cmdImprimir_Click() {
    try {
        printDocument(m_doc, this);
    } catch (const ReportError& e) {
        ui::MsgBox(e.message(), ui::vbInformation);
    }
}

void VisualizarRelatorio::cmdSalvarPdf_Click() {
    QString path = ui::dialogs().saveFileName(QStringLiteral("Salvar relatório como PDF"),
                                              QDir::homePath(), QStringLiteral("Arquivos PDF (*.pdf)"));
    if (path.isEmpty()) return;
    // Any other ending is kept: "vendas.txt" becomes "vendas.txt.pdf", while "vendas.PDF" stays as
    // it is.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    try {
        writePdf(m_doc, path);
    } catch (const ReportError& e) {
        ui::MsgBox(e.message(), ui::vbInformation);
    }
}

void VisualizarRelatorio::cmdFechar_Click() { Unload(); }

} // namespace orv::report
