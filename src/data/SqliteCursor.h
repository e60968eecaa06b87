// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/Cursor.h"
#include "data/SqliteTypeMap.h"

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace CorvaneVorlan {

// The rows of one prepared SQLite statement. Values get the types of their fields: in a date
// field, texts and numbers that SqliteDate reads become date-times; in a Boolean field, numbers
// become True or False; everything else keeps the type SQLite stored it with (integer, real,
// text, blob, Null).
class SqliteCursor : public Cursor {
public:
    // Takes ownership of `statement` (which may be null, then there is nothing to read).
    SqliteCursor(std::shared_ptr<sqlite3> db, sqlite3_stmt* statement);
    ~SqliteCursor() override;
    SqliteCursor(const SqliteCursor&) = delete;
    SqliteCursor& operator=(const SqliteCursor&) = delete;

    int columnCount() const override { return int(columns_.size()); }
    bool fetch(ValueTable& into) override;
    QList<FieldDefinition> fields() const override;
    bool fieldsKnownBeforeRows() const override;
    qint64 countInSameRead() override;
    // How countInSameRead counts the rows: the provider runs the statement's count on its
    // connection with the statement's values (-1 when it cannot).
    void setCounter(std::function<qint64()> counter) { counter_ = std::move(counter); }

private:
    struct Column {
        QString name;
        SqliteTypeMap::DeclaredType declared;
        bool fromTable = false;
        int valueType = adEmpty; // type of the first non-null value, for undeclared columns
    };

    void appendValue(ValueTable& into, int index);

    std::shared_ptr<sqlite3> db_;
    sqlite3_stmt* statement_;
    std::vector<Column> columns_;
    bool done_ = false;
    bool stepped_ = false;
    std::function<qint64()> counter_;
};

} // namespace CorvaneVorlan
