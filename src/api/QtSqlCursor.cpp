// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "api/QtSqlCursor.h"

#include "automation/AutomationError.h"
#include "data/SqliteDate.h"
#include "data/ValueTable.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <sqlext.h>
#include <sqlite3.h>

namespace CorvaneVorlan {

namespace {

using Kind = OdbcTypeMap::ValueKind;

// The zero date of automation dates, on which bare times lie.
const qint64 TimeOnlyJulianDay = QDate(1899, 12, 30).toJulianDay();
// What psqlODBC gives as the size of a text of no declared length (its MaxLongVarcharSize) and
// of a varchar of none (MaxVarcharSize).
constexpr quint64 PsqlLongTextSize = 8190;
constexpr quint64 PsqlVarcharSize = 255;

// The SQL type psqlODBC describes a column of this PostgreSQL type (pg_type's OID) with.
short sqlTypeOfPostgresOid(int oid) {
    // The numbers are the OIDs PostgreSQL gives its built-in types. A type with no case here,
    // varchar among them, is described as a wide varchar, so odbcColumnOf gives it its own length
    // or PsqlVarcharSize.
    switch (oid) {
    case 16: // bool (as bits: the typed form, BoolsAsChar=0)
        return SQL_BIT;
    case 17: // bytea
        return SQL_LONGVARBINARY;
    case 20: // int8
        return SQL_BIGINT;
    case 21: // int2
        return SQL_SMALLINT;
    case 23: // int4
    case 26: // oid
        return SQL_INTEGER;
    case 25: // text
        return SQL_WLONGVARCHAR;
    case 700: // float4
        return SQL_REAL;
    case 701: // float8
        return SQL_DOUBLE;
    case 1042: // bpchar
        return SQL_WCHAR;
    case 1082: // date
        return SQL_TYPE_DATE;
    case 1083: // time
        return SQL_TYPE_TIME;
    case 1114: // timestamp
    case 1184: // timestamptz
        return SQL_TYPE_TIMESTAMP;
    case 1700: // numeric
        return SQL_NUMERIC;
    case 2950: // uuid
        return SQL_GUID;
    default:
        return SQL_WVARCHAR;
    }
}

// The SQL type an ODBC driver would give a column of this Qt type.
short sqlTypeOfMetaType(const QSqlField& field) {
    switch (field.metaType().id()) {
    case QMetaType::Bool:
        return SQL_BIT;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return SQL_TINYINT;
    case QMetaType::Short:
    case QMetaType::UShort:
        return SQL_SMALLINT;
    case QMetaType::Int:
    case QMetaType::UInt:
        return SQL_INTEGER;
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return SQL_BIGINT;
    case QMetaType::Float:
        return SQL_REAL;
    case QMetaType::Double:
        return SQL_DOUBLE;
    case QMetaType::QDate:
        return SQL_TYPE_DATE;
    case QMetaType::QTime:
        return SQL_TYPE_TIME;
    case QMetaType::QDateTime:
        return SQL_TYPE_TIMESTAMP;
    case QMetaType::QByteArray:
        return SQL_LONGVARBINARY;
    case QMetaType::QUuid:
        return SQL_GUID;
    default:
        // Strings and types with no case above come here. A length of 0 or less means the driver
        // knows none, and the column then counts as a long text.
        return field.length() > 0 ? SQL_WVARCHAR : SQL_WLONGVARCHAR;
    }
}

// QSqlField's SQL type does not tell signedness, so odbcColumnOf passes it on beside the type; a
// UInt is SQL_INTEGER with isUnsigned set.
bool isUnsignedMetaType(int id) {
    return id == QMetaType::UChar || id == QMetaType::UShort || id == QMetaType::UInt ||
           id == QMetaType::ULong || id == QMetaType::ULongLong;
}

OdbcTypeMap::Column odbcColumnOf(const QSqlField& field, const QString& driver) {
    OdbcTypeMap::Column c;
    // A driver that knows no length reports -1, which would turn into a huge number in the
    // unsigned size; it becomes 0 here.
    const qint64 length = field.length() > 0 ? field.length() : 0;
    if (driver == QLatin1String("QODBC")) {
        // QODBC's type id is the driver's own SQL type.
        c.sqlType = short(field.typeID());
        c.size = quint64(length);
    } else if (driver == QLatin1String("QPSQL")) {
        c.sqlType = sqlTypeOfPostgresOid(field.typeID());
        // A long text takes 8190 whatever its length. A varchar of length 40 takes 40, one of no
        // length 255. The other types keep the reported length, 0 if there is none.
        c.size = c.sqlType == SQL_WLONGVARCHAR ? PsqlLongTextSize
                 : c.sqlType == SQL_WVARCHAR   ? (length > 0 ? quint64(length) : PsqlVarcharSize)
                                               : quint64(length);
    } else {
        c.sqlType = sqlTypeOfMetaType(field);
        c.size = quint64(length);
        c.isUnsigned = isUnsignedMetaType(field.metaType().id());
    }
    // Unknown and Optional both leave nullable at the value Column starts with; the column is
    // marked as refusing nulls where the driver is sure of it.
    if (field.requiredStatus() == QSqlField::Required)
        c.nullable = SQL_NO_NULLS;
    // A column of a table may be written; a computed one may not.
    c.updatable = field.tableName().isEmpty() ? SQL_ATTR_READONLY : SQL_ATTR_WRITE;
    return c;
}

// Names the field type that fits the class SQLite stored a value in. SQLite types values rather
// than columns, so appendSqlite takes this from a column's first value that is not null.
int typeOfSqliteValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return adInteger;
    case QMetaType::Double:
        return adDouble;
    case QMetaType::QByteArray:
        return adLongVarBinary;
    default:
        return adVarWChar;
    }
}

