#pragma once
// What the invoice windows (sale "f_nota", purchase "f_nota_compra") share:
// the field behaviour of their boxes, the installment panel's split into its
// six date and amount boxes, the date captions that open the calendar and
// the messages of the payables' key checks.
#include <QMap>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace orv::db {
class Connection;
}

namespace orv::ui {
class FlatCombo;
class Form;
class MaskEdBox;
}

namespace orv::sales {

// Entering `campo` selects its text in the focus colours; leaving restores
// the colours and, for an amount box (`numerico`), refuses a text that is no
// number and formats it (core::campotext); Enter moves to the next box when
// `enter`.
void liga_campo_nota(ui::Form* janela, QWidget* campo, bool numerico, bool enter = true);
// The same for a masked date box, which also selects its whole mask text.
void liga_data_nota(ui::Form* janela, ui::MaskEdBox* campo);

// The installment panel's boxes.
struct CaixasParcelasNota {
    QLineEdit* prestacoes = nullptr;      // txtprestacao
    QLineEdit* periodo = nullptr;         // txtnperiodo
    QLineEdit* total = nullptr;           // ntxttotalnota
    ui::MaskEdBox* primeiro = nullptr;    // ndatavencimento
    QCheckBox* dia_fixo = nullptr;        // chqfixo
    std::array<ui::MaskEdBox*, 6> datas{};   // TXTDATAA..F
    std::array<QLineEdit*, 6> valores{};     // TXTVALORA..F
};
// Every slot back to "__/__/____" and "0,00".
void limpa_parcelas_nota(const CaixasParcelasNota& k);
// The split button: the total into the count of installments (0 counts as
// 1 and is written back), every period of days or on the fixed day, from the
// first due date. A count or period that is not a 16-bit whole number, a
// total that is not a number, more than six or fewer than one installment,
// or a first due date that is no date: its message, the slots unchanged.
void divide_parcelas_nota(const CaixasParcelasNota& k, const QString& titulo);

// A click on a date caption of `rotulos`: the box under it takes the date
// chosen in the calendar (today's when none), when it is enabled.
void rotulo_data_nota(const QMap<QLabel*, ui::MaskEdBox*>& rotulos, QLabel* rotulo);

// The window's lists: the carriers' codes and the parallel natures and
// CFOPs of the natures register. Throws db::Error.
void preenche_listas_nota(const db::Connection& c, ui::FlatCombo* transportadora, ui::FlatCombo* natureza,
                          ui::FlatCombo* cfop);

// Leaving the nature box: the CFOP box takes the nature's CFOP from the
// register (unchanged when the register has no such nature); leaving the
// CFOP box, the other way round. A failure is reported; answers false then.
bool natureza_para_cfop(const db::Connection& c, ui::FlatCombo* natureza, ui::FlatCombo* cfop);
bool cfop_para_natureza(const db::Connection& c, ui::FlatCombo* cfop, ui::FlatCombo* natureza);

} // namespace orv::sales
