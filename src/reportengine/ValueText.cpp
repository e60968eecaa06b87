// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/ValueText.h"

#include "automation/Variant.h"
#include "reportengine/DateTimePattern.h"
#include "shared/Utf8Buffer.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <bitset>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace CorvaneVorlan {

namespace {

// Automation dates count days from this date: a value on it is a time of day alone.
const QDate ZeroDate(1899, 12, 30);

// The short date form with the year widened to four digits, as the general form writes it.
QString generalDateFormat(const QLocale& locale) {
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    return locale.dateFormat(QLocale::ShortFormat).replace(twoDigitYear, QStringLiteral("yyyy"));
}

// The time with seconds. Qt's long time form carries the time zone as well ("t"), which the
// general form does not show.
QString generalTimeFormat(const QLocale& locale) {
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    return locale.timeFormat(QLocale::LongFormat).replace(zone, QStringLiteral(" ")).trimmed();
}

struct GeneralForms {
    QLocale locale;
    DateTimePattern date;
    DateTimePattern time;
    // Every character a number can hold in the locale, but digits.
    QString numberChars;
    // Whether the locale writes integers as std::to_chars does: ASCII digits, "-" before them.
    bool asciiIntegers;
    QByteArray decimalPoint; // UTF-8
    // The ASCII characters a number text can hold: digits, numberChars, and white space, which
    // reading trims off.
    std::bitset<128> numberBytes;
};

QString numberChars(const QLocale& locale) {
    return QStringLiteral("+-.,eEinfaINFA") + locale.decimalPoint() + locale.groupSeparator() +
           locale.negativeSign() + locale.positiveSign() + locale.exponential();
}

// Integers in ASCII: at most 20 characters.
std::string_view asciiInteger(qint64 value, char (&digits)[24]) {
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    return {digits, size_t(end - digits)};
}

bool writesAsciiIntegers(const QLocale& locale) {
    for (qint64 sample : {qint64(0), qint64(7), qint64(-7), qint64(1234567890), qint64(-98765),
                          std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}) {
        char digits[24];
        if (locale.toString(sample) != QLatin1StringView(asciiInteger(sample, digits)))
            return false;
    }
    return true;
}

std::bitset<128> numberBytes(const QString& numberChars) {
    std::bitset<128> bytes;
    for (int c = 0; c < 128; ++c)
        bytes[c] = c <= ' ' || (c >= '0' && c <= '9') || numberChars.contains(QChar(c));
    return bytes;
}

// Working the forms out costs more than writing a value with them, and a report writes all its
// values in one locale: each thread keeps those of the last locale asked for.
const GeneralForms& generalForms(const QLocale& locale) {
    thread_local std::optional<GeneralForms> last;
    if (!last || last->locale != locale)
        last = GeneralForms{
            locale,
            DateTimePattern(locale, generalDateFormat(locale), DateTimePattern::Kind::Date),
            DateTimePattern(locale, generalTimeFormat(locale), DateTimePattern::Kind::Time),
            numberChars(locale),
            writesAsciiIntegers(locale),
            locale.decimalPoint().toUtf8(),
            numberBytes(numberChars(locale))};
    return *last;
}

void appendGeneralDateTime(DateTimePattern::Text& text, QDate date, QTime time,
                           const QLocale& locale) {
    if (!date.isValid() || !time.isValid())
        return;
    const bool showDate = date != ZeroDate;
    const bool showTime = time.msecsSinceStartOfDay() != 0 || !showDate; // not midnight
    const GeneralForms& forms = generalForms(locale);
    if (showDate)
        forms.date.appendDate(text, date);
    if (showDate && showTime)
        text.append(u' ');
    if (showTime)
        forms.time.appendTime(text, time);
}

} // namespace

namespace {

// Whether two locales write every part of a cell alike: numbers, dates, times and their names.
bool sameCellForms(const QLocale& a, const QLocale& b) {
    if (a.decimalPoint() != b.decimalPoint() || a.groupSeparator() != b.groupSeparator() ||
        a.zeroDigit() != b.zeroDigit() || a.negativeSign() != b.negativeSign() ||
        a.positiveSign() != b.positiveSign() || a.exponential() != b.exponential() ||
        a.dateFormat(QLocale::ShortFormat) != b.dateFormat(QLocale::ShortFormat) ||
        a.timeFormat(QLocale::LongFormat) != b.timeFormat(QLocale::LongFormat) ||
        a.amText() != b.amText() || a.pmText() != b.pmText())
        return false;
    for (int month = 1; month <= 12; ++month)
        for (QLocale::FormatType form : {QLocale::LongFormat, QLocale::ShortFormat})
            if (a.monthName(month, form) != b.monthName(month, form))
                return false;
    for (int day = 1; day <= 7; ++day)
        for (QLocale::FormatType form : {QLocale::LongFormat, QLocale::ShortFormat})
            if (a.dayName(day, form) != b.dayName(day, form))
                return false;
    return true;
}

} // namespace

