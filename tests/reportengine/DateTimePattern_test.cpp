// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/DateTimePattern.h"

#include <QRegularExpression>

#include <gtest/gtest.h>
#include <random>

namespace CorvaneVorlan {
namespace {

struct FormRow {
    const char* name;
    const char* locale;
    const char* format; // empty: the locale's own short date and long time forms
};

class DateTimePatternTest : public ::testing::TestWithParam<FormRow> {};

// Every day of two centuries and every second of a day come out as Qt writes them.
TEST_P(DateTimePatternTest, WritesWhatQtWrites) {
    const QLocale locale(QString::fromLatin1(GetParam().locale));
    const QString given = QString::fromUtf8(GetParam().format);
    const QString dateFormat = given.isEmpty() ? locale.dateFormat(QLocale::ShortFormat) : given;
    const QString timeFormat = given.isEmpty() ? locale.timeFormat(QLocale::LongFormat) : given;
    const DateTimePattern dates(locale, dateFormat, DateTimePattern::Kind::Date);
    const DateTimePattern times(locale, timeFormat, DateTimePattern::Kind::Time);
    for (QDate d(1900, 1, 1); d.year() < 2100; d = d.addDays(1))
        ASSERT_EQ(dates.date(d), locale.toString(d, dateFormat)) << d.toString().toStdString();
    for (int s = 0; s < 86400; ++s) {
        const QTime t = QTime(0, 0).addSecs(s);
        ASSERT_EQ(times.time(t), locale.toString(t, timeFormat)) << s;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, DateTimePatternTest,
                         ::testing::Values(FormRow{"C", "C", ""}, FormRow{"German", "de_DE", ""},
                                           FormRow{"ArabicEgypt", "ar_EG", ""},
                                           FormRow{"English", "en_US", ""},
                                           FormRow{"Korean", "ko_KR", ""},
                                           FormRow{"Names", "fr_FR", "dddd d MMMM yyyy"},
                                           FormRow{"ShortNames", "en_GB", "ddd, d MMM yy"},
                                           FormRow{"Quoted", "de_DE", "'Tag' dd'.' 'Uhr' HH"},
                                           FormRow{"TwelveHours", "en_US", "h:mm:ss ap"},
                                           FormRow{"Milliseconds", "C", "HH:mm:ss.zzz"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Days and times drawn over QDate's whole range, with more of them where the calendar turns
// (year 1 and 1 BC, century and leap days, 1899/1900, 9999/10000), written with every form the
// cells take in a locale (the short date with its year widened or not, the long time with and
// without its zone, the short time) and a few of the user's own forms, after each other with the
// same pattern objects as a report writes them (repeated days, days out of order), against what
// Qt writes for each.
class RandomValues : public ::testing::TestWithParam<QLocale> {};

std::vector<QDate> randomDates() {
    std::mt19937_64 random(20270104);
    const auto between = [&](qint64 first, qint64 last) {
        return first + qint64(random() % quint64(last - first + 1));
    };
    std::vector<QDate> dates{QDate(),
                             QDate(),
                             QDate(),
                             QDate(1, 1, 1),
                             QDate(-1, 12, 31),
                             QDate(1899, 12, 30),
                             QDate(1900, 2, 28),
                             QDate(1900, 3, 1),
                             QDate(2000, 2, 29),
                             QDate(9999, 12, 31),
                             QDate(10000, 1, 1),
                             QDate(-4713, 11, 24)};
    for (int i = 0; i < 20000; ++i) {
        switch (i % 6) {
        case 0: // anywhere QDate goes (about the years of an int)
            dates.push_back(QDate::fromJulianDay(between(-784'000'000'000, 784'000'000'000)));
            break;
        case 1: // near year 1
            dates.push_back(QDate(1, 1, 1).addDays(between(-3000, 3000)));
            break;
        case 2: { // a leap day, or the days around the end of February of a century year
            const int year = int(between(-3000, 12000)) * (i % 12 == 2 ? 4 : 100);
            const QDate march(year == 0 ? 4 : year, 3, 1);
            dates.push_back(march.addDays(between(-2, 0)));
            break;
        }
        case 3: // the years reports hold
            dates.push_back(QDate(1890, 1, 1).addDays(between(0, 50000)));
            break;
        case 4: // the end of the four-digit years
            dates.push_back(QDate(9998, 1, 1).addDays(between(0, 1000)));
            break;
        default: // the same day again, or the day before, as rows in order come
            dates.push_back(dates.back().isValid() ? dates.back().addDays(between(-1, 0))
                                                   : QDate(2027, 1, 4));
        }
    }
    return dates;
}

std::vector<QTime> randomTimes() {
    std::mt19937_64 random(20270105);
    std::vector<QTime> times{QTime(), QTime(0, 0), QTime(23, 59, 59, 999), QTime(12, 0),
                             QTime(0, 0, 0, 1)};
    for (int i = 0; i < 20000; ++i) {
        const int msecs = int(random() % 86'400'000);
        // Whole seconds, whole minutes, and any millisecond.
        times.push_back(QTime::fromMSecsSinceStartOfDay(i % 3 == 0   ? msecs / 1000 * 1000
                                                        : i % 3 == 1 ? msecs / 60000 * 60000
                                                                     : msecs));
    }
    return times;
}

TEST_P(RandomValues, AreWhatQtWrites) {
    const QLocale& locale = GetParam();
    QString widened = locale.dateFormat(QLocale::ShortFormat);
    widened.replace(QRegularExpression(QStringLiteral("(?<!y)yy(?!y)")), QStringLiteral("yyyy"));
    QString zoneless = locale.timeFormat(QLocale::LongFormat);
    zoneless.replace(QRegularExpression(QStringLiteral("\\s*\\bt+\\b\\s*")), QStringLiteral(" "));
    const QStringList dateForms{
        locale.dateFormat(QLocale::ShortFormat), widened,
        QStringLiteral("dddd d MMMM yyyy"),      QStringLiteral("ddd d MMM yy"),
        QStringLiteral("yyyy-MM-dd yy"),         QStringLiteral("d.M.yy")};
    const QStringList timeForms{locale.timeFormat(QLocale::LongFormat), zoneless.trimmed(),
                                locale.timeFormat(QLocale::ShortFormat), QStringLiteral("h:m:s ap"),
                                QStringLiteral("hh:mm:ss A")};
    const std::vector<QDate> dates = randomDates();
    const std::vector<QTime> times = randomTimes();
    for (const QString& form : dateForms) {
        const DateTimePattern pattern(locale, form, DateTimePattern::Kind::Date);
        for (QDate d : dates)
            ASSERT_EQ(pattern.date(d), locale.toString(d, form))
                << form.toStdString() << " " << d.toJulianDay();
    }
    for (const QString& form : timeForms) {
        const DateTimePattern pattern(locale, form, DateTimePattern::Kind::Time);
        for (QTime t : times)
            ASSERT_EQ(pattern.time(t), locale.toString(t, form))
                << form.toStdString() << " " << t.msecsSinceStartOfDay();
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, RandomValues,
                         ::testing::Values(QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                                           QLocale(QLocale::Arabic, QLocale::Egypt),
                                           QLocale(QLocale::French, QLocale::France),
                                           QLocale(QLocale::English, QLocale::UnitedStates),
                                           QLocale(QLocale::Korean, QLocale::SouthKorea),
                                           QLocale(QLocale::Persian, QLocale::Iran)),
                         [](const auto& info) {
                             return info.param.name().replace(u'_', QString()).toStdString();
                         });

} // namespace
} // namespace CorvaneVorlan
