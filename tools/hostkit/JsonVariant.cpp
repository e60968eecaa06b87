// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/JsonVariant.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

// Converts in both directions between JSON values and automation variants, recursing into arrays
// so nested items follow the same rules. Objects cross as integer ids: the caller's two callbacks
// turn an id into an object and an object into an id, so no table is kept here. Numbers, strings,
// Booleans and Null map directly, while Empty, a missing argument and an object reference need a
// one-key JSON object.
QVariant JsonVariant::fromJson(const QJsonValue& json, const ObjectById& objectById) {
    switch (json.type()) {
    case QJsonValue::Null:
        return Variant::null();
    case QJsonValue::Bool:
        return json.toBool();
    case QJsonValue::Double: {
        const double d = json.toDouble();
        // The range test must precede the cast, since converting an out-of-range double to int is
        // undefined. So 3.0 becomes the integer 3, while 2.5 and 3000000000 stay doubles.
        if (std::trunc(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return int(d);
        return d;
    }
    case QJsonValue::String:
        return json.toString();
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue& item : json.toArray())
            list.append(fromJson(item, objectById));
        return list;
    }
    case QJsonValue::Object: {
        const QJsonObject o = json.toObject();
        // A marker counts only when its value is true: {"missing":false} falls through to the
        // throw below.
        if (o.value(u"missing"_s).toBool())
            return Variant::missing();
        if (o.value(u"empty"_s).toBool())
            return {};
        if (o.contains("object"_L1)) {
            // A JSON null gives a null object reference without a lookup; an id that finds nothing
            // throws instead.
            if (o.value(u"object"_s).isNull())
                return Variant::object(nullptr);
            DispatchPtr object = objectById(o.value(u"object"_s).toInt());
            if (!object)
                throw std::invalid_argument("unknown object " +
                                            std::to_string(o.value(u"object"_s).toInt()));
            return Variant::object(object);
        }
        throw std::invalid_argument("a JSON object must be {\"object\":N}, {\"missing\":true} "
                                    "or {\"empty\":true}");
    }
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

QJsonValue JsonVariant::toJson(const QVariant& value, const IdOfObject& idOfObject) {
    if (!value.isValid())
        return QJsonObject{{u"empty"_s, true}};
    if (Variant::isNull(value))
        return QJsonValue::Null;
    if (Variant::isMissing(value))
        return QJsonObject{{u"missing"_s, true}};
    if (Variant::isObject(value)) {
        const DispatchPtr object = Variant::toObject(value);
        return object ? QJsonObject{{u"object"_s, idOfObject(object)}}
                      : QJsonObject{{u"object"_s, QJsonValue::Null}};
    }
    // Integers leave as doubles too; fromJson makes whole ones within int range integers again.
    if (Variant::isNumber(value))
        return value.toDouble();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant& item : value.toList())
            array.append(toJson(item, idOfObject));
        return array;
    }
    // Dates and byte arrays go one way: fromJson returns their text as a plain string.
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODate);
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toBase64());
    default:
        return value.toString();
    }
}

} // namespace CorvaneVorlan
