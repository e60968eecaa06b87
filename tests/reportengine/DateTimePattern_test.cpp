// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/DateTimePattern.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace CorvaneVorlan
