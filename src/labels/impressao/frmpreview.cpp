/*
 * Shows a paginated print job page by page in a window with a toolbar, a zoom list and a page that
 * can be dragged. PreviewDoc loads the window, paginates the job at the screen's resolution and
 * then shows it, because the first LayoutPass takes the page count from the job. Resizing, page
 * commands and zoom changes meet in ShowCurrentPage, which sizes and centres the page and redraws
 * its image when something visible has changed. Keys and mouse arrive through one event filter.
 * Positions are reckoned in millimetres and turned into pixels by pxPerMM.
 */
#include "labels/impressao/frmpreview.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QGuiApplication>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>

#include "labels/impressao/efeitos.h"
#include "labels/impressao/interacao.h"
#include "labels/impressao/progresso.h"
#include "labels/impressao/renderizador.h"
#include "labels/impressao/trabalho.h"
#include "labels/impressao/utilidades.h"
#include "labels/regras/leitura_numero.h"

namespace orv::labels {

namespace {

// A small logo for the information command: the engine's name on a band.
QPixmap rotulixLogo() {
    QPixmap pm(165, 33);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.fillRect(0, 24, 165, 9, QColor(0, 0, 128));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRect(0, 0, 165, 24), Qt::AlignCenter, QStringLiteral("Rotulix"));
    return pm;
}

// A picture of a toolbar command.
QIcon rotulixToolIcon(const QString& key) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    auto arrow = [&p](bool left, int x) {
        const QPolygon tri = left ? QPolygon({QPoint(x + 6, 3), QPoint(x, 8), QPoint(x + 6, 13)})
                                  : QPolygon({QPoint(x, 3), QPoint(x + 6, 8), QPoint(x, 13)});
        p.drawPolygon(tri);
    };
    if (key == QLatin1String("first")) { p.drawRect(3, 3, 1, 10); arrow(true, 6); }
    else if (key == QLatin1String("previous")) arrow(true, 5);
    else if (key == QLatin1String("next")) arrow(false, 5);
    else if (key == QLatin1String("last")) { arrow(false, 4); p.drawRect(12, 3, 1, 10); }
    else if (key == QLatin1String("goto")) { p.drawRect(2, 7, 7, 2); arrow(false, 8); }
    else if (key == QLatin1String("print")) { p.setBrush(Qt::white); p.drawRect(4, 2, 8, 5); p.setBrush(Qt::gray); p.drawRect(1, 7, 14, 6); }
    else if (key == QLatin1String("info")) { p.setBrush(Qt::blue); p.drawEllipse(2, 2, 12, 12); p.setPen(Qt::white); p.drawText(QRect(2, 2, 12, 12), Qt::AlignCenter, QStringLiteral("i")); }
    return QIcon(pm);
}

// A number rounded to `decimals` (halves to even) in the locale's form, without trailing zeros.
QString rotulixInfoNumber(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // With one decimal, 210.25 becomes 2102.5, rounds to the even 2102 and is shown as 210.2.
    const double r = std::nearbyint(v * scale) / scale;
    return QLocale().toString(r, 'g', 15);
}

// The two tables run in parallel and addButton indexes both. A key serves as the button's object
// name, its icon selector and its command in tbToolBar_ButtonClick, so a renamed key must change
// in those places too.
const char* const kRotulixKeys[] = {"first", "previous", "next", "last", "goto", "print", "info"};
const char* const kRotulixTips[] = {"Primeira página", "Página anterior", "Próxima página", "Última página",
                                    "Ir para", "Imprimir", "Informações"};

} // namespace

PreviewPage::PreviewPage(QWidget* parent) : QWidget(parent) {}

void PreviewPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    // Drawn unscaled at the corner: ShowCurrentPage makes the image exactly as large as this
    // widget.
    if (!image.isNull()) p.drawImage(QPoint(0, 0), image);
}

