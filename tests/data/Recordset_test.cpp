// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/Recordset.h"

#include "TestDatabase.h"
#include "automation/AutomationError.h"
#include "data/Connection.h"
#include "data/Field.h"
#include "data/FieldCollection.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Checks record sets read from a small SQLite database, or built in memory, for their values,
// movement, copying and errors. GoogleTest builds the fixture anew for each test, so a test may
// add rows to its database without affecting the next one. Tests get a static or forward-only set
// from the fixture, act on it, and compare its records by walking one column from the first record
// to the end. Expected failures are matched by error number: a call that raises nothing is a test
// failure, and an exception of another type passes through to GoogleTest.
void expectError(int number, const std::function<void()>& f) {
    try {
        f();
        ADD_FAILURE() << "no error, expected " << number;
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), number) << e.message().toStdString();
    }
}

// Moves the set's own cursor, so the caller finds the set at Eof afterwards and has to move before
// reading a value. The set needs at least one record, because MoveFirst raises
// adErrNoCurrentRecord on an empty one. A forward-only set can be walked this way once, and only
// while it is still on its first record.
QVariantList column(Recordset& rs, int field) {
    QVariantList values;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        values.append(rs.value(field));
    return values;
}

// Tests rely on the positions here: seven fields, with born at index 2, and ids that equal the
// record numbers 1 to 3. NULLs are spread over different records, so note is null in the first,
// score in the second and born in the third, and comparing whole columns also compares nulls.
const char* const PeopleScript =
    "CREATE TABLE people (id INTEGER, name VARCHAR(30), born DATE, score DOUBLE,"
    " active YESNO, photo BLOB, note TEXT);"
    "INSERT INTO people VALUES (1, 'Ann', '1980-02-03', 1.5, 1, x'0102', NULL);"
    "INSERT INTO people VALUES (2, 'Bob', '1990-12-31 08:30:00', NULL, 0, NULL, 'b');"
    "INSERT INTO people VALUES (3, 'Cy', NULL, 3, NULL, NULL, 'c');";

class RecordsetTest : public ::testing::Test {
protected:
    std::shared_ptr<Recordset> open(const QString& sql, int cursorType = adOpenStatic) {
        return Recordset::open(connection, sql, cursorType);
    }
    // ORDER BY id fixes the order, which lets tests treat "second record" and "id 2" as the same
    // thing.
    std::shared_ptr<Recordset> people(int cursorType = adOpenStatic) {
        return open("SELECT * FROM people ORDER BY id", cursorType);
    }

    // Has to stay declared before the connection: members are initialised in order of declaration,
    // and the connection's initialiser asks db for its text. Destruction runs the other way, so
    // the fixture gives up its connection before the database goes.
    TestDatabase db{PeopleScript};
    std::shared_ptr<Connection> connection = Connection::open(db.connectionText());
};

