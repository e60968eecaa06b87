// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/OdbcCursor.h"

#include "automation/AutomationError.h"
#include "data/OdbcHandle.h"
#include "data/OdbcProvider.h"
#include "data/ValueTable.h"

#include <QDate>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <type_traits>

namespace CorvaneVorlan {

// The driver writes row counts, row states and indicators through raw pointers, some of them
// untyped, so a difference in size would corrupt memory without a message. Where SQLLEN is not
// long, as on 64-bit Windows, the build stops here.
static_assert(std::is_same_v<long, SQLLEN> && std::is_same_v<unsigned long, SQLULEN> &&
              std::is_same_v<unsigned short, SQLUSMALLINT>);

namespace {

using Kind = OdbcTypeMap::ValueKind;

constexpr int MsecsPerSecond = 1000;
// The zero date of automation dates, on which times without a date lie.
const qint64 TimeOnlyJulianDay = QDate(1899, 12, 30).toJulianDay();

// 13:45:30.250 gives ((13 * 60 + 45) * 60 + 30) * 1000 + 250 = 49530250. A whole day stays below
// 86400000, well within an int.
int msecsOfDay(int hour, int minute, int second, int msecs = 0) {
    return ((hour * 60 + minute) * 60 + second) * MsecsPerSecond + msecs;
}

// A date the calendar does not have (PostgreSQL's "infinity" comes through so) is kept as text.
void appendDate(ValueTable& into, const SQL_TIMESTAMP_STRUCT& t) {
    const QDate date(t.year, t.month, t.day);
    if (!date.isValid()) {
        // Only the date goes into the text, padded with zeros: year 2023, month 2, day 30 becomes
        // "2023-02-30", and a time of day is dropped.
        const QByteArray text = QStringLiteral("%1-%2-%3")
                                    .arg(t.year, 4, 10, QChar(u'0'))
                                    .arg(t.month, 2, 10, QChar(u'0'))
                                    .arg(t.day, 2, 10, QChar(u'0'))
                                    .toUtf8();
        return into.appendText(text.constData(), text.size());
    }
    // ODBC gives the fraction in nanoseconds; dividing by 1000000 cuts it to milliseconds, so
    // 123456789 becomes 123.
    into.appendDateTime(date.toJulianDay(),
                        msecsOfDay(t.hour, t.minute, t.second, int(t.fraction / 1000000)));
}

// Zero padding keeps the text at 38 characters whatever the value. The first three parts are
// printed as numbers, the last eight bytes in the order they are stored.
QByteArray guidText(const SQLGUID& g) {
    return QStringLiteral("{%1-%2-%3-%4%5-%6%7%8%9%10%11}")
        .arg(g.Data1, 8, 16, QChar(u'0'))
        .arg(g.Data2, 4, 16, QChar(u'0'))
        .arg(g.Data3, 4, 16, QChar(u'0'))
        .arg(g.Data4[0], 2, 16, QChar(u'0'))
        .arg(g.Data4[1], 2, 16, QChar(u'0'))
        .arg(g.Data4[2], 2, 16, QChar(u'0'))
        .arg(g.Data4[3], 2, 16, QChar(u'0'))
        .arg(g.Data4[4], 2, 16, QChar(u'0'))
        .arg(g.Data4[5], 2, 16, QChar(u'0'))
        .arg(g.Data4[6], 2, 16, QChar(u'0'))
        .arg(g.Data4[7], 2, 16, QChar(u'0'))
        .toUpper()
        .toUtf8();
}

// ODBC reports a name's full length even when the buffer was too short for it. With room for 256
// units, a name of 300 is cut to the 255 that were written, so nothing past the buffer is read.
QString columnName(const SQLWCHAR* name, SQLSMALLINT length, SQLSMALLINT capacity) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name),
                              std::min<SQLSMALLINT>(length, capacity - 1));
}

// The C type a kind is read as; size 0 for values of any length, whose `terminator` is the
// size of the zero the driver writes after them (0 for bytes).
struct CType {
    short type;
    int size;
    int terminator;
};

