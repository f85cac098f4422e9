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
};

} // namespace orv::office