struct ValueRow {
    // Becomes part of the GoogleTest name, so it may hold only letters, digits and underscores and
    // must be unique within the suite.
    const char* name;
    const char* field;
    QVariant expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ValueRow. Without it a failure would print the bytes of the struct.
void PrintTo(const ValueRow& row, std::ostream* os) {
    *os << row.name;
}

class RecordsetValues : public RecordsetTest, public ::testing::WithParamInterface<ValueRow> {};

TEST_P(RecordsetValues, ComeWithTheirNaturalTypes) {
    auto rs = people();
    const QVariant got = rs->value(QString::fromLatin1(GetParam().field));
    // The type is compared separately because QVariant's == converts between numeric types:
    // QVariant(1) equals QVariant(1.0), so the value check alone would accept an integer delivered
    // as a double.
    EXPECT_EQ(got.metaType(), GetParam().expected.metaType());
    EXPECT_EQ(got, GetParam().expected);
}

// All rows are read from Ann's record. Her birth date is stored without a time and is expected as
// midnight, and the null row expects the project's own null value rather than an empty text.
INSTANTIATE_TEST_SUITE_P(
    FirstRecord, RecordsetValues,
    ::testing::Values(ValueRow{"Integer", "id", QVariant(1)},
                      ValueRow{"Text", "name", QVariant("Ann")},
                      ValueRow{"Date", "born", QVariant(QDateTime(QDate(1980, 2, 3), QTime(0, 0)))},
                      ValueRow{"Double", "score", QVariant(1.5)},
                      ValueRow{"Boolean", "active", QVariant(true)},
                      ValueRow{"Blob", "photo", QVariant(QByteArray("\1\2"))},
                      ValueRow{"Null", "note", Variant::null()},
                      ValueRow{"NameIgnoresCase", "NaMe", QVariant("Ann")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsetTest, DateColumnsReadSqlitesThreeDateForms) {
    // The first three rows are one moment in three forms. As Unix seconds, 1714993200 is 19849
    // days and 39600 seconds, which is 11:00. Julian days begin at noon, so the fraction
    // .958333333 lies .458333333 of a day after midnight, again 11:00. A text that is no date
    // stays text, and a bare time is placed on 1899-12-30.
    db.run("CREATE TABLE d (k INTEGER, w DATETIME);"
           "INSERT INTO d VALUES (1, '2024-05-06 11:00:00'), (2, 1714993200),"
           " (3, 2460436.958333333), (4, 'soon'), (5, '07:45');");
    auto rs = open("SELECT w FROM d ORDER BY k");
    const QVariant at11(QDateTime(QDate(2024, 5, 6), QTime(11, 0)));
    EXPECT_EQ(column(*rs, 0), QVariantList({at11, at11, at11, QVariant("soon"),
                                            QDateTime(QDate(1899, 12, 30), QTime(7, 45))}));
}

TEST_F(RecordsetTest, ExpressionsTakeTheTypeOfTheirFirstNonNullValue) {
    auto rs = open("SELECT CASE WHEN id = 1 THEN NULL ELSE id END AS n, name || '' AS s,"
                   " NULL AS empty, score * 2 AS r FROM people ORDER BY id");
    // The first record gives NULL for n, so the type comes from the 2 in the second record. In a
    // definition the third member holds the attributes and the fourth the size.
    EXPECT_EQ(rs->fieldDefinition(0), (FieldDefinition{"n", adInteger, 90, 4}));
    EXPECT_EQ(rs->fieldDefinition(1).type, adVarWChar);
    EXPECT_EQ(rs->fieldDefinition(1).attributes, 106);
    // This column has no value other than NULL to take a type from, and falls back to text.
    EXPECT_EQ(rs->fieldDefinition(2).type, adVarWChar);
    EXPECT_EQ(rs->fieldDefinition(3).type, adDouble);
}

TEST_F(RecordsetTest, AStaticSetWalksBothWays) {
    auto rs = people();
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_FALSE(rs->Bof());
    EXPECT_EQ(column(*rs, 0), QVariantList({1, 2, 3}));
    EXPECT_TRUE(rs->Eof());
    // Reaching Eof is a normal move, but going on from there is an error, and so is reading a
    // value, since no record is current.
    expectError(adErrNoCurrentRecord, [&] { rs->MoveNext(); });
    expectError(adErrNoCurrentRecord, [&] { rs->value(0); });
    rs->MoveLast();
    EXPECT_EQ(rs->value(0), QVariant(3));
    // From record 3 these steps lead to 2, to 1 and then in front of the first record, which sets
    // Bof. Only a fourth step raises an error. MoveNext from Bof returns to record 1 without
    // skipping it.
    rs->MovePrevious();
    rs->MovePrevious();
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    expectError(adErrNoCurrentRecord, [&] { rs->MovePrevious(); });
    rs->MoveNext();
    EXPECT_EQ(rs->value(0), QVariant(1));
}

TEST_F(RecordsetTest, AnEmptySetIsAtBothEnds) {
    for (const int cursor : {adOpenStatic, adOpenForwardOnly}) {
        auto rs = open("SELECT * FROM people WHERE id > 9", cursor);
        EXPECT_TRUE(rs->Eof());
        EXPECT_TRUE(rs->Bof());
        // Even MoveFirst fails here, so code that may meet an empty set has to test Eof before it
        // moves. A forward-only set reports the missing record too, not an unavailable feature.
        expectError(adErrNoCurrentRecord, [&] { rs->MoveFirst(); });
    }
    EXPECT_EQ(open("SELECT * FROM people WHERE id > 9")->RecordCount(), 0);
}

TEST_F(RecordsetTest, AForwardOnlySetReadsOnceInOrder) {
    auto rs = people(adOpenForwardOnly);
    // A forward-only set does not know its count in advance and reports -1, so a loop over it must
    // run until Eof.
    EXPECT_EQ(rs->RecordCount(), -1);
    // Allowed because the set has not left its first record. Once it has moved on, the same call
    // is refused, as the ForwardOnlyRefuses cases show.
    rs->MoveFirst();
    QVariantList ids;
    for (; !rs->Eof(); rs->MoveNext())
        ids.append(rs->value("id"));
    EXPECT_EQ(ids, QVariantList({1, 2, 3}));
    EXPECT_FALSE(rs->Bof());
    EXPECT_EQ(rs->fieldDefinition(2), (FieldDefinition{"born", adDate, 122, 8}));
}

struct ForwardOnlyRow {
    const char* name;
    std::function<void(Recordset&)> operation;
};

void PrintTo(const ForwardOnlyRow& row, std::ostream* os) {
    *os << row.name;
}

class ForwardOnlyRefuses : public RecordsetTest,
                           public ::testing::WithParamInterface<ForwardOnlyRow> {};

TEST_P(ForwardOnlyRefuses, WhatNeedsScrolling) {
    auto rs = people(adOpenForwardOnly);
    // This step is needed for the MoveFirst case, which would succeed on a set still at its first
    // record. It also gives the last check its meaning: record 2 must still be current after the
    // refusal.
    rs->MoveNext();
    expectError(adErrFeatureNotAvailable, [&] { GetParam().operation(*rs); });
    EXPECT_EQ(rs->value(0), QVariant(2));
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ForwardOnlyRefuses,
    ::testing::Values(ForwardOnlyRow{"MoveFirst", [](Recordset& rs) { rs.MoveFirst(); }},
                      ForwardOnlyRow{"MovePrevious", [](Recordset& rs) { rs.MovePrevious(); }},
                      ForwardOnlyRow{"MoveLast", [](Recordset& rs) { rs.MoveLast(); }},
                      ForwardOnlyRow{"GetBookmark", [](Recordset& rs) { rs.Bookmark(); }},
                      ForwardOnlyRow{"SetBookmark", [](Recordset& rs) { rs.setBookmark(1.0); }},
                      ForwardOnlyRow{"Clone", [](Recordset& rs) { rs.Clone(); }},
                      ForwardOnlyRow{"CopyRecords", [](Recordset& rs) { rs.copyRecords(0, 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsetTest, BookmarksReturnToTheirRecordAlsoInAClone) {
    auto rs = people();
    rs->MoveNext();
    // A bookmark is the record's number counted from 1, held as a double, so this one is 2.0. That
    // is why it also fits a clone, which has the same records in the same order.
    const QVariant second = rs->Bookmark();
    auto clone = rs->Clone();
    rs->MoveLast();
    rs->setBookmark(second);
    EXPECT_EQ(rs->value(0), QVariant(2));
    clone->setBookmark(second);
    EXPECT_EQ(clone->value(0), QVariant(2));
    // Only whole numbers from 1 to the record count are accepted, so with three records 4.0 is out
    // of range. The value 1e300 fits no integer type, and converting it would be undefined in C++,
    // so the range has to be checked on the double before any conversion.
    expectError(adErrInvalidArgument, [&] { rs->setBookmark(4.0); });
    expectError(adErrInvalidArgument, [&] { rs->setBookmark("x"); });
    expectError(adErrInvalidArgument, [&] { rs->setBookmark(1.5); });
    expectError(adErrInvalidArgument, [&] { rs->setBookmark(1e300); });
    rs->MoveLast();
    rs->MoveNext();
    // Past the last record there is nothing to mark, so asking for a bookmark is an error rather
    // than a special value.
    expectError(adErrNoCurrentRecord, [&] { rs->Bookmark(); });
}

TEST_F(RecordsetTest, ACloneStartsOnTheFirstRecordAndMovesOnItsOwn) {
    auto rs = people();
    rs->MoveLast();
    auto clone = rs->Clone();
    // The clone does not inherit the position of its source, which stands on record 3 at this
    // point.
    EXPECT_EQ(clone->value(0), QVariant(1));
    EXPECT_EQ(clone->RecordCount(), 3);
    EXPECT_EQ(clone->CursorType(), adOpenStatic);
    EXPECT_TRUE(clone->isConnected());
    clone->MoveNext();
    EXPECT_EQ(rs->value(0), QVariant(3));
}

TEST_F(RecordsetTest, RequeryReadsCurrentDataAndMovesToTheFirstRecord) {
    auto rs = people();
    auto clone = rs->Clone();
    rs->MoveLast();
    // Only id and name are given, and the row is added after both the set and its clone have read
    // theirs. Requery brings it into the set it is called on, while the clone keeps its three
    // records.
    db.run("INSERT INTO people (id, name) VALUES (4, 'Di');");
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(rs->value(0), QVariant(1));
    EXPECT_EQ(clone->RecordCount(), 3);

    auto forward = people(adOpenForwardOnly);
    forward->MoveNext();
    // For a forward-only set that has moved on, Requery is the way back to the first record,
    // because it runs the query again instead of scrolling.
    forward->Requery();
    EXPECT_EQ(forward->value(0), QVariant(1));
}

TEST_F(RecordsetTest, FieldsAreFoundByNameOrPosition) {
    auto rs = people();
    EXPECT_EQ(rs->fieldCount(), 7);
    EXPECT_EQ(rs->fieldIndex("BORN"), 2);
    // The two lookups differ in how they fail: fieldIndex returns -1 for an unknown name, while
    // itemIndex and value raise adErrItemNotFound. With seven fields the last valid position is 6.
    EXPECT_EQ(rs->fieldIndex("missing"), -1);
    EXPECT_EQ(rs->itemIndex(6), 6);
    expectError(adErrItemNotFound, [&] { rs->itemIndex(7); });
    expectError(adErrItemNotFound, [&] { rs->value("missing"); });
    auto fields = rs->Fields();
    EXPECT_EQ(fields->Count(), 7);
    auto name = fields->Item("Name");
    EXPECT_EQ(name->Name(), "name");
    EXPECT_EQ(name->Type(), adVarWChar);
    EXPECT_EQ(name->DefinedSize(), 30);
    EXPECT_EQ(name->Attributes(), 102);
    // A Field object is bound to the set, not to the record it was fetched on. It was obtained at
    // Ann and gives Bob after the move.
    rs->MoveNext();
    EXPECT_EQ(name->Value(), QVariant("Bob"));
}

TEST_F(RecordsetTest, AnInMemoryCopyKeepsFieldOrderNamesTypesAndSizes) {
    auto page = open("SELECT name AS A, id AS B, born AS C FROM people");
    const QList<FieldDefinition> copied = page->copyFieldDefinitions();
    // Names, types, sizes and order are carried over, but the attributes are reset to
    // adFldUnspecified. The new set then works out its own: fields are updatable and nullable, and
    // the integer field is also marked as fixed in length.
    EXPECT_EQ(copied, (QList<FieldDefinition>{{"A", adVarWChar, adFldUnspecified, 30},
                                              {"B", adInteger, adFldUnspecified, 4},
                                              {"C", adDate, adFldUnspecified, 8}}));
    auto copy = Recordset::createUnconnected(copied);
    EXPECT_EQ(copy->CursorType(), adOpenStatic);
    EXPECT_EQ(copy->LockType(), adLockOptimistic);
    EXPECT_EQ(copy->State(), adStateOpen);
    EXPECT_FALSE(copy->isConnected());
    EXPECT_EQ(copy->RecordCount(), 0);
    EXPECT_EQ(copy->fieldDefinition(0).attributes,
              adFldUpdatable | adFldIsNullable | adFldMayBeNull);
    EXPECT_EQ(copy->fieldDefinition(1).attributes,
              adFldUpdatable | adFldIsNullable | adFldMayBeNull | adFldFixed);
    // A set without a connection has no query to run again.
    expectError(adErrIllegalOperation, [&] { copy->Requery(); });
}

TEST_F(RecordsetTest, AddNewAndUpdateFillAnUnconnectedSet) {
    auto rs = Recordset::createUnconnected({{"k", adInteger}, {"s", adVarWChar}});
    rs->AddNew();
    EXPECT_FALSE(rs->Eof());
    // A new record starts with nulls, which is also why column s of the first record is null
    // below: only k was set.
    EXPECT_EQ(rs->value(0), Variant::null());
    rs->setValue(0, 7);
    rs->Update();
    EXPECT_EQ(rs->RecordCount(), 1);
    rs->AddNew({8, "eight"});
    // This record is left without a call to Update. Moving away stores it, so the count is 3
    // afterwards.
    rs->AddNew();
    rs->setValue(1, "moved");
    rs->MoveFirst();
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(column(*rs, 0), QVariantList({7, 8, Variant::null()}));
    EXPECT_EQ(column(*rs, 1), QVariantList({Variant::null(), "eight", "moved"}));
    // More values than fields are refused. Fewer are accepted, and the sharing test below adds
    // records that way.
    expectError(adErrInvalidArgument, [&] { rs->AddNew({1, 2, 3}); });
    rs->MoveFirst();
    // Values can be set on a record while it is being added. Once stored it can no longer be
    // changed, even in an unconnected set.
    expectError(adErrFeatureNotAvailable, [&] { rs->setValue(0, 1); });
}

TEST_F(RecordsetTest, ConnectedSetsAreReadOnly) {
    auto rs = people();
    EXPECT_EQ(rs->LockType(), adLockReadOnly);
    expectError(adErrFeatureNotAvailable, [&] { rs->AddNew(); });
    expectError(adErrFeatureNotAvailable, [&] { rs->setValue(0, 1); });
}

// By values, as the rule has it, or record by record (addRecordOf) into a set that keeps its
// filled rows in a file, as the reporter copies.
TEST_F(RecordsetTest, ForwardOnlySetsCopyByTheInMemoryRule) {
    for (const bool byRecord : {false, true}) {
        SCOPED_TRACE(byRecord ? "record by record" : "by values");
        auto source = people(adOpenForwardOnly);
        source->MoveFirst();
        auto copy = Recordset::createUnconnected(source->copyFieldDefinitions(),
                                                 byRecord ? Recordset::RowStorage::FileForFilledRows
                                                          : Recordset::RowStorage::Memory);
        for (; !source->Eof(); source->MoveNext()) {
            if (byRecord) {
                copy->addRecordOf(*source);
                continue;
            }
            QVariantList values;
            for (int i = 0; i < source->fieldCount(); ++i)
                values.append(source->value(i));
            copy->AddNew(values);
        }
        // Past the last record there is nothing to add, and nothing is left half added.
        expectError(adErrNoCurrentRecord, [&] { copy->addRecordOf(*source); });
        // A source with one field does not match the copy's seven. The count of 3 checked next
        // shows that neither failed call left a record behind.
        expectError(adErrInvalidArgument,
                    [&] { copy->addRecordOf(*open("SELECT id FROM people")); });
        EXPECT_EQ(copy->RecordCount(), 3);
        // The source is closed before the copy is read, so the comparison succeeds only if the
        // copy can do without it.
        source->Close();
        copy->MoveFirst();
        auto original = people();
        for (int f = 0; f < original->fieldCount(); ++f)
            EXPECT_EQ(column(*copy, f), column(*original, f)) << f;
    }
}

// A forward-only set whose rows SQLite counts in the same read is copied while the copy is read:
// its count is there at once, and its records are those the full read gives.
TEST_F(RecordsetTest, AForwardOnlySetIsCopiedWhileItIsRead) {
    // With three records these sizes give one record per block, a last block that is only half
    // full, and a single block that is never filled.
    for (const int rowsPerBlock : {1, 2, 4096}) {
        auto source = people(adOpenForwardOnly);
        auto copy = Recordset::streamedCopy(*source, rowsPerBlock);
        ASSERT_TRUE(copy);
        // A successful streamed copy closes its source. When no copy is made the source stays
        // open, as the test of refused sets checks.
        EXPECT_EQ(source->State(), adStateClosed);
        EXPECT_EQ(copy->CursorType(), adOpenStatic);
        EXPECT_EQ(copy->RecordCount(), 3);
        auto original = people();
        // Each pass starts again with MoveFirst, so records already read must stay available
        // although the source could be read only once.
        for (int f = 0; f < original->fieldCount(); ++f)
            EXPECT_EQ(column(*copy, f), column(*original, f)) << f;
        EXPECT_EQ(copy->awaitRecords(), QString());
        // A record added to the copy comes after the rows read, as in any unconnected set.
        copy->AddNew({4, "Di"});
        EXPECT_EQ(copy->RecordCount(), 4);
    }
}

// A static set read while it is used holds what a static set holds, whether its rows could be read
// so (declared types) or were read in full (an expression's type comes from its values).
TEST_F(RecordsetTest, AStaticSetReadWhileUsedHoldsWhatAStaticSetHolds) {
    for (const char* sql :
         {"SELECT * FROM people ORDER BY id", "SELECT id + 1 AS next, name FROM people"}) {
        for (const int rowsPerBlock : {1, 4096}) {
            SCOPED_TRACE(sql);
            auto read = Recordset::openReadWhileUsed(connection, sql, rowsPerBlock);
            EXPECT_EQ(read->CursorType(), adOpenStatic);
            EXPECT_TRUE(read->isConnected());
            EXPECT_EQ(read->RecordCount(), 3);
            auto original = open(sql);
            for (int f = 0; f < original->fieldCount(); ++f) {
                // The type matters most for the second query, where the type of next comes from
                // its values.
                EXPECT_EQ(read->fieldDefinition(f).type, original->fieldDefinition(f).type);
                EXPECT_EQ(column(*read, f), column(*original, f)) << f;
            }
            EXPECT_EQ(read->awaitRecords(), QString());
        }
    }
    EXPECT_EQ(Recordset::openReadWhileUsed(connection, "SELECT * FROM people WHERE id > 9")
                  ->RecordCount(),
              0);
}

// Where the count could not be taken in the same read, or could differ from the rows read (the
// query calls a function whose result changes from one run to the next, or an aggregate), or the
// values decide a field's type, the set is left as it is, on its record, for the full read.
TEST_F(RecordsetTest, AForwardOnlySetIsNotStreamedWhereItCannotBe) {
    // Every query here returns at least one record, since the values are read before and after the
    // attempt. The conditions hold for all three people, as in "random() % 2 = 0 OR id > 0", so it
    // is the function in the query that rules out streaming, not a difference in the rows
    // returned.
    const struct {
        const char* name;
        const char* sql;
        int cursorType;
        bool moved;
    } cases[] = {
        {"an expression without a declared type", "SELECT id + 1 AS next FROM people",
         adOpenForwardOnly, false},
        {"a set moved on from its first record", "SELECT * FROM people", adOpenForwardOnly, true},
        {"a static set", "SELECT * FROM people", adOpenStatic, false},
        {"a statement that is no query", "PRAGMA table_info(people)", adOpenForwardOnly, false},
        {"random()", "SELECT * FROM people WHERE random() % 2 = 0 OR id > 0", adOpenForwardOnly,
         false},
        {"the date of now", "SELECT * FROM people WHERE date('now') > '2000-01-01'",
         adOpenForwardOnly, false},
        {"CURRENT_TIMESTAMP", "SELECT * FROM people WHERE CURRENT_TIMESTAMP > '2000'",
         adOpenForwardOnly, false},
        {"an aggregate", "SELECT * FROM people WHERE id <= (SELECT max(id) FROM people)",
         adOpenForwardOnly, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = open(c.sql, c.cursorType);
        if (c.moved)
            source->MoveNext();
        const QVariant first = source->value(0);
        EXPECT_FALSE(Recordset::streamedCopy(*source));
        EXPECT_EQ(source->State(), adStateOpen);
        // The refused attempt must not have consumed a record, or a caller falling back to the
        // full read would lose it.
        EXPECT_EQ(source->value(0), first);
    }
    // Functions whose results depend on their arguments alone keep the count.
    auto stable =
        open("SELECT * FROM people WHERE upper(name) <> '' AND abs(id) >= 0", adOpenForwardOnly);
    EXPECT_TRUE(Recordset::streamedCopy(*stable));
}

// The count and the rows come from one read: rows another connection commits meanwhile are in
// neither (a WAL database lets it write while the set reads).
TEST_F(RecordsetTest, AStreamedCopyReadsTheSnapshotItCounted) {
    TestDatabase wal(
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE n (v INTEGER);"
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 20000)"
        " INSERT INTO n SELECT x FROM c;");
    auto reading = Connection::open(wal.connectionText());
    auto source = Recordset::open(reading, "SELECT v FROM n ORDER BY v", adOpenForwardOnly);
    // At 16 rows per block the 20000 rows take 1250 blocks.
    auto copy = Recordset::streamedCopy(*source, 16);
    ASSERT_TRUE(copy);
    // The connection serves its other users while the copy reads from it.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Recordset::open(reading, "SELECT count(*) FROM n")->value(0), 20000);
    // Because the query sorts by v, these rows would come first and last. Had the read picked them
    // up, the count would be 20002 and the last value 30000.
    wal.run("INSERT INTO n VALUES (0); INSERT INTO n VALUES (30000);");
    EXPECT_EQ(copy->awaitRecords(), QString());
    EXPECT_EQ(copy->RecordCount(), 20000);
    copy->MoveLast();
    EXPECT_EQ(copy->value(0), 20000);
}

TEST_F(RecordsetTest, CopyRecordsHoldsWhatTheRuleWouldCopy) {
    auto rs = people();
    // The arguments are a start counted from 0 and a number of records, so (1, 2) gives the second
    // and third person.
    auto page = rs->copyRecords(1, 2);
    EXPECT_EQ(page->RecordCount(), 2);
    EXPECT_FALSE(page->isConnected());
    EXPECT_EQ(page->LockType(), adLockOptimistic);
    EXPECT_EQ(page->fieldDefinition(1),
              Recordset::createUnconnected(rs->copyFieldDefinitions())->fieldDefinition(1));
    EXPECT_EQ(column(*page, 1), QVariantList({"Bob", "Cy"}));
    page->MoveLast();
    // Bookmarks count within the page itself: Cy is record 3 in the source but record 2 here.
    EXPECT_EQ(page->Bookmark(), QVariant(2.0));
    // A start just past the last record is valid when no records are asked for. By contrast (2, 2)
    // below would need a fourth record and is refused.
    auto none = rs->copyRecords(3, 0);
    EXPECT_TRUE(none->Eof() && none->Bof());
    // A copy of a copy shares the copy's definitions: they are those copying the source gives.
    const auto section = page->copyRecords(1, 1);
    // Record 1 of the page is record 2 of the source, because the page itself starts at 1. Both
    // copies therefore hold Cy.
    const auto direct = rs->copyRecords(2, 1);
    for (int f = 0; f < rs->fieldCount(); ++f)
        EXPECT_EQ(section->fieldDefinition(f), direct->fieldDefinition(f)) << f;
    EXPECT_EQ(column(*section, 1), QVariantList({"Cy"}));
    expectError(adErrInvalidArgument, [&] { rs->copyRecords(2, 2); });
    expectError(adErrInvalidArgument, [&] { rs->copyRecords(-1, 1); });
}

TEST_F(RecordsetTest, AddingToASetThatSharesItsRowsLeavesTheOthersAlone) {
    auto rs = people();
    auto first = rs->copyRecords(0, 1);
    auto second = rs->copyRecords(1, 1);
    first->AddNew({9, "new"});
    second->AddNew({10});
    // Cloned after 9 was added, so the clone begins with 1 and 9. The 11 added to it must not show
    // up in the set it was cloned from.
    auto clone = first->Clone();
    clone->AddNew({11});
    EXPECT_EQ(column(*clone, 0), QVariantList({1, 9, 11}));
    EXPECT_EQ(column(*first, 0), QVariantList({1, 9}));
    EXPECT_EQ(column(*second, 0), QVariantList({2, 10}));
    EXPECT_EQ(column(*rs, 0), QVariantList({1, 2, 3}));
    EXPECT_EQ(rs->copyRecords(0, 3)->RecordCount(), 3);
}

TEST_F(RecordsetTest, AClosedSetRefusesEverything) {
    auto rs = people();
    // Fetched before the set is closed, to show that a Field held by a caller does not keep the
    // data readable: its Value raises the same error as the set. State and isConnected can still
    // be asked, whereas a second Close is an error.
    auto name = rs->Fields()->Item("name");
    rs->Close();
    EXPECT_EQ(rs->State(), adStateClosed);
    EXPECT_FALSE(rs->isConnected());
    expectError(adErrObjectClosed, [&] { rs->RecordCount(); });
    expectError(adErrObjectClosed, [&] { rs->MoveNext(); });
    expectError(adErrObjectClosed, [&] { name->Value(); });
    expectError(adErrObjectClosed, [&] { rs->Close(); });
}

TEST_F(RecordsetTest, ScriptHostsReachItThroughTheDispatchInterface) {
    DispatchPtr rs = people();
    EXPECT_EQ(rs->get("RecordCount"), QVariant(3));
    // Passing an argument to Fields gives the field itself, a shortcut for fetching the collection
    // and then its Item.
    const DispatchPtr field = Variant::toObject(rs->get("Fields", {"name"}));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->get("Value"), QVariant("Ann"));
    rs->call("MoveNext");
    EXPECT_EQ(field->get("Value"), QVariant("Bob"));
    const DispatchPtr fields = Variant::toObject(rs->get("Fields"));
    EXPECT_EQ(fields->get("Count"), QVariant(7));
    EXPECT_EQ(Variant::toObject(fields->get("Item", {0}))->get("Name"), QVariant("id"));
    // Record 3 is the last one, so a single MoveNext from it reaches the end.
    rs->put("Bookmark", 3.0);
    rs->call("MoveNext");
    EXPECT_EQ(rs->get("EOF"), QVariant(true));
    EXPECT_EQ(Variant::toObject(rs->get("ActiveConnection")), connection);

    const auto copy = Recordset::createUnconnected({{"a", adInteger}, {"b", adVarWChar}});
    // The first list names the fields and the second gives their values, paired by position. The
    // order is the reverse of the columns, so ignoring the names would put "x" into a instead of
    // 5.
    copy->call("AddNew", {QVariantList{"b", "a"}, QVariantList{"x", 5}});
    EXPECT_EQ(copy->value(0), QVariant(5));
    EXPECT_EQ(copy->value(1), QVariant("x"));
    EXPECT_EQ(Variant::toObject(copy->get("ActiveConnection")), nullptr);
}

} // namespace
} // namespace CorvaneVorlan
