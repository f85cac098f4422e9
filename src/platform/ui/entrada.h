#pragma once
// What the keyboard and the mouse do to the controls of every window, kept in
// one place for the whole program (an event filter on the application,
// installed when the QApplication is created):
//
//  - Entering a text box (QLineEdit, masked boxes included; not a list's
//    edit field) by Tab, by Enter (envia_tab), by the program's setFocus or
//    because its window opens with the focus in it selects its whole text;
//    entering by a click selects it too when the box shows a number
//    ("0,00"), unless the click dragged over part of it. Until the user
//    types, clicks in it or leaves it, a text the program sets in it is
//    selected whole again. So the first key typed replaces what was shown.
//    A box of another kind of text entered by a click keeps the cursor
//    where the click put it. A window may take a box out of this
//    (seleciona_ao_entrar).
//  - A box or editable list whose text is set while it is not the focus of
//    its window shows the text from its start (a long value is read from its
//    beginning); a selected text keeps the cursor at its start. Typing keeps
//    the cursor where the user types.
//  - One click, one action: when the focus change a mouse press brings runs
//    the event loop (a leaving handler that waits or shows a message), the
//    release that arrives meanwhile (or that the message box took) is given
//    to the control after its press, so the click acts the first time. When
//    the leaving takes the focus itself (a refused value puts the focus back
//    in its box, or sends it elsewhere), the press does not reach the
//    control: the click does not act and no button is left drawn pressed.
//  - Enter or keypad Enter on a focused push button (or focusable tool
//    button) clicks it, as Space does.
//  - A key pressed with Alt (without Ctrl) never types text: it goes to the
//    control without its text (a KeyDown still sees it). Captions with an
//    access key ("&Sair") still answer Alt and their letter.
#include <QtCore/qnamespace.h>

class QLineEdit;
class QWidget;

namespace orv::ui {

// Installs the behaviour on the running QApplication; the windows layer does
// it when the application starts, and calling it again does nothing.
void liga_entrada();

// Whether entering `caixa` selects its text (the default). A window that
// keeps the cursor where the user puts it turns it off for that box.
void seleciona_ao_entrar(QLineEdit* caixa, bool seleciona);

// Shows the start of the text of a box or list's edit field that is not the
// focus of its window (its cursor at 0); the focused one is left as it is.
void mostra_inicio(QLineEdit* caixa);

// Selects the whole text of `caixa` with the cursor at its start, so that a
// long text shows its beginning while it is selected.
void seleciona_desde_o_inicio(QLineEdit* caixa);

// Whether the focus now stands in a popup (a combo's drop-down list, a
// menu): a control that loses the focus to it has not been left.
bool foco_num_popup();

// Whether the focus `w` is losing has gone to another window (a control of
// another sub-window of the work area or of a window of its own, or nowhere
// because `w`'s sub-window gave up the activation): `w`'s window merely lost
// the activation and `w` has not been left.
bool foco_em_outra_janela(const QWidget* w);

// Whether a focus change for reason `r` comes from the window's activation
// (lost or given back, a popup opening or closing) rather than from a move
// between its controls.
bool razao_de_janela(Qt::FocusReason r);

// Whether `w`, losing the focus for reason `r`, has been left by the user:
// not when its window merely lost the activation, nor when a popup or
// another sub-window of the work area took the focus (foco_num_popup,
// foco_em_outra_janela).
bool controle_deixado(const QWidget* w, Qt::FocusReason r);

} // namespace orv::ui
