/*
 * Stands in for the system's desktop: each action appends its name and arguments to `calls` and
 * reports `answer`, opening nothing. Both kinds of settings share one in-memory map, told apart by
 * how their keys are built, so a value saved or written is what a later read finds.
 */
#include "support/recording_desktop.h"

namespace orv::test {

namespace {
// Registry-style keys nest as application / section / key.
QString chave_registro(const QString& app, const QString& section, const QString& key) {
    // With an empty key this is the section's own path: "App" and "Sec" give "App/Sec", no
    // trailing slash.
    return key.isEmpty() ? app + u'/' + section : app + u'/' + section + u'/' + key;
}
} // namespace

bool RecordingDesktop::openUrl(const QString& address) {
    calls.push_back({QStringLiteral("openUrl"), {address}});
    return answer;
}
bool RecordingDesktop::openFile(const QString& path) {
    calls.push_back({QStringLiteral("openFile"), {path}});
    return answer;
}
bool RecordingDesktop::startProgram(const QString& program, const QStringList& args, const QString& workingFolder) {
    // Joining keeps the entry at three arguments however many `args` holds.
    calls.push_back({QStringLiteral("startProgram"), {program, args.join(u'\n'), workingFolder}});
    return answer;
}
bool RecordingDesktop::composeMail(const QStringList& to, const QString& subject, const QString& body,
                                   const QStringList& attachments) {
    calls.push_back({QStringLiteral("composeMail"), {to.join(u'\n'), subject, body, attachments.join(u'\n')}});
    return answer;
}
QString RecordingDesktop::GetSetting(const QString& app, const QString& section, const QString& key,
                                     const QString& defaultValue) {
    const auto it = settings.find(chave_registro(app, section, key));
    // The default covers only an absent entry; a stored empty string comes back as it is.
    return it == settings.end() ? defaultValue : it->second;
}
void RecordingDesktop::SaveSetting(const QString& app, const QString& section, const QString& key,
                                   const QString& value) {
    settings[chave_registro(app, section, key)] = value;
}
void RecordingDesktop::DeleteSetting(const QString& app, const QString& section, const QString& key) {
    const QString k = chave_registro(app, section, key);
    if (!key.isEmpty()) {
        settings.erase(k);
        return;
    }
    // The added slash ends the section name: deleting "App/Sec" drops "App/Sec/Key" but keeps
    // "App/Sec2/Key".
    std::erase_if(settings, [&](const auto& kv) { return kv.first.startsWith(k + u'/'); });
}
QString RecordingDesktop::GetProfileString(const QString& section, const QString& key, const QString& defaultValue) {
    const auto it = settings.find(QStringLiteral("WIN.INI/") + section + u'/' + key);
    return it == settings.end() ? defaultValue : it->second;
}
bool RecordingDesktop::WriteProfileString(const QString& section, const QString& key, const QString& value) {
    settings[QStringLiteral("WIN.INI/") + section + u'/' + key] = value;
    // Succeeds whatever `answer` holds, unlike the recorded actions.
    return true;
}

} // namespace orv::test
