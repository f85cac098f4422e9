/*
 * Builds, lays out and runs the engine's modal message and input boxes. ShowMsgBox() and
 * ShowInputBox() check the arguments, create a form, fill and place it, and wait in Show(true). A
 * click, a key or, in the message box, the timer ends in the form's btn_Click(), which stores the
 * answer and hides the form; the answer is then read before Unload(). Layout constants are in
 * twips and become pixels on their way to Qt. Both forms share the frame, key and drag helpers.
 */
#include "labels/impressao/interacao.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include "labels/impressao/utilidades.h"
#include "labels/regras/elementos.h"

namespace orv::labels {

namespace {

constexpr int kRotulixTwipsPerPixel = 15;
// Integer division drops the remainder: 5 twips give 0 pixels and 67 give 4.
int rotulixTwipsPx(int twips) { return twips / kRotulixTwipsPerPixel; }

void rotulixTitleStrip(QLabel* l) {
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Highlight));
    p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::HighlightedText));
    l->setPalette(p);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Left and top of a box W x H twips: centred on the desktop when both are 0.
QPoint rotulixPlace(int16_t wLeft, int16_t wTop, int W, int H) {
    // On the 1024 x 768 fallback the desktop is 15360 x 11520 twips, so a box of 3800 x 1660 lands
    // at pixel (385, 328). With just one of the two at 0, both are taken as given.
    if (wLeft == 0 && wTop == 0) {
        QRect desk(0, 0, 1024, 768);
        if (QScreen* s = QGuiApplication::primaryScreen()) desk = s->geometry();
        const int dw = desk.width() * kRotulixTwipsPerPixel, dh = desk.height() * kRotulixTwipsPerPixel;
        return QPoint(rotulixTwipsPx((dw - W) / 2), rotulixTwipsPx((dh - H) / 2));
    }
    return QPoint(rotulixTwipsPx(wLeft), rotulixTwipsPx(wTop));
}

void rotulixBeep(int type) {
    (void)type;
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) QApplication::beep();
}

bool rotulixStripDrag(QObject* o, QEvent* e, QLabel* strip, QWidget* window) {
    if (o == strip && (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress)) {
        auto* m = static_cast<QMouseEvent*>(e);
        // windowHandle() is null until the native window exists. After startSystemMove() the
        // window system does the dragging, so the event is consumed.
        if (m->buttons() == Qt::LeftButton && window->windowHandle()) {
            window->windowHandle()->startSystemMove();
            return true;
        }
    }
    return false;
}

// The button a key press answers for: Enter the default one, Escape the
// cancelling one (1-based; 0 for none).
int rotulixBotaoDaTecla(const QKeyEvent* e, int defaultIdx, int cancelIdx) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && defaultIdx >= 1) return defaultIdx;
    if (e->key() == Qt::Key_Escape && cancelIdx >= 1) return cancelIdx;
    return 0;
}

// A borderless box of the given size (twips) and its title strip "Label1",
// dragged through the box's event filter.
QLabel* rotulixMoldura(QWidget* janela, int largura, int altura) {
    janela->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    janela->setFixedSize(rotulixTwipsPx(largura), rotulixTwipsPx(altura));
    auto* titulo = new QLabel(janela);
    titulo->setObjectName(QStringLiteral("Label1"));
    titulo->setGeometry(0, rotulixTwipsPx(5), rotulixTwipsPx(810), rotulixTwipsPx(240));
    rotulixTitleStrip(titulo);
    titulo->installEventFilter(janela);
    return titulo;
}

// The close image "Image4", lying on the title strip.
QLabel* rotulixImagemFechar(QLabel* titulo) {
    auto* img = new QLabel(titulo);
    img->setObjectName(QStringLiteral("Image4"));
    img->setGeometry(0, 0, rotulixTwipsPx(255), rotulixTwipsPx(225));
    return img;
}

} // namespace

// -- message box ----------------------------------------------------------------

