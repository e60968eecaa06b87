// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "shared/NumberText.h"

#include <gtest/gtest.h>
#include <limits>

using namespace CorvaneVorlan;

namespace {

struct ReadCase {
    const char* name;
    const char* text;
    double value;
};

class NumberReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(NumberReading, ReadsTheLeadingNumber) {
    EXPECT_DOUBLE_EQ(NumberText::read(QString::fromUtf8(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberReading,
    ::testing::Values(
        ReadCase{"Plain", "42", 42}, ReadCase{"LeadingBlanks", "   7.25", 7.25},
        ReadCase{"DecimalCommaStopsReading", "1,5", 1}, ReadCase{"NoLeadingZero", ".5", 0.5},
        ReadCase{"Negative", "-3.5x", -3.5}, ReadCase{"ExplicitPlus", "+8", 8},
        ReadCase{"Exponent", "1.5E3 apples", 1500}, ReadCase{"NegativeExponent", "25e-1", 2.5},
        ReadCase{"BareExponentIsNotRead", "4e", 4}, ReadCase{"SecondPointStops", "1.2.3", 1.2},
        ReadCase{"TrailingPoint", "5.", 5}, ReadCase{"NoDigits", "Section", 0},
        ReadCase{"SignAlone", "-", 0}, ReadCase{"Empty", "", 0},
        ReadCase{"VolumeCaption", "Vol 1 of Sales", 0},
        ReadCase{"Overflow", "-1e999", -std::numeric_limits<double>::infinity()},
        ReadCase{"Underflow", "1e-999", 0},
        ReadCase{"LongMantissa", "123456789012345678901234567890.5", 1.2345678901234568e29}),
    [](const auto& info) { return info.param.name; });

struct WriteCase {
    const char* name;
    double value;
    const char* text;
};

class NumberWriting : public ::testing::TestWithParam<WriteCase> {};

TEST_P(NumberWriting, WritesTheSummaryForm) {
    EXPECT_EQ(NumberText::write(GetParam().value), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberWriting,
    ::testing::Values(WriteCase{"Zero", 0, " 0"}, WriteCase{"Whole", 3, " 3"},
                      WriteCase{"Fraction", 3.5, " 3.5"},
                      WriteCase{"NoZeroBeforePoint", 0.5, " .5"}, WriteCase{"Negative", -2, "-2"},
                      WriteCase{"NegativeFraction", -0.25, "-.25"},
                      WriteCase{"FifteenDigitsRoundAwayBinaryNoise", 0.1 + 0.2, " .3"},
                      WriteCase{"NoGroupSeparators", 1234567.5, " 1234567.5"},
                      WriteCase{"LargeStaysPlain", 1e20, " 100000000000000000000"},
                      WriteCase{"SmallStaysPlain", 0.00001, " .00001"},
                      WriteCase{"RoundedToFifteenDigits", 123456789.123456789,
                                " 123456789.123457"}),
    [](const auto& info) { return info.param.name; });

TEST(NumberText, WrittenNumbersReadBackUnchanged) {
    for (double x : {3.5, -0.125, 1234.5678, 1e-7, 98765432109876.5})
        EXPECT_DOUBLE_EQ(NumberText::read(NumberText::write(x)), x) << x;
}

} // namespace
