// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>
#include <optional>

namespace CorvaneVorlan {

// Reads the three forms in which SQLite keeps dates (it has no date type of its own) as
// wall-clock times without zone, the way SQLite's own date functions read them:
// - texts "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]" (or with "T" between date and time) and
//   bare times "HH:MM[:SS[.fff]]"; a bare time lies on 1899-12-30, the zero date of automation
//   dates, which hosts show as the time alone; a date and time followed by a zone, "Z" or
//   "+HH:MM" / "-HH:MM" (how Qt's SQLite driver stores a QDateTime in UTC or with an offset:
//   "2023-06-01T12:00:00.000Z"), is that instant at the local time it stands for, in the system
//   time zone;
// - a REAL as a Julian day number (2440587.5 is 1970-01-01 00:00);
// - an INTEGER as Unix seconds (0 is 1970-01-01 00:00), giving the time datetime(x,'unixepoch')
//   shows.
// Anything else (another text, a zone after a bare date or time, a number outside the years 0 to
// 9999) is not a date; the caller then keeps the value as it is.
class SqliteDate {
public:
    SqliteDate() = delete;

    struct WallClock {
        qint64 julianDay; // as QDate::toJulianDay counts days
        int msecsOfDay;
        bool operator==(const WallClock&) const = default;
    };

    static std::optional<WallClock> fromText(const char* text, qsizetype size);
    // fromText without its quick reading of the common forms: every text read as a whole.
    static std::optional<WallClock> readText(const char* text, qsizetype size);
    static std::optional<WallClock> fromJulianDayNumber(double julianDayNumber);
    static std::optional<WallClock> fromUnixSeconds(qint64 seconds);
};

} // namespace CorvaneVorlan
