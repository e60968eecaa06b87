#pragma once

#include "data/SqliteTypeMap.h"

#include <QMetaType>
#include <memory>

class QAbstractItemModel;

namespace cv {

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
class ModelRecords {
public:
    ModelRecords() = delete;

    // Throws AutomationError adErrInvalidArgument for a column holding values that have no text
    // form (pictures, for instance), naming the column.
    static std::shared_ptr<Recordset> read(const QAbstractItemModel& model);

    // The declared SQLite type a table column holding values of `valueType` usually has; adEmpty
    // when no listed declaration fits (the column then holds texts, if the values convert).
    static SqliteTypeMap::DeclaredType declaredType(QMetaType valueType);
};

} // namespace cv
