#pragma once
// fChange, "Localizar Data": picks a month and a year (0 to 9999) for the
// agenda's month window.
#include <QList>
#include "platform/ui/form.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace orv::office {

class fChange : public ui::Form {
    Q_OBJECT
public:
    fChange();

    QLabel* lblYD;
    QScrollBar* hsbMonth;          // 0..11: the month minus 1
    QList<QScrollBar*> vsbYear;    // thousands, hundreds, tens, units
    QPushButton* cmdOK;            // Confirmar
    QPushButton* cmdCancel;        // Cancelar

    int mes = 1;
    int ano = 0;

    void Form_Load() override;
    void Generate();
    void hsbMonth_Change();
    void vsbYear_Change();
    void cmdOK_Click();
};

} // namespace orv::office
