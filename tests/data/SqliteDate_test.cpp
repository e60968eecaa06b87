// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/SqliteDate.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>

namespace CorvaneVorlan {
namespace {

using WallClock = SqliteDate::WallClock;

// The day is Qt's whole Julian day and the rest is milliseconds since midnight: 13:45 gives (13 *
// 60 + 45) * 60 * 1000 = 49500000.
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

// Texts near the forms SQLite and Qt's SQLite driver write, valid and not: every year from 0000
// to 9999, months and days out of range, leap days, hours, minutes and seconds out of range,
// fractions of 0 to 10 digits, both separators, zones, blanks, truncations and stray characters.
std::string drawText(std::mt19937& random) {
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    const auto number = [](int value, int width) {
        std::string digits = std::to_string(value);
        return std::string(size_t(std::max(0, width - int(digits.size()))), '0') + digits;
    };
    std::string text;
    const bool bareTime = pick(10) == 0;
    if (!bareTime) {
        const int year = pick(4) == 0 ? pick(10000) : 1890 + pick(200);
        const int month = pick(8) == 0 ? pick(20) : 1 + pick(12);
        // The days around each month's end and the leap day come often.
        const int day = pick(3) == 0 ? 27 + pick(6) : pick(8) == 0 ? pick(40) : 1 + pick(28);
        text = number(year, pick(30) == 0 ? 3 + 2 * pick(2) : 4) + "-" + number(month, 2) + "-" +
               number(day, pick(40) == 0 ? 1 : 2);
    }
    if (bareTime || pick(6) != 0) {
        if (!bareTime)
            text += " T/"[pick(20) == 0 ? 2 : pick(2)];
        text += number(pick(8) == 0 ? pick(30) : pick(24), 2) + ":" +
                number(pick(8) == 0 ? pick(70) : pick(60), 2);
        if (pick(4) != 0) {
            text += ":" + number(pick(8) == 0 ? pick(70) : pick(60), 2);
            if (pick(2) == 0) {
                text += ".";
                for (int i = pick(11); i > 0; --i)
                    text += char('0' + pick(10));
            }
        }
    }
    switch (pick(8)) {
    case 0:
        text += "Z";
        break;
    case 1:
        text += (pick(2) == 0 ? "+" : "-") + number(pick(16), 2) + ":" + number(pick(62), 2);
        break;
    case 2:
        text += "+" + number(pick(16), 2);
        break;
    default:
        break;
    }
    if (pick(10) == 0)
        text.insert(0, size_t(1 + pick(2)), ' ');
    if (pick(10) == 0)
        text.append(size_t(1 + pick(2)), ' ');
    if (pick(15) == 0 && !text.empty())
        text.resize(size_t(pick(int(text.size()))));
    if (pick(15) == 0 && !text.empty())
        text[size_t(pick(int(text.size())))] = "x:-. T9+\0"[pick(10)];
    return text;
}

// fromText reads the common forms at their fixed places and hands every other text to
// readText: both must agree on every text, in any time zone (the test runs again in Central
// Europe, whose clock changes twice a year).
TEST(SqliteDate, QuickReadOfCommonFormsAgreesWithTheWholeRead) {
    std::mt19937 random(20270104);
    int dates = 0;
    for (int i = 0; i < 400000; ++i) {
        const std::string text = drawText(random);
        const auto expected = SqliteDate::readText(text.data(), qsizetype(text.size()));
        ASSERT_EQ(SqliteDate::fromText(text.data(), qsizetype(text.size())), expected)
            << '"' << text << '"';
        dates += expected.has_value();
    }
    // Every day of the years 0001 to 9999 and both ends of the day, in each form.
    for (QDate day(1, 1, 1); day <= QDate(9999, 12, 31); day = day.addDays(1)) {
        const std::string date = day.toString(Qt::ISODate).toStdString();
        for (const std::string& text : {date, date + " 00:00", date + "T23:59:59.999"}) {
            const auto read = SqliteDate::fromText(text.data(), qsizetype(text.size()));
            ASSERT_EQ(read, SqliteDate::readText(text.data(), qsizetype(text.size()))) << text;
            ASSERT_TRUE(read.has_value()) << text;
        }
    }
    // The draw is not mostly rejected texts.
    EXPECT_GT(dates, 100000);
}

TEST(SqliteDate, JulianDayNumbersAreReadAsSqliteReadsThem) {
    // Julian days start at noon and calendar days at midnight, so a fraction of .5 is 00:00 and
    // .25 is 18:00.
    EXPECT_EQ(SqliteDate::fromJulianDayNumber(2440587.5), at(1970, 1, 1));
    EXPECT_EQ(SqliteDate::fromJulianDayNumber(2460437.25), at(2024, 5, 6, 18));
    EXPECT_EQ(SqliteDate::fromJulianDayNumber(-1), std::nullopt);
    EXPECT_EQ(SqliteDate::fromJulianDayNumber(1e12), std::nullopt);
}

TEST(SqliteDate, IntegersAreUnixSeconds) {
    EXPECT_EQ(SqliteDate::fromUnixSeconds(0), at(1970, 1, 1));
    EXPECT_EQ(SqliteDate::fromUnixSeconds(1714993200), at(2024, 5, 6, 11));
    // Seconds before 1970 count back: minus one day is midnight on 1969-12-31. The last value, 2
    // to the power 50, lies some 35 million years ahead and is refused.
    EXPECT_EQ(SqliteDate::fromUnixSeconds(-86400), at(1969, 12, 31));
    EXPECT_EQ(SqliteDate::fromUnixSeconds(Q_INT64_C(1) << 50), std::nullopt);
}

} // namespace
} // namespace CorvaneVorlan
