// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/SqliteCursor.h"

#include "automation/AutomationError.h"
#include "data/SqliteDate.h"
#include "data/ValueTable.h"

#include <algorithm>
#include <optional>
#include <sqlite3.h>

namespace CorvaneVorlan {

namespace {

int typeOfStorage(int storage) {
    switch (storage) {
    case SQLITE_INTEGER:
        return adInteger;
    case SQLITE_FLOAT:
        return adDouble;
    case SQLITE_BLOB:
        return adLongVarBinary;
    default:
        return adVarWChar;
    }
}

// False leaves the table untouched, so the caller goes on to append the value as stored and the
// column still gets exactly one cell.
bool appendDate(ValueTable& into, const std::optional<SqliteDate::WallClock>& date) {
    if (!date)
        return false;
    into.appendDateTime(date->julianDay, date->msecsOfDay);
    return true;
}

} // namespace

SqliteCursor::SqliteCursor(std::shared_ptr<sqlite3> db, sqlite3_stmt* statement,
                           std::shared_ptr<ConnectionUse> use)
    : db_(std::move(db)), statement_(statement), use_(std::move(use)) {
    const int count = statement ? sqlite3_column_count(statement) : 0;
    columns_.reserve(count);
    for (int i = 0; i < count; ++i) {
        const char* declared = sqlite3_column_decltype(statement, i);
        columns_.push_back({QString::fromUtf8(sqlite3_column_name(statement, i)),
                            SqliteTypeMap::declared(declared ? declared : ""),
                            sqlite3_column_table_name(statement, i) != nullptr});
    }
}

SqliteCursor::~SqliteCursor() {
    if (readElsewhere_) {
        if (!held_.owns_lock())
            held_.lock();
        sqlite3_finalize(statement_);
        held_.unlock();
        use_->readElsewhere.fetch_sub(1, std::memory_order_release);
        return;
    }
    const Held held(use_.get());
    sqlite3_finalize(statement_);
}

bool SqliteCursor::fetch(ValueTable& into) {
    if (done_ || !statement_)
        return false;
    std::optional<Held> held;
    if (readElsewhere_) {
        // Others of the connection wait at most for a few hundred rows.
        if (held_.owns_lock() && ++fetchesHeld_ == 256) {
            held_.unlock();
            fetchesHeld_ = 0;
        }
        if (!held_.owns_lock())
            held_.lock();
    } else {
        held.emplace(use_.get());
    }
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_DONE) {
        // Stepping a finished statement would run it again from the start.
        done_ = true;
        return false;
    }
    if (rc != SQLITE_ROW)
        throw AutomationError(adErrCommand, QString::fromUtf8(sqlite3_errmsg(db_.get())));
    stepped_ = true;
    for (int i = 0; i < columnCount(); ++i)
        appendValue(into, i);
    into.endRow();
    return true;
}

// The cell is read through its sqlite3_value: the sqlite3_column_* functions each look the
// column up again and take and leave the connection's mutex (a null one here), which cost more
// than the cell's own work. The value is "unprotected", fit for use while this thread alone uses
// the connection, as it does while it fetches.
void SqliteCursor::appendValue(ValueTable& into, int index) {
    Column& column = columns_[size_t(index)];
    sqlite3_value* value = sqlite3_column_value(statement_, index);
    const int storage = sqlite3_value_type(value);
    if (column.valueType == adEmpty && storage != SQLITE_NULL)
        column.valueType = typeOfStorage(storage);
    const int type = column.declared.type;
    switch (storage) {
    case SQLITE_NULL:
        return into.appendNull();
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_value_int64(value);
        if (type == adDate && appendDate(into, SqliteDate::fromUnixSeconds(v)))
            return;
        if (type == adBoolean)
            return into.appendBoolean(v != 0);
        return into.appendInteger(v);
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_value_double(value);
        if (type == adDate && appendDate(into, SqliteDate::fromJulianDayNumber(v)))
            return;
        if (type == adBoolean)
            return into.appendBoolean(v != 0);
        return into.appendReal(v);
    }
    case SQLITE_TEXT: {
        // The text first, then its size in UTF-8.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int size = sqlite3_value_bytes(value);
        if (type == adDate && appendDate(into, SqliteDate::fromText(text, size)))
            return;
        return into.appendText(text, size);
    }
    default: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        return into.appendBlob(bytes, sqlite3_value_bytes(value));
    }
    }
}

bool SqliteCursor::fieldsKnownBeforeRows() const {
    return std::all_of(columns_.begin(), columns_.end(),
                       [](const Column& c) { return c.declared.type != adEmpty; });
}

// While the statement has a row and is not finished, the connection holds the read transaction
// it began with: a second statement on the connection reads the same snapshot, in WAL mode as
// with a rollback journal (whose shared lock keeps writers out).
qint64 SqliteCursor::countInSameRead() {
    if (!stepped_ || done_ || !counter_ || !use_ || !sqlite3_stmt_busy(statement_))
        return -1;
    const qint64 count = counter_();
    if (count >= 0 && !readElsewhere_) {
        readElsewhere_ = true;
        held_ = std::unique_lock(use_->mutex, std::defer_lock);
        use_->readElsewhere.fetch_add(1, std::memory_order_acq_rel);
    }
    return count;
}

QList<FieldDefinition> SqliteCursor::fields() const {
    QList<FieldDefinition> result;
    result.reserve(columnCount());
    // A column that is undeclared and has shown only Nulls, or no row yet, is reported as text.
    for (const Column& c : columns_)
        result.append(SqliteTypeMap::field(c.name, c.declared, c.fromTable,
                                           c.valueType == adEmpty ? adVarWChar : c.valueType));
    return result;
}

} // namespace CorvaneVorlan
