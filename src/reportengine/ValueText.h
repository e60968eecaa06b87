// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "reportengine/DateTimePattern.h"

#include <QByteArrayView>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <QVariant>

namespace CorvaneVorlan {

class Utf8Buffer;

// How a record-set value reads as text in a report cell and in the summary arithmetic.
class ValueText {
public:
    ValueText() = delete;

    // The locale cells use, without group separators: the application's default locale, which is
    // the system locale unless the host chose another with QLocale::setDefault. Making it costs
    // some work, so a caller that formats many values keeps one and passes it to the functions
    // below.
    static QLocale cellLocale();

    // The value's ordinary text in `locale`: numbers in their shortest form with at most 15
    // significant digits, the locale's decimal separator and no group separators; Booleans as
    // True and False; Null and Empty as the empty text. Dates and times in the general
    // date-and-time form: the locale's short date with a four-digit year, then its time with
    // seconds. A time of midnight is left out (a date alone), and so is the zero date
    // 30 Dec 1899 (a time alone); the zero date at midnight is the time of midnight.
    static QString of(const QVariant& value, const QLocale& locale = cellLocale());
    // What `of` gives for a date-time value with this date and time.
    static QString ofDateTime(QDate date, QTime time, const QLocale& locale);
    static void appendDateTime(DateTimePattern::Text& text, QDate date, QTime time,
                               const QLocale& locale);
    // The formats of that form in Qt's notation: the short date with "yy" widened to "yyyy", and
    // the long time without its time zone.
    static QString generalDateFormat(const QLocale& locale);
    static QString generalTimeFormat(const QLocale& locale);
    // Whether `locale` writes integers in ASCII digits with "-" before them (as the C, English
    // and German locales do): appendAsciiInteger then writes what `of` gives for them.
    static bool integersInAscii(const QLocale& locale);
    static void appendAsciiInteger(Utf8Buffer& out, qint64 value);
    // What `of` gives for a double, written as UTF-8 into `text` where that is found quickly and
    // exactly: in a locale that writes integers in ASCII, for a number other than 0 whose
    // shortest form has at most 15 significant digits and is written without an exponent (then
    // rounding to 15 digits gives that form; no tie can round it otherwise). The length written,
    // or 0 where Qt has to write the number.
    static qsizetype shortReal(double value, const QLocale& locale, char (&text)[64]);

    // Whether the value takes part in sums, minimums and maximums: a number, or a text that
    // reads whole as a number in `locale`. Booleans and dates do not.
    static bool isNumeric(const QVariant& value, const QLocale& locale = cellLocale());
    // False when the ASCII text `text` does not read as a number in `locale` (isNumeric is then
    // false for it), found by looking at its characters only; true when it may.
    static bool mayBeNumeric(QByteArrayView text, const QLocale& locale);

private:
    static bool mayReadAsNumber(QStringView text, const QLocale& locale);
};

} // namespace CorvaneVorlan
