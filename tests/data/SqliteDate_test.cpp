// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/SqliteDate.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>
#include <optional>

namespace CorvaneVorlan {
namespace {

using WallClock = SqliteDate::WallClock;

std::optional<WallClock> at(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0) {
    return WallClock{QDate(y, m, d).toJulianDay(), ((h * 60 + min) * 60 + s) * 1000 + ms};
}

struct TextRow {
    const char* name;
    const char* text;
    std::optional<WallClock> expected;
};

void PrintTo(const TextRow& row, std::ostream* os) {
    *os << row.name;
}

class SqliteDateText : public ::testing::TestWithParam<TextRow> {};

TEST_P(SqliteDateText, ReadsTheTextsSqliteWrites) {
    const QByteArray text(GetParam().text);
    EXPECT_EQ(SqliteDate::fromText(text.constData(), text.size()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SqliteDateText,
    ::testing::Values(
        TextRow{"DateOnly", "2024-02-29", at(2024, 2, 29)},
        TextRow{"DateAndMinutes", "2024-02-29 13:45", at(2024, 2, 29, 13, 45)},
        TextRow{"DateAndSeconds", "1999-12-31 23:59:59", at(1999, 12, 31, 23, 59, 59)},
        TextRow{"TSeparatorAndFraction", "2024-01-02T03:04:05.678", at(2024, 1, 2, 3, 4, 5, 678)},
        TextRow{"LongFractionCutToMillis", "2024-01-02 03:04:05.123456",
                at(2024, 1, 2, 3, 4, 5, 123)},
        TextRow{"SurroundingBlanks", "  2024-01-02  ", at(2024, 1, 2)},
        TextRow{"TimeOnlyOnZeroDate", "08:15:30", at(1899, 12, 30, 8, 15, 30)},
        TextRow{"NoLeapDay", "2023-02-29", std::nullopt},
        TextRow{"Month13", "2024-13-01", std::nullopt},
        TextRow{"Hour24", "2024-01-01 24:00", std::nullopt},
        TextRow{"ZoneAfterBareDate", "2024-01-01Z", std::nullopt},
        TextRow{"ZoneAfterBareTime", "10:00Z", std::nullopt},
        TextRow{"ZoneWithoutMinutes", "2024-01-01 10:00+02", std::nullopt},
        TextRow{"MissingTime", "2024-01-01T", std::nullopt},
        TextRow{"LocaleDate", "06/05/2024", std::nullopt},
        TextRow{"Word", "tomorrow", std::nullopt}, TextRow{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt's SQLite driver stores a QDateTime in UTC as "2023-06-01T12:00:00.000Z": the instant, shown
// at the local time it is (the test runs in the system zone and again in Central Europe).
TEST(SqliteDate, TextsWithAZoneAreTheirInstantInLocalTime) {
    const auto localOf = [](const QDateTime& instant) {
        const QDateTime local = instant.toLocalTime();
        return SqliteDate::WallClock{local.date().toJulianDay(),
                                     local.time().msecsSinceStartOfDay()};
    };
    const QByteArray utc = "2023-06-01T12:00:00.000Z";
    EXPECT_EQ(SqliteDate::fromText(utc.constData(), utc.size()),
              localOf(QDateTime(QDate(2023, 6, 1), QTime(12, 0), Qt::UTC)));
    const QByteArray east = "2024-01-01 00:30:15.250+05:30";
    EXPECT_EQ(SqliteDate::fromText(east.constData(), east.size()),
              localOf(QDateTime(QDate(2023, 12, 31), QTime(19, 0, 15, 250), Qt::UTC)));
    const QByteArray west = "2024-01-01T23:00-03:00";
    EXPECT_EQ(SqliteDate::fromText(west.constData(), west.size()),
              localOf(QDateTime(QDate(2024, 1, 2), QTime(2, 0), Qt::UTC)));
}

TEST(SqliteDate, JulianDayNumbersAreReadAsSqliteReadsThem) {
    EXPECT_EQ(SqliteDate::fromJulianDayNumber(2440587.5), at(1970, 1, 1));
    EXPECT_EQ(SqliteDate::fromJulianDayNumber(2460437.25), at(2024, 5, 6, 18));
    EXPECT_EQ(SqliteDate::fromJulianDayNumber(-1), std::nullopt);
    EXPECT_EQ(SqliteDate::fromJulianDayNumber(1e12), std::nullopt);
}

TEST(SqliteDate, IntegersAreUnixSeconds) {
    EXPECT_EQ(SqliteDate::fromUnixSeconds(0), at(1970, 1, 1));
    EXPECT_EQ(SqliteDate::fromUnixSeconds(1714993200), at(2024, 5, 6, 11));
    EXPECT_EQ(SqliteDate::fromUnixSeconds(-86400), at(1969, 12, 31));
    EXPECT_EQ(SqliteDate::fromUnixSeconds(Q_INT64_C(1) << 50), std::nullopt);
}

} // namespace
} // namespace CorvaneVorlan
