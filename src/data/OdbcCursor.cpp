#include "data/OdbcCursor.h"

#include "automation/AutomationError.h"
#include "data/OdbcHandle.h"
#include "data/OdbcProvider.h"
#include "data/ValueTable.h"

#include <QDate>
#include <charconv>
#include <cstdlib>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace cv {

namespace {

using Kind = OdbcTypeMap::ValueKind;

constexpr int MsecsPerSecond = 1000;
// The zero date of automation dates, on which times without a date lie.
const qint64 TimeOnlyJulianDay = QDate(1899, 12, 30).toJulianDay();

int msecsOfDay(int hour, int minute, int second, int msecs = 0) {
    return ((hour * 60 + minute) * 60 + second) * MsecsPerSecond + msecs;
}

// A date the calendar does not have (PostgreSQL's "infinity" comes through so) is kept as text.
void appendDate(ValueTable& into, const SQL_TIMESTAMP_STRUCT& t) {
    const QDate date(t.year, t.month, t.day);
    if (!date.isValid()) {
        const QByteArray text = QStringLiteral("%1-%2-%3")
                                    .arg(t.year, 4, 10, QChar(u'0'))
                                    .arg(t.month, 2, 10, QChar(u'0'))
                                    .arg(t.day, 2, 10, QChar(u'0'))
                                    .toUtf8();
        return into.appendText(text.constData(), text.size());
    }
    into.appendDateTime(date.toJulianDay(),
                        msecsOfDay(t.hour, t.minute, t.second, int(t.fraction / 1000000)));
}

// An exact decimal as text ("-12.50"): an integer when it is whole and fits, a double otherwise.
void appendNumeric(ValueTable& into, QByteArrayView text) {
    const qsizetype point = text.indexOf('.');
    const QByteArrayView whole = point < 0 ? text : text.first(point);
    const bool fractionIsZero = point >= 0 && std::all_of(text.begin() + point + 1, text.end(),
                                                          [](char c) { return c == '0'; });
    if (point < 0 || fractionIsZero) {
        bool ok = false;
        const qint64 v = whole.toLongLong(&ok);
        if (ok)
            return into.appendInteger(v);
    }
    return into.appendReal(text.toDouble());
}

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

QString columnName(const SQLWCHAR* name, SQLSMALLINT length, SQLSMALLINT capacity) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name),
                              std::min<SQLSMALLINT>(length, capacity - 1));
}

} // namespace

OdbcCursor::OdbcCursor(std::shared_ptr<OdbcProvider> provider,
                       std::unique_ptr<OdbcHandle> statement)
    : provider_(std::move(provider)), statement_(std::move(statement)) {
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
        columns_.push_back(
            {OdbcTypeMap::field(columnName(name, nameLength, SQLSMALLINT(std::size(name))), c),
             OdbcTypeMap::mapping(c.sqlType, c.isUnsigned).kind});
    }
    if (columns_.empty())
        finish();
}

OdbcCursor::~OdbcCursor() {
    finish();
}

void OdbcCursor::finish() {
    if (!statement_)
        return;
    statement_.reset();
    provider_->commandEnded();
}

bool OdbcCursor::fetch(ValueTable& into) {
    if (!statement_)
        return false;
    const SQLRETURN rc = SQLFetch(statement_->get());
    if (rc == SQL_NO_DATA) {
        finish();
        return false;
    }
    provider_->checkCommand(*statement_, rc);
    for (int i = 0; i < columnCount(); ++i)
        appendValue(into, i);
    into.endRow();
    return true;
}

bool OdbcCursor::readFixed(int index, short cType, void* value, long long size) {
    SQLLEN indicator = 0;
    statement_->check(SQLGetData(statement_->get(), SQLUSMALLINT(index + 1), cType, value,
                                 SQLLEN(size), &indicator),
                      adErrCommand);
    return indicator != SQL_NULL_DATA;
}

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
        if (indicator != SQL_NO_TOTAL && indicator <= piece) {
            filled += indicator;
            break;
        }
        filled += piece;
        const qsizetype left =
            indicator == SQL_NO_TOTAL ? qsizetype(buffer_.size()) : indicator - piece;
        buffer_.resize(size_t(filled + left + terminator));
    }
    return QByteArrayView(buffer_.data(), filled);
}

