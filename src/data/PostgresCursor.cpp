// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/PostgresCursor.h"

#include "automation/AutomationError.h"
#include "data/ValueTable.h"

#include <QDate>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>
#include <limits>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace CorvaneVorlan {

using namespace Qt::StringLiterals;

namespace {

using Kind = OdbcTypeMap::ValueKind;

// Type OIDs (pg_type.h).
enum : unsigned {
    BoolOid = 16,
    ByteaOid = 17,
    CharOid = 18,
    NameOid = 19,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    OidOid = 26,
    XidOid = 28,
    CidOid = 29,
    XmlOid = 142,
    CidrOid = 650,
    Float4Oid = 700,
    Float8Oid = 701,
    UnknownOid = 705,
    MoneyOid = 790,
    InetOid = 869,
    BpcharOid = 1042,
    VarcharOid = 1043,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestampTzOid = 1184,
    IntervalOid = 1186,
    NumericOid = 1700,
    BitOid = 1560,
    UuidOid = 2950,
};

// psqlODBC's defaults: MaxVarcharSize, MaxLongVarcharSize (TextAsLongVarchar=1).
constexpr quint64 MaxVarcharSize = 255;
constexpr quint64 MaxLongVarcharSize = 8190;

constexpr int MsecsPerSecond = 1000;
// Times are stored as date-times on this day, so a column of times differs from a timestamp only
// in its date.
const qint64 TimeOnlyJulianDay = QDate(1899, 12, 30).toJulianDay();

// Example: 13:45:30.250 is 825 minutes, 49530 seconds, 49530250 milliseconds. A whole day stays
// far below the limit of an int.
int msecsOfDay(int hour, int minute, int second, int msecs = 0) {
    return ((hour * 60 + minute) * 60 + second) * MsecsPerSecond + msecs;
}

// Reads the digits at `at` (at most `most` of them) as a number; -1 when there are none.
int digits(const char*& at, const char* end, int most) {
    // `at` is left on the first character not taken, so calls can be chained along a text. The
    // callers ask for at most 9 digits, which keeps the value within an int.
    int value = 0, count = 0;
    while (at < end && count < most && *at >= '0' && *at <= '9') {
        value = value * 10 + (*at++ - '0');
        ++count;
    }
    return count ? value : -1;
}

// A missing separator is no error: `at` stays where it is and the next part is read from there.
bool skip(const char*& at, const char* end, char c) {
    if (at < end && *at == c) {
        ++at;
        return true;
    }
    return false;
}

// A date-time as psqlODBC reads it into its C structure: "YYYY-MM-DD[ hh:mm:ss[.fff...]]" and
// for timestamps a final " BC" (a negative year, as QDate counts them: 1 BC is -1; a date
// keeps its year); a zone is not read. The millisecond of the fraction.
struct Stamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msecs = 0;
};

// A missing month or day stays -1, which no calendar has, so appendStamp keeps such a value as
// text. Missing parts of the time become 0 instead.
Stamp readStamp(const char* at, const char* end, bool withTime) {
    Stamp s;
    s.year = digits(at, end, 9);
    skip(at, end, '-');
    s.month = digits(at, end, 2);
    skip(at, end, '-');
    s.day = digits(at, end, 2);
    if (withTime && skip(at, end, ' ')) {
        s.hour = std::max(digits(at, end, 2), 0);
        skip(at, end, ':');
        s.minute = std::max(digits(at, end, 2), 0);
        skip(at, end, ':');
        s.second = std::max(digits(at, end, 2), 0);
        if (skip(at, end, '.')) {
            // The scale runs 100, 10, 1 and then 0, so digits after the third are passed over
            // without rounding: ".5" gives 500 and ".1239" gives 123.
            int scale = 100;
            for (; at < end && *at >= '0' && *at <= '9'; ++at, scale /= 10)
                s.msecs += (*at - '0') * scale;
        }
    }
    // The era is looked for at the end of the text, not at `at`, because an unread zone such as
    // "+01" may stand between the time and it.
    if (withTime && end - at >= 3 && QByteArrayView(end - 3, 3) == " BC")
        s.year = -s.year;
    return s;
}

// psqlODBC gives PostgreSQL's infinite timestamps as the last and the first moment it knows,
// and an infinite date, either way, as the day it reads it on.
bool readInfinity(QByteArrayView text, bool timestamp, Stamp& s) {
    const bool later = text == "infinity";
    if (!later && text != "-infinity")
        return false;
    if (timestamp) {
        s = later ? Stamp{9999, 12, 31, 23, 59, 59, 0} : Stamp{-9999, 1, 1, 0, 0, 0, 0};
    } else {
        // The day comes from the local clock of this machine, not from the server.
        const QDate today = QDate::currentDate();
        s = {today.year(), today.month(), today.day()};
    }
    return true;
}