CType cTypeOf(Kind kind) {
    switch (kind) {
    case Kind::Integer:
        return {SQL_C_SBIGINT, sizeof(SQLBIGINT), 0};
    case Kind::Boolean:
        return {SQL_C_BIT, sizeof(unsigned char), 0};
    // A single is read as a double and narrowed, as psqlODBC makes SQL_C_FLOAT; MariaDB's
    // driver writes a block of SQL_C_FLOAT with the stride of doubles, past the end of the array.
    case Kind::Real:
    case Kind::Single:
        return {SQL_C_DOUBLE, sizeof(double), 0};
    case Kind::Date:
        return {SQL_C_TYPE_DATE, sizeof(SQL_DATE_STRUCT), 0};
    case Kind::Time:
        return {SQL_C_TYPE_TIME, sizeof(SQL_TIME_STRUCT), 0};
    case Kind::Timestamp:
        return {SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT), 0};
    case Kind::Guid:
        return {SQL_C_GUID, sizeof(SQLGUID), 0};
    case Kind::Numeric:
        return {SQL_C_CHAR, 0, 1};
    case Kind::Binary:
        return {SQL_C_BINARY, 0, 0};
    case Kind::Text:
        return {SQL_C_WCHAR, 0, sizeof(SQLWCHAR)};
    }
    return {SQL_C_CHAR, 0, 1};
}

// Room for any fixed-size value.
constexpr size_t FixedCapacity =
    std::max({sizeof(SQLBIGINT), sizeof(double), sizeof(SQL_TIMESTAMP_STRUCT), sizeof(SQLGUID)});

// A fixed-size value as its C type holds it, converted to the table's form.
void appendFixed(ValueTable& into, Kind kind, const char* data) {
    const auto as = [data](auto value) {
        std::memcpy(&value, data, sizeof value);
        return value;
    };
    switch (kind) {
    case Kind::Integer:
        return into.appendInteger(as(SQLBIGINT{}));
    case Kind::Boolean:
        return into.appendBoolean(as(static_cast<unsigned char>(0)) != 0);
    case Kind::Real:
        return into.appendReal(as(double{}));
    case Kind::Single: {
        // The shortest decimal that gives the float back, read as a double: 0.1f shows as 0.1.
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, float(as(double{}))).ptr;
        return into.appendReal(std::strtod(QByteArray(text, end - text).constData(), nullptr));
    }
    case Kind::Date: {
        const auto d = as(SQL_DATE_STRUCT{});
        return appendDate(into, {d.year, d.month, d.day, 0, 0, 0, 0});
    }
    case Kind::Time: {
        const auto t = as(SQL_TIME_STRUCT{});
        return into.appendDateTime(TimeOnlyJulianDay, msecsOfDay(t.hour, t.minute, t.second));
    }
    case Kind::Timestamp:
        return appendDate(into, as(SQL_TIMESTAMP_STRUCT{}));
    case Kind::Guid: {
        const QByteArray text = guidText(as(SQLGUID{}));
        return into.appendText(text.constData(), text.size());
    }
    case Kind::Numeric:
    case Kind::Binary:
    case Kind::Text:
        break;
    }
}

// A value of any length (texts, decimals, byte strings) as its C type holds it, without the
// terminator.
void appendVariable(ValueTable& into, Kind kind, bool narrowText, QByteArrayView bytes) {
    switch (kind) {
    case Kind::Numeric:
        return into.appendDecimalText(bytes);
    case Kind::Binary:
        return into.appendBlob(bytes.data(), bytes.size());
    case Kind::Text: {
        if (narrowText)
            return into.appendText(bytes.data(), bytes.size());
        const QByteArray utf8 = QStringView(reinterpret_cast<const char16_t*>(bytes.data()),
                                            bytes.size() / qsizetype(sizeof(SQLWCHAR)))
                                    .toUtf8();
        return into.appendText(utf8.constData(), utf8.size());
    }
    default:
        break;
    }
}

// A decimal number as strtod reads it, without names (NaN, Infinity) or hexadecimal digits.
bool parseReal(QByteArrayView text, double& value) {
    if (text.isEmpty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9')))
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    return error == std::errc{} && end == text.end();
}

} // namespace

