/*
 * Lets the user pick a month and a year with scroll bars, one for the month and one for each digit
 * of the year. Form_Load copies the month shown by the agenda into mes and ano, the bars' change
 * handlers keep those two and the label up to date, and cmdOK_Click writes them back to the shared
 * state and announces the change. Until then the agenda's state is untouched, so cancelling needs
 * no undo.
 */
#include "office/fchange.h"
#include "platform/ui/twips.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include "office/agenda.h"
#include "office/regras/agenda_dados.h"
#include "platform/ui/controles.h"
#include "core/avisos.h"

namespace orv::office {

fChange::fChange() : ui::Form(QStringLiteral("fChange")) {
    setCaption(QStringLiteral("Localizar Data"));
    setFixedSize(ui::twips(5205), ui::twips(2910));
    lblYD = new QLabel(this);
    lblYD->setObjectName(QStringLiteral("lblYD"));
    lblYD->setFrameShape(QFrame::Box);
    lblYD->setAlignment(Qt::AlignCenter);
    QFont f = lblYD->font();
    f.setPointSize(24);
    f.setBold(true);
    lblYD->setFont(f);
    hsbMonth = new QScrollBar(Qt::Horizontal, this);
    hsbMonth->setObjectName(QStringLiteral("hsbMonth"));
    hsbMonth->setRange(0, 11);
    for (int i = 0; i < 4; ++i) {
        auto* b = new QScrollBar(Qt::Vertical, this);
        b->setObjectName(QStringLiteral("vsbYear_%1").arg(i));
        b->setRange(0, 9);
        vsbYear.append(b);
        // Connected while the list is still growing, although vsbYear_Change reads all four bars.
        // No signal comes this early, since a new bar already stands at 0 and the range 0 to 9
        // does not move it.
        connect(b, &QScrollBar::valueChanged, this, [this] { vsbYear_Change(); });
    }
    cmdOK = new ui::FlatButton(QStringLiteral("Confirmar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new ui::FlatButton(QStringLiteral("Cancelar"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grade = new QGridLayout(this);
    grade->addWidget(lblYD, 0, 0, 1, 2);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(hsbMonth);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdCancel);
    esquerda->addLayout(botoes);
    esquerda->addStretch();
    grade->addLayout(esquerda, 1, 0);
    auto* digitos = new QHBoxLayout;
    for (QScrollBar* b : vsbYear) digitos->addWidget(b);
    grade->addLayout(digitos, 1, 1);

    connect(hsbMonth, &QScrollBar::valueChanged, this, [this] { hsbMonth_Change(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void fChange::Form_Load() {
    // Places the window over the month window's frame; when that window is not open, the position
    // is left alone.
    if (ui::Form* m = ui::Forms::find(QStringLiteral("frm"))) {
        const QWidget* quadro = m->frame();
        const QPoint p = quadro->mapToGlobal(QPoint(0, 0));
        move(p.x() + ui::twips(1095) + ui::twips(120), p.y() + ui::twips(120));
    }
    const AgendaState& s = agenda();
    mes = s.ShownMonth;
    ano = s.ShownYear;
    // Needed for a bar whose value does not change below, such as January at position 0, since it
    // sends no signal to refresh the label.
    Generate();
    hsbMonth->setValue(mes - 1);
    // Each setValue that changes a bar runs vsbYear_Change, which overwrites ano with the digits
    // set so far, so the year is split from a copy. For 2011, ano goes to 2000, then 2010, then
    // 2011.
    const int y = ano;
    vsbYear[0]->setValue(y / 1000);
    vsbYear[1]->setValue((y / 100) % 10);
    vsbYear[2]->setValue((y / 10) % 10);
    vsbYear[3]->setValue(y % 10);
}

void fChange::Generate() {
    const auto& nomes = agenda().Options.MonthNames;
    // The names are indexed from 0; a month outside 1 to 12 shows the year alone.
    const QString nome = (mes >= 1 && mes <= 12) ? nomes[mes - 1] : QString();
    lblYD->setText(nome + QLatin1Char(' ') + QString::number(ano));
}

void fChange::hsbMonth_Change() {
    mes = hsbMonth->value() + 1;
    Generate();
}

void fChange::vsbYear_Change() {
    ano = 1000 * vsbYear[0]->value() + 100 * vsbYear[1]->value() + 10 * vsbYear[2]->value() + vsbYear[3]->value();
    Generate();
}

void fChange::cmdOK_Click() {
    AgendaState& s = agenda();
    s.ShownYear = ano;
    s.ShownMonth = mes;
    // Announced once both fields are stored, so that whoever reacts finds month and year already
    // matching.
    core::avisa(core::Assunto::AgendaMes);
    Unload();
}

ORV_REGISTER_FORM(fChange);

} // namespace orv::office
