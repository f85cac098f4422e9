/*
 * Lets the user choose printer, page range and copies, then draws the job's pages on the printer
 * while a small window shows the progress. PrintDoc drives it: it loads the dialog, fills it from
 * the job, shows it and reads the answer, and the dialog has by then written the choices back into
 * the job. The job is then paginated and sent as one document per pass, with events handled before
 * each page so that the stop button can work. A static run log, emptied at the start of each run,
 * records the documents and their pages for later reading.
 */
#include "labels/impressao/frmprint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QGuiApplication>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "labels/impressao/efeitos.h"
#include "labels/impressao/impressora.h"
#include "labels/impressao/interacao.h"
#include "labels/impressao/renderizador.h"
#include "labels/impressao/trabalho.h"
#include "labels/impressao/utilidades.h"
#include "labels/regras/leitura_numero.h"
#include "platform/ui/dialogs.h"

namespace orv::labels {

namespace {

// Turns twips into pixels at 96 per inch: 1440 twips make an inch and 1440 / 15 = 96. The collate
// label's 1455 x 615 twips become 97 x 41 pixels, enough for the 94 x 38 picture.
int rotulixTw(int twips) { return twips / 15; }

// A printer picture: a printer, on a cable for a network printer.
QPixmap rotulixPrinterPicture(bool network) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(2, 6, 11, 5);
    p.setBrush(Qt::white);
    p.drawRect(4, 2, 7, 4);
    if (network) {
        p.drawLine(8, 11, 8, 15);
        p.drawLine(3, 15, 13, 15);
    }
    return pm;
}

// Three sheets printed 1, 1, 2, 2, 3, 3 (apart) or as two fans 1, 2, 3 (collated).
QPixmap rotulixCollatePicture(bool collated) {
    QPixmap pm(94, 38);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QFont f = p.font();
    f.setPixelSize(9);
    p.setFont(f);
    auto sheet = [&p](int x, int y, int n) {
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(x, y, 14, 20);
        p.drawText(QRect(x, y, 14, 20), Qt::AlignCenter, QString::number(n));
    };
    // Each fan is drawn from sheet 3 down to sheet 1, so the later sheets cover the earlier ones
    // and sheet 1 ends up on top. The second fan starts 46 pixels to the right; its sheet 3 sits
    // at x = 4 + 46 + 16 = 66 and still ends inside the 94 pixels.
    if (collated) {
        for (int fan = 0; fan < 2; ++fan)
            for (int n = 3; n >= 1; --n) sheet(4 + fan * 46 + (n - 1) * 8, 4 + (n - 1) * 4, n);
    } else {
        // Apart, each number gets a pair of equal sheets, the second shifted by 8 and 6 pixels,
        // and the pairs stand 31 pixels from each other.
        for (int n = 1; n <= 3; ++n) {
            sheet(2 + (n - 1) * 31, 4, n);
            sheet(10 + (n - 1) * 31, 10, n);
        }
    }
    return pm;
}

// The parent given here owns the label and deletes it, so the forms keep plain pointers.
QLabel* rotulixLabel(QWidget* parent, const char* name, const QString& text) {
    auto* lab = new QLabel(text, parent);
    lab->setObjectName(QString::fromLatin1(name));
    return lab;
}

// A box for a page or copy count (three digits).
QLineEdit* rotulixBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(QStringLiteral("1"), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(3);
    // The width is measured for four digits plus 10 pixels, so the three allowed digits fit at
    // whatever font the box has.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 10);
    return box;
}

// Built on first use and shared by PrintDoc, which writes it, and lastPrintRun, which hands it
// out.
std::vector<PrintedDocument>& rotulixRunLog() {
    static std::vector<PrintedDocument> log;
    return log;
}

} // namespace

// The reference is to the live log, not a copy: the next run clears it, so a caller that needs the
// result for longer must copy it. There is one entry per document begun, which means several for
// collated copies.
const std::vector<PrintedDocument>& lastPrintRun() { return rotulixRunLog(); }

