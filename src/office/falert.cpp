/*
 * Shows the due events one at a time: the combo box picks a title and the stacked labels show its
 * text. Form_Load fills both from the shared agenda's due list, which must be built before the
 * window is shown. Row and page are matched by index alone, so the two have to grow together.
 * Leaving by "Confirmar" goes on to the month window without touching the check time, while
 * "Voltar" records it and opens nothing.
 */
#include "office/falert.h"
#include "platform/ui/twips.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include "office/agenda.h"
#include "office/frm.h"
#include "office/regras/agenda_alertas.h"
#include "platform/ui/controles.h"

namespace orv::office {

fAlert::fAlert() : ui::Form(QStringLiteral("fAlert")) {
    setMdiChild(true);
    setCaption(QStringLiteral("Eventos"));
    Label1 = new QLabel(QStringLiteral("Eventos"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cboTitle = new QComboBox(this);
    cboTitle->setObjectName(QStringLiteral("cboTitle"));
    cboTitle->setEditable(false);
    pilha = new QStackedWidget(this);
    pilha->setObjectName(QStringLiteral("pilha"));
    pilha->setMinimumSize(300, 120);
    lblEvents = new QLabel(this);
    lblEvents->setObjectName(QStringLiteral("lblEvents"));
    cmdClose = new ui::FlatButton(QStringLiteral("Confirmar"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdEnd = new ui::FlatButton(QStringLiteral("Voltar"), this);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lblEvents);
    botoes->addStretch();
    botoes->addWidget(cmdClose);
    botoes->addWidget(cmdEnd);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(cboTitle);
    layout->addWidget(pilha, 1);
    layout->addLayout(botoes);
    move(ui::twips(1815), 0);

    connect(cboTitle, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { cboTitle_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdEnd, &QPushButton::clicked, this, [this] { cmdEnd_Click(); });
}

void fAlert::Form_Load() {
    const AgendaState& s = agenda();
    // The first addItem makes row 0 current and would call cboTitle_Click before its page exists;
    // signals stay blocked until Form_Load returns, which is why the page is also selected by hand
    // below.
    QSignalBlocker bloqueio(cboTitle);
    for (int16_t i : s.DueList) {
        // The due list holds indexes into EventList, and EventMax is itself a valid one. An index
        // outside is skipped before either control is touched, so rows and pages stay aligned.
        if (i < 0 || i > s.EventMax()) continue;
        const AgendaEvent& e = s.EventList.at(i);
        cboTitle->addItem(e.Title);
        auto* l = new QLabel(pilha);
        l->setObjectName(QStringLiteral("lblDes_%1").arg(lblDes.size()));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setText(WhenText(s, e) + QStringLiteral("\n\n") + e.Description);
        pilha->addWidget(l);
        lblDes.append(l);
    }
    if (cboTitle->count() > 0) cboTitle->setCurrentIndex(0);
    pilha->setCurrentIndex(0);
    // Counts the labels made, not the due list, so skipped indexes are left out.
    lblEvents->setText(texto_quantidade(int(lblDes.size())));
}

void fAlert::cboTitle_Click() {
    const int i = cboTitle->currentIndex();
    // The current index is -1 when the combo box has no row; the page shown then stays as it is.
    if (i >= 0 && i < pilha->count()) pilha->setCurrentIndex(i);
}

void fAlert::cmdClose_Click() {
    Unload();
    ui::Forms::show(QStringLiteral("frm"));
}

void fAlert::cmdEnd_Click() {
    grava_ultima_verificacao();
    Unload();
}

void fAlert::keyPressEvent(QKeyEvent* e) {
    // F2 with Shift, Ctrl or Alt is not the shortcut and goes to the base form like other keys.
    if (e->key() != Qt::Key_F2 || e->modifiers() != Qt::NoModifier) {
        ui::Form::keyPressEvent(e);
        return;
    }
    e->accept();
    cmdClose_Click();
    // The month window is looked up after cmdClose_Click has shown it; if it is not there, no new
    // event is started.
    if (auto* mes = qobject_cast<frm*>(ui::Forms::find(QStringLiteral("frm")))) mes->mnuNew_Click();
}

ORV_REGISTER_FORM(fAlert);

} // namespace orv::office
