// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/SettingsLocation.h"

#include <QString>

#include <optional>

namespace CorvaneVorlan {

// A file-backed stand-in for the Windows registry: keys are paths with "\" separators, compared
// case-insensitively and stored with the case first written; each key has a class text and
// named string values (the empty name is the key's default value). Empty path segments are
// ignored ("\A\\B\" is "A\B"); a path without any segment names no key and is refused.
//
// Each hive is one UTF-8 JSON file, <rootFolder()>/hive.json:
//   { "keys": { "<key path>": { "class": "<class text>",
//                                "values": { "<value name>": "<text>" } } } }
// Every key on a written path has its own entry (creating "A\B" creates "A" too, as the
// registry does). Key and value names are only ever JSON strings, never file names, so no name
// can reach another folder.
//
// Writes take <rootFolder()>/hive.lock around read-modify-write, so writers in several
// processes keep each other's values, and replace the file atomically, so a crash or a failed
// write leaves the previous file whole. Reads take no lock. A hive that cannot be read or
// parsed reads as empty and is never written over (writes return false), so a damaged file is
// kept for repair instead of losing every key.
class RegistryStore {
public:
    // The hive of root in location. The library's own settings are in the location of its
    // platform services; class registrations in the environment's, where every host looks.
    RegistryStore(RegistryRoot root, SettingsLocation location);

    // Creates the key and any missing keys above it with classText; an existing key keeps its
    // class. False when the hive cannot be written (then nothing changed).
    bool setValue(const QString& keyPath, const QString& valueName, const QString& text,
                  const QString& classText = {});
    std::optional<QString> value(const QString& keyPath, const QString& valueName) const;
    // The key's class text; nullopt when the key does not exist.
    std::optional<QString> keyClass(const QString& keyPath) const;
    // Removes the key with every key below it. True when no such key is left.
    bool removeKey(const QString& keyPath);

    QString rootFolder() const;

private:
    RegistryRoot m_root;
    SettingsLocation m_location;
};

} // namespace CorvaneVorlan
