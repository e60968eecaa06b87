// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/HostOleObject.h"

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {
// Lets automation callers read an embedded item's three strings by name. typeInfo ties each name
// to an id, and invokeMember returns the field for that id.
enum : int { DispKey = 1, DispSourceDoc = 2, DispClass = 3 };
}

const InterfaceInfo& HostOleObject::typeInfo() const {
    static const InterfaceInfo info{
        u"OLEObject"_s,
        {
            {u"Key"_s, MemberKind::PropertyGet, DispKey, {}, VarType::String},
            {u"SourceDoc"_s, MemberKind::PropertyGet, DispSourceDoc, {}, VarType::String},
            {u"Class"_s, MemberKind::PropertyGet, DispClass, {}, VarType::String},
        }};
    return info;
}

QVariant HostOleObject::invokeMember(const MemberInfo& member, QVariantList&) {
    switch (member.dispId) {
    case DispKey:
        return Key;
    case DispSourceDoc:
        return SourceDoc;
    // DispClass lands here, and so would an id added to typeInfo without a case of its own.
    default:
        return Class;
    }
}

} // namespace CorvaneVorlan
