#include "reporter/ValueText.h"

#include "ScopedLocale.h"
#include "automation/Variant.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

using namespace cv;

namespace {

// The cells' locale is the application's default; American English groups digits unless told not
// to.
TEST(ValueText, NumbersAreShortWithoutGrouping) {
    const ScopedLocale american(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ValueText::of(1234567.5), "1234567.5");
    // The sum is stored as 0.30000000000000004; rounding to 15 significant digits gives 0.3.
    EXPECT_EQ(ValueText::of(0.1 + 0.2), "0.3");
    // This is 2^53 + 1, which a double cannot hold: a detour through double would end in 992.
    EXPECT_EQ(ValueText::of(qlonglong(9007199254740993)), "9007199254740993");
    EXPECT_EQ(ValueText::of(-12), "-12");
}

TEST(ValueText, BooleansNullAndTexts) {
    EXPECT_EQ(ValueText::of(true), "True");
    EXPECT_EQ(ValueText::of(false), "False");
    EXPECT_EQ(ValueText::of(Variant::null()), "");
    EXPECT_EQ(ValueText::of(QVariant()), "");
    EXPECT_EQ(ValueText::of(QStringLiteral("Price #1")), "Price #1");
}

// One value with the text expected in each of the three locales; `name` becomes the test's suffix.
struct DateCase {
    const char* name;
    QVariant value;
    const char* c;      // in the C locale: day, month name, year; 24 hours
    const char* german; // day.month.year; 24 hours
    const char* us;     // month/day/year; 12 hours
};

// GoogleTest finds this by argument-dependent lookup and names the row by it when it prints the
// parameter.
void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.name;
}

class DateText : public ::testing::TestWithParam<DateCase> {};

// The general date-and-time form: the short date with a four-digit year, the time with seconds;
// no time at midnight, no date on the zero date 30 Dec 1899.
TEST_P(DateText, IsTheGeneralFormInEachLocale) {
    const DateCase& c = GetParam();
    EXPECT_EQ(ValueText::of(c.value, QLocale::c()), QString::fromUtf8(c.c));
    EXPECT_EQ(ValueText::of(c.value, QLocale(QLocale::German, QLocale::Germany)),
              QString::fromUtf8(c.german));
    EXPECT_EQ(ValueText::of(c.value, QLocale(QLocale::English, QLocale::UnitedStates)),
              QString::fromUtf8(c.us));
}

// Dates from the database arrive as local wall-clock times; a bare SQLite time lies on the zero
// date.
QVariant at(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0) {
    // Omitted time parts are zero, so at(2026, 2, 11) is midnight, where the text has no time.
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

// Midnight is judged to the millisecond: 00:00:00.001 still shows its time, though it reads
// 00:00:00. The zero date at midnight would lose both date and time, so there the time stays.
INSTANTIATE_TEST_SUITE_P(
    ValueText, DateText,
    ::testing::Values(
        DateCase{"DateAndTime", at(2026, 2, 11, 13, 45, 10), "11 Feb 2026 13:45:10",
                 "11.02.2026 13:45:10", "2/11/2026 1:45:10 PM"},
        DateCase{"Midnight", at(2026, 2, 11), "11 Feb 2026", "11.02.2026", "2/11/2026"},
        DateCase{"OneSecondAfterMidnight", at(2026, 2, 11, 0, 0, 1), "11 Feb 2026 00:00:01",
                 "11.02.2026 00:00:01", "2/11/2026 12:00:01 AM"},
        DateCase{"OneMillisecondAfterMidnight", at(2026, 2, 11, 0, 0, 0, 1), "11 Feb 2026 00:00:00",
                 "11.02.2026 00:00:00", "2/11/2026 12:00:00 AM"},
        DateCase{"DateType", QDate(2009, 3, 7), "7 Mar 2009", "07.03.2009", "3/7/2009"},
        DateCase{"TimeOnTheZeroDate", at(1899, 12, 30, 13, 45), "13:45:00", "13:45:00",
                 "1:45:00 PM"},
        DateCase{"TimeType", QTime(9, 5, 7), "09:05:07", "09:05:07", "9:05:07 AM"},
        DateCase{"ZeroDateAtMidnightIsMidnight", at(1899, 12, 30), "00:00:00", "00:00:00",
                 "12:00:00 AM"},
        DateCase{"DayAfterTheZeroDate", at(1899, 12, 31), "31 Dec 1899", "31.12.1899",
                 "12/31/1899"},
        DateCase{"Null", Variant::null(), "", "", ""},
        DateCase{"InvalidDate", QDateTime(), "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueText, NumericMeansNumbersAndNumberTexts) {
    const ScopedLocale american(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(ValueText::isNumeric(2));
    EXPECT_TRUE(ValueText::isNumeric(1.5));
    EXPECT_TRUE(ValueText::isNumeric(QStringLiteral(" 3.25 ")));
    EXPECT_FALSE(ValueText::isNumeric(QStringLiteral("12 apples")));
    EXPECT_FALSE(ValueText::isNumeric(true));
    EXPECT_FALSE(ValueText::isNumeric(Variant::null()));
    EXPECT_FALSE(ValueText::isNumeric(QDateTime(QDate(2009, 3, 7), QTime(1, 2))));
}

} // namespace