// A date the calendar does not have is kept as text, as OdbcCursor keeps it.
void appendStamp(ValueTable& into, const Stamp& s) {
    // The text is put together again from the numbers read, with the year padded to four digits; a
    // time of day is not part of it.
    const QDate date(s.year, s.month, s.day);
    if (!date.isValid()) {
        const QByteArray text = u"%1-%2-%3"_s.arg(s.year, 4, 10, QChar(u'0'))
                                    .arg(s.month, 2, 10, QChar(u'0'))
                                    .arg(s.day, 2, 10, QChar(u'0'))
                                    .toUtf8();
        return into.appendText(text.constData(), text.size());
    }
    into.appendDateTime(date.toJulianDay(), msecsOfDay(s.hour, s.minute, s.second, s.msecs));
}

// A double's text as psqlODBC reads it: the names PostgreSQL writes, or strtod's number.
double readReal(QByteArrayView text) {
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    double value = 0;
    // from_chars does not depend on the locale and must use up the whole text to count. Otherwise,
    // also for a number out of a double's range, strtod decides; it needs the zero-terminated
    // copy, as a view promises no end mark.
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error == std::errc{} && end == text.end())
        return value;
    return std::strtod(text.toByteArray().constData(), nullptr);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Gives the column as the driver would describe it, so that OdbcTypeMap yields the same field on
// both ways of reading. A size left at 0 is filled in by OdbcTypeMap from the ADO type or as
// unlimited, which is what happens for bytea. Updatability and NOT NULL are not known from the
// type; the constructor sets them.
OdbcTypeMap::Column PostgresCursor::describe(unsigned oid, int modifier) {
    OdbcTypeMap::Column c;
    c.nullable = SQL_NULLABLE;
    c.isUnsigned = true; // psqlODBC's word for anything but its signed numbers
    // Texts by their declared length; beyond MaxVarcharSize a long text of that length.
    const auto text = [&c](short sqlType, quint64 size) {
        // A size of 255 keeps the given type; 256 makes the column a long text, which also gives
        // it the Long attribute.
        c.sqlType = size > MaxVarcharSize ? short(SQL_WLONGVARCHAR) : sqlType;
        c.size = size;
    };
    switch (oid) {
    case BoolOid:
        c.sqlType = SQL_BIT;
        c.size = 1;
        break;
    case ByteaOid:
        c.sqlType = SQL_LONGVARBINARY;
        break;
    case CharOid:
        c.sqlType = SQL_WCHAR;
        c.size = 1;
        break;
    case NameOid:
        c.sqlType = SQL_WVARCHAR;
        c.size = 63;
        break;
    case Int8Oid:
        c.sqlType = SQL_BIGINT;
        c.isUnsigned = false;
        break;
    case Int2Oid:
        c.sqlType = SQL_SMALLINT;
        c.isUnsigned = false;
        break;
    case Int4Oid:
        c.sqlType = SQL_INTEGER;
        c.isUnsigned = false;
        break;
    case OidOid:
    case XidOid:
    case CidOid:
        // These stay unsigned and so become adUnsignedInt; their values up to 4294967295 fit the
        // 64-bit integer they are read into.
        c.sqlType = SQL_INTEGER;
        break;
    case TextOid:
    case UnknownOid:
        c.sqlType = SQL_WLONGVARCHAR;
        c.size = MaxLongVarcharSize;
        break;
    case XmlOid:
        c.sqlType = SQL_WLONGVARCHAR;
        // The long type is set directly here, since a size of just MaxVarcharSize would not make
        // `text` choose it.
        c.size = MaxVarcharSize;
        break;
    case Float4Oid:
        c.sqlType = SQL_REAL;
        c.isUnsigned = false;
        break;
    case Float8Oid:
    case MoneyOid:
        // Money shares the type of doubles, but its text carries currency signs and separators;
        // the constructor therefore marks the column for appendValue.
        c.sqlType = SQL_FLOAT;
        c.isUnsigned = false;
        break;
    case NumericOid:
        c.sqlType = SQL_NUMERIC;
        c.isUnsigned = false;
        break;
    case BpcharOid:
        // The modifier is the declared length plus 4, and -1 when none was declared: char(10)
        // arrives as 14 and gives 10, a char without a length gives 255.
        text(SQL_WCHAR, modifier >= 4 ? quint64(modifier - 4) : MaxVarcharSize);
        break;
    case VarcharOid:
        text(SQL_WVARCHAR, modifier >= 4 ? quint64(modifier - 4) : MaxVarcharSize);
        break;
    case DateOid:
        c.sqlType = SQL_TYPE_DATE;
        break;
    case TimeOid:
        c.sqlType = SQL_TYPE_TIME;
        break;
    case TimestampOid:
    case TimestampTzOid:
        c.sqlType = SQL_TYPE_TIMESTAMP;
        break;
    case UuidOid:
        c.sqlType = SQL_GUID;
        break;
    case IntervalOid:
        text(SQL_WVARCHAR, 32);
        break;
    case InetOid:
    case CidrOid:
        text(SQL_WVARCHAR, 50);
        break;
    case BitOid:
        text(SQL_VARCHAR, MaxVarcharSize);
        break;
    default:
        text(SQL_WVARCHAR, MaxVarcharSize);
        break;
    }
    return c;
}