OdbcCursor::OdbcCursor(std::shared_ptr<OdbcProvider> provider,
                       std::unique_ptr<OdbcHandle> statement, int rowsPerBlock, Reading reading)
    : provider_(std::move(provider)), statement_(std::move(statement)), reading_(reading) {
    SQLHSTMT st = statement_->get();
    SQLSMALLINT count = 0;
    statement_->check(SQLNumResultCols(st, &count), adErrCommand);
    columns_.reserve(size_t(count));
    for (SQLUSMALLINT i = 1; i <= count; ++i) {
        SQLWCHAR name[256];
        SQLSMALLINT nameLength = 0;
        OdbcTypeMap::Column c;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        statement_->check(SQLDescribeColW(st, i, name, SQLSMALLINT(std::size(name)), &nameLength,
                                          &c.sqlType, &size, &digits, &c.nullable),
                          adErrCommand);
        c.size = size;
        SQLLEN isUnsigned = SQL_FALSE;
        SQLLEN updatable = SQL_ATTR_READWRITE_UNKNOWN;
        // Drivers that do not know these leave the defaults.
        SQLColAttributeW(st, i, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned);
        SQLColAttributeW(st, i, SQL_DESC_UPDATABLE, nullptr, 0, nullptr, &updatable);
        c.isUnsigned = isUnsigned == SQL_TRUE;
        c.updatable = updatable;
        Column column{
            OdbcTypeMap::field(columnName(name, nameLength, SQLSMALLINT(std::size(name))), c),
            OdbcTypeMap::mapping(c.sqlType, c.isUnsigned).kind};
        column.wideText =
            c.sqlType == SQL_WCHAR || c.sqlType == SQL_WVARCHAR || c.sqlType == SQL_WLONGVARCHAR;
        columns_.push_back(std::move(column));
    }
    // The provider holds the connection while it executes.
    if (columns_.empty())
        closeStatement();
    else
        bound_ = rowsPerBlock > 1 && bindBlock(rowsPerBlock);
}

bool OdbcCursor::bindBlock(int rowsPerBlock) {
    SQLHSTMT st = statement_->get();
    const auto rows = size_t(rowsPerBlock);
    rowStatus_.resize(rows);
    if (!SQL_SUCCEEDED(SQLSetStmtAttrW(st, SQL_ATTR_ROW_ARRAY_SIZE,
                                       reinterpret_cast<SQLPOINTER>(SQLULEN(rows)), 0)))
        return false;
    SQLSetStmtAttrW(st, SQL_ATTR_ROW_BIND_TYPE,
                    reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_BIND_BY_COLUMN)), 0);
    SQLSetStmtAttrW(st, SQL_ATTR_ROWS_FETCHED_PTR, &blockRows_, 0);
    SQLSetStmtAttrW(st, SQL_ATTR_ROW_STATUS_PTR, rowStatus_.data(), 0);
    // The width a long value is bound with: most texts of a report fit; others are read whole.
    constexpr SQLLEN VariableWidth = 256;
    for (size_t i = 0; i < columns_.size(); ++i) {
        Column& column = columns_[i];
        if (column.kind == Kind::Text && !column.wideText)
            continue;
        const CType c = cTypeOf(column.kind);
        column.realAsText = reading_.realsAsText && column.kind == Kind::Real;
        column.utf8Text = reading_.utf8Texts && column.kind == Kind::Text;
        // Room for any double's text: 17 digits, sign, point and exponent.
        constexpr SQLLEN RealTextWidth = 32;
        column.width = column.realAsText ? RealTextWidth : c.size != 0 ? c.size : VariableWidth;
        column.values.resize(rows * size_t(column.width));
        column.indicators.resize(rows);
        statement_->check(
            SQLBindCol(st, SQLUSMALLINT(i + 1),
                       column.realAsText || column.utf8Text ? SQLSMALLINT(SQL_C_CHAR) : c.type,
                       column.values.data(), column.width, column.indicators.data()),
            adErrCommand);
    }
    return true;
}

bool OdbcCursor::fetchBlock() {
    holdConnection();
    rowsBefore_ += blockRows_;
    blockRows_ = 0;
    nextRow_ = 0;
    positionedRow_ = 0;
    // After a block fetched again from a row, the next by its first row's number (see
    // Reading::fetchByNumber); MariaDB's driver finds a row by walking from the first.
    const bool refetched = refetched_;
    refetched_ = false;
    const SQLRETURN rc =
        refetched ? SQLFetchScroll(statement_->get(), SQL_FETCH_ABSOLUTE, SQLLEN(rowsBefore_ + 1))
                  : SQLFetch(statement_->get());
    if (rc == SQL_NO_DATA)
        return false;
    provider_->checkCommand(*statement_, rc);
    if (!bound_) {
        blockRows_ = 1;
        return true;
    }
    return checkBlockRows();
}

bool OdbcCursor::checkBlockRows() {
    // A row the driver could not convert fails as its value would when read alone.
    for (size_t row = 0; row < blockRows_; ++row)
        if (rowStatus_[row] == SQL_ROW_ERROR)
            throw AutomationError(adErrCommand, statement_->diagnostics());
    return blockRows_ > 0;
}

