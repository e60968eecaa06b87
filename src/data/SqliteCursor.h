// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/Cursor.h"
#include "data/SqliteTypeMap.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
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
    // What the users of one connection share. SQLite is opened without locking of its own (a
    // connection is used by one thread at a time), but a cursor whose rows are counted
    // (countInSameRead) is then read on a thread of its own: while it is, every use of the
    // connection takes `mutex` (Held).
    struct ConnectionUse {
        std::mutex mutex;
        std::atomic<int> readElsewhere{0};
    };
    // Holds the connection for one use while a cursor of it is read on another thread.
    class Held {
    public:
        explicit Held(ConnectionUse* use) {
            if (use && use->readElsewhere.load(std::memory_order_acquire) > 0)
                lock_ = std::unique_lock(use->mutex);
        }

    private:
        std::unique_lock<std::mutex> lock_;
    };

    // Takes ownership of `statement` (which may be null, then there is nothing to read).
    SqliteCursor(std::shared_ptr<sqlite3> db, sqlite3_stmt* statement,
                 std::shared_ptr<ConnectionUse> use = nullptr);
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
    std::shared_ptr<ConnectionUse> use_;
    // Read on another thread: the connection is held across fetches, let go now and then.
    bool readElsewhere_ = false;
    std::unique_lock<std::mutex> held_;
    int fetchesHeld_ = 0;
};

} // namespace CorvaneVorlan