PostgresCursor::PostgresCursor(std::shared_ptr<PostgresProvider> provider, QByteArray cursor,
                               PostgresProvider::Result first)
    : provider_(std::move(provider)), cursor_(std::move(cursor)), result_(std::move(first)) {
    // The first batch is already there when the cursor is made, so the columns are described from
    // it once and hold for all later batches.
    const PGresult* r = result_.get();
    const int count = PQnfields(r);
    if (count > 0) {
        const QList<bool> notNull = provider_->notNullColumns(r);
        columns_.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            OdbcTypeMap::Column c = describe(PQftype(r, i), PQfmod(r, i));
            // A column computed by the query belongs to no table and is reported as read-only.
            const bool fromTable = PQftable(r, i) != InvalidOid;
            c.updatable = fromTable ? SQL_ATTR_WRITE : SQL_ATTR_READONLY;
            if (notNull[i])
                c.nullable = SQL_NO_NULLS;
            columns_.push_back({OdbcTypeMap::field(QString::fromUtf8(PQfname(r, i)), c),
                                OdbcTypeMap::mapping(c.sqlType, c.isUnsigned).kind,
                                PQftype(r, i) == MoneyOid});
        }
    }
    rows_ = PQntuples(r);
    // A full batch may have another behind it; a shorter one is the last. When the rows end
    // exactly with a full batch, one more fetch comes back empty, which fetch() handles. Without a
    // cursor name the first result is the whole one.
    more_ = !cursor_.isEmpty() && rows_ == PostgresProvider::RowsPerFetch;
    // With nothing to read, the provider learns at once that the command has ended, even if
    // fetch() is never called.
    if (columns_.empty() || rows_ == 0)
        finish();
}

PostgresCursor::~PostgresCursor() {
    finish();
}

// Reached from the constructor, from fetch() and from the destructor; open_ makes sure the
// provider is told only once. The columns are kept, so fields() still answers afterwards.
void PostgresCursor::finish() {
    if (!open_)
        return;
    open_ = false;
    more_ = false;
    provider_->commandEnded(cursor_);
}

bool PostgresCursor::fetch(ValueTable& into) {
    // row_ is the next row within the current batch, rows_ the size of that batch and before_ the
    // rows of the batches before it.
    if (row_ == rows_) {
        if (!more_) {
            finish();
            return false;
        }
        result_ = provider_->fetch(cursor_);
        // The old batch must be added before rows_ is overwritten: after batches of 1000 and 1000,
        // reading a third one, before_ is 2000.
        before_ += rows_;
        rows_ = PQntuples(result_.get());
        row_ = 0;
        more_ = rows_ == PostgresProvider::RowsPerFetch;
        if (rows_ == 0) {
            finish();
            return false;
        }
    }
    const PGresult* r = result_.get();
    const int row = row_++;
    for (int i = 0; i < int(columns_.size()); ++i) {
        // Null has to be asked for separately, because libpq gives an empty string for it, just as
        // for an empty text.
        if (PQgetisnull(r, row, i))
            into.appendNull();
        else
            appendValue(into, columns_[size_t(i)], PQgetvalue(r, row, i), PQgetlength(r, row, i));
    }
    into.endRow();
    // The command ends with its last row rather than with the call that finds no more, so the
    // provider need not wait for a reader that stops there.
    if (row_ == rows_ && !more_)
        finish();
    return true;
}

