#pragma once
// What the window probe does to a window it walks through its states, where
// QtTest is not linked (the probe also runs inside the label library's and
// the backup library's tests): a button pressed by its caption, a tab
// brought forward by its caption. Window tests use the person's verbs of
// pessoa.h instead.
#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <QTabBar>
#include <QWidget>

namespace orv::test {

// Presses the visible, enabled button of `janela` whose caption (without
// its "&") is `texto`, and lets its action run; answers false when there is
// none.
inline bool clica_botao(QWidget* janela, const QString& texto) {
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        QString t = b->text();
        t.remove(QLatin1Char('&'));
        if (t == texto && b->isVisible() && b->isEnabled()) {
            b->click();
            QApplication::processEvents();   // a toolbar button acts once its click is over
            return true;
        }
    }
    return false;
}

// Brings forward the visible tab of `janela` whose caption (without its
// "&") is `texto`; answers false when there is none.
inline bool escolhe_aba(QWidget* janela, const QString& texto) {
    for (QTabBar* barra : janela->findChildren<QTabBar*>()) {
        if (!barra->isVisible()) continue;
        for (int i = 0; i < barra->count(); ++i) {
            QString t = barra->tabText(i);
            t.remove(QLatin1Char('&'));
            if (t == texto && barra->isTabEnabled(i)) {
                barra->setCurrentIndex(i);
                return true;
            }
        }
    }
    return false;
}

} // namespace orv::test
