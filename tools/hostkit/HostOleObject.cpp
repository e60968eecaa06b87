// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/HostOleObject.h"

namespace CorvaneVorlan {

namespace {
enum : int { DispKey = 1, DispSourceDoc = 2, DispClass = 3 };
}

const InterfaceInfo& HostOleObject::typeInfo() const {
    static const InterfaceInfo info{
        "OLEObject",
        {
            {"Key", MemberKind::PropertyGet, DispKey, {}, VarType::String},
            {"SourceDoc", MemberKind::PropertyGet, DispSourceDoc, {}, VarType::String},
            {"Class", MemberKind::PropertyGet, DispClass, {}, VarType::String},
        }};
    return info;
}

QVariant HostOleObject::invokeMember(const MemberInfo& member, QVariantList&) {
    switch (member.dispId) {
    case DispKey:
        return Key;
    case DispSourceDoc:
        return SourceDoc;
    default:
        return Class;
    }
}

} // namespace CorvaneVorlan
