// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "automation/Variant.h"

#include "automation/Dispatch.h"

namespace CorvaneVorlan {

// Tells the automation meanings of a QVariant apart by its exact stored type, without converting:
// a marker struct each for Null and a missing argument, a DispatchPtr for an object.
QVariant Variant::missing() {
    return QVariant::fromValue(MissingArgument{});
}

bool Variant::isMissing(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<MissingArgument>();
}

QVariant Variant::null() {
    return QVariant::fromValue(NullValue{});
}

bool Variant::isNull(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<NullValue>();
}

QVariant Variant::object(const DispatchPtr& object) {
    return QVariant::fromValue(object);
}

// A null DispatchPtr (Nothing) counts as an object too, so true here does not promise a non-null
// pointer from toObject.
bool Variant::isObject(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<DispatchPtr>();
}

DispatchPtr Variant::toObject(const QVariant& v) {
    return isObject(v) ? v.value<DispatchPtr>() : nullptr;
}

bool Variant::isInteger(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool Variant::isFloating(const QVariant& v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

QString Variant::text(const QVariant& v) {
    if (!v.isValid() || isNull(v) || isMissing(v))
        return {};
    // QVariant's own toString would give "true" and "false" in lower case, so Booleans are spelled
    // out before the general conversion.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

} // namespace CorvaneVorlan