frmMsgBoxEx::frmMsgBoxEx() : ui::Form(QStringLiteral("frmMsgBoxEx")) {
    Label1 = rotulixMoldura(this, 5310, 1830);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(rotulixTwipsPx(795), rotulixTwipsPx(480));
    Label2->setWordWrap(false);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(rotulixTwipsPx(150), rotulixTwipsPx(415), rotulixTwipsPx(615), rotulixTwipsPx(615));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image4 = rotulixImagemFechar(Label1);
    const int lefts[] = {315, 1500, 2700, 3900};
    for (int i = 0; i < 4; ++i) {
        btn[size_t(i)] = new QPushButton(this);
        btn[size_t(i)]->setObjectName(QStringLiteral("btn%1").arg(i + 1));
        btn[size_t(i)]->setGeometry(rotulixTwipsPx(lefts[i]), rotulixTwipsPx(1140), rotulixTwipsPx(1140), rotulixTwipsPx(345));
        connect(btn[size_t(i)], &QPushButton::clicked, this, [this, i] { btn_Click(i + 1); });
    }
    tmrAutoClose = new QTimer(this);
    tmrAutoClose->setObjectName(QStringLiteral("tmrAutoClose"));
    connect(tmrAutoClose, &QTimer::timeout, this, &frmMsgBoxEx::tmrAutoClose_Timer);
}

void frmMsgBoxEx::btn_Click(int index) {
    // Stopped first, so that the timer cannot press a button once the box has been answered.
    tmrAutoClose->stop();
    getButton = int16_t(index);
    hide();
}

void frmMsgBoxEx::tmrAutoClose_Timer() {
    // The tag holds AutoCloseButton. With a number outside 1 to 4, such as the preset 0, a timeout
    // does nothing and the box stays open.
    const int idx = tmrAutoClose->property("tag").toInt();
    if (idx >= 1 && idx <= 4) btn_Click(idx);
}

void frmMsgBoxEx::keyPressEvent(QKeyEvent* e) {
    if (const int idx = rotulixBotaoDaTecla(e, defaultIdx, cancelIdx)) btn_Click(idx);
    else ui::Form::keyPressEvent(e);
}

bool frmMsgBoxEx::eventFilter(QObject* o, QEvent* e) {
    return rotulixStripDrag(o, e, Label1, this) || ui::Form::eventFilter(o, e);
}

