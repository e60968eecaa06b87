// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/FieldCategory.h"

#include "../data/TestDatabase.h"
#include "data/Connection.h"
#include "data/Recordset.h"

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Checks how a column's attribute bits and data type number together give a category word such as
// "number" or "hyperlink". One row type feeds two tables: the first passes its numbers straight to
// FieldCategory, the second uses the row's name to look up a real column and expects the database
// layer to report the same numbers. The column cases share one database and record set, opened
// before the first case and released after the last. A separate test covers columns computed by a
// query.
struct CategoryRow {
    // Also becomes the test's name, so it must be unique within its table and hold only characters
    // GoogleTest accepts there.
    const char* name;
    int attributes;
    int dataType;
    const char* category;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside CategoryRow;
// otherwise failures would show the row as raw bytes.
void PrintTo(const CategoryRow& row, std::ostream* os) {
    *os << row.name;
}

class FieldCategoryTable : public ::testing::TestWithParam<CategoryRow> {};

TEST_P(FieldCategoryTable, GivesTheCategoryWord) {
    EXPECT_EQ(FieldCategory(GetParam().attributes, GetParam().dataType),
              QString::fromLatin1(GetParam().category));
}

// Type 203 is decided by the attributes: 230 gives "hyperlink", 102 gives "text". Type 202 stays
// "text" even with 230. Type 136 leaves the choice to the attributes: 118, 122 and 234 give
// number, date and hyperlink. Bits from 0x8000 upwards must not matter: qint16(0x80E6) is
// negative, but its low byte is still 230. With -1 every bit is set, yet type 203 has to come out
// as "text", not "hyperlink".
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, FieldCategoryTable,
    ::testing::Values(
        CategoryRow{"LongTextWithHyperlinkAttributes", 230, 203, "hyperlink"},
        CategoryRow{"LongTextWithTextAttributes", 102, 203, "text"},
        CategoryRow{"ExpressionHyperlink", 234, 203, "hyperlink"},
        CategoryRow{"ShortTextIgnoresHyperlinkAttributes", 230, 202, "text"},
        CategoryRow{"UnlistedTypeTakesNumberAttributes", 118, 136, "number"},
        CategoryRow{"UnlistedTypeTakesDateAttributes", 122, 136, "date"},
        CategoryRow{"UnlistedTypeTakesHyperlinkAttributes", 234, 136, "hyperlink"},
        CategoryRow{"NothingKnown", 0, 0, "others"},
        CategoryRow{"BooleanWithNumberAttributes", 90, 11, "boolean"},
        CategoryRow{"TinyInt", 0, 16, "number"}, CategoryRow{"UnsignedBigInt", 0, 21, "number"},
        CategoryRow{"Decimal", 0, 14, "number"}, CategoryRow{"Guid", 118, 72, "others"},
        CategoryRow{"Variant", 102, 12, "others"}, CategoryRow{"LongBinary", 230, 205, "others"},
        CategoryRow{"DbTimeStamp", 0, 135, "date"}, CategoryRow{"Bstr", 0, 8, "text"},
        CategoryRow{"KeyColumnFlagIgnored", 0x8000 | 230, 203, "hyperlink"},
        CategoryRow{"HighBitsIgnoredForUnlistedType", 0x18000 | 118, 136, "number"},
        CategoryRow{"SixteenBitNegativeKeyColumn", qint16(0x80E6), 203, "hyperlink"},
        CategoryRow{"UnspecifiedAttributes", -1, 203, "text"}),
    [](const auto& info) { return std::string(info.param.name); });

// One column of each declared type a SQLite user writes, read back through a record set.
class DeclaredColumnCategory : public ::testing::TestWithParam<CategoryRow> {
protected:
    // Runs once for the whole suite, so the cases must only read. The column names are the row
    // names of the table below; a column added here needs a row there to be tested.
    static void SetUpTestSuite() {
        database = new TestDatabase(
            "CREATE TABLE t (i INTEGER, b BIGINT, s SMALLINT, y TINYINT, r REAL, f SINGLE,"
            " c CURRENCY, n DECIMAL(10,2), yn YESNO, d DATETIME, v VARCHAR(50), m MEMO,"
            " h HYPERLINK, o OLEOBJECT, g GUID);"
            "INSERT INTO t VALUES (1, 2, 3, 4, 5.5, 6.5, 7.25, 8.5, 1, '2024-05-06', 'x', 'y',"
            " 'Home#http://example.org#', x'00', 'id');");
        recordset = Recordset::open(Connection::open(database->connectionText()), "SELECT * FROM t",
                                    adOpenStatic);
    }
    static void TearDownTestSuite() {
        // The record set reads from the database, so it is released first.
        recordset.reset();
        delete database;
    }
    static inline TestDatabase* database = nullptr;
    static inline std::shared_ptr<Recordset> recordset;
};

TEST_P(DeclaredColumnCategory, ClassifiesTheColumn) {
    const FieldDefinition& f =
        recordset->fieldDefinition(recordset->fieldIndex(QString::fromLatin1(GetParam().name)));
    // The raw numbers are checked before the word, so a failure shows whether the column was
    // described wrongly or classified wrongly.
    EXPECT_EQ(f.attributes, GetParam().attributes);
    EXPECT_EQ(f.type, GetParam().dataType);
    EXPECT_EQ(FieldCategory(f.attributes, f.type), QString::fromLatin1(GetParam().category));
}

// Neither number is enough alone: m and h share type 203 and differ in attributes, while h and o
// share attributes 230 and differ in type. Likewise yn and g carry the same 118 as the number
// columns, but types 11 and 72 make them "boolean" and "others".
INSTANTIATE_TEST_SUITE_P(
    Columns, DeclaredColumnCategory,
    ::testing::Values(CategoryRow{"i", 118, 3, "number"}, CategoryRow{"b", 118, 20, "number"},
                      CategoryRow{"s", 118, 2, "number"}, CategoryRow{"y", 118, 17, "number"},
                      CategoryRow{"r", 118, 5, "number"}, CategoryRow{"f", 118, 4, "number"},
                      CategoryRow{"c", 118, 6, "number"}, CategoryRow{"n", 118, 131, "number"},
                      CategoryRow{"yn", 118, 11, "boolean"}, CategoryRow{"d", 122, 7, "date"},
                      CategoryRow{"v", 102, 202, "text"}, CategoryRow{"m", 102, 203, "text"},
                      CategoryRow{"h", 230, 203, "hyperlink"}, CategoryRow{"o", 230, 205, "others"},
                      CategoryRow{"g", 118, 72, "others"}),
    [](const auto& info) { return std::string(info.param.name); });

// SQLite gives an expression no declared type, so the values have to tell: a * 2 yields the
// integer 4 and b || 'y' the text "xy".
TEST(FieldCategory, ExpressionColumnsAreClassedByTheirValues) {
    TestDatabase db("CREATE TABLE t (a INTEGER, b TEXT); INSERT INTO t VALUES (2, 'x');");
    auto rs = Recordset::open(Connection::open(db.connectionText()),
                              "SELECT a * 2 AS n, b || 'y' AS s FROM t", adOpenStatic);
    EXPECT_EQ(FieldCategory(rs->fieldDefinition(0).attributes, rs->fieldDefinition(0).type),
              "number");
    EXPECT_EQ(FieldCategory(rs->fieldDefinition(1).attributes, rs->fieldDefinition(1).type),
              "text");
}

} // namespace
} // namespace CorvaneVorlan
