// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "automation/Dispatch.h"

#include "automation/AutomationError.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

AutomationError typeMismatch() {
    return AutomationError(AutomationError::TypeMismatch, u"Type mismatch"_s);
}

// The number a value stands for, as the run time reads it for a numeric parameter.
double toNumber(const QVariant& v) {
    if (!v.isValid())
        return 0;
    if (Variant::isNull(v))
        throw AutomationError(AutomationError::InvalidUseOfNull, u"Invalid use of Null"_s);
    if (v.typeId() == QMetaType::Bool)
        return Variant::comBool(v.toBool());
    if (Variant::isNumber(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
        const QString t = v.toString().trimmed();
        if (t.compare("True"_L1, Qt::CaseInsensitive) == 0)
            return -1;
        if (t.compare("False"_L1, Qt::CaseInsensitive) == 0)
            return 0;
    }
    throw typeMismatch();
}

// Whole-number conversion rounds half to even, as the run time's CInt and CLng do.
qint64 toWhole(const QVariant& v, qint64 low, qint64 high) {
    const double rounded = std::nearbyint(toNumber(v));
    if (!std::isfinite(rounded) || rounded < double(low) || rounded > double(high))
        throw AutomationError(AutomationError::Overflow, u"Overflow"_s);
    return qint64(rounded);
}

// Whether `value` is of `type` already, as a numeric or Boolean parameter converts it. Most
// calls pass such values (a report's status call does, thousands of times a report); they are
// kept as they are rather than read as a number and made again.
bool ofType(const QVariant& value, VarType type) {
    switch (type) {
    case VarType::Boolean:
        return value.typeId() == QMetaType::Bool;
    case VarType::Integer:
        // 40000 cast to 16 bits is -25536, which differs, so it goes on to `toWhole` and its
        // overflow error.
        return value.typeId() == QMetaType::Int && qint16(value.toInt()) == value.toInt();
    case VarType::Long:
        return value.typeId() == QMetaType::Int;
    default:
        return false;
    }
}

} // namespace

QVariant coerceArgument(const QVariant& value, VarType type) {
    if (Variant::isMissing(value) || type == VarType::Variant || type == VarType::Void)
        return value;
    if (ofType(value, type))
        return value;
    switch (type) {
    case VarType::Boolean:
        return QVariant(toNumber(value) != 0);
    case VarType::Integer:
        return QVariant(int(toWhole(value, std::numeric_limits<qint16>::min(),
                                    std::numeric_limits<qint16>::max())));
    case VarType::Long:
        return QVariant(int(toWhole(value, std::numeric_limits<qint32>::min(),
                                    std::numeric_limits<qint32>::max())));
    case VarType::Color:
        // A colour is an unsigned 32-bit value; it is kept in an int with the same bits.
        return QVariant(int(quint32(toWhole(value, std::numeric_limits<qint32>::min(),
                                            std::numeric_limits<quint32>::max()))));
    case VarType::String:
        if (Variant::isNull(value))
            throw AutomationError(AutomationError::InvalidUseOfNull, u"Invalid use of Null"_s);
        if (Variant::isObject(value) || value.typeId() == QMetaType::QVariantList)
            throw typeMismatch();
        return QVariant(Variant::text(value));
    case VarType::Object:
        if (!value.isValid())
            return Variant::object(nullptr);
        if (!Variant::isObject(value))
            throw typeMismatch();
        return value;
    case VarType::Variant:
    case VarType::Void:
        break;
    }
    return value;
}

QVariant Dispatch::invoke(const QString& name, InvokeKind kind, QVariantList& args) {
    // Calls by name carry no named arguments; the list only fills the parameter.
    QList<NamedArgument> named;
    return invoke(idOfName(name), kind, args, named);
}

QVariant Dispatch::get(const QString& name) {
    return get(name, {});
}

// `args` is a copy, so by-reference results are dropped; `call` with an lvalue list hands them
// back.
QVariant Dispatch::get(const QString& name, QVariantList args) {
    return invoke(name, InvokeKind::PropertyGet, args);
}

