#pragma once
// Window utilities of the print engine's dialogs: a window that closes only
// through its own buttons, a text box that selects its text on focus, and
// combo boxes that open their list on a left-button press.
class QComboBox;
class QLineEdit;
class QWidget;

namespace orv::labels {

// Removes the close command from the window's title bar (flag true) and makes
// the window ignore close requests and Alt+F4; false gives them back.
void DisableXButton(QWidget* window, bool flag);
// Whether DisableXButton(window, true) is in force.
bool closeDisabled(const QWidget* window);
// Selects the box's whole text; a missing box is ignored.
void SelectAllText(QLineEdit* box);
// A left-button press anywhere on the combo box opens its list (after the
// box has handled the press itself). Unhook takes the behaviour away.
void HookCombo(QComboBox* combo);
void UnhookCombo(QComboBox* combo);

} // namespace orv::labels