int32_t clsInteraction::ShowMsgBox(const MsgBoxArgs& a) {
    // Both argument checks come before the form is created, so a refused call leaves nothing
    // behind. Negative indexes pass and mean none.
    if (a.DefaultIdx > 4 || a.CancelIdx > 4)
        throw RotulixError(kErrTypeMismatch, QStringLiteral("Argument must be between 0 and 4"));
    const QString captions[] = {a.btn1Caption, a.btn2Caption, a.btn3Caption, a.btn4Caption};
    // Zero-based positions of the captioned buttons. Gaps are allowed: captions 1 and 3 give {0,
    // 2}, the two are laid out side by side, and the second still answers 3.
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i)
        if (!captions[i].isEmpty()) shown.push_back(i);
    if (shown.empty()) raiseRotulix(kErrTypeMismatch);

    auto* f = new frmMsgBoxEx();
    if (a.DefaultIdx >= 1) {
        f->defaultIdx = a.DefaultIdx;
        QPushButton* d = f->btn[size_t(a.DefaultIdx - 1)];
        d->setDefault(true);
        // Tab leads from the default button to button 1, or to button 2 when button 1 is the
        // default.
        QWidget::setTabOrder(d, f->btn[0] == d ? f->btn[1] : f->btn[0]);
        d->setFocus();
    }
    if (a.CancelIdx >= 1) f->cancelIdx = a.CancelIdx;
    f->Label1->setText(QStringLiteral(" ") + a.Title);
    f->Label2->setText(a.Text);
    const QFontMetrics fm(f->Label2->font());
    const QStringList lines = a.Text.split(QLatin1Char('\n'));
    int textW = 0;
    for (const QString& l : lines) textW = std::max(textW, fm.horizontalAdvance(QString(l).remove(QLatin1Char('\r'))));
    const int textH = a.Text.isEmpty() ? 0 : fm.height() * int(lines.size());
    f->Label2->resize(textW, textH);
    const int bw = 1140;
    // 1100 is the text's left edge at 795 plus 305 to its right, so 300 pixels of text ask for
    // 5600 twips. For the height, three lines of 16 pixels give 720 + 1350 = 2070, while a single
    // line gives 1590 and is raised to 1660.
    int W = textW * kRotulixTwipsPerPixel + 1100;
    // Tall enough for the icon above the buttons' row.
    const int H = std::max(textH * kRotulixTwipsPerPixel + 1350, 415 + 615 + 60 + 570);
    const size_t k = shown.size();
    const int minW = k <= 2 ? 3800 : (k == 3 ? 4500 : 5400);
    W = std::max(W, minW);
    std::vector<int> lefts;
    // Each row is centred with gaps of 80 twips. Four buttons at W = 5400 start at 300, 1520, 2740
    // and 3960; the last ends at 5100, which leaves 300 on both sides.
    switch (k) {
    case 1: lefts = {(W - bw) / 2}; break;
    case 2: lefts = {W / 2 - bw - 40, W / 2 + 40}; break;
    case 3: lefts = {(W - 3 * bw) / 2 - 80, (W - bw) / 2, (W + bw) / 2 + 80}; break;
    default: lefts = {W / 2 - 2 * bw - 120, W / 2 - bw - 40, W / 2 + 40, W / 2 + bw + 120}; break;
    }
    for (int i = 0; i < 4; ++i) {
        f->btn[size_t(i)]->setText(captions[i]);
        f->btn[size_t(i)]->setVisible(!captions[i].isEmpty());
    }
    // lefts goes by place in the row and btn by button number; shown joins the two. The row starts
    // 570 above the bottom edge, leaving 225 under buttons 345 high.
    for (size_t n = 0; n < k; ++n) f->btn[size_t(shown[n])]->move(rotulixTwipsPx(lefts[n]), rotulixTwipsPx(H - 570));
    if (a.DefaultIdx < 1) f->btn[size_t(shown.front())]->setFocus();
    f->setFixedSize(rotulixTwipsPx(W), rotulixTwipsPx(H));
    f->Image4->move(rotulixTwipsPx(W - 350), 0);
    f->Label1->resize(rotulixTwipsPx(W - 55), f->Label1->height());
    f->move(rotulixPlace(a.wLeft, a.wTop, W, H));

    static const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
                                                   QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
    // Img 0 to 3 gives the beep types 16, 32, 48 and 64. Img 4 leaves beepType at -1, so the box
    // opens silently; any other value shows no icon and sounds type 0.
    if (a.Img >= 0 && a.Img <= 3) {
        f->Picture1->setPixmap(f->style()->standardIcon(icons[a.Img]).pixmap(32, 32));
        f->beepType = 16 * (a.Img + 1);
    } else if (a.Img == 4) {
        if (a.CustomImg) f->Picture1->setPixmap(*a.CustomImg);
    } else {
        f->beepType = 0;
    }
    if (f->beepType >= 0) rotulixBeep(f->beepType);
    // Changing a window flag hides a visible widget in Qt, so this has to come before Show().
    if (a.wTopMost) f->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    f->tmrAutoClose->setProperty("tag", QString::number(a.AutoCloseButton));
    f->tmrAutoClose->setInterval(std::max<int>(0, a.AutoCloseInterval));
    if (a.AutoCloseInterval > 0) f->tmrAutoClose->start();

    // The form can be destroyed while Show() waits; the guard then turns null and the answer is 0.
    // Otherwise the answer must be read before Unload(), after which the form may be gone.
    QPointer<frmMsgBoxEx> guard(f);
    f->Show(true);
    if (!guard) return 0;
    const int32_t result = guard->getButton;
    guard->Unload();
    return result;
}

// -- input box ------------------------------------------------------------------

