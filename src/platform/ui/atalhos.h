#pragma once
// Keyboard shortcuts of the main window and of its child windows.
//
// A child window's menu keys act only while the focus is in that child (the
// child in an MDI sub-window holds its menus' actions in the window context,
// which Qt confines to the sub-window that has the focus). The main window's
// own menu keys act everywhere in the main window, except that a key the
// focused child binds on its own menus belongs to the child: the main
// window's action for that key steps aside while that child has the focus,
// so the two are never ambiguous (where neither would fire).
class QMdiArea;

namespace orv::ui {

// Starts arbitrating the keys between the main window that holds `area` and
// the children in `area` (nullptr stops it). Forms::setMdiArea calls this.
void arbitra_atalhos(QMdiArea* area);

} // namespace orv::ui
