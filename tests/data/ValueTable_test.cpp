// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/ValueTable.h"

#include "automation/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

struct RoundTripRow {
    const char* name;
    QVariant given;
    QVariant expected;
};

void PrintTo(const RoundTripRow& row, std::ostream* os) {
    *os << row.name;
}

class ValueTableRoundTrip : public ::testing::TestWithParam<RoundTripRow> {};

TEST_P(ValueTableRoundTrip, GivesTheValueBackWithItsNaturalType) {
    ValueTable table(2);
    table.appendText("before", 6);
    table.append(GetParam().given);
    table.endRow();
    const QVariant got = table.value(1, 0);
    EXPECT_EQ(got.metaType(), GetParam().expected.metaType());
    EXPECT_EQ(got, GetParam().expected);
    EXPECT_EQ(table.value(0, 0), QVariant("before"));
}

const QDateTime localNoon(QDate(2024, 5, 6), QTime(12, 30, 15, 250));

INSTANTIATE_TEST_SUITE_P(
    Values, ValueTableRoundTrip,
    ::testing::Values(
        RoundTripRow{"Empty", QVariant(), Variant::null()},
        RoundTripRow{"Null", Variant::null(), Variant::null()},
        RoundTripRow{"Int", QVariant(-42), QVariant(-42)},
        RoundTripRow{"SmallLongLong", QVariant(qint64(7)), QVariant(7)},
        RoundTripRow{"BigLongLong", QVariant(qint64(1) << 40), QVariant(qint64(1) << 40)},
        RoundTripRow{"Double", QVariant(2.5), QVariant(2.5)},
        RoundTripRow{"Bool", QVariant(true), QVariant(true)},
        RoundTripRow{"Text", QVariant(QString::fromUtf8("Zoë 北京")),
                     QVariant(QString::fromUtf8("Zoë 北京"))},
        RoundTripRow{"EmptyText", QVariant(QString("")), QVariant(QString(""))},
        RoundTripRow{"Blob", QVariant(QByteArray("\0\1\2", 3)), QVariant(QByteArray("\0\1\2", 3))},
        RoundTripRow{"LocalDateTime", QVariant(localNoon), QVariant(localNoon)},
        RoundTripRow{
            "UtcDateTimeKeepsItsInstant",
            QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4), QTimeZone::utc())),
            QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4), QTimeZone::utc()).toLocalTime())},
        RoundTripRow{"OtherKeptAsGiven", QVariant(QDate(2024, 5, 6)), QVariant(QDate(2024, 5, 6))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueTable, DateTimesBeforeTheJulianEpochUnpack) {
    ValueTable table(1);
    table.appendDateTime(-5, 3600000);
    table.endRow();
    EXPECT_EQ(table.value(0, 0).toDateTime(), QDateTime(QDate::fromJulianDay(-5), QTime(1, 0)));
}

TEST(ValueTable, AppendRowCopiesEveryKindOfCell) {
    ValueTable source(4);
    source.appendText("t", 1);
    source.appendBlob("b", 1);
    source.append(QVariant(QDate(2000, 1, 1)));
    source.appendNull();
    source.endRow();
    ValueTable copy(4);
    copy.appendRow(source, 0);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(copy.value(c, 0), source.value(c, 0)) << c;
    EXPECT_EQ(copy.rowCount(), 1);
}

TEST(ValueTable, ClearEmptiesForTheNextRow) {
    ValueTable table(1);
    table.appendInteger(1);
    table.endRow();
    table.clear();
    table.appendText("x", 1);
    table.endRow();
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.value(0, 0), QVariant("x"));
}

// What cell() gives is what value() gives, for every kind of cell: the report writer reads cells
// so. Dates every quarter of an hour of days with and without a change of the clock, the day
// before the epoch and the earliest day; ctest runs this once more in a zone with summer time,
// where the times the clock skips show moved on.
TEST(ValueTable, CellIsTheValueInItsStoredForm) {
    ValueTable table(1);
    const QDate days[] = {{2024, 3, 31},  {2024, 10, 27}, {2024, 3, 30}, {2024, 7, 1},
                          {1969, 12, 31}, {1899, 12, 30}, {1, 1, 1}};
    for (QDate day : days)
        for (int ms = 0; ms < 86400000; ms += 900000)
            table.appendDateTime(day.toJulianDay(), ms), table.endRow();
    table.appendNull(), table.endRow();
    table.appendInteger(-(qint64(1) << 40)), table.endRow();
    table.appendReal(-2.5), table.endRow();
    table.appendBoolean(true), table.endRow();
    table.appendText("Straße", 7), table.endRow();
    table.appendBlob("b", 1), table.endRow();
    using Type = ValueTable::CellView::Type;
    for (int row = 0; row < table.rowCount(); ++row) {
        const QVariant value = table.value(0, row);
        const ValueTable::CellView cell = table.cell(0, row);
        switch (cell.type) {
        case Type::DateTime:
            EXPECT_EQ(QDate::fromJulianDay(cell.julianDay), value.toDateTime().date()) << row;
            EXPECT_EQ(QTime::fromMSecsSinceStartOfDay(cell.msecsOfDay), value.toDateTime().time())
                << row;
            break;
        case Type::Null:
            EXPECT_TRUE(Variant::isNull(value));
            break;
        case Type::Integer:
            EXPECT_EQ(QVariant(cell.integer), value);
            break;
        case Type::Real:
            EXPECT_EQ(QVariant(cell.real), value);
            break;
        case Type::Boolean:
            EXPECT_EQ(QVariant(cell.integer != 0), value);
            break;
        case Type::Text:
            EXPECT_EQ(QVariant(QString::fromUtf8(cell.utf8)), value);
            break;
        case Type::Other:
            EXPECT_EQ(value.typeId(), QMetaType::QByteArray);
            break;
        }
    }
}

} // namespace
} // namespace CorvaneVorlan

