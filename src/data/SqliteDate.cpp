// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/SqliteDate.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

namespace CorvaneVorlan {

namespace {

constexpr qint64 MsecsPerDay = 86400000;
// SQLite's range of dates, the years 0000 to 9999, in milliseconds of the Julian day number.
constexpr qint64 LastJulianMsecs = 464269060799999;
// Milliseconds of the Julian day number at 1970-01-01 00:00.
constexpr qint64 UnixEpochJulianMsecs = 210866760000000;
// The zero date of automation dates, on which bare times lie.
const QDate TimeOnlyDate(1899, 12, 30);

// A cursor over the text; each read consumes what it matched.
class Reader {
public:
    Reader(const char* text, qsizetype size) : p_(text), end_(text + size) {
        while (p_ < end_ && *p_ == ' ')
            ++p_;
        while (end_ > p_ && end_[-1] == ' ')
            --end_;
    }

    bool atEnd() const { return p_ == end_; }
    bool peekDigits(int n) const {
        if (end_ - p_ < n)
            return false;
        for (int i = 0; i < n; ++i)
            if (p_[i] < '0' || p_[i] > '9')
                return false;
        return true;
    }
    std::optional<int> digits(int n) {
        if (!peekDigits(n))
            return std::nullopt;
        int v = 0;
        for (int i = 0; i < n; ++i)
            v = v * 10 + (*p_++ - '0');
        return v;
    }
    bool take(char c) {
        if (p_ == end_ || *p_ != c)
            return false;
        ++p_;
        return true;
    }
    bool takeAny(const char* chars) {
        for (; *chars; ++chars)
            if (take(*chars))
                return true;
        return false;
    }
    // Digits after the decimal point, read as milliseconds (further digits are dropped).
    int fractionMsecs() {
        int ms = 0;
        int scale = 100;
        while (peekDigits(1)) {
            ms += (*p_++ - '0') * scale;
            scale /= 10;
        }
        return ms;
    }

private:
    const char* p_;
    const char* end_;
};

// "HH:MM[:SS[.fff]]" as milliseconds of the day.
std::optional<int> readTime(Reader& r) {
    const auto h = r.digits(2);
    if (!h || *h > 23 || !r.take(':'))
        return std::nullopt;
    const auto m = r.digits(2);
    if (!m || *m > 59)
        return std::nullopt;
    int s = 0;
    int ms = 0;
    if (r.take(':')) {
        const auto sec = r.digits(2);
        if (!sec || *sec > 59)
            return std::nullopt;
        s = *sec;
        if (r.take('.')) {
            if (!r.peekDigits(1))
                return std::nullopt;
            ms = r.fractionMsecs();
        }
    }
    return ((*h * 60 + *m) * 60 + s) * 1000 + ms;
}

std::optional<QDate> readDate(Reader& r) {
    const auto y = r.digits(4);
    if (!y || !r.take('-'))
        return std::nullopt;
    const auto m = r.digits(2);
    if (!m || !r.take('-'))
        return std::nullopt;
    const auto d = r.digits(2);
    if (!d || !QDate::isValid(*y, *m, *d))
        return std::nullopt;
    return QDate(*y, *m, *d);
}

std::optional<SqliteDate::WallClock> fromJulianMsecs(qint64 msecs) {
    if (msecs < 0 || msecs > LastJulianMsecs)
        return std::nullopt;
    // Julian days start at noon; QDate's day numbers name the day that noon falls on.
    const qint64 shifted = msecs + MsecsPerDay / 2;
    return SqliteDate::WallClock{shifted / MsecsPerDay, int(shifted % MsecsPerDay)};
}

// A zone after a date and time, "Z" or "+HH:MM" / "-HH:MM", as seconds east of UTC.
std::optional<int> readZone(Reader& r) {
    if (r.take('Z'))
        return 0;
    const int sign = r.take('+') ? 1 : r.take('-') ? -1 : 0;
    if (sign == 0)
        return std::nullopt;
    const auto h = r.digits(2);
    if (!h || !r.take(':'))
        return std::nullopt;
    const auto m = r.digits(2);
    if (!m || *h > 14 || *m > 59)
        return std::nullopt;
    return sign * (*h * 3600 + *m * 60);
}

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr int twoDigits(const char* p) {
    return (p[0] - '0') * 10 + (p[1] - '0');
}

constexpr int daysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))
        return 29;
    return days[month - 1];
}

// The day number QDate::toJulianDay gives for a date of the proleptic Gregorian calendar, by
// counting days from 1 March of year 0 in eras of 400 years (146097 days each).
constexpr qint64 julianDayOf(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 1721120 is the day number of 0000-03-01.
    return qint64(era) * 146097 + dayOfEra + 1721120;
}
static_assert(julianDayOf(1970, 1, 1) == 2440588);
static_assert(julianDayOf(2000, 2, 29) == 2451604);
static_assert(julianDayOf(1, 1, 1) == 1721426);

