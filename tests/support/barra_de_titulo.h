#pragma once
// Where a part of a sub-window's title bar (its caption, its maximise,
// restore or close button) lies, in the sub-window's own coordinates: the
// place a person clicks.
#include <QMdiSubWindow>
#include <QPoint>
#include <QRect>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace orv::test {

inline QPoint na_barra_de_titulo(const QMdiSubWindow* sub, QStyle::SubControl parte) {
    QStyleOptionTitleBar opcao;
    opcao.initFrom(sub);
    opcao.titleBarFlags = sub->windowFlags();
    opcao.titleBarState = int(sub->windowState());
    opcao.subControls = QStyle::SC_All;
    opcao.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcao, sub));
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &opcao, parte, sub).center();
}

} // namespace orv::test