void OdbcCursor::appendValue(ValueTable& into, int index) {
    switch (columns_[size_t(index)].kind) {
    case Kind::Integer: {
        SQLBIGINT v = 0;
        return readFixed(index, SQL_C_SBIGINT, &v, sizeof v) ? into.appendInteger(v)
                                                             : into.appendNull();
    }
    case Kind::Boolean: {
        unsigned char v = 0;
        return readFixed(index, SQL_C_BIT, &v, sizeof v) ? into.appendBoolean(v != 0)
                                                         : into.appendNull();
    }
    case Kind::Real: {
        double v = 0;
        return readFixed(index, SQL_C_DOUBLE, &v, sizeof v) ? into.appendReal(v)
                                                            : into.appendNull();
    }
    case Kind::Single: {
        float v = 0;
        if (!readFixed(index, SQL_C_FLOAT, &v, sizeof v))
            return into.appendNull();
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, v).ptr;
        return into.appendReal(std::strtod(QByteArray(text, end - text).constData(), nullptr));
    }
    case Kind::Numeric: {
        const auto text = readWhole(index, SQL_C_CHAR, 1);
        return text ? appendNumeric(into, *text) : into.appendNull();
    }
    case Kind::Date: {
        SQL_DATE_STRUCT d{};
        if (!readFixed(index, SQL_C_TYPE_DATE, &d, sizeof d))
            return into.appendNull();
        return appendDate(into, {d.year, d.month, d.day, 0, 0, 0, 0});
    }
    case Kind::Time: {
        SQL_TIME_STRUCT t{};
        if (!readFixed(index, SQL_C_TYPE_TIME, &t, sizeof t))
            return into.appendNull();
        return into.appendDateTime(TimeOnlyJulianDay, msecsOfDay(t.hour, t.minute, t.second));
    }
    case Kind::Timestamp: {
        SQL_TIMESTAMP_STRUCT t{};
        return readFixed(index, SQL_C_TYPE_TIMESTAMP, &t, sizeof t) ? appendDate(into, t)
                                                                    : into.appendNull();
    }
    case Kind::Guid: {
        SQLGUID g{};
        if (!readFixed(index, SQL_C_GUID, &g, sizeof g))
            return into.appendNull();
        const QByteArray text = guidText(g);
        return into.appendText(text.constData(), text.size());
    }
    case Kind::Binary: {
        const auto bytes = readWhole(index, SQL_C_BINARY, 0);
        return bytes ? into.appendBlob(bytes->data(), bytes->size()) : into.appendNull();
    }
    case Kind::Text:
        return appendText(into, index);
    }
}

// Texts are read as UTF-16, whatever the server's encoding. A driver without Unicode support
// (an "ANSI" driver, which unixODBC does not convert for) refuses that; its texts are then read
// as they come, taken as UTF-8.
void OdbcCursor::appendText(ValueTable& into, int index) {
    Column& column = columns_[size_t(index)];
    if (!column.narrowText) {
        bool unsupported = false;
        const auto utf16 = readWhole(index, SQL_C_WCHAR, sizeof(SQLWCHAR), &unsupported);
        if (!unsupported) {
            if (!utf16)
                return into.appendNull();
            const QByteArray utf8 = QStringView(reinterpret_cast<const char16_t*>(utf16->data()),
                                                utf16->size() / qsizetype(sizeof(SQLWCHAR)))
                                        .toUtf8();
            return into.appendText(utf8.constData(), utf8.size());
        }
        column.narrowText = true;
    }
    const auto utf8 = readWhole(index, SQL_C_CHAR, 1);
    return utf8 ? into.appendText(utf8->data(), utf8->size()) : into.appendNull();
}

QList<FieldDefinition> OdbcCursor::fields() const {
    QList<FieldDefinition> result;
    result.reserve(columnCount());
    for (const Column& c : columns_)
        result.append(c.field);
    return result;
}

} // namespace cv
