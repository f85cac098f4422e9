/*
 * Lists the events that fall on one day, with the description of the selected one beside the list.
 * Start reads the day, has SetupAll fill the list and then shows the window, or goes straight to
 * the fNewMODULO form when the day is empty. Row n of the list belongs to label n of lblDes, and
 * only that index ties a title to its description. The day stays in dia, from which prepara_novo
 * fills the new-event form, so a valid Start must come first.
 */
#include "office/fday.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include "office/agenda.h"
#include "office/janela_evento.h"
#include "office/regras/agenda_recorrencia.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"

namespace orv::office {

namespace {

const char* const kNomesDias[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};

// The weekday name as the month window's weekday label shows it.
QString nome_dia_semana(const QDate& d) {
    // Qt counts Monday as 1 to Sunday as 7, so the remainder turns 7 into 0 and leaves Saturday at
    // 6, the order of the table.
    const int i = d.dayOfWeek() % 7;   // 0 = Sunday
    return QString::fromUtf8(kNomesDias[i]);
}

} // namespace

// The month-first text wins whenever it is a real date: "3/4/2024" is 4 March. The day-first text
// is tried only after that, and if both fail the answer is an invalid date, on which Start gives
// up.
QDate le_dia_agenda(const QString& mdy, const QString& dmy) {
    QDate d = QDate::fromString(mdy, QStringLiteral("M/d/yyyy"));
    if (!d.isValid()) d = QDate::fromString(dmy, QStringLiteral("d/M/yyyy"));
    return d;
}

fDay::fDay() : ui::Form(QStringLiteral("fDay")) {
    setCaption(QStringLiteral("Eventos"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    lblHeader = new QLabel(this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    lstEvents = new QListWidget(this);
    lstEvents->setObjectName(QStringLiteral("lstEvents"));
    pilha = new QStackedWidget(this);
    pilha->setObjectName(QStringLiteral("pilha"));
    pilha->setMinimumSize(220, 120);
    Command1 = new ui::FlatButton(QStringLiteral("&Novo"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    cmdClose = new ui::FlatButton(QStringLiteral("&Fechar"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* meio = new QHBoxLayout;
    meio->addWidget(lstEvents, 1);
    meio->addWidget(pilha, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Command1);
    botoes->addWidget(cmdClose);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblHeader);
    v->addLayout(meio, 1);
    v->addLayout(botoes);

    connect(lstEvents, &QListWidget::currentRowChanged, this, [this] { lstEvents_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void fDay::Start(const QString& mdy, const QString& dmy) {
    dia = le_dia_agenda(mdy, dmy);
    if (!dia.isValid()) return;
    const auto& nomes = agenda().Options.MonthNames;
    lblHeader->setText(QStringLiteral("Evento em ") + nome_dia_semana(dia) + QStringLiteral(";  ") +
                       dia.toString(QStringLiteral("dd")) + QStringLiteral(" , ") + nomes[dia.month() - 1] +
                       QStringLiteral(", ") + QString::number(dia.year()));
    lstEvents->clear();
    // The labels outlive a call and are reused, so old descriptions are emptied first.
    for (QLabel* l : lblDes) l->clear();
    SetupAll(dia);
    if (lstEvents->count() == 0) {
        ui::processa_eventos();
        prepara_novo();
        if (auto* n = ui::Forms::find(QStringLiteral("fNewMODULO"))) n->Show(true);
        Unload();
        return;
    }
    lstEvents->setCurrentRow(0);
    lstEvents_Click();
    Show();
    prepara_novo();
}

void fDay::SetupAll(const QDate& d) {
    const AgendaState& s = agenda();
    int k = 0;
    for (int j = 0; j <= s.EventMax(); ++j) {
        const AgendaEvent& e = s.EventList.at(j);
        if (!OccursOnDay(e, d)) continue;
        // k counts only matching events: if entries 2 and 5 occur on the day, they take rows 0 and
        // 1. A label is created only when the day needs more than were made before.
        if (k >= lblDes.size()) {
            auto* l = new QLabel(pilha);
            l->setObjectName(QStringLiteral("lblDes_%1").arg(k));
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            pilha->addWidget(l);
            lblDes.append(l);
        }
        lstEvents->addItem(e.Title);
        lblDes[k]->setText(e.Description);
        ++k;
    }
}

void fDay::lstEvents_Click() {
    const int i = lstEvents->currentRow();
    if (i >= 0 && i < lblDes.size()) pilha->setCurrentWidget(lblDes[i]);
}

void fDay::prepara_novo() {
    auto* n = qobject_cast<fNewMODULO*>(ui::Forms::get(QStringLiteral("fNewMODULO")));
    if (!n) return;
    n->optByDate->setChecked(true);
    n->chkAlert->setChecked(true);
    // setChecked does not emit clicked, so the handler is run by hand.
    n->chkAlert_Click();
    n->txtAlert->setText(QStringLiteral("1"));
    n->optOnce->setChecked(true);
    n->cboMonth->setCurrentIndex(dia.month() - 1);
    n->txtDay->setText(dia.toString(QStringLiteral("dd")));
    n->txtYear->setText(dia.toString(QStringLiteral("yyyy")));
}

void fDay::Command1_Click() {
    // A form that already exists is shown with what it holds; only one fetched here is filled in
    // first.
    if (auto* n = ui::Forms::find(QStringLiteral("fNewMODULO")))
        n->Show(true);
    else if (auto* novo = ui::Forms::get(QStringLiteral("fNewMODULO"))) {
        prepara_novo();
        novo->Show(true);
    }
    ui::processa_eventos();
    Unload();
}

ORV_REGISTER_FORM(fDay);

} // namespace orv::office