// The forms nearly every stored date has, read at their fixed places without trimming:
// "YYYY-MM-DD" and that followed by " " or "T" and "HH:MM", "HH:MM:SS" or "HH:MM:SS.f..." (any
// number of fraction digits). Empty for any other text (blanks, a zone, a bare time, a date out
// of range, year 0000, which QDate does not have); readText then reads it as a whole.
std::optional<SqliteDate::WallClock> readCommonForm(const char* p, qsizetype size) {
    if (size < 10 || p[4] != '-' || p[7] != '-' || !isDigit(p[0]) || !isDigit(p[1]) ||
        !isDigit(p[2]) || !isDigit(p[3]) || !isDigit(p[5]) || !isDigit(p[6]) || !isDigit(p[8]) ||
        !isDigit(p[9]))
        return std::nullopt;
    const int year = twoDigits(p) * 100 + twoDigits(p + 2);
    const int month = twoDigits(p + 5);
    const int day = twoDigits(p + 8);
    if (year == 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    const qint64 julianDay = julianDayOf(year, month, day);
    if (size == 10)
        return SqliteDate::WallClock{julianDay, 0};
    if (size < 16 || (p[10] != ' ' && p[10] != 'T') || p[13] != ':' || !isDigit(p[11]) ||
        !isDigit(p[12]) || !isDigit(p[14]) || !isDigit(p[15]))
        return std::nullopt;
    const int hour = twoDigits(p + 11);
    const int minute = twoDigits(p + 14);
    if (hour > 23 || minute > 59)
        return std::nullopt;
    int msecs = (hour * 60 + minute) * 60000;
    if (size == 16)
        return SqliteDate::WallClock{julianDay, msecs};
    if (size < 19 || p[16] != ':' || !isDigit(p[17]) || !isDigit(p[18]))
        return std::nullopt;
    const int second = twoDigits(p + 17);
    if (second > 59)
        return std::nullopt;
    msecs += second * 1000;
    if (size == 19)
        return SqliteDate::WallClock{julianDay, msecs};
    if (size < 21 || p[19] != '.')
        return std::nullopt;
    int scale = 100;
    for (qsizetype i = 20; i < size; ++i) {
        if (!isDigit(p[i]))
            return std::nullopt;
        msecs += (p[i] - '0') * scale;
        scale /= 10;
    }
    return SqliteDate::WallClock{julianDay, msecs};
}

} // namespace

std::optional<SqliteDate::WallClock> SqliteDate::fromText(const char* text, qsizetype size) {
    if (const auto common = readCommonForm(text, size))
        return common;
    return readText(text, size);
}

std::optional<SqliteDate::WallClock> SqliteDate::readText(const char* text, qsizetype size) {
    Reader r(text, size);
    if (r.peekDigits(4)) {
        const auto date = readDate(r);
        if (!date)
            return std::nullopt;
        int msecs = 0;
        std::optional<int> zone;
        if (r.takeAny(" T")) {
            const auto time = readTime(r);
            if (!time)
                return std::nullopt;
            msecs = *time;
            if (!r.atEnd() && !(zone = readZone(r)))
                return std::nullopt;
        }
        if (!r.atEnd())
            return std::nullopt;
        if (!zone)
            return WallClock{date->toJulianDay(), msecs};
        // The instant, shown at the wall-clock time it is here.
        const QDateTime local =
            QDateTime(*date, QTime::fromMSecsSinceStartOfDay(msecs), QTimeZone(*zone))
                .toLocalTime();
        return WallClock{local.date().toJulianDay(), local.time().msecsSinceStartOfDay()};
    }
    const auto time = readTime(r);
    if (!time || !r.atEnd())
        return std::nullopt;
    return WallClock{TimeOnlyDate.toJulianDay(), *time};
}

std::optional<SqliteDate::WallClock> SqliteDate::fromJulianDayNumber(double julianDayNumber) {
    if (!std::isfinite(julianDayNumber) || julianDayNumber < 0 ||
        julianDayNumber * MsecsPerDay > double(LastJulianMsecs))
        return std::nullopt;
    // Rounded to the millisecond as SQLite rounds it.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): SQLite's own rounding; the value is >= 0.
    return fromJulianMsecs(qint64(julianDayNumber * MsecsPerDay + 0.5));
}

std::optional<SqliteDate::WallClock> SqliteDate::fromUnixSeconds(qint64 seconds) {
    constexpr qint64 limit = LastJulianMsecs / 1000;
    if (seconds < -limit || seconds > limit)
        return std::nullopt;
    return fromJulianMsecs(seconds * 1000 + UnixEpochJulianMsecs);
}

} // namespace CorvaneVorlan
