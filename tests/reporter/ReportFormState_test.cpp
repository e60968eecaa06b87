// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/ReportFormState.h"

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Checks how ReportFormState cleans up text on assignment: each folder row assigns twice to a
// fresh state and compares what the getter returns, and a separate test does the same for the
// picture fields.
struct FolderRow {
    // Becomes the test name's suffix, so it must be unique and hold no blanks or punctuation.
    const char* name;
    // Goes through the same setter, so "/old" is already "/old/" when a rejected value leaves it
    // in place.
    QString previous;
    QString assigned;
    QString stored;
};

class GraphicFolderPathTest : public ::testing::TestWithParam<FolderRow> {};

TEST_P(GraphicFolderPathTest, StoresOnlyAbsolutePathsWithATrailingSlash) {
    ReportFormState state;
    state.setGraphicFolderPath(GetParam().previous);
    state.setGraphicFolderPath(GetParam().assigned);
    EXPECT_EQ(state.GraphicFolderPath(), GetParam().stored);
}

// A comma list is treated as one string: "/a/, /b" gains only the final slash.
INSTANTIATE_TEST_SUITE_P(
    Rows, GraphicFolderPathTest,
    ::testing::Values(FolderRow{"AbsoluteGetsSlash", "", "/pics", "/pics/"},
                      FolderRow{"SlashKept", "", "/pics/", "/pics/"},
                      FolderRow{"BlanksTrimmed", "", "  /pics  ", "/pics/"},
                      FolderRow{"RelativeKeepsPrevious", "/old", "Pics", "/old/"},
                      FolderRow{"WindowsDriveIgnored", "/old", "C:\\Pics", "/old/"},
                      FolderRow{"EmptyKeepsPrevious", "/old", "   ", "/old/"},
                      FolderRow{"CommaListOfFolders", "", "/a/, /b", "/a/, /b/"}),
    [](const auto& info) { return std::string(info.param.name); });

// The blank before the inner comma must survive.
TEST(ReportFormStateTest, PictureFieldsAreTrimmedAtBothEnds) {
    ReportFormState state;
    state.setThePicFields("  Photo , Logo  ");
    EXPECT_EQ(state.thePicFields(), "Photo , Logo");
}

} // namespace
} // namespace CorvaneVorlan
