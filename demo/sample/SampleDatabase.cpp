// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "SampleDatabase.h"

#include <QFile>
#include <QSet>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// The database is built by running a script over a fresh SQLite file, and later queried read-only
// for picture names. Each public method opens its own connection, held in a unique_ptr so that it
// closes when an exception leaves the scope. Failures of SQLite, of a file or of a name check pass
// through here as a runtime_error whose text starts with the file concerned.
[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

Database openDatabase(const QString& dbFile, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(dbFile.toUtf8().constData(), &db, flags, nullptr);
    // sqlite3_open_v2 can hand back a handle even when it fails, so ownership is taken before rc
    // is checked; otherwise the throw would leak it.
    Database owned(db, &sqlite3_close);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("%1: %2").arg(dbFile, QString::fromUtf8(sqlite3_errstr(rc))));
    return owned;
}

QByteArray readScript(const QString& sqlFile) {
    QFile file(sqlFile);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: %2").arg(sqlFile, file.errorString()));
    return file.readAll();
}

void runScript(sqlite3* db, const QByteArray& script, const QString& sqlFile) {
    char* error = nullptr;
    // The newline ends a trailing -- comment that would otherwise swallow COMMIT, and the
    // semicolon ends a last statement left open. A script with its own BEGIN fails, since SQLite
    // does not nest transactions.
    const QByteArray transaction = "BEGIN;\n" + script + "\n;COMMIT;";
    if (sqlite3_exec(db, transaction.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        fail(QStringLiteral("%1: %2").arg(sqlFile, message));
    }
}

bool isPlainFileName(const QString& name) {
    return !name.contains(u'/') && !name.contains(u'\\') && name != "."_L1 && name != ".."_L1;
}

} // namespace

void SampleDatabase::create(const QString& sqlFile, const QString& dbFile) {
    // Read first, so that an unreadable script leaves the old database in place.
    const QByteArray script = readScript(sqlFile);
    if (QFile::exists(dbFile) && !QFile::remove(dbFile))
        fail(QStringLiteral("%1: cannot replace the old file").arg(dbFile));
    try {
        Database db = openDatabase(dbFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        runScript(db.get(), script, sqlFile);
    } catch (...) {
        // db is local to the try block, so its connection is already closed here; Windows would
        // refuse to delete an open file.
        QFile::remove(dbFile);
        throw;
    }
}

QList<SampleDatabase::Picture> SampleDatabase::pictures(const QString& dbFile,
                                                        const QString& column) {
    const Database db = openDatabase(dbFile, SQLITE_OPEN_READONLY);
    // `column` is one of the demo's own column names, never outside input.
    const QByteArray sql = QStringLiteral("SELECT %1, SerialNo, Name FROM Test ORDER BY SerialNo")
                               .arg(column)
                               .toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
        fail(QStringLiteral("%1: %2").arg(dbFile, QString::fromUtf8(sqlite3_errmsg(db.get()))));
    // Declared after db and so destroyed before it: sqlite3_close refuses a connection that still
    // has unfinalized statements.
    const Statement statement(raw, &sqlite3_finalize);

    QList<Picture> result;
    QSet<QString> seen;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto text = [raw](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, i)));
        };
        const QString fileName = text(0).trimmed();
        // A NULL reads as an empty string. Rows 1 'a.jpg ', 2 NULL and 3 'a.jpg' give one Picture,
        // with serialNo 1.
        if (fileName.isEmpty() || seen.contains(fileName))
            continue;
        if (!isPlainFileName(fileName))
            fail(QStringLiteral("%1: %2 '%3' is not a plain file name")
                     .arg(dbFile, column, fileName));
        seen.insert(fileName);
        result.append({fileName, sqlite3_column_int64(raw, 1), text(2)});
    }
    // The loop also ends on an error, which must not pass for a shorter list.
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("%1: %2").arg(dbFile, QString::fromUtf8(sqlite3_errmsg(db.get()))));
    return result;
}

} // namespace CorvaneVorlan
