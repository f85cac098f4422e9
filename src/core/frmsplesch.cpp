/*
 * Shows the opening screen for about two seconds and then hands over to the login window. The
 * timer advances a progress bar, and a full bar, a mouse press or a key press all lead to
 * abre_login, which stops the timer, shows frmsenha and unloads this window. The background, the
 * drop and the product's name are painted, while the texts below them are labels.
 */
#include "core/frmsplesch.h"
#include <algorithm>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QTimer>

namespace orv::core {

ORV_REGISTER_FORM(frmsplesch);

frmsplesch::frmsplesch() : ui::Form(QStringLiteral("frmsplesch")) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(480, 300);

    FlatBorderControl1 = new QFrame(this);
    FlatBorderControl1->setObjectName(QStringLiteral("FlatBorderControl1"));
    FlatBorderControl1->setFrameStyle(QFrame::Box | QFrame::Plain);
    FlatBorderControl1->setLineWidth(2);
    FlatBorderControl1->setGeometry(rect());
    // The frame covers the whole window; letting the mouse through leaves the clicks to the
    // window's own mousePressEvent.
    FlatBorderControl1->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto rotulo = [this](const char* nome, const QString& texto, int y) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setGeometry(20, y, 440, 18);
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    lblSite = rotulo("lblSite", QStringLiteral("Orvalta - gestão comercial e financeira"), 176);
    lblContato = rotulo("lblContato", QStringLiteral("Contato: "), 196);
    lblTelefones = rotulo("lblTelefones", QStringLiteral("Suporte técnico pelo seu revendedor autorizado"), 214);
    lblAviso = rotulo("lblAviso", QStringLiteral("Este programa é protegido pelas leis de direitos autorais."), 270);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // 22 steps of 100 ms fill the bar in about 2.2 seconds. The limit is repeated in Timer1_Timer,
    // so both must change together.
    ProgressBar1->setRange(0, 22);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // At least 14 pixels high, more if the widget style asks for it.
    ProgressBar1->setGeometry(20, 242, 440, std::max(14, ProgressBar1->minimumSizeHint().height()));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmsplesch::Timer1_Timer);

    // The window must be able to hold the focus, or key presses would not reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

void frmsplesch::Form_Load() {
    passo = 0;
    Timer1->start();
}

void frmsplesch::Timer1_Timer() {
    passo += 1;
    if (passo <= 22) ProgressBar1->setValue(static_cast<int>(passo));
    // Tick 22 first draws the full bar and then opens the login in the same call.
    if (passo >= 22) {
        passo = 0;
        abre_login();
    }
}

void frmsplesch::Form_Click() {
    abre_login();
}

void frmsplesch::abre_login() {
    // The timer stops first, so that no later tick opens the login twice.
    Timer1->stop();
    // The login is shown before this window unloads, so the program is not left without a window
    // in between.
    ui::Forms::show(QStringLiteral("frmsenha"));
    Unload();
}

void frmsplesch::mousePressEvent(QMouseEvent* e) {
    e->accept();
    Form_Click();
}

void frmsplesch::keyPressEvent(QKeyEvent* e) {
    // Each key is taken here and not passed to the base class, so Escape too goes on to the login.
    e->accept();
    Form_Click();
}

void frmsplesch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient fundo(0, 0, 0, height());
    fundo.setColorAt(0, QColor(0x1A, 0x4F, 0x7A));
    fundo.setColorAt(1, QColor(0x95, 0xB2, 0xC3));
    p.fillRect(rect(), fundo);
    p.setRenderHint(QPainter::Antialiasing);
    // A dew drop beside the product's name.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    QPainterPath gota;
    // Two curves, from the tip at (70, 40) down to (70, 130) and back, mirrored about x 70.
    gota.moveTo(70, 40);
    gota.cubicTo(95, 80, 105, 100, 70, 130);
    gota.cubicTo(35, 100, 45, 80, 70, 40);
    p.drawPath(gota);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(30);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(120, 50, 340, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvalta"));
    f.setPointSize(11);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(122, 110, 340, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Versão 4.9"));
}

} // namespace orv::core
