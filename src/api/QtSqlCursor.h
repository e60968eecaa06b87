// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/Cursor.h"
#include "data/OdbcTypeMap.h"
#include "data/SqliteTypeMap.h"

#include <QSqlQuery>
#include <vector>

namespace CorvaneVorlan {

// The rows of an active Qt SQL query, read forward from its current position, as the library's
// own providers give theirs, so that a table reports the same through Qt SQL as through them:
// - QSQLITE: a column takes the type it was declared with (SqliteTypeMap, read from the
//   driver's statement) and its values are read as SqliteCursor reads them: in a date column
//   the texts and numbers SqliteDate reads become date-times, and so do ISO texts with a zone
//   ("2023-06-01T12:00:00.000Z", how QSQLITE stores a UTC QDateTime), at the local time they
//   stand for; in a Boolean column numbers become True or False.
// - QPSQL: a column is described as psqlODBC describes it to the ODBC provider (from its type's
//   OID: text is a long text, varchar(n) a text of n characters, numeric exact, real a single;
//   booleans as bits), then typed by OdbcTypeMap.
// - every other driver: the column's QSqlField metaType, described the same way (a QString of
//   no known length is a long text).
// A column's values are kept in the kind its field gives (OdbcTypeMap::ValueKind): a driver's
// text of a number or date (QSql::HighPrecision) is read as the number or date.
class QtSqlCursor : public Cursor {
public:
    explicit QtSqlCursor(QSqlQuery query);

    int columnCount() const override { return int(columns_.size()); }
    bool fetch(ValueTable& into) override;
    QList<FieldDefinition> fields() const override;

private:
    struct Column {
        QString name;
        // QSQLITE
        SqliteTypeMap::DeclaredType declared;
        bool fromTable = false;
        int valueType = adEmpty;
        // the other drivers
        OdbcTypeMap::Column odbc;
        OdbcTypeMap::ValueKind kind = OdbcTypeMap::ValueKind::Text;
    };

    void appendSqlite(ValueTable& into, Column& column, const QVariant& value);
    static void appendKind(ValueTable& into, const Column& column, const QVariant& value);

    QSqlQuery query_;
    bool sqlite_ = false;
    std::vector<Column> columns_;
    bool done_ = false;
};

} // namespace CorvaneVorlan
