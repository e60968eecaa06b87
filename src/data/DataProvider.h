// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <memory>

namespace CorvaneVorlan {

class Cursor;

// One open data source behind a Connection. SQLite is the embedded default; server databases
// come in through further providers of this interface.
class DataProvider {
public:
    virtual ~DataProvider() = default;

    // Runs one command, with `values` bound to its placeholders ("?", and the named forms the
    // data source has) in order, each as the type its typeId() names: Null for a null value
    // (isNullValue; a Null of the value's type where the source types Nulls), numbers,
    // booleans and byte arrays as such, dates and times as the source takes them, anything
    // else as text. A command that
    // gives no rows gives a cursor of no columns. Throws AutomationError with the provider's
    // message when the command fails, and adErrCommand when the values do not match the
    // placeholders in number.
    virtual std::unique_ptr<Cursor> execute(const QString& command,
                                            const QVariantList& values = {}) = 0;
};

// Whether a bound value is Null, as Qt SQL's drivers take it: a null QVariant, also one of a
// type (QVariant(QMetaType::fromType<int>()), as Qt SQL gives a Null of an int column), and a
// null text, byte array, date, time or date-time (QString(), QDate()), which a QVariant holds
// without being null itself.
inline bool isNullValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.isNull() || v.toString().isNull();
    case QMetaType::QByteArray:
        return v.isNull() || v.toByteArray().isNull();
    case QMetaType::QDate:
        return v.isNull() || v.toDate().isNull();
    case QMetaType::QTime:
        return v.isNull() || v.toTime().isNull();
    case QMetaType::QDateTime:
        return v.isNull() || v.toDateTime().isNull();
    default:
        return v.isNull();
    }
}

} // namespace CorvaneVorlan
