// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/SettingsLocation.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

namespace CorvaneVorlan {
namespace {

QString environmentFolder(RegistryRoot root) {
    if (root == RegistryRoot::CurrentUser) {
        const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
        // An unset variable gives an empty string, which is not absolute, so it takes the default
        // too.
        return QDir::isAbsolutePath(home) ? home : QDir::homePath() + QStringLiteral("/.config");
    }
    // For example, "conf::/opt/xdg:/etc/xdg" yields "/opt/xdg".
    const QStringList dirs =
        qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    const auto first = std::find_if(dirs.begin(), dirs.end(), &QDir::isAbsolutePath);
    return first != dirs.end() ? *first : QStringLiteral("/etc/xdg");
}

} // namespace

SettingsLocation SettingsLocation::fromEnvironment() {
    return SettingsLocation(std::nullopt);
}

SettingsLocation SettingsLocation::inFolders(const QString& machineWide,
                                             const QString& currentUser) {
    return SettingsLocation(Folders{machineWide, currentUser});
}

QString SettingsLocation::folder(RegistryRoot root) const {
    if (!folders_)
        return environmentFolder(root);
    return root == RegistryRoot::CurrentUser ? folders_->currentUser : folders_->machineWide;
}

} // namespace CorvaneVorlan
