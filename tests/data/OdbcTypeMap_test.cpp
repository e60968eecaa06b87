// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/OdbcTypeMap.h"

#include "reportengine/FieldCategory.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace CorvaneVorlan {
namespace {

using Kind = OdbcTypeMap::ValueKind;

// A nullable column of a table, of `size` characters or bytes: what each SQL type becomes.
struct MapRow {
    const char* name;
    // The code as a driver reports it, including the older ODBC 2 codes for dates and times.
    short sqlType;
    bool isUnsigned;
    int type;
    int definedSize;
    int attributes;
    // Tells how a value is to be read, which is coarser than the ADO type: the signed integer
    // types share Integer, for example.
    Kind kind;
    const char* category;
};

void PrintTo(const MapRow& row, std::ostream* os) {
    *os << row.name;
}

// The expected attributes for a varying-length column; the two below add the fixed or the long
// flag to it.
constexpr int Nullable = adFldUpdatable | adFldIsNullable | adFldMayBeNull;
constexpr int Fixed = Nullable | adFldFixed;
constexpr int Long = Nullable | adFldLong;
// Given to every row, so the rows show which types keep the driver's size and which replace it: a
// text stays at 40, an integer becomes 4.
constexpr int Size = 40;

class OdbcTypeMapping : public ::testing::TestWithParam<MapRow> {};

// Needs no server: the description a driver would give is written out by hand.
TEST_P(OdbcTypeMapping, GivesTheAdoField) {
    const MapRow& row = GetParam();
    // The description lists SQL type, size, nullability, updatability and signedness; only the
    // first and the last vary between rows.
    const FieldDefinition field =
        OdbcTypeMap::field("f", {row.sqlType, Size, SQL_NULLABLE, SQL_ATTR_WRITE, row.isUnsigned});
    EXPECT_EQ(field.type, row.type);
    EXPECT_EQ(field.definedSize, row.definedSize);
    EXPECT_EQ(field.attributes, row.attributes);
    // The field does not carry the kind, so it is asked of the mapping with the same type and
    // sign.
    EXPECT_EQ(OdbcTypeMap::mapping(row.sqlType, row.isUnsigned).kind, row.kind);
    EXPECT_EQ(FieldCategory(field.attributes, field.type), row.category);
}

// An unsigned BIGINT is read as Numeric and not as Integer, since it reaches 18446744073709551615
// and a signed 64-bit integer ends at 9223372036854775807. Numeric and Decimal share one ADO type
// with a size of 19, whatever size the driver gives. Dates and times have two codes each, from
// ODBC 2 and 3, and both must lead to the same field. Intervals and the code -150 fall back to
// varying wide text and keep their size.
INSTANTIATE_TEST_SUITE_P(
    SqlTypes, OdbcTypeMapping,
    ::testing::Values(
        MapRow{"Char", SQL_CHAR, false, adChar, Size, Fixed, Kind::Text, "text"},
        MapRow{"VarChar", SQL_VARCHAR, false, adVarChar, Size, Nullable, Kind::Text, "text"},
        MapRow{"LongVarChar", SQL_LONGVARCHAR, false, adLongVarChar, Size, Long, Kind::Text,
               "text"},
        MapRow{"WChar", SQL_WCHAR, false, adWChar, Size, Fixed, Kind::Text, "text"},
        MapRow{"WVarChar", SQL_WVARCHAR, false, adVarWChar, Size, Nullable, Kind::Text, "text"},
        MapRow{"WLongVarChar", SQL_WLONGVARCHAR, false, adLongVarWChar, Size, Long, Kind::Text,
               "text"},
        MapRow{"Bit", SQL_BIT, false, adBoolean, 2, Fixed, Kind::Boolean, "boolean"},
        MapRow{"TinyInt", SQL_TINYINT, false, adTinyInt, 1, Fixed, Kind::Integer, "number"},
        MapRow{"UnsignedTinyInt", SQL_TINYINT, true, adUnsignedTinyInt, 1, Fixed, Kind::Integer,
               "number"},
        MapRow{"SmallInt", SQL_SMALLINT, false, adSmallInt, 2, Fixed, Kind::Integer, "number"},
        MapRow{"UnsignedSmallInt", SQL_SMALLINT, true, adUnsignedSmallInt, 2, Fixed, Kind::Integer,
               "number"},
        MapRow{"Integer", SQL_INTEGER, false, adInteger, 4, Fixed, Kind::Integer, "number"},
        MapRow{"UnsignedInteger", SQL_INTEGER, true, adUnsignedInt, 4, Fixed, Kind::Integer,
               "number"},
        MapRow{"BigInt", SQL_BIGINT, false, adBigInt, 8, Fixed, Kind::Integer, "number"},
        MapRow{"UnsignedBigInt", SQL_BIGINT, true, adUnsignedBigInt, 8, Fixed, Kind::Numeric,
               "number"},
        MapRow{"Numeric", SQL_NUMERIC, false, adNumeric, 19, Fixed, Kind::Numeric, "number"},
        MapRow{"Decimal", SQL_DECIMAL, false, adNumeric, 19, Fixed, Kind::Numeric, "number"},
        MapRow{"Real", SQL_REAL, false, adSingle, 4, Fixed, Kind::Single, "number"},
        MapRow{"Float", SQL_FLOAT, false, adDouble, 8, Fixed, Kind::Real, "number"},
        MapRow{"Double", SQL_DOUBLE, false, adDouble, 8, Fixed, Kind::Real, "number"},
        MapRow{"Date", SQL_TYPE_DATE, false, adDBDate, 6, Fixed, Kind::Date, "date"},
        MapRow{"OdbcTwoDate", SQL_DATE, false, adDBDate, 6, Fixed, Kind::Date, "date"},
        MapRow{"Time", SQL_TYPE_TIME, false, adDBTime, 6, Fixed, Kind::Time, "date"},
        MapRow{"OdbcTwoTime", SQL_TIME, false, adDBTime, 6, Fixed, Kind::Time, "date"},
        MapRow{"Timestamp", SQL_TYPE_TIMESTAMP, false, adDBTimeStamp, 16, Fixed, Kind::Timestamp,
               "date"},
        MapRow{"OdbcTwoTimestamp", SQL_TIMESTAMP, false, adDBTimeStamp, 16, Fixed, Kind::Timestamp,
               "date"},
        MapRow{"Guid", SQL_GUID, false, adGUID, 16, Fixed, Kind::Guid, "others"},
        MapRow{"Binary", SQL_BINARY, false, adBinary, Size, Fixed, Kind::Binary, "others"},
        MapRow{"VarBinary", SQL_VARBINARY, false, adVarBinary, Size, Nullable, Kind::Binary,
               "others"},
        MapRow{"LongVarBinary", SQL_LONGVARBINARY, false, adLongVarBinary, Size, Long, Kind::Binary,
               "others"},
        MapRow{"IntervalIsText", SQL_INTERVAL_DAY_TO_SECOND, false, adVarWChar, Size, Nullable,
               Kind::Text, "text"},
        MapRow{"DriversOwnTypeIsText", -150, false, adVarWChar, Size, Nullable, Kind::Text,
               "text"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the driver says of nulls and updating, and of sizes it does not know.
TEST(OdbcTypeMap, AttributesFollowTheDriversDescription) {
    // The type is held at INTEGER, so adFldFixed is in each result and the other flags come from
    // the two arguments alone.
    const auto attributes = [](short nullable, long long updatable) {
        return OdbcTypeMap::field("f", {SQL_INTEGER, 10, nullable, updatable, false}).attributes;
    };
    // A column that takes no nulls loses both null flags, not just one.
    EXPECT_EQ(attributes(SQL_NO_NULLS, SQL_ATTR_WRITE), adFldFixed | adFldUpdatable);
    // When the driver cannot tell about nulls, the column counts as nullable, so a reader stays
    // prepared for one. Read-only just leaves the updatable flag out.
    EXPECT_EQ(attributes(SQL_NULLABLE_UNKNOWN, SQL_ATTR_READONLY),
              adFldFixed | adFldIsNullable | adFldMayBeNull);
    // Not knowing about updates has a flag of its own and does not set adFldUpdatable.
    EXPECT_EQ(attributes(SQL_NULLABLE, SQL_ATTR_READWRITE_UNKNOWN),
              adFldFixed | adFldIsNullable | adFldMayBeNull | adFldUnknownUpdatable);
    // A size of 0 stands for a driver that does not know the length of a long column.
    const auto unsized = [](short sqlType) {
        return OdbcTypeMap::field("f", {sqlType, 0, SQL_NULLABLE, SQL_ATTR_WRITE, false})
            .definedSize;
    };
    // Without this replacement the field would claim to hold no characters at all; text and binary
    // have different limits.
    EXPECT_EQ(unsized(SQL_WLONGVARCHAR), AdoTypes::UnlimitedTextSize);
    EXPECT_EQ(unsized(SQL_LONGVARBINARY), AdoTypes::UnlimitedBinarySize);
}

} // namespace
} // namespace CorvaneVorlan
