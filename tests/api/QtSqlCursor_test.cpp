// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Reports of Qt SQL queries (HtmlReport::fromQuery(QSqlQuery&) and fromDatabase, read through
// QtSqlCursor): the same table gives the same bytes through QSQLITE as through the library's own
// SQLite provider, and through QPSQL as through ODBC on the private PostgreSQL server.
#include "api/HtmlReport.h"

#include "../data/TestDatabase.h"
#include "../data/TestServer.h"
#include "FileContents.h"

#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Each comparison here reads the same query by two routes, writes both reports to HTML and
// requires equal bytes, so one route serves as the reference for the other. The SQLite databases
// are built from the script that this function reads from the folder in CV_TEST_DATA, while the
// PostgreSQL and MariaDB sides come from the fixture's servers. The fixture's written() does the
// shared work: it fixes the settings that could differ, writes under one file name, reads the
// bytes and then moves the file aside. Two parameterized suites built on the same fixture check
// bound values by row count, and failing sources by error code and message.
QString sameReportScript() {
    QFile script(qEnvironmentVariable("CV_TEST_DATA") + "/odbc/same_report.sql");
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    return QString::fromUtf8(script.readAll());
}

// A database connection of its own, removed with the test.
class Database {
public:
    // Qt keeps connections in a process-wide list, and adding one under a name already in use
    // replaces the old one. A fresh UUID as the name keeps two Database objects in one test apart.
    explicit Database(const QString& driver)
        : name_(QUuid::createUuid().toString()), db_(QSqlDatabase::addDatabase(driver, name_)) {}
    // Qt wants no QSqlDatabase handle left on a connection when it is removed by name, so the
    // member is first overwritten with an empty one. Queries on this connection must be gone by
    // then too; tests get that by declaring them after the Database, since locals are destroyed in
    // reverse order.
    ~Database() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    // Copies of a QSqlDatabase share one connection, so a copy taken from here must not outlive
    // this object.
    QSqlDatabase& db() { return db_; }

private:
    // Must stay declared before db_: members are initialized in declaration order, and db_ is
    // created with this name.
    QString name_;
    QSqlDatabase db_;
};

// GoogleTest builds a new fixture for each test, so the folder starts empty and both server
// objects are constructed even for tests that use only SQLite.
class QtSqlReport : public ::testing::Test {
protected:
    // The one volume of `report`, kept as `name`, with no date line.
    QByteArray written(HtmlReport report, const QString& name) {
        // The checks in this function are EXPECT, not ASSERT, because GoogleTest's fatal
        // assertions need a function returning void. After a failure it therefore goes on and may
        // return empty bytes.
        EXPECT_TRUE(report.hasRows()) << report.errorString().toStdString();
        // Two reports written at different moments could not be compared byte for byte if the date
        // were in them.
        report.setDateLine(false);
        report.setOutputFolder(dir.path());
        // Both sides of a comparison are written under this same name, so a name that found its
        // way into the page could not make them differ.
        report.setFileName("same");
        report.setRecordsPerPage(100);
        EXPECT_TRUE(report.write()) << report.errorString().toStdString();
        EXPECT_EQ(report.error(), HtmlReport::Error::NoError);
        // One volume: named as given, without a number.
        EXPECT_EQ(report.volumeFiles().value(0), dir.filePath("same.htm"));
        const QByteArray bytes = readAll(dir.filePath("same.htm"));
        EXPECT_FALSE(bytes.isEmpty());
        // Frees "same.htm" for the next call. QFile::rename does not replace an existing file, so
        // each call within a test needs a `name` of its own.
        QFile::rename(dir.filePath("same.htm"), dir.filePath(name));
        return bytes;
    }

    // Returns void so that ASSERT_TRUE can be used. A failed open ends only this helper, and the
    // calling test continues after it.
    void openPostgres(QSqlDatabase& db) {
        db.setHostName("127.0.0.1");
        db.setPort(server.port());
        db.setDatabaseName("cvtest");
        db.setUserName(server.user());
        db.setPassword(server.password());
        ASSERT_TRUE(db.open());
    }

    QTemporaryDir dir;
    TestServer server;
    TestServer mariadb{TestServer::MariaDb};
};

// The ORDER BY is needed for the byte comparison: SQL promises no row order without it, and two
// providers could return the same rows differently arranged.
const QString Orders = "SELECT id, customer, note, amount, price, ordered, shipped, weight, "
                       "slot, paid FROM orders ORDER BY id";