// -- up-down ---------------------------------------------------------------------

UpDown::UpDown(QLineEdit* buddy, QWidget* parent) : QWidget(parent), m_buddy(buddy) {
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    // The number is kept only in the text box. An arrow reads the box, adds or subtracts one and
    // writes it back, so typed numbers and clicks cannot drift apart.
    connect(up, &QToolButton::clicked, this, [this] { spin(1); });
    connect(down, &QToolButton::clicked, this, [this] { spin(-1); });
    up->setGeometry(0, 0, 16, 10);
    down->setGeometry(0, 10, 16, 10);
    setFixedSize(16, 20);
}

// The limits are applied here, on writing. A number typed into the box is not clamped until an
// arrow is clicked, which is why cmdPrint_Click checks the boxes again. Min must not exceed Max,
// as std::clamp requires.
void UpDown::setValue(int v) { m_buddy->setText(QString::number(std::clamp(v, Min, Max))); }

// Text that cannot be read as a 16-bit number counts as 0, so the up arrow then tries to set 1.
int UpDown::value() const { return readBoxInt16(m_buddy->text()).value_or(0); }

void UpDown::spin(int delta) { setValue(value() + delta); }

// -- print dialog -------------------------------------------------------------------

frmPrint::frmPrint() : ui::Form(QStringLiteral("frmPrint")) {
    setWindowTitle(QStringLiteral("Print"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    cboPrinters = new QComboBox(this);
    cboPrinters->setObjectName(QStringLiteral("cboPrinters"));

    Frame2 = new QGroupBox(QStringLiteral("Cópias"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label1_1 = rotulixLabel(Frame2, "Label1_1", QStringLiteral("Número de cópias"));
    txtCopies = rotulixBox(Frame2, "txtCopies");
    udCopies = new UpDown(txtCopies, Frame2);
    udCopies->setObjectName(QStringLiteral("udCopies"));
    imgCollate = rotulixLabel(Frame2, "imgCollate", QString());
    imgCollate->setFixedSize(rotulixTw(1455), rotulixTw(615));
    // The check box and the radio buttons below have no text of their own. Their captions are
    // separate labels, and eventFilter passes clicks on those labels on to the buttons.
    chkCollate = new QCheckBox(Frame2);
    chkCollate->setObjectName(QStringLiteral("chkCollate"));
    lblCollate = rotulixLabel(Frame2, "lblCollate", QStringLiteral(" Agrupar"));
    {
        auto* g = new QGridLayout(Frame2);
        g->addWidget(Label1_1, 0, 0);
        auto* copias = new QHBoxLayout;
        copias->setSpacing(0);
        copias->addWidget(txtCopies);
        copias->addWidget(udCopies);
        g->addLayout(copias, 0, 1, 1, 2);
        g->addWidget(imgCollate, 1, 0);
        g->addWidget(chkCollate, 1, 1);
        g->addWidget(lblCollate, 1, 2);
        g->setColumnStretch(2, 1);
    }

    Frame1 = new QGroupBox(QStringLiteral("Intervalo de páginas"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // optAll and optPages must keep the same parent: Qt makes sibling radio buttons exclude each
    // other, and the range logic relies on just one being checked.
    optAll = new QRadioButton(Frame1);
    optAll->setObjectName(QStringLiteral("optAll"));
    lblAll = rotulixLabel(Frame1, "lblAll", QStringLiteral("  Todas"));
    optPages = new QRadioButton(Frame1);
    optPages->setObjectName(QStringLiteral("optPages"));
    lblPages = rotulixLabel(Frame1, "lblPages", QStringLiteral(" Página(s)  de:"));
    txtFrom = rotulixBox(Frame1, "txtFrom");
    udFrom = new UpDown(txtFrom, Frame1);
    udFrom->setObjectName(QStringLiteral("udFrom"));
    Label1_0 = rotulixLabel(Frame1, "Label1_0", QStringLiteral("a:"));
    txtTo = rotulixBox(Frame1, "txtTo");
    udTo = new UpDown(txtTo, Frame1);
    udTo->setObjectName(QStringLiteral("udTo"));
    Label1_2 = rotulixLabel(Frame1, "Label1_2", QStringLiteral("Intervalo"));
    cboRange = new QComboBox(Frame1);
    cboRange->setObjectName(QStringLiteral("cboRange"));
    {
        auto* g = new QGridLayout(Frame1);
        g->addWidget(optAll, 0, 0);
        g->addWidget(lblAll, 0, 1);
        g->addWidget(optPages, 1, 0);
        auto* paginas = new QHBoxLayout;
        paginas->setSpacing(0);
        paginas->addWidget(lblPages);
        paginas->addWidget(txtFrom);
        paginas->addWidget(udFrom);
        paginas->addSpacing(6);
        paginas->addWidget(Label1_0);
        paginas->addWidget(txtTo);
        paginas->addWidget(udTo);
        paginas->addStretch();
        g->addLayout(paginas, 1, 1);
        auto* intervalo = new QHBoxLayout;
        intervalo->addWidget(Label1_2);
        intervalo->addWidget(cboRange, 1);
        g->addLayout(intervalo, 2, 0, 1, 2);
    }

    cmdPrint = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    // The printer on top, the page range and the copies side by side, the
    // answers under the copies.
    auto* lay = new QGridLayout(this);
    lay->addWidget(cboPrinters, 0, 0, 1, 2);
    lay->addWidget(Frame1, 1, 0);
    lay->addWidget(Frame2, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmdPrint);
    botoes->addWidget(cmdCancel);
    lay->addLayout(botoes, 2, 1);
    // The window takes its size from the layout and cannot be resized; it follows when the
    // contents need more room.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    optAll->setChecked(true);
    // optAll is checked before its signal is connected, so EnableRangeControls does not run for it
    // and the range fields are disabled by hand here.
    for (QWidget* w : {static_cast<QWidget*>(txtFrom), static_cast<QWidget*>(txtTo),
                       static_cast<QWidget*>(udFrom), static_cast<QWidget*>(udTo), static_cast<QWidget*>(Label1_0)})
        w->setEnabled(false);
    // The labels are watched for clicks, the boxes for gaining focus; eventFilter tells them
    // apart.
    for (QObject* o : {static_cast<QObject*>(lblCollate), static_cast<QObject*>(lblAll), static_cast<QObject*>(lblPages),
                       static_cast<QObject*>(txtCopies), static_cast<QObject*>(txtFrom), static_cast<QObject*>(txtTo)})
        o->installEventFilter(this);
    connect(chkCollate, &QCheckBox::clicked, this, &frmPrint::chkCollate_Click);
    // Clicks on the caption and preset change the box through setChecked, which emits toggled but
    // not clicked; without this connection the picture would keep the old state.
    connect(chkCollate, &QCheckBox::toggled, this, &frmPrint::chkCollate_Click);
    // One signal serves both directions: checking optPages unchecks optAll, which emits toggled as
    // well.
    connect(optAll, &QRadioButton::toggled, this, &frmPrint::EnableRangeControls);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrint::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrint::cmdCancel_Click);
}

// Must run before preset, because it empties cboRange and leaves it without a selection; the other
// way round the job's range choice would be lost.
void frmPrint::Form_Load() {
    m_isPrint = false;
    cboRange->clear();
    // The order is a contract with PrintDoc, which reads the index as the range: 0 prints all
    // pages, 1 the odd ones, 2 the even ones.
    cboRange->addItems({QStringLiteral("Todas as páginas"), QStringLiteral("Páginas ímpares"), QStringLiteral("Páginas pares")});
    cboRange->setCurrentIndex(-1);
    const std::vector<PrinterEntry> printers = Printers();
    int remembered = -1;
    cboPrinters->clear();
    printerPictures.clear();
    if (!printers.empty()) {
        const QString current = currentPrinterName();
        for (const PrinterEntry& p : printers) {
            // A port or device name that begins with two backslashes is a network path, so the
            // printer gets the picture with the cable.
            const bool network = (p.Port.size() > 1 && p.Port.startsWith(QLatin1String("\\\\"))) ||
                                 (p.DeviceName.size() > 1 && p.DeviceName.startsWith(QLatin1String("\\\\")));
            // printerPictures runs parallel to the rows of cboPrinters, so each branch that adds a
            // row must add a key too.
            printerPictures << (network ? QStringLiteral("pn") : QStringLiteral("pl"));
            cboPrinters->addItem(rotulixPrinterPicture(network), p.DeviceName);
            if (p.DeviceName == current) remembered = cboPrinters->count() - 1;
        }
    } else {
        // With no printer the list still gets one row, which holds the message. Disabling cmdPrint
        // also stops the Enter key, since keyPressEvent asks whether the button is enabled.
        cboPrinters->addItem(rotulixPrinterPicture(false), QStringLiteral("Can't find any printer."));
        printerPictures << QStringLiteral("pl");
        cmdPrint->setEnabled(false);
    }
    // When the current printer is not in the list, the first row is selected.
    cboPrinters->setCurrentIndex(remembered >= 0 ? remembered : 0);
    chkCollate_Click();
    DisableXButton(this, true);
    HookCombo(cboPrinters);
    HookCombo(cboRange);
}

// Undoes the two hooks of Form_Load and clears the answer, so isPrint() has to be read before the
// form is unloaded.
void frmPrint::Form_Unload() {
    UnhookCombo(cboPrinters);
    UnhookCombo(cboRange);
    m_isPrint = false;
}

void frmPrint::preset(const clsPrint& job) {
    // Kept for cmdPrint_Click, which writes the accepted choices through this pointer. The job
    // must therefore be a modifiable object and outlive the dialog.
    m_job = const_cast<clsPrint*>(&job);
    chkCollate->setChecked(job.Collate);
    udCopies->setValue(job.Copies() > 0 ? job.Copies() : 1);
    cboRange->setCurrentIndex(job.Range());
    // A page number of 0 stands for "no range", the same convention cmdPrint_Click uses when it
    // stores 0 and 0 for all pages. Only when both ends are set does the dialog open with the page
    // option chosen.
    if (job.FromPage() != 0 && job.ToPage() != 0) {
        optPages->setChecked(true);
        udFrom->setValue(job.FromPage());
        udTo->setValue(job.ToPage());
    } else {
        optAll->setChecked(true);
        udFrom->setValue(1);
        udTo->setValue(1);
    }
    chkCollate_Click();
    // Called directly because toggled is emitted only on a change: if optAll was checked already,
    // no signal comes.
    EnableRangeControls();
}

void frmPrint::chkCollate_Click() { imgCollate->setPixmap(rotulixCollatePicture(chkCollate->isChecked())); }

void frmPrint::EnableRangeControls() {
    const bool on = optPages->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(txtFrom), static_cast<QWidget*>(txtTo),
                       static_cast<QWidget*>(udFrom), static_cast<QWidget*>(udTo), static_cast<QWidget*>(Label1_0)})
        w->setEnabled(on);
}

void frmPrint::cmdPrint_Click() {
    // A number that does not fit counts as outside the range.
    const std::optional<int16_t> from = readBoxInt16(txtFrom->text());
    const std::optional<int16_t> to = readBoxInt16(txtTo->text());
    // The range is tested only when the page option is chosen. From 3 to 2 is refused, from 3 to 3
    // prints one page. Each failed test returns with the dialog still open and the job untouched,
    // since nothing is stored until all tests have passed.
    if (optPages->isChecked() && (!from || !to || *to < *from || *from == 0 || *to == 0)) {
        engineNotice(QStringLiteral("Attention"), QStringLiteral("Invalid print range."), 2);
        txtFrom->setFocus();
        return;
    }
    const std::optional<int16_t> copies = readBoxInt16(txtCopies->text());
    if (!copies || *copies < 1 || *copies > 999) {
        engineNotice(QStringLiteral("Attention"), QStringLiteral("Copies can be between 1 and 999"), 2);
        txtCopies->setFocus();
        return;
    }
    // Reading *from and *to is valid here because the first test has already returned if either
    // was missing. What this adds is negative numbers: -2 to 5 is in order and has no zero, so it
    // gets this far and stops here.
    if (m_job && optPages->isChecked() && (*from < 0 || *to > 999)) {
        engineNotice(QStringLiteral("Attention"), QStringLiteral("Valid range is from 0 to 999"), 2);
        txtFrom->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Both buttons are switched off before the closing animation, so a second click cannot start
    // the same work again.
    cmdPrint->setEnabled(false);
    cmdCancel->setEnabled(false);
    // If no printer has the chosen name, for example because it has gone since the list was
    // filled, the current printer stays as it is.
    for (const PrinterEntry& p : Printers()) {
        if (p.DeviceName == cboPrinters->currentText()) {
            makeCurrentPrinter(p.DeviceName);
            break;
        }
    }
    if (m_job) {
        m_job->Collate = chkCollate->isChecked();
        m_job->setCopies(*copies);
        // An empty selection has index -1 and is stored as 0, all pages.
        m_job->setRange(std::max(0, cboRange->currentIndex()));
        m_job->setFromPage(optPages->isChecked() ? *from : 0);
        m_job->setToPage(optPages->isChecked() ? *to : 0);
    }
    // Set before hide(), because PrintDoc asks isPrint() as soon as the modal Show returns.
    m_isPrint = true;
    HideAnimated();
    hide();
    QApplication::restoreOverrideCursor();
}

// Leaves the job as it was; PrintDoc sees isPrint() false and skips the printing.
void frmPrint::cmdCancel_Click() {
    cmdPrint->setEnabled(false);
    cmdCancel->setEnabled(false);
    m_isPrint = false;
    HideAnimated();
    hide();
}

// Both callers run this before hide(), while the window is still on the screen.
void frmPrint::HideAnimated() {
    clsWndEffects effects;
    effects.HideOrShowRect(this, 5, 5, 1, 10);
    effects.DeleteObj();
}

bool frmPrint::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == lblCollate) chkCollate->setChecked(!chkCollate->isChecked());
        else if (o == lblAll) optAll->setChecked(true);
        else if (o == lblPages) optPages->setChecked(true);
    } else if (e->type() == QEvent::FocusIn) {
        // The labels share this filter, but only a line edit passes the cast. Selecting the text
        // lets the user type over the old number.
        if (auto* box = qobject_cast<QLineEdit*>(o)) SelectAllText(box);
    }
    // The event is passed on in each case, so the widget still handles it in its usual way.
    return ui::Form::eventFilter(o, e);
}

void frmPrint::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Goes through click(), which does nothing on a disabled button, so Escape has no effect
        // once an answer is being carried out.
        cmdCancel->click();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && cmdPrint->isEnabled()) {
        cmdPrint->click();
        return;
    }
    ui::Form::keyPressEvent(e);
}