OdbcCursor::~OdbcCursor() {
    finish();
    if (held_.owns_lock())
        held_.unlock();
}

void OdbcCursor::finish() {
    if (!statement_)
        return;
    holdConnection();
    closeStatement();
}

void OdbcCursor::closeStatement() {
    statement_.reset();
    provider_->commandEnded();
    if (readElsewhere_) {
        readElsewhere_ = false;
        provider_->endReadElsewhere();
    }
}

void OdbcCursor::holdConnection() {
    if (!held_.owns_lock())
        held_ = provider_->holdConnection(readElsewhere_);
}

// SQLRowCount is what the driver knows of the result it holds; a statement whose cursor the
// driver made other than static (it may, with SQLSTATE 01S02) might not be held whole.
qint64 OdbcCursor::countInSameRead() {
    const unsigned long long fetched = rowsBefore_ + nextRow_;
    if (!reading_.wholeResults || !statement_ || fetched == 0 || readElsewhere_)
        return -1;
    const auto held = provider_->holdConnection(false);
    SQLULEN cursorType = SQL_CURSOR_FORWARD_ONLY;
    SQLLEN rows = -1;
    if (!SQL_SUCCEEDED(
            SQLGetStmtAttrW(statement_->get(), SQL_ATTR_CURSOR_TYPE, &cursorType, 0, nullptr)) ||
        cursorType != SQL_CURSOR_STATIC || !SQL_SUCCEEDED(SQLRowCount(statement_->get(), &rows)) ||
        rows < 0 || static_cast<unsigned long long>(rows) < fetched)
        return -1;
    readElsewhere_ = true;
    provider_->beginReadElsewhere();
    return rows;
}

bool OdbcCursor::fetch(ValueTable& into) {
    if (!statement_)
        return false;
    // The connection is held from the first call into the driver to the end of the fetch.
    struct Release {
        std::unique_lock<std::mutex>& held;
        ~Release() {
            if (held.owns_lock())
                held.unlock();
        }
    } const release{held_};
    if (nextRow_ == blockRows_ && !fetchBlock()) {
        finish();
        return false;
    }
    row_ = nextRow_++;
    // A value read from its row may fetch a block from that row on (see appendRowValue).
    for (int i = 0; i < columnCount(); ++i)
        bound_ ? appendBlockValue(into, i, row_) : appendValue(into, i);
    into.endRow();
    return true;
}

// Returns false for Null. The index counts from 0, ODBC's columns from 1.
bool OdbcCursor::readFixed(int index, short cType, void* value, long long size) {
    SQLLEN indicator = 0;
    statement_->check(SQLGetData(statement_->get(), SQLUSMALLINT(index + 1), cType, value,
                                 SQLLEN(size), &indicator),
                      adErrCommand);
    return indicator != SQL_NULL_DATA;
}

// Collects a value piece by piece in buffer_. An empty value gives an empty view, while nullopt
// means Null or, with *unsupported set, a refused C type. The view points into buffer_ and holds
// until the next call. For 10000 bytes of UTF-16, the first call yields 4094 and leaves 5906; the
// buffer grows to 10002 and the second call takes the rest.
std::optional<QByteArrayView> OdbcCursor::readWhole(int index, short cType, int terminator,
                                                    bool* unsupported) {
    constexpr size_t FirstSize = 4096;
    if (buffer_.size() < FirstSize)
        buffer_.resize(FirstSize);
    qsizetype filled = 0;
    for (;;) {
        const auto room = qsizetype(buffer_.size()) - filled;
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(statement_->get(), SQLUSMALLINT(index + 1), cType,
                                        buffer_.data() + filled, SQLLEN(room), &indicator);
        if (rc == SQL_NO_DATA)
            break;
        // 07006: restricted data type attribute violation.
        if (unsupported && !SQL_SUCCEEDED(rc) && statement_->state() == QLatin1String("07006")) {
            *unsupported = true;
            return std::nullopt;
        }
        statement_->check(rc, adErrCommand);
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        // A piece that did not fit fills the room but for the terminator; the indicator gives
        // what was left before it, when the driver knows.
        const qsizetype piece = room - terminator;
        // The indicator leaves out the terminator, which needs room too. A UTF-16 value of 4096
        // bytes does not fit a room of 4096, because its last unit gave way to the zero.
        if (indicator != SQL_NO_TOTAL && indicator <= piece) {
            filled += indicator;
            break;
        }
        // The next piece starts on the terminator of this one and overwrites it, so no zeros
        // remain between pieces.
        filled += piece;
        // With the remaining length unknown, the buffer about doubles: 4094 + 4096 + 2 = 8192.
        const qsizetype left =
            indicator == SQL_NO_TOTAL ? qsizetype(buffer_.size()) : indicator - piece;
        buffer_.resize(size_t(filled + left + terminator));
    }
    return QByteArrayView(buffer_.data(), filled);
}