// Appends nothing and gives false when the value was no readable date, so that the caller can go
// on to append it in its own kind and the row still gets one value per column.
bool appendWallClock(ValueTable& into, const std::optional<SqliteDate::WallClock>& date) {
    if (!date)
        return false;
    into.appendDateTime(date->julianDay, date->msecsOfDay);
    return true;
}

void appendUtf8(ValueTable& into, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    into.appendText(utf8.constData(), utf8.size());
}

// An exact decimal: an integer when it is whole and fits in 64 bits, a double otherwise, as
// the ODBC provider keeps them.
void appendNumeric(ValueTable& into, const QVariant& value) {
    // Some drivers hand numerics over as doubles, depending on the query's precision policy;
    // others give their text, which is read below without passing through a double first.
    if (value.typeId() == QMetaType::Double) {
        const double v = value.toDouble();
        // The bound lies just under 2^63 (about 9.223e18), so the cast cannot overflow. 12.0
        // becomes the integer 12, 12.5 stays real; NaN fails the first test and infinity the
        // second, so both stay real.
        if (v == std::trunc(v) && std::abs(v) < 9.2e18)
            return into.appendInteger(qint64(v));
        return into.appendReal(v);
    }
    const QString text = value.toString().trimmed();
    const qsizetype point = text.indexOf(u'.');
    // Whole means no point, or only zeros after it: "12.00" has its point at 2 and gives "12" to
    // the integer reading, while "12.50" goes on to the double.
    const bool whole = point < 0 || std::all_of(text.begin() + point + 1, text.end(),
                                                [](QChar c) { return c == u'0'; });
    bool ok = false;
    if (whole) {
        const qint64 v = text.left(point < 0 ? text.size() : point).toLongLong(&ok);
        // Fails for more digits than 64 bits hold and for an exponent such as "1e3"; both are then
        // tried as a double.
        if (ok)
            return into.appendInteger(v);
    }
    const double v = text.toDouble(&ok);
    if (ok)
        return into.appendReal(v);
    appendUtf8(into, text);
}

} // namespace