// Turns one value in PostgreSQL's text format into the table's form. Each kind appends exactly one
// value or throws; a kind that appended none would shift the following values of the row into the
// wrong columns.
void PostgresCursor::appendValue(ValueTable& into, const Column& column, const char* text,
                                 int length) {
    const QByteArrayView value(text, length);
    const char* end = text + length;
    switch (column.kind) {
    case Kind::Integer: {
        // The parse result is not looked at, so a text without a leading number is stored as 0.
        qint64 v = 0;
        std::from_chars(text, end, v);
        return into.appendInteger(v);
    }
    case Kind::Boolean:
        return into.appendBoolean(length > 0 && (text[0] == 't' || text[0] == '1'));
    case Kind::Real: {
        if (!column.money)
            return into.appendReal(readReal(value));
        // psqlODBC's reading of money: its digits and point, "(...)" and "-" negative.
        QByteArray plain;
        // Currency signs and grouping commas are dropped: "($1,234.50)" becomes "-1234.50" and is
        // stored as -1234.5.
        for (const char c : value)
            if ((c >= '0' && c <= '9') || c == '.' || c == '-')
                plain += c;
            else if (c == '(')
                plain += '-';
        return into.appendReal(std::strtod(plain.constData(), nullptr));
    }
    case Kind::Single: {
        // As OdbcCursor: the shortest decimal that gives the float back, read as a double.
        char shortest[32];
        // to_chars writes no terminating zero, so the characters are copied into a byte array
        // before strtod reads them.
        const auto last =
            std::to_chars(shortest, shortest + sizeof shortest, float(readReal(value))).ptr;
        return into.appendReal(
            std::strtod(QByteArray(shortest, last - shortest).constData(), nullptr));
    }
    case Kind::Numeric:
        return into.appendDecimalText(value);
    case Kind::Date:
    case Kind::Timestamp: {
        Stamp s;
        if (!readInfinity(value, column.kind == Kind::Timestamp, s))
            s = readStamp(text, end, column.kind == Kind::Timestamp);
        return appendStamp(into, s);
    }
    case Kind::Time: {
        const char* at = text;
        // A fraction of a second is not read: "08:15:30.9" is stored as 08:15:30, which is
        // 29730000 milliseconds.
        const int hour = std::max(digits(at, end, 2), 0);
        skip(at, end, ':');
        const int minute = std::max(digits(at, end, 2), 0);
        skip(at, end, ':');
        const int second = std::max(digits(at, end, 2), 0);
        return into.appendDateTime(TimeOnlyJulianDay, msecsOfDay(hour, minute, second));
    }
    case Kind::Guid: {
        const QByteArray braced = '{' + QByteArray(text, length).toUpper() + '}';
        return into.appendText(braced.constData(), braced.size());
    }
    case Kind::Binary: {
        if (length >= 2 && text[0] == '\\' && text[1] == 'x') {
            // Two digits make a byte after the "\x": "\x4aff" has 6 characters and gives the 2
            // bytes 4A and FF. The buffer is a member so that its memory can serve the next value
            // too.
            bytes_.resize((length - 2) / 2);
            char* out = bytes_.data();
            for (const char* at = text + 2; at + 1 < end; at += 2)
                *out++ = char(hexDigit(at[0]) << 4 | hexDigit(at[1]));
            return into.appendBlob(bytes_.constData(), bytes_.size());
        }
        // bytea_output = escape: octal escapes and doubled backslashes.
        size_t size = 0;
        // The temporary copy supplies the terminating zero this call relies on and lives until the
        // call has returned. The result is memory of libpq's own and goes back through PQfreemem.
        unsigned char* raw = PQunescapeBytea(
            reinterpret_cast<const unsigned char*>(QByteArray(text, length).constData()), &size);
        if (!raw)
            throw AutomationError(adErrCommand, u"A byte string cannot be read: out of memory"_s);
        into.appendBlob(reinterpret_cast<const char*>(raw), qsizetype(size));
        PQfreemem(raw);
        return;
    }
    case Kind::Text:
        return into.appendText(text, length);
    }
}

// The last batch holds every row still to come; before it, the server counts them.
qint64 PostgresCursor::countInSameRead() {
    // -1 stands for no count, here because no row is left to read. fetch() closes the cursor with
    // the last row, so open_ is already false by then.
    if (!open_ || (row_ == rows_ && !more_))
        return -1;
    // This is the total of the whole result, rows already read included, not the number still to
    // come.
    if (!more_)
        return before_ + rows_;
    // Without a counting query the number stays unknown; with one, the provider runs it while this
    // cursor is still open.
    return countQuery_.sql.isEmpty() ? -1 : provider_->countRows(countQuery_);
}

QList<FieldDefinition> PostgresCursor::fields() const {
    QList<FieldDefinition> result;
    result.reserve(columnCount());
    for (const Column& c : columns_)
        result.append(c.field);
    return result;
}

} // namespace CorvaneVorlan
