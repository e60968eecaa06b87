// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMetaType>
#include <QVariant>
#include <memory>

namespace CorvaneVorlan {

class Dispatch;
using DispatchPtr = std::shared_ptr<Dispatch>;

// Marker stored in a QVariant for an optional argument the caller left out.
struct MissingArgument {
    bool operator==(const MissingArgument&) const = default;
};

// Marker for the database Null (distinct from Empty, which is an invalid QVariant).
struct NullValue {
    bool operator==(const NullValue&) const = default;
};

// The automation variant is a QVariant; these helpers give it the automation meanings:
// Empty (invalid QVariant), Null, a missing optional argument, an object reference, and
// Booleans whose numeric form is True = -1.
class Variant {
public:
    static QVariant missing();
    static bool isMissing(const QVariant& v);
    static QVariant null();
    static bool isNull(const QVariant& v);
    static bool isEmpty(const QVariant& v) { return !v.isValid(); }

    static QVariant object(const DispatchPtr& object);
    static bool isObject(const QVariant& v);
    // The object held, or nullptr for anything else (Empty and Nothing included).
    static DispatchPtr toObject(const QVariant& v);

    // The variant kinds that hold numbers (Booleans, texts and dates are not numbers).
    static bool isInteger(const QVariant& v);
    static bool isFloating(const QVariant& v);
    static bool isNumber(const QVariant& v) { return isInteger(v) || isFloating(v); }

    // Numeric form at the automation interface: a Boolean True is -1.
    static int comBool(bool b) { return b ? -1 : 0; }
    // The text form the run time gives a value: Booleans as True/False, Null and Empty as "".
    static QString text(const QVariant& v);
};

} // namespace CorvaneVorlan

Q_DECLARE_METATYPE(CorvaneVorlan::MissingArgument)
Q_DECLARE_METATYPE(CorvaneVorlan::NullValue)
Q_DECLARE_METATYPE(CorvaneVorlan::DispatchPtr)
