// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// cvreport and cvhost on the private PostgreSQL and MariaDB servers, through ODBC, with the
// connection texts ADO hosts write; and the same report from SQLite and from both servers.
#include "TestDatabase.h"
#include "TestServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace CorvaneVorlan;

namespace {

// What one run of a program leaves behind. An exit code of -1 stands for a run that ended in a
// crash, so it can match neither the 0 nor the 2 that the tests expect.
struct Outcome {
    int exitCode = -1;
    QByteArray output;
    QString errors;
};

// Each test gets a fixture of its own, and with it a fresh temporary home, environment and pair of
// server objects. Nothing that a program writes below home reaches the next test.
class OdbcToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with paths
        // built on an invalid folder.
        ASSERT_TRUE(home.isValid());
        env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets Qt programs run on a machine without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Both configuration paths point below home, so the settings of the user and the machine
        // that run the tests stay out of the results. Programs run one after another in one test
        // share these folders.
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_CONFIG_DIRS", home.filePath("machine"));
    }

    // Runs a program to its end with `input` on its standard input. The failures in here are
    // EXPECTs because ASSERT needs a function that returns void; a caller still gets an Outcome
    // and has to check it.
    Outcome run(const char* program, const QStringList& arguments, const QByteArray& input = {}) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home.path());
        process.start(program, arguments);
        process.write(input);
        // Closing comes after the write and takes effect once the buffered input is sent. A
        // program that reads until the end of its input, as a request loop does, would otherwise
        // wait until the time limit.
        process.closeWriteChannel();
        // Two minutes, in milliseconds. A program that cannot be started fails here too.
        EXPECT_TRUE(process.waitForFinished(120000));
        // exitCode() means something only after a normal exit, so a crash is turned into -1.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
    }

    // The one volume of a report of `sql` on `connect`, written into a folder of its own.
    QByteArray report(const QString& connect, const QString& sql, const QString& folder,
                      const QStringList& more = {}) {
        // Each call within a test needs another folder name. With a shared one, a volume left by
        // an earlier report could be read in place of the one that failed to appear.
        QDir(home.path()).mkpath(folder);
        // File name, title and page size are the same for every caller and the date is left out,
        // because callers compare the results byte for byte. The arguments in `more` come last.
        const Outcome o =
            run(CVREPORT, QStringList{"--connect", connect, "--sql", sql, "--app-path",
                                      home.filePath(folder), "--file", "orders", "--title",
                                      "Orders", "--no-date", "--per-page", "100", "--quiet"} +
                              more);
        EXPECT_EQ(o.exitCode, 0) << o.errors.toStdString();
        // The volume lies in a Reports folder below the application path and is named after
        // --file.
        QFile volume(home.filePath(folder + "/Reports/orders.htm"));
        EXPECT_TRUE(volume.open(QIODevice::ReadOnly)) << volume.fileName().toStdString();
        return volume.readAll();
    }

    QString sameReportScript() const {
        // The path hangs on the environment variable CV_TEST_DATA. If the script cannot be opened,
        // the test is marked as failed and the caller gets an empty text.
        QFile script(qEnvironmentVariable("CV_TEST_DATA") + "/odbc/same_report.sql");
        EXPECT_TRUE(script.open(QIODevice::ReadOnly));
        return QString::fromUtf8(script.readAll());
    }

    // The reference points into the fixture, so it is good for the length of the test. Each kind
    // other than PostgreSql gets the MariaDB server.
    const TestServer& serverOf(TestServer::Kind kind) const {
        return kind == TestServer::PostgreSql ? server : mariadb;
    }

    QTemporaryDir home;
    QProcessEnvironment env;
    TestServer server;
    TestServer mariadb{TestServer::MariaDb};
};

constexpr auto MariaDb = TestServer::MariaDb;