void Dispatch::put(const QString& name, const QVariant& value) {
    QVariantList args{value};
    invoke(name, InvokeKind::PropertyPut, args);
}

QVariant Dispatch::call(const QString& name, QVariantList& args) {
    return invoke(name, InvokeKind::Method, args);
}

QVariant Dispatch::call(const QString& name, QVariantList&& args) {
    return invoke(name, InvokeKind::Method, args);
}

int TypedDispatch::idOfName(const QString& name) const {
    if (const auto id = typeInfo().idOfName(name))
        return *id;
    throw AutomationError(
        AutomationError::MemberNotFound,
        QStringLiteral("Object doesn't support this property or method: %1").arg(name));
}

namespace {

const MemberInfo* findMember(const InterfaceInfo& info, int dispId, InvokeKind kind) {
    // A late-bound call may name a property as a method and a method as a property read, as
    // script hosts do; an assignment only ever reaches a property put.
    switch (kind) {
    case InvokeKind::PropertyPut:
        return info.member(dispId, MemberKind::PropertyPut);
    case InvokeKind::PropertyGet:
        // The exact kind goes first, because a DispID may have both a property read and a method.
        if (auto m = info.member(dispId, MemberKind::PropertyGet))
            return m;
        return info.member(dispId, MemberKind::Method);
    case InvokeKind::Method:
        if (auto m = info.member(dispId, MemberKind::Method))
            return m;
        return info.member(dispId, MemberKind::PropertyGet);
    }
    return nullptr;
}

// Throws instead of returning -1, so the caller may index with the result unchecked.
int paramIndex(const MemberInfo& m, const QString& name) {
    for (int i = 0; i < m.params.size(); ++i)
        if (m.params[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw AutomationError(AutomationError::NamedArgumentNotFound,
                          QStringLiteral("Named argument not found: %1").arg(name));
}

} // namespace

QVariant TypedDispatch::invoke(int dispId, InvokeKind kind, QVariantList& args,
                               QList<NamedArgument>& named) {
    const MemberInfo* m = findMember(typeInfo(), dispId, kind);
    if (!m)
        throw AutomationError(AutomationError::MemberNotFound,
                              QStringLiteral("Object doesn't support this property or method"));
    if (args.size() > m->params.size())
        throw AutomationError(AutomationError::WrongNumberOfArguments,
                              QStringLiteral("Wrong number of arguments: %1").arg(m->name));

    // Place the arguments: positional ones first, then named ones in their declared slots.
    QVariantList params(m->params.size(), Variant::missing());
    QList<int> source(m->params.size(), -1); // >= 0: positional index; <= -2: named index
    for (int i = 0; i < args.size(); ++i) {
        params[i] = args[i];
        source[i] = i;
    }
    for (int n = 0; n < named.size(); ++n) {
        const int i = paramIndex(*m, named[n].name);
        if (source[i] != -1)
            throw AutomationError(AutomationError::WrongNumberOfArguments,
                                  QStringLiteral("Argument given twice: %1").arg(named[n].name));
        params[i] = named[n].value;
        source[i] = -2 - n;
    }

    for (int i = 0; i < params.size(); ++i) {
        const ParamInfo& p = m->params[i];
        if (Variant::isMissing(params[i])) {
            if (!p.optional)
                throw AutomationError(AutomationError::ArgumentNotOptional,
                                      QStringLiteral("Argument not optional: %1").arg(p.name));
            if (p.defaultValue.isValid())
                params[i] = p.defaultValue;
        }
        params[i] = coerceArgument(params[i], p.type);
    }

    QVariant result = invokeMember(*m, params);

    for (int i = 0; i < params.size(); ++i) {
        if (!m->params[i].byRef)
            continue;
        if (source[i] >= 0 && !Variant::isMissing(args[source[i]]))
            args[source[i]] = params[i];
        else if (source[i] <= -2)
            named[-2 - source[i]].value = params[i];
    }
    return result;
}

} // namespace CorvaneVorlan
