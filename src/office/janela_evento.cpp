#include "office/janela_evento.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <stdexcept>
#include "core/estado.h"
#include "office/agenda.h"
#include "office/regras/agenda_lista.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "core/avisos.h"

namespace orv::office {

namespace {

const char* const kDiasSemana[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};

// Sets the options of one group as given, also clearing the checked one.
void marca_opcoes(std::initializer_list<std::pair<QRadioButton*, bool>> opcoes) {
    for (const auto& [o, v] : opcoes) o->setAutoExclusive(false);
    for (const auto& [o, v] : opcoes) o->setChecked(v);
    for (const auto& [o, v] : opcoes) o->setAutoExclusive(true);
}

} // namespace

// ------------------------------------------------------------------- base

JanelaEvento::JanelaEvento(const QString& nome, Modo modo) : ui::Form(nome), m_modo(modo) {
    setCaption(modo == Modo::Edicao ? QStringLiteral("Editar Evento") : QStringLiteral("Novo Evento"));
    // A small fixed tool window: title and close box only.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setupUi(this);
    // Fixed at the size its groups need: a window manager then offers no
    // maximise box either.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    for (QComboBox* c : {cboMonth, cboDOW})
        static_cast<ui::FlatCombo*>(c)->setEstilo(ui::FlatCombo::Estilo::DropDownList);
    arruma_modo();

    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { cmdLast_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    connect(txtDay, &QLineEdit::textChanged, this, [this] { if (!m_carregando) txtDay_Change(); });
    connect(txtWeek, &QLineEdit::textChanged, this, [this] { if (!m_carregando) txtWeek_Change(); });
    connect(txtYear, &QLineEdit::textChanged, this, [this] { if (!m_carregando) txtYear_Change(); });
    connect(txtAlert, &QLineEdit::textChanged, this, [this] { if (!m_carregando) txtAlert_Change(); });
    connect(chkAlert, &QCheckBox::clicked, this, [this] { chkAlert_Click(); });
    connect(ui::Eventos::de(txtDay), &ui::Eventos::LostFocus, this, [this] { txtDay_LostFocus(); });
    QList<QWidget*> comEnter = {txtTitle, txtDay, txtYear, txtWeek, txtAlert, cboMonth, cboDOW};
    if (maskhora) comEnter.append(maskhora);
    for (QWidget* w : comEnter)
        connect(ui::Eventos::de(w), &ui::Eventos::KeyPress, this, [this](int& k) {
            if (k == 13) {
                k = 0;
                ui::envia_tab(this);
            }
        });
}

// What differs between the three windows: the edit window has the list of
// events and no time box, the others the time box only; the page window
// shows the groups side by side, the others one step at a time.
void JanelaEvento::arruma_modo() {
    const bool edicao = m_modo == Modo::Edicao;
    const bool pagina = m_modo == Modo::Pagina;
    if (edicao) {
        frEvent->setTitle(QStringLiteral("1. Informações do Evento"));
        frDate->setTitle(QStringLiteral("4. Data do evento"));
        optOnce->setText(QStringLiteral("Uma vez"));
        delete rotHora;
        rotHora = nullptr;
        delete maskhora;
        maskhora = nullptr;
    } else {
        delete rotLista;
        rotLista = nullptr;
        delete lstEvents;
        lstEvents = nullptr;
    }
    if (!pagina) return;
    frEvent->setTitle(QStringLiteral("Evento"));
    frType->setTitle(QStringLiteral("Tipo de Ajuste"));
    frConsistancy->setTitle(QStringLiteral("Repetição do Evento"));
    frAlert->setTitle(QStringLiteral("Aviso do Evento"));
    cmdNext->setText(QStringLiteral("OK"));
    cmdLast->hide();
    for (QGroupBox* gr : {frAlert, frDate, frConsistancy, frType}) {
        passos->removeWidget(gr);
        esquerda->addWidget(gr);
        gr->show();
    }
    passos->removeWidget(frEvent);
    delete direita->replaceWidget(passos, frEvent);
    frEvent->show();
    delete passos;
    passos = nullptr;
    raiz->setStretch(1, 0);
}

void JanelaEvento::Form_Load() {
    m_carregando = true;
    cboMonth->clear();
    for (const QString& m : nomes_meses()) cboMonth->addItem(m);
    cboMonth->setCurrentIndex(0);
    cboDOW->clear();
    for (const char* d : kDiasSemana) cboDOW->addItem(QString::fromUtf8(d));
    cboDOW->setCurrentIndex(0);
    m_carregando = false;
    CurrentStep = 1;
    chkAlert->setChecked(true);
    txtAlert->setEnabled(true);
    optOnce->setChecked(true);
    optByDate->setChecked(true);
    cmdLast->setEnabled(false);
    if (passos) passos->setCurrentWidget(frEvent);
}

void JanelaEvento::Form_Unload() {
    if (m_modo != Modo::Edicao) agenda().InsertMode = false;
}

void JanelaEvento::frente(QGroupBox* g) {
    if (passos) passos->setCurrentWidget(g);
}

void JanelaEvento::preenche_data_de_hoje() {
    const QDate d = orv::g().data_hoje.isValid() ? orv::g().data_hoje : QDate::currentDate();
    // The year before the day: the day is checked against month and year as
    // it is written (29 February needs its leap year in place).
    cboMonth->setCurrentIndex(d.month() - 1);
    txtYear->setText(d.toString(QStringLiteral("yyyy")));
    txtDay->setText(d.toString(QStringLiteral("dd")));
}

void JanelaEvento::cmdNext_Click() {
    ++CurrentStep;
    PrepareStep();
}

void JanelaEvento::cmdLast_Click() {
    --CurrentStep;
    PrepareStep();
}

void JanelaEvento::PrepareStep() {
    const QString titulo = orv::g().titulo_sistema;
    const bool edicao = m_modo == Modo::Edicao;
    switch (CurrentStep) {
    case 1:
        frente(frEvent);
        cmdLast->setEnabled(false);
        lblMsg->setText(QStringLiteral("Editar o título ou descrição do evento, pressione 'Próximo' para continuar."));
        break;
    case 2:
        if (txtTitle->text().isEmpty() || txtDes->toPlainText().isEmpty()) {
            ui::MsgBox(QStringLiteral("Deve ser informado o título e a descrição do evento."));
            CurrentStep = 1;
            return;
        }
        frente(frType);
        cmdLast->setEnabled(true);
        lblMsg->setText(QStringLiteral(
            "Exemplo de Data: Março 9, 1984. Ajustar por Dia exemplo da semana: 1º Terça-feira de julho "));
        if (m_modo == Modo::Pagina) {
            CurrentStep = 6;
            PrepareStep();
        }
        break;
    case 3:
        frente(frConsistancy);
        lblMsg->setText(edicao ? QStringLiteral("Selecionar a freqüência do evento.")
                               : QStringLiteral("Select how often you would like the event to be triggered."));
        optWeekly->setEnabled(!optByDate->isChecked());
        if (optWeekly->isChecked() && !optWeekly->isEnabled()) optOnce->setChecked(true);
        break;
    case 4: {
        frente(frDate);
        lblMsg->setText(QStringLiteral("Infomar o mês, dia e ano."));
        cmdNext->setText(QStringLiteral("Próximo"));
        const bool porData = optByDate->isChecked();
        const bool porSemana = optByDOW->isChecked();
        const bool semanal = optWeekly->isChecked();
        txtYear->setEnabled(optOnce->isChecked());
        txtDay->setEnabled(!(porSemana || semanal));
        cboMonth->setEnabled(!(optMonthly->isChecked() || semanal));
        txtWeek->setEnabled(!(porData || semanal));
        cboDOW->setEnabled(!porData);
        if (!edicao) preenche_data_de_hoje();
        break;
    }
    case 5:
        if ((txtWeek->isEnabled() && txtWeek->text().isEmpty()) || (txtYear->isEnabled() && txtYear->text().isEmpty()) ||
            (txtDay->isEnabled() && txtDay->text().isEmpty())) {
            ui::MsgBox(QStringLiteral("Campos não informados."), ui::vbOKOnly | ui::vbInformation, titulo);
            CurrentStep = 4;
            return;
        }
        frente(frAlert);
        lblMsg->setText(QStringLiteral("Informar a alerta do evento e quantos dias antes deve ser alertado."));
        cmdNext->setText(QStringLiteral("Concluir"));
        break;
    case 6:
        if (txtAlert->isEnabled() && txtAlert->text().isEmpty()) {
            if (edicao)
                ui::MsgBox(QStringLiteral("Campo não Informado."));
            else
                ui::MsgBox(QStringLiteral("O campo de ver informado."), ui::vbOKOnly | ui::vbInformation, titulo);
            CurrentStep = 5;
            return;
        }
        grava(evento_dos_campos(campos(), edicao));
        break;
    default:
        break;
    }
}

void JanelaEvento::txtDay_Change() {
    const int mes = cboMonth->currentIndex() + 1;
    if (!dia_rejeitado(txtDay->text(), cboMonth->isEnabled(), mes, txtYear->isEnabled(), txtYear->text())) return;
    if (m_modo == Modo::Edicao) ui::MsgBox(QStringLiteral("Mês incorreto."));
    txtDay->setText(QStringLiteral("1"));
}

void JanelaEvento::txtDay_LostFocus() {
    const QString novo = dia_ao_sair(txtDay->text());
    if (novo != txtDay->text()) txtDay->setText(novo);
}

void JanelaEvento::txtWeek_Change() {
    if (semana_rejeitada(txtWeek->text())) {
        ui::MsgBox(m_modo == Modo::Edicao ? QStringLiteral("Deve ser informado um número entre 1 e 5")
                                          : QStringLiteral("Deve ser informado um número de 1 à 5"),
                   ui::vbOKOnly | ui::vbInformation, orv::g().titulo_sistema);
        txtWeek->setText(QStringLiteral("1"));
        return;
    }
    if (!txtWeek->text().isEmpty()) lblLI->setText(sufixo_ordinal(txtWeek->text()));
}

void JanelaEvento::txtYear_Change() {
    if (!ano_rejeitado(txtYear->text())) return;
    ui::MsgBox(QStringLiteral("Campo inválido."), ui::vbOKOnly | ui::vbInformation, orv::g().titulo_sistema);
    txtYear->setText(m_modo == Modo::Edicao ? QStringLiteral("2000") : QStringLiteral("2007"));
}

void JanelaEvento::txtAlert_Change() {
    if (!aviso_rejeitado(txtAlert->text())) return;
    ui::MsgBox(QStringLiteral("You must enter a number between 0 and 100"));
    txtAlert->setText(QStringLiteral("1"));
}

void JanelaEvento::chkAlert_Click() {
    txtAlert->setEnabled(chkAlert->isChecked());
}

CamposEvento JanelaEvento::campos() const {
    CamposEvento c;
    c.hora = maskhora ? maskhora->displayText() : QString();
    c.titulo = txtTitle->text();
    c.descricao = txtDes->toPlainText();
    c.porDiaSemana = optByDOW->isChecked();
    c.umaVez = optOnce->isChecked();
    c.semanal = optWeekly->isChecked();
    c.mensal = optMonthly->isChecked();
    c.anual = optAnnually->isChecked();
    c.mes = cboMonth->currentIndex() + 1;
    c.dia = txtDay->text();
    c.ano = txtYear->text();
    c.semana = txtWeek->text();
    c.diaSemana = cboDOW->currentIndex() + 1;
    c.avisar = chkAlert->isChecked();
    c.diasAviso = txtAlert->text();
    return c;
}

// ------------------------------------------------------------- storing

void redesenha_mes() {
    core::avisa(core::Assunto::AgendaMes);
}

bool guarda_novo_evento(const AgendaEvent& e) {
    AgendaState& s = agenda();
    try {
        if (s.InsertMode) {
            InsertEvent(s, s.InsertAt, e);
            s.InsertMode = false;
        } else {
            AppendEvent(s, e);
        }
    } catch (const std::overflow_error&) {
        ui::MsgBox(QStringLiteral("A agenda já tem o maior número de eventos que comporta (32768). "
                                  "Remova algum evento antes de incluir outro."),
                   ui::vbOKOnly | ui::vbExclamation, orv::g().titulo_sistema);
        return false;
    } catch (const std::out_of_range&) {
        // The place chosen in the manager no longer exists: append instead.
        s.InsertMode = false;
        AppendEvent(s, e);
    }
    guarda_eventos_confirmados();
    core::avisa(core::Assunto::AgendaEventos);
    return true;
}

fNew::fNew() : JanelaEvento(QStringLiteral("fNew"), Modo::Passos) {}

void fNew::grava(const AgendaEvent& e) {
    if (!guarda_novo_evento(e)) return;
    Unload();
    redesenha_mes();
}

fNewMODULO::fNewMODULO() : JanelaEvento(QStringLiteral("fNewMODULO"), Modo::Pagina) {}

void fNewMODULO::preenche_data(const QDate& d) {
    cboMonth->setCurrentIndex(d.month() - 1);
    txtYear->setText(d.toString(QStringLiteral("yyyy")));   // before the day, as above
    txtDay->setText(d.toString(QStringLiteral("dd")));
}

void fNewMODULO::grava(const AgendaEvent& e) {
    if (!guarda_novo_evento(e)) return;
    Unload();
    redesenha_mes();
}

// ------------------------------------------------------------------ edit

fEdit::fEdit() : JanelaEvento(QStringLiteral("fEdit"), Modo::Edicao) {
    connect(lstEvents, &QListWidget::currentRowChanged, this, [this] { lstEvents_Click(); });
}

void fEdit::Form_Load() {
    JanelaEvento::Form_Load();
    UpdateList();
}

void fEdit::UpdateList() {
    QSignalBlocker b(lstEvents);
    lstEvents->clear();
    for (const AgendaEvent& e : agenda().EventList) lstEvents->addItem(e.Title);
    // The first line is shown once (a row change would show it a second
    // time, with its messages).
    lstEvents->setCurrentRow(0);
    b.unblock();
    lstEvents_Click();
}

void fEdit::lstEvents_Click() {
    const int i = lstEvents->currentRow();
    const AgendaState& s = agenda();
    if (i < 0 || i > s.EventMax()) return;
    LoadEvent(s.EventList.at(i));
    EditIndex = i;
    PrepareStep();
}

void fEdit::LoadEvent(const AgendaEvent& e) {
    m_carregando = true;
    chkAlert->setChecked(e.Alert);
    marca_opcoes({{optByDOW, e.ByDOW}, {optByDate, !e.ByDOW}});
    txtDay->setText(QString::number(e.Day));
    cboDOW->setCurrentIndex(e.DOW >= 1 && e.DOW <= 7 ? e.DOW - 1 : -1);
    txtAlert->setText(QString::number(e.AlertDays));
    txtDes->setPlainText(e.Description);
    cboMonth->setCurrentIndex(e.Month >= 1 && e.Month <= 12 ? e.Month - 1 : -1);
    marca_opcoes({{optOnce, e.Once}, {optWeekly, e.Weekly}, {optMonthly, e.Monthly}, {optAnnually, e.Annually}});
    txtTitle->setText(e.Title);
    txtWeek->setText(QString::number(e.Week));
    txtYear->setText(QString::number(e.Year));
    m_carregando = false;
    txtYear_Change();
    txtWeek_Change();
    txtDay_Change();
    txtAlert_Change();
    chkAlert_Click();
}

void fEdit::grava(const AgendaEvent& e) {
    AgendaState& s = agenda();
    if (EditIndex < 0 || EditIndex > s.EventMax()) {
        ui::MsgBox(QStringLiteral("O evento escolhido não está mais na agenda (a lista mudou em outra janela). "
                                  "Feche esta janela e abra a edição outra vez."),
                   ui::vbOKOnly | ui::vbExclamation, orv::g().titulo_sistema);
        return;
    }
    CurrentStep = 1;
    ReplaceEvent(s, EditIndex, e);
    guarda_eventos_confirmados();
    Unload();
    redesenha_mes();
}

ORV_REGISTER_FORM(fNew);
ORV_REGISTER_FORM(fNewMODULO);
ORV_REGISTER_FORM(fEdit);

} // namespace orv::office
