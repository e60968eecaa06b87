// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/MemoryPropertyBag.h"

namespace CorvaneVorlan {

// Keeps properties as a list of key and value pairs, searched in order without regard to case; a
// key not found reads as the caller's default.
QVariant MemoryPropertyBag::readProperty(const QString& key, const QVariant& defaultValue) {
    for (const auto& [k, v] : values_)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    return defaultValue;
}

void MemoryPropertyBag::writeProperty(const QString& key, const QVariant& value,
                                      const QVariant& defaultValue) {
    // Removing first means that writing the default erases an older value. Stepping i back
    // rechecks the entry that slid into its place.
    for (int i = 0; i < values_.size(); ++i)
        if (values_[i].first.compare(key, Qt::CaseInsensitive) == 0)
            values_.removeAt(i--);
    if (value != defaultValue)
        values_.append({key, value});
}

} // namespace CorvaneVorlan
