// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "data/DataProvider.h"
#include "data/SqliteCursor.h"

#include <QByteArray>
#include <QSet>
#include <memory>

struct sqlite3;

namespace CorvaneVorlan {

// The embedded default data source: one SQLite database file.
class SqliteProvider : public DataProvider {
public:
    // Opens an existing database file for reading and writing (read-only when the file is
    // write-protected), or with `readOnly` (ADO's Mode=Read) for reading alone. A missing file
    // is never created: a data source that names no database is a mistake to report, not an
    // empty database to hand out. The name is always taken as a path, never as a SQLite URI.
    // Only a regular file (or a link to one) is opened: a FIFO, a device or a folder is refused
    // at once, without waiting. Throws AutomationError(DataSourceError) naming the file when it
    // is missing, no regular file or not a SQLite database.
    static std::shared_ptr<SqliteProvider> open(const QString& file, bool readOnly = false);

    // Runs one SQL statement; text after it other than blanks and comments is refused, so
    // nothing in a command runs unseen. A read-only database refuses every statement that could
    // write (to it, to another file, or to its settings), before it runs.
    std::unique_ptr<Cursor> execute(const QString& command,
                                    const QVariantList& values = {}) override;

private:
    SqliteProvider(std::shared_ptr<sqlite3> db, bool readOnly)
        : db_(std::move(db)), readOnly_(readOnly) {}

    // Shared with the cursors, so the database stays open while a record set reads from it.
    std::shared_ptr<sqlite3> db_;
    bool readOnly_;
    // The functions that give the same result for the same arguments in every statement
    // (sameInEveryRun), lower-cased; read from the connection at its first query.
    QSet<QByteArray> stableFunctions_;
    bool stableFunctionsRead_ = false;
    std::shared_ptr<SqliteCursor::ConnectionUse> use_ =
        std::make_shared<SqliteCursor::ConnectionUse>();
};

} // namespace CorvaneVorlan
