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

} // namespace
} // namespace cv