namespace CorvaneVorlan {
namespace {

// Random rows of every kind of cell, the cases that take the way through the value among them:
// texts that are not UTF-8 and times of the days the clock changes in a zone with summer time
// (ctest runs these tests once more in one).
class RandomRows {
public:
    explicit RandomRows(quint32 seed) : random_(seed) {}

    void fill(ValueTable& table, int rows) {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < table.columnCount(); ++column)
                appendCell(table);
            table.endRow();
        }
    }

private:
    void appendCell(ValueTable& table) {
        const QDate changeDays[] = {{2024, 3, 31}, {2024, 10, 27}, {2024, 7, 1}};
        switch (random_.bounded(10)) {
        case 0:
            return table.appendNull();
        case 1:
            return table.appendInteger(qint64(random_.generate64()) >> random_.bounded(64));
        case 2:
            return table.appendReal(random_.generateDouble() * 1e6 - 5e5);
        case 3:
            return table.appendBoolean(random_.bounded(2) == 1);
        case 4:
            return table.appendDateTime(changeDays[random_.bounded(3)].toJulianDay(),
                                        int(random_.bounded(86400)) * 1000);
        case 5: {
            // Mostly UTF-8, now and then a lone continuation or lead byte.
            QByteArray text;
            for (int i = int(random_.bounded(40)); i > 0; --i)
                text += random_.bounded(20) == 0 ? char(0x80 | random_.bounded(0x80))
                                                 : char('a' + random_.bounded(26));
            return table.appendText(text.constData(), text.size());
        }
        case 6: {
            // Now and then longer than a text block.
            const qsizetype size = random_.bounded(4000) == 0 ? (1 << 20) + 3 : random_.bounded(64);
            const QByteArray bytes(size, char(random_.bounded(256)));
            return table.appendBlob(bytes.constData(), bytes.size());
        }
        case 7:
            return table.append(QVariant(QDate(2000, 1, 1).addDays(random_.bounded(1000))));
        default:
            return table.appendText("Straße", 7);
        }
    }

    QRandomGenerator random_;
};

void expectSameCells(const ValueTable& got, const ValueTable& expected) {
    ASSERT_EQ(got.rowCount(), expected.rowCount());
    for (int row = 0; row < expected.rowCount(); ++row)
        for (int column = 0; column < expected.columnCount(); ++column) {
            const ValueTable::CellView a = got.cell(column, row);
            const ValueTable::CellView b = expected.cell(column, row);
            ASSERT_EQ(got.value(column, row), expected.value(column, row)) << row << "/" << column;
            ASSERT_EQ(a.type, b.type) << row << "/" << column;
            ASSERT_EQ(a.utf8, b.utf8) << row << "/" << column;
            ASSERT_EQ(a.julianDay, b.julianDay) << row << "/" << column;
            ASSERT_EQ(a.msecsOfDay, b.msecsOfDay) << row << "/" << column;
        }
}

// Copying a row's values cell by cell is appending each of its values.
TEST(ValueTable, AppendRowValuesIsAppendingTheValues) {
    ValueTable source(5);
    RandomRows(7).fill(source, 3000);
    ValueTable throughValues(5), copied(5);
    for (int row = 0; row < source.rowCount(); ++row) {
        for (int column = 0; column < source.columnCount(); ++column)
            throughValues.append(source.value(column, row));
        throughValues.endRow();
        copied.appendRowValues(source, row);
    }
    expectSameCells(copied, throughValues);
}

// A table that keeps its filled blocks in a file holds what one in memory holds, also after
// giving back rows it has read, and when cleared for the next rows.
TEST(ValueTable, RowsKeptInAFileAreTheRowsKeptInMemory) {
    for (const int rows : {10, 150'000}) {
        SCOPED_TRACE(rows);
        ValueTable inFile(3), inMemory(3);
        ASSERT_TRUE(inFile.keepFilledBlocksInFile());
        RandomRows(11).fill(inFile, rows);
        RandomRows(11).fill(inMemory, rows);
        expectSameCells(inFile, inMemory);
        inFile.releaseRowsBefore(rows);
        expectSameCells(inFile, inMemory);
    }
}

TEST(ValueTable, WithoutAFolderForTemporaryFilesRowsStayInMemory) {
    // A file where the folder should be: nothing can be made in it (not even by root).
    QTemporaryFile notAFolder;
    ASSERT_TRUE(notAFolder.open());
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(notAFolder.fileName()));
    ValueTable table(1);
    EXPECT_FALSE(table.keepFilledBlocksInFile());
    qputenv("TMPDIR", before);
    RandomRows(3).fill(table, 70'000);
    ValueTable expected(1);
    RandomRows(3).fill(expected, 70'000);
    expectSameCells(table, expected);
}

} // namespace
} // namespace CorvaneVorlan
