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

Dialogs* s_current = nullptr;

QString titleOr(const QString& title) {
    return title.isEmpty() ? QString::fromLatin1(kAppTitle) : title;
}

QWidget* activeParent() {
    return QApplication::activeWindow();
}

// The answers of each button set, in the order the buttons are shown.
std::vector<int> buttonsOf(int style) {
    switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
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
    size_t i = 0;
    if (style & vbDefaultButton3) i = 2;
    else if (style & vbDefaultButton2) i = 1;
    return i < count ? i : 0;
}

// The answer when the box is closed without a button: Cancel where there is
// one, OK for a lone OK box, otherwise the first button.
int escapeAnswer(const std::vector<int>& buttons) {
    for (int b : buttons)
        if (b == vbCancel) return vbCancel;
    return buttons.size() == 1 ? buttons.front() : -1;
}

} // namespace

Dialogs& dialogs() {
    return s_current ? *s_current : qtDialogs();
}

void setDialogs(Dialogs* d) {
    s_current = d;
}

// ---------------------------------------------------------------- QtDialogs

int MsgBox(const QString& text, int style, const QString& title) {
    confere_fora_de_transacao("MsgBox");
    return dialogs().msgBox(text, style, title);
}

int QtDialogs::msgBox(const QString& text, int style, const QString& title) {
    QMessageBox box(activeParent());
    box.setWindowTitle(titleOr(title));
    box.setText(text);
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const std::vector<int> answers = buttonsOf(style);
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
            return false;
        }
    } watcher(&loop);
    top->installEventFilter(&watcher);
    QObject::connect(top, &QObject::destroyed, &loop, &QEventLoop::quit);
    top->show();
    w->show();
    top->raise();
    top->activateWindow();
    if (top->isVisible()) loop.exec(QEventLoop::DialogExec);
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(old);
    }
    return 0;
}

// ---------------------------------------------------------- ScriptedDialogs

int ScriptedDialogs::msgBox(const QString& text, int style, const QString& title) {
    int answer;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    } else {
        answer = buttonsOf(style).front();
    }
    messages.push_back({text, style, titleOr(title), answer});
    return answer;
}

std::optional<QString> ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    calls.push_back({QStringLiteral("inputBox"), titleOr(title), prompt});
    if (inputs.empty()) return std::nullopt;
    auto r = inputs.front();
    inputs.pop_front();
    (void)defaultText;
    return r;
}

QString ScriptedDialogs::openFileName(const QString& title, const QString& dir, const QString& filter) {
    calls.push_back({QStringLiteral("openFileName"), title, dir + QLatin1Char('|') + filter});
    if (files.empty()) return {};
    QString r = files.front();
    files.pop_front();
    return r;
}

QString ScriptedDialogs::saveFileName(const QString& title, const QString& dir, const QString& filter) {
    calls.push_back({QStringLiteral("saveFileName"), title, dir + QLatin1Char('|') + filter});
    if (files.empty()) return {};
    QString r = files.front();
    files.pop_front();
    return r;
}

QString ScriptedDialogs::existingDirectory(const QString& title, const QString& dir) {
    calls.push_back({QStringLiteral("existingDirectory"), title, dir});
    if (folders.empty()) return {};
    QString r = folders.front();
    folders.pop_front();
    return r;
}

std::optional<QColor> ScriptedDialogs::color(const QColor& initial, const QString& title) {
    calls.push_back({QStringLiteral("color"), title, initial.name()});
    if (colors.empty()) return std::nullopt;
    auto r = colors.front();
    colors.pop_front();
    return r;
}

std::optional<QFont> ScriptedDialogs::font(const QFont& initial, const QString& title) {
    calls.push_back({QStringLiteral("font"), title, initial.family()});
    if (fonts.empty()) return std::nullopt;
    auto r = fonts.front();
    fonts.pop_front();
    return r;
}

bool ScriptedDialogs::printDialog(QPrinter* printer, QWidget* parent) {
    (void)parent;
    calls.push_back({QStringLiteral("printDialog"), {}, printer ? printer->printerName() : QString()});
    if (printAnswers.empty()) return false;
    bool r = printAnswers.front();
    printAnswers.pop_front();
    return r;
}

int ScriptedDialogs::showModal(QWidget* w) {
    if (!w) return 0;
    const QString name = w->objectName();
    modalShown.push_back(name);
    calls.push_back({QStringLiteral("showModal"), w->windowTitle(), name});
    QPointer<QWidget> guard(w);
    int result = 0;
    // Shown for real so that the window's show and activate handlers run and
    // its controls behave as on screen; no loop is entered.
    w->show();
    auto it = onModal.find(name);
    if (it != onModal.end() && it->second) {
        auto cb = it->second;   // the callback may change onModal
        result = cb(w);
    }
    if (guard && guard->isVisible()) guard->hide();
    return result;
}

bool ScriptedDialogs::saw(const QString& text) const {
    for (const auto& m : messages)
        if (m.text == text) return true;
    return false;
}

void ScriptedDialogs::clear() {
    messages.clear();
    calls.clear();
    answers.clear();
    inputs.clear();
    files.clear();
    folders.clear();
    colors.clear();
    fonts.clear();
    printAnswers.clear();
    onModal.clear();
    modalShown.clear();
}

} // namespace orv::ui
