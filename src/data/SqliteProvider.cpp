// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/SqliteProvider.h"

#include "automation/AutomationError.h"
#include "data/AdoTypes.h"
#include "data/SqliteCursor.h"
#include "platform/RegularFile.h"

#include <QDateTime>
#include <QDir>
#include <fcntl.h>
#include <limits>
#include <sqlite3.h>
#include <unistd.h>

namespace CorvaneVorlan {

using namespace Qt::StringLiterals;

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

namespace {

// Binds `values` by position; SQLite copies texts and blobs (SQLITE_TRANSIENT). Dates and times
// as the texts SqliteDate reads, in the form SQLite's date and time functions write
// ("2024-02-29 13:45:30", with ".250" only for a time with milliseconds), so that they equal
// such texts in a table. SQLite's Null has no type.
void bindValues(sqlite3* db, sqlite3_stmt* statement, const QVariantList& values) {
    const int count = sqlite3_bind_parameter_count(statement);
    if (count != values.size())
        throw AutomationError(adErrCommand,
                              QStringLiteral("The statement has %1 placeholders; %2 values were "
                                             "given")
                                  .arg(count)
                                  .arg(values.size()));
    for (int i = 0; i < count; ++i) {
        const QVariant& v = values[i];
        int rc = SQLITE_OK;
        QByteArray text;
        bool asText = true;
        switch (isNullValue(v) ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(statement, i + 1);
            asText = false;
            break;
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            // Past SQLite's integers: the digits, which SQLite takes as a real where it computes.
            if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max())) {
                text = v.toString().toUtf8();
                break;
            }
            [[fallthrough]];
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(statement, i + 1, v.toLongLong());
            asText = false;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(statement, i + 1, v.toDouble());
            asText = false;
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            rc = sqlite3_bind_blob64(statement, i + 1, bytes.constData(),
                                     sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            asText = false;
            break;
        }
        case QMetaType::QDate:
            text = v.toDate().toString(Qt::ISODate).toUtf8();
            break;
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            text = t.toString(t.msec() ? u"HH:mm:ss.zzz"_s : u"HH:mm:ss"_s).toUtf8();
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime local = v.toDateTime().toLocalTime();
            text = local
                       .toString(local.time().msec() ? u"yyyy-MM-dd HH:mm:ss.zzz"_s
                                                     : u"yyyy-MM-dd HH:mm:ss"_s)
                       .toUtf8();
            break;
        }
        default:
            text = v.toString().toUtf8();
            break;
        }
        if (asText)
            rc = sqlite3_bind_text64(statement, i + 1, text.constData(),
                                     sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (rc != SQLITE_OK)
            throw AutomationError(adErrCommand, QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

// The functions of the connection that give the same result for the same arguments in every
// statement: those SQLite flags deterministic in every form (pragma function_list; flag
// SQLITE_DETERMINISTIC, 0x800), less the date and time functions, which SQLite flags so although
// 'now' differs from one statement to the next. Aggregates are not flagged: a grouping query is
// not counted (nor is it worth counting: its rows are few and counting would run it twice).
QSet<QByteArray> stableFunctions(sqlite3* db) {
    QSet<QByteArray> names;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name FROM pragma_function_list GROUP BY name "
                           "HAVING min(flags & 0x800) = 0x800",
                           -1, &list, nullptr) == SQLITE_OK)
        while (sqlite3_step(list) == SQLITE_ROW)
            names.insert(
                QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(list, 0))).toLower());
    sqlite3_finalize(list);
    for (const char* changing :
         {"date", "time", "datetime", "julianday", "strftime", "unixepoch", "timediff"})
        names.remove(changing);
    return names;
}

// Collects the functions a statement calls while it is prepared (SQLITE_FUNCTION asks the
// authorizer for each), lower-cased.
int collectFunctions(void* functions, int action, const char*, const char* name, const char*,
                     const char*) {
    if (action == SQLITE_FUNCTION && name)
        static_cast<QSet<QByteArray>*>(functions)->insert(QByteArray(name).toLower());
    return SQLITE_OK;
}

// The rows `command` gives with `values`, counted by SQLite; -1 when it cannot count them so
// (a statement that is no query, such as a pragma). The command is the one statement execute
// checked, without its closing semicolon; a line break ends a closing comment.
qint64 countRows(sqlite3* db, const QString& command, const QVariantList& values) {
    QString query = command.trimmed();
    while (query.endsWith(u';'))
        query = query.chopped(1).trimmed();
    const QByteArray sql = "SELECT count(*) FROM (\n" + query.toUtf8() + "\n)";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) !=
            SQLITE_OK ||
        !statement) {
        sqlite3_finalize(statement);
        return -1;
    }
    qint64 count = -1;
    try {
        bindValues(db, statement, values);
        if (sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int64(statement, 0);
    } catch (const AutomationError&) {
    }
    sqlite3_finalize(statement);
    return count;
}

} // namespace

std::unique_ptr<Cursor> SqliteProvider::execute(const QString& command,
                                                const QVariantList& values) {
    const QByteArray sql = command.toUtf8();
    // Declared before the connection is held: a cursor given up on a failure finalizes its
    // statement, which holds the connection itself, once it is let go.
    std::unique_ptr<SqliteCursor> cursor;
    const SqliteCursor::Held held(use_.get());
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (!stableFunctionsRead_) {
        stableFunctions_ = stableFunctions(db_.get());
        stableFunctionsRead_ = true;
    }
    QSet<QByteArray> called;
    sqlite3_set_authorizer(db_.get(), collectFunctions, &called);
    const int prepared =
        sqlite3_prepare_v2(db_.get(), sql.constData(), int(sql.size()), &statement, &tail);
    sqlite3_set_authorizer(db_.get(), nullptr, nullptr);
    if (prepared != SQLITE_OK)
        throw commandError(db_.get());
    cursor = std::make_unique<SqliteCursor>(db_, statement, use_);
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
    bindValues(db_.get(), statement, values);
    // Counting runs the query a second time: only a query whose rows are the same in every run
    // on one snapshot is counted (no random(), no 'now', no other changing function), or a
    // report of `WHERE random() < 0.5` would fail for rows that differ from their count.
    if (sqlite3_stmt_readonly(statement) && called.subtract(stableFunctions_).isEmpty())
        cursor->setCounter([db = db_, use = use_, command, values]() {
            const SqliteCursor::Held counting(use.get());
            return countRows(db.get(), command, values);
        });
    return cursor;
}

} // namespace CorvaneVorlan
