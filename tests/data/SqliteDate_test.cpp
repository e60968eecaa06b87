// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/SqliteDate.h"

#include <QDate>
#include <gtest/gtest.h>
#include <optional>

namespace cv {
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
        TextRow{"ZoneSuffix", "2024-01-01 10:00Z", std::nullopt},
        TextRow{"MissingTime", "2024-01-01T", std::nullopt},
        TextRow{"LocaleDate", "06/05/2024", std::nullopt},
        TextRow{"Word", "tomorrow", std::nullopt}, TextRow{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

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
} // namespace cv
