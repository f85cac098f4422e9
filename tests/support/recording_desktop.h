#pragma once
// The desktop of the tests: installed with desktop::setDesktop() in place
// of the system's.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>
#include "platform/desktop/desktop.h"

namespace orv::test {

// Test double: records every call and keeps settings in memory.  Every
// action answers `answer`.
class RecordingDesktop : public desktop::Desktop {
public:
    struct Call {
        QString method;    // "openUrl", "openFile", "startProgram", "composeMail"
        QStringList args;  // the arguments in order; lists are joined with "\n"
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    std::map<QString, QString> settings; // "app/section/key" and "WIN.INI/section/key"
    bool answer = true;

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
};

} // namespace orv::test
