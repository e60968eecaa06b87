// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "automation/KeyedCollection.h"

#include "automation/AutomationError.h"

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {
enum : int { DispItem = 0, DispAdd = 1, DispCount = 2 };
AutomationError invalidCall() {
    return AutomationError(5, u"Invalid procedure call or argument"_s);
}
} // namespace

// Case folding is what QString::compare with Qt::CaseInsensitive compares.
void KeyedCollection::Add(const QVariant& item, const QString& key) {
    if (!key.isEmpty()) {
        const QString folded = key.toCaseFolded();
        if (positions_.contains(folded))
            throw AutomationError(457, u"This key is already associated with an element of "
                                       "this collection"_s);
        positions_.insert(folded, items_.size());
    }
    items_.append({key, item});
}

QVariant KeyedCollection::Item(const QVariant& indexOrKey) const {
    if (indexOrKey.typeId() == QMetaType::QString) {
        const auto found = positions_.constFind(indexOrKey.toString().toCaseFolded());
        if (found == positions_.cend())
            throw invalidCall();
        return items_[*found].item;
    }
    const int i = coerceArgument(indexOrKey, VarType::Long).toInt();
    if (i < 1 || i > items_.size())
        throw invalidCall();
    return items_[i - 1].item;
}

QString KeyedCollection::keyAt(int oneBasedIndex) const {
    return oneBasedIndex >= 1 && oneBasedIndex <= items_.size() ? items_[oneBasedIndex - 1].key
                                                                : QString();
}

const InterfaceInfo& KeyedCollection::typeInfo() const {
    static const InterfaceInfo info{
        u"Collection"_s,
        {
            {u"Item"_s,
             MemberKind::Method,
             DispItem,
             {{u"Index"_s, VarType::Variant}},
             VarType::Variant},
            {u"Add"_s,
             MemberKind::Method,
             DispAdd,
             {{u"Item"_s, VarType::Variant}, {u"Key"_s, VarType::Variant, {}, false, true}},
             VarType::Void},
            {u"Count"_s, MemberKind::PropertyGet, DispCount, {}, VarType::Long},
        }};
    return info;
}

QVariant KeyedCollection::invokeMember(const MemberInfo& member, QVariantList& params) {
    switch (member.dispId) {
    case DispItem:
        return Item(params[0]);
    case DispAdd:
        // An omitted, Empty or Null key means no key; the number 5 becomes the key "5".
        Add(params[0], Variant::isMissing(params[1]) ? QString() : Variant::text(params[1]));
        return {};
    default:
        return Count();
    }
}

} // namespace CorvaneVorlan
