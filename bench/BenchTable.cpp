// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "BenchTable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace CorvaneVorlan {

namespace {

// Builds the SQLite orders table on first use and hands out its path or connection text. A request
// for the text goes through file(), so it may trigger the build. The build fills a temporary file
// with one prepared insert, and SQLite errors that reach this check become exceptions.
void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void bindText(sqlite3_stmt* insert, int column, const QByteArray& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, since the callers' temporaries are gone before
    // the row is stepped.
    sqlite3_bind_text(insert, column, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void insertRow(sqlite3* db, sqlite3_stmt* insert, int id) {
    static const QDateTime start(QDate(2020, 1, 1), QTime(0, 0));
    sqlite3_bind_int(insert, 1, id);
    // The multiplier shares no factor with 100000, so names repeat only after 100,000 rows; id 13
    // gives 102947 % 100000, "Customer 2947".
    bindText(insert, 2, "Customer " + QByteArray::number(id * 7919 % 100000));
    sqlite3_bind_double(insert, 3, (id % 10000) / 100.0 + 0.25);
    sqlite3_bind_int(insert, 4, id % 100);
    // One minute per id, so id 1440 falls on 2020-01-02 00:00:00.
    bindText(insert, 5, start.addSecs(qint64(id) * 60).toString("yyyy-MM-dd HH:mm:ss").toLatin1());
    bindText(insert, 6,
             "Order " + QByteArray::number(id) + " delivered to warehouse " +
                 QByteArray::number(id % 17));
    check(db, sqlite3_step(insert));
    sqlite3_reset(insert);
}

void build(const QString& path, int rows) {
    sqlite3* db = nullptr;
    check(db, sqlite3_open(path.toUtf8().constData(), &db));
    const auto run = [db](const char* sql) {
        check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
    };
    run("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    run("CREATE TABLE orders (Id INTEGER, Customer VARCHAR(50), Amount DOUBLE,"
        " Quantity INTEGER, Ordered DATETIME, Notes TEXT)");
    // One transaction spans all the inserts; otherwise each row would be committed on its own.
    run("BEGIN");
    sqlite3_stmt* insert = nullptr;
    check(db, sqlite3_prepare_v2(db, "INSERT INTO orders VALUES (?, ?, ?, ?, ?, ?)", -1, &insert,
                                 nullptr));
    for (int id = 1; id <= rows; ++id)
        insertRow(db, insert, id);
    sqlite3_finalize(insert);
    run("COMMIT");
    sqlite3_close(db);
}

} // namespace

QString BenchTable::file(int rows) {
    // The name carries only the row count, so changed columns or values need the old file deleted.
    const QString path =
        QDir(QStringLiteral(CV_BENCH_CACHE_DIR)).filePath(QStringLiteral("orders-%1.db").arg(rows));
    if (QFile::exists(path))
        return path;
    const QString partial = path + QStringLiteral(".part");
    // A leftover table from an interrupted build would make CREATE TABLE fail.
    QFile::remove(partial);
    build(partial, rows);
    if (!QFile::rename(partial, path))
        throw std::runtime_error("cannot rename the benchmark table");
    return path;
}

QString BenchTable::connectionText(int rows) {
    return QStringLiteral("Provider=SQLite;Data Source=") + file(rows);
}

} // namespace CorvaneVorlan
