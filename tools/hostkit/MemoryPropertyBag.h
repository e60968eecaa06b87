// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/OleControl.h"

#include <QList>
#include <QPair>

namespace CorvaneVorlan {

// A property bag in memory, keeping keys in the order they were written. As in a saved form, a
// value equal to its default is not written.
class MemoryPropertyBag : public PropertyBag {
public:
    MemoryPropertyBag() = default;
    explicit MemoryPropertyBag(QList<QPair<QString, QVariant>> values)
        : values_(std::move(values)) {}

    QVariant readProperty(const QString& key, const QVariant& defaultValue) override;
    void writeProperty(const QString& key, const QVariant& value,
                       const QVariant& defaultValue) override;
    const QList<QPair<QString, QVariant>>& values() const { return values_; }

private:
    QList<QPair<QString, QVariant>> values_;
};

} // namespace CorvaneVorlan
