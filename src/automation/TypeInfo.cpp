// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "automation/TypeInfo.h"

namespace CorvaneVorlan {

// Both lookups walk the members in order and the first match wins; member also compares the kind,
// since a property's get and put may share one DispID.
const MemberInfo* InterfaceInfo::member(int dispId, MemberKind kind) const {
    for (const MemberInfo& m : members)
        if (m.dispId == dispId && m.kind == kind)
            return &m;
    return nullptr;
}

std::optional<int> InterfaceInfo::idOfName(const QString& name) const {
    for (const MemberInfo& m : members)
        if (m.name.compare(name, Qt::CaseInsensitive) == 0)
            return m.dispId;
    return std::nullopt;
}

} // namespace CorvaneVorlan
