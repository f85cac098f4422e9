#pragma once
// Where the per-user settings live.  Header-only so that the backup library,
// which links none of the program's libraries, reads the same files.
//
//   <user config folder>/orvalta/orvalta.ini   the program's settings by
//                                              application, section and key
//                                              (the Windows registry's place)
//   <user config folder>/orvalta/win.ini       the shared settings by section
//                                              and key (WIN.INI's place)
//
// The user config folder is QStandardPaths::GenericConfigLocation
// ($XDG_CONFIG_HOME, usually ~/.config); tests point XDG_CONFIG_HOME at a
// temporary folder.
#include <QStandardPaths>
#include <QString>

namespace orv::desktop {

inline QString settingsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/orvalta");
}
inline QString registryFile(const QString& folder = settingsFolder()) {
    return folder + QStringLiteral("/orvalta.ini");
}
inline QString profileFile(const QString& folder = settingsFolder()) {
    return folder + QStringLiteral("/win.ini");
}

} // namespace orv::desktop
