// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/RegistryStore.h"

#include <QString>
#include <QStringView>

// The library's named-text store in the machine-wide registry of this thread's settings location
// (PlatformServices::settings). Each setting Name lives in its
// own key, SettingsBasePath + "\" + Name, as a string value whose name is that same full key
// path (not the key's default value); keys the store creates get the class text "1".
namespace CorvaneVorlan::VorlanRegSettings {

inline constexpr QStringView SettingsBasePath = u"Software\\TARVEL\\CorvaneVorlan";

// True when the text was written; false when the machine-wide hive cannot be written.
bool SaveRegSetting(const QString& Value, const QString& Name);

// The text stored under BasePath + "\" + Name below Root, without leading and trailing blanks;
// empty when the setting is missing or cannot be read. Texts of any length read back whole.
QString ReadRegSetting(RegistryRoot Root, const QString& BasePath, const QString& Name);

} // namespace CorvaneVorlan::VorlanRegSettings
