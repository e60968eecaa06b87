// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/ValueText.h"

#include "ScopedEnv.h"
#include "ScopedLocale.h"
#include "automation/Variant.h"

#include "shared/Utf8Buffer.h"

#include <QDateTime>
#include <QLocale>
#include <bit>
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>
#include <random>

using namespace CorvaneVorlan;

namespace {

// The cells' locale is the application's default; American English groups digits unless told not
// to.
TEST(ValueText, NumbersAreShortWithoutGrouping) {
    const ScopedLocale american(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ValueText::of(1234567.5), "1234567.5");
    EXPECT_EQ(ValueText::of(0.1 + 0.2), "0.3");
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

struct DateCase {
    const char* name;
    QVariant value;
    const char* c;      // in the C locale: day, month name, year; 24 hours
    const char* german; // day.month.year; 24 hours
    const char* us;     // month/day/year; 12 hours
};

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
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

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

// Random date-times, dates and times in each locale, against the general form put together from
// Qt's own texts of the date and the time. The values are local times in a zone with summer time
// (many of them in the hours around its changes, where a local time may be missing or twice),
// written alternately in the locale and in C, so each switch of locale and each day written again
// or anew is met.
class GeneralForm : public ::testing::TestWithParam<QLocale> {};

QString qtGeneralForm(QDate date, QTime time, const QLocale& locale) {
    if (!date.isValid() || !time.isValid())
        return {};
    const bool showDate = date != QDate(1899, 12, 30);
    const bool showTime = time != QTime(0, 0) || !showDate;
    QString text;
    if (showDate)
        text = locale.toString(date, ValueText::generalDateFormat(locale));
    if (showDate && showTime)
        text += u' ';
    if (showTime)
        text += locale.toString(time, ValueText::generalTimeFormat(locale));
    return text;
}

TEST_P(GeneralForm, RandomValuesAreQtsTexts) {
    const ScopedEnv zone("TZ", "Europe/Berlin");
    tzset();
    const QLocale locale = [] {
        QLocale l = GetParam();
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    std::mt19937_64 random(20270104);
    const auto between = [&](qint64 first, qint64 last) {
        return first + qint64(random() % quint64(last - first + 1));
    };
    // The changes of summer time, on the last Sundays of March and October at 01:00 UTC.
    const auto change = [&] {
        const int year = int(between(1981, 2037));
        QDate d(year, random() % 2 ? 3 : 10, 31);
        d = d.addDays(-(d.dayOfWeek() % 7));
        return QDateTime(d, QTime(1, 0), Qt::UTC).toMSecsSinceEpoch();
    };
    QDateTime last = QDateTime::fromMSecsSinceEpoch(0);
    for (int i = 0; i < 20000; ++i) {
        QVariant value;
        QDate date;
        QTime time;
        switch (i % 8) {
        case 0: // around a change of summer time, to the millisecond
            last = QDateTime::fromMSecsSinceEpoch(change() + between(-3 * 3600000, 3 * 3600000));
            break;
        case 1: // any time since 1850
            last = QDateTime::fromMSecsSinceEpoch(between(-3'786'825'600'000, 4'102'444'800'000));
            break;
        case 2: // the next row of the same day, or a day earlier, in whole seconds
            last = last.addSecs(between(-86400, 3600));
            break;
        case 3: // local wall-clock times as read from a database, midnight among them
            last = QDateTime(QDate(1600, 1, 1).addDays(between(0, 180000)),
                             QTime(0, 0).addSecs(int(between(0, 3) == 0 ? 0 : between(0, 86399))));
            break;
        case 4: // a time alone, on the zero date or as a time
            value = QTime::fromMSecsSinceStartOfDay(int(between(0, 86'399'999)));
            date = QDate(1899, 12, 30);
            time = value.toTime();
            break;
        case 5: // a date alone, before 1900 and to the end of the four-digit years
            value = QDate(1, 1, 1).addDays(between(0, 3'652'058));
            date = value.toDate();
            time = QTime(0, 0);
            break;
        case 6: // the zero date with and without a time, and leap days
            last = QDateTime(between(0, 1) ? QDate(1899, 12, 30)
                                           : QDate(int(between(4, 2499)) * 4, 2, 29),
                             between(0, 1) ? QTime(0, 0) : QTime(13, 5, 59, 999));
            break;
        default: // the same value again
            break;
        }
        if (!value.isValid()) {
            value = last;
            date = last.date();
            time = last.time();
        }
        const QString expected = qtGeneralForm(date, time, locale);
        ASSERT_EQ(ValueText::of(value, locale).toStdString(), expected.toStdString())
            << value.toString().toStdString();
        ASSERT_EQ(ValueText::ofDateTime(date, time, locale).toStdString(), expected.toStdString());
        ASSERT_EQ(ValueText::of(value, QLocale::c()).toStdString(),
                  qtGeneralForm(date, time, QLocale::c()).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, GeneralForm,
                         ::testing::Values(QLocale(QLocale::German, QLocale::Germany),
                                           QLocale(QLocale::Arabic, QLocale::Egypt),
                                           QLocale(QLocale::French, QLocale::France),
                                           QLocale(QLocale::English, QLocale::UnitedStates),
                                           QLocale(QLocale::English, QLocale::UnitedKingdom),
                                           QLocale(QLocale::Japanese, QLocale::Japan),
                                           QLocale::system()),
                         [](const auto& info) {
                             return info.index == 6 ? std::string("System")
                                                    : info.param.name().remove(u'_').toStdString();
                         });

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

// The quick forms of integers, doubles and ASCII texts against Qt's and isNumeric, on many values
// of every shape in locales with ASCII digits ("." and "," as point) and one without.
class QuickForms : public ::testing::TestWithParam<QLocale> {
protected:
    QLocale locale = [] {
        QLocale l = GetParam();
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
};

TEST_P(QuickForms, WriteWhatQtWrites) {
    std::mt19937_64 random(20261215);
    std::vector<double> values{1e-4,
                               -1e-4,
                               1e-5,
                               0.1 + 0.2,
                               5e-324,
                               1e14,
                               1e15,
                               9.5e14,
                               -0.25,
                               123456789012345.0,
                               1234567890123456.0,
                               0.000123,
                               1e300,
                               1.0 / 3};
    for (int i = 0; i < 100000; ++i) {
        // k random digits scaled by a power of ten, or any bit pattern.
        const int k = 1 + int(random() % 17);
        const double digits = double(random() % qint64(std::pow(10.0, k)));
        const double scaled = digits * std::pow(10.0, int(random() % 41) - 25);
        const double bits = std::bit_cast<double>(random());
        values.push_back(i % 4 == 3 ? bits : (i % 2 ? -scaled : scaled));
    }
    int quick = 0;
    for (double value : values) {
        char text[64];
        const qsizetype length = ValueText::shortReal(value, locale, text);
        if (length == 0)
            continue;
        ++quick;
        ASSERT_EQ(QString::fromUtf8(text, length).toStdString(),
                  locale.toString(value, 'g', 15).toStdString())
            << value;
    }
    const bool ascii = ValueText::integersInAscii(locale);
    EXPECT_EQ(ascii, locale.zeroDigit() == "0");
    EXPECT_EQ(quick > int(values.size()) / 4, ascii);
    for (qint64 value : {qint64(0), qint64(-1), qint64(random()), -qint64(random() >> 1)}) {
        Utf8Buffer out;
        if (ascii)
            ValueText::appendAsciiInteger(out, value);
        EXPECT_EQ(ascii ? QString::fromUtf8(out.view()).toStdString() : std::string(),
                  ascii ? locale.toString(value).toStdString() : std::string());
    }
}

// mayBeNumeric is false only for texts that isNumeric refuses.
TEST_P(QuickForms, MayBeNumericMissesNoNumber) {
    for (const char* text : {"12", " 3,5 ", "-1e5", "+.5", "inf", "NaN", "1 000", "\t7\n", "", "x1",
                             "12 apples", "Customer 7", "#1#", "1/2"}) {
        if (!ValueText::mayBeNumeric(text, locale)) {
            EXPECT_FALSE(ValueText::isNumeric(QString::fromUtf8(text), locale)) << text;
        }
    }
    EXPECT_FALSE(ValueText::mayBeNumeric("Customer 7", locale));
}

INSTANTIATE_TEST_SUITE_P(Locales, QuickForms,
                         ::testing::Values(QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                                           QLocale(QLocale::English, QLocale::UnitedStates),
                                           QLocale(QLocale::Arabic, QLocale::Egypt)),
                         [](const auto& info) {
                             return info.param.name().replace(u'_', QString()).toStdString();
                         });

} // namespace
