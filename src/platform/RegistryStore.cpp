// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace CorvaneVorlan {
namespace {

// How long a writer waits for another one. A read-modify-write of the hive takes milliseconds;
// QLockFile itself clears a lock left by a process that died.
constexpr int LockWaitMs = 10000;

QString hiveFile(const QString& folder) {
    return folder + QStringLiteral("/hive.json");
}

// "\A\\B\" and "A\B" name the same key; empty when the text names no key.
QString canonicalPath(const QString& keyPath) {
    return keyPath.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

// The name as stored when one matches case-insensitively, else name itself.
QString storedName(const QJsonObject& map, const QString& name) {
    const QStringList names = map.keys();
    const auto match = std::find_if(names.begin(), names.end(), [&](const QString& stored) {
        return stored.compare(name, Qt::CaseInsensitive) == 0;
    });
    return match != names.end() ? *match : name;
}

// nullopt when the hive exists but cannot be read or is damaged: writing over it would lose
// every key, so writers refuse instead.
std::optional<QJsonObject> loadKeys(const QString& file) {
    QFile hive(file);
    if (!hive.open(QIODevice::ReadOnly))
        return hive.exists() ? std::nullopt : std::optional(QJsonObject{});
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(hive.readAll(), &error);
    const QJsonValue keys = document.object().value(QStringLiteral("keys"));
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !(keys.isObject() || keys.isUndefined()))
        return std::nullopt;
    return keys.toObject();
}

bool saveKeys(const QString& file, const QJsonObject& keys) {
    const QByteArray text = QJsonDocument(QJsonObject{{QStringLiteral("keys"), keys}}).toJson();
    QSaveFile hive(file);
    return hive.open(QIODevice::WriteOnly) && hive.write(text) == text.size() && hive.commit();
}

// Runs change on the hive's keys under the lock and saves them when change reports a change.
bool updateHive(const QString& folder, const std::function<bool(QJsonObject&)>& change) {
    if (!QDir().mkpath(folder))
        return false;
    QLockFile lock(folder + QStringLiteral("/hive.lock"));
    if (!lock.tryLock(LockWaitMs))
        return false;
    std::optional<QJsonObject> keys = loadKeys(hiveFile(folder));
    return keys && (!change(*keys) || saveKeys(hiveFile(folder), *keys));
}

// The key's entry; nullopt when the key does not exist or the hive cannot be read.
std::optional<QJsonObject> findKey(const QString& folder, const QString& keyPath) {
    const std::optional<QJsonObject> keys = loadKeys(hiveFile(folder));
    const QString path = canonicalPath(keyPath);
    if (!keys || path.isEmpty())
        return std::nullopt;
    const QJsonValue key = keys->value(storedName(*keys, path));
    return key.isObject() ? std::optional(key.toObject()) : std::nullopt;
}

} // namespace

RegistryStore::RegistryStore(RegistryRoot root, SettingsLocation location)
    : m_root(root), m_location(std::move(location)) {}

QString RegistryStore::rootFolder() const {
    return m_location.folder(m_root) + QStringLiteral("/CorvaneVorlan/registry");
}

bool RegistryStore::setValue(const QString& keyPath, const QString& valueName, const QString& text,
                             const QString& classText) {
    const QStringList segments = keyPath.split(u'\\', Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return false;
    return updateHive(rootFolder(), [&](QJsonObject& keys) {
        QString path;
        for (const QString& segment : segments) {
            path = storedName(keys, path.isEmpty() ? segment : path + u'\\' + segment);
            if (!keys.contains(path))
                keys.insert(path, QJsonObject{{QStringLiteral("class"), classText},
                                              {QStringLiteral("values"), QJsonObject{}}});
        }
        QJsonObject key = keys.value(path).toObject();
        QJsonObject values = key.value(QStringLiteral("values")).toObject();
        values.insert(storedName(values, valueName), text);
        key.insert(QStringLiteral("values"), values);
        keys.insert(path, key);
        return true;
    });
}

std::optional<QString> RegistryStore::value(const QString& keyPath,
                                            const QString& valueName) const {
    const std::optional<QJsonObject> key = findKey(rootFolder(), keyPath);
    if (!key)
        return std::nullopt;
    const QJsonObject values = key->value(QStringLiteral("values")).toObject();
    const QJsonValue text = values.value(storedName(values, valueName));
    return text.isString() ? std::optional(text.toString()) : std::nullopt;
}

std::optional<QString> RegistryStore::keyClass(const QString& keyPath) const {
    const std::optional<QJsonObject> key = findKey(rootFolder(), keyPath);
    return key ? std::optional(key->value(QStringLiteral("class")).toString()) : std::nullopt;
}

bool RegistryStore::removeKey(const QString& keyPath) {
    const QString path = canonicalPath(keyPath);
    if (path.isEmpty())
        return false;
    if (!QFile::exists(hiveFile(rootFolder())))
        return true;
    return updateHive(rootFolder(), [&](QJsonObject& keys) {
        const QString below = path + u'\\';
        bool removed = false;
        for (const QString& name : keys.keys()) {
            if (name.compare(path, Qt::CaseInsensitive) == 0 ||
                name.startsWith(below, Qt::CaseInsensitive)) {
                keys.remove(name);
                removed = true;
            }
        }
        return removed;
    });
}

} // namespace CorvaneVorlan
