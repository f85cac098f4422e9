#include "office/fzedit.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>
#include "core/avisos.h"
#include "core/estado.h"
#include "office/agenda.h"
#include "office/janela_evento.h"
#include "office/regras/agenda_lista.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"

namespace orv::office {

namespace {

QPushButton* botao(QWidget* pai, const char* nome, const char* texto) {
    auto* b = new ui::FlatButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

fZEdit::fZEdit() : ui::Form(QStringLiteral("fZEdit")) {
    setCaption(QStringLiteral("Edita Evento"));
    setWindowFlags(Qt::Tool);
    lstEvents = new QListWidget(this);
    lstEvents->setObjectName(QStringLiteral("lstEvents"));

    auto* frCopia = new QGroupBox(QStringLiteral("Copiar Evento"), this);
    cmdCopy = botao(frCopia, "cmdCopy", "Copiar");
    cmdCut = botao(frCopia, "cmdCut", "Recorta");
    cmdPaste = botao(frCopia, "cmdPaste", "Colar");
    cmdInsertPaste = botao(frCopia, "cmdInsertPaste", "Inserir");
    lblCopiedEvt = new QLabel(QStringLiteral("None"), frCopia);
    lblCopiedEvt->setObjectName(QStringLiteral("lblCopiedEvt"));
    auto* lc = new QGridLayout(frCopia);
    lc->addWidget(cmdCopy, 0, 0);
    lc->addWidget(cmdCut, 0, 1);
    lc->addWidget(cmdPaste, 0, 2);
    lc->addWidget(cmdInsertPaste, 0, 3);
    lc->addWidget(new QLabel(QStringLiteral("Event In Clipboard:"), frCopia), 1, 0);
    lc->addWidget(lblCopiedEvt, 1, 1, 1, 3);

    auto* frAdd = new QGroupBox(QStringLiteral("Adicionar/Remover Evento"), this);
    cmdAdd = botao(frAdd, "cmdAdd", "Add Evento");
    cmdInsertNew = botao(frAdd, "cmdInsertNew", "Insert New");
    cmdRemove = botao(frAdd, "cmdRemove", "Remover");
    auto* la = new QHBoxLayout(frAdd);
    la->addWidget(cmdAdd);
    la->addWidget(cmdInsertNew);
    la->addWidget(cmdRemove);

    auto* frUnicos = new QGroupBox(QStringLiteral("Enventos Únicos"), this);
    cmdMoveUp = botao(frUnicos, "cmdMoveUp", "Move Up");
    cmdMoveDown = botao(frUnicos, "cmdMoveDown", "Move Down");
    cmdSelectClear = botao(frUnicos, "cmdSelectClear", "Selecionar");
    cmdSwitch = botao(frUnicos, "cmdSwitch", "Ativar");
    lblEvent1 = new QLabel(frUnicos);
    lblEvent1->setObjectName(QStringLiteral("lblEvent1"));
    lblEvent2 = new QLabel(frUnicos);
    lblEvent2->setObjectName(QStringLiteral("lblEvent2"));
    auto* lu = new QGridLayout(frUnicos);
    lu->addWidget(cmdMoveUp, 0, 0);
    lu->addWidget(cmdMoveDown, 0, 1);
    lu->addWidget(cmdSelectClear, 0, 2);
    lu->addWidget(cmdSwitch, 0, 3);
    lu->addWidget(new QLabel(QStringLiteral("Event Selection:"), frUnicos), 1, 0);
    lu->addWidget(lblEvent1, 2, 0, 1, 2);
    lu->addWidget(new QLabel(QStringLiteral("Comutará com "), frUnicos), 1, 2);
    lu->addWidget(lblEvent2, 2, 2, 1, 2);

    auto* direita = new QVBoxLayout;
    direita->addWidget(frCopia);
    direita->addWidget(frAdd);
    direita->addWidget(frUnicos);
    auto* h = new QHBoxLayout(this);
    h->addWidget(lstEvents, 1);
    h->addLayout(direita);

    connect(lstEvents, &QListWidget::currentRowChanged, this, [this] { lstEvents_Click(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdCut, &QPushButton::clicked, this, [this] { cmdCut_Click(); });
    connect(cmdPaste, &QPushButton::clicked, this, [this] { cmdPaste_Click(); });
    connect(cmdInsertPaste, &QPushButton::clicked, this, [this] { cmdInsertPaste_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdInsertNew, &QPushButton::clicked, this, [this] { cmdInsertNew_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdMoveUp, &QPushButton::clicked, this, [this] { cmdMoveUp_Click(); });
    connect(cmdMoveDown, &QPushButton::clicked, this, [this] { cmdMoveDown_Click(); });
    connect(cmdSelectClear, &QPushButton::clicked, this, [this] { cmdSelectClear_Click(); });
    connect(cmdSwitch, &QPushButton::clicked, this, [this] { cmdSwitch_Click(); });
    // An event stored by the new-event windows shows at once in the open list.
    core::ao_aviso(this, core::Assunto::AgendaEventos, [this](const QString&) {
        if (isVisible()) UpdateList(0);
    });
}

void fZEdit::Form_Load() {
    cmdSwitch->setEnabled(false);
    UpdateList(0);
    CheckClipboard();
    passo_troca = 0;
}

int fZEdit::selecionado() const {
    const int i = lstEvents->currentRow();
    return i < 0 ? 0 : std::min(i, agenda().EventMax());
}

void fZEdit::limpa_troca() {
    lblEvent1->clear();
    lblEvent2->clear();
    cmdSwitch->setEnabled(false);
    cmdSelectClear->setText(QStringLiteral("Select"));
    passo_troca = 0;
    troca1 = troca2 = -1;
}

void fZEdit::UpdateList(int indice) {
    // The exchange choice names entries by position: a changed list drops it.
    if (passo_troca != 0) limpa_troca();
    {
        QSignalBlocker b(lstEvents);
        lstEvents->clear();
        for (const AgendaEvent& e : agenda().EventList) lstEvents->addItem(e.Title);
    }
    lstEvents->setCurrentRow(std::clamp(indice, 0, lstEvents->count() - 1));
    lstEvents_Click();
    redesenha_mes();
}

void fZEdit::CheckClipboard() {
    const AgendaState& s = agenda();
    lblCopiedEvt->setText(s.ClipFull ? s.ClipEvent.Title : QStringLiteral("None"));
    cmdPaste->setEnabled(s.ClipFull);
    cmdInsertPaste->setEnabled(cmdPaste->isEnabled());
}

void fZEdit::lstEvents_Click() {
    const int i = lstEvents->currentRow();
    const int n = lstEvents->count();
    cmdMoveUp->setEnabled(i > 0);
    cmdMoveDown->setEnabled(i >= 0 && i < n - 1);
}

bool fZEdit::altera(const std::function<void()>& f) {
    try {
        f();
        guarda_eventos_confirmados();
        return true;
    } catch (const std::overflow_error&) {
        ui::MsgBox(QStringLiteral("A agenda já tem o maior número de eventos que comporta (32768). "
                                  "Remova algum evento antes de incluir outro."),
                   ui::vbOKOnly | ui::vbExclamation, orv::g().titulo_sistema);
    } catch (const std::out_of_range&) {
        // The event is gone (deleted meanwhile): nothing to change.
    }
    return false;
}

void fZEdit::cmdCopy_Click() {
    CopyEvent(agenda(), selecionado());
    CheckClipboard();
}

void fZEdit::cmdCut_Click() {
    const int i = selecionado();
    altera([&] { CutEvent(agenda(), i); });
    CheckClipboard();
    UpdateList(0);
}

void fZEdit::cmdPaste_Click() {
    if (altera([] { PasteEvent(agenda()); })) UpdateList(agenda().EventMax());
}

void fZEdit::cmdInsertPaste_Click() {
    const int i = selecionado();
    if (altera([&] { InsertEvent(agenda(), i, agenda().ClipEvent); })) UpdateList(i);
}

void fZEdit::cmdAdd_Click() {
    ui::Forms::show(QStringLiteral("fNew"));
}

void fZEdit::cmdInsertNew_Click() {
    agenda().InsertMode = true;
    agenda().InsertAt = int16_t(selecionado());
    ui::Forms::show(QStringLiteral("fNew"));
}

void fZEdit::cmdRemove_Click() {
    const int i = selecionado();
    const QString titulo = agenda().EventList.at(i).Title;
    if (ui::MsgBox(QStringLiteral("Are you sure you wish to delete ") + titulo + QStringLiteral("?"),
                   ui::vbYesNo | ui::vbQuestion, QStringLiteral("Confirmation")) != ui::vbYes)
        return;
    altera([&] { RemoveEvent(agenda(), i); });
    UpdateList(0);
}

void fZEdit::cmdMoveUp_Click() {
    const int i = selecionado();
    if (i <= 0) return;
    altera([&] { SwapEvents(agenda(), i - 1, i); });
    UpdateList(0);
    lstEvents->setCurrentRow(i - 1);
}

void fZEdit::cmdMoveDown_Click() {
    const int i = selecionado();
    if (i >= agenda().EventMax()) return;
    altera([&] { SwapEvents(agenda(), i + 1, i); });
    UpdateList(0);
    lstEvents->setCurrentRow(i + 1);
}

void fZEdit::cmdSelectClear_Click() {
    const int i = selecionado();
    switch (passo_troca) {
    case 0:
        troca1 = i;
        lblEvent1->setText(agenda().EventList.at(i).Title);
        cmdSwitch->setEnabled(false);
        cmdSelectClear->setText(QStringLiteral("Select"));
        passo_troca = 1;
        break;
    case 1:
        troca2 = i;
        lblEvent2->setText(agenda().EventList.at(i).Title);
        cmdSwitch->setEnabled(true);
        cmdSelectClear->setText(QStringLiteral("Clear"));
        passo_troca = 2;
        break;
    default:
        limpa_troca();
        break;
    }
}

void fZEdit::cmdSwitch_Click() {
    const int a = troca1, b = troca2;
    const int max = agenda().EventMax();
    limpa_troca();
    if (a < 0 || b < 0 || a > max || b > max) return;
    altera([&] { SwapEvents(agenda(), a, b); });
    UpdateList(0);
}

ORV_REGISTER_FORM(fZEdit);

} // namespace orv::office