TEST_F(QtSqlReport, QsqliteGivesTheBytesOfTheOwnSqliteProvider) {
    // Declared before the connection, so the connection is closed before this object is destroyed.
    const TestDatabase file(sameReportScript().toUtf8().constData());
    Database sqlite("QSQLITE");
    sqlite.db().setDatabaseName(file.path());
    ASSERT_TRUE(sqlite.db().open());
    const QByteArray own = written(HtmlReport::fromQuery(file.connectionText(), Orders), "own");
    // Equal bytes alone would also pass if both routes showed booleans wrongly in the same way.
    // This pins the reference itself to a boolean shown as True.
    EXPECT_TRUE(own.contains(">True</TD>")) << own.toStdString();
    EXPECT_EQ(written(HtmlReport::fromDatabase(sqlite.db(), Orders), "qt"), own);
    // A query the program ran itself, not forward-only.
    QSqlQuery query(sqlite.db());
    // exec() leaves the query before its first row. Qt's default is a query that can move both
    // ways, so this covers a cursor the report did not set up.
    ASSERT_TRUE(query.exec(Orders));
    EXPECT_EQ(written(HtmlReport::fromQuery(query), "query"), own);
}

TEST_F(QtSqlReport, QpsqlGivesTheBytesOfOdbcOnPostgreSql) {
    Database pg("QPSQL");
    openPostgres(pg.db());
    // psqlODBC sends booleans as texts unless told otherwise; QPSQL gives them typed.
    const QByteArray odbc =
        written(HtmlReport::fromQuery(server.driverText(";BoolsAsChar=0"), Orders), "odbc");
    EXPECT_TRUE(odbc.contains(">True</TD>")) << odbc.toStdString();
    EXPECT_EQ(written(HtmlReport::fromDatabase(pg.db(), Orders), "qpsql"), odbc);
    const QString types = "SELECT small, whole, big, exact, single, dbl, flag, fixed, vary, long, "
                          "day, clock, moment, guid FROM types ORDER BY id";
    // The compiler may evaluate either argument first. That does no harm, because each written()
    // call has renamed its file before the other one begins to write.
    EXPECT_EQ(
        written(HtmlReport::fromDatabase(pg.db(), types), "qpsql-types"),
        written(HtmlReport::fromQuery(server.driverText(";BoolsAsChar=0"), types), "odbc-types"));
}

// 100,000 rows read forward through the server's single-row mode, kept in a file.
TEST_F(QtSqlReport, ManyRowsStreamIntoTheReport) {
    Database pg("QPSQL");
    openPostgres(pg.db());
    // The report is never written here. The row count is asked for straight after the query, so it
    // has to be known without a call to write().
    const HtmlReport report =
        HtmlReport::fromDatabase(pg.db(), "SELECT id, label, half FROM many ORDER BY id");
    ASSERT_TRUE(report.hasRows()) << report.errorString().toStdString();
    EXPECT_EQ(report.rowCount(), 100000);
    EXPECT_EQ(report.fieldNames(), QStringList({"id", "label", "half"}));
}

// One binding case. Either `values` or `named` is filled, and an empty `named` selects positional
// binding; `rows` is the count the bound statement must give.
struct BindRow {
    const char* name;
    const char* driver;
    QString sql;
    QVariantList values;
    QVariantMap named;
    int rows;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BindRow. Without it a failing case would be printed as raw bytes.
void PrintTo(const BindRow& row, std::ostream* os) {
    *os << row.name;
}

class QtSqlBinding : public QtSqlReport, public ::testing::WithParamInterface<BindRow> {};

TEST_P(QtSqlBinding, BindsTheValues) {
    const BindRow& row = GetParam();
    const TestDatabase file(sameReportScript().toUtf8().constData());
    Database db(row.driver);
    // The QString makes this a comparison of text; two plain char pointers would be compared by
    // address.
    if (QString(row.driver) == "QPSQL")
        openPostgres(db.db());
    else {
        db.db().setDatabaseName(file.path());
        ASSERT_TRUE(db.db().open());
    }
    const HtmlReport report = row.named.isEmpty()
                                  ? HtmlReport::fromDatabase(db.db(), row.sql, row.values)
                                  : HtmlReport::fromDatabaseNamed(db.db(), row.sql, row.named);
    ASSERT_TRUE(report.hasRows()) << report.errorString().toStdString();
    EXPECT_EQ(report.rowCount(), row.rows);
    EXPECT_EQ(report.error(), HtmlReport::Error::NoError);
}

// The counts follow from the bound values: with 1 and 5 the open range leaves ids 2, 3 and 4, so 3
// rows, while `id <= 2` leaves 2. Named keys are tried both with the colon (":from") and without
// it ("who"). The date case uses a strict comparison, so an order of 31 January itself does not
// count. GoogleTest builds the test names from the lambda's result, so each name must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Values, QtSqlBinding,
    ::testing::Values(
        BindRow{"SqlitePositional",
                "QSQLITE",
                "SELECT * FROM orders WHERE id > ? AND id < ?",
                {1, 5},
                {},
                3},
        BindRow{"SqliteNamed",
                "QSQLITE",
                "SELECT * FROM orders WHERE customer = :who",
                {},
                {{"who", QString::fromUtf8("Café 日本")}},
                1},
        BindRow{"SqliteNamedWithColon",
                "QSQLITE",
                "SELECT * FROM orders WHERE id >= :from",
                {},
                {{":from", 4}},
                2},
        BindRow{"PostgresPositional", "QPSQL", "SELECT * FROM orders WHERE id <= ?", {2}, {}, 2},
        BindRow{"PostgresNamed",
                "QPSQL",
                "SELECT * FROM orders WHERE ordered > :day",
                {},
                {{"day", QDate(2024, 1, 31)}},
                2}),
    [](const auto& info) { return std::string(info.param.name); });

