// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVarLengthArray>

namespace CorvaneVorlan {

// A date or time format in Qt's notation ("dd.MM.yyyy", "h:mm:ss AP"), compiled once for one
// locale. It writes exactly what QLocale::toString writes with the same format: every piece
// (numbers in the locale's digits, month and day names, AM and PM) is taken from Qt once, and a
// format it cannot compile, or whose results differ from Qt's on a set of sample values, is
// handed to Qt each time instead. A report writes a date in every row; Qt works the format
// out anew for each.
class DateTimePattern {
public:
    // What the format writes: dates (a time piece in it leaves the format to Qt) or times.
    enum class Kind { Date, Time };

    DateTimePattern() = default;
    DateTimePattern(const QLocale& locale, const QString& format, Kind kind);

    // A text written on the stack: a report writes dates without making a QString of them.
    using Text = QVarLengthArray<QChar, 64>;

    // For a form of Kind::Date.
    QString date(QDate date) const;
    void appendDate(Text& text, QDate date) const;
    // For a form of Kind::Time.
    QString time(QTime time) const;
    void appendTime(Text& text, QTime time) const;

private:
    enum class Piece {
        Literal,
        Day,
        Day2,
        DayName,
        LongDayName,
        Month,
        Month2,
        MonthName,
        LongMonthName,
        Year2,
        Year4,
        Hour,
        Hour2,
        Hour12,
        Hour12Two,
        Minute,
        Minute2,
        Second,
        Second2,
        AmPm,
        AmPmLower
    };
    struct Part {
        Piece piece;
        QString literal;
    };

    bool compile(Kind kind);
    bool agreesWithQt(Kind kind) const;
    // Either part is left unread when the form shows nothing of it.
    void write(Text& out, qint64 julianDay, int msecsOfDay) const;
    QString year(int year, bool twoDigits) const;

    QLocale locale_;
    QString format_;
    QList<Part> parts_;
    bool compiled_ = false;
    bool usesDate_ = false; // a piece of the date is shown
    qsizetype longest_ = 0; // the length of the longest text the form gives
    // The locale's texts of the pieces: numbers 0 to 59 with and without a leading zero, the
    // names of months 1 to 12 and days 1 to 7, AM and PM.
    QStringList oneDigit_, twoDigits_, monthNames_, longMonthNames_, dayNames_, longDayNames_;
    QString am_, pm_, amLower_, pmLower_;
    mutable QHash<qint64, QString> years_; // year * 2, plus 1 for its two-digit form
    // Report rows often come in date order, many to a day: the last date written is kept with
    // its text.
    mutable QDate lastDate_;
    mutable Text lastDateText_;
};

} // namespace CorvaneVorlan
