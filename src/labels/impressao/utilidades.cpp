#include "labels/impressao/utilidades.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace orv::labels {

namespace {

// Swallows close requests and Alt+F4 on the window it watches. It also
// watches the platform window, so that a close asked by the window system
// never reaches the widget (nor a modal wait that ends on a close).
class RotulixNoClose : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(parent());
        if (o == w && (e->type() == QEvent::Show || e->type() == QEvent::WinIdChange) && w->windowHandle() &&
            m_window != w->windowHandle()) {
            if (m_window) m_window->removeEventFilter(this);
            m_window = w->windowHandle();
            m_window->installEventFilter(this);
        }
        if (e->type() == QEvent::Close) {
            e->ignore();
            return true;
        }
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_F4 && k->modifiers() == Qt::AltModifier) {
                e->accept();
                return true;
            }
        }
        return false;
    }
    ~RotulixNoClose() override {
        if (m_window) m_window->removeEventFilter(this);
    }
private:
    QPointer<QWindow> m_window;
};

// Opens the list of the combo box it watches after a left-button press.
class RotulixComboHook : public QObject {
public:
    explicit RotulixComboHook(QComboBox* combo) : QObject(combo), m_combo(combo) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            QPointer<QComboBox> c = m_combo;
            QTimer::singleShot(0, c, [c] {
                if (c && !c->view()->isVisible()) c->showPopup();
            });
        }
        return false;
    }
private:
    QComboBox* m_combo;
};

const char* const kRotulixNoClose = "rotulixNoClose";
const char* const kRotulixComboHook = "rotulixComboHook";

} // namespace

void DisableXButton(QWidget* window, bool flag) {
    if (!window) return;
    auto* filter = window->findChild<RotulixNoClose*>(QLatin1String(kRotulixNoClose), Qt::FindDirectChildrenOnly);
    const bool visible = window->isVisible();
    if (flag) {
        window->setWindowFlag(Qt::WindowCloseButtonHint, false);
        window->setWindowFlag(Qt::CustomizeWindowHint, true);
        if (!filter) {
            filter = new RotulixNoClose(window);
            filter->setObjectName(QLatin1String(kRotulixNoClose));
            window->installEventFilter(filter);
            if (window->windowHandle()) {
                QEvent show(QEvent::WinIdChange);
                filter->eventFilter(window, &show);
            }
        }
    } else {
        window->setWindowFlag(Qt::WindowCloseButtonHint, true);
        delete filter;
    }
    if (visible && !window->isVisible()) window->show();   // changing flags hides a window
}

bool closeDisabled(const QWidget* window) {
    return window && window->findChild<RotulixNoClose*>(QLatin1String(kRotulixNoClose), Qt::FindDirectChildrenOnly);
}

void SelectAllText(QLineEdit* box) {
    if (!box) return;
    box->setSelection(0, int(box->text().size()));
}

void HookCombo(QComboBox* combo) {
    if (!combo || combo->findChild<RotulixComboHook*>(QLatin1String(kRotulixComboHook), Qt::FindDirectChildrenOnly))
        return;
    auto* hook = new RotulixComboHook(combo);
    hook->setObjectName(QLatin1String(kRotulixComboHook));
    combo->installEventFilter(hook);
    if (combo->lineEdit()) combo->lineEdit()->installEventFilter(hook);   // a press on the text part
}

void UnhookCombo(QComboBox* combo) {
    if (!combo) return;
    // Deleting the hook also takes it off the box's text part.
    delete combo->findChild<RotulixComboHook*>(QLatin1String(kRotulixComboHook), Qt::FindDirectChildrenOnly);
}

} // namespace orv::labels
