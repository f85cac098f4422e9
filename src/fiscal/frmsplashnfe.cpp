/*
 * Fills a progress bar from a timer and hands over to frm_nfe_orvaltado in one of two ways: on the
 * timer's last tick, or early through abre_ja on a click or key. Both stop the timer before
 * showing the next window.
 */
#include "fiscal/frmsplashnfe.h"

#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "fiscal/retorno_ecf.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"

namespace orv::fiscal {

frmSplashnfe::frmSplashnfe() : ui::Form(QStringLiteral("frmSplashnfe")) {
    setCaption(QStringLiteral("Nota Fiscal Eletronica - Orvalta"));
    ProgressBar1 = ui::cria<QProgressBar>(this, "ProgressBar1");
    // The 22 is also the tick limit in Timer1_Timer, so the two change together; at 70 ms a tick
    // the bar takes about 1.5 seconds.
    ProgressBar1->setRange(0, 22);
    ProgressBar1->setValue(0);
    auto* l = new QVBoxLayout(this);
    l->addStretch();
    l->addWidget(ProgressBar1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(70);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmSplashnfe::Form_Load() {
    centraliza_form(this);
    Timer1->start();
}

void frmSplashnfe::Timer1_Timer() {
    ++contador;
    if (contador <= 22) ProgressBar1->setValue(contador);
    if (contador < 22) return;
    contador = 0;
    // The modal show runs its own event loop; a live timer would keep ticking there and open the
    // window again.
    Timer1->stop();
    ui::Forms::show(QStringLiteral("frm_nfe_orvaltado"), true);
    ui::aguarda(3);
    Unload();
}

void frmSplashnfe::abre_ja() {
    Timer1->stop();
    ui::Forms::show(QStringLiteral("frm_nfe_orvaltado"), false);
    Unload();
}

void frmSplashnfe::mouseReleaseEvent(QMouseEvent*) {
    abre_ja();
}

void frmSplashnfe::keyPressEvent(QKeyEvent*) {
    abre_ja();
}

ORV_REGISTER_FORM(frmSplashnfe);

} // namespace orv::fiscal
