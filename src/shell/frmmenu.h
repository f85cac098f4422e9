#pragma once
// frmmenu: the side menu, a narrow child window of the main window holding
// the vertical menu VerticalMenu2 with five groups of icon items. A click on
// an item runs the main menu's command for it (same right check, same
// window) or arranges the windows.
#include <QPointer>
#include "platform/ui/form.h"
#include "shell/verticalmenu.h"

class QMdiSubWindow;

namespace orv::shell {

class frmmenu : public ui::Form {
    Q_OBJECT
public:
    frmmenu();

    void Form_Load() override;
    void Form_Activate() override;

    void VerticalMenu2_MenuItemClick(int MenuNumber, int MenuItem);

    // The control's saved properties as the window's design keeps them.
    static PropertyBag propriedades_desenho();
    // The icon of item `item` of group `grupo` (32 x 32).
    static QImage icone(int grupo, int item);

    VerticalMenu* VerticalMenu2;

private:
    void ajusta_moldura();
    void menu_ativado();
    // The work window that was active last (not the menu).
    QPointer<QMdiSubWindow> m_ultima;
};

} // namespace orv::shell
