#pragma once
// What a person does to a window's control: a click on it, or a click into a
// box, its text selected, the text typed key by key (the event loop running
// between keys) and Tab to leave it; the window is shown and made active
// first. A control a person cannot reach (hidden, disabled, not taking the
// keyboard from the click) fails the test (an exception).
#include <QString>

class QAbstractButton;
class QToolButton;
class QWidget;

namespace orv::test {

// The window of `controle` shown and active.
void janela_ativa(QWidget* controle);
// A click on `botao`, the events settled.
void clica(QAbstractButton* botao);
// `texto` typed into `caixa` (a text box, or a list one may type into) over
// what it held, then Tab.
void digita(QWidget* caixa, const QString& texto);
// The entry `item` of the drop-down of a toolbar button `botao`: a press on
// its arrow opens the menu, a click on the entry chooses it.
void escolhe_no_menu(QToolButton* botao, const QString& item);

} // namespace orv::test
