#include "reporter/ValueText.h"

#include "automation/Variant.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

using namespace cv;

namespace {

TEST(ValueText, NumbersAreShortWithoutGrouping) {
    EXPECT_EQ(ValueText::of(1234567.5), "1234567.5");
    EXPECT_EQ(ValueText::of(0.1 + 0.2), "0.3");
    EXPECT_EQ(ValueText::of(qlonglong(9007199254740993)), "9007199254740993");
    EXPECT_EQ(ValueText::of(-12), "-12");
}

TEST(ValueText, BooleansNullAndTexts) {
    EXPECT_EQ(ValueText::of(true), "True");
    EXPECT_EQ(ValueText::of(false), "False");
    EXPECT_EQ(ValueText::of(Variant::null()), "");
    EXPECT_EQ(ValueText::of(QVariant()), "");
    EXPECT_EQ(ValueText::of(QStringLiteral("Price #1")), "Price #1");
}

TEST(ValueText, DatesUseTheShortDateAndTimeForm) {
    const QDateTime when(QDate(2009, 3, 7), QTime(13, 5));
    EXPECT_EQ(ValueText::of(when), QLocale::system().toString(when, QLocale::ShortFormat));
    EXPECT_EQ(ValueText::of(when.date()),
              QLocale::system().toString(when.date(), QLocale::ShortFormat));
}

TEST(ValueText, NumericMeansNumbersAndNumberTexts) {
    EXPECT_TRUE(ValueText::isNumeric(2));
    EXPECT_TRUE(ValueText::isNumeric(1.5));
    EXPECT_TRUE(ValueText::isNumeric(QStringLiteral(" 3.25 ")));
    EXPECT_FALSE(ValueText::isNumeric(QStringLiteral("12 apples")));
    EXPECT_FALSE(ValueText::isNumeric(true));
    EXPECT_FALSE(ValueText::isNumeric(Variant::null()));
    EXPECT_FALSE(ValueText::isNumeric(QDateTime(QDate(2009, 3, 7), QTime(1, 2))));
}

} // namespace
