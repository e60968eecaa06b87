// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/Connection.h"

#include "ErrorOf.h"
#include "FifoWatch.h"
#include "TestDatabase.h"
#include "TestServer.h"
#include "automation/AutomationError.h"
#include "automation/Variant.h"
#include "data/Cursor.h"
#include "data/Recordset.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Checks how a connection opens, runs statements and binds values, on scratch SQLite files and,
// for bound values, on test servers too. Expected failures go through errorOf, which takes the
// error number and the failing call and gives back the message, so that a test can also check what
// the text names. The parameterised suites run one test body over rows of data, and a row's name
// becomes part of the test's name. Tests share no database file: each makes its own, and one that
// must show a statement did not run reads the table or the file again afterwards.
struct OpenFailureRow {
    const char* name;
    QString text; // "%1" stands for a scratch folder
    int number;
    QString named; // the message names this ("%1" as above)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type; without it a failure would print the row's raw bytes.
void PrintTo(const OpenFailureRow& row, std::ostream* os) {
    *os << row.name;
}

class ConnectionOpenFailure : public ::testing::TestWithParam<OpenFailureRow> {};

TEST_P(ConnectionOpenFailure, RaisesAnErrorNamingTheCause) {
    QTemporaryDir dir;
    // An existing regular file whose bytes are not SQLite's header: the "NotADatabase" row needs
    // it to get past the checks for a missing file or a folder.
    QFile junk(dir.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    // The text is taken by value because replace() changes its string in place, and the parameter
    // row is const. "%1/junk.db" becomes the folder's path followed by "/junk.db"; a text without
    // "%1" comes back unchanged.
    const auto inDir = [&](QString text) { return text.replace("%1", dir.path()); };
    const QString message =
        errorOf(GetParam().number, [&] { Connection::open(inDir(GetParam().text)); });
    // The same substitution is made in the expected name, since the folder's path is known only at
    // run time.
    EXPECT_TRUE(message.contains(inDir(GetParam().named))) << message.toStdString();
}

// The two error numbers mark two stages: ProviderError when no usable provider can be chosen from
// the text, DataSourceError when there is one but its source cannot be opened. The names given by
// the last argument must be unique and hold only letters, digits and underscores, or GoogleTest
// rejects them.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConnectionOpenFailure,
    ::testing::Values(OpenFailureRow{"UnknownProvider",
                                     "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/a.mdb",
                                     AutomationError::ProviderError, "Microsoft.Jet.OLEDB.4.0"},
                      OpenFailureRow{"NeitherProviderNorDataSource", "Persist Security Info=False",
                                     AutomationError::ProviderError, "no provider"},
                      // ADO's default provider is ODBC's, which takes "Data Source" as a DSN.
                      OpenFailureRow{"NoProviderIsOdbc", "Data Source=%1/a.db",
                                     AutomationError::DataSourceError, "%1/a.db"},
                      OpenFailureRow{"MissingFile", "Provider=SQLite;Data Source=%1/missing.db",
                                     AutomationError::DataSourceError, "%1/missing.db"},
                      OpenFailureRow{"NotADatabase", "Provider=SQLite;Data Source=%1/junk.db",
                                     AutomationError::DataSourceError, "%1/junk.db"},
                      OpenFailureRow{"Folder", "Provider=SQLite;Data Source=%1",
                                     AutomationError::DataSourceError, "%1"},
                      OpenFailureRow{"NoDataSource", "Provider=SQLite;",
                                     AutomationError::DataSourceError, "no database file"},
                      OpenFailureRow{"MemoryIsNotAnEmptyDatabase",
                                     "Provider=SQLite;Data Source=:memory:",
                                     AutomationError::DataSourceError, ":memory:"}),
    [](const auto& info) { return std::string(info.param.name); });

// A FIFO would keep SQLite's open() (or its first read) waiting for a writer for good, and a
// device or a folder is no database file: each is refused at once, whatever the mode.
TEST(Connection, OnlyARegularFileIsOpenedAsADatabase) {
    QTemporaryDir dir;
    const FifoWatch fifo(dir.filePath("fifo.db"));
    // Without a FIFO at that path the loop would meet a missing file, and the last check would
    // prove nothing.
    ASSERT_TRUE(fifo.created());
    // Three paths in two modes make six attempts. The empty mode leaves the connection text as it
    // is, so the default access is covered as well as reading only.
    for (const QString& path : {dir.filePath("fifo.db"), QStringLiteral("/dev/zero"), dir.path()})
        for (const char* mode : {"", ";Mode=Read"}) {
            const QString message = errorOf(AutomationError::DataSourceError, [&] {
                Connection::open("Provider=SQLite;Data Source=" + path + mode);
            });
            EXPECT_TRUE(message.contains("not a regular file") && message.contains(path))
                << message.toStdString();
        }
    // Asked once after the loop, so it covers the attempts in both modes.
    EXPECT_FALSE(fifo.released()) << "the FIFO was waited on";
}

TEST(Connection, AMissingFileIsNotCreated) {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing.db");
    // SQLite's plain open creates a file that is not there, so the exception alone is not enough:
    // the next check shows that nothing was left on the disk.
    EXPECT_THROW(Connection::open("Provider=SQLite;Data Source=" + path), AutomationError);
    EXPECT_FALSE(QFile::exists(path));
}

class ConnectionOnDatabase : public ::testing::Test {
protected:
    // Declared before the connection, whose initializer reads its connection text; members are
    // also destroyed in reverse order, so the connection is released first.
    TestDatabase db{"CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1), (2);"};
    std::shared_ptr<Connection> connection = Connection::open(db.connectionText());
};

TEST_F(ConnectionOnDatabase, ExecuteGivesAForwardOnlyReadOnlySet) {
    auto rs = connection->Execute("SELECT a FROM t ORDER BY a");
    EXPECT_EQ(rs->CursorType(), adOpenForwardOnly);
    EXPECT_EQ(rs->LockType(), adLockReadOnly);
    EXPECT_TRUE(rs->isConnected());
    // Compares shared pointers: the set refers to this very connection, not to another one opened
    // from the same text.
    EXPECT_EQ(rs->ActiveConnection(), connection);
    // The set stands on its first row at once, without a MoveNext().
    EXPECT_EQ(rs->value(0), QVariant(1));
}

TEST_F(ConnectionOnDatabase, ACommandWithoutRowsRunsAndGivesAClosedSet) {
    auto rs = connection->Execute("INSERT INTO t VALUES (3)");
    EXPECT_EQ(rs->State(), adStateClosed);
    // The closed set says nothing of the effect, so the table is counted through a second set: two
    // rows from the fixture and the one inserted make 3.
    EXPECT_EQ(Recordset::open(connection, "SELECT a FROM t", adOpenStatic)->RecordCount(), 3);
}

TEST_F(ConnectionOnDatabase, SqlErrorsCarrySqlitesMessage) {
    const QString message =
        errorOf(adErrCommand, [&] { connection->Execute("SELECT absent FROM t"); });
    EXPECT_TRUE(message.contains("no such column: absent")) << message.toStdString();
}

TEST_F(ConnectionOnDatabase, ASecondStatementIsRefusedAndNotRun) {
    // The message is not looked at here; errorOf still checks the number.
    errorOf(adErrCommand, [&] { connection->Execute("SELECT a FROM t; DELETE FROM t"); });
    // Still 2 rows, so the DELETE did not run. The trailing comment in this statement shows the
    // other side of the rule: text after a statement is accepted when it is no second statement.
    EXPECT_EQ(
        Recordset::open(connection, "SELECT a FROM t -- all rows", adOpenStatic)->RecordCount(), 2);
}

TEST_F(ConnectionOnDatabase, AClosedConnectionRunsNothingButItsSetsKeepTheirRows) {
    // Both sets must be opened before Close(), one of each kind, since they are what has to
    // outlive it.
    auto forward = connection->Execute("SELECT a FROM t ORDER BY a");
    auto fixed = Recordset::open(connection, "SELECT a FROM t ORDER BY a", adOpenStatic);
    connection->Close();
    EXPECT_EQ(connection->State(), adStateClosed);
    errorOf(adErrObjectClosed, [&] { connection->Execute("SELECT a FROM t"); });
    EXPECT_FALSE(fixed->isConnected());
    EXPECT_EQ(fixed->ActiveConnection(), nullptr);
    // Requery() has to run the statement again, which needs the connection the set has lost;
    // reading the rows it holds does not.
    errorOf(adErrIllegalOperation, [&] { fixed->Requery(); });
    // The forward-only set had not yet moved to its second row when the connection closed, so
    // reading 2 here shows that the remaining rows were still available.
    forward->MoveNext();
    EXPECT_EQ(forward->value(0), QVariant(2));
}

TEST_F(ConnectionOnDatabase, HostsReachItThroughTheDispatchInterface) {
    EXPECT_EQ(connection->get("ConnectionString").toString(), db.connectionText());
    // The call gives a variant that holds an object, which has to be unpacked and cast; the
    // assertion after it stops the test before a null pointer is used.
    const auto rs = std::dynamic_pointer_cast<Recordset>(
        Variant::toObject(connection->call("Execute", {"SELECT a FROM t ORDER BY a"})));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->value(0), QVariant(1));
    connection->call("Close");
    EXPECT_EQ(connection->get("State"), QVariant(adStateClosed));
}

