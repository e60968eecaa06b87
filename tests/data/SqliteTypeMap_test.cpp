// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/SqliteTypeMap.h"

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Checks the two steps of SqliteTypeMap with tables of rows: `declared` turns a column's type text
// into a type number, a hyperlink flag and a size, and `field` builds a field definition from that
// result. The first suite tests `declared` alone; the second feeds its result to `field`, so a
// change in the first step can show in both. GoogleTest runs every row as a test of its own, named
// after the row.
struct DeclaredRow {
    // Becomes part of the test's name, so it must be unique in its suite and hold only letters,
    // digits and underscores.
    const char* name;
    const char* declaration;
    // 0 when the declaration is not a listed type.
    int type;
    bool hyperlink;
    // 0 when the declaration gives no size or one that is too large.
    int size;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the row type's namespace.
// Without it a failing row would be printed as raw bytes, pointers included.
void PrintTo(const DeclaredRow& row, std::ostream* os) {
    *os << row.name;
}

class SqliteDeclaredType : public ::testing::TestWithParam<DeclaredRow> {};

TEST_P(SqliteDeclaredType, MapsToTheAdoType) {
    const auto declared = SqliteTypeMap::declared(GetParam().declaration);
    // EXPECT rather than ASSERT, so that one run reports every part that differs.
    EXPECT_EQ(declared.type, GetParam().type);
    EXPECT_EQ(declared.hyperlink, GetParam().hyperlink);
    EXPECT_EQ(declared.size, GetParam().size);
}

// Letter case and blanks do not matter, and of two numbers in brackets the first is the size:
// DECIMAL(10,2) gives 10. Hyperlink and MEMO share type 203, so only the flag tells them apart.
// The whole name must match: DOUBLE gives 5, but DOUBLE PRECISION gives 0.
INSTANTIATE_TEST_SUITE_P(
    Declarations, SqliteDeclaredType,
    ::testing::Values(
        DeclaredRow{"Integer", "INTEGER", 3, false, 0}, DeclaredRow{"Int", "int", 3, false, 0},
        DeclaredRow{"Long", "Long", 3, false, 0}, DeclaredRow{"Counter", "COUNTER", 3, false, 0},
        DeclaredRow{"BigInt", "BIGINT", 20, false, 0},
        DeclaredRow{"SmallInt", "SMALLINT", 2, false, 0},
        DeclaredRow{"TinyInt", "TINYINT", 17, false, 0}, DeclaredRow{"Byte", "BYTE", 17, false, 0},
        DeclaredRow{"Real", "REAL", 5, false, 0}, DeclaredRow{"Double", "DOUBLE", 5, false, 0},
        DeclaredRow{"Float", "FLOAT", 5, false, 0}, DeclaredRow{"Single", "SINGLE", 4, false, 0},
        DeclaredRow{"Currency", "CURRENCY", 6, false, 0},
        DeclaredRow{"Money", "MONEY", 6, false, 0},
        DeclaredRow{"Numeric", "NUMERIC", 131, false, 0},
        DeclaredRow{"DecimalWithPrecision", "DECIMAL(10,2)", 131, false, 10},
        DeclaredRow{"Boolean", "BOOLEAN", 11, false, 0}, DeclaredRow{"Bit", "BIT", 11, false, 0},
        DeclaredRow{"YesNo", "YESNO", 11, false, 0}, DeclaredRow{"Date", "DATE", 7, false, 0},
        DeclaredRow{"DateTime", "DATETIME", 7, false, 0},
        DeclaredRow{"Timestamp", "TIMESTAMP", 7, false, 0},
        DeclaredRow{"Time", "TIME", 7, false, 0}, DeclaredRow{"Text", "TEXT", 202, false, 0},
        DeclaredRow{"VarcharWithSize", "VARCHAR(50)", 202, false, 50},
        DeclaredRow{"BlanksAroundSize", " varchar ( 50 ) ", 202, false, 50},
        // Sizes beyond the largest a field has are none; these would wrap around an int
        // (4294967346 to 50).
        DeclaredRow{"TenDigitSize", "VARCHAR(9999999999)", 202, false, 0},
        DeclaredRow{"SizeThatWrapsToFifty", "VARCHAR(4294967346)", 202, false, 0},
        DeclaredRow{"LargestSize", "BLOB(1073741823)", 205, false, 1073741823},
        DeclaredRow{"Char", "CHAR(8)", 202, false, 8},
        DeclaredRow{"NVarchar", "NVARCHAR", 202, false, 0},
        DeclaredRow{"String", "STRING", 202, false, 0}, DeclaredRow{"Memo", "MEMO", 203, false, 0},
        DeclaredRow{"LongText", "LONGTEXT", 203, false, 0},
        DeclaredRow{"Clob", "CLOB", 203, false, 0},
        DeclaredRow{"Hyperlink", "Hyperlink", 203, true, 0},
        DeclaredRow{"Blob", "BLOB", 205, false, 0}, DeclaredRow{"Binary", "BINARY", 205, false, 0},
        DeclaredRow{"OleObject", "OLEOBJECT", 205, false, 0},
        DeclaredRow{"Guid", "GUID", 72, false, 0}, DeclaredRow{"Uuid", "UUID", 72, false, 0},
        DeclaredRow{"NoDeclaredType", "", 0, false, 0},
        DeclaredRow{"UnlistedType", "JSON", 0, false, 0},
        DeclaredRow{"TwoWordsAreNotOne", "DOUBLE PRECISION", 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct FieldRow {
    const char* name;
    const char* declaration;
    // Whether the field comes straight from a table or from an expression; the expected attributes
    // depend on it.
    bool fromTable;
    // The type of the field's values, which decides when the declaration gives no type; adEmpty in
    // rows whose declaration is enough.
    int valueType;
    FieldDefinition expected;
};

void PrintTo(const FieldRow& row, std::ostream* os) {
    *os << row.name;
}

class SqliteField : public ::testing::TestWithParam<FieldRow> {};

TEST_P(SqliteField, HasTheJetAttributesAndSize) {
    // Compares the whole definition at once, so a row has to state the name "f" as well.
    EXPECT_EQ(SqliteTypeMap::field("f", SqliteTypeMap::declared(GetParam().declaration),
                                   GetParam().fromTable, GetParam().valueType),
              GetParam().expected);
}

// The expected values are name, type, attributes and size. JSON maps to no type, so adVarWChar
// makes that field 202. Text has attributes 102 from a table and 106 from an expression; a
// hyperlink adds 128 to either (230 and 234). The date rows have 122 both ways. The size is not
// always the declared one: VARCHAR(50) keeps 50, but NUMERIC(10,2) gives 19.
INSTANTIATE_TEST_SUITE_P(
    Fields, SqliteField,
    ::testing::Values(
        FieldRow{"NumberFromTable", "INTEGER", true, adEmpty, {"f", 3, 118, 4}},
        FieldRow{"NumberFromExpression", "", false, adDouble, {"f", 5, 90, 8}},
        FieldRow{"IntegerValueFromExpression", "", false, adInteger, {"f", 3, 90, 4}},
        FieldRow{"TextFromTable", "VARCHAR(50)", true, adEmpty, {"f", 202, 102, 50}},
        FieldRow{"TextFromExpression",
                 "",
                 false,
                 adVarWChar,
                 {"f", 202, 106, AdoTypes::UnlimitedTextSize}},
        FieldRow{"UnlistedTypeTakesItsValues",
                 "JSON",
                 true,
                 adVarWChar,
                 {"f", 202, 102, AdoTypes::UnlimitedTextSize}},
        FieldRow{
            "MemoIsAText", "MEMO", true, adEmpty, {"f", 203, 102, AdoTypes::UnlimitedTextSize}},
        FieldRow{"DateFromTable", "DATETIME", true, adEmpty, {"f", 7, 122, 8}},
        FieldRow{"DateFromExpression", "DATE", false, adEmpty, {"f", 7, 122, 8}},
        FieldRow{"HyperlinkFromTable",
                 "HYPERLINK",
                 true,
                 adEmpty,
                 {"f", 203, 230, AdoTypes::UnlimitedTextSize}},
        FieldRow{"HyperlinkFromExpression",
                 "HYPERLINK",
                 false,
                 adEmpty,
                 {"f", 203, 234, AdoTypes::UnlimitedTextSize}},
        FieldRow{
            "BlobIsLong", "BLOB", true, adEmpty, {"f", 205, 230, AdoTypes::UnlimitedBinarySize}},
        FieldRow{"BooleanIsFixed", "YESNO", true, adEmpty, {"f", 11, 118, 2}},
        FieldRow{"NumericSizeIsItsBytes", "NUMERIC(10,2)", true, adEmpty, {"f", 131, 118, 19}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace CorvaneVorlan