frmPreview::frmPreview(clsPrint& job) : ui::Form(QStringLiteral("frmPreview")), m_job(job) {
    setWindowTitle(QStringLiteral("Visualizar Impressão"));
    setWindowFlags(Qt::Window);
    // Integer division gives 546 x 358 pixels here and a minimum of 340 x 266 below.
    resize(8190 / 15, 5370 / 15);
    setMinimumSize(5100 / 15, 4000 / 15);

    tbToolBar = new QWidget(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    auto* bar = new QHBoxLayout(tbToolBar);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);
    auto addButton = [&](int i) {
        auto* b = new QToolButton(tbToolBar);
        b->setObjectName(QString::fromLatin1(kRotulixKeys[i]));
        b->setToolTip(QString::fromUtf8(kRotulixTips[i]));
        b->setIcon(rotulixToolIcon(b->objectName()));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, b] { tbToolBar_ButtonClick(b->objectName()); });
        m_buttons << b;
        bar->addWidget(b);
    };
    addButton(0);
    addButton(1);
    txtStatus = new QLineEdit(tbToolBar);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setEnabled(false);
    txtStatus->setAlignment(Qt::AlignCenter);
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    txtStatus->setFont(bold);
    txtStatus->setFixedSize(1180 / 15, 285 / 15 + 4);
    bar->addWidget(txtStatus);
    addButton(2);
    addButton(3);
    bar->addSpacing(6);
    addButton(4);
    txtGoto = new QLineEdit(QStringLiteral("1"), tbToolBar);
    txtGoto->setObjectName(QStringLiteral("txtGoto"));
    txtGoto->setMaxLength(3);
    txtGoto->setFont(bold);
    txtGoto->setFixedSize(700 / 15, 285 / 15 + 4);
    bar->addWidget(txtGoto);
    bar->addSpacing(6);
    cboZoom = new QComboBox(tbToolBar);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    cboZoom->setMinimumWidth(1860 / 15);
    cboZoom->setSizeAdjustPolicy(QComboBox::AdjustToContents);   // its longest zoom entry whole
    bar->addWidget(cboZoom);
    bar->addSpacing(6);
    addButton(5);
    bar->addSpacing(6);
    addButton(6);
    cmdClose = new QPushButton(QStringLiteral("Fechar"), tbToolBar);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setFixedWidth(900 / 15);
    bar->addWidget(cmdClose);
    bar->addStretch();

    HS = new QScrollBar(Qt::Horizontal, this);
    HS->setObjectName(QStringLiteral("HS"));
    VS = new QScrollBar(Qt::Vertical, this);
    VS->setObjectName(QStringLiteral("VS"));
    for (QScrollBar* s : {HS, VS}) {
        s->setRange(0, 100);
        s->setPageStep(10);
        s->setSingleStep(1);
        s->setValue(50);
    }
    picContainer = new QWidget(this);
    picContainer->setObjectName(QStringLiteral("picContainer"));
    picContainer->setAutoFillBackground(true);
    QPalette pal = picContainer->palette();
    pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Dark));
    picContainer->setPalette(pal);
    picPage = new PreviewPage(picContainer);
    picPage->setObjectName(QStringLiteral("picPage"));
    picPage->setCursor(Qt::OpenHandCursor);
    picLogo = rotulixLogo();

    connect(HS, &QScrollBar::valueChanged, this, &frmPreview::HorizontalMove);
    connect(VS, &QScrollBar::valueChanged, this, &frmPreview::VerticalMove);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. So Form_Load
    // can preselect an entry without drawing, and handleKey has to call ShowCurrentPage itself.
    connect(cboZoom, qOverload<int>(&QComboBox::activated), this, [this](int) { ShowCurrentPage(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        AnimateClosing();
        Unload();
    });
    installEventFilter(this);
    // Reaches the children that exist at this moment, so a control must be created above this line
    // for its keys to be seen by eventFilter.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Answers null for an unknown key. ShowCurrentPage uses the result unchecked, which relies on its
// four keys being in kRotulixKeys.
QToolButton* frmPreview::button(const QString& key) const {
    for (QToolButton* b : m_buttons)
        if (b->objectName() == key) return b;
    return nullptr;
}

// At 96 dpi this is about 3.78 pixels per millimetre.
double frmPreview::pxPerMM() const { return logicalDpiX() / 25.4; }

void frmPreview::Form_Load() {
    LayoutReady = false;
    Dragging = false;
    CurrentPage = 1;
    // Page 0 matches no real page, which forces the first drawing. The zoom alone would not, since
    // 0 is also the value of the whole-page entry.
    ShownPage = 0;
    ShownWidth = 0;
    ShownHeight = 0;
    ShownZoom = 0;
    picPage->setCursor(Qt::OpenHandCursor);
    cboZoom->clear();
    // The value is kept as the entry's data: a positive number is a percentage, -1 fits the width
    // and 0 fits the whole page. The positions matter as well: entry 5 is preselected, Ctrl with
    // keypad 1 to 6 picks by position, and the info command tests for position 3.
    const std::pair<const char*, int> zooms[] = {{"100%", 100}, {"75%", 75}, {"50%", 50}, {"25%", 25},
                                                 {"Largura da página", -1}, {"Página inteira", 0}};
    for (const auto& [text, value] : zooms) cboZoom->addItem(QString::fromUtf8(text), value);
    cboZoom->setCurrentIndex(5);
    PaperWidth = m_job.Width();
    PaperHeight = m_job.Height();
    // Half the unprintable width, taking both margins as equal: paper of 210 mm with 200 mm
    // printable gives 5. A half rounds to the even number, so 4.5 gives 4.
    PrintableOffsetX = int32_t(std::nearbyint((PaperWidth - m_job.PrintableWidth()) / 2));
    PrintableOffsetY = int32_t(std::nearbyint((PaperHeight - m_job.PrintableHeight()) / 2));
    DisableXButton(this, true);
    HookCombo(cboZoom);
}

void frmPreview::Form_Unload() {
    UnhookCombo(cboZoom);
    LayoutReady = false;   // an unloaded window draws no more: its job may be gone
    m_unloaded = true;
}

void frmPreview::resizeEvent(QResizeEvent* e) {
    ui::Form::resizeEvent(e);
    if (m_unloaded) return;
    // An error of the drawing must not cross the event loop.
    try {
        LayoutPass();
    } catch (const std::exception&) {
        // ShowCurrentPage sets the wait cursor and stops updates before it draws. An exception
        // skips its closing lines, so both are undone here; otherwise the window would stay
        // frozen.
        QApplication::restoreOverrideCursor();
        setUpdatesEnabled(true);
    }
}

void frmPreview::LayoutPass() {
    // The page count is taken once, at the first pass, so the job must be paginated before the
    // window is laid out. Form_Load clears the flag to have it read again.
    if (!LayoutReady) {
        PageCount = int16_t(m_job.PageList.size());
        LayoutReady = true;
    }
    if (isMinimized()) return;
    const double k = pxPerMM();
    const double sw = width() / k, sh = height() / k;
    tbToolBar->setGeometry(0, 0, width(), tbToolBar->sizeHint().height());
    const double t = tbToolBar->height() / k + 0.5;
    // Converts millimetres to pixels and keeps at least one pixel each way, since a very small
    // window would make the widths and heights below zero or negative.
    auto place = [k](QWidget* w, double l, double tp, double wd, double ht) {
        w->setGeometry(int(std::lround(l * k)), int(std::lround(tp * k)), std::max(1, int(std::lround(wd * k))),
                       std::max(1, int(std::lround(ht * k))));
    };
    // The bars are 4.5 mm thick and stop half a millimetre short of the corner; the container
    // takes the area between them and the toolbar. It must have its new size before
    // ShowCurrentPage, which fits the page to it.
    place(VS, sw - 4.5, t, 4.5, sh - 5 - t);
    place(HS, 0, sh - 4.5, sw - 5, 4.5);
    place(picContainer, 0, t, sw - 4.5, sh - 4.5 - t);
    ShowCurrentPage();
}

void frmPreview::placeInContainer(QWidget* w, double leftMM, double topMM) {
    const double k = pxPerMM();
    w->move(int(std::lround(leftMM * k)), int(std::lround(topMM * k)));
}

void frmPreview::HorizontalMove() {
    // During a drag the page is already placed by eventFilter, and moving it again from the
    // rounded bar value would make it jump. A maximum of 0 marks a page that fits, and would
    // divide by zero below.
    if (Dragging || HS->maximum() == 0) return;
    const double k = pxPerMM();
    // The bar tells which point of the page lies at the middle of the container. With a page of
    // 100 mm in a container of 200 mm, value 50 gives a left edge of 50, which is centred; 0 gives
    // 100 and 100 gives 0, so an edge of the page can come as far as the middle.
    const double left = -double(HS->value()) * (picPage->width() / k) / HS->maximum() + (picContainer->width() / k) / 2;
    placeInContainer(picPage, left, picPage->y() / k);
}

void frmPreview::VerticalMove() {
    if (Dragging || VS->maximum() == 0) return;
    const double k = pxPerMM();
    // The same rule as HorizontalMove, for the top edge.
    const double top = -double(VS->value()) * (picPage->height() / k) / VS->maximum() + (picContainer->height() / k) / 2;
    placeInContainer(picPage, picPage->x() / k, top);
}

void frmPreview::ShowCurrentPage() {
    // A zoom choice or page command that comes before the first layout pass, or after unloading,
    // draws nothing.
    if (!LayoutReady) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setUpdatesEnabled(false);
    const double k = pxPerMM();
    const float z = float(cboZoom->currentData().toInt()) / 100.0f;
    const float cw = float(picContainer->width() / k), ch = float(picContainer->height() / k);
    const float W = PaperWidth, H = PaperHeight;
    float f;
    if (z > 0) {
        f = z;
    } else if (z == 0) {
        // Takes the side that is tighter and leaves 6 mm free in all. An A4 page of 210 x 297 in a
        // container of 206 x 156 has ratios of 1.02 and 1.90, so the height decides: (156 - 6) /
        // 297 is about 0.51.
        f = float(H / ch) >= float(W / cw) ? (ch - 6) / H : (cw - 6) / W;
    } else {
        f = (cw - 6) / W;
    }
    zoomFactor = f;
    const float pw = f * W, ph = f * H;
    picPage->resize(std::max(1, int(std::lround(pw * k))), std::max(1, int(std::lround(ph * k))));
    auto reset = [](QScrollBar* s, bool fits, const std::function<void()>& move) {
        // Signals are blocked so the two changes do not move the page one by one; a single
        // explicit move then centres it. That move must come while the maximum is still 100,
        // because the move functions return at once when it is 0.
        s->blockSignals(true);
        s->setMaximum(100);
        s->setValue(50);
        s->blockSignals(false);
        move();
        if (fits) {
            s->setMaximum(0);
            s->setEnabled(false);
        } else {
            s->setEnabled(true);
        }
    };
    // A bar is switched off when the page leaves at least 3 mm free in its direction. Fitting to
    // the width leaves 6 mm, so the horizontal bar is then off.
    reset(HS, cw - 3 >= pw, [this] { HorizontalMove(); });
    reset(VS, ch - 3 >= ph, [this] { VerticalMove(); });
    // The page is drawn again only when zoom, page or size differs from the last drawing. Resizing
    // the window at a fixed percentage just centres the existing image.
    if (!(z == ShownZoom && CurrentPage == ShownPage && pw == ShownWidth && ph == ShownHeight)) {
        txtStatus->setText(QStringLiteral("%1 / %2").arg(CurrentPage).arg(PageCount));
        ShownZoom = z;
        ShownPage = CurrentPage;
        ShownWidth = pw;
        ShownHeight = ph;
        QImage img(picPage->size(), QImage::Format_RGB32);
        // Dots per metre from dots per inch: 96 becomes 3780. With the screen's resolution on the
        // image, a font size in points comes out as large as it would on the window itself.
        const int dpm = int(std::lround(logicalDpiX() / 0.0254));
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(int(std::lround(logicalDpiY() / 0.0254)));
        img.fill(picPage->palette().color(QPalette::Base));
        {
            // The inner block ends the painter before the image is handed to picPage.
            QPainter p(&img);
            RenderPage(p, m_job, CurrentPage, f, PrintableOffsetX, PrintableOffsetY);
        }
        picPage->image = img;
        ++renders;
        // These states are also the range check for paging: the previous and next commands change
        // CurrentPage without a test, and the keyboard goes through the same buttons. A job of one
        // page has all four switched off.
        const bool notFirst = CurrentPage > 1, notLast = CurrentPage < PageCount;
        button(QStringLiteral("first"))->setEnabled(notFirst);
        button(QStringLiteral("previous"))->setEnabled(notFirst);
        button(QStringLiteral("next"))->setEnabled(notLast);
        button(QStringLiteral("last"))->setEnabled(notLast);
    }
    setUpdatesEnabled(true);
    picPage->update();
    QApplication::restoreOverrideCursor();
}

void frmPreview::AnimateClosing() {
    QSize screen(1024, 768);
    // The size used when the system reports no primary screen.
    if (QScreen* sc = QGuiApplication::primaryScreen()) screen = sc->geometry().size();
    for (const auto& [from, to] : closingAnimation(frameGeometry(), screen)) animateCaption(from, to);
}

QString frmPreview::infoText() const {
    static const std::pair<int, const char*> papers[] = {{1, "Letter"}, {8, "A3"}, {9, "A4"}, {11, "A5"},
                                                         {12, "B4"}, {13, "B5"}, {256, "Custom"}};
    QString paper;
    // A paper code outside the table leaves the name empty in the text.
    for (const auto& [code, name] : papers)
        if (code == m_job.PageSize()) paper = QString::fromLatin1(name);
    const double k = pxPerMM();
    // The zoom is worked out from the page as shown, so it is also right for the two fitting
    // entries. At 96 dpi a page 397 pixels wide is about 105 mm, which on 210 mm paper gives 50.
    const double zoom = std::nearbyint((picPage->width() / k) / m_job.Width() * 100.0) / 100.0 * 100.0;
    return QStringList({
        QStringLiteral("Orientation:  ") + (m_job.Orientation() == 1 ? QStringLiteral("Portrait") : QStringLiteral("Landscape")),
        QStringLiteral("Page format:  ") + paper,
        QStringLiteral("Size:  ") + rotulixInfoNumber(m_job.Width(), 1) + QStringLiteral(" x ") +
            rotulixInfoNumber(m_job.Height(), 1) + QStringLiteral(" mm"),
        QStringLiteral("Printable area:  ") + rotulixInfoNumber(m_job.PrintableWidth(), 1) + QStringLiteral(" x ") +
            rotulixInfoNumber(m_job.PrintableHeight(), 1) + QStringLiteral(" mm"),
        QStringLiteral("Zoom:  ") + QLocale().toString(zoom, 'g', 15) + QStringLiteral("%"),
    }).join(QStringLiteral("\r\n"));
}

void frmPreview::tbToolBar_ButtonClick(const QString& key) {
    if (key == QLatin1String("print")) {
        // Printing ends the preview: the window hides, the job runs, and nothing of the window is
        // used after Unload. It returns before the wait cursor is set, so there is none to
        // restore.
        hide();
        PrintDoc(m_job, static_cast<QWidget*>(m_job.Owner_hWnd), true);
        Unload();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (key == QLatin1String("first")) {
        CurrentPage = 1;
        ShowCurrentPage();
    } else if (key == QLatin1String("previous")) {
        CurrentPage = int16_t(CurrentPage - 1);
        ShowCurrentPage();
    } else if (key == QLatin1String("next")) {
        CurrentPage = int16_t(CurrentPage + 1);
        ShowCurrentPage();
    } else if (key == QLatin1String("last")) {
        CurrentPage = PageCount;
        ShowCurrentPage();
    } else if (key == QLatin1String("goto")) {
        // A number that does not fit counts as outside the range.
        const std::optional<int16_t> n = readBoxInt16(txtGoto->text());
        // In a job of 5 pages, 0, 6 and unreadable text go to the message below. With a single
        // page they are passed over silently.
        if (n && *n >= 1 && *n <= PageCount) {
            CurrentPage = *n;
            ShowCurrentPage();
            txtGoto->setFocus();
            SelectAllText(txtGoto);
        } else if (PageCount > 1) {
            // The pointer is restored before the message opens, and the branch returns, so the
            // restore at the end of the function does not run a second time.
            QApplication::restoreOverrideCursor();
            MsgBoxArgs a;
            a.Title = QStringLiteral("Attention");
            a.Text = QStringLiteral("Enter number between 1 and %1.").arg(PageCount);
            a.Img = 2;
            a.DefaultIdx = 1;
            a.CancelIdx = 1;
            Interaction().ShowMsgBox(a);
            return;
        }
    } else if (key == QLatin1String("info")) {
        QApplication::restoreOverrideCursor();
        // Entry 3 is the 25% zoom; at that zoom the logo is loaded before the message and unloaded
        // after it.
        const bool logo = cboZoom->currentIndex() == 3;
        if (logo) frmAnimatedLogo::LoadLogo(0, 0, -10, picLogo);
        MsgBoxArgs a;
        a.Title = QStringLiteral("Information");
        a.Text = infoText();
        a.Img = 3;
        a.DefaultIdx = 1;
        a.CancelIdx = 1;
        Interaction().ShowMsgBox(a);
        if (cboZoom->currentIndex() == 3) frmAnimatedLogo::UnloadLogo();
        return;
    }
    QApplication::restoreOverrideCursor();
}

// Answers true when the key is used up. Scrolling and paging keys are acted on but answer false,
// so eventFilter decides whether the focused control receives them as well.
bool frmPreview::handleKey(int key, Qt::KeyboardModifiers mods) {
    // The keypad flag is dropped so that keypad arrows count as plain ones. The zoom shortcut in
    // the default branch reads the full modifiers, because it works from the keypad alone.
    const Qt::KeyboardModifiers plain = mods & ~Qt::KeypadModifier;
    const bool ctrl = plain == Qt::ControlModifier;
    // A disabled button refuses the key too, which keeps keyboard paging inside the document.
    auto click = [this](const char* k) {
        QToolButton* b = button(QString::fromLatin1(k));
        if (b && b->isEnabled()) {
            tbToolBar_ButtonClick(b->objectName());
            return true;
        }
        return false;
    };
    switch (key) {
    case Qt::Key_F4:
        // Counts as handled, so the key press goes no further. Esc closes through the button, with
        // its animation and unload.
        if (plain == Qt::AltModifier) return true;
        break;
    case Qt::Key_Up:
        // One press moves 4 of the bar's 100 units, or 1 with Ctrl for fine steps. A bar that is
        // switched off, because the page fits, ignores the key.
        if (VS->isEnabled()) VS->setValue(std::max(0, VS->value() - (ctrl ? 1 : 4)));
        break;
    case Qt::Key_Down:
        if (VS->isEnabled()) VS->setValue(std::min(VS->maximum(), VS->value() + (ctrl ? 1 : 4)));
        break;
    case Qt::Key_Right:
        if (HS->isEnabled()) HS->setValue(std::min(HS->maximum(), HS->value() + (ctrl ? 1 : 4)));
        break;
    case Qt::Key_Left:
        if (HS->isEnabled()) HS->setValue(std::max(0, HS->value() - (ctrl ? 1 : 4)));
        break;
    case Qt::Key_Home:
        if (VS->isEnabled()) VS->setValue(VS->minimum());
        break;
    case Qt::Key_End:
        if (VS->isEnabled()) VS->setValue(VS->maximum());
        break;
    case Qt::Key_PageDown:
        // With Ctrl it goes to the last page, without it to the next. On the last page both
        // buttons are off and nothing happens.
        if (!(ctrl && click("last"))) click("next");
        break;
    case Qt::Key_PageUp:
        if (!(ctrl && click("first"))) click("previous");
        break;
    case Qt::Key_P:
        if (ctrl) tbToolBar_ButtonClick(QStringLiteral("print"));
        break;
    case Qt::Key_I:
        if (ctrl) tbToolBar_ButtonClick(QStringLiteral("info"));
        break;
    case Qt::Key_Escape:
        cmdClose->click();
        return true;
    default:
        if (ctrl && key >= Qt::Key_1 && key <= Qt::Key_6 && (mods & Qt::KeypadModifier)) {
            // Keypad 1 picks entry 0, which is 100%, and keypad 6 picks entry 5, the whole page.
            cboZoom->setCurrentIndex(key - Qt::Key_1);
            ShowCurrentPage();
        }
        break;
    }
    return false;
}

bool frmPreview::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The window sees the key once, before the focused control.
        if (o == focusWidget() || (o == this && !focusWidget())) {
            if (o == txtGoto && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                tbToolBar_ButtonClick(QStringLiteral("goto"));
                return true;
            }
            if (handleKey(k->key(), k->modifiers())) return true;
            // Other keys are withheld from the zoom list, so an arrow that has just scrolled the
            // page does not also change the zoom. Presses with Shift alone or Alt alone still
            // reach it.
            if (o == cboZoom && k->modifiers() != Qt::ShiftModifier && k->modifiers() != Qt::AltModifier) return true;
        }
    } else if (o == txtGoto && e->type() == QEvent::FocusIn) {
        SelectAllText(txtGoto);
    } else if (o == picPage) {
        const double k = pxPerMM();
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->buttons() == Qt::LeftButton) {
                // The cursor shows where the page can be dragged: along one axis, along both, or
                // not at all when it fits.
                if (VS->isEnabled() && !HS->isEnabled()) picPage->setCursor(Qt::SizeVerCursor);
                else if (HS->isEnabled() && !VS->isEnabled()) picPage->setCursor(Qt::SizeHorCursor);
                else if (HS->isEnabled() && VS->isEnabled()) picPage->setCursor(Qt::SizeAllCursor);
                else picPage->setCursor(Qt::ForbiddenCursor);
                const QPointF g = m->globalPosition();
                // Keeps the distance between pointer and page corner. Pressed at x = 500 with the
                // page at 120, the anchor is 380; a pointer at 530 then puts the page at 150.
                DragAnchorX = float(g.x() - picPage->x());
                DragAnchorY = float(g.y() - picPage->y());
                Dragging = true;
            }
        } else if (e->type() == QEvent::MouseMove) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->buttons() == Qt::LeftButton && Dragging) {
                const QPointF g = m->globalPosition();
                if (HS->isEnabled() && HS->maximum() > 0) {
                    const double half = picContainer->width() / k / 2, pw = picPage->width() / k;
                    double L = (g.x() - DragAnchorX) / k;
                    // The same limits as the scroll bar's two ends: an edge of the page may go no
                    // farther than the middle of the container.
                    if (L < half - pw) L = half - pw;
                    else if (L > half) L = half;
                    placeInContainer(picPage, L, picPage->y() / k);
                    // The inverse of HorizontalMove. With half = 100, a page of 150 and L = 25 the
                    // bar gets 50, and 50 leads back to 25. Dragging is still set, so the change
                    // of value does not move the page again.
                    HS->setValue(int(std::nearbyint((half - L) * HS->maximum() / pw)));
                }
                if (VS->isEnabled() && VS->maximum() > 0) {
                    const double half = picContainer->height() / k / 2, ph = picPage->height() / k;
                    double T = (g.y() - DragAnchorY) / k;
                    if (T < half - ph) T = half - ph;
                    else if (T > half) T = half;
                    placeInContainer(picPage, picPage->x() / k, T);
                    VS->setValue(int(std::nearbyint((half - T) * VS->maximum() / ph)));
                }
            }
        } else if (e->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                picPage->setCursor(Qt::OpenHandCursor);
                Dragging = false;
            }
        }
    }
    return ui::Form::eventFilter(o, e);
}

