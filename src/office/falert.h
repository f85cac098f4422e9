#pragma once
// fAlert: the agenda's alert window, listing the due events; "Confirmar"
// opens the month window, "Voltar" records the check date.
#include <QList>
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace orv::office {

class fAlert : public ui::Form {
    Q_OBJECT
public:
    fAlert();

    QLabel* Label1;
    QComboBox* cboTitle;
    QStackedWidget* pilha;         // the lblDes labels, one above the other
    QList<QLabel*> lblDes;
    QLabel* lblEvents;
    QPushButton* cmdClose;         // Confirmar
    QPushButton* cmdEnd;           // Voltar

    void Form_Load() override;
    void cboTitle_Click();
    void cmdClose_Click();
    void cmdEnd_Click();

protected:
    // The agenda's "Novo" (F2) pressed while the reminder is up confirms it
    // (the month window opens) and opens the new event's window there, so
    // that the event typed next is not lost in the reminder.
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace orv::office
