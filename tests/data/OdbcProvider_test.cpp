// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The ODBC provider against real PostgreSQL and MariaDB servers through unixODBC and their
// drivers (psqlODBC, MariaDB Connector/ODBC), as hosts reach them: Connection::open and record
// sets. PostgreSQL is the server of most tests; MariaDB has rows where its driver differs.
#include "ErrorOf.h"
#include "TestServer.h"
#include "automation/AutomationError.h"
#include "automation/Variant.h"
#include "data/Connection.h"
#include "data/ConnectionText.h"
#include "data/OdbcProvider.h"
#include "data/Recordset.h"
#include "reportengine/FieldCategory.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Connects to running PostgreSQL and MariaDB servers and compares the fields, values and error
// messages that come back with expected ones. A test takes its connection text from one of the
// fixture's two servers, appends keywords where it needs them, and reads through a Connection or a
// Recordset. The parameterized suites derive from the same fixture, so a row only has to say which
// server it is for. Tests about refused writes look at the result through the server object's own
// query, not through the connection under test. The tests share tables and a sequence that must
// already be filled: types, many, guarded and counter.
class OdbcProviderTest : public ::testing::Test {
protected:
    // Makes a new connection for the call and lets go of its own pointer on return, so the record
    // set has to hold on to what it still needs for later reads. The extra text is appended as it
    // is and therefore starts with a semicolon.
    std::shared_ptr<Recordset> open(const QString& sql, int cursorType = adOpenStatic,
                                    const QString& extra = {}) {
        return Recordset::open(Connection::open(server.driverText(extra)), sql, cursorType);
    }

    // Any kind other than PostgreSql gives the MariaDB server. The reference is to a member of the
    // fixture, so it is valid for the running test only.
    const TestServer& serverOf(TestServer::Kind kind) const {
        return kind == TestServer::PostgreSql ? server : mariadb;
    }

    // googletest builds a new fixture for each test, so both server objects are made again even
    // for a test that uses one of them.
    TestServer server;
    TestServer mariadb{TestServer::MariaDb};
};

// Goes last in a row that is meant for MariaDB; a row that leaves it out gets PostgreSQL from the
// default of the server member.
constexpr auto MariaDb = TestServer::MariaDb;

// One way to write a connection text, for a server whose port and login are known only when the
// test runs.
struct TextRow {
    const char* name;
    QString text; // @PORT, @USER and @PWD (braced) are filled in
    TestServer::Kind server = TestServer::PostgreSql;
};

