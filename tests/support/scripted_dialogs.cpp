#include "support/scripted_dialogs.h"

#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include "reports/imprimir.h"

namespace orv::test {

namespace {
// The next scripted answer, or `none` when the script has run out.
template <typename T, typename U>
T proxima(std::deque<T>& fila, U none) {
    if (fila.empty()) return T(std::move(none));
    T r = std::move(fila.front());
    fila.pop_front();
    return r;
}
} // namespace

int ScriptedDialogs::msgBox(const QString& text, int style, const QString& title) {
    const int answer = proxima(answers, ui::buttonsOf(style).front());
    messages.push_back({text, style, ui::titleOr(title), answer});
    return answer;
}

std::optional<QString> ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    calls.push_back({QStringLiteral("inputBox"), ui::titleOr(title), prompt});
    (void)defaultText;
    // Not through proxima: GCC's optimiser takes the moved-from optional
    // for an uninitialised one there.
    if (inputs.empty()) return std::nullopt;
    const std::optional<QString> r = inputs.front();
    inputs.pop_front();
    return r;
}

QString ScriptedDialogs::openFileName(const QString& title, const QString& dir, const QString& filter) {
    calls.push_back({QStringLiteral("openFileName"), title, dir + QLatin1Char('|') + filter});
    return proxima(files, QString());
}

QString ScriptedDialogs::saveFileName(const QString& title, const QString& dir, const QString& filter) {
    calls.push_back({QStringLiteral("saveFileName"), title, dir + QLatin1Char('|') + filter});
    return proxima(files, QString());
}

QString ScriptedDialogs::existingDirectory(const QString& title, const QString& dir) {
    calls.push_back({QStringLiteral("existingDirectory"), title, dir});
    return proxima(folders, QString());
}

std::optional<QColor> ScriptedDialogs::color(const QColor& initial, const QString& title) {
    calls.push_back({QStringLiteral("color"), title, initial.name()});
    return proxima(colors, std::nullopt);
}

std::optional<QFont> ScriptedDialogs::font(const QFont& initial, const QString& title) {
    calls.push_back({QStringLiteral("font"), title, initial.family()});
    return proxima(fonts, std::nullopt);
}

bool ScriptedDialogs::printDialog(QPrinter* printer, QWidget* parent) {
    (void)parent;
    calls.push_back({QStringLiteral("printDialog"), {}, printer ? printer->printerName() : QString()});
    return proxima(printAnswers, false);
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
    // The report manager's own copy of the request it was opened on.
    if (name == QLatin1String("Imprimir") && w->inherits("orv::reports::Imprimir")) impressao = static_cast<const reports::Imprimir*>(w)->pedido();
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