// The library's own providers bind values too (a connection text's query: SQLite, and ODBC on
// PostgreSQL and MariaDB), with the same rows as Qt SQL's drivers give for them.
TEST_F(QtSqlReport, ConnectionTextQueriesBindValues) {
    const TestDatabase file(sameReportScript().toUtf8().constData());
    Database sqlite("QSQLITE");
    sqlite.db().setDatabaseName(file.path());
    ASSERT_TRUE(sqlite.db().open());
    Database pg("QPSQL");
    openPostgres(pg.db());
    const QString sql = "SELECT * FROM orders WHERE id >= ? AND customer <> ? AND ordered < ? "
                        "ORDER BY id";
    // One integer, one non-ASCII text and one date, so the three placeholders cover different
    // types and the text's encoding as well.
    const QVariantList values{2, QString::fromUtf8("Café 日本"), QDate(2024, 12, 1)};
    const QStringList sources{file.connectionText(), server.driverText(";BoolsAsChar=0"),
                              mariadb.driverText()};
    for (const QString& connection : sources) {
        const HtmlReport report = HtmlReport::fromQuery(connection, sql, values);
        ASSERT_TRUE(report.hasRows()) << report.errorString().toStdString();
        // The conditions work together: `id >= 2` drops order 1, and the customer and date
        // conditions must drop the others.
        EXPECT_EQ(report.rowCount(), 1) << connection.toStdString(); // order 2 only
        // Bound, the values give the bytes they give written into the statement.
        const QString bound = "SELECT * FROM orders WHERE id < ? AND customer <> ? ORDER BY id";
        const QString literal = "SELECT * FROM orders WHERE id < 3 AND customer <> 'Café 日本' "
                                "ORDER BY id";
        // The position in `sources` is part of the file names (bound0, literal0, then bound1 and
        // so on), because all the passes of the loop write into one folder.
        EXPECT_EQ(
            written(HtmlReport::fromQuery(connection, bound, {3, QString::fromUtf8("Café 日本")}),
                    "bound" + QString::number(sources.indexOf(connection))),
            written(HtmlReport::fromQuery(connection, literal),
                    "literal" + QString::number(sources.indexOf(connection))))
            << connection.toStdString();
        // One value for three placeholders is a source error, and the message must name the number
        // the statement has, not the number given.
        const HtmlReport tooFew = HtmlReport::fromQuery(connection, sql, {2});
        EXPECT_EQ(tooFew.error(), HtmlReport::Error::SourceError);
        EXPECT_TRUE(tooFew.errorString().contains("3 placeholders"))
            << tooFew.errorString().toStdString();
    }
    // An empty value list must act like no list at all for a statement without placeholders.
    EXPECT_EQ(written(HtmlReport::fromQuery(file.connectionText(), Orders + "", QVariantList{}),
                      "own-no-values"),
              written(HtmlReport::fromDatabase(sqlite.db(), Orders), "qt-no-values"));
    // Both statements use `?`, although PostgreSQL's own placeholders are written $1, $2. Each
    // route has to translate them and still give the same rows.
    EXPECT_EQ(
        written(HtmlReport::fromQuery(server.driverText(";BoolsAsChar=0"),
                                      "SELECT * FROM orders WHERE id < ? ORDER BY id",
                                      QVariantList{3}),
                "odbc-bound"),
        written(HtmlReport::fromDatabase(pg.db(), "SELECT * FROM orders WHERE id < ? ORDER BY id",
                                         QVariantList{3}),
                "qpsql-bound"));
    // An invalid QVariant is bound as NULL. The statement needs IS, since `note = NULL` is true
    // for no row and the count would be 0. SQLite accepts a placeholder after IS.
    const HtmlReport nulls = HtmlReport::fromQuery(
        file.connectionText(), "SELECT * FROM orders WHERE note IS ?", QVariantList{QVariant()});
    EXPECT_EQ(nulls.rowCount(), 1);
}

