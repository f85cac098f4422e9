#pragma once
// The desktop services the program asks of the operating system: opening an
// address or a file with the user's program for it, starting a program,
// composing an e-mail in the user's mail client, dialling, and the per-user
// settings store (in place of the Windows registry and WIN.INI).
//
// The program uses the process-wide instance desktop(); tests install a
// recording one (tests/support/recording_desktop.h) with setDesktop().
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace orv::desktop {

class Desktop {
public:
    virtual ~Desktop() = default;

    // Opens an address with the user's program for it: a web page, a map
    // search, "mailto:" (new message) or "tel:" (dialling).  The text is
    // taken as typed.  False when no program accepted it.
    virtual bool openUrl(const QString& address) = 0;
    // Opens a local file with the user's program for its type.
    virtual bool openFile(const QString& path) = 0;
    // Starts a program detached, with its arguments passed one by one (no
    // shell); an empty workingFolder keeps the current one.
    virtual bool startProgram(const QString& program, const QStringList& args = {},
                              const QString& workingFolder = {}) = 0;
    // Opens a new message in the user's mail client with the recipients,
    // subject, body and attached files filled in.
    virtual bool composeMail(const QStringList& to, const QString& subject, const QString& body,
                             const QStringList& attachments = {}) = 0;

    // Registry-style settings: by application, section and key.
    virtual QString GetSetting(const QString& app, const QString& section, const QString& key,
                               const QString& defaultValue = {}) = 0;
    virtual void SaveSetting(const QString& app, const QString& section, const QString& key,
                             const QString& value) = 0;
    // Removes one key, or the whole section when key is empty.
    virtual void DeleteSetting(const QString& app, const QString& section, const QString& key = {}) = 0;

    // WIN.INI-style profile: by section and key.
    virtual QString GetProfileString(const QString& section, const QString& key,
                                     const QString& defaultValue = {}) = 0;
    virtual bool WriteProfileString(const QString& section, const QString& key, const QString& value) = 0;

    // The profile value as a whole number; the default when missing or not a number.
    int GetProfileInt(const QString& section, const QString& key, int defaultValue);
    // Dials a telephone number through the "tel:" handler; the number keeps
    // its digits and a leading "+".
    bool dial(const QString& number);
};

// The process-wide instance (the real one unless a test installed another).
Desktop& desktop();
// Installs d (not owned); nullptr restores the real implementation.
void setDesktop(Desktop* d);

// The real implementation: QDesktopServices, QProcess, xdg-email, and INI
// files in the per-user settings folder (settingsfile.h) or in `folder`.
class SystemDesktop : public Desktop {
public:
    explicit SystemDesktop(const QString& folder = {});
    QString folder() const { return m_folder; }

    bool openUrl(const QString& address) override;
    bool openFile(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& args, const QString& workingFolder) override;
    bool composeMail(const QStringList& to, const QString& subject, const QString& body,
                     const QStringList& attachments) override;
    QString GetSetting(const QString& app, const QString& section, const QString& key,
                       const QString& defaultValue) override;
    void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) override;
    void DeleteSetting(const QString& app, const QString& section, const QString& key) override;
    QString GetProfileString(const QString& section, const QString& key, const QString& defaultValue) override;
    bool WriteProfileString(const QString& section, const QString& key, const QString& value) override;

    // The xdg-email argument list composeMail hands over (for tests).
    static QStringList mailArguments(const QStringList& to, const QString& subject, const QString& body,
                                     const QStringList& attachments);

private:
    QString folderNow() const;
    QString m_folder; // empty: the per-user settings folder of the moment
};

} // namespace orv::desktop
