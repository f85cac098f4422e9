/*
 * Asks for one date through a modal calendar and returns it as dd/MM/yyyy text. The dialog and its
 * caller share one static string: seleciona_data fills it with data_hoje, shows the form, and the
 * dialog's handlers overwrite it before they unload. The string is then parsed again, so the
 * answer is a valid date or data_hoje. A caption wired by liga_legenda_data starts the same round
 * trip on a left click.
 */
#include "core/frmcalenderdata.h"
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include "core/estado.h"
#include "platform/ui/controles.h"
#include "platform/texto/formato.h"

namespace orv::core {

namespace {
// Upper-case MM is the month with two digits: 5 March 2012 gives 05/03/2012.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
}

QString& data_escolhida() {
    // Created at the first call and kept until the program ends, so the answer outlives the dialog
    // that wrote it.
    static QString d;
    return d;
}

QString seleciona_data() {
    // Filled before the dialog opens, so closing it without its buttons still leaves a date to
    // return.
    data_escolhida() = g().data_hoje.toString(kFormatoData);
    // Every call starts a fresh dialog on the current date.
    ui::Forms::unload(QStringLiteral("frmcalenderdata"));
    if (ui::Form* f = ui::Forms::get(QStringLiteral("frmcalenderdata"))) {
        f->Show(true);
        ui::Forms::unload(QStringLiteral("frmcalenderdata"));
    }
    QDate d = texto::le_data(data_escolhida());
    if (!d.isValid()) d = g().data_hoje;
    return d.toString(kFormatoData);
}

frmcalenderdata::frmcalenderdata() : ui::Form(QStringLiteral("frmcalenderdata")) {
    setCaption(QStringLiteral("Data"));
    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    MonthView1->setGridVisible(true);
    asFlatCommand1 = new ui::FlatButton(QStringLiteral("Confirmar"), this);
    asFlatCommand1->setObjectName(QStringLiteral("asFlatCommand1"));
    asFlatCommand1->setToolTip(QStringLiteral("Confirmar"));
    asFlatCommand2 = new ui::FlatButton(QStringLiteral("Sair"), this);
    asFlatCommand2->setObjectName(QStringLiteral("asFlatCommand2"));
    asFlatCommand2->setToolTip(QStringLiteral("Sair"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(asFlatCommand1);
    botoes->addWidget(asFlatCommand2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MonthView1);
    layout->addLayout(botoes);

    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    connect(asFlatCommand2, &QPushButton::clicked, this, [this] { asFlatCommand2_Click(); });
    // Qt emits activated for a double click and also for Enter on a date.
    connect(MonthView1, &QCalendarWidget::activated, this, [this](const QDate& d) { MonthView1_DblClick(d); });
}

void frmcalenderdata::Form_Load() {
    MonthView1->setSelectedDate(QDate::currentDate());
}

void frmcalenderdata::asFlatCommand1_Click() {
    const QDate d = MonthView1->selectedDate();
    data_escolhida() = (d.isValid() ? d : g().data_hoje).toString(kFormatoData);
    Unload();
}

void frmcalenderdata::asFlatCommand2_Click() {
    data_escolhida() = g().data_hoje.toString(kFormatoData);
    Unload();
}

void frmcalenderdata::MonthView1_DblClick(const QDate& data) {
    data_escolhida() = (data.isValid() ? data : g().data_hoje).toString(kFormatoData);
    Unload();
}

ORV_REGISTER_FORM(frmcalenderdata);

class CliqueLegendaData : public QObject {
public:
    CliqueLegendaData(QLabel* legenda, ui::MaskEdBox* caixa, bool tambem_desabilitada)
        : QObject(legenda), m_caixa(caixa), m_tambem_desabilitada(tambem_desabilitada) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // The type is tested first; only then is the cast to QMouseEvent valid.
        if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
            return QObject::eventFilter(o, e);
        data_na_caixa(m_caixa, m_tambem_desabilitada);
        return true;
    }

private:
    // Becomes null when the box is destroyed before the caption; data_na_caixa then does nothing.
    QPointer<ui::MaskEdBox> m_caixa;
    bool m_tambem_desabilitada;
};

void data_na_caixa(ui::MaskEdBox* caixa, bool tambem_desabilitada) {
    if (caixa && (tambem_desabilitada || caixa->isEnabled())) caixa->setText(seleciona_data());
}

void liga_legenda_data(QLabel* legenda, ui::MaskEdBox* caixa, bool tambem_desabilitada) {
    // The caption is the filter's parent and deletes it.
    legenda->installEventFilter(new CliqueLegendaData(legenda, caixa, tambem_desabilitada));
}

} // namespace orv::core
