#pragma once
// What the cash-register windows (opening, closing, cash in, cash out)
// share: the menu items' precondition, the amount field, the status-bar
// hints of their buttons and the amount read from a field.
#include <QString>
#include <optional>
#include "core/janela_fwd.h"

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orv::finance {

// The precondition of the cash-register menu items: the user's cash
// register open (`quer_aberto`) or not. Otherwise says so ("O Caixa não
// está aberto." / "O Caixa já está aberto.", information) and answers false;
// a database error is reported and answers false.
bool confere_caixa_usuario(bool quer_aberto);

// An input field of `janela`: entering selects it with the focus colours,
// leaving restores them (with the amount check and format "#####0.00" when
// `numerico`), Enter moves to the next field.
void liga_campo_caixa(QWidget* janela, QWidget* campo, bool numerico);

// Moving the mouse over `botao` writes `dica` into the main window's hint
// panel.
void liga_dica(QWidget* botao, const QString& dica);

// The amount typed in a field (decimal comma, thousands points; an empty
// field is 0); `ok` false when the text is no number.
double valor_do_campo(const QString& texto, bool* ok);

// The amount field "txtValor" of `janela`: "0,00", right-aligned.
ui::FlatTextBox* cria_valor_caixa(QWidget* janela);
// The amount in `campo`; when it is no number, "O campo deve ser numérico"
// (information), the focus in the field and nullopt.
std::optional<double> le_valor_caixa(QLineEdit* campo);
// The Confirm and Leave buttons in a row at the right, with their hints
// (`dica` and "Voltar.").
QHBoxLayout* botoes_confirma_sai(QPushButton* confirma, const QString& dica, QPushButton* sai);

} // namespace orv::finance