// The columns are described once, here, before a row is read; fetch() and fields() rely on
// columns_ keeping this order and count.
QtSqlCursor::QtSqlCursor(QSqlQuery query) : query_(std::move(query)) {
    // The driver's class tells the driver (its DBMS type would call QODBC on PostgreSQL QPSQL).
    const QByteArray driverClass =
        query_.driver() ? QByteArray(query_.driver()->metaObject()->className()) : QByteArray();
    // Any other class leaves the name empty, and odbcColumnOf then goes by the field's meta type.
    const QString driver = driverClass == "QSQLiteDriver" ? QStringLiteral("QSQLITE")
                           : driverClass == "QPSQLDriver" ? QStringLiteral("QPSQL")
                           : driverClass == "QODBCDriver" ? QStringLiteral("QODBC")
                                                          : QString();
    // QSQLITE's own record knows only a few declared types; the statement knows them all.
    sqlite3_stmt* statement = nullptr;
    if (driver == QLatin1String("QSQLITE") && query_.result()) {
        const QVariant handle = query_.result()->handle();
        // The handle is a QVariant holding the statement pointer itself, so constData() points to
        // that pointer. The type name is checked first because the cast would misread a handle of
        // another type.
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
            statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
    }
    // From here on sqlite_ decides how columns are described and values read. A QSQLITE query
    // whose statement could not be had is treated like one of an unnamed driver.
    sqlite_ = statement != nullptr;
    const QSqlRecord record = query_.record();
    columns_.resize(size_t(record.count()));
    for (int i = 0; i < record.count(); ++i) {
        Column& c = columns_[size_t(i)];
        const QSqlField field = record.field(i);
        c.name = field.name();
        if (sqlite_) {
            // SQLite gives null for a result column that is an expression, such as count(*), since
            // only a table's column has a declared type.
            const char* declared = sqlite3_column_decltype(statement, i);
            c.declared = SqliteTypeMap::declared(declared ? declared : "");
            c.fromTable = !field.tableName().isEmpty();
        } else {
            c.odbc = odbcColumnOf(field, driver);
            // Kept with the column so that appendKind need not look the mapping up again for each
            // value.
            c.kind = OdbcTypeMap::mapping(c.odbc.sqlType, c.odbc.isUnsigned).kind;
        }
    }
}

// Appends one row per call and gives false once there are no more.
bool QtSqlCursor::fetch(ValueTable& into) {
    if (done_)
        return false;
    if (!query_.next()) {
        // Set before the error is thrown, so a call after a failure gives false instead of
        // stepping the query again.
        done_ = true;
        // next() gives false at the end of the rows and on an error alike; only lastError() tells
        // them apart.
        if (query_.lastError().isValid())
            throw AutomationError(adErrCommand, query_.lastError().text());
        return false;
    }
    for (int i = 0; i < columnCount(); ++i) {
        const QVariant value = query_.value(i);
        if (sqlite_)
            appendSqlite(into, columns_[size_t(i)], value);
        else
            appendKind(into, columns_[size_t(i)], value);
    }
    // Both append methods add exactly one value on every path, null included, so the row is
    // complete here.
    into.endRow();
    return true;
}

// As SqliteCursor reads the statement's values (QSQLITE gives each in the class SQLite stored
// it with: qlonglong, double, QString, QByteArray, or Null).
void QtSqlCursor::appendSqlite(ValueTable& into, Column& column, const QVariant& value) {
    if (value.isNull())
        return into.appendNull();
    // Nulls have returned above, so this keeps the type of the first real value; later values of
    // another class do not change it.
    if (column.valueType == adEmpty)
        column.valueType = typeOfSqliteValue(value);
    const int type = column.declared.type;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: {
        const qint64 v = value.toLongLong();
        // An integer in a date column counts as seconds since 1970. One that SqliteDate cannot
        // turn into a date is kept as a plain integer.
        if (type == adDate && appendWallClock(into, SqliteDate::fromUnixSeconds(v)))
            return;
        if (type == adBoolean)
            return into.appendBoolean(v != 0);
        return into.appendInteger(v);
    }
    case QMetaType::Double: {
        const double v = value.toDouble();
        // A real in a date column counts as a Julian day number: 2451545.0 is noon on 1 January
        // 2000.
        if (type == adDate && appendWallClock(into, SqliteDate::fromJulianDayNumber(v)))
            return;
        if (type == adBoolean)
            return into.appendBoolean(v != 0);
        return into.appendReal(v);
    }
    // Blobs stay blobs even in a column declared as a date or Boolean.
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return into.appendBlob(bytes.constData(), bytes.size());
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        // Text that is no date stays text, so nothing stored is lost; so does any text in a
        // Boolean column.
        if (type == adDate &&
            appendWallClock(into, SqliteDate::fromText(text.constData(), text.size())))
            return;
        return into.appendText(text.constData(), text.size());
    }
    }
}