// The system locale answers every question through the system's locale settings, behind a lock,
// and a report asks millions of them. The locale of the same name answers from Qt's own tables:
// when it writes cells exactly as the system locale does (it does unless the categories of the
// environment differ, LC_TIME from LC_NUMERIC say), cells are written with it instead.
QLocale ValueText::cellLocale() {
    const QLocale current;
    QLocale locale(current.name());
    if (!sameCellForms(current, locale))
        locale = current;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString ValueText::of(const QVariant& value, const QLocale& locale) {
    if (Variant::isFloating(value))
        return locale.toString(value.toDouble(), 'g', 15);
    if (value.typeId() == QMetaType::ULongLong)
        return locale.toString(value.toULongLong());
    if (Variant::isInteger(value))
        return locale.toString(value.toLongLong());
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        return ofDateTime(when.date(), when.time(), locale);
    }
    case QMetaType::QDate:
        return ofDateTime(value.toDate(), QTime(0, 0), locale);
    case QMetaType::QTime:
        return ofDateTime(ZeroDate, value.toTime(), locale);
    default:
        return Variant::text(value);
    }
}

QString ValueText::ofDateTime(QDate date, QTime time, const QLocale& locale) {
    DateTimePattern::Text text;
    appendDateTime(text, date, time, locale);
    return QString(text.constData(), text.size());
}

void ValueText::appendDateTime(DateTimePattern::Text& text, QDate date, QTime time,
                               const QLocale& locale) {
    appendGeneralDateTime(text, date, time, locale);
}

QString ValueText::generalDateFormat(const QLocale& locale) {
    return CorvaneVorlan::generalDateFormat(locale);
}

QString ValueText::generalTimeFormat(const QLocale& locale) {
    return CorvaneVorlan::generalTimeFormat(locale);
}

bool ValueText::integersInAscii(const QLocale& locale) {
    return generalForms(locale).asciiIntegers;
}

void ValueText::appendAsciiInteger(Utf8Buffer& out, qint64 value) {
    char digits[24];
    const std::string_view text = asciiInteger(value, digits);
    // The bound is the buffer's anyway; stating it shows the compiler that the copy's paths for
    // longer pieces are never taken here (it warns of them otherwise).
    out.append(QByteArrayView(text.data(), qsizetype(std::min(text.size(), sizeof digits))));
}

// Qt writes a double with 'g' and 15 digits as C's printf does: without an exponent when the
// exponent is from -4 to 14, with a zero before the point of a number below 1, and no trailing
// zeros after the point.
qsizetype ValueText::shortReal(double value, const QLocale& locale, char (&text)[64]) {
    const GeneralForms& forms = generalForms(locale);
    if (!forms.asciiIntegers || forms.decimalPoint.size() > 8 || value == 0 ||
        !std::isfinite(value))
        return 0;
    // The shortest form that reads back as `value`: "-d.ddde+XX".
    char shortest[32];
    const char* end = std::to_chars(std::begin(shortest), std::end(shortest), value,
                                    std::chars_format::scientific)
                          .ptr;
    const char* p = shortest + (value < 0 ? 1 : 0);
    char digits[20];
    int count = 0;
    for (; *p != 'e'; ++p)
        if (*p != '.' && count < 20)
            digits[count++] = *p;
    int exponent = 0;
    if (std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent).ec != std::errc())
        return 0;
    if (count > 15 || exponent < -4 || exponent > 14)
        return 0;
    char* out = text;
    if (value < 0)
        *out++ = '-';
    const auto point = [&] {
        out = std::copy(forms.decimalPoint.begin(), forms.decimalPoint.end(), out);
    };
    const int whole = exponent + 1; // digits before the point
    if (whole <= 0) {
        *out++ = '0';
        point();
        out = std::fill_n(out, -whole, '0');
        out = std::copy_n(digits, count, out);
    } else if (whole >= count) {
        out = std::copy_n(digits, count, out);
        out = std::fill_n(out, whole - count, '0');
    } else {
        out = std::copy_n(digits, whole, out);
        point();
        out = std::copy_n(digits + whole, count - whole, out);
    }
    return out - text;
}

bool ValueText::mayBeNumeric(QByteArrayView text, const QLocale& locale) {
    const std::bitset<128>& allowed = generalForms(locale).numberBytes;
    for (char c : text)
        if (uchar(c) < 128 && !allowed[uchar(c)])
            return false;
    return true;
}

// Group separators are omitted only when writing; reading accepts them either way.
bool ValueText::isNumeric(const QVariant& value, const QLocale& locale) {
    if (Variant::isNumber(value))
        return true;
    if (value.typeId() != QMetaType::QString)
        return false;
    const QString text = value.toString().trimmed();
    if (!mayReadAsNumber(text, locale))
        return false;
    bool ok = false;
    locale.toDouble(text, &ok);
    return ok;
}

// A locale reads a number only from digits (of any script), its signs, decimal point, group
// separator and exponent, or from the words "inf" and "nan" with a sign: a text with any other
// character is ruled out without the costly locale parse.
bool ValueText::mayReadAsNumber(QStringView text, const QLocale& locale) {
    const QString& allowed = generalForms(locale).numberChars;
    for (QChar c : text)
        if (!c.isDigit() && !allowed.contains(c))
            return false;
    return true;
}

} // namespace CorvaneVorlan
