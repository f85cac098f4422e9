#include "support/scripted_dialogs.h"

#include <QPointer>
#include <QPrinter>
#include <QWidget>

namespace orv::test {

int ScriptedDialogs::msgBox(const QString& text, int style, const QString& title) {
    int answer;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    } else {
        answer = ui::buttonsOf(style).front();
    }
    messages.push_back({text, style, ui::titleOr(title), answer});
    return answer;
}

std::optional<QString> ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    calls.push_back({QStringLiteral("inputBox"), ui::titleOr(title), prompt});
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

} // namespace orv::test
