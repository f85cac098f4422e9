#pragma once
// The dialog service of the tests: installed by the test main in place of
// the Qt one (orv::test::dialogs()).
#include <QColor>
#include <QFont>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>
#include "core/impressao.h"
#include "platform/ui/dialogs.h"

namespace orv::test {

// The test double. Every call is recorded; answers come from the queues, and
// when a queue is empty the first button (OK, Yes, Abort, Retry) or
// "cancelled" is answered.
class ScriptedDialogs : public ui::Dialogs {
public:
    struct Message { QString text; int style; QString title; int answer; };
    struct Call { QString kind; QString title; QString detail; };

    std::vector<Message> messages;
    std::vector<Call> calls;                       // every non-message call
    std::deque<int> answers;                       // msgBox
    std::deque<std::optional<QString>> inputs;     // inputBox
    std::deque<QString> files;                     // open/save file names
    std::deque<QString> folders;                   // existingDirectory
    std::deque<std::optional<QColor>> colors;
    std::deque<std::optional<QFont>> fonts;
    std::deque<bool> printAnswers;
    // Run when a window with that objectName is shown modally; the callback
    // may set controls and click buttons; the window is hidden afterwards if
    // still visible. Answers the value showModal returns.
    std::map<QString, std::function<int(QWidget*)>> onModal;
    std::vector<QString> modalShown;               // objectNames, in order
    // The request the last report manager ("Imprimir") shown modally was
    // opened on; emptied at the start of each test, not by clear().
    core::PedidoRelatorio impressao;

    int msgBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFileName(const QString& title, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& dir, const QString& filter) override;
    QString existingDirectory(const QString& title, const QString& dir) override;
    std::optional<QColor> color(const QColor& initial, const QString& title) override;
    std::optional<QFont> font(const QFont& initial, const QString& title) override;
    bool printDialog(QPrinter* printer, QWidget* parent) override;
    int showModal(QWidget* w) override;

    // Convenience for assertions.
    QString lastMessage() const { return messages.empty() ? QString() : messages.back().text; }
    bool saw(const QString& text) const;           // any message equal to text
    void clear();
};

} // namespace orv::test
