// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/Cursor.h"
#include "data/OdbcTypeMap.h"
#include "data/PostgresProvider.h"

#include <QByteArray>
#include <memory>
#include <vector>

namespace CorvaneVorlan {

// The rows of one PostgreSQL command, in the server's text form, each value converted here as
// psqlODBC converts it for the ODBC provider (OdbcCursor with "BoolsAsChar=0"), so that both give
// the same fields and values:
// - fields: the ODBC type psqlODBC describes for the column's type and type modifier (texts
//   longer than 255 characters and unsized texts as long texts of 8190, varchar without a size
//   as 255, types it does not know as texts of 255) made an ADO field by OdbcTypeMap; a column
//   of a table is updatable, and may not be Null when the table declares it NOT NULL;
// - integers, numerics (OdbcTypeMap::ValueKind::Numeric), reals and singles as their text reads;
//   NaN and the infinities of reals by name;
// - dates, times and timestamps from their ISO text (DateStyle ISO), to the millisecond, a
//   timestamp with time zone as the wall-clock time the server writes; the zone and "BC" are
//   not read (psqlODBC reads neither), infinities as psqlODBC gives them;
// - booleans True and False, uuids as "{XXXXXXXX-...}", byte strings from their hexadecimal (or
//   escaped) text, anything else as its text.
// A command without a server cursor (`cursor` empty) hands over all of its rows in `first`.
// Every field is known from the type of its column before any row is read; a query's rows are
// counted in its own transaction's snapshot (PostgresProvider::countRows), and then they may be
// read on another thread.
class PostgresCursor : public Cursor {
public:
    PostgresCursor(std::shared_ptr<PostgresProvider> provider, QByteArray cursor,
                   PostgresProvider::Result first);
    ~PostgresCursor() override;
    PostgresCursor(const PostgresCursor&) = delete;
    PostgresCursor& operator=(const PostgresCursor&) = delete;

    int columnCount() const override { return int(columns_.size()); }
    bool fetch(ValueTable& into) override;
    QList<FieldDefinition> fields() const override;
    bool fieldsKnownBeforeRows() const override { return true; }
    qint64 countInSameRead() override;
    // What countInSameRead asks the provider to count (a query read through a server cursor).
    void setCountQuery(PostgresProvider::CountQuery query) { countQuery_ = std::move(query); }

    // How psqlODBC describes a column of type `oid` with type modifier `modifier` (-1: none).
    static OdbcTypeMap::Column describe(unsigned oid, int modifier);

private:
    struct Column {
        FieldDefinition field;
        OdbcTypeMap::ValueKind kind;
        bool money = false; // read as a real without its currency signs
    };

    void finish();
    void appendValue(ValueTable& into, const Column& column, const char* text, int length);

    std::shared_ptr<PostgresProvider> provider_;
    QByteArray cursor_;
    PostgresProvider::Result result_;
    std::vector<Column> columns_;
    int rows_ = 0;      // in result_
    qint64 before_ = 0; // rows of the batches before result_
    int row_ = 0;       // the next of result_
    bool more_ = false; // the server cursor may have rows after result_
    bool open_ = true;  // the command has not ended
    QByteArray bytes_;  // a byte string being decoded
    PostgresProvider::CountQuery countQuery_;
};

} // namespace CorvaneVorlan