// Reads the value in the column's kind. A case either appends and returns or, when the value
// cannot be read that way, breaks out to the text at the end.
void QtSqlCursor::appendKind(ValueTable& into, const Column& column, const QVariant& value) {
    if (value.isNull())
        return into.appendNull();
    bool ok = true;
    switch (column.kind) {
    case Kind::Integer: {
        const qint64 v = value.toLongLong(&ok);
        if (ok)
            return into.appendInteger(v);
        break;
    }
    case Kind::Boolean:
        return into.appendBoolean(value.toBool());
    case Kind::Real: {
        const double v = value.toDouble(&ok);
        if (ok)
            return into.appendReal(v);
        break;
    }
    case Kind::Single: {
        // The double of the single's shortest text: 0.1, not 0.100000001490116.
        const double v = value.typeId() == QMetaType::Float
                             ? QString::number(value.toFloat(), 'g', -1).toDouble()
                             : value.toDouble(&ok);
        if (ok)
            return into.appendReal(v);
        break;
    }
    case Kind::Numeric:
        return appendNumeric(into, value);
    case Kind::Date: {
        const QDate date = value.toDate();
        // A date alone is stored as midnight of its day.
        if (date.isValid())
            return into.appendDateTime(date.toJulianDay(), 0);
        break;
    }
    case Kind::Time: {
        const QTime time = value.toTime();
        // The division drops the milliseconds: 10:15:30.750 is 36930750 and becomes 36930000.
        if (time.isValid())
            return into.appendDateTime(TimeOnlyJulianDay,
                                       time.msecsSinceStartOfDay() / 1000 * 1000);
        break;
    }
    case Kind::Timestamp: {
        QDateTime moment = value.toDateTime();
        if (moment.isValid()) {
            // The table takes only a day and a time of day, with no zone, so the moment is
            // converted first: 12:00 UTC is stored as 14:00 where local time is two hours ahead.
            if (moment.timeSpec() != Qt::LocalTime)
                moment = moment.toLocalTime();
            return into.appendDateTime(moment.date().toJulianDay(),
                                       moment.time().msecsSinceStartOfDay());
        }
        break;
    }
    case Kind::Guid: {
        const QUuid id = value.typeId() == QMetaType::QUuid ? value.toUuid()
                                                            : QUuid::fromString(value.toString());
        // Text that is no GUID gives a null id and is kept as it came. The others get braces and
        // capitals, however the driver writes them.
        if (!id.isNull())
            return appendUtf8(into, id.toString(QUuid::WithBraces).toUpper());
        break;
    }
    case Kind::Binary: {
        const QByteArray bytes = value.toByteArray();
        return into.appendBlob(bytes.constData(), bytes.size());
    }
    case Kind::Text:
        break;
    }
    // Reached by text columns and by values their kind could not read, which keep the driver's
    // text.
    appendUtf8(into, value.toString());
}

// For SQLite the answer can change as rows are fetched: until a column has had a value that is not
// null, adVarWChar stands in for its value type.
QList<FieldDefinition> QtSqlCursor::fields() const {
    QList<FieldDefinition> result;
    result.reserve(columnCount());
    for (const Column& c : columns_)
        result.append(sqlite_
                          ? SqliteTypeMap::field(c.name, c.declared, c.fromTable,
                                                 c.valueType == adEmpty ? adVarWChar : c.valueType)
                          : OdbcTypeMap::field(c.name, c.odbc));
    return result;
}

} // namespace CorvaneVorlan
