// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The PostgreSQL provider (libpq) against the private PostgreSQL server, as hosts reach it:
// Connection::open with "Provider=PostgreSQL", record sets, and the ODBC provider's rules for
// logins, commands, read-only connections and time limits.
#include "ErrorOf.h"
#include "TestServer.h"
#include "automation/AutomationError.h"
#include "automation/Variant.h"
#include "data/Connection.h"
#include "data/ConnectionText.h"
#include "data/Cursor.h"
#include "data/OdbcProvider.h"
#include "data/PostgresProvider.h"
#include "data/Recordset.h"
#include "data/ValueTable.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// The fixture gives each test its own `server` object, whose address, user and password go into
// the connection texts; the tests then run statements through Connection, Recordset or
// PostgresProvider. Results are checked twice over where it matters: on the connection under test,
// and through `server.query`, which sees only what was committed. Parameterized classes add tables
// of named rows to this fixture, and expected failures are caught with errorOf and matched by a
// fragment of their message. The tests read ready tables such as `many` (ids 1 to 100000) and
// `guarded` (one row), and drop the tables they create. The tests of placeholder numbering and of
// cutting off a final ORDER BY are pure text functions and need no server.
class PostgresProviderTest : public ::testing::Test {
protected:
    // Each call makes a connection of its own that the test gets no pointer to. A test that needs
    // several statements or record sets on one connection has to call Connection::open itself.
    std::shared_ptr<Recordset> open(const QString& sql, int cursorType = adOpenStatic,
                                    const QString& extra = {}) {
        return Recordset::open(Connection::open(server.providerText(extra)), sql, cursorType);
    }

    // Outlives what a test body opens: the body's local connections and record sets are destroyed
    // before the fixture's members.
    TestServer server;
};

// Every row of `sql` with `values` bound, through `provider`.
ValueTable readAll(DataProvider& provider, const QString& sql, const QVariantList& values = {}) {
    const auto cursor = provider.execute(sql, values);
    // Made from the cursor's column count, so the table matches the rows that fetch adds.
    ValueTable table(cursor->columnCount());
    // Each fetch adds one row and returns false after the last, so the condition does all the
    // work.
    while (cursor->fetch(table)) {
    }
    return table;
}

struct TextRow {
    // Becomes part of the test's name through the generator lambda, so GoogleTest needs it unique
    // and made of letters, digits and underscores only.
    const char* name;
    QString text; // @PORT, @USER and @PWD (braced) are filled in
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const TextRow& row, std::ostream* os) {
    *os << row.name;
}

// WithParamInterface is mixed in rather than TestWithParam, as the fixture already derives from
// ::testing::Test and a second such base would be ambiguous.
class PostgresConnectionText : public PostgresProviderTest,
                               public ::testing::WithParamInterface<TextRow> {};

TEST_P(PostgresConnectionText, ConnectsAndNeverShowsThePassword) {
    // A copy, because the parameters are built before any server object exists: port, user and
    // password can only be filled in here.
    QString text = GetParam().text;
    // The password goes in last, so that nothing inside it can be taken for one of the other
    // markers.
    text.replace("@PORT", QString::number(server.port()))
        .replace("@USER", server.user())
        .replace("@PWD", server.bracedPassword());
    const auto connection = Connection::open(text);
    // Running a query shows that the text led to a working session, beyond merely being accepted.
    EXPECT_EQ(connection->Execute("SELECT 42 AS answer")->value(0).toInt(), 42);
    EXPECT_FALSE(connection->ConnectionString().contains(server.password()));
}