// googletest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing row would be shown as raw bytes.
void PrintTo(const TextRow& row, std::ostream* os) {
    *os << row.name;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class OdbcConnectionText : public OdbcProviderTest,
                           public ::testing::WithParamInterface<TextRow> {};

// Reading 42 back shows that the text led to a working login, not merely that it was parsed.
TEST_P(OdbcConnectionText, ConnectsAndNeverShowsThePassword) {
    const TestServer& db = serverOf(GetParam().server);
    QString text = GetParam().text;
    // The password goes in last, so a placeholder name that happened to occur in it would stay as
    // it is. Its braces keep a semicolon in it from ending the value.
    text.replace("@PORT", QString::number(db.port()))
        .replace("@USER", db.user())
        .replace("@PWD", db.bracedPassword());
    const auto connection = Connection::open(text);
    const auto rs = connection->Execute("SELECT 42 AS answer");
    EXPECT_EQ(rs->value(0).toInt(), 42);
    // Looks for the bare password, since the braces may be gone from the text the connection gives
    // back.
    EXPECT_FALSE(connection->ConnectionString().contains(db.password()));
}

// The rows differ in who names the server (a data source or a driver), in whose keywords are used
// (ODBC's or ADO's), and in blanks, letter case and nesting. DsnAlone carries no credentials, so
// they have to come from outside the text. The read-only rows check that Mode=Read does not get in
// the way of logging in and reading.
INSTANTIATE_TEST_SUITE_P(
    Texts, OdbcConnectionText,
    ::testing::Values(
        TextRow{"DsnWithCredentials", "Provider=MSDASQL;DSN=cvtest;UID=@USER;PWD=@PWD"},
        TextRow{"DriverWithProvider", "Provider=MSDASQL;Driver={PostgreSQL Unicode};"
                                      "Server=127.0.0.1;Port=@PORT;Database=cvtest;Uid=@USER;"
                                      "Pwd=@PWD"},
        TextRow{"DriverAloneKeywordsInAnyCase", " driver = {PostgreSQL Unicode} ; SERVER=127.0.0.1;"
                                                "port=@PORT;database=cvtest;uid=@USER;pwd=@PWD;"},
        TextRow{"DsnAlone", "DSN=cvtest_login"},
        TextRow{"AdoNames", "Provider=MSDASQL.1;Data Source=cvtest;User ID=@USER;Password=@PWD;"
                            "Persist Security Info=False"},
        TextRow{"ExtendedProperties",
                "Provider=MSDASQL;Extended Properties=\"DSN=cvtest;UID=@USER;PWD=@PWD\""},
        TextRow{"ReadOnlyMode", "DSN=cvtest;UID=@USER;PWD=@PWD;Mode=Read"},
        // Debian registers the driver under this name; it ignores psqlODBC's keywords.
        TextRow{"MariaDbDriverWithProvider",
                "Provider=MSDASQL;Driver={MariaDB Unicode};Server=127.0.0.1;Port=@PORT;"
                "Database=cvtest;Uid=@USER;Pwd=@PWD",
                MariaDb},
        TextRow{"MariaDbReadOnlyMode",
                "Driver={MariaDB Unicode};Server=127.0.0.1;Port=@PORT;Database=cvtest;"
                "User ID=@USER;Password=@PWD;Mode=Read",
                MariaDb}),
    [](const auto& info) { return std::string(info.param.name); });

// What the driver manager is handed: ADO's own keywords dropped, ADO's names of ODBC keywords
// translated, values that need it braced, and psqlODBC told to stream unless the text says.
TEST(OdbcProviderDriverText, IsTheOdbcFormOfTheText) {
    // Only parses and translates a text, so these checks are a plain TEST and need neither the
    // fixture nor its servers.
    const auto driverText = [](const char* text) {
        return OdbcProvider::driverText(ConnectionText(QString::fromUtf8(text)));
    };
    // The quoted password is a;b} once its quotes are taken off. It holds a semicolon, so it is
    // braced again, and its closing brace is doubled: {a;b}}}. Provider, Persist Security Info,
    // Mode and Query Timeout are left out of the result, and the two streaming keywords go to the
    // end because the text has neither.
    EXPECT_EQ(driverText("Provider=MSDASQL.1;Persist Security Info=False;Mode=Read;"
                         "Data Source=shop;User ID=u;Password=\"a;b}\";Initial Catalog=db;"
                         "Query Timeout=5"),
              "DSN=shop;UID=u;PWD={a;b}}};DATABASE=db;UseDeclareFetch=1;Fetch=2048");
    // The contents of Extended Properties are unpacked in their place, with the blanks around x
    // trimmed. UseDeclareFetch=0 is kept as given while Fetch is still added, so the two defaults
    // are decided separately. The driver name comes out braced although it was written without
    // braces.
    EXPECT_EQ(driverText("Driver = PostgreSQL Unicode ; Server=h;Extended Properties='PWD= x ;"
                         "UseDeclareFetch=0'"),
              "Driver={PostgreSQL Unicode};Server=h;PWD=x;UseDeclareFetch=0;Fetch=2048");
    // In ODBC this keyword makes the driver manager save the connection to a file, so it is
    // refused even without Mode=Read.
    EXPECT_THROW(driverText("DSN=x;SAVEFILE=/tmp/x.dsn"), AutomationError);
    // Statements in ConnSettings run while the driver connects, before a read-only transaction
    // could hold them back, so the pair is refused. Without Mode=Read the keyword passes, as the
    // search_path text below shows.
    EXPECT_THROW(driverText("DSN=x;Mode=Read;ConnSettings={DELETE FROM t}"), AutomationError);
    // The keyword with the same effect in the other driver is refused as well, here in lower case.
    EXPECT_THROW(driverText("DSN=x;Mode=Read;initstmt={DELETE FROM t}"), AutomationError);
    // Blanks alone do not cause braces here, unlike in the value of Driver.
    EXPECT_EQ(driverText("DSN=x;ConnSettings={SET search_path TO s}"),
              "DSN=x;ConnSettings=SET search_path TO s;UseDeclareFetch=1;Fetch=2048");
    // With b6 and a7 in the text neither streaming default is added, so it comes out unchanged.
    EXPECT_EQ(driverText("DSN=x;b6=1;a7=50"), "DSN=x;b6=1;a7=50");
    // Keywords are matched in any letter case: fetch=10 stands in for Fetch, so only
    // UseDeclareFetch is added.
    EXPECT_EQ(driverText("DSN=x;fetch=10"), "DSN=x;fetch=10;UseDeclareFetch=1");
}

// One row per column of a server's types table: the field as the server's column gives it, its
// category for the reporter, and its value.
struct TypeRow {
    // Goes into the SELECT as it stands, so it may be an expression with an alias. Its last word
    // becomes part of the test's name and must therefore be unique within its suite and made of
    // letters, digits and underscores.
    const char* column;
    int type;
    int definedSize;
    int attributes;
    const char* category;
    // The type held here counts as well as the value: -12 demands an int, 1234.5 a double.
    QVariant value;
    TestServer::Kind server = TestServer::PostgreSql;
};

void PrintTo(const TypeRow& row, std::ostream* os) {
    *os << row.column;
}

// What a nullable, changeable column of varying length has; the two constants below add the flag
// for fixed-length or for long types.
constexpr int FromTable = adFldUpdatable | adFldIsNullable | adFldMayBeNull;
constexpr int Fixed = FromTable | adFldFixed;
constexpr int Long = FromTable | adFldLong;
// The MariaDB driver does not know whether a table's column may be changed.
constexpr int MariaDbTable = adFldUnknownUpdatable | adFldIsNullable | adFldMayBeNull;

// Gives a date and time in the local time zone. A column that holds only a time is expected on 30
// December 1899, day zero of Automation dates, and one that holds only a date at midnight.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// A row's name: the column's, or the name it is given ("... AS name").
std::string typeRowName(const ::testing::TestParamInfo<TypeRow>& info) {
    const std::string column = info.param.column;
    // For "whole + 1 AS computed" this gives "computed". For a plain column rfind finds no blank
    // and returns npos; adding 1 wraps it to 0, so the whole name is kept.
    return column.substr(column.rfind(' ') + 1);
}

class OdbcFieldTyping : public OdbcProviderTest, public ::testing::WithParamInterface<TypeRow> {};

// Selects one column of the row with id 1 and checks both what the field says of itself and the
// value read from it.
TEST_P(OdbcFieldTyping, GivesTheAdoFieldAndValue) {
    const TypeRow& row = GetParam();
    // Booleans are SQL_BIT only when psqlODBC is told not to send them as texts.
    const auto rs = Recordset::open(
        Connection::open(serverOf(row.server).driverText(";BoolsAsChar=0")),
        QStringLiteral("SELECT %1 FROM types WHERE id = 1").arg(row.column), adOpenStatic);
    const FieldDefinition& field = rs->fieldDefinition(0);
    EXPECT_EQ(field.type, row.type);
    EXPECT_EQ(field.definedSize, row.definedSize);
    EXPECT_EQ(field.attributes, row.attributes);
    // The category is worked out from the field that was read, not from the expected row, so it
    // also shows that the reporter can use what the provider gives.
    EXPECT_EQ(FieldCategory(field.attributes, field.type), row.category);
    const QVariant value = rs->value(0);
    // QVariant compares numbers of different types by value, so an int 1 would equal a double 1.0.
    // Without this check a wrong value type would pass the comparison below.
    EXPECT_EQ(value.typeId(), row.value.typeId()) << value.typeName();
    EXPECT_EQ(value, row.value) << value.toString().toStdString();
}

// Several values are picked to show a loss. 9007199254740993 is 2^53 + 1, which a double cannot
// hold. A float 0.1 simply widened to double would be 0.10000000149..., not the expected 0.1. The
// fixed text keeps its padding to four characters. The bytes begin with a zero, hence the explicit
// length of 3. The computed column differs from its source in not being updatable.
INSTANTIATE_TEST_SUITE_P(
    Types, OdbcFieldTyping,
    ::testing::Values(
        TypeRow{"small", adSmallInt, 2, Fixed, "number", -12},
        TypeRow{"whole", adInteger, 4, Fixed, "number", 123456},
        TypeRow{"big", adBigInt, 8, Fixed, "number", qint64(9007199254740993)},
        TypeRow{"exact", adNumeric, 19, Fixed, "number", 1234.5},
        TypeRow{"single", adSingle, 4, Fixed, "number", 0.1},
        TypeRow{"dbl", adDouble, 8, Fixed, "number", 2.25},
        TypeRow{"flag", adBoolean, 2, Fixed, "boolean", true},
        TypeRow{"fixed", adWChar, 4, Fixed, "text", "ab  "},
        TypeRow{"vary", adVarWChar, 20, FromTable, "text", QString::fromUtf8("Grüße 😀")},
        TypeRow{"long", adLongVarWChar, 8190, Long, "text", QString::fromUtf8("Ünïcödé 日本語")},
        TypeRow{"day", adDBDate, 6, Fixed, "date", local(2024, 2, 29)},
        TypeRow{"clock", adDBTime, 6, Fixed, "date", local(1899, 12, 30, 13, 45, 30)},
        TypeRow{"moment", adDBTimeStamp, 16, Fixed, "date", local(2024, 2, 29, 13, 45, 30, 250)},
        TypeRow{"guid", adGUID, 16, Fixed, "others", "{A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11}"},
        TypeRow{"bytes", adLongVarBinary, AdoTypes::UnlimitedBinarySize, Long, "others",
                QByteArray("\x00\xff\x10", 3)},
        TypeRow{"whole + 1 AS computed", adInteger, 4, Fixed & ~adFldUpdatable, "number", 123457}),
    typeRowName);

// MariaDB's BOOLEAN is TINYINT(1), which its driver does not tell from any TINYINT: a number.
// CHAR values come without their trailing blanks.
INSTANTIATE_TEST_SUITE_P(
    MariaDbTypes, OdbcFieldTyping,
    ::testing::Values(
        TypeRow{"flag", adTinyInt, 1, MariaDbTable | adFldFixed, "number", 1, MariaDb},
        TypeRow{"utiny", adUnsignedTinyInt, 1, MariaDbTable | adFldFixed, "number", 200, MariaDb},
        TypeRow{"ubig", adUnsignedBigInt, 8, MariaDbTable | adFldFixed, "number",
                18446744073709551615.0, MariaDb},
        TypeRow{"exact", adNumeric, 19, MariaDbTable | adFldFixed, "number", 1234.5, MariaDb},
        TypeRow{"single", adSingle, 4, MariaDbTable | adFldFixed, "number", 0.1, MariaDb},
        TypeRow{"bits", adBoolean, 2, MariaDbTable | adFldFixed, "boolean", true, MariaDb},
        TypeRow{"fixed", adWChar, 4, MariaDbTable | adFldFixed, "text", "ab", MariaDb},
        TypeRow{"vary", adVarWChar, 20, MariaDbTable, "text", QString::fromUtf8("Grüße 😀"),
                MariaDb},
        TypeRow{"long_text", adLongVarWChar, 65535, MariaDbTable | adFldLong, "text",
                QString::fromUtf8("Ünïcödé 日本語"), MariaDb},
        TypeRow{"day", adDBDate, 6, MariaDbTable | adFldFixed, "date", local(2024, 2, 29), MariaDb},
        TypeRow{"clock", adDBTime, 6, MariaDbTable | adFldFixed, "date",
                local(1899, 12, 30, 13, 45, 30), MariaDb},
        TypeRow{"moment", adDBTimeStamp, 16, MariaDbTable | adFldFixed, "date",
                local(2024, 2, 29, 13, 45, 30, 250), MariaDb},
        TypeRow{"stamp", adDBTimeStamp, 16, MariaDbTable | adFldFixed, "date",
                local(2024, 2, 29, 13, 45, 30), MariaDb},
        TypeRow{"bytes", adLongVarBinary, 65535, MariaDbTable | adFldLong, "others",
                QByteArray("\x00\xff\x10", 3), MariaDb},
        TypeRow{"id + 1 AS computed", adBigInt, 8, adFldFixed, "number", 2, MariaDb}),
    typeRowName);

// Goes through the whole types table of both servers, so a column added there is covered without a
// change here.
TEST_F(OdbcProviderTest, NullsComeAsNullInEveryType) {
    for (const TestServer* db : {&server, &mariadb}) {
        // Forward-only, so the nulls come through the streaming read; the typing tests above read
        // static sets.
        const auto rs = Recordset::open(Connection::open(db->driverText()),
                                        "SELECT * FROM types WHERE id = 2", adOpenForwardOnly);
        // Starts at 1 because field 0 is the id that the row was found by, which is not null.
        for (int i = 1; i < rs->fieldCount(); ++i)
            EXPECT_TRUE(Variant::isNull(rs->value(i))) << rs->fieldDefinition(i).name.toStdString();
    }
}

TEST_F(OdbcProviderTest, TextsAndNamesArriveWholeInAnyScriptAndLength) {
    // The emoji takes two UTF-16 units and the 20000 repeated letters take two bytes each in
    // UTF-8, so a value fetched in pieces would show a character cut at a border. The text has no
    // single quote, which lets it go straight into the SQL literal.
    const QString text = QString::fromUtf8("Größe ½ Ελληνικά 日本語 😀 ") + QString(20000, u'é');
    const auto rs = open(QStringLiteral("SELECT '%1'::text AS \"größe\"").arg(text));
    EXPECT_EQ(rs->fieldDefinition(0).name, QString::fromUtf8("größe"));
    EXPECT_EQ(rs->value(0).toString(), text);
}

// The counterpart of the flag row in the typing suite, which sets BoolsAsChar=0 and gets
// adBoolean; here the text leaves that keyword out, and true arrives as "1".
TEST_F(OdbcProviderTest, BooleansComeAsTextsByDefaultAsPsqlOdbcSendsThem) {
    const auto rs = open("SELECT flag FROM types WHERE id = 1");
    EXPECT_EQ(rs->fieldDefinition(0).type, adVarChar);
    EXPECT_EQ(rs->value(0), QVariant("1"));
}

TEST_F(OdbcProviderTest, TheAnsiDriverGivesNarrowTextTypesInUtf8) {
    // Changes only the driver's name in the text, so the ANSI driver must be registered beside the
    // Unicode one. The order by id matters: the first row holds the texts, the second the nulls.
    const auto rs =
        Recordset::open(Connection::open(QString(server.driverText()).replace("Unicode", "ANSI")),
                        "SELECT vary, long FROM types ORDER BY id", adOpenStatic);
    EXPECT_EQ(rs->fieldDefinition(0).type, adVarChar);
    EXPECT_EQ(rs->fieldDefinition(1).type, adLongVarChar);
    EXPECT_EQ(FieldCategory(rs->fieldDefinition(1).attributes, adLongVarChar), "text");
    // The field types are narrow, yet the values must still decode to the same texts that the
    // Unicode driver gives.
    EXPECT_EQ(rs->value(0), QVariant(QString::fromUtf8("Grüße 😀")));
    EXPECT_EQ(rs->value(1), QVariant(QString::fromUtf8("Ünïcödé 日本語")));
    rs->MoveNext();
    EXPECT_TRUE(Variant::isNull(rs->value(0)));
}

// Reads the same query both ways: a static set knows its count and can jump to the end, a
// forward-only one hands out rows as they come.
TEST_F(OdbcProviderTest, AHundredThousandRowsStreamOrLoad) {
    const QString sql = "SELECT id, label, half FROM many ORDER BY id";
    const auto loaded = open(sql, adOpenStatic);
    EXPECT_EQ(loaded->RecordCount(), 100000);
    loaded->MoveLast();
    EXPECT_EQ(loaded->value(1), QVariant("row 100000"));
    EXPECT_EQ(loaded->value(2), QVariant(50000));

    const auto streamed = open(sql, adOpenForwardOnly);
    // A forward-only set does not know how many rows will follow, and -1 says so.
    EXPECT_EQ(streamed->RecordCount(), -1);
    qint64 sum = 0;
    int rows = 0;
    for (; !streamed->Eof(); streamed->MoveNext(), ++rows)
        sum += streamed->value(0).toLongLong();
    EXPECT_EQ(rows, 100000);
    // 100000 * 100001 / 2 is 5000050000, too large for 32 bits, hence the LL. Together with the
    // row count, the sum shows up a row that was skipped or repeated between two fetches.
    EXPECT_EQ(sum, 100000LL * 100001 / 2);
}

// Each run of nextval steps the sequence, so a difference of exactly 1 means that Requery ran the
// statement once: 0 would be a kept result, 2 a double run. It holds only while nothing else steps
// the counter in between.
TEST_F(OdbcProviderTest, RequeryRunsTheStatementAgain) {
    for (const int cursorType : {adOpenStatic, adOpenForwardOnly}) {
        const auto rs = open("SELECT nextval('counter') AS n", cursorType);
        // Copied out before Requery, which replaces the record the value was read from.
        const qint64 first = rs->value(0).toLongLong();
        rs->Requery();
        EXPECT_EQ(rs->value(0).toLongLong(), first + 1);
    }
}

// Both sets are open on one connection and are stepped in turn, so neither may close or move the
// other's cursor. Mode=Read repeats this with the read-only transaction in play.
TEST_F(OdbcProviderTest, TwoRecordSetsReadFromOneConnectionAtOnce) {
    for (const QString mode : {"", ";Mode=Read"}) {
        const auto connection = Connection::open(server.driverText(mode));
        const auto a = connection->Execute("SELECT id FROM many ORDER BY id");
        const auto b = connection->Execute("SELECT id FROM many ORDER BY id DESC");
        // One set counts up from 1 and the other down from 100000, so each pair adds up to 100001:
        // 1 + 100000, then 2 + 99999. ASSERT stops at the first mismatch, as the rest would only
        // repeat it.
        for (int i = 0; i < 500; ++i, a->MoveNext(), b->MoveNext())
            ASSERT_EQ(a->value(0).toInt() + b->value(0).toInt(), 100001);
    }
}

// A static set of MariaDB is read on a thread of its own while it is used (its driver counts the
// rows it holds): it holds the records of the full read, values longer than the driver's arrays
// among them, while the same connection runs other statements and reads another set meanwhile.
TEST_F(OdbcProviderTest, AMariaDbSetReadWhileUsedHoldsTheFullRead) {
    // The rows come from MariaDB's sequence tables, so no test table is needed, and both reads
    // rely on the order those give. The texts run from 0 to 699 characters: seq 1 gives "B" once,
    // seq 700 an empty text. The columns cover integer, short and long text, decimal and
    // timestamp.
    const QString sql =
        "SELECT seq AS id, CONCAT('row ', seq) AS label, REPEAT(CHAR(65 + seq % 26), seq % 700) "
        "AS long_text, seq / 8 AS ratio, TIMESTAMP '2000-01-01 00:00:00' + INTERVAL seq SECOND AS "
        "moment "
        "FROM seq_1_to_100000";
    const auto connection = Connection::open(mariadb.driverText(";Mode=Read"));
    // Read to the end before the other set is opened, as the reference for the comparison below.
    const auto full = Recordset::open(connection, sql, adOpenStatic);
    const auto read = Recordset::openReadWhileUsed(connection, sql, 64);
    // The count must be right at once, while the rows may still be arriving.
    ASSERT_EQ(read->RecordCount(), 100000);
    const auto other = connection->Execute("SELECT seq FROM seq_1_to_100000 ORDER BY seq DESC");
    // Every round runs a new statement and steps another open set on the same connection, so a
    // result that reached the wrong reader would show as a wrong number.
    for (int i = 0; i < 200; ++i, other->MoveNext()) {
        ASSERT_EQ(Recordset::open(connection, "SELECT 1 + " + QString::number(i))->value(0), i + 1);
        ASSERT_EQ(other->value(0).toInt(), 100000 - i);
    }
    // Waits for the reading thread to end; an empty text means that it met no error. Without this
    // check a read that broke off would show only as differing rows.
    EXPECT_EQ(read->awaitRecords(), QString());
    // Both sets move together, and the loop ends with the full one; the Eof check after it then
    // shows that the other holds no further rows.
    for (int row = 0; !full->Eof(); ++row, full->MoveNext(), read->MoveNext())
        for (int f = 0; f < full->fieldCount(); ++f)
            ASSERT_EQ(read->value(f), full->value(f)) << "row " << row << ", field " << f;
    EXPECT_TRUE(read->Eof());
}

// A statement that must fail, together with a part of the message that tells why.
struct ErrorRow {
    const char* name;
    QString sql;
    const char* said; // in the message: the server's reason and its SQLSTATE
};

void PrintTo(const ErrorRow& row, std::ostream* os) {
    *os << row.name;
}

class OdbcCommandError : public OdbcProviderTest, public ::testing::WithParamInterface<ErrorRow> {};

// Runs with both cursor types, since a static and a forward-only set send and fetch their
// statement in different ways and both must report the error.
TEST_P(OdbcCommandError, CarriesTheServersMessageAndRunsNothing) {
    for (const int cursorType : {adOpenStatic, adOpenForwardOnly}) {
        const QString message = errorOf(adErrCommand, [&] { open(GetParam().sql, cursorType); });
        EXPECT_TRUE(message.contains(GetParam().said)) << message.toStdString();
    }
    // to_regclass gives null for a table that does not exist, and that arrives here as an empty
    // text. It shows that the second statement of a refused pair did not run either.
    EXPECT_EQ(server.query("SELECT to_regclass('made')"), "");
}

// The pairs check how the provider finds the end of a statement. A semicolon inside a comment does
// not count, but the one after it does. In E'\'' the backslash escapes the quote; a scan that
// ignored it would take the next two quotes for a doubled one, stay inside the text and miss the
// CREATE. A comment and a lone semicolon make no statement at all.
INSTANTIATE_TEST_SUITE_P(
    Commands, OdbcCommandError,
    ::testing::Values(ErrorRow{"SyntaxError", "SELEKT 1", "SQLSTATE 42601"},
                      ErrorRow{"MissingTable", "SELECT * FROM absent", "SQLSTATE 42P01"},
                      ErrorRow{"SecondStatement", "SELECT 1; CREATE TABLE made (i int)",
                               "Only one SQL statement"},
                      ErrorRow{"SecondStatementAfterAComment",
                               "SELECT 1 /* ; */ ; CREATE TABLE made (i int)",
                               "Only one SQL statement"},
                      ErrorRow{"SecondStatementAfterABackslash",
                               "SELECT E'\\''; CREATE TABLE made (i int)",
                               "Only one SQL statement"},
                      ErrorRow{"Empty", " -- nothing\n ;", "empty"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OdbcProviderTest, ATrailingSemicolonAndCommentAreNoSecondStatement) {
    // The first semicolon lies inside a dollar-quoted text and the second has only a comment after
    // it, so this is one statement and must run.
    EXPECT_EQ(open("SELECT $$a;b$$ AS t; -- done")->value(0), QVariant("a;b"));
}

// Failures at different stages: a refused login, a port where nothing listens, and a data source
// the driver manager does not know (IM002). The texts come from working ones with a single part
// replaced; port 1 stands for a server that is down. The wrong password holds a semicolon to check
// that masking covers the whole braced value, and BracedKeyword that a keyword in braces is masked
// too.
TEST_F(OdbcProviderTest, ConnectionFailuresSayWhyWithoutThePassword) {
    struct {
        const char* name;
        QString text;
        const char* said;
    } const rows[] = {
        {"WrongPassword",
         QString(server.driverText()).replace(server.bracedPassword(), "{wrong;pw}"),
         "password authentication failed"},
        {"MariaDbWrongPassword",
         QString(mariadb.driverText()).replace(mariadb.bracedPassword(), "{wrong;pw}"),
         "Access denied for user 'cvtest'@'127.0.0.1'"},
        {"MariaDbServerDown",
         QString(mariadb.driverText()).replace(QString::number(mariadb.port()), "1"),
         "Can't connect to server on '127.0.0.1'"},
        {"ServerDown", QString(server.driverText()).replace(QString::number(server.port()), "1"),
         "SQLSTATE 08001"},
        {"UnknownDsn", "DSN=nosuchdsn;PWD=" + server.bracedPassword(), "SQLSTATE IM002"},
        {"BracedKeyword", "DSN=nosuchdsn;{PWD}=" + server.bracedPassword(), "SQLSTATE IM002"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString message =
            errorOf(AutomationError::DataSourceError, [&] { Connection::open(row.text); });
        EXPECT_TRUE(message.contains(row.said)) << message.toStdString();
        // The mask must be followed directly by the quote that ends the shown text, so no rest of
        // a password is left behind it.
        EXPECT_TRUE(message.contains("=****\"")) << message.toStdString();
        // Both servers' passwords are looked for in every row, whichever server the row is about.
        EXPECT_FALSE(message.contains(server.password())) << message.toStdString();
        EXPECT_FALSE(message.contains(mariadb.password())) << message.toStdString();
        EXPECT_FALSE(message.contains("wrong;pw")) << message.toStdString();
    }
}

// Covers two side effects of connecting: a file saved by the driver manager and statements run by
// the driver. Both must be refused, and afterwards neither the file nor the table may exist.
TEST_F(OdbcProviderTest, TheConnectionTextNeverMakesTheLibraryWrite) {
    QTemporaryDir dir;
    // A path in a new temporary directory, so an existing file could only come from this
    // connection.
    const QString file = dir.filePath("saved.dsn");
    const QString message = errorOf(AutomationError::DataSourceError, [&] {
        Connection::open(server.driverText(";SAVEFILE=" + file));
    });
    EXPECT_TRUE(message.contains("SAVEFILE")) << message.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    // The message is not looked at here; the refusal and the missing table are what count.
    errorOf(AutomationError::DataSourceError, [&] {
        Connection::open(server.driverText(";Mode=Read;ConnSettings={CREATE TABLE made (i int)}"));
    });
    EXPECT_EQ(server.query("SELECT to_regclass('made')"), "");
}

// psqlODBC has the server time statements out: the limit reaches it as statement_timeout, for
// the default as for one the text sets, and again after a read-only transaction was rolled back.
TEST_F(OdbcProviderTest, TheQueryTimeoutReachesTheServer) {
    // Asks the server for its setting twice on one connection and joins the answers. With
    // Mode=Read the second query follows the rollback of the first one's transaction, so a limit
    // set only once would show as two different values.
    const auto settings = [&](const QString& extra) {
        const auto connection = Connection::open(server.driverText(extra));
        QStringList settings;
        for (int i = 0; i < 2; ++i)
            settings << connection->Execute("SELECT current_setting('statement_timeout')")
                            ->value(0)
                            .toString();
        return settings.join(' ').toStdString();
    };
    // PostgreSQL shows the setting in the largest unit that fits evenly, so the default of 300
    // seconds reads 5min, while 7 seconds stay 7s. A 0 turns the limit off.
    EXPECT_EQ(settings(""), "5min 5min");
    EXPECT_EQ(settings(";Query Timeout=7"), "7s 7s");
    EXPECT_EQ(settings(";Mode=Read;Query Timeout=7"), "7s 7s");
    EXPECT_EQ(settings(";Mode=Read;Query Timeout=0"), "0 0");
    // A word, a negative number and an empty value are refused as errors of the connection text,
    // not of the command.
    for (const QString bad : {"soon", "-1", ""}) {
        const QString message = errorOf(AutomationError::DataSourceError, [&] {
            open("SELECT 1", adOpenStatic, ";Query Timeout=" + bad);
        });
        EXPECT_TRUE(message.contains("whole number of seconds")) << message.toStdString();
    }
}

// psqlODBC counts the limit in milliseconds in an int, so a larger one would overflow there
// (every query failing or cancelled at once): a limit above the largest every driver keeps is
// taken as that one, on either server and in either mode, and queries run.
TEST_F(OdbcProviderTest, AHugeQueryTimeoutIsTakenAsTheLargestSafeOne) {
    const QString largest = QString::number(OdbcProvider::LargestQueryTimeout);
    // 2147483 seconds are 2147483000 ms, which an int can hold (its largest value is 2147483647);
    // one second more makes 2147484000 and would overflow.
    EXPECT_EQ(largest, "2147483");
    for (const TestServer* db : {&server, &mariadb})
        for (const char* mode : {"", ";Mode=Read"})
            for (const QString& timeout :
                 {QString::number(OdbcProvider::LargestQueryTimeout + 1),
                  QStringLiteral("2147483647"), QStringLiteral("99999999999999999999999")}) {
                SCOPED_TRACE((timeout + mode).toStdString());
                const auto connection =
                    Connection::open(db->driverText(";Query Timeout=" + timeout + mode));
                // Run twice because the limit is applied again after a read-only transaction ends.
                for (int i = 0; i < 2; ++i)
                    EXPECT_EQ(connection->Execute("SELECT 42")->value(0).toInt(), 42);
                // PostgreSQL answers with a unit, and 2147483 is no whole number of minutes, so it
                // stays in seconds: 2147483s. MariaDB answers with the bare number of seconds.
                const QString limit = db == &server ? "SELECT current_setting('statement_timeout')"
                                                    : "SELECT @@max_statement_time";
                EXPECT_EQ(connection->Execute(limit)->value(0).toString().toStdString(),
                          (db == &server ? largest + "s" : largest).toStdString());
            }
}

// A statement that runs past its limit is cancelled, when it is sent as when its rows are
// fetched, and the connection stays usable.
TEST_F(OdbcProviderTest, AStatementPastItsQueryTimeoutIsCancelled) {
    // The sleeps last 30 s against a limit of 1 s, so a query that is not cancelled would end
    // without the expected error. The first row loads a static set, the others stream.
    struct {
        const TestServer& db;
        const char* mode;
        int cursorType;
        const char* sleep;
    } const rows[] = {{server, "", adOpenStatic, "SELECT pg_sleep(30)"},
                      {server, ";Mode=Read", adOpenForwardOnly, "SELECT pg_sleep(30)"},
                      {mariadb, ";Mode=Read", adOpenForwardOnly, "SELECT SLEEP(30)"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.sleep) + row.mode);
        const auto connection =
            Connection::open(row.db.driverText(";Query Timeout=1" + QString(row.mode)));
        const QString message =
            errorOf(adErrCommand, [&] { Recordset::open(connection, row.sleep, row.cursorType); });
        EXPECT_TRUE(message.startsWith("The server \"127.0.0.1\" cancelled the query after its "
                                       "time limit of 1 s"))
            << message.toStdString();
        // Run on the same connection: a cancelled statement must not leave it in a failed
        // transaction or with an open result.
        EXPECT_EQ(connection->Execute("SELECT 42")->value(0), QVariant(42));
    }
}

// A connection the server ends (an administrator, a restart, a network failure) fails the next
// command with a message naming the server.
TEST_F(OdbcProviderTest, ALostConnectionNamesTheServer) {
    // The two servers have different statements for asking a connection's own id and for ending a
    // connection by that id.
    struct {
        const TestServer& db;
        const char* ownId;
        const char* end;
    } const rows[] = {{server, "SELECT pg_backend_pid()", "SELECT pg_terminate_backend(%1)"},
                      {mariadb, "SELECT CONNECTION_ID()", "KILL CONNECTION %1"}};
    for (const auto& [db, ownId, end] : rows) {
        SCOPED_TRACE(ownId);
        const auto connection = Connection::open(db.driverText());
        // Asked on the connection under test, so the id names the one that is to be ended.
        const QString id = connection->Execute(ownId)->value(0).toString();
        // Sent by the server object, outside the connection that it ends, which learns of it only
        // with its next command.
        db.query(QString::fromLatin1(end).arg(id));
        const QString message = errorOf(adErrCommand, [&] { connection->Execute("SELECT 1"); });
        EXPECT_TRUE(message.startsWith("The connection to the server \"127.0.0.1\" was lost: "))
            << message.toStdString();
        EXPECT_FALSE(message.contains(db.password())) << message.toStdString();
    }
}

// Statements that write, each run alone on a read-only connection, or after one that tries
// to lift the read-only state; the guarded table keeps its one row and nothing is created.
struct ReadOnlyRow {
    const char* name;
    const char* first;
    // Tested through its first character, so a row without a second statement gives an empty text
    // and not a null pointer.
    const char* second; // run after the first, when given
    const char* said;
    TestServer::Kind server = TestServer::PostgreSql;
};

void PrintTo(const ReadOnlyRow& row, std::ostream* os) {
    *os << row.name;
}

class OdbcReadOnly : public OdbcProviderTest, public ::testing::WithParamInterface<ReadOnlyRow> {};

// Passes when either statement is refused with the expected message; a refused first one keeps the
// second from running. The state of the server is checked after that in any case, since
// ADD_FAILURE does not leave the test.
TEST_P(OdbcReadOnly, RefusesToWrite) {
    const ReadOnlyRow& row = GetParam();
    const TestServer& db = serverOf(row.server);
    const auto connection = Connection::open(db.driverText(";Mode=Read"));
    try {
        connection->Execute(row.first);
        if (*row.second)
            connection->Execute(row.second);
        ADD_FAILURE() << "a write went through";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), adErrCommand);
        EXPECT_TRUE(e.message().contains(row.said)) << e.message().toStdString();
    }
    // Asked outside the read-only connection, so it sees what was really committed.
    EXPECT_EQ(db.query("SELECT count(*) FROM guarded"), "1");
    // information_schema exists on both servers, unlike to_regclass, so one query serves the rows
    // of both.
    EXPECT_EQ(db.query("SELECT count(*) FROM information_schema.tables WHERE table_name = 'made'"),
              "0");
    // The refused statement must leave the connection able to read, and the row must still be
    // there from its own point of view.
    EXPECT_EQ(Recordset::open(connection, "SELECT count(*) FROM guarded")->value(0).toInt(), 1);
}

// The end of PostgreSQL's own message, followed by what the driver and the provider add to it.
constexpr const char* ReadOnlyRefusal = "read-only transaction; Error while executing the query "
                                        "(SQLSTATE 25006)";

// A read-only transaction in PostgreSQL still allows COPY to a file, so the refusal cannot be left
// to the server.
constexpr const char* CopyRefusal = "A read-only connection runs no COPY";

// Besides plain writes, the rows try to end or change the read-only transaction. COMMIT is let
// through, but the DELETE after it must find itself in a read-only transaction again, and the same
// goes for a session switched to read-write. SQLSTATE 25001 says that a transaction is already
// active, too late to change its mode. 0A000 means not supported: a cursor may not be declared
// over a WITH that deletes.
INSTANTIATE_TEST_SUITE_P(
    Statements, OdbcReadOnly,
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
        ReadOnlyRow{"CopyToAFile", "COPY guarded TO '/tmp/cv-guarded.csv'", "", CopyRefusal},
        ReadOnlyRow{"CopyFromStdin", "COPY guarded FROM STDIN", "", CopyRefusal}),
    [](const auto& info) { return std::string(info.param.name); });

