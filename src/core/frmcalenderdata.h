#pragma once
// The date-picker dialog and seleciona_data, the calendar every date field
// offers: the window calls seleciona_data and writes the answer into its
// date field.
#include <QDate>
#include <QString>
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace orv::core {

// Shows frmcalenderdata modally and answers the chosen date "dd/mm/yyyy";
// g().data_hoje when the dialog is left without choosing. Never empty.
QString seleciona_data();

// The date chosen in the dialog ("dd/mm/yyyy"), written by seleciona_data
// before the dialog opens and by the dialog's buttons.
QString& data_escolhida();

// A date caption: a left click on `legenda` writes seleciona_data() into
// `caixa` when the box is enabled, or always when `tambem_desabilitada` (the
// boxes of a filter panel). The click's handler belongs to the caption.
void liga_legenda_data(QLabel* legenda, ui::MaskEdBox* caixa, bool tambem_desabilitada = false);

// The caption's click itself: writes seleciona_data() into `caixa` when the
// box is enabled (always when `tambem_desabilitada`); nothing for a null box.
void data_na_caixa(ui::MaskEdBox* caixa, bool tambem_desabilitada = false);

class frmcalenderdata : public ui::Form {
    Q_OBJECT
public:
    frmcalenderdata();

    QCalendarWidget* MonthView1;
    QPushButton* asFlatCommand1;   // Confirmar
    QPushButton* asFlatCommand2;   // Sair

    void Form_Load() override;
    // Takes the calendar's date (data_hoje when it holds none) and closes.
    void asFlatCommand1_Click();
    // Leaves with the login date.
    void asFlatCommand2_Click();
    // A double click on a date: that date, at once.
    void MonthView1_DblClick(const QDate& data);
};

} // namespace orv::core
