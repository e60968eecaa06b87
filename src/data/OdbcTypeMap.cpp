// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/OdbcTypeMap.h"

#include <limits>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace CorvaneVorlan {

namespace {

using Kind = OdbcTypeMap::ValueKind;

// Turns what an ODBC driver tells of a column into an ADO field definition and into the kind its
// values are read as. A constant table pairs SQL type and signedness with ADO type and kind; the
// lookup searches it, and building a field starts from the type found there and adds size,
// nullability and updatability. Sizes and long types are asked of AdoTypes. Nothing is kept
// between calls, so they may come in any order.
struct Row {
    short sqlType;
    bool isUnsigned; // a row for unsigned columns; signed rows serve both where there is none
    OdbcTypeMap::Mapping mapping;
};

// The ODBC 3 names of dates and times, and the ODBC 2 ones that old drivers still report.
constexpr Row Rows[] = {
    {SQL_CHAR, false, {adChar, Kind::Text}},
    {SQL_VARCHAR, false, {adVarChar, Kind::Text}},
    {SQL_LONGVARCHAR, false, {adLongVarChar, Kind::Text}},
    {SQL_WCHAR, false, {adWChar, Kind::Text}},
    {SQL_WVARCHAR, false, {adVarWChar, Kind::Text}},
    {SQL_WLONGVARCHAR, false, {adLongVarWChar, Kind::Text}},
    {SQL_BIT, false, {adBoolean, Kind::Boolean}},
    {SQL_TINYINT, false, {adTinyInt, Kind::Integer}},
    {SQL_TINYINT, true, {adUnsignedTinyInt, Kind::Integer}},
    {SQL_SMALLINT, false, {adSmallInt, Kind::Integer}},
    {SQL_SMALLINT, true, {adUnsignedSmallInt, Kind::Integer}},
    {SQL_INTEGER, false, {adInteger, Kind::Integer}},
    {SQL_INTEGER, true, {adUnsignedInt, Kind::Integer}},
    {SQL_BIGINT, false, {adBigInt, Kind::Integer}},
    // Beyond 2^63 only as an exact decimal.
    {SQL_BIGINT, true, {adUnsignedBigInt, Kind::Numeric}},
    {SQL_NUMERIC, false, {adNumeric, Kind::Numeric}},
    {SQL_DECIMAL, false, {adNumeric, Kind::Numeric}},
    {SQL_REAL, false, {adSingle, Kind::Single}},
    {SQL_FLOAT, false, {adDouble, Kind::Real}},
    {SQL_DOUBLE, false, {adDouble, Kind::Real}},
    {SQL_TYPE_DATE, false, {adDBDate, Kind::Date}},
    {SQL_DATE, false, {adDBDate, Kind::Date}},
    {SQL_TYPE_TIME, false, {adDBTime, Kind::Time}},
    {SQL_TIME, false, {adDBTime, Kind::Time}},
    {SQL_TYPE_TIMESTAMP, false, {adDBTimeStamp, Kind::Timestamp}},
    {SQL_TIMESTAMP, false, {adDBTimeStamp, Kind::Timestamp}},
    {SQL_GUID, false, {adGUID, Kind::Guid}},
    {SQL_BINARY, false, {adBinary, Kind::Binary}},
    {SQL_VARBINARY, false, {adVarBinary, Kind::Binary}},
    {SQL_LONGVARBINARY, false, {adLongVarBinary, Kind::Binary}},
};

bool isFixedLength(int type) {
    return AdoTypes::fixedSize(type) != 0 || type == adChar || type == adWChar || type == adBinary;
}

// The size of the ADO type itself wins over what the driver reports; the driver's size counts only
// for types without one, such as texts and binaries.
int definedSize(int type, quint64 columnSize) {
    if (const int fixed = AdoTypes::fixedSize(type))
        return fixed;
    // Size 0 means unknown and falls through to the unlimited sizes. The limit is applied in 64
    // bits before narrowing: 4294967295 becomes 2147483647, not a negative int.
    if (columnSize > 0)
        return int(std::min<quint64>(columnSize, std::numeric_limits<int>::max()));
    const bool binary = type == adBinary || type == adVarBinary || type == adLongVarBinary;
    return binary ? AdoTypes::UnlimitedBinarySize : AdoTypes::UnlimitedTextSize;
}

int updatability(long long updatable) {
    switch (updatable) {
    case SQL_ATTR_READONLY:
        return 0;
    case SQL_ATTR_WRITE:
        return adFldUpdatable;
    default:
        return adFldUnknownUpdatable;
    }
}

} // namespace

OdbcTypeMap::Mapping OdbcTypeMap::mapping(short sqlType, bool isUnsigned) {
    // A signed row is only remembered, because the exact unsigned row may follow it: an unsigned
    // SQL_INTEGER passes adInteger and gets adUnsignedInt, while an unsigned SQL_WVARCHAR finds no
    // row of its own and falls back to adVarWChar.
    const Row* signedRow = nullptr;
    for (const Row& row : Rows) {
        if (row.sqlType != sqlType)
            continue;
        if (row.isUnsigned == isUnsigned)
            return row.mapping;
        if (!row.isUnsigned)
            signedRow = &row;
    }
    return signedRow ? signedRow->mapping : Mapping{adVarWChar, Kind::Text};
}

FieldDefinition OdbcTypeMap::field(const QString& name, const Column& column) {
    const int type = mapping(column.sqlType, column.isUnsigned).adoType;
    int attributes = updatability(column.updatable);
    // A column whose nullability the driver does not know is treated as one that may hold Nulls.
    if (column.nullable != SQL_NO_NULLS)
        attributes |= adFldIsNullable | adFldMayBeNull;
    if (isFixedLength(type))
        attributes |= adFldFixed;
    if (AdoTypes::isLong(type))
        attributes |= adFldLong;
    return {name, type, attributes, definedSize(type, column.size)};
}

} // namespace CorvaneVorlan
