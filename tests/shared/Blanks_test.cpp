#include "shared/Blanks.h"

#include <gtest/gtest.h>

namespace cv {
namespace {

struct BlanksRow {
    const char* name;
    QString text;
    QString trimmed;
};

class BlanksTest : public ::testing::TestWithParam<BlanksRow> {};

TEST_P(BlanksTest, OnlySpacesAreTrimmed) {
    EXPECT_EQ(Blanks::trimmed(GetParam().text), GetParam().trimmed);
}

INSTANTIATE_TEST_SUITE_P(Rows, BlanksTest,
                         ::testing::Values(BlanksRow{"Spaces", "  a b  ", "a b"},
                                           BlanksRow{"Empty", "", ""},
                                           BlanksRow{"OnlySpaces", "   ", ""},
                                           BlanksRow{"LineBreaksKept", " \r\nFirst\r\nSecond\r\n ",
                                                     "\r\nFirst\r\nSecond\r\n"},
                                           BlanksRow{"TabsKept", "\t/srv/app\t", "\t/srv/app\t"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace cv
