// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/DateTimePattern.h"

#include "shared/ShortCopy.h"

namespace CorvaneVorlan {

namespace {

// The room made for a year: a sign and the ten digits of an int, a digit taking two UTF-16 units
// in some scripts.
constexpr qsizetype YearRoom = 2 + 2 * 10;

} // namespace

DateTimePattern::DateTimePattern(const QLocale& locale, const QString& format, Kind kind)
    : locale_(locale), format_(format) {
    compiled_ = compile(kind) && agreesWithQt(kind);
}

// Runs of one letter are the pieces; text in single quotes ('' is a quotation mark) and every
// other character are written as they stand. A letter that is no piece here (time zones,
// milliseconds, eras) leaves the format to Qt.
bool DateTimePattern::compile(Kind kind) {
    usesDate_ = false;
    const QString& f = format_;
    const bool twelveHours = f.contains(u'A') || f.contains(u'a');
    QString literal;
    const auto flush = [&] {
        if (!literal.isEmpty())
            parts_.append({Piece::Literal, literal});
        literal.clear();
    };
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        if (c == u'\'') {
            if (i + 1 < f.size() && f[i + 1] == u'\'') {
                literal += u'\'';
                i += 2;
                continue;
            }
            const qsizetype end = f.indexOf(u'\'', i + 1);
            if (end < 0)
                return false;
            literal += f.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (!c.isLetter()) {
            literal += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < f.size() && f[i + run] == c)
            ++run;
        Piece piece;
        switch (c.unicode()) {
        case 'd':
            if (run > 4)
                return false;
            piece = run == 1   ? Piece::Day
                    : run == 2 ? Piece::Day2
                    : run == 3 ? Piece::DayName
                               : Piece::LongDayName;
            break;
        case 'M':
            if (run > 4)
                return false;
            piece = run == 1   ? Piece::Month
                    : run == 2 ? Piece::Month2
                    : run == 3 ? Piece::MonthName
                               : Piece::LongMonthName;
            break;
        case 'y':
            if (run != 2 && run != 4)
                return false;
            piece = run == 2 ? Piece::Year2 : Piece::Year4;
            break;
        case 'H':
        case 'h':
            if (run > 2)
                return false;
            if (c == u'h' && twelveHours)
                piece = run == 1 ? Piece::Hour12 : Piece::Hour12Two;
            else
                piece = run == 1 ? Piece::Hour : Piece::Hour2;
            break;
        case 'm':
            if (run > 2)
                return false;
            piece = run == 1 ? Piece::Minute : Piece::Minute2;
            break;
        case 's':
            if (run > 2)
                return false;
            piece = run == 1 ? Piece::Second : Piece::Second2;
            break;
        case 'A':
        case 'a': {
            // "AP" or "ap" (the P may be left out); the letter case of the A decides.
            const bool withP = i + 1 < f.size() && (f[i + 1] == u'P' || f[i + 1] == u'p');
            if (run != 1)
                return false;
            flush();
            parts_.append({c == u'A' ? Piece::AmPm : Piece::AmPmLower, {}});
            i += withP ? 2 : 1;
            continue;
        }
        default:
            return false;
        }
        flush();
        parts_.append({piece, {}});
        i += run;
    }
    flush();
    for (const Part& part : parts_) {
        const bool timePiece = part.piece >= Piece::Hour;
        if (part.piece != Piece::Literal && timePiece != (kind == Kind::Time))
            return false;
        usesDate_ = usesDate_ || (part.piece != Piece::Literal && !timePiece);
    }

    for (int n = 0; n < 60; ++n) {
        oneDigit_ << locale_.toString(QTime(0, n), QStringLiteral("m"));
        twoDigits_ << locale_.toString(QTime(0, n), QStringLiteral("mm"));
    }
    for (int m = 1; m <= 12; ++m) {
        monthNames_ << locale_.toString(QDate(2001, m, 1), QStringLiteral("MMM"));
        longMonthNames_ << locale_.toString(QDate(2001, m, 1), QStringLiteral("MMMM"));
    }
    // 1 January 2001 was a Monday, day 1.
    for (int d = 1; d <= 7; ++d) {
        dayNames_ << locale_.toString(QDate(2001, 1, d), QStringLiteral("ddd"));
        longDayNames_ << locale_.toString(QDate(2001, 1, d), QStringLiteral("dddd"));
    }
    am_ = locale_.toString(QTime(1, 0), QStringLiteral("AP"));
    pm_ = locale_.toString(QTime(13, 0), QStringLiteral("AP"));
    amLower_ = am_.toLower();
    pmLower_ = pm_.toLower();
    const auto longestOf = [](const QStringList& texts) {
        qsizetype n = 0;
        for (const QString& text : texts)
            n = qMax(n, text.size());
        return n;
    };
    const qsizetype number = qMax(longestOf(oneDigit_), longestOf(twoDigits_));
    longest_ = 0;
    for (const Part& part : parts_) {
        switch (part.piece) {
        case Piece::Literal:
            longest_ += part.literal.size();
            break;
        case Piece::DayName:
            longest_ += longestOf(dayNames_);
            break;
        case Piece::LongDayName:
            longest_ += longestOf(longDayNames_);
            break;
        case Piece::MonthName:
            longest_ += longestOf(monthNames_);
            break;
        case Piece::LongMonthName:
            longest_ += longestOf(longMonthNames_);
            break;
        case Piece::Year2:
        case Piece::Year4:
            longest_ += YearRoom;
            break;
        case Piece::AmPm:
        case Piece::AmPmLower:
            longest_ += qMax(am_.size(), pm_.size());
            break;
        default:
            longest_ += number;
        }
    }
    return true;
}

bool DateTimePattern::agreesWithQt(Kind kind) const {
    const QDate dates[] = {{2026, 2, 11}, {1899, 12, 30}, {2000, 1, 1},   {1999, 12, 31},
                           {2024, 2, 29}, {1905, 7, 9},   {2099, 11, 23}, {1970, 6, 5}};
    const QTime times[] = {{0, 0},     {0, 0, 1},   {1, 5, 9},    {9, 59, 59},  {11, 59, 59},
                           {12, 0, 0}, {12, 30, 7}, {13, 45, 10}, {23, 59, 59}, {20, 0, 0}};
    if (kind == Kind::Date) {
        for (QDate d : dates) {
            Text ours;
            write(ours, d.toJulianDay(), 0);
            if (QStringView(ours.constData(), ours.size()) != locale_.toString(d, format_))
                return false;
        }
        return true;
    }
    for (QTime t : times) {
        Text ours;
        write(ours, 0, t.msecsSinceStartOfDay());
        if (QStringView(ours.constData(), ours.size()) != locale_.toString(t, format_))
            return false;
    }
    return true;
}

namespace {

// QDate's day numbers (Julian days; day 0, a Monday, is 24 November 4714 BC) as the year, month
// and day of the proleptic Gregorian calendar, with Qt's year numbers: no year 0, 1 BC is -1.
// Worked out here, as H. Hinnant's civil_from_days does, from 400-year eras of 146,097 days
// counted from 1 March of year 0 (leap days then fall at the end of a year): QDate finds them
// through the calendar system's lookup, which costs more than the date written.
struct CivilDate {
    int year, month, day, dayOfWeek; // day of week: 1 for Monday to 7 for Sunday
};

CivilDate civilDate(qint64 julianDay) {
    const qint64 z = julianDay - 1721120; // 1 March of year 0
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 dayOfEra = z - era * 146097; // 0..146096
    const qint64 yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 m = (5 * dayOfYear + 2) / 153; // from March
    const int day = int(dayOfYear - (153 * m + 2) / 5 + 1);
    const int month = int(m < 10 ? m + 3 : m - 9);
    const qint64 year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    const int dayOfWeek = int((julianDay % 7 + 7) % 7) + 1;
    return {int(year <= 0 ? year - 1 : year), month, day, dayOfWeek};
}

void append(DateTimePattern::Text& text, QStringView piece) {
    const qsizetype at = text.size();
    text.resize(at + piece.size());
    copyBytes(reinterpret_cast<char*>(text.data() + at),
              reinterpret_cast<const char*>(piece.data()), size_t(piece.size()) * sizeof(QChar));
}

} // namespace

QString DateTimePattern::date(QDate date) const {
    Text text;
    appendDate(text, date);
    return QString(text.constData(), text.size());
}

void DateTimePattern::appendDate(Text& text, QDate date) const {
    if (date != lastDate_ || !date.isValid()) {
        lastDateText_.clear();
        if (compiled_ && date.isValid()) // Qt writes nothing for an invalid date
            write(lastDateText_, date.toJulianDay(), 0);
        else
            append(lastDateText_, locale_.toString(date, format_));
        lastDate_ = date;
    }
    // Copied inline: the C library's memcpy, called for these twenty bytes, cost more than the
    // date written anew.
    const qsizetype at = text.size();
    text.resize(at + lastDateText_.size());
    copyBytes(reinterpret_cast<char*>(text.data() + at),
              reinterpret_cast<const char*>(lastDateText_.constData()),
              sizeof(QChar) * size_t(lastDateText_.size()));
}

QString DateTimePattern::time(QTime time) const {
    Text text;
    appendTime(text, time);
    return QString(text.constData(), text.size());
}

void DateTimePattern::appendTime(Text& text, QTime time) const {
    if (!time.isValid())
        return; // Qt writes nothing for it
    if (compiled_)
        write(text, 0, time.msecsSinceStartOfDay()); // a time form has no date piece
    else
        append(text, locale_.toString(time, format_));
}

QString DateTimePattern::year(int year, bool twoDigits) const {
    const qint64 key = qint64(year) * 2 + (twoDigits ? 1 : 0);
    auto found = years_.constFind(key);
    if (found == years_.constEnd())
        found = years_.insert(
            key, locale_.toString(QDate(year, 1, 1),
                                  twoDigits ? QStringLiteral("yy") : QStringLiteral("yyyy")));
    return *found;
}

// The pieces are gathered in a buffer on the stack: appending them one by one to a QString costs
// more than writing them. Room for the longest text the form can give is made once, and the
// pieces (mostly one or two characters) are copied in without a call.
void DateTimePattern::write(Text& out, qint64 julianDay, int msecsOfDay) const {
    const qsizetype start = out.size();
    out.resize(start + longest_);
    QChar* at = out.data() + start;
    const auto add = [&at](const QString& piece) {
        const QChar* from = piece.constData();
        for (qsizetype i = 0, n = piece.size(); i < n; ++i)
            *at++ = from[i];
    };
    // A year's text is Qt's; one longer than its room makes more.
    const auto addYear = [&](const QString& piece) {
        if (piece.size() > YearRoom) {
            const qsizetype used = at - out.data();
            out.resize(out.size() + piece.size() - YearRoom);
            at = out.data() + used;
        }
        add(piece);
    };
    // The parts of a date are worked out together, and only for a form that shows them.
    const CivilDate date = usesDate_ ? civilDate(julianDay) : CivilDate{};
    const int year = date.year, month = date.month, day = date.day;
    const int hour = msecsOfDay / 3'600'000, minute = msecsOfDay / 60'000 % 60,
              second = msecsOfDay / 1000 % 60;
    for (const Part& part : parts_) {
        switch (part.piece) {
        case Piece::Literal:
            add(part.literal);
            break;
        case Piece::Day:
            add(oneDigit_[day]);
            break;
        case Piece::Day2:
            add(twoDigits_[day]);
            break;
        case Piece::DayName:
            add(dayNames_[date.dayOfWeek - 1]);
            break;
        case Piece::LongDayName:
            add(longDayNames_[date.dayOfWeek - 1]);
            break;
        case Piece::Month:
            add(oneDigit_[month]);
            break;
        case Piece::Month2:
            add(twoDigits_[month]);
            break;
        case Piece::MonthName:
            add(monthNames_[month - 1]);
            break;
        case Piece::LongMonthName:
            add(longMonthNames_[month - 1]);
            break;
        case Piece::Year2:
        case Piece::Year4:
            addYear(this->year(year, part.piece == Piece::Year2));
            break;
        case Piece::Hour:
            add(oneDigit_[hour]);
            break;
        case Piece::Hour2:
            add(twoDigits_[hour]);
            break;
        case Piece::Hour12:
            add(oneDigit_[hour % 12 == 0 ? 12 : hour % 12]);
            break;
        case Piece::Hour12Two:
            add(twoDigits_[hour % 12 == 0 ? 12 : hour % 12]);
            break;
        case Piece::Minute:
            add(oneDigit_[minute]);
            break;
        case Piece::Minute2:
            add(twoDigits_[minute]);
            break;
        case Piece::Second:
            add(oneDigit_[second]);
            break;
        case Piece::Second2:
            add(twoDigits_[second]);
            break;
        case Piece::AmPm:
            add(hour < 12 ? am_ : pm_);
            break;
        case Piece::AmPmLower:
            add(hour < 12 ? amLower_ : pmLower_);
            break;
        }
    }
    out.resize(at - out.data());
}

} // namespace CorvaneVorlan