// MariaDB's driver ignores the read-only request; the session is read-only instead.
constexpr const char* MariaDbRefusal = "Cannot execute statement in a READ ONLY transaction";

// The statements that lift the read-only state are followed by a DELETE, which must still be
// refused. INTO OUTFILE writes a file and not a table, so its row expects a different message from
// the server's read-only refusal.
INSTANTIATE_TEST_SUITE_P(
    MariaDbStatements, OdbcReadOnly,
    ::testing::Values(
        ReadOnlyRow{"Insert", "INSERT INTO guarded VALUES (2)", "", MariaDbRefusal, MariaDb},
        ReadOnlyRow{"Create", "CREATE TABLE made (i int)", "", MariaDbRefusal, MariaDb},
        ReadOnlyRow{"SequenceStep", "SELECT NEXTVAL(counter)", "", MariaDbRefusal, MariaDb},
        ReadOnlyRow{"ReadWriteSessionThenDelete", "SET SESSION TRANSACTION READ WRITE",
                    "DELETE FROM guarded", MariaDbRefusal, MariaDb},
        ReadOnlyRow{"LiftTheVariableThenDelete", "SET SESSION tx_read_only = 0",
                    "DELETE FROM guarded", MariaDbRefusal, MariaDb},
        ReadOnlyRow{"BeginReadWriteThenDelete", "START TRANSACTION READ WRITE",
                    "DELETE FROM guarded", MariaDbRefusal, MariaDb},
        ReadOnlyRow{"IntoOutfile", "SELECT * FROM guarded INTO OUTFILE '/tmp/cv-guarded.csv'", "",
                    "INTO OUTFILE", MariaDb}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace CorvaneVorlan
