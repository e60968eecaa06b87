#include "data/ValueTable.h"

#include "automation/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace cv {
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
} // namespace cv
