// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <optional>

namespace CorvaneVorlan {

// The two hives the registry store keeps.
enum class RegistryRoot { MachineWide, CurrentUser };

// The configuration folders the registry store keeps its hives in, one for each root; a hive
// lives in <folder>/CorvaneVorlan/registry.
//
// The environment's location follows the XDG rules and reads them at each use, so a change of
// the environment counts from the next read or write on: MachineWide is the first absolute
// folder of $XDG_CONFIG_DIRS (default /etc/xdg), CurrentUser $XDG_CONFIG_HOME when absolute
// (default ~/.config); relative entries are ignored, as the XDG rules require. A location in
// given folders uses them as they are.
class SettingsLocation {
public:
    static SettingsLocation fromEnvironment();
    static SettingsLocation inFolders(const QString& machineWide, const QString& currentUser);

    QString folder(RegistryRoot root) const;

private:
    struct Folders {
        QString machineWide;
        QString currentUser;
    };
    explicit SettingsLocation(std::optional<Folders> folders) : folders_(std::move(folders)) {}

    std::optional<Folders> folders_; // none: the environment's
};

} // namespace CorvaneVorlan