// What a host created by class name does: Open on a closed connection, the user name and
// password given apart; the password never shows, and a second Open is refused.
TEST_F(ConnectionOnDatabase, AClosedConnectionOpensThroughTheDispatchInterface) {
    const auto created = Connection::createClosed();
    EXPECT_EQ(created->get("State"), QVariant(adStateClosed));
    // The password holds a closing brace and a semicolon, both of which have a meaning in a
    // connection string: it must be taken as one value and not split.
    created->call("Open", {db.connectionText(), "report", "s}e;cret"});
    EXPECT_EQ(created->State(), adStateOpen);
    // The user name is added in braces, and the password becomes four asterisks whatever its
    // length.
    EXPECT_EQ(created->ConnectionString(), db.connectionText() + ";User ID={report};Password=****");
    EXPECT_EQ(Recordset::open(created, "SELECT a FROM t", adOpenStatic)->RecordCount(), 2);
    errorOf(adErrObjectOpen, [&] { created->call("Open", {db.connectionText()}); });
}

// A "%1" in the statement stands for the path of a second file, which must not exist after the
// test.
struct ReadOnlyRow {
    const char* name;
    const char* statement;
};

class ReadOnlyConnection : public ::testing::TestWithParam<ReadOnlyRow> {};

// Mode=Read (and a caller that asks for reading only) refuses every statement that writes,
// before it runs: the database file keeps its bytes and no other file appears.
TEST_P(ReadOnlyConnection, RefusesWritingAndLeavesTheFileAsItWas) {
    TestDatabase db{"CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1), (2);"};
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath("copy.db");
    const QString statement = QString::fromUtf8(GetParam().statement).replace("%1", copy);
    QFile file(db.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read before a connection touches the file, and read again only after the loop's connections
    // have gone out of scope.
    const QByteArray before = file.readAll();
    file.close();
    // The openings are wrapped in functions so that each runs in its own turn of the loop. The
    // first asks for reading only in the connection text, the second through the argument; both
    // must refuse alike.
    for (const auto& open : std::initializer_list<std::function<std::shared_ptr<Connection>()>>{
             [&] { return Connection::open(db.connectionText() + ";Mode=Read"); },
             [&] { return Connection::open(db.connectionText(), Connection::Access::ReadOnly); }}) {
        const auto connection = open();
        const QString message = errorOf(adErrCommand, [&] { connection->Execute(statement); });
        EXPECT_FALSE(message.isEmpty());
        // Reading still works after the refusal, and both rows are there.
        EXPECT_EQ(Recordset::open(connection, "SELECT a FROM t", adOpenStatic)->RecordCount(), 2);
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // VACUUM INTO and ATTACH aim at another file, so comparing the database's bytes would not
    // reveal them; this check does.
    EXPECT_FALSE(QFile::exists(copy));
}

INSTANTIATE_TEST_SUITE_P(Statements, ReadOnlyConnection,
                         ::testing::Values(ReadOnlyRow{"DeleteReturning",
                                                       "DELETE FROM t RETURNING *"},
                                           ReadOnlyRow{"Insert", "INSERT INTO t VALUES (3)"},
                                           ReadOnlyRow{"Update", "UPDATE t SET a = 0"},
                                           ReadOnlyRow{"JournalMode", "PRAGMA journal_mode=WAL"},
                                           ReadOnlyRow{"Create", "CREATE TABLE u (b)"},
                                           ReadOnlyRow{"Drop", "DROP TABLE t"},
                                           ReadOnlyRow{"VacuumInto", "VACUUM INTO '%1'"},
                                           ReadOnlyRow{"Attach", "ATTACH '%1' AS other"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bound values reach each provider as what their type says they are, so that the server
// compares and computes with them as with its own values of that type: SQLite, PostgreSQL
// through ODBC and through libpq, and MariaDB through ODBC. Each server's "types" row 1 and the
// "orders" table hold the values compared; SQLite gets a table of the same values.
enum class Source { Sqlite, PostgreSql, PostgreSqlLibpq, MariaDb };

// One expected value serves all four sources, so the test compares it in a form that does not
// depend on the exact number type a provider returns.
struct BoundRow {
    const char* name;
    QString sql;
    QVariant value;    // bound to every "?" of the statement
    QVariant expected; // the first value of the first row (a QDate: compared as a date)
    // The statement on PostgreSQL where it differs: psqlODBC sends no parameter types, and the
    // server takes one from its context (in "? - 1" an integer, too small for a BIGINT).
    QString postgresSql = {};
};

void PrintTo(const BoundRow& row, std::ostream* os) {
    *os << row.name;
}

// EXPECT_TRUE is used because the ASSERT macros return without a value, which a function returning
// a QString cannot do. If the file cannot be opened the test is marked as failed and the script is
// empty.
QString sameReportScript() {
    QFile script(qEnvironmentVariable("CV_TEST_DATA") + "/odbc/same_report.sql");
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    return QString::fromUtf8(script.readAll());
}

class BoundValueTypes : public ::testing::TestWithParam<std::tuple<Source, BoundRow>> {
protected:
    // The file matters only for SQLite; the servers are reached through their own connection
    // texts, by provider for libpq and by driver for the two ODBC sources.
    static std::shared_ptr<Connection> open(Source source, const TestDatabase& file) {
        if (source == Source::Sqlite)
            return Connection::open(file.connectionText());
        if (source == Source::PostgreSqlLibpq)
            return Connection::open(TestServer(TestServer::PostgreSql).providerText());
        return Connection::open(
            TestServer(source == Source::PostgreSql ? TestServer::PostgreSql : TestServer::MariaDb)
                .driverText());
    }
};

TEST_P(BoundValueTypes, AreBoundAsTheirType) {
    const auto& [source, row] = GetParam();
    // Row 1 holds the values to be matched and row 2 only Nulls beside its id. SQLite keeps the
    // dates and times here as texts, so a bound value finds its row only if it is written the same
    // way, down to the three decimals of the moment.
    const TestDatabase file(
        "CREATE TABLE types (id INTEGER, flag BOOLEAN, vary VARCHAR(20), day DATE, clock TIME, "
        "moment DATETIME, bytes BLOB);"
        "INSERT INTO types VALUES (1, 1, 'Grüße 😀', '2024-02-29', '13:45:30', "
        "'2024-02-29 13:45:30.250', X'00FF10'), (2, NULL, NULL, NULL, NULL, NULL, NULL);");
    file.run(sameReportScript().toUtf8().constData());
    const auto connection = open(source, file);
    // The PostgreSQL wording, where a row has one, is used for both ways of reaching that server;
    // an empty one means the common statement fits.
    const QString sql = (source == Source::PostgreSql || source == Source::PostgreSqlLibpq) &&
                                !row.postgresSql.isEmpty()
                            ? row.postgresSql
                            : row.sql;
    // One copy of the value for each question mark. The count does not parse SQL, so a question
    // mark inside a literal would be counted too.
    const QVariantList values(sql.count(u'?'), row.value);
    std::shared_ptr<Recordset> rs;
    // Caught so that the failure shows the provider's message; FAIL() leaves the test, so the set
    // is not used unassigned below.
    try {
        rs = Recordset::openForwardOnly(connection->openCursor(sql, values));
    } catch (const AutomationError& e) {
        FAIL() << e.message().toStdString();
    }
    // For a statement that looks for a row by the bound value, a value sent as the wrong type
    // shows up here, as no match.
    ASSERT_FALSE(rs->Eof()) << "no rows";
    const QVariant value = rs->value(0);
    // Null is tested first, since its text would equal that of an empty string. Dates are compared
    // as dates, so a value that also carries a time passes. The rest are compared as texts: 42
    // matches whether it comes back as 32 or 64 bits.
    if (row.expected.isNull())
        EXPECT_TRUE(Variant::isNull(value)) << value.toString().toStdString();
    else if (row.expected.typeId() == QMetaType::QDate)
        EXPECT_EQ(value.toDate(), row.expected.toDate()) << value.toString().toStdString();
    else
        EXPECT_EQ(value.toString(), row.expected.toString()) << value.typeName();
}

// Without a time zone argument the value is in local time, and its date and time are bound as
// written.
QDateTime local(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// The array is indexed by the enum's value, so its order must follow that of Source and a new
// source needs a name here. The first row on SQLite gives "Sqlite_Int".
std::string boundRowName(const ::testing::TestParamInfo<BoundValueTypes::ParamType>& info) {
    static const char* const sources[] = {"Sqlite", "PostgreSql", "PostgreSqlLibpq", "MariaDb"};
    return std::string(sources[int(std::get<0>(info.param))]) + "_" + std::get<1>(info.param).name;
}

// Every source is combined with every row. The "LongLong" value is 2^53 + 1, which a double cannot
// hold: rounded to 9007199254740992 on the way, it would give ...991 and not the expected ...992.
// The byte array's length is given because its first byte is NUL. In the COALESCE rows the bound
// value must arrive as Null for the fallback to be taken: 7 + 1 gives 8.
INSTANTIATE_TEST_SUITE_P(
    Values, BoundValueTypes,
    ::testing::Combine(
        ::testing::Values(Source::Sqlite, Source::PostgreSql, Source::PostgreSqlLibpq,
                          Source::MariaDb),
        ::testing::Values(
            BoundRow{"Int", "SELECT ? + 1", 41, 42},
            BoundRow{"LongLong", "SELECT ? - 1", qlonglong(9007199254740993), "9007199254740992",
                     "SELECT CAST(? AS BIGINT) - 1"},
            BoundRow{"UnsignedLongLong", "SELECT ? + 1", qulonglong(5), 6},
            BoundRow{"Double", "SELECT ? * 2", 1.25, 2.5},
            BoundRow{"Bool", "SELECT id FROM types WHERE flag = ?", true, 1},
            BoundRow{"Text", "SELECT id FROM types WHERE vary = ?", QString::fromUtf8("Grüße 😀"),
                     1},
            BoundRow{"DateWithDateColumn", "SELECT id FROM types WHERE day = ?", QDate(2024, 2, 29),
                     1},
            BoundRow{"TimeWithTimeColumn", "SELECT id FROM types WHERE clock = ?",
                     QTime(13, 45, 30), 1},
            BoundRow{"DateTimeWithMilliseconds", "SELECT id FROM types WHERE moment = ?",
                     local(2024, 2, 29, 13, 45, 30, 250), 1},
            BoundRow{"DateTimeInWholeSeconds", "SELECT id FROM orders WHERE shipped = ?",
                     local(2024, 3, 1, 17, 5, 9), 2},
            BoundRow{"BytesWithBinaryColumn", "SELECT id FROM types WHERE bytes = ?",
                     QByteArray("\x00\xff\x10", 3), 1},
            BoundRow{"NullOfInt", "SELECT ? + 1", QVariant(QMetaType::fromType<int>()), QVariant()},
            BoundRow{"NullOfIntIsAnInt", "SELECT COALESCE(?, 7) + 1",
                     QVariant(QMetaType::fromType<int>()), 8},
            BoundRow{"NullOfDateIsADate", "SELECT COALESCE(?, day) FROM types WHERE id = 1",
                     QVariant(QMetaType::fromType<QDate>()), QDate(2024, 2, 29)},
            BoundRow{"InvalidDateIsNull", "SELECT COALESCE(?, day) FROM types WHERE id = 1",
                     QDate(), QDate(2024, 2, 29)},
            BoundRow{"NullTextIsNull", "SELECT COALESCE(?, vary) FROM types WHERE id = 1",
                     QString(), QString::fromUtf8("Grüße 😀")},
            BoundRow{"UntypedNull",
                     "SELECT id FROM types WHERE id = 2 AND day IS NULL AND "
                     "COALESCE(?, 1) = 1",
                     QVariant(), 2})),
    boundRowName);

} // namespace
} // namespace CorvaneVorlan
