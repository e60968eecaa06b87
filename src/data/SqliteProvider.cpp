// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/SqliteProvider.h"

#include "automation/AutomationError.h"
#include "data/AdoTypes.h"
#include "data/SqliteCursor.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace cv {

namespace {

AutomationError commandError(sqlite3* db) {
    return AutomationError(adErrCommand, QString::fromUtf8(sqlite3_errmsg(db)));
}

AutomationError cannotOpen(const QString& file, const QString& reason) {
    return AutomationError(
        AutomationError::DataSourceError,
        QStringLiteral("Cannot open the database file \"%1\": %2").arg(file, reason));
}

// True when `sql` holds nothing but blanks and comments.
bool isBlank(sqlite3* db, const char* sql, int size) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, size, &statement, nullptr);
    sqlite3_finalize(statement);
    return rc == SQLITE_OK && !statement;
}

} // namespace

std::shared_ptr<SqliteProvider> SqliteProvider::open(const QString& file, bool readOnly) {
    if (file.trimmed().isEmpty())
        throw AutomationError(AutomationError::DataSourceError,
                              QStringLiteral("The connection text names no database file"));
    // An absolute path never reads as a "file:" URI or as ":memory:" (QFileInfo is not used to
    // make it: it takes names starting with ":" for Qt resources).
    const QByteArray path =
        (file.startsWith(u'/') ? file : QDir::currentPath() + u'/' + file).toUtf8();
    // SQLite opens the file with a plain open(), which waits for good on a FIFO (and a read
    // would wait on one opened for both ends); a device or a folder is no database file either.
    // So the path is first opened here without waiting and looked at. The check and SQLite's
    // own open are two steps: a path swapped in between needs write access to its folder, which
    // could as well change the database itself.
    QString notOpened;
    const int checked = RegularFile::open(QString::fromUtf8(path), O_RDONLY, notOpened);
    if (checked < 0)
        throw cannotOpen(file, notOpened);
    ::close(checked);
    sqlite3* raw = nullptr;
    // Like every object of the library, a connection and the record sets read through it are
    // used by one thread at a time, so SQLite's locking of the connection on every call (a
    // report reads each value with three calls) is left out.
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.constData(), &raw, flags, nullptr);
    std::shared_ptr<sqlite3> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK)
        throw cannotOpen(file, raw ? QString::fromUtf8(sqlite3_errmsg(raw))
                                   : QString::fromUtf8(sqlite3_errstr(rc)));
    // Opening is lazy in SQLite; reading the schema proves the file is a database.
    if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        throw cannotOpen(file, QString::fromUtf8(sqlite3_errmsg(raw)));
    return std::shared_ptr<SqliteProvider>(new SqliteProvider(std::move(db), readOnly));
}

std::unique_ptr<Cursor> SqliteProvider::execute(const QString& command) {
    const QByteArray sql = command.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql.constData(), int(sql.size()), &statement, &tail) !=
        SQLITE_OK)
        throw commandError(db_.get());
    auto cursor = std::make_unique<SqliteCursor>(db_, statement);
    if (!statement)
        throw AutomationError(adErrCommand, QStringLiteral("The command text is empty"));
    if (!isBlank(db_.get(), tail, int(sql.constData() + sql.size() - tail)))
        throw AutomationError(adErrCommand,
                              QStringLiteral("Only one SQL statement can be run at a time"));
    // A read-only file still lets VACUUM INTO write a copy elsewhere and pragmas change the
    // connection: only statements SQLite itself calls read-only may run.
    if (readOnly_ && !sqlite3_stmt_readonly(statement))
        throw AutomationError(adErrCommand,
                              QStringLiteral("The connection is read-only (Mode=Read): the "
                                             "statement would write"));
    return cursor;
}

} // namespace cv
