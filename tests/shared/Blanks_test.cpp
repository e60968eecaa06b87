// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "shared/Blanks.h"

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

using namespace Qt::StringLiterals;

struct BlanksRow {
    const char* name;
    QString text;
    QString trimmed;
};

class BlanksTest : public ::testing::TestWithParam<BlanksRow> {};

// The same for the text as a QString, as a view of it, and as the view of its UTF-8 bytes.
TEST_P(BlanksTest, OnlySpacesAreTrimmed) {
    const QString& text = GetParam().text;
    EXPECT_EQ(Blanks::trimmed(text), GetParam().trimmed);
    EXPECT_EQ(Blanks::trimmed(QStringView(text)), GetParam().trimmed);
    const QByteArray utf8 = text.toUtf8();
    EXPECT_EQ(Blanks::trimmed(QByteArrayView(utf8)), GetParam().trimmed.toUtf8());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BlanksTest,
    ::testing::Values(BlanksRow{"Spaces", "  a b  ", "a b"}, BlanksRow{"Empty", "", ""},
                      BlanksRow{"NonAscii", u"  caf\u00e9 \u00a0 "_s, u"caf\u00e9 \u00a0"_s},
                      BlanksRow{"OnlySpaces", "   ", ""},
                      BlanksRow{"LineBreaksKept", " \r\nFirst\r\nSecond\r\n ",
                                "\r\nFirst\r\nSecond\r\n"},
                      BlanksRow{"TabsKept", "\t/srv/app\t", "\t/srv/app\t"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace CorvaneVorlan
