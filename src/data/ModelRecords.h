// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/SqliteTypeMap.h"

#include <QMetaType>
#include <memory>

class QAbstractItemModel;

namespace CorvaneVorlan {

class Recordset;

// The rows of any Qt item model as a record set, so that whatever a program shows in a view can
// be reported as a query's rows are. The set is unconnected and static; it holds a copy of the
// model's top-level rows taken when it is made.
//
// Fields are the model's columns, named by their horizontal header texts (Qt::DisplayRole). A
// value is a cell's Qt::EditRole data, or its Qt::DisplayRole data when it has none; a cell with
// neither, or a null QVariant (an SQL NULL of QSqlQueryModel), is Null.
//
// A column's type follows its non-null values and is chosen so that a report of the model is
// byte for byte the report of the same rows in a SQLite table whose columns are declared as
// usual: integers as INTEGER, doubles (and integers mixed with them) as REAL, Booleans as
// BOOLEAN, QDate, QTime and QDateTime as DATE (a time alone lies on 1899-12-30, as SQLite's
// bare times do), texts as TEXT, QUrl as HYPERLINK, QByteArray as BLOB. A column of values of
// different kinds, or of another type that converts to a text, holds texts; one with no value
// at all is a text column, as a SQLite column with only Nulls reads.
//
// Values that need a rule of their own:
//
//   | The model's value                         | The report's cell                            |
//   |-------------------------------------------|----------------------------------------------|
//   | invalid QDate, QTime, QDateTime           | empty (Null): QTime(25, 0), 30 February      |
//   | QDateTime in UTC or with an offset        | its own date and time of day, as stored: not |
//   |                                           | converted to the machine's zone, no offset   |
//   |                                           | written (a table view shows it so)           |
//   | QDateTime the local clock skips (a change | its date and time of day as the value holds  |
//   | to summer time), a date whose midnight    | them, as a SQLite DATE of that time is shown |
//   | the clock skips                           | (Qt 6.4 holds the time as given; later Qt    |
//   |                                           | versions move it on by the gap)              |
//   | QStringList                               | its items joined by ", "                     |
//   | QVariantList                              | its items' texts joined by ", " (Null: "")   |
//   | NUL in a text, a QChar, a QByteArray or a | U+FFFD, the replacement character (a byte    |
//   | header                                    | string gets its UTF-8 bytes EF BF BD)        |
//
// The copy is refused (AutomationError adErrInvalidArgument, saying why) for a model that
// reports a negative row or column count, has more than MaxRows rows, MaxColumns columns or
// MaxValues cells (checked before anything is read: the copy holds every value in memory until
// the set is made, a QVariant of 32 bytes a cell beside the set's own), whose canFetchMore() stays
// true while fetchMore() adds no rows, or that changes while its rows are copied: rows or columns
// inserted, removed or moved, a reset or a new layout, also one not announced (counts that are
// other at the end). Values changed meanwhile are taken as they are when read. The copy runs in
// the calling thread, outside any report job: these bounds, not a cancel, keep it finite.
class ModelRecords {
public:
    ModelRecords() = delete;

    static constexpr int MaxRows = 10'000'000;
    static constexpr int MaxColumns = 100'000;
    static constexpr qint64 MaxValues = 50'000'000;

    // Throws AutomationError adErrInvalidArgument for a column holding values that have no text
    // form (pictures, for instance), naming the column, and for the models above.
    static std::shared_ptr<Recordset> read(const QAbstractItemModel& model);

    // The declared SQLite type a table column holding values of `valueType` usually has; adEmpty
    // when no listed declaration fits (the column then holds texts, if the values convert).
    static SqliteTypeMap::DeclaredType declaredType(QMetaType valueType);
};

} // namespace CorvaneVorlan
