#pragma once
// Every message box, input box, file, folder, colour and print dialog and
// every modal showing of a window goes through the one Dialogs service.
// The program installs the Qt implementation; tests install their own
// (tests/support/scripted_dialogs.h), which records each message and answers
// from queues.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QWidget;
class QPrinter;

namespace orv::ui {

// VB-style message-box style: buttons + icon + default button, added
// together.
enum MsgStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3,
    vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512
};
// Message-box answers.
enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The title of boxes that name none.
inline constexpr const char* kAppTitle = "Orvalta";

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Answers one of MsgResult. An empty title shows the application's title.
    virtual int msgBox(const QString& text, int style = vbOKOnly, const QString& title = {}) = 0;
    // Answers the typed text, or nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {}) = 0;
    // Each answers an empty string when cancelled.
    virtual QString openFileName(const QString& title, const QString& dir = {}, const QString& filter = {}) = 0;
    virtual QString saveFileName(const QString& title, const QString& dir = {}, const QString& filter = {}) = 0;
    virtual QString existingDirectory(const QString& title, const QString& dir = {}) = 0;
    virtual std::optional<QColor> color(const QColor& initial, const QString& title = {}) = 0;
    // The font dialog; nullopt when cancelled (and from a service without one).
    virtual std::optional<QFont> font(const QFont& initial, const QString& title = {}) {
        Q_UNUSED(initial);
        Q_UNUSED(title);
        return std::nullopt;
    }
    // The print dialog over `printer`; false when cancelled.
    virtual bool printDialog(QPrinter* printer, QWidget* parent = nullptr) = 0;
    // Shows `w` modally and returns when it is hidden or closed. Answers the
    // QDialog result for dialogs, 0 otherwise.
    virtual int showModal(QWidget* w) = 0;
};

Dialogs& dialogs();
// Installs `d` (not owned); nullptr restores the Qt implementation.
void setDialogs(Dialogs* d);

// The answers of a message-box style's buttons, in the order they are shown.
std::vector<int> buttonsOf(int style);
// The title a box shows: `title`, or the application's title when empty.
QString titleOr(const QString& title);

// Shorthand for dialogs().msgBox.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = {});

class QtDialogs : public Dialogs {
public:
    int msgBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFileName(const QString& title, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& dir, const QString& filter) override;
    QString existingDirectory(const QString& title, const QString& dir) override;
    std::optional<QColor> color(const QColor& initial, const QString& title) override;
    std::optional<QFont> font(const QFont& initial, const QString& title) override;
    bool printDialog(QPrinter* printer, QWidget* parent) override;
    int showModal(QWidget* w) override;
};

} // namespace orv::ui