// -- status window -------------------------------------------------------------------

frmPrinterStatus::frmPrinterStatus(clsPrint& job) : ui::Form(QStringLiteral("frmPrinterStatus")), m_job(job) {
    setWindowTitle(QStringLiteral("Printing"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    lblPrinter = rotulixLabel(this, "lblPrinter", QString());
    lblPrinter->setAlignment(Qt::AlignCenter);
    lblPrinter->setWordWrap(true);
    // 4320 twips are 288 pixels; longer printer names wrap.
    lblPrinter->setMinimumWidth(rotulixTw(4320));
    lblStatus0 = rotulixLabel(this, "lblStatus0", QStringLiteral("Página"));
    lblStatus0->setAlignment(Qt::AlignCenter);
    lblStatus0->setFont(QFont(QStringLiteral("Times New Roman"), 8));
    lblStatus1 = rotulixLabel(this, "lblStatus1", QString());
    lblStatus1->setAlignment(Qt::AlignCenter);
    cmdStop = new QPushButton(QStringLiteral("Parar"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setFont(QFont(QStringLiteral("Times New Roman"), 8));
    // The printer, the page being printed and "Parar", centred in a column.
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lblPrinter);
    lay->addWidget(lblStatus0);
    lay->addWidget(lblStatus1);
    lay->addWidget(cmdStop, 0, Qt::AlignHCenter);
    lay->setSizeConstraint(QLayout::SetFixedSize);
    // Stopping is done by closing the window: unloading it leads to Form_Unload, which tells the
    // job to end the document.
    connect(cmdStop, &QPushButton::clicked, this, [this] { Unload(); });
}

// PrintDoc also unloads this window at the end of a normal run, so KillDoc must cope with
// documents that are already finished. The job is held by reference and must outlive the window.
void frmPrinterStatus::Form_Unload() { m_job.KillDoc(); }

// -- printing run -------------------------------------------------------------------

void PrintDoc(clsPrint& job, QWidget* owner, bool showPrinterWindow) {
    // The modal dialog and processEvents below handle events while a run is going on, so a second
    // call can arrive in the middle of the first. It returns before the log is cleared and leaves
    // the record of the running job intact.
    static bool running = false;
    if (running) return;   // a printing run is never entered twice
    running = true;
    job.Owner_hWnd = owner;
    job.ViewPaginateStatus = false;
    // The owner may be destroyed while events are handled during the run; the guard then turns
    // null and the end of the function leaves it alone.
    QPointer<QWidget> ownerGuard(owner);
    if (owner) owner->setEnabled(false);
    QPointer<frmPrinterStatus> status;
    QPrinter& printer = currentPrinter();
    QPainter painter;
    bool docOpen = false;
    auto& log = rotulixRunLog();
    log.clear();
    // Aborts before ending the painter, because painter.end() alone would finish the document as a
    // normal one. Without an open document it does nothing, so the error handlers can call it at
    // any stage. An open document has a log entry, which makes log.back() valid here.
    auto abandon = [&] {
        if (!docOpen) return;
        printer.abort();
        painter.end();
        docOpen = false;
        log.back().abandoned = true;
    };
    try {
        bool go = true;
        if (showPrinterWindow) {
            auto* dlg = new frmPrint();
            QPointer<frmPrint> dg(dlg);
            dlg->runLoad();
            dlg->preset(job);
            // Used for centring only when Qt reports no primary screen.
            QSize screen(1024, 768);
            if (QScreen* sc = QGuiApplication::primaryScreen()) screen = sc->geometry().size();
            dlg->move((screen.width() - dlg->width()) / 2, (screen.height() - dlg->height()) / 2);
            animateCaption(QRect(), openingTarget(dlg->frameGeometry(), screen));
            dlg->Show(true);
            // The answer is read before Unload, which resets it. If the dialog was destroyed while
            // shown, dg is null and that counts as a cancel.
            go = dg && dg->isPrint();
            if (dg) dg->Unload();
        }
        if (go) {
            job.ApplyPageSetup(job.PageSize(), job.Orientation());
            // Collated copies are made by repeating the whole run, so the printer is asked for one
            // copy; otherwise the printer multiplies each page. Three copies of pages 1 and 2 give
            // 1 2, 1 2, 1 2 in three passes when collated, or a single pass with a copy count of
            // 3.
            printer.setCopyCount(job.Collate ? 1 : job.Copies());
            printer.setFontEmbeddingEnabled(true);
            // The paper and the device's resolution are set before Paginate, whose page count then
            // limits the range.
            job.SetDeviceScale(printer.logicalDpiX(), printer.logicalDpiY());
            job.Paginate();
            const int pageCount = job.PageCount();
            int first = 1, last = pageCount;
            if (job.FromPage() != 0 || job.ToPage() != 0) {
                first = job.FromPage();
                // The end is cut to the pages there are: 3 to 999 in a job of 5 pages prints 3 to
                // 5. The start is not cut, so 8 to 9 gives first 8 and last 5 and is refused
                // below. A job without pages gives first 1 and last 0 and is refused as well.
                last = std::min<int>(job.ToPage(), pageCount);
            }
            if (first > last) {
                engineNotice(QStringLiteral("Attention"), QStringLiteral("Invalid print range."), 2);
                go = false;
            }
            const int passes = go ? (job.Collate ? job.Copies() : 1) : 0;
            for (int pass = 1; pass <= passes; ++pass) {
                job.StopRequested = false;
                if (!status) status = new frmPrinterStatus(job);
                status->lblPrinter->setText(currentPrinterName());
                status->Show(false);
                int page = first, step = 1;
                // The start moves up to the first page of the wanted kind, then every second page
                // is taken. Odd pages from 2 begin at 3. For even pages of 3 to 3 the start
                // becomes 4, past the end, and the loop finishes without opening a document.
                if (job.Range() == 1) {
                    if (page % 2 == 0) ++page;
                    step = 2;
                } else if (job.Range() == 2) {
                    if (page % 2 == 1) ++page;
                    step = 2;
                }
                while (true) {
                    // Tested before the end of the range, so a stop requested at the last page
                    // still abandons the document instead of completing it.
                    if (job.StopRequested) {
                        abandon();
                        break;
                    }
                    if (page > last) {
                        if (docOpen) painter.end();
                        docOpen = false;
                        break;
                    }
                    // The window can be closed while events are handled at an earlier page, so the
                    // pointer is tested each time.
                    if (status) status->lblStatus1->setText(QStringLiteral("%1 / %2").arg(page).arg(pageCount));
                    // Lets the window repaint and the stop button receive its click. A stop made
                    // here is noticed at the top of the next turn, after the current page has been
                    // drawn.
                    QCoreApplication::processEvents();
                    if (!docOpen) {
                        // The document is opened only when there is a page to draw, so an empty
                        // selection sends nothing. If the printer refuses, the error reaches the
                        // handler below with docOpen still false and no log entry added.
                        if (!painter.begin(&printer)) throw RotulixError(482, QStringLiteral("Printer error."));
                        docOpen = true;
                        log.push_back({{}, false, printer.copyCount()});
                    }
                    RenderPage(painter, job, page, 1.0f, 0, 0);
                    log.back().pages.push_back(page);
                    page += step;
                    // A new sheet is started only if another page follows; otherwise the document
                    // would end with a blank one. For odd pages of 1 to 5, page goes from 5 to 7
                    // and no sheet is added.
                    if (page <= last) printer.newPage();
                }
            }
        }
    } catch (const RotulixError& e) {
        // These two numbers get the short notice; other errors are shown with their number and
        // description.
        if (e.number() == 482 || e.number() == 484)
            engineNotice(QStringLiteral("Attention"), QStringLiteral("Printer error."), 0);
        else
            ui::MsgBox(QString::number(e.number()) + QStringLiteral("  ") + e.description(), ui::vbOKOnly | ui::vbCritical,
                       QStringLiteral("Printer error"));
        abandon();
    } catch (const std::exception& e) {
        ui::MsgBox(QStringLiteral("5  ") + QString::fromUtf8(e.what()), ui::vbOKOnly | ui::vbCritical,
                   QStringLiteral("Printer error"));
        abandon();
    }
    if (status) status->Unload();
    if (ownerGuard) {
        // Enabled before it is activated, since a disabled window cannot take input.
        ownerGuard->setEnabled(true);
        ownerGuard->activateWindow();
    }
    running = false;
}

} // namespace orv::labels
