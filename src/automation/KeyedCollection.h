// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Dispatch.h"

#include <QHash>

namespace CorvaneVorlan {

// The keyed collection hosts pass to the reporter (Add, Item by 1-based index or by key, Count).
// Keys compare case-insensitively, as in the run time's Collection; they are kept case-folded in
// a hash, so adding or finding an item by key takes the same time however many there are.
class KeyedCollection : public TypedDispatch {
public:
    void Add(const QVariant& item, const QString& key = {});
    int Count() const { return int(items_.size()); }
    // Item by 1-based position or by key; throws AutomationError 5 when there is none.
    QVariant Item(const QVariant& indexOrKey) const;
    // The key an item was added with; empty for an item without key.
    QString keyAt(int oneBasedIndex) const;

    const InterfaceInfo& typeInfo() const override;

protected:
    QVariant invokeMember(const MemberInfo& member, QVariantList& params) override;

private:
    struct Entry {
        QString key;
        QVariant item;
    };
    QList<Entry> items_;
    // Each key, case-folded, with its item's 0-based position.
    QHash<QString, qsizetype> positions_;
};

} // namespace CorvaneVorlan