// -- PreviewDoc -----------------------------------------------------------------------

void PreviewDoc(clsPrint& job, QWidget* owner, bool viewPaginateStatus) {
    job.Owner_hWnd = owner;
    job.ViewPaginateStatus = viewPaginateStatus;
    auto* f = new frmPreview(job);
    // Closing or printing can unload the window from inside its own handlers, so the pointer is
    // tested through the guard before Unload is called here.
    QPointer<frmPreview> guard(f);
    ui::Forms::adopt(f);
    f->runLoad();
    bool busy = false;
    // Called with a page number during pagination and with 0 or less at its end. The flag makes
    // the wait cursor be set once however many pages are reported, and restored once. The lambda
    // refers to a local variable, so it must be taken off the job before this function ends, on
    // the failing path too.
    job.paginateStatus = [&busy](int page) {
        if (page > 0) {
            if (!busy && qobject_cast<QApplication*>(QCoreApplication::instance())) {
                QApplication::setOverrideCursor(Qt::WaitCursor);
                busy = true;
            }
            frmPaginateStatus::setStatus(QStringLiteral("Page: %1").arg(page));
        } else {
            frmPaginateStatus::close();
            if (busy) QApplication::restoreOverrideCursor();
            busy = false;
        }
    };
    try {
        // Pagination measures at the resolution of the widget the pages will be shown on.
        job.SetDeviceScale(f->picPage->logicalDpiX(), f->picPage->logicalDpiY());
        job.Paginate();
    } catch (...) {
        // The window goes with the failed pagination, so the next preview
        // reads the new job's paper.
        frmPaginateStatus::close();
        if (busy) QApplication::restoreOverrideCursor();
        job.paginateStatus = nullptr;
        if (guard) guard->Unload();
        // The caller still receives the error after the status window, the pointer and the preview
        // have been cleared away.
        throw;
    }
    job.paginateStatus = nullptr;
    f->setWindowState(Qt::WindowMaximized);
    f->Show(true);
    if (guard) guard->Unload();
    if (owner) owner->activateWindow();
}

} // namespace orv::labels