frmInputBoxEx::frmInputBoxEx() : ui::Form(QStringLiteral("frmInputBoxEx")) {
    Label1 = rotulixMoldura(this, 5505, 1980);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(rotulixTwipsPx(105), rotulixTwipsPx(360), rotulixTwipsPx(4100), rotulixTwipsPx(1170));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtInputValue = new QLineEdit(this);
    txtInputValue->setObjectName(QStringLiteral("txtInputValue"));
    txtInputValue->setGeometry(rotulixTwipsPx(67), rotulixTwipsPx(1680), rotulixTwipsPx(5370),
                               std::max(rotulixTwipsPx(270), txtInputValue->minimumSizeHint().height()));
    // The box grows when the style needs a taller field: one 24 pixels high at 112 ends at 135, so
    // the height goes from 132 to 139.
    setFixedHeight(std::max(height(), txtInputValue->geometry().bottom() + 4));
    txtInputValue->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        btn[size_t(i)] = new QPushButton(this);
        btn[size_t(i)]->setObjectName(QStringLiteral("btn%1").arg(i + 1));
        btn[size_t(i)]->setGeometry(rotulixTwipsPx(4320), rotulixTwipsPx(i == 0 ? 360 : 765), rotulixTwipsPx(1140), rotulixTwipsPx(345));
        connect(btn[size_t(i)], &QPushButton::clicked, this, [this, i] { btn_Click(i + 1); });
    }
    setTabOrder(txtInputValue, btn[0]);
    setTabOrder(btn[0], btn[1]);
    Image4 = rotulixImagemFechar(Label1);
}

void frmInputBoxEx::btn_Click(int index) {
    // Button 2 and an empty field give the same result, so the caller cannot tell them apart.
    getRetVal = index == 1 && !txtInputValue->text().isEmpty() ? txtInputValue->text() : defaultValue;
    hide();
}

void frmInputBoxEx::keyPressEvent(QKeyEvent* e) {
    if (const int idx = rotulixBotaoDaTecla(e, defaultIdx, cancelIdx)) btn_Click(idx);
    else ui::Form::keyPressEvent(e);
}

bool frmInputBoxEx::eventFilter(QObject* o, QEvent* e) {
    // Selecting the text on focus lets typing replace the preset value. The event is passed on,
    // not consumed here, as the field needs it too.
    if (o == txtInputValue && e->type() == QEvent::FocusIn) SelectAllText(txtInputValue);
    return rotulixStripDrag(o, e, Label1, this) || ui::Form::eventFilter(o, e);
}

QString clsInteraction::ShowInputBox(const InputBoxArgs& a) {
    if (a.DefaultIdx > 2 || a.CancelIdx > 2)
        throw RotulixError(kErrTypeMismatch, QStringLiteral("Argument must be between 0 and 2"));
    auto* f = new frmInputBoxEx();
    if (a.DefaultIdx >= 1) {
        f->defaultIdx = a.DefaultIdx;
        f->btn[size_t(a.DefaultIdx - 1)]->setDefault(true);
    }
    if (a.CancelIdx >= 1) f->cancelIdx = a.CancelIdx;
    f->Label1->setText(QStringLiteral(" ") + a.Title);
    f->Label2->setText(a.Text);
    f->txtInputValue->setText(a.DefaultTextValue);
    // DefaultTextValue fills the field, DefaultValue is the fallback. With 10 and 1, pressing
    // button 1 at once returns 10, and after clearing the field 1.
    f->defaultValue = a.DefaultValue;
    const int W = 5505, H = 1980;
    f->btn[0]->setText(a.btn1Caption);
    f->btn[1]->setText(a.btn2Caption);
    f->Image4->move(rotulixTwipsPx(W - 350), 0);
    f->Label1->resize(rotulixTwipsPx(W - 55), f->Label1->height());
    f->move(rotulixPlace(a.wLeft, a.wTop, W, H));
    if (a.wTopMost) f->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    f->txtInputValue->setFocus();
    QPointer<frmInputBoxEx> guard(f);
    f->Show(true);
    // A form lost while waiting yields an empty string, not DefaultValue.
    if (!guard) return {};
    const QString result = guard->getRetVal;
    guard->Unload();
    return result;
}

clsInteraction& Interaction() {
    static clsInteraction interaction;
    return interaction;
}

void engineNotice(const QString& title, const QString& text, int32_t img) {
    // wLeft and wTop stay 0, which centres the box, and Enter and Escape both press button 1. The
    // call blocks until the box is closed.
    MsgBoxArgs a;
    a.Title = title;
    a.Text = text;
    a.Img = img;
    a.DefaultIdx = 1;
    a.CancelIdx = 1;
    Interaction().ShowMsgBox(a);
}

} // namespace orv::labels
