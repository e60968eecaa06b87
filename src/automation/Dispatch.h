// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/TypeInfo.h"
#include "automation/Variant.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace CorvaneVorlan {

enum class InvokeKind { Method, PropertyGet, PropertyPut };

struct NamedArgument {
    QString name;
    QVariant value;
};

// The late-bound interface of every object that crosses the automation boundary: the control,
// record sets, collections, text controls of a host. Members are found by name
// (case-insensitively) and invoked by DispID. Positional and named arguments are passed by
// reference: a member whose parameter is by reference writes its new value back into them.
// Errors are thrown as AutomationError.
class Dispatch : public std::enable_shared_from_this<Dispatch> {
public:
    virtual ~Dispatch() = default;

    // DispID of `name`; throws AutomationError 438 when there is no such member.
    virtual int idOfName(const QString& name) const = 0;
    virtual QVariant invoke(int dispId, InvokeKind kind, QVariantList& args,
                            QList<NamedArgument>& named) = 0;

    // Conveniences for callers that reach members by name.
    QVariant invoke(const QString& name, InvokeKind kind, QVariantList& args);
    QVariant get(const QString& name);
    QVariant get(const QString& name, QVariantList args);
    void put(const QString& name, const QVariant& value);
    QVariant call(const QString& name, QVariantList& args);
    QVariant call(const QString& name, QVariantList&& args = {});
};

// A dispatch object described by an InterfaceInfo: argument placement, defaults, missing
// optionals, required-argument checks, type coercion and by-reference write-back are done here,
// so a subclass only implements `invokeMember` on a normalised parameter list (one entry per
// declared parameter, optional ones without default holding Variant::missing()).
class TypedDispatch : public Dispatch {
public:
    int idOfName(const QString& name) const override;
    QVariant invoke(int dispId, InvokeKind kind, QVariantList& args,
                    QList<NamedArgument>& named) override;
    using Dispatch::invoke;

    virtual const InterfaceInfo& typeInfo() const = 0;

protected:
    virtual QVariant invokeMember(const MemberInfo& member, QVariantList& params) = 0;
};

// Coerces `value` to the base kind of a parameter or result the way the automation run time
// does; throws AutomationError 13 (type mismatch), 6 (overflow) or 94 (Null).
QVariant coerceArgument(const QVariant& value, VarType type);

} // namespace CorvaneVorlan
