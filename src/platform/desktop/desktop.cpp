/*
 * Carries out desktop requests by handing them to Qt or to xdg-email, and keeps settings in two
 * INI files. Callers reach it through desktop(), which answers the installed instance or else a
 * SystemDesktop built on first use. The base class's dial and GetProfileInt go through the virtual
 * openUrl and GetProfileString, so an installed replacement receives those calls too. Settings
 * calls each open their own QSettings on the path of that moment and keep nothing open in between.
 * A true from the calls that launch something means that the request was handed over, not that the
 * other program finished its work.
 */
#include "desktop.h"
#include "settingsfile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace orv::desktop {

// ---- shared helpers ------------------------------------------------------

int Desktop::GetProfileInt(const QString& section, const QString& key, int defaultValue) {
    bool ok = false;
    // The default travels as text, so a missing key parses back to it. An empty value or text such
    // as "12abc" fails toInt and gives the default as well.
    const int v = GetProfileString(section, key, QString::number(defaultValue)).trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

bool Desktop::dial(const QString& number) {
    QString digits;
    for (const QChar c : number) {
        // A "+" counts only before the first digit: "+55 (11) 22" becomes "+551122", while "0+55"
        // becomes "055".
        if (c.isDigit() || (c == u'+' && digits.isEmpty()))
            digits += c;
    }
    if (digits.isEmpty())
        return false;
    return openUrl(QStringLiteral("tel:") + digits);
}

namespace {
SystemDesktop& systemDesktop() {
    static SystemDesktop s;
    return s;
}
// Not owned. desktop() reads it at each call, so an installed object must stay alive until
// setDesktop() replaces it.
Desktop* g_desktop = nullptr;

// Registry-style keys nest as application / section / key.
QString registryKey(const QString& app, const QString& section, const QString& key) {
    // Without a key the result names the group "app/section", which lets DeleteSetting remove
    // everything under it with one call.
    return key.isEmpty() ? app + u'/' + section : app + u'/' + section + u'/' + key;
}
} // namespace

Desktop& desktop() { return g_desktop ? *g_desktop : systemDesktop(); }
void setDesktop(Desktop* d) { g_desktop = d; }

// ---- the real implementation -----------------------------------------------

SystemDesktop::SystemDesktop(const QString& folder) : m_folder(folder) {}

QString SystemDesktop::folderNow() const { return m_folder.isEmpty() ? settingsFolder() : m_folder; }

bool SystemDesktop::openUrl(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    // A bare host name parses as a relative path without a scheme, so it is refused here.
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

bool SystemDesktop::openFile(const QString& path) {
    if (!QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool SystemDesktop::startProgram(const QString& program, const QStringList& args, const QString& workingFolder) {
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, args, workingFolder);
}

QStringList SystemDesktop::mailArguments(const QStringList& to, const QString& subject, const QString& body,
                                         const QStringList& attachments) {
    QStringList args;
    args << QStringLiteral("--utf8");
    if (!subject.isEmpty())
        args << QStringLiteral("--subject") << subject;
    if (!body.isEmpty())
        args << QStringLiteral("--body") << body;
    for (const QString& a : attachments)
        args << QStringLiteral("--attach") << QFileInfo(a).absoluteFilePath();
    // The recipients travel as one mailto: address, so that no recipient
    // text can be read as an option.
    QStringList encoded;
    for (const QString& r : to) {
        const QString t = r.trimmed();
        // A comma inside a recipient becomes %2C and a "?" becomes %3F, so the commas joined below
        // only separate recipients and no recipient can begin the header fields of the address.
        if (!t.isEmpty())
            encoded << QString::fromLatin1(QUrl::toPercentEncoding(t, "@+"));
    }
    args << QStringLiteral("mailto:") + encoded.join(u',');
    return args;
}

bool SystemDesktop::composeMail(const QStringList& to, const QString& subject, const QString& body,
                                const QStringList& attachments) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (tool.isEmpty())
        return false;
    return QProcess::startDetached(tool, mailArguments(to, subject, body, attachments));
}

QString SystemDesktop::GetSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& defaultValue) {
    QSettings s(registryFile(folderNow()), QSettings::IniFormat);
    return s.value(registryKey(app, section, key), defaultValue).toString();
}

void SystemDesktop::SaveSetting(const QString& app, const QString& section, const QString& key,
                                const QString& value) {
    QSettings s(registryFile(folderNow()), QSettings::IniFormat);
    s.setValue(registryKey(app, section, key), value);
}

void SystemDesktop::DeleteSetting(const QString& app, const QString& section, const QString& key) {
    QSettings s(registryFile(folderNow()), QSettings::IniFormat);
    s.remove(registryKey(app, section, key));
}

QString SystemDesktop::GetProfileString(const QString& section, const QString& key, const QString& defaultValue) {
    QSettings s(profileFile(folderNow()), QSettings::IniFormat);
    return s.value(section + u'/' + key, defaultValue).toString();
}

bool SystemDesktop::WriteProfileString(const QString& section, const QString& key, const QString& value) {
    QSettings s(profileFile(folderNow()), QSettings::IniFormat);
    s.setValue(section + u'/' + key, value);
    // setValue alone changes only memory; sync writes the file now, so that status() can report a
    // failed write. SaveSetting leaves the writing to the QSettings destructor and reports
    // nothing.
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace orv::desktop
