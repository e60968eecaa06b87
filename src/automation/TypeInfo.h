// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace CorvaneVorlan {

// Base kinds that arguments are coerced to. Enumerations travel as Long; a record set or a
// control as Object. `typeName` keeps the declared name ("MaxRecsOnPage", "Recordset").
enum class VarType { Boolean, Integer, Long, Color, String, Variant, Object, Void };

enum class MemberKind { Method, PropertyGet, PropertyPut };

// The type descriptions are written as aggregates that give only what differs from the
// defaults: every member after the name has one.
struct ParamInfo {
    QString name;
    VarType type = VarType::Variant;
    QString typeName{};
    bool byRef = false;
    bool optional = false;
    QVariant defaultValue{}; // invalid: no default (an omitted argument arrives missing)
};

struct MemberInfo {
    QString name;
    MemberKind kind = MemberKind::Method;
    int dispId = 0;
    QList<ParamInfo> params{}; // for a property put, the last one is the assigned value
    VarType result = VarType::Void;
    QString resultTypeName{};
    QString helpString{};
    bool hidden = false;
};

struct EnumInfo {
    QString name;
    QList<QPair<QString, int>> members;
};

struct InterfaceInfo {
    QString name;
    QList<MemberInfo> members; // in slot order
    bool hidden = false;

    // The member for `dispId` of `kind`; nullptr when there is none.
    const MemberInfo* member(int dispId, MemberKind kind) const;
    // The DispID of a member name, compared case-insensitively; nullopt when unknown.
    std::optional<int> idOfName(const QString& name) const;
};

} // namespace CorvaneVorlan
