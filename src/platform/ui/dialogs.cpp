/*
 * Puts up the program's message, input, file, colour, font and print boxes, and modal windows,
 * through one replaceable service. Callers reach it by dialogs(), which hands out the installed
 * service or, with none installed, a shared Qt one. A message-box style is a sum of fields:
 * buttonsOf reads the buttons, msgBox the icon and defaultIndex the default button. The Qt boxes
 * take the active window as parent and block until answered.
 */
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "platform/ui/basico.h"

namespace orv::ui {

namespace {

QtDialogs& qtDialogs() {
    static QtDialogs d;
    return d;
}

// Null means the Qt service. Only the pointer is kept, so an installed service must be replaced
// through setDialogs before it is destroyed.
Dialogs* s_current = nullptr;

QWidget* activeParent() {
    return QApplication::activeWindow();
}

QMessageBox::StandardButton standardButton(int answer) {
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

// Index of the default button named by the style (0, 1 or 2), kept within
// the buttons shown.
size_t defaultIndex(int style, size_t count) {
    // Two-button example: vbYesNo + vbDefaultButton3 gives i = 2, which is outside a count of 2,
    // so the first button becomes the default.
    size_t i = 0;
    if (style & vbDefaultButton3) i = 2;
    else if (style & vbDefaultButton2) i = 1;
    return i < count ? i : 0;
}

// The answer when the box is closed without a button: Cancel where there is
// one, OK for a lone OK box, otherwise the first button.
int escapeAnswer(const std::vector<int>& buttons) {
    // With -1, msgBox names no escape button and leaves that choice to QMessageBox.
    for (int b : buttons)
        if (b == vbCancel) return vbCancel;
    return buttons.size() == 1 ? buttons.front() : -1;
}

} // namespace

std::vector<int> buttonsOf(int style) {
    // The low three bits hold the button set. For 291 (3 + 32 + 256), 291 & 7 = 3 gives Yes, No,
    // Cancel; the values 6 and 7 fall to a lone OK.
    switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

QString titleOr(const QString& title) {
    return title.isEmpty() ? QString::fromLatin1(kAppTitle) : title;
}

Dialogs& dialogs() {
    return s_current ? *s_current : qtDialogs();
}

void setDialogs(Dialogs* d) {
    s_current = d;
}

// ---------------------------------------------------------------- QtDialogs

int MsgBox(const QString& text, int style, const QString& title) {
    // Checked before the service is chosen, so it applies to whichever one is installed.
    confere_fora_de_transacao("MsgBox");
    return dialogs().msgBox(text, style, title);
}

int QtDialogs::msgBox(const QString& text, int style, const QString& title) {
    QMessageBox box(activeParent());
    box.setWindowTitle(titleOr(title));
    box.setText(text);
    // The icon is compared as a whole field, not bit by bit: vbExclamation (48) is vbCritical (16)
    // and vbQuestion (32) together.
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const std::vector<int> answers = buttonsOf(style);
    // Runs parallel to `answers`: the same index gives a button and its answer, which the default,
    // the escape button and the final lookup rely on.
    std::vector<QAbstractButton*> buttons;
    for (int a : answers) buttons.push_back(box.addButton(standardButton(a)));
    if (auto* def = qobject_cast<QPushButton*>(buttons[defaultIndex(style, buttons.size())]))
        box.setDefaultButton(def);
    const int esc = escapeAnswer(answers);
    if (esc > 0) box.setEscapeButton(buttons[std::find(answers.begin(), answers.end(), esc) - answers.begin()]);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == clicked) return answers[i];
    return esc > 0 ? esc : answers.front();
}

std::optional<QString> QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    bool ok = false;
    QString s = QInputDialog::getText(activeParent(), titleOr(title), prompt, QLineEdit::Normal, defaultText, &ok);
    // `ok` tells a cancelled box from an empty text that was accepted.
    if (!ok) return std::nullopt;
    return s;
}

QString QtDialogs::openFileName(const QString& title, const QString& dir, const QString& filter) {
    return QFileDialog::getOpenFileName(activeParent(), titleOr(title), dir, filter);
}

QString QtDialogs::saveFileName(const QString& title, const QString& dir, const QString& filter) {
    return QFileDialog::getSaveFileName(activeParent(), titleOr(title), dir, filter);
}

QString QtDialogs::existingDirectory(const QString& title, const QString& dir) {
    return QFileDialog::getExistingDirectory(activeParent(), titleOr(title), dir);
}

std::optional<QColor> QtDialogs::color(const QColor& initial, const QString& title) {
    QColorDialog dlg(initial, activeParent());
    dlg.setWindowTitle(titleOr(title));
    // Cancelling gives nullopt, not `initial`, so the caller can tell it from choosing the same
    // colour again.
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.selectedColor();
}

std::optional<QFont> QtDialogs::font(const QFont& initial, const QString& title) {
    QFontDialog dlg(initial, activeParent());
    dlg.setWindowTitle(titleOr(title));
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.selectedFont();
}

bool QtDialogs::printDialog(QPrinter* printer, QWidget* parent) {
    QPrintDialog dlg(printer, parent ? parent : activeParent());
    return dlg.exec() == QDialog::Accepted;
}

int QtDialogs::showModal(QWidget* w) {
    if (!w) return 0;
    if (auto* d = qobject_cast<QDialog*>(w)) return d->exec();
    // A window that is not a dialog: shown window-modal (application-modal
    // when it has no parent window), waiting in a local loop until it is
    // hidden, closed or destroyed.
    QWidget* top = w->window();
    // The window may be deleted while the loop runs; the guard then turns null and the clean-up is
    // skipped.
    QPointer<QWidget> guard(top);
    const Qt::WindowModality old = top->windowModality();
    const bool wasVisible = top->isVisible();
    if (wasVisible) top->hide();   // modality only takes effect on show
    top->setWindowModality(top->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);

    QEventLoop loop;
    struct Watcher : QObject {
        QEventLoop* loop;
        explicit Watcher(QEventLoop* l) : loop(l) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide || e->type() == QEvent::Close) loop->quit();
            // The event is only observed; the window still handles it.
            return false;
        }
    } watcher(&loop);
    // Installed after the hide above, so that one does not count as the end of the showing.
    top->installEventFilter(&watcher);
    QObject::connect(top, &QObject::destroyed, &loop, &QEventLoop::quit);
    top->show();
    w->show();
    top->raise();
    top->activateWindow();
    // A quit before exec is not remembered, so waiting on a window already hidden again could
    // block for good.
    if (top->isVisible()) loop.exec(QEventLoop::DialogExec);
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(old);
    }
    return 0;
}

} // namespace orv::ui