void OdbcCursor::appendValue(ValueTable& into, int index) {
    holdConnection();
    const Column& column = columns_[size_t(index)];
    if (column.kind == Kind::Text)
        return appendText(into, index);
    const CType c = cTypeOf(column.kind);
    if (c.size == 0) {
        const auto bytes = readWhole(index, c.type, c.terminator);
        return bytes ? appendVariable(into, column.kind, false, *bytes) : into.appendNull();
    }
    char value[FixedCapacity] = {};
    return readFixed(index, c.type, value, c.size) ? appendFixed(into, column.kind, value)
                                                   : into.appendNull();
}

// Texts are read as UTF-16, whatever the server's encoding. A driver without Unicode support
// (an "ANSI" driver, which unixODBC does not convert for) refuses that; its texts are then read
// as they come, taken as UTF-8, as are the texts of a UTF-8 session read in blocks.
void OdbcCursor::appendText(ValueTable& into, int index) {
    Column& column = columns_[size_t(index)];
    if (!column.narrowText && !column.utf8Text) {
        bool unsupported = false;
        const auto utf16 = readWhole(index, SQL_C_WCHAR, sizeof(SQLWCHAR), &unsupported);
        if (!unsupported)
            return utf16 ? appendVariable(into, Kind::Text, false, *utf16) : into.appendNull();
        column.narrowText = true;
    }
    const auto utf8 = readWhole(index, SQL_C_CHAR, 1);
    return utf8 ? appendVariable(into, Kind::Text, true, *utf8) : into.appendNull();
}

void OdbcCursor::appendBlockValue(ValueTable& into, int index, size_t row) {
    const Column& column = columns_[size_t(index)];
    if (column.width == 0)
        return appendRowValue(into, index, row);
    const SQLLEN indicator = column.indicators[row];
    if (indicator == SQL_NULL_DATA)
        return into.appendNull();
    const char* data = column.values.data() + row * size_t(column.width);
    if (column.realAsText) {
        if (double value = 0;
            indicator < column.width && parseReal(QByteArrayView(data, indicator), value))
            return into.appendReal(value);
        return appendRowValue(into, index, row);
    }
    const CType c = cTypeOf(column.kind);
    if (c.size != 0)
        return appendFixed(into, column.kind, data);
    // A value that did not fit its width is read whole from its row.
    const int terminator = column.utf8Text ? 1 : c.terminator;
    if (indicator == SQL_NO_TOTAL || indicator > column.width - terminator)
        return appendRowValue(into, index, row);
    return appendVariable(into, column.kind, column.utf8Text, QByteArrayView(data, indicator));
}

void OdbcCursor::appendRowValue(ValueTable& into, int index, size_t row) {
    holdConnection();
    if (reading_.fetchByNumber) {
        // The block is fetched again from this row, which SQLGetData then reads; and since the
        // driver finds a row by walking from the first, the blocks are of one row from here on.
        if (row != 0) {
            rowsBefore_ += row;
            SQLSetStmtAttrW(statement_->get(), SQL_ATTR_ROW_ARRAY_SIZE,
                            reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
            provider_->checkCommand(
                *statement_,
                SQLFetchScroll(statement_->get(), SQL_FETCH_ABSOLUTE, SQLLEN(rowsBefore_ + 1)));
            checkBlockRows();
            refetched_ = true;
            row_ = 0;
            nextRow_ = 1;
        }
        return appendValue(into, index);
    }
    if (positionedRow_ != row + 1) {
        statement_->check(
            SQLSetPos(statement_->get(), SQLSETPOSIROW(row + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE),
            adErrCommand);
        positionedRow_ = row + 1;
    }
    appendValue(into, index);
}

// In the order in which fetch appends the values. The columns outlive the statement, so this also
// works after the last row.
QList<FieldDefinition> OdbcCursor::fields() const {
    QList<FieldDefinition> result;
    result.reserve(columnCount());
    for (const Column& c : columns_)
        result.append(c.field);
    return result;
}

} // namespace CorvaneVorlan
