// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// The PostgreSQL provider's rows against the ODBC provider's (psqlODBC, "BoolsAsChar=0") for the
// same rows of the private PostgreSQL server: the same fields, and in every cell the same value
// and type.
#include "DrawnValues.h"
#include "TestServer.h"
#include "automation/Variant.h"
#include "data/ConnectionText.h"
#include "data/Cursor.h"
#include "data/DataProvider.h"
#include "data/OdbcProvider.h"
#include "data/PostgresProvider.h"
#include "data/ValueTable.h"

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

struct Read {
    QList<FieldDefinition> fields;
    ValueTable rows;
};

Read readAll(DataProvider& provider, const QString& sql) {
    const auto cursor = provider.execute(sql);
    ValueTable table(cursor->columnCount());
    while (cursor->fetch(table)) {
    }
    return {cursor->fields(), std::move(table)};
}

std::string describe(const FieldDefinition& f) {
    return QStringLiteral("%1 type %2 attributes %3 size %4")
        .arg(f.name)
        .arg(f.type)
        .arg(f.attributes)
        .arg(f.definedSize)
        .toStdString();
}

// Both providers' reading of `sql`, cell by cell.
void expectSameReading(const TestServer& server, const QString& sql, int expectedRows) {
    const auto odbc = OdbcProvider::open(ConnectionText(server.driverText(";BoolsAsChar=0")));
    const auto libpq = PostgresProvider::open(ConnectionText(server.providerText()));
    const Read expected = readAll(*odbc, sql);
    const Read ours = readAll(*libpq, sql);
    ASSERT_EQ(expected.rows.rowCount(), expectedRows);
    ASSERT_EQ(ours.rows.rowCount(), expectedRows);
    ASSERT_EQ(ours.fields.size(), expected.fields.size());
    for (qsizetype c = 0; c < expected.fields.size(); ++c)
        EXPECT_EQ(describe(ours.fields[c]), describe(expected.fields[c]));
    // The first difference of each column.
    for (int c = 0; c < expected.rows.columnCount(); ++c)
        for (int r = 0; r < expectedRows; ++r) {
            const QVariant value = ours.rows.value(c, r), other = expected.rows.value(c, r);
            if (sameValue(value, other))
                continue;
            ADD_FAILURE() << expected.fields[c].name.toStdString() << ", row " << r << ": "
                          << value.toString().toStdString() << " (" << value.typeName()
                          << ") against " << other.toString().toStdString() << " ("
                          << other.typeName() << ", Julian days "
                          << value.toDateTime().date().toJulianDay() << " and "
                          << other.toDateTime().date().toJulianDay() << ")";
            break;
        }
}

// Random rows, more than one batch of the server cursor, with columns of the drawn values in
// the further types reports meet: timestamps with time zone, byte strings, uuids, padded
// texts, unconstrained numerics, NOT NULL.
TEST(PostgresCursorValues, AreTheOdbcProvidersValues) {
    const TestServer server;
    const auto provider = PostgresProvider::open(ConnectionText(server.providerText()));
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    DrawnValues values(TestServer::PostgreSql, seed, QStringLiteral("drawn_libpq"));
    provider->execute(QStringLiteral("DROP TABLE IF EXISTS drawn_libpq"));
    provider->execute(values.createTable());
    constexpr int Rows = 4200, RowsPerInsert = 100;
    static_assert(Rows > 2 * PostgresProvider::RowsPerFetch && Rows % RowsPerInsert == 0);
    for (int first = 0; first < Rows; first += RowsPerInsert)
        provider->execute(values.insert(first, RowsPerInsert));
    provider->execute(QStringLiteral("ALTER TABLE drawn_libpq ALTER COLUMN id SET NOT NULL"));
    expectSameReading(
        server,
        "SELECT *, moment::timestamptz AS zoned, convert_to(words, 'UTF8') AS bytes, "
        "md5(id::text || short)::uuid AS guid, short::char(24) AS padded, "
        "exact::numeric * 3 AS plain, single::float8 AS widened, flag::text AS "
        "said, clock::time(2) AS clipped, moment::date AS day_of FROM drawn_libpq ORDER BY id",
        Rows);
    provider->execute(QStringLiteral("DROP TABLE drawn_libpq"));
}

// Every type of the server's own, as fields and values: those psqlODBC knows by name, texts and
// numerics of every declared size, and types it reads as texts of its default size.
TEST(PostgresCursorValues, DescribeTheFieldsAsPsqlOdbc) {
    const TestServer server;
    expectSameReading(
        server,
        "SELECT t.*, 1::int2 c_int2, 1::int8 c_int8, 1.5::numeric c_numeric, "
        "1.5::numeric(30,10) c_num30, 1::float4 c_float4, true c_bool, 'x'::text c_text, "
        "'x'::varchar c_varchar, 'x'::varchar(255) c_v255, 'x'::varchar(256) c_v256, "
        "'x'::char(4) c_char4, 'x'::char c_char, 'x'::char(300) c_char300, 'x'::bpchar c_bpchar, "
        "'x'::name c_name, interval '1 day 02:00' c_interval, '{\"a\": 1}'::json c_json, "
        "'{\"a\": 1}'::jsonb c_jsonb, 26::oid c_oid, '12:00+01'::timetz c_timetz, "
        "'a'::\"char\" c_qchar, 12.5::money c_money, '-3.25'::money c_owed, "
        "'2024-02-29 13:45:30.123456'::timestamp(3) c_ts3, '2024-02-29 13:45:30.999+05:30'"
        "::timestamptz c_tstz, 'x' c_unknown, null c_null, '<x/>'::xml c_xml, "
        "'1.2.3.4'::inet c_inet, B'101'::bit(3) c_bit, '13:45:30.75'::time(3) c_time3, "
        "'x'::varchar(100000) c_long, '[1,2)'::int4range c_range, '(1,2)'::point c_point, "
        "'NaN'::numeric c_nan, 'Infinity'::float8 c_inf, '-0'::float8 c_minus_zero, "
        "'infinity'::date c_forever, '-infinity'::timestamp c_never, '0044-03-15 BC'::date c_bc, "
        "'24:00:00'::time c_midnight, 9223372036854775807::numeric c_big, "
        "9223372036854775808::numeric c_bigger, '\\x'::bytea c_empty_bytes, '' c_empty "
        "FROM types t ORDER BY id",
        2);
}

} // namespace
} // namespace CorvaneVorlan
