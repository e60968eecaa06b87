// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Rows read in blocks of bound arrays against rows read one value at a time, on the private
// PostgreSQL server through unixODBC and psqlODBC; values read as the driver's text against the
// driver's own conversions, on PostgreSQL and MariaDB.
#include "DrawnValues.h"
#include "TestServer.h"
#include "automation/Variant.h"
#include "data/ConnectionText.h"
#include "data/Cursor.h"
#include "data/OdbcCursor.h"
#include "data/OdbcProvider.h"
#include "data/ValueTable.h"

#include <QDate>
#include <QStringList>
#include <bit>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace CorvaneVorlan {
namespace {

// Every kind of column, with Nulls in each and values drawn from a hash of the row number:
// texts, decimals and byte strings both shorter and longer than their arrays' width, dates the
// calendar does not have (PostgreSQL's infinity), and texts beyond the Basic Multilingual Plane
// (made with chr(), so that the statement is ASCII for the ANSI driver too).
QString everyKindQuery(int rows) {
    const QStringList columns = {
        "(h1 % 32768)::smallint AS small",
        "h1 AS whole",
        "h2 AS big",
        "(h1 % 10000000 / 100.0)::numeric(12, 2) AS exact",
        "CASE WHEN i % 13 = 0 THEN repeat('9', 300)::numeric ELSE h2::numeric / 7 END AS wide",
        "(h1 / 1000.0)::real AS single",
        "h2 / 3.0::float8 AS dbl",
        "h1 % 2 = 0 AS flag",
        "substr(md5(i::text), 1, 4)::char(4) AS fixed",
        "substr('Gr' || chr(252) || chr(223) || 'e ' || chr(128512) || ' ' || chr(26085) || "
        "chr(26412) || ' ' || md5(i::text), 1, abs(h1 % 20))::varchar(20) AS vary",
        "repeat(chr(233) || chr(128512) || 'x', abs(h1 % 300)) AS long",
        "CASE i % 11 WHEN 1 THEN 'infinity'::date WHEN 2 THEN '-infinity'::date "
        "ELSE date '2000-01-01' + abs(h1 % 20000) END AS day",
        "time '00:00' + abs(h1 % 86400) * interval '1 second' AS clock",
        "CASE WHEN i % 17 = 3 THEN 'infinity'::timestamp "
        "ELSE timestamp '1990-01-01' + h2 % 1000000000 * interval '1 millisecond' END AS moment",
        "md5(i::text)::uuid AS guid",
        "decode(repeat(md5(i::text), abs(h1 % 20)), 'hex') AS bytes",
    };
    QStringList selected;
    for (int k = 0; k < columns.size(); ++k) {
        const QString& column = columns[k];
        const qsizetype as = column.lastIndexOf(" AS ");
        selected.append(QStringLiteral("CASE WHEN (i + %1) %% 7 = 0 THEN NULL ELSE %2 END%3")
                            .arg(k)
                            .arg(column.left(as), column.mid(as))
                            .replace("%%", "%"));
    }
    return QStringLiteral("SELECT %1 FROM (SELECT i, ('x' || substr(md5(i::text), 1, 8))::bit(32)"
                          "::integer AS h1, ('x' || substr(md5(i::text), 9, 16))::bit(64)::bigint "
                          "AS h2 FROM generate_series(1, %2) AS i) AS drawn ORDER BY i")
        .arg(selected.join(", "))
        .arg(rows);
}

ValueTable readAll(const QString& connectionText, const QString& sql, int rowsPerBlock) {
    const auto provider = OdbcProvider::open(ConnectionText(connectionText));
    if (rowsPerBlock > 0)
        provider->setRowsPerBlock(rowsPerBlock);
    const auto cursor = provider->execute(sql);
    ValueTable table(cursor->columnCount());
    while (cursor->fetch(table)) {
    }
    return table;
}

struct BlockRow {
    const char* name;
    const char* driver;
    int rowsPerBlock; // 0: as the provider chooses
};

void PrintTo(const BlockRow& row, std::ostream* os) {
    *os << row.name;
}

class OdbcCursorBlocks : public ::testing::TestWithParam<BlockRow> {
protected:
    TestServer server;
};

TEST_P(OdbcCursorBlocks, GiveTheValuesOfRowsReadOneByOne) {
    constexpr int Rows = 1000;
    const QString text = QString(server.driverText()).replace("Unicode", GetParam().driver);
    const QString sql = everyKindQuery(Rows);
    const ValueTable one = readAll(text, sql, 1);
    const ValueTable blocks = readAll(text, sql, GetParam().rowsPerBlock);
    ASSERT_EQ(one.rowCount(), Rows);
    ASSERT_EQ(blocks.rowCount(), Rows);
    for (int c = 0; c < one.columnCount(); ++c) {
        int nulls = 0;
        for (int r = 0; r < Rows; ++r) {
            const QVariant expected = one.value(c, r);
            nulls += Variant::isNull(expected);
            ASSERT_EQ(blocks.value(c, r), expected) << "column " << c << ", row " << r;
            ASSERT_EQ(blocks.value(c, r).typeId(), expected.typeId());
        }
        EXPECT_GT(nulls, 0) << "column " << c;
        EXPECT_LT(nulls, Rows) << "column " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, OdbcCursorBlocks,
                         ::testing::Values(BlockRow{"UnicodeDefaultBlocks", "Unicode", 0},
                                           BlockRow{"UnicodeBlocksOfSeven", "Unicode", 7},
                                           BlockRow{"AnsiDefaultBlocks", "ANSI", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Random rows of every type a report reads, Null in any cell (DrawnValues), then read in blocks
// both with the values the driver gives cheaper as text read so and with every value in its C
// type: each cell must be what the driver gives for the value read alone, value and type. Texts
// are held against the server's own bytes (through its client, as hexadecimal digits) as well:
// MariaDB's driver cuts texts beyond ASCII that it gives as UTF-16, so there only the UTF-8
// reading is held to them.
// Without texts: MariaDB's driver fails a block of UTF-16 whose array cuts a text beyond ASCII.
ValueTable readDrawn(OdbcProvider& provider, int rowsPerBlock, bool valuesAsText,
                     bool texts = true) {
    provider.setRowsPerBlock(rowsPerBlock);
    provider.setValuesAsText(valuesAsText);
    const auto cursor = provider.execute(
        texts ? QStringLiteral("SELECT * FROM drawn ORDER BY id")
              : QStringLiteral("SELECT id, big, whole, small, dbl, single, exact, flag, NULL AS "
                               "words, NULL AS short, moment, day, clock FROM drawn ORDER BY id"));
    ValueTable table(cursor->columnCount());
    while (cursor->fetch(table)) {
    }
    return table;
}

struct ServerRow {
    const char* name;
    TestServer::Kind kind;
};

void PrintTo(const ServerRow& row, std::ostream* os) {
    *os << row.name;
}

class OdbcCursorTextValues : public ::testing::TestWithParam<ServerRow> {};

TEST_P(OdbcCursorTextValues, AreTheDriversOwnConversions) {
    const TestServer server(GetParam().kind);
    const auto provider = OdbcProvider::open(ConnectionText(server.driverText()));
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    DrawnValues values(GetParam().kind, seed);
    provider->execute(QStringLiteral("DROP TABLE IF EXISTS drawn"));
    provider->execute(values.createTable());
    constexpr int Rows = 2000, RowsPerInsert = 100;
    for (int first = 0; first < Rows; first += RowsPerInsert)
        provider->execute(values.insert(first, RowsPerInsert));
    // Each value read alone in its C type, against blocks read both ways.
    const ValueTable alone = readDrawn(*provider, 1, false);
    ASSERT_EQ(alone.rowCount(), Rows);
    const bool postgres = GetParam().kind == TestServer::PostgreSql;
    const QStringList serverTexts =
        server
            .query(postgres ? "SELECT coalesce(encode(convert_to(words, 'UTF8'), 'hex'), 'NULL') "
                              "|| 'x' || coalesce(encode(convert_to(short, 'UTF8'), 'hex'), "
                              "'NULL') FROM drawn ORDER BY id"
                            : "SELECT concat(coalesce(hex(words), 'NULL'), 'x', "
                              "coalesce(hex(short), 'NULL')) FROM drawn ORDER BY id")
            .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(serverTexts.size(), Rows);
    constexpr int Words = 8; // the columns of texts: words and short
    for (const bool valuesAsText : {false, true}) {
        SCOPED_TRACE(valuesAsText ? "values as text" : "values in their C types");
        const ValueTable blocks = readDrawn(*provider, OdbcCursor::DefaultRowsPerBlock,
                                            valuesAsText, postgres || valuesAsText);
        ASSERT_EQ(blocks.rowCount(), Rows);
        ASSERT_EQ(blocks.columnCount(), alone.columnCount());
        const bool cutTexts = !postgres;
        for (int c = 0; c < alone.columnCount(); ++c) {
            const bool isText = c == Words || c == Words + 1;
            if (isText && cutTexts && !valuesAsText)
                continue;
            for (int r = 0; r < Rows; ++r) {
                if (isText) {
                    const QString hex = serverTexts[r].section(u'x', c - Words, c - Words);
                    const QVariant value = blocks.value(c, r);
                    const QString ours =
                        Variant::isNull(value)
                            ? QStringLiteral("NULL")
                            : QString::fromLatin1(value.toString().toUtf8().toHex());
                    ASSERT_EQ(ours.toStdString(),
                              (hex == QLatin1String("NULL") ? hex : hex.toLower()).toStdString())
                        << "column " << c << ", row " << r;
                    if (cutTexts)
                        continue;
                }
                ASSERT_TRUE(sameValue(blocks.value(c, r), alone.value(c, r)))
                    << "column " << c << ", row " << r << ": "
                    << blocks.value(c, r).toString().toStdString() << " against "
                    << alone.value(c, r).toString().toStdString();
            }
        }
    }
    provider->execute(QStringLiteral("DROP TABLE drawn"));
}

INSTANTIATE_TEST_SUITE_P(Servers, OdbcCursorTextValues,
                         ::testing::Values(ServerRow{"PostgreSql", TestServer::PostgreSql},
                                           ServerRow{"MariaDb", TestServer::MariaDb}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CountRow {
    const char* name;
    TestServer::Kind kind;
    const char* sql;
    qint64 count; // what countInSameRead gives after the first row
};

void PrintTo(const CountRow& row, std::ostream* os) {
    *os << row.name;
}

class OdbcCursorCount : public ::testing::TestWithParam<CountRow> {};

// MariaDB's driver holds a static cursor's result whole once the statement has run, and gives
// its rows exactly, also where a value longer than the blocks' arrays makes the cursor fetch
// again from a row; psqlODBC reads through a server cursor and gives no count, so the rows are
// read in full. Either way the fields are the columns' descriptions and every row is read.
TEST_P(OdbcCursorCount, IsTheRowsOfAResultTheDriverHoldsWhole) {
    const TestServer server(GetParam().kind);
    const auto provider = OdbcProvider::open(ConnectionText(server.driverText()));
    const auto cursor = provider->execute(QString::fromUtf8(GetParam().sql));
    const QList<FieldDefinition> fields = cursor->fields();
    EXPECT_TRUE(cursor->fieldsKnownBeforeRows());
    ValueTable table(cursor->columnCount());
    ASSERT_TRUE(cursor->fetch(table));
    const qint64 count = cursor->countInSameRead();
    EXPECT_EQ(count, GetParam().count);
    // A cursor counted may be read elsewhere: the connection's other uses hold it meanwhile,
    // and no longer once the cursor has read its rows.
    EXPECT_EQ(provider->holdConnection(false).owns_lock(), count >= 0);
    while (cursor->fetch(table)) {
    }
    EXPECT_FALSE(provider->holdConnection(false).owns_lock());
    EXPECT_EQ(table.rowCount(), 1000);
    EXPECT_EQ(table.value(0, 999), 1000);
    EXPECT_EQ(cursor->fields(), fields);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, OdbcCursorCount,
    ::testing::Values(
        CountRow{"MariaDb", TestServer::MariaDb,
                 "SELECT seq AS id, seq / 7 AS ratio, CONCAT('row ', seq) AS label FROM "
                 "seq_1_to_1000",
                 1000},
        CountRow{"MariaDbLongValues", TestServer::MariaDb,
                 "SELECT seq AS id, REPEAT('x', seq % 600) AS long_text FROM seq_1_to_1000", 1000},
        CountRow{"PostgreSql", TestServer::PostgreSql,
                 "SELECT i AS id, repeat('x', i % 600) AS long_text FROM generate_series(1, 1000) "
                 "AS i",
                 -1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace CorvaneVorlan
