// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "shared/VorlanRegSettings.h"

#include "platform/PlatformServices.h"
#include "shared/Blanks.h"

namespace CorvaneVorlan::VorlanRegSettings {
namespace {

// Puts exactly one backslash between the parts, so "A\B" and "C" give "A\B\C"; a base that already
// ends in one would get two.
QString keyPath(QStringView basePath, const QString& name) {
    return basePath.toString() + u'\\' + name;
}

RegistryStore settingsStore(RegistryRoot root) {
    return RegistryStore(root, PlatformServices::current().settings);
}

} // namespace

bool SaveRegSetting(const QString& Value, const QString& Name) {
    const QString path = keyPath(SettingsBasePath, Name);
    // The path goes in twice, just as ReadRegSetting passes it; change both together or saved
    // settings are no longer found.
    return settingsStore(RegistryRoot::MachineWide)
        .setValue(path, path, Value, QStringLiteral("1"));
}

QString ReadRegSetting(RegistryRoot Root, const QString& BasePath, const QString& Name) {
    const QString path = keyPath(BasePath, Name);
    // A missing setting reads as empty text, so callers cannot tell it from one stored empty.
    return Blanks::trimmed(settingsStore(Root).value(path, path).value_or(QString()));
}

} // namespace CorvaneVorlan::VorlanRegSettings