// The same target spelled four ways. In LastValueCounts the first Host is a name under the
// reserved .invalid domain, which never resolves, so the test can only connect if the second Host
// wins. The markers must stay in capitals, since the replacement is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Texts, PostgresConnectionText,
    ::testing::Values(
        TextRow{"OdbcKeywords",
                "Provider=PostgreSQL;Server=127.0.0.1;Port=@PORT;Database=cvtest;Uid=@USER;"
                "Pwd=@PWD"},
        TextRow{"AnyCaseAndBlanks", " provider = postgresql ; SERVER=127.0.0.1;port=@PORT;"
                                    "database=cvtest;uid=@USER;pwd=@PWD;"},
        TextRow{"AdoNames", "Provider=PostgreSQL;Data Source=127.0.0.1;Port=@PORT;Initial "
                            "Catalog=cvtest;User ID=@USER;Password=@PWD;Persist Security "
                            "Info=False;Mode=Read"},
        TextRow{"LastValueCounts", "Provider=PostgreSQL;Host=nowhere.invalid;Host=127.0.0.1;"
                                   "Port=@PORT;Database=cvtest;User=@USER;Pwd=@PWD;"
                                   "SSLMode=disable;Query Timeout=9"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each value is a value of its own to libpq: none can add a setting as a libpq connection text
// or URI would; a keyword that is neither ours nor libpq's is refused before connecting.
TEST_F(PostgresProviderTest, NoValueAddsASetting) {
    // Each row below changes a copy of this text. QString::replace leaves a text alone when it
    // does not find the fragment, so the rows rely on providerText() writing "Database=cvtest" and
    // "Uid=" followed by the user exactly so.
    const QString base = server.providerText();
    struct {
        const char* name;
        QString text;
        const char* said;
    } const rows[] = {
        {"DatabaseAsConnectionText",
         QString(base).replace("Database=cvtest", "Database={dbname=postgres host=127.0.0.1}"),
         "database \"dbname=postgres host=127.0.0.1\" does not exist"},
        {"DatabaseAsUri",
         QString(base).replace("Database=cvtest", "Database=postgresql:///postgres"),
         "database \"postgresql:///postgres\" does not exist"},
        {"UserWithASetting",
         QString(base).replace("Uid=" + server.user(), "Uid={cvtest' dbname='postgres}"),
         "password authentication failed for user \"cvtest' dbname='postgres\""},
        {"OdbcDriverKeyword", base + ";Driver={PostgreSQL Unicode}", "does not know \"Driver\""},
        {"LibpqKeyword", base + ";sslrootcert=/tmp/x", "does not know \"sslrootcert\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString message =
            errorOf(AutomationError::DataSourceError, [&] { Connection::open(row.text); });
        EXPECT_TRUE(message.contains(row.said)) << message.toStdString();
        // Checked for the refused keywords too: their texts carry the real password, and an error
        // that repeated the text whole would show it.
        EXPECT_FALSE(message.contains(server.password())) << message.toStdString();
    }
}

TEST_F(PostgresProviderTest, ConnectionFailuresSayWhyWithoutThePassword) {
    // PasswordInTheMessage uses the password as the database name, so the server's own reason
    // would quote it. Hiding it in the connection text alone is therefore not enough: the reason
    // has to be masked as well. ServerDown counts on nothing listening on port 1.
    struct {
        const char* name;
        QString text;
        const char* said;
    } const rows[] = {
        {"WrongPassword",
         QString(server.providerText()).replace(server.bracedPassword(), "{wrong;pw}"),
         "password authentication failed"},
        {"ServerDown", QString(server.providerText()).replace(QString::number(server.port()), "1"),
         "Connection refused"},
        {"PasswordInTheMessage",
         QString(server.providerText())
             .replace("Database=cvtest", "Database=" + server.bracedPassword()),
         "does not exist"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString message =
            errorOf(AutomationError::DataSourceError, [&] { Connection::open(row.text); });
        EXPECT_TRUE(message.startsWith("Cannot connect to \"")) << message.toStdString();
        EXPECT_TRUE(message.contains(row.said)) << message.toStdString();
        // The closing quote must follow the stars directly. A mask that ended at the semicolon
        // inside "{wrong;pw}" would leave "pw}" between them and fail here.
        EXPECT_TRUE(message.contains("=****\"")) << message.toStdString();
        EXPECT_FALSE(message.contains(server.password())) << message.toStdString();
        EXPECT_FALSE(message.contains("wrong;pw")) << message.toStdString();
    }
}

struct ErrorRow {
    const char* name;
    QString sql;
    const char* said; // in the message: the server's reason and its SQLSTATE
};

void PrintTo(const ErrorRow& row, std::ostream* os) {
    *os << row.name;
}

class PostgresCommandError : public PostgresProviderTest,
                             public ::testing::WithParamInterface<ErrorRow> {};

TEST_P(PostgresCommandError, CarriesTheServersMessageAndRunsNothing) {
    // A static record set loads its rows while a forward-only one streams them, so the error has
    // to come out of open on both paths.
    for (const int cursorType : {adOpenStatic, adOpenForwardOnly}) {
        const QString message = errorOf(adErrCommand, [&] { open(GetParam().sql, cursorType); });
        EXPECT_TRUE(message.contains(GetParam().said)) << message.toStdString();
    }
    // to_regclass gives null for a relation that does not exist, which `query` returns as an empty
    // text. A table here would mean that the statement after the semicolon had run.
    EXPECT_EQ(server.query("SELECT to_regclass('made')"), "");
}

// Rows with a SQLSTATE expect the server's wording, the others a text without one. The
// dollar-quoted row checks that the scan for a second statement finds the end of $$a$$ and still
// sees the semicolon after it. A comment and a lone semicolon count as no statement at all.
INSTANTIATE_TEST_SUITE_P(
    Commands, PostgresCommandError,
    ::testing::Values(ErrorRow{"SyntaxError", "SELEKT 1",
                               "ERROR: syntax error at or near \"SELEKT\" (SQLSTATE 42601)"},
                      ErrorRow{"MissingTable", "SELECT * FROM absent",
                               "relation \"absent\" does not exist (SQLSTATE 42P01)"},
                      ErrorRow{"SecondStatement", "SELECT 1; CREATE TABLE made (i int)",
                               "Only one SQL statement"},
                      ErrorRow{"SecondStatementInDollarQuotes",
                               "SELECT $$a$$; CREATE TABLE made (i int)", "Only one SQL statement"},
                      ErrorRow{"CopyToTheClient", "COPY guarded TO STDOUT", "COPY ... TO STDOUT"},
                      ErrorRow{"Empty", " -- nothing\n ;", "empty"}),
    [](const auto& info) { return std::string(info.param.name); });

// A statement that fails leaves the connection usable, in either mode, with a record set of
// it open or not; so does one whose rows were not all read.
TEST_F(PostgresProviderTest, TheConnectionOutlivesFailuresAndUnreadRows) {
    for (const QString mode : {"", ";Mode=Read"}) {
        SCOPED_TRACE(mode.toStdString());
        const auto connection = Connection::open(server.providerText(mode));
        {
            // Only the first of 100000 rows is looked at before the block ends, so the record set
            // is dropped with most of its rows unread.
            const auto unread = connection->Execute("SELECT id FROM many ORDER BY id");
            EXPECT_EQ(unread->value(0).toInt(), 1);
        }
        // PostgreSQL refuses every further statement in a transaction where one has failed, until
        // it is rolled back. The count below succeeds only if no such transaction is left open.
        errorOf(adErrCommand, [&] { connection->Execute("SELECT * FROM absent"); });
        EXPECT_EQ(connection->Execute("SELECT count(*) FROM many")->value(0).toInt(), 100000);
        // A failure in a later batch of rows.
        const QString message = errorOf(adErrCommand, [&] {
            // The divisor reaches zero at i = 3000, after 2999 good rows.
            // PostgresProvider::RowsPerFetch is below 2100 (the cursor test asserts that 4200 is
            // more than twice it), so the first batch arrives whole and the error comes with a
            // later one. The static cursor loads every row, which makes open itself fail.
            Recordset::open(connection, "SELECT 1 / (i - 3000) FROM generate_series(1, 5000) i",
                            adOpenStatic);
        });
        EXPECT_TRUE(message.contains("division by zero (SQLSTATE 22012)")) << message.toStdString();
        EXPECT_EQ(connection->Execute("SELECT count(*) FROM many")->value(0).toInt(), 100000);
    }
}

TEST_F(PostgresProviderTest, AHundredThousandRowsStreamOrLoad) {
    const QString sql = "SELECT id, label, half FROM many ORDER BY id";
    const auto loaded = open(sql, adOpenStatic);
    EXPECT_EQ(loaded->RecordCount(), 100000);
    loaded->MoveLast();
    EXPECT_EQ(loaded->value(1), QVariant("row 100000"));
    EXPECT_EQ(loaded->value(2), QVariant(50000));
    const auto streamed = open(sql, adOpenForwardOnly);
    // The total is 5000050000, more than 32 bits can hold.
    qint64 sum = 0;
    int rows = 0;
    for (; !streamed->Eof(); streamed->MoveNext(), ++rows)
        sum += streamed->value(0).toLongLong();
    EXPECT_EQ(rows, 100000);
    // The sum catches what the row count cannot, such as one row skipped and another read twice.
    // The LL suffix keeps the product in 64 bits.
    EXPECT_EQ(sum, 100000LL * 100001 / 2);
}

// Interleaves two cursors in opposite order. At step i the first gives i + 1 and the second 100000
// - i, so each pair adds up to 100001, and a row delivered to the wrong record set breaks the sum.
// With 5000 steps and batches of under 2100 rows, both go back to the server several times.
TEST_F(PostgresProviderTest, TwoRecordSetsReadFromOneConnectionAtOnce) {
    for (const QString mode : {"", ";Mode=Read"}) {
        const auto connection = Connection::open(server.providerText(mode));
        const auto a = connection->Execute("SELECT id FROM many ORDER BY id");
        const auto b = connection->Execute("SELECT id FROM many ORDER BY id DESC");
        for (int i = 0; i < 5000; ++i, a->MoveNext(), b->MoveNext())
            ASSERT_EQ(a->value(0).toInt() + b->value(0).toInt(), 100001);
    }
}

// Outside Mode=Read a write is committed at once; one made while a query's rows are read (in
// the transaction of its server cursor) once that record set is done.
TEST_F(PostgresProviderTest, WritesAreCommitted) {
    const auto connection = Connection::open(server.providerText());
    connection->Execute("CREATE TABLE written (i int)");
    connection->Execute("INSERT INTO written VALUES (1), (2)");
    // Asked outside `connection`, so rows still uncommitted there would be missing from the count.
    EXPECT_EQ(server.query("SELECT count(*) FROM written"), "2");
    {
        // The block sets the lifetime: the record set ends at its closing brace, and with it the
        // transaction that holds the insert. The count of 3 is therefore asked for after the
        // block.
        const auto reading = connection->Execute("SELECT id FROM many ORDER BY id");
        connection->Execute("INSERT INTO written VALUES (3)");
        // The insert must not have disturbed the cursor it shares a transaction with.
        EXPECT_EQ(reading->value(0).toInt(), 1);
    }
    EXPECT_EQ(server.query("SELECT count(*) FROM written"), "3");
    // Shows that commits are immediate again once no record set is open.
    connection->Execute("INSERT INTO written VALUES (4)");
    EXPECT_EQ(server.query("SELECT count(*) FROM written"), "4");
    connection->Execute("DROP TABLE written");
}

// "?" placeholders take the values as the ODBC provider binds them: the same rows from both.
TEST_F(PostgresProviderTest, BoundValuesAreTheOdbcProvidersValues) {
    // Eleven values in the order of the placeholders. The smallest 64-bit integer is written as a
    // difference because its digits alone do not fit a signed literal. -0.1 has no exact binary
    // form, so it shows whether digits are lost on the way. The text holds a quote, a question
    // mark and an emoji that takes two UTF-16 units.
    const QVariantList values = {QVariant(),
                                 true,
                                 qint64(-9223372036854775807LL - 1),
                                 42,
                                 -0.1,
                                 1e300,
                                 QString::fromUtf8("it's ? \"Grüße\" 😀"),
                                 QDate(2024, 2, 29),
                                 QTime(13, 45, 30, 250),
                                 QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30, 250)),
                                 QByteArray("bytes")};
    // Eleven question marks are placeholders, one for each value. The four in the quoted text, the
    // dollar quotes and the two comments are not, and counting any of them would upset the
    // numbering. The final newline ends the line comment.
    const QString sql = "SELECT ? AS n, ? AS b, ? AS big, ? AS i, ? AS d, ? AS e, ?::text AS t, "
                        "? AS day, ? AS clock, ? AS moment, ?::text AS bytes, '?' AS quoted, "
                        "$$?$$ AS dollars /* ? */ -- ?\n";
    const auto odbc = OdbcProvider::open(ConnectionText(server.driverText(";BoolsAsChar=0")));
    const auto libpq = PostgresProvider::open(ConnectionText(server.providerText()));
    const ValueTable expected = readAll(*odbc, sql, values);
    const ValueTable ours = readAll(*libpq, sql, values);
    ASSERT_EQ(ours.rowCount(), 1);
    ASSERT_EQ(ours.columnCount(), expected.columnCount());
    for (int c = 0; c < expected.columnCount(); ++c) {
        EXPECT_EQ(ours.value(c, 0), expected.value(c, 0))
            << "column " << c << ": " << ours.value(c, 0).toString().toStdString() << " against "
            << expected.value(c, 0).toString().toStdString();
        // QVariant compares numbers across types, so an int 42 equals a double 42.0. Only this
        // check notices that the column came back as another type.
        EXPECT_EQ(ours.value(c, 0).typeId(), expected.value(c, 0).typeId()) << "column " << c;
    }
    // The quoted question mark is not counted, so two values meet one placeholder and the
    // statement is refused.
    const QString message = errorOf(adErrCommand, [&] { libpq->execute("SELECT ?, '?'", {1, 2}); });
    EXPECT_EQ(message, "The statement has 1 placeholders; 2 values were given");
}

TEST(PostgresPlaceholders, AreNumberedOutsideQuotesAndComments) {
    // The traps of PostgreSQL's syntax: a doubled quote stays inside its string, a backslash
    // escapes one only in E'' strings, dollar quotes may carry a tag, block comments nest, and the
    // dollar in a$b belongs to the name. An unclosed quote runs to the end of the text, so its
    // question mark stays and the count is 0.
    struct {
        const char* sql;
        const char* numbered;
        int count;
    } const rows[] = {
        {"SELECT ?, ?", "SELECT $1, $2", 2},
        {"SELECT '?''?', \"a?\", E'\\'?', ?", "SELECT '?''?', \"a?\", E'\\'?', $1", 1},
        {"SELECT $$?$$, $x$ ? $x$, ? -- ?\n/* ? /* ? */ ? */",
         "SELECT $$?$$, $x$ ? $x$, $1 -- ?\n/* ? /* ? */ ? */", 1},
        {"SELECT $1, a$b, ?", "SELECT $1, a$b, $1", 1},
        {"SELECT 'unclosed ?", "SELECT 'unclosed ?", 0},
    };
    for (const auto& row : rows) {
        // Starts at a value no row expects, so a call that leaves the count unset is noticed.
        int count = -1;
        EXPECT_EQ(PostgresProvider::numberedPlaceholders(row.sql, count), row.numbered);
        EXPECT_EQ(count, row.count) << row.sql;
    }
}

// The limit reaches the server as statement_timeout, for the default as for one the text sets,
// and again after a read-only transaction was rolled back.
TEST_F(PostgresProviderTest, TheQueryTimeoutReachesTheServer) {
    // Asks twice on one connection. In read mode the second answer shows that the limit is still
    // there after the first query's transaction ended.
    const auto settings = [&](const QString& extra) {
        const auto connection = Connection::open(server.providerText(extra));
        QStringList settings;
        for (int i = 0; i < 2; ++i)
            settings << connection->Execute("SELECT current_setting('statement_timeout')")
                            ->value(0)
                            .toString();
        return settings.join(' ').toStdString();
    };
    // The server writes the setting in the largest unit that divides it, so 300 seconds read as
    // 5min.
    EXPECT_EQ(settings(""), "5min 5min");
    EXPECT_EQ(settings(";Query Timeout=7"), "7s 7s");
    // Zero reaches the server as 0, which turns its limit off.
    EXPECT_EQ(settings(";Mode=Read;Query Timeout=0"), "0 0");
    // Twenty digits are more than a 64-bit integer holds, so the value has to be capped instead of
    // wrapping round. The expected "s" holds as long as LargestQueryTimeout is not a whole number
    // of minutes, which the server would show in a larger unit.
    EXPECT_EQ(settings(";Query Timeout=99999999999999999999"),
              (QString::number(OdbcProvider::LargestQueryTimeout) + "s " +
               QString::number(OdbcProvider::LargestQueryTimeout) + "s")
                  .toStdString());
    // A limit that is no number is an error of the connection text, hence DataSourceError rather
    // than the command error.
    const QString message = errorOf(AutomationError::DataSourceError,
                                    [&] { open("SELECT 1", adOpenStatic, ";Query Timeout=soon"); });
    EXPECT_TRUE(message.contains("whole number of seconds")) << message.toStdString();
}

// A statement that runs past its limit is cancelled, when it is sent as when its rows are
// fetched, and the connection stays usable; a connection the server ends names the server.
TEST_F(PostgresProviderTest, TimeoutsAndLostConnectionsNameTheServer) {
    for (const char* mode : {"", ";Mode=Read"}) {
        SCOPED_TRACE(mode);
        const auto connection =
            Connection::open(server.providerText(";Query Timeout=1" + QString(mode)));
        for (const int cursorType : {adOpenStatic, adOpenForwardOnly}) {
            const QString message = errorOf(adErrCommand, [&] {
                Recordset::open(connection, "SELECT pg_sleep(30)", cursorType);
            });
            EXPECT_TRUE(message.startsWith("The server \"127.0.0.1\" cancelled the query after "
                                           "its time limit of 1 s"))
                << message.toStdString();
            // Would fail if the cancelled statement had left its aborted transaction behind.
            EXPECT_EQ(connection->Execute("SELECT 42")->value(0), QVariant(42));
        }
        // Comes last in the loop because the session does not survive it. The process id has to be
        // read through the connection itself, while the order to end it comes from outside.
        const QString id = connection->Execute("SELECT pg_backend_pid()")->value(0).toString();
        server.query("SELECT pg_terminate_backend(" + id + ")");
        // The loss is noticed by the next statement, so it is reported as a command error.
        const QString message = errorOf(adErrCommand, [&] { connection->Execute("SELECT 1"); });
        EXPECT_TRUE(message.startsWith("The connection to the server \"127.0.0.1\" was lost: "))
            << message.toStdString();
    }
}

// Rows another connection commits while a record set is read are in neither its count nor its
// rows, and the connection serves its other users while the rows are read on another thread.
TEST_F(PostgresProviderTest, AStreamedCopyReadsTheSnapshotItCounted) {
    for (const QString mode : {";Mode=Read"}) {
        SCOPED_TRACE(mode.toStdString());
        // Dropping first lets the test start afresh when an earlier run stopped before its end.
        server.query("DROP TABLE IF EXISTS growing; CREATE TABLE growing AS SELECT i AS v FROM "
                     "generate_series(1, 20000) i");
        ASSERT_EQ(server.query("SELECT count(*) FROM growing"), "20000");
        const auto reading = Connection::open(server.providerText(mode));
        // Opening fixes the snapshot with the values 1 to 20000. The row 0 inserted next sorts
        // first, so a copy that saw it would count 20001.
        auto source =
            Recordset::open(reading, "SELECT v FROM growing ORDER BY v", adOpenForwardOnly);
        // Committed after the cursor's snapshot and before the count.
        server.query("INSERT INTO growing VALUES (0)");
        auto copy = Recordset::streamedCopy(*source, 16);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->RecordCount(), 20000);
        for (int i = 0; i < 20; ++i) {
            // Other queries on the same connection while the copy is filled. For i = 3 the sum is
            // 1 + 2 + 3 = 6. The added row 0 changes no sum and the rows of 30000 fail the filter,
            // so the result does not depend on which snapshot this query sees.
            EXPECT_EQ(Recordset::open(reading,
                                      "SELECT sum(v) FROM growing WHERE v <= " + QString::number(i),
                                      adOpenStatic)
                          ->value(0)
                          .toInt(),
                      i * (i + 1) / 2);
            server.query("INSERT INTO growing VALUES (30000)");
        }
        // The rows arrive on another thread, so the last checks wait for it; an empty text means
        // that it reported no error.
        EXPECT_EQ(copy->awaitRecords(), QString());
        EXPECT_EQ(copy->RecordCount(), 20000);
        copy->MoveLast();
        // 30000 would sort last, so this value shows that none of the twenty rows committed
        // meanwhile got in.
        EXPECT_EQ(copy->value(0), QVariant(20000));
    }
    // After the loop body, whose end destroyed the record sets and their connection. An open
    // transaction that has read the table keeps a lock on it, and DROP TABLE would wait for that.
    server.query("DROP TABLE growing");
}

struct CountRow {
    const char* name;
    const char* sql;
    QVariantList values;
    qint64 count; // countInSameRead after the first row; -1: not counted
};

void PrintTo(const CountRow& row, std::ostream* os) {
    *os << row.name;
}

class PostgresCount : public PostgresProviderTest,
                      public ::testing::WithParamInterface<CountRow> {};

// Queries whose rows may differ from one run to the next are not counted (their reports read
// every row first); the last batch of rows counts itself.
TEST_P(PostgresCount, CountsOnlyRowsThatAreTheSameInEveryRun) {
    for (const QString mode : {";Mode=Read"}) {
        SCOPED_TRACE(mode.toStdString());
        // Works on the provider itself because the count is asked of its Cursor.
        const auto provider = PostgresProvider::open(ConnectionText(server.providerText(mode)));
        const auto cursor = provider->execute(GetParam().sql, GetParam().values);
        EXPECT_TRUE(cursor->fieldsKnownBeforeRows());
        ValueTable rows(cursor->columnCount());
        ASSERT_TRUE(cursor->fetch(rows));
        EXPECT_EQ(cursor->countInSameRead(), GetParam().count);
        // The rows are read on, in the same transaction, after a count or a refusal.
        qint64 read = 1;
        // Starts from the row fetched above, hence `read` begins at 1.
        while (cursor->fetch(rows))
            ++read;
        // Every query that is refused a count returns the whole table, so 100000 stands for all of
        // them.
        EXPECT_EQ(read, GetParam().count < 0 ? 100000 : GetParam().count);
        // With all rows read there is nothing left to count, even for a query that was counted
        // before.
        EXPECT_EQ(cursor->countInSameRead(), -1);
    }
}

// random() stays below 1, so "random() < 2" keeps every row and yet makes the query uncountable;
// OneBatch is counted all the same, as its ten rows are already held. StableAndImmutableCalls
// gives 59999: ids go up to 60000, and half of 60000 is not below the bound 30000. In UnknownName,
// t(x) reads like a call of a function that is not known to be stable, so no count is given.
INSTANTIATE_TEST_SUITE_P(
    Queries, PostgresCount,
    ::testing::Values(
        CountRow{"Plain", "SELECT id, label FROM many ORDER BY id", {}, 100000},
        CountRow{
            "BoundValues", "SELECT id FROM many WHERE id > ? AND label <> ?", {50000, "x"}, 50000},
        CountRow{"StableAndImmutableCalls",
                 "SELECT md5(label), count(*) OVER () FROM many WHERE now() > '2000-01-01' AND "
                 "id IN (SELECT generate_series(1, 60000)) AND half < CAST(? AS numeric(10, 2))",
                 {30000},
                 59999},
        CountRow{"NamesInQuotesAndComments",
                 "SELECT id, 'random()' AS r /* random() */ FROM many -- clock_timestamp()\n",
                 {},
                 100000},
        CountRow{"OrderedAndLimited", "SELECT id FROM many ORDER BY id LIMIT ?", {5000}, 5000},
        CountRow{
            "OrderedWithAnOffset", "SELECT id FROM many ORDER BY id DESC OFFSET 90000", {}, 10000},
        CountRow{"OneBatch", "SELECT id FROM many WHERE id <= 10 AND random() < 2", {}, 10},
        CountRow{"Random", "SELECT id FROM many WHERE random() < 2", {}, -1},
        CountRow{"QualifiedRandom", "SELECT id FROM many WHERE pg_catalog.random () < 2", {}, -1},
        CountRow{"QuotedRandom", "SELECT id FROM many WHERE \"random\"() < 2", {}, -1},
        CountRow{
            "ClockTimestamp", "SELECT id FROM many WHERE clock_timestamp() > '2000-01-01'", {}, -1},
        CountRow{"StatementTimestamp",
                 "SELECT id FROM many WHERE statement_timestamp() > '2000-01-01'",
                 {},
                 -1},
        CountRow{"UnknownName", "WITH t(x) AS (SELECT id FROM many) SELECT x FROM t", {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PostgresCountText, LeavesOutOnlyAnOrderThatCannotChangeTheRows) {
    // The cut starts at the ORDER keyword, so the blank before it stays in the expected text.
    // Orders inside parentheses belong to a subquery or a window and are kept. LIMIT, OFFSET or
    // FETCH after the final order choose rows by it, and with them or FOR UPDATE the text comes
    // back unchanged.
    struct {
        const char* sql;
        const char* counted;
    } const rows[] = {
        {"SELECT a FROM t ORDER BY a DESC NULLS LAST", "SELECT a FROM t "},
        {"SELECT a FROM t order\nby a", "SELECT a FROM t "},
        {"WITH w AS (SELECT a FROM t ORDER BY a LIMIT 3) SELECT a FROM w ORDER BY a",
         "WITH w AS (SELECT a FROM t ORDER BY a LIMIT 3) SELECT a FROM w "},
        {"SELECT a FROM t ORDER BY a LIMIT 3", "SELECT a FROM t ORDER BY a LIMIT 3"},
        {"SELECT a FROM t ORDER BY a OFFSET 3", "SELECT a FROM t ORDER BY a OFFSET 3"},
        {"SELECT a FROM t ORDER BY a FETCH FIRST 3 ROWS ONLY",
         "SELECT a FROM t ORDER BY a FETCH FIRST 3 ROWS ONLY"},
        {"SELECT a FROM t ORDER BY a FOR UPDATE", "SELECT a FROM t ORDER BY a FOR UPDATE"},
        {"SELECT a, row_number() OVER (ORDER BY a) FROM t",
         "SELECT a, row_number() OVER (ORDER BY a) FROM t"},
        {"SELECT 'ORDER BY' AS a FROM t -- ORDER BY a",
         "SELECT 'ORDER BY' AS a FROM t -- ORDER BY a"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PostgresProvider::withoutFinalOrder(row.sql), row.counted) << row.sql;
}

// A transaction the caller began, or a command run in the provider's since the rows' cursor was
// declared, may not share the cursor's snapshot: such rows are not counted. Nor are those of a
// read-write connection, whose transactions keep READ COMMITTED for its writes, beyond the last
// batch the cursor holds.
TEST_F(PostgresProviderTest, RowsInATransactionItIsNotSureOfAreNotCounted) {
    const auto readWrite = PostgresProvider::open(ConnectionText(server.providerText()));
    // Reads one row before asking, as the count is defined after the first row. The cursor is a
    // temporary of the call and lives until the full expression ends.
    const auto counted = [](const std::unique_ptr<Cursor>& cursor) {
        ValueTable rows(cursor->columnCount());
        EXPECT_TRUE(cursor->fetch(rows));
        return cursor->countInSameRead();
    };
    EXPECT_EQ(counted(readWrite->execute("SELECT id FROM many")), -1);
    EXPECT_EQ(counted(readWrite->execute("SELECT id FROM many WHERE id <= 10")), 10);
    const auto provider = PostgresProvider::open(ConnectionText(server.providerText(";Mode=Read")));
    // Takes a reference so that it also serves a cursor the test keeps in a variable, with another
    // command run before its first row is read.
    const auto first = [](Cursor& cursor) {
        ValueTable rows(cursor.columnCount());
        EXPECT_TRUE(cursor.fetch(rows));
        return cursor.countInSameRead();
    };
    readWrite->execute("BEGIN");
    EXPECT_EQ(first(*readWrite->execute("SELECT id FROM many")), -1);
    readWrite->execute("ROLLBACK");
    {
        // The cursor must be alive when SET LOCAL runs, so that the command falls into its
        // transaction. The setting changes no rows, but any command in between is enough to refuse
        // the count.
        const auto cursor = provider->execute("SELECT id FROM many");
        provider->execute("SET LOCAL work_mem = '8MB'");
        EXPECT_EQ(first(*cursor), -1);
    }
    // The refusal ends with that cursor: a new query has a transaction of its own and is counted
    // again.
    EXPECT_EQ(first(*provider->execute("SELECT id FROM many")), 100000);
}

struct ReadOnlyRow {
    const char* name;
    const char* first;
    const char* second; // run after the first, when given
    const char* said;
};

void PrintTo(const ReadOnlyRow& row, std::ostream* os) {
    *os << row.name;
}

class PostgresReadOnly : public PostgresProviderTest,
                         public ::testing::WithParamInterface<ReadOnlyRow> {};

// Statements that write, each run alone on a read-only connection, or after one that tries to
// lift the read-only state; the guarded table keeps its one row and nothing is created.
TEST_P(PostgresReadOnly, RefusesToWrite) {
    const ReadOnlyRow& row = GetParam();
    const auto connection = Connection::open(server.providerText(";Mode=Read"));
    // Either statement may be the one refused, so both stand in the try block, and the failure is
    // recorded only when neither threw.
    try {
        connection->Execute(row.first);
        // Rows without a second statement hold an empty text, never a null pointer, which this
        // would dereference.
        if (*row.second)
            connection->Execute(row.second);
        ADD_FAILURE() << "a write went through";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), adErrCommand);
        EXPECT_TRUE(e.message().contains(row.said)) << e.message().toStdString();
    }
    EXPECT_EQ(server.query("SELECT count(*) FROM guarded"), "1");
    EXPECT_EQ(
        server.query("SELECT count(*) FROM information_schema.tables WHERE table_name = 'made'"),
        "0");
    // The same connection must still read after the refusal, whatever the statements did to its
    // transaction.
    EXPECT_EQ(Recordset::open(connection, "SELECT count(*) FROM guarded")->value(0).toInt(), 1);
}

constexpr const char* ReadOnlyRefusal = "read-only transaction (SQLSTATE 25006)";

// Not every refusal is the read-only one. A DELETE inside WITH cannot be declared as a cursor
// (0A000), and access mode cannot become read-write once the transaction has run a query (25001).
// After COMMIT, or with the session's default changed, the next transaction must be read-only
// again. PostgreSQL lets COPY write a server file even in a read-only transaction, so the provider
// refuses it itself, without a SQLSTATE.
INSTANTIATE_TEST_SUITE_P(
    Statements, PostgresReadOnly,
    ::testing::Values(
        ReadOnlyRow{"Insert", "INSERT INTO guarded VALUES (2)", "", ReadOnlyRefusal},
        ReadOnlyRow{"DeleteReturning", "DELETE FROM guarded RETURNING *", "", ReadOnlyRefusal},
        ReadOnlyRow{"DeleteInAQuery", "WITH d AS (DELETE FROM guarded RETURNING *) SELECT * FROM d",
                    "", "(SQLSTATE 0A000)"},
        ReadOnlyRow{"Create", "CREATE TABLE made (i int)", "", ReadOnlyRefusal},
        ReadOnlyRow{"SequenceStep", "SELECT nextval('counter')", "", ReadOnlyRefusal},
        ReadOnlyRow{"LiftReadOnly", "SET transaction_read_only = off", "", "(SQLSTATE 25001)"},
        ReadOnlyRow{"CommitThenDelete", "COMMIT", "DELETE FROM guarded", ReadOnlyRefusal},
        ReadOnlyRow{"ReadWriteSessionThenDelete",
                    "SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE", "DELETE FROM guarded",
                    ReadOnlyRefusal},
        ReadOnlyRow{"BeginReadWriteThenDelete", "BEGIN READ WRITE", "DELETE FROM guarded",
                    "(SQLSTATE 25001)"},
        ReadOnlyRow{"CopyToAFile", "COPY guarded TO '/tmp/cv-guarded.csv'", "",
                    "A read-only connection runs no COPY"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace CorvaneVorlan
