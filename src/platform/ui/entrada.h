#pragma once
// What the keyboard and the mouse do to the controls of every window, kept in
// one place for the whole program (an event filter on the application,
// installed when the QApplication is created; its devices, one per Qt
// behaviour it answers, are in entrada_dispositivos.h):
//
//  - Entering a text box (QLineEdit, masked boxes included; not a list's
//    edit field) by Tab, by Enter (envia_tab), by the program's setFocus or
//    because its window opens with the focus in it selects its whole text;
//    entering by a click selects it too when the box shows a number
//    ("0,00"), unless the click dragged over part of it; so does a click
//    into a number still selected since the box was entered (by Tab, or
//    given back after a message). Until the user
//    types, clicks in it or leaves it, a text the program sets in it is
//    selected whole again. So the first key typed replaces what was shown.
//    Its window coming back to it (see passagem below) is no entering: the
//    text and the cursor stay as they were.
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
//    So too for a press given to a control itself rather than through its
//    window (one a program makes).
//  - Enter or keypad Enter on a focused push button (or focusable tool
//    button) clicks it, as Space does.
//  - A key pressed with Alt (without Ctrl) never types text: it goes to the
//    control without its text (a KeyDown still sees it). Captions with an
//    access key ("&Sair") still answer Alt and their letter.
#include <QtCore/qnamespace.h>

class QFocusEvent;
class QLineEdit;
class QMdiSubWindow;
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

// ----------------------------------------------------- entering and leaving
//
// Whether a control whose focus changes is entered, left, or merely goes
// away and comes back with its window is answered here, once per change, for
// the whole program: the text selection above, the VB-style GotFocus and
// LostFocus (Eventos, controles.h) and the date box's check read the same
// answer. Each window whose controls take the focus in turn (a window of its
// own, or a sub-window of the work area) has at most one control entered
// and not left: its window losing the activation, a popup (a drop-down, a
// menu), another sub-window or its own sub-window's frame taking the
// keyboard (its title bar, its maximise or restore button, the frame hiding
// a moment as it changes state) leaves it entered, and its getting the
// focus back is a coming back, whatever the way (the window's title bar, a
// message box closed, the window in front closed). A control the focus
// only passes through meanwhile is neither entered nor left, and the one
// entered gets the keyboard back once the frame shows again.
// When another control gets the focus of that window instead (moved while
// the window was away), the control entered before is left then, and the
// new one entered.

enum class Passagem {
    Entrada,   // the control is entered (by the user, the program, or its window opening with it)
    Volta,     // its window comes back to it as it was: nothing runs, text and cursor stay
    Saida,     // the control is left
    Pausa,     // its window lost the keyboard for a while: the control stays entered
};

// What the focus event `e` that `w` is receiving now is to it. Asked while
// the event is delivered (an event filter, focusInEvent, focusOutEvent).
Passagem passagem(const QWidget* w, const QFocusEvent* e);

// The window whose controls take the focus in turn: `w`'s window of its own
// (a popup included) or the sub-window of a work area that holds it.
QWidget* janela_do_foco(const QWidget* w);

// The sub-window of a work area (QMdiArea) that holds `w` (`w` itself when it
// is one); nullptr when none does.
QMdiSubWindow* subjanela_de(const QWidget* w);

// The control of `janela` (a janela_do_foco) entered last and not left: where
// its keyboard goes when it comes back. nullptr when there is none, or when
// it can no longer take the focus (hidden, disabled, taken out).
QWidget* controle_com_entrada(const QWidget* janela);

} // namespace orv::ui