// QSQLITE stores a QDateTime in UTC as "2023-06-01T12:00:00.000Z": a date-time, shown at the
// local time it is, by both SQLite doors.
TEST_F(QtSqlReport, UtcDateTimesStoredByQsqliteAreDateTimes) {
    const TestDatabase file("CREATE TABLE t (moment DATETIME);");
    Database sqlite("QSQLITE");
    sqlite.db().setDatabaseName(file.path());
    ASSERT_TRUE(sqlite.db().open());
    // The row is inserted through QSQLITE, not by the script, so that the stored text has the form
    // this driver gives it.
    QSqlQuery insert(sqlite.db());
    ASSERT_TRUE(insert.prepare("INSERT INTO t VALUES (?)"));
    const QDateTime utc(QDate(2023, 6, 1), QTime(12, 0), Qt::UTC);
    insert.addBindValue(utc);
    ASSERT_TRUE(insert.exec());
    const QByteArray own =
        written(HtmlReport::fromQuery(file.connectionText(), "SELECT * FROM t"), "own");
    EXPECT_FALSE(own.contains("2023-06-01T12:00:00.000Z")) << own.toStdString();
    // The expected time is worked out in the zone of the machine running the test. At two hours
    // ahead of UTC, noon becomes 14:00:00, and the check below accepts that or 2:00:00 PM.
    const QDateTime local = utc.toLocalTime();
    EXPECT_TRUE(own.contains(local.time().toString("h:mm:ss AP").toUtf8()) ||
                own.contains(local.time().toString("HH:mm:ss").toUtf8()))
        << own.toStdString();
    EXPECT_EQ(written(HtmlReport::fromDatabase(sqlite.db(), "SELECT * FROM t"), "qt"), own);
}

// One failing source. `make` receives an open database and may spoil it before building the
// report; `said` is a part of the message that must come out.
struct FailureRow {
    const char* name;
    std::function<HtmlReport(QSqlDatabase&)> make;
    const char* said;
};

void PrintTo(const FailureRow& row, std::ostream* os) {
    *os << row.name;
}

class QtSqlFailure : public QtSqlReport, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(QtSqlFailure, GivesNoRowsAndSaysWhy) {
    const TestDatabase file("CREATE TABLE t (a INTEGER);");
    Database sqlite("QSQLITE");
    sqlite.db().setDatabaseName(file.path());
    ASSERT_TRUE(sqlite.db().open());
    HtmlReport report = GetParam().make(sqlite.db());
    EXPECT_FALSE(report.hasRows());
    EXPECT_EQ(report.error(), HtmlReport::Error::SourceError);
    EXPECT_TRUE(report.errorString().contains(GetParam().said))
        << report.errorString().toStdString();
    // Writing a report without a source is refused: the code changes from SourceError to
    // RefusedError, but the text must still carry the first reason.
    EXPECT_FALSE(report.write());
    EXPECT_EQ(report.error(), HtmlReport::Error::RefusedError);
    EXPECT_TRUE(report.errorString().contains(GetParam().said));
}

INSTANTIATE_TEST_SUITE_P(Sources, QtSqlFailure,
                         ::testing::Values(FailureRow{"ClosedDatabase",
                                                      [](QSqlDatabase& db) {
                                                          db.close();
                                                          return HtmlReport::fromDatabase(
                                                              db, "SELECT * FROM t");
                                                      },
                                                      "not open"},
                                           FailureRow{"UnknownTable",
                                                      [](QSqlDatabase& db) {
                                                          return HtmlReport::fromDatabase(
                                                              db, "SELECT * FROM x");
                                                      },
                                                      "no such table"},
                                           FailureRow{"NoRowsStatement",
                                                      [](QSqlDatabase& db) {
                                                          // The query ends with this lambda, while the
                                                          // returned report is still asked for its error and
                                                          // message afterwards.
                                                          QSqlQuery q(db);
                                                          // The table is empty, so the UPDATE succeeds and
                                                          // changes nothing. The failure comes from the
                                                          // missing result set, not from an SQL error.
                                                          q.exec("UPDATE t SET a = 1");
                                                          return HtmlReport::fromQuery(q);
                                                      },
                                                      "gives no rows"},
                                           FailureRow{"QueryNeverRun",
                                                      [](QSqlDatabase& db) {
                                                          QSqlQuery q(db);
                                                          return HtmlReport::fromQuery(q);
                                                      },
                                                      "not been executed"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace CorvaneVorlan
