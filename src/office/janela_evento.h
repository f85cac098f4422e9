#pragma once
// The agenda's event windows share one design: the step wizard fNew ("Novo
// Evento", five steps), the one-page window fNewMODULO (the same groups at
// once, stored on the first OK) and the edit wizard fEdit ("Editar Evento",
// a list of the events beside the steps, writing back in place). This base
// builds the five groups, runs the field checks and the steps; the three
// windows differ in their layout, texts and what the store does.
#include <QList>
#include "office/regras/agenda_campos.h"
#include "platform/ui/form.h"
#include "ui_janela_evento.h"


namespace orv::office {

class JanelaEvento : public ui::Form, public Ui::FormEvento {
    Q_OBJECT
public:
    enum class Modo { Passos, Pagina, Edicao };
    JanelaEvento(const QString& nome, Modo modo);

    Modo modo() const { return m_modo; }

    // The form's controls keep their names: frEvent (title, time box
    // maskhora, description), frType, frConsistancy, frDate, frAlert, the
    // step buttons cmdLast (Retornar), cmdCancel and cmdNext (Próximo / OK /
    // Concluir), the groups stacked in `passos` (wizards; null in the page
    // window). The edit window has no maskhora, the others no lstEvents
    // (null).

    int CurrentStep = 1;

    void Form_Load() override;
    void Form_Unload() override;
    // Shows and checks the step held in CurrentStep.
    void PrepareStep();
    void cmdNext_Click();
    void cmdLast_Click();

    // The field checks (run on every change of the text, not while an event
    // is being loaded).
    void txtDay_Change();
    void txtWeek_Change();
    void txtYear_Change();
    void txtAlert_Change();
    void chkAlert_Click();
    void txtDay_LostFocus();

    CamposEvento campos() const;

protected:
    // Step 6: the event is stored (new windows) or written back (edit).
    virtual void grava(const AgendaEvent& e) = 0;
    bool m_carregando = false;

private:
    void arruma_modo();
    void frente(QGroupBox* grupo);
    void preenche_data_de_hoje();
    Modo m_modo;
};

// fNew: the step wizard, opened by the event manager (append, or insert at
// InsertAt when InsertMode is set).
class fNew : public JanelaEvento {
    Q_OBJECT
public:
    fNew();

protected:
    void grava(const AgendaEvent& e) override;
};

// fNewMODULO: the one-page window the month window and the day view open,
// with the date written in by the caller.
class fNewMODULO : public JanelaEvento {
    Q_OBJECT
public:
    fNewMODULO();
    // The presets the callers write: the date (month by name, two-digit day,
    // four-digit year).
    void preenche_data(const QDate& d);

protected:
    void grava(const AgendaEvent& e) override;
};

// fEdit: the edit wizard.
class fEdit : public JanelaEvento {
    Q_OBJECT
public:
    fEdit();
    int EditIndex = -1;

    void Form_Load() override;
    void UpdateList();
    void LoadEvent(const AgendaEvent& e);
    void lstEvents_Click();

protected:
    void grava(const AgendaEvent& e) override;
};

// Stores a new event the way both new-event windows do (insert at InsertAt
// when InsertMode is set, else append; the manager's list refreshed when it
// is visible; the month window redrawn). A full list is refused with a
// message. Answers whether it was stored.
bool guarda_novo_evento(const AgendaEvent& e);
// Has the month window (when open) show its month again.
void redesenha_mes();

} // namespace orv::office