struct SameReportRow {
    // Becomes the last part of the test's name, so it must be unique within its suite and hold
    // only letters, digits and underscores.
    const char* name;
    TestServer::Kind server;
    QStringList more; // cvreport's further arguments
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay next to
// the struct. Without it a failure would print the row as raw bytes.
void PrintTo(const SameReportRow& row, std::ostream* os) {
    *os << row.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from OdbcToolsTest.
class OdbcSameReport : public OdbcToolsTest, public ::testing::WithParamInterface<SameReportRow> {};

// The orders table, made by the same script in SQLite and on the server, in both ways of
// reading.
TEST_P(OdbcSameReport, IsTheReportOfSqlite) {
    // The temporary byte array behind constData() lives until the end of this declaration, long
    // enough for the constructor to read the script.
    const TestDatabase sqlite(sameReportScript().toUtf8().constData());
    // The column `paid` is left out because the drivers type booleans differently; a test of its
    // own covers it. ORDER BY fixes the row order, which a comparison of bytes depends on.
    const QString agreeing = "SELECT id, customer, note, amount, price, ordered, shipped, weight, "
                             "slot FROM orders ORDER BY id";
    const QByteArray fromSqlite = report(sqlite.connectionText(), agreeing, "sqlite");
    // Equal reports could still be wrong in the same way, so one value is checked by its text:
    // "Ärzte & Söhne" must appear with its spaces as &nbsp; and its ampersand as &amp;. The
    // equality below then carries this over to the server's report.
    EXPECT_TRUE(fromSqlite.contains("Ärzte&nbsp;&amp;&nbsp;Söhne")) << fromSqlite.toStdString();
    EXPECT_EQ(report(serverOf(GetParam().server).driverText(), agreeing, "server", GetParam().more),
              fromSqlite);
}

// The lambda names the tests after their rows, for example
// Servers/OdbcSameReport.IsTheReportOfSqlite/MariaDbForwardOnly, so a filter can pick one by name.
INSTANTIATE_TEST_SUITE_P(
    Servers, OdbcSameReport,
    ::testing::Values(SameReportRow{"PostgreSql", TestServer::PostgreSql, {}},
                      SameReportRow{
                          "PostgreSqlForwardOnly", TestServer::PostgreSql, {"--forward-only"}},
                      SameReportRow{"MariaDb", MariaDb, {}},
                      SameReportRow{"MariaDbForwardOnly", MariaDb, {"--forward-only"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The PostgreSQL provider (libpq) writes the bytes of the ODBC provider's report of the same
// rows (psqlODBC with booleans as such): every volume of a report of several thousand rows of
// every type the reporter tells apart, Nulls among them, loaded and forward-only. Its rows are
// read while the volumes are written; those of a query that calls random() are read in full
// first, and give the same bytes.
class PostgresProviderReport : public OdbcToolsTest,
                               public ::testing::WithParamInterface<SameReportRow> {
protected:
    // Every volume of the report, by file name.
    QMap<QString, QByteArray> volumes(const QString& connect, const QString& folder,
                                      QString sql = {}, const QString& where = {}) {
        // `where` goes only into this default query; a caller's own `sql` is used as it stands.
        // Column r is Null at every 11th row and t at every 7th, so row 77 has both. The join
        // repeats the orders by i % 6, from 0 to 5, and a value without a matching id gives Nulls
        // in the columns of o. The text in t holds characters that HTML must escape, and one from
        // code point 20001 up to 24500, far outside ASCII.
        if (sql.isEmpty())
            sql = "SELECT i, CASE WHEN i % 11 = 0 THEN NULL ELSE i * 0.37::float8 END AS r, "
                  "(i * 1.5)::numeric(12, 2) AS n, i::float4 / 7 AS s, timestamp '2024-01-01' + "
                  "i * interval '37 minutes 13.25 seconds' AS at, (timestamp '2024-01-01' + i * "
                  "interval '1 day')::date AS d, time '08:00' + i * interval '1 second' AS clock, "
                  "CASE WHEN i % 7 = 0 THEN NULL ELSE md5(i::text) || ' <&> ' || chr(20000 + i) "
                  "END AS t, i % 3 = 0 AS b, o.customer, o.note, o.paid, o.weight, o.slot FROM "
                  "generate_series(1, 4500) i LEFT JOIN orders o ON o.id = i % 6 " +
                  where + " ORDER BY i";
        QDir(home.path()).mkpath(folder);
        // At 1000 rows a page, the 4500 rows make five volumes, four full ones and one of 500
        // rows. The tests below count on that number, so the page size and the row counts of the
        // queries have to change together.
        const Outcome o =
            run(CVREPORT, QStringList{"--connect", connect, "--sql", sql, "--app-path",
                                      home.filePath(folder), "--file", "rows", "--title", "Rows",
                                      "--no-date", "--per-page", "1000", "--quiet"} +
                              GetParam().more);
        EXPECT_EQ(o.exitCode, 0) << o.errors.toStdString();
        // QMap keeps the volumes sorted by file name, so keys() of two reports can be compared
        // directly and first() is the volume with the lowest name.
        QMap<QString, QByteArray> files;
        const QDir reports(home.filePath(folder + "/Reports"));
        for (const QString& name : reports.entryList(QDir::Files)) {
            QFile file(reports.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            files.insert(name, file.readAll());
        }
        return files;
    }
};

TEST_P(PostgresProviderReport, IsTheOdbcProvidersReport) {
    // BoolsAsChar=0 makes psqlODBC send booleans as such. With its default they would come as "1"
    // and "0", and the columns b and paid would differ from the provider's.
    const auto odbc = volumes(server.driverText(";BoolsAsChar=0"), "odbc");
    const auto libpq = volumes(server.providerText(), "libpq");
    // random() gives values from 0 up to but not including 1, so the condition holds for every
    // row. It brings the call into the query without changing the result.
    const auto readFirst = volumes(server.providerText(), "first", {}, "WHERE random() >= 0");
    EXPECT_EQ(odbc.size(), 5);
    // The loop looks up the names of one map in the others, and a missing name would give an empty
    // byte array there. Comparing the names first tells a missing volume from one with other
    // bytes.
    ASSERT_EQ(libpq.keys(), odbc.keys());
    ASSERT_EQ(readFirst.keys(), odbc.keys());
    for (const QString& name : odbc.keys()) {
        // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps a failure from printing two whole
        // volumes; the file name is enough to find them.
        EXPECT_TRUE(libpq[name] == odbc[name]) << name.toStdString();
        EXPECT_TRUE(readFirst[name] == odbc[name]) << name.toStdString();
    }
    // i % 3 = 0 holds for every third row, so a volume of 500 rows or more must show True. The
    // message is cut to the first 4000 bytes.
    EXPECT_TRUE(odbc.first().contains(">True</TD>")) << odbc.first().left(4000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Reads, PostgresProviderReport,
    ::testing::Values(SameReportRow{"Loaded", TestServer::PostgreSql, {}},
                      SameReportRow{"ForwardOnly", TestServer::PostgreSql, {"--forward-only"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes over volumes() and the parameter, but is a suite of its own, so the provider test above is
// not repeated for its rows. The test names both servers itself and uses only the row's further
// arguments.
class MariaDbStreamedReport : public PostgresProviderReport {};

// MariaDB's rows are read while the report is written (its driver counts them), PostgreSQL's
// through ODBC are read in full first (psqlODBC gives no count): the same rows, some of them
// longer than the driver's arrays, give every volume byte for byte the same, loaded and
// forward-only.
TEST_P(MariaDbStreamedReport, IsTheReportOfTheFullRead) {
    // Shared by both queries, so the columns and their order cannot drift apart. `paid` is missing
    // because MariaDB sends it as a number.
    const QString columns = "o.customer, o.note, o.amount, o.price, o.ordered, o.shipped, "
                            "o.weight, o.slot, ";
    // The cast here and i::bigint in the other query give both sides a signed 64-bit number. The
    // sequence table seq_1_to_4500 is the counterpart of generate_series(1, 4500). REPEAT runs
    // from 0 to 39 copies: row 39 has the customer 39 times, row 40 has an empty text, and a Null
    // customer stays Null.
    const QString mariadbSql =
        "SELECT CAST(s.seq AS SIGNED) AS i, " + columns +
        "REPEAT(o.customer, s.seq % 40) AS long_text FROM seq_1_to_4500 s LEFT JOIN orders o "
        "ON o.id = s.seq % 6 ORDER BY s.seq";
    const QString postgresSql = "SELECT i::bigint AS i, " + columns +
                                "repeat(o.customer, i % 40) AS long_text FROM "
                                "generate_series(1, 4500) i LEFT JOIN orders o ON o.id = i % 6 "
                                "ORDER BY i";
    const auto streamed = volumes(mariadb.driverText(), "mariadb", mariadbSql);
    const auto full = volumes(server.driverText(), "postgresql", postgresSql);
    EXPECT_EQ(streamed.size(), 5);
    // As above, the names must agree before the volumes are looked up by them.
    ASSERT_EQ(full.keys(), streamed.keys());
    for (const QString& name : streamed.keys())
        EXPECT_TRUE(full[name] == streamed[name]) << name.toStdString();
    // "Söhne" followed at once by "Ärzte" can come only from a text repeated at least twice, so
    // this shows that long_text reached the report.
    EXPECT_TRUE(streamed.first().contains("Ärzte&nbsp;&amp;&nbsp;SöhneÄrzte"));
}

INSTANTIATE_TEST_SUITE_P(Reads, MariaDbStreamedReport,
                         ::testing::Values(SameReportRow{"Loaded", MariaDb, {}},
                                           SameReportRow{
                                               "ForwardOnly", MariaDb, {"--forward-only"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OdbcToolsTest, BooleansAreReportedAsTheServerTypesThem) {
    const TestDatabase sqlite(sameReportScript().toUtf8().constData());

    // Booleans differ: psqlODBC sends them as texts "1" and "0" unless told otherwise.
    const QString paid = "SELECT id, paid FROM orders ORDER BY id";
    // Each of the four reports has a folder of its own below home, so none can be mistaken for
    // another.
    const QByteArray paidSqlite = report(sqlite.connectionText(), paid, "paid-sqlite");
    const QByteArray paidTexts = report(server.driverText(), paid, "paid-texts");
    EXPECT_TRUE(paidSqlite.contains(">True</TD>") && paidSqlite.contains(">False</TD>"));
    EXPECT_TRUE(paidTexts.contains(">1</TD>") && paidTexts.contains(">0</TD>"));
    // With booleans sent as such, the server's report must match SQLite's True and False byte for
    // byte.
    EXPECT_EQ(report(server.driverText(";BoolsAsChar=0"), paid, "paid-bits"), paidSqlite);
    // MariaDB's BOOLEAN is TINYINT(1), a number to its driver.
    const QByteArray paidNumbers = report(mariadb.driverText(), paid, "paid-numbers");
    EXPECT_TRUE(paidNumbers.contains(">1</TD>") && paidNumbers.contains(">0</TD>"))
        << paidNumbers.toStdString();
}

// One failing call of cvreport: what it is given, and a piece of what it must say on standard
// error.
struct ErrorRow {
    const char* name;
    // Two more marks: @WRONG is the driver text with a wrong password in place of the real one,
    // and @PQOPT has no Pwd but a wrong password inside pqopt. Text after a mark is kept, so
    // "@SERVER;Query Timeout=1" adds a setting to the driver text.
    QString connect; // @SERVER: the server's driver text; @DOWN: the same on a closed port
    QString sql;
    const char* said;
    // The default lets the PostgreSQL rows leave the server out, which works only while this is
    // the last member.
    TestServer::Kind server = TestServer::PostgreSql;
};

void PrintTo(const ErrorRow& row, std::ostream* os) {
    *os << row.name;
}

class OdbcToolsError : public OdbcToolsTest, public ::testing::WithParamInterface<ErrorRow> {};

TEST_P(OdbcToolsError, CvReportExitsWithStatusTwoAndAClearMessage) {
    const TestServer& db = serverOf(GetParam().server);
    QString connect = GetParam().connect;
    // replace() changes the string it is called on, so each driver text is wrapped in a QString of
    // its own first. The wrong password holds a semicolon on purpose: braces, or single quotes
    // within pqopt, must keep it one value. A mask that stopped at the semicolon would leave "pw"
    // behind the stars and miss the expected text.
    connect
        .replace("@PQOPT", QString(db.driverText())
                               .replace(";Pwd=" + db.bracedPassword(),
                                        ";pqopt={password='wrong;pw' sslmode=disable}"))
        .replace("@WRONG", QString(db.driverText()).replace(db.bracedPassword(), "{wrong;pw}"))
        .replace("@DOWN", QString(db.driverText()).replace(QString::number(db.port()), "1"))
        .replace("@SERVER", db.driverText());
    const Outcome o = run(CVREPORT, {"--connect", connect, "--sql", GetParam().sql, "--quiet"});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_TRUE(o.errors.contains(GetParam().said)) << o.errors.toStdString();
    // Checked for every row, not just those about passwords, since other failures may quote the
    // connection text as well.
    EXPECT_FALSE(o.errors.contains(db.password())) << o.errors.toStdString();
    EXPECT_FALSE(o.errors.contains("wrong;pw")) << o.errors.toStdString();
    EXPECT_TRUE(o.output.isEmpty());
    // The rows with a second statement try to create the table `made`. A count of 0, asked of the
    // server itself, shows that the refusal came before anything ran. information_schema exists on
    // both servers, so one query serves all rows.
    EXPECT_EQ(db.query("SELECT count(*) FROM information_schema.tables WHERE table_name = 'made'"),
              "0");
}

// The sleeping queries take 30 s, well within the two minutes of run(). If the limit of 1 s had no
// effect, the query would end by itself and the test would fail on status and message, not hang.
INSTANTIATE_TEST_SUITE_P(
    Failures, OdbcToolsError,
    ::testing::Values(
        ErrorRow{"WrongPassword", "@WRONG", "SELECT 1",
                 "Pwd=****\": connection to server at \"127.0.0.1\""},
        // psqlODBC hands "pqopt" to libpq, which takes a password there too.
        ErrorRow{"WrongPasswordInPqopt", "@PQOPT", "SELECT 1",
                 "pqopt={password=**** sslmode=disable}\": connection to server at"},
        ErrorRow{"ServerDown", "@DOWN", "SELECT 1", "(SQLSTATE 08001)"},
        ErrorRow{"SyntaxError", "@SERVER", "SELEKT 1", "the query failed: ERROR: syntax error"},
        ErrorRow{"SecondStatement", "@SERVER", "SELECT 1; CREATE TABLE made (i int)",
                 "the query failed: Only one SQL statement can be run at a time"},
        ErrorRow{"MissingTable", "@SERVER", "SELECT * FROM absent",
                 "the query failed: ERROR: relation \"absent\" does not exist"},
        // psqlODBC cannot read COPY's stream and would wait for it forever.
        ErrorRow{"CopyToStdout", "@SERVER", "COPY (SELECT 1) TO STDOUT",
                 "the query failed: A read-only connection runs no COPY"},
        ErrorRow{"CopyToProgram", "@SERVER", "copy many TO PROGRAM 'cat'",
                 "the query failed: A read-only connection runs no COPY"},
        ErrorRow{"QueryTimeoutInTheText", "@SERVER;Query Timeout=1", "SELECT pg_sleep(30)",
                 "the query failed: The server \"127.0.0.1\" cancelled the query "
                 "after its time limit of 1 s"},
        ErrorRow{"MariaDbWrongPassword", "@WRONG", "SELECT 1",
                 "Access denied for user 'cvtest'@'127.0.0.1'", MariaDb},
        ErrorRow{"MariaDbServerDown", "@DOWN", "SELECT 1", "(SQLSTATE HY000)", MariaDb},
        ErrorRow{"MariaDbMissingTable", "@SERVER", "SELECT * FROM absent",
                 "Table 'cvtest.absent' doesn't exist (SQLSTATE 42S02)", MariaDb},
        ErrorRow{"MariaDbSecondStatement", "@SERVER", "SELECT 1; CREATE TABLE made (i int)",
                 "the query failed: Only one SQL statement can be run at a time", MariaDb},
        ErrorRow{"MariaDbQueryTimeoutInTheText", "@SERVER;Query Timeout=1", "SELECT SLEEP(30)",
                 "the query failed: The server \"127.0.0.1\" cancelled the query "
                 "after its time limit of 1 s",
                 MariaDb}),
    [](const auto& info) { return std::string(info.param.name); });

// --query-timeout wins over the connection text's limit, for a report read whole and one
// read as it goes.
TEST_F(OdbcToolsTest, CvReportsQueryTimeoutCancelsALongQuery) {
    for (const QString& more : QStringList{"", "--forward-only"}) {
        // The text says 0 and the option says 1, so a cancellation after 1 s can come only from
        // the option. `many` has 100000 rows and each sleeps for 30 s, so without the limit even a
        // few rows would outlast run().
        QStringList arguments{"--connect",       server.driverText(";Query Timeout=0"),
                              "--sql",           "SELECT id, pg_sleep(30) FROM many",
                              "--query-timeout", "1",
                              "--quiet"};
        // QProcess would pass an empty string on as an argument of its own, so it is left out.
        if (!more.isEmpty())
            arguments << more;
        const Outcome o = run(CVREPORT, arguments);
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_TRUE(o.errors.contains("cancelled the query after its time limit of 1 s"))
            << o.errors.toStdString();
        EXPECT_FALSE(o.errors.contains(server.password())) << o.errors.toStdString();
    }
}

// A limit longer than every driver keeps is taken as the longest they do, whichever says it:
// the report is made on either server.
TEST_F(OdbcToolsTest, CvReportTakesAHugeQueryTimeoutAsTheLongestTheDriversKeep) {
    // Twenty nines are more than an unsigned 64-bit integer can hold, whose largest value is about
    // 1.8 × 10^19, so reading the number must cope with overflow too.
    const QStringList limits{"--query-timeout", "99999999999999999999"};
    for (const TestServer* db : {&server, &mariadb}) {
        const QString folder = db == &server ? "huge-pg" : "huge-mariadb";
        EXPECT_TRUE(
            report(db->driverText(), "SELECT 42 AS answer", folder, limits).contains(">42</TD>"));
        // The same through the connection text, with the largest signed 32-bit value. The suffix
        // keeps this report apart from the one made with the option.
        EXPECT_TRUE(report(db->driverText(";Query Timeout=2147483647"), "SELECT 42 AS answer",
                           folder + "-text")
                        .contains(">42</TD>"));
    }
}

// On a connection that may write too, COPY with the client is refused: psqlODBC would wait for
// its stream forever.
TEST_F(OdbcToolsTest, CvHostRefusesCopyWithTheClient) {
    // cvhost relies on the library being registered, so this run comes first, in the same
    // environment, and a failure ends the test here.
    const Outcome reg = run(CVREGSVR, {CVLIBRARY});
    ASSERT_EQ(reg.exitCode, 0) << reg.errors.toStdString();
    QByteArray input;
    // One request a line: compact JSON contains no line breaks, so the '\n' marks where each
    // request ends.
    for (const QString& sql : QStringList{"COPY (SELECT 1) TO STDOUT", "COPY guarded FROM STDIN"})
        input += QJsonDocument(QJsonObject{{"op", "open"},
                                           {"connect", "DSN=cvtest_login"},
                                           {"sql", sql},
                                           {"cursor", "static"}})
                     .toJson(QJsonDocument::Compact) +
                 '\n';
    const Outcome o = run(CVHOST, {}, input);
    // trimmed() takes off the final line break, which would otherwise add an empty element to the
    // list. Two requests must give exactly two reply lines.
    const QList<QByteArray> lines = o.output.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << o.errors.toStdString();
    for (const QByteArray& line : lines)
        EXPECT_TRUE(QJsonDocument::fromJson(line).object().value("message").toString().contains(
            "cannot run through ODBC"))
            << line.data();
}

TEST_F(OdbcToolsTest, CvHostOpensRecordSetsOnTheServer) {
    const Outcome reg = run(CVREGSVR, {CVLIBRARY});
    ASSERT_EQ(reg.exitCode, 0) << reg.errors.toStdString();
    QByteArray input;
    // One text that must open, then two with a wrong password, one as a plain PWD and one inside
    // pqopt within Extended Properties. The order matters, as the replies are checked by their
    // position.
    for (const QString& connect :
         QStringList{"Provider=MSDASQL;DSN=cvtest;UID=cvtest;PWD=" + server.bracedPassword(),
                     "DSN=cvtest;UID=cvtest;PWD={wrong}",
                     QString(server.driverText())
                         .replace(";Pwd=" + server.bracedPassword(),
                                  ";Extended Properties='pqopt={password=\"wrong\"}'")})
        input += QJsonDocument(QJsonObject{{"op", "open"},
                                           {"connect", connect},
                                           {"sql", "SELECT id FROM many"},
                                           {"cursor", "static"}})
                     .toJson(QJsonDocument::Compact) +
                 '\n';
    // Object 1 has to be the record set of the first request, the only one of the three that
    // opens. The get comes last, so it also shows that the host goes on working after two
    // refusals.
    input += R"({"op":"get","object":1,"name":"RecordCount"})"
             "\n";
    const QList<QByteArray> lines = run(CVHOST, {}, input).output.trimmed().split('\n');
    // Three opens and one get. The indexes below run up to 3, hence the ASSERT.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(QJsonDocument::fromJson(lines[0]).object().value("ok"), true) << lines[0].data();
    // Pairs the index of a reply with the masked piece its message must show: the key stays as it
    // was written and only the value becomes stars.
    for (const auto& [line, shown] : {std::pair{1, "PWD=****"}, {2, "pqopt={password=****}"}}) {
        const QJsonObject refused = QJsonDocument::fromJson(lines[line]).object();
        EXPECT_EQ(refused.value("ok"), false);
        EXPECT_TRUE(refused.value("message").toString().contains(shown)) << lines[line].data();
        // Searches the whole reply line, not just its message, so the password may not turn up in
        // another field either.
        EXPECT_FALSE(lines[line].contains("wrong")) << lines[line].data();
    }
    EXPECT_EQ(QJsonDocument::fromJson(lines[3]).object().value("value"), 100000) << lines[3].data();
}

} // namespace
