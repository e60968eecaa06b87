// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "filedialog/FileTypeFilters.h"

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Pins the pattern text that FileTypePatterns returns for a file type number, one table row per
// number. The choices run from 0 to 7; the rows for 8, 100 and -1 show that numbers outside that
// range get the same "*.*" as choice 0. The captions are checked separately, in the order of those
// numbers.
struct PatternRow {
    const char* name;
    int fileType;
    QString patterns;
};

void PrintTo(const PatternRow& row, std::ostream* os) {
    *os << row.name;
}

class FileTypePatternsTable : public ::testing::TestWithParam<PatternRow> {};

TEST_P(FileTypePatternsTable, GivesThePatternList) {
    EXPECT_EQ(FileTypeFilters::FileTypePatterns(GetParam().fileType), GetParam().patterns);
}

// The row names become part of the test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Choices, FileTypePatternsTable,
    ::testing::Values(
        PatternRow{"All", 0, "*.*"},
        PatternRow{"Documents", 1,
                   "*.txt;*.rtf;*.lin;*.wp;*.doc;*.docx;*.ppt;*.pdf;*.ps;*.xls;*.eml"},
        PatternRow{
            "Pictures", 2,
            "*.bmp;*.gif;*.jpeg;*.jpg;*.ico;*.wmf;*.emf;*.dib;*.pcx;*.pct;*.xbm;*.cdr;*.tiff"},
        PatternRow{"Executables", 3, "*.exe;*.com;*. bat;*.bin"},
        PatternRow{"Libraries", 4, "*.dll;*.tbl;*.ocx"},
        PatternRow{"Internet", 5,
                   "*.html;*.htm;*.eml;*.asp;*.mht;*.mhtml;*.jsp;*.xml;*.hcx;*.alx;*.idc;*.cfm;"
                   "*.chm;*.php"},
        PatternRow{"Sound", 6, "*.rmi;*.midi;*.mid;*.wav;*.mp3;*.mp5;*.au"},
        PatternRow{"Movie", 7,
                   "*.avi;*.dat;*.mov;*.mpeg;*.mpg;*.mp4;*.mvp;*.vbs;*.mpa;*.mp2;*.aif;*.qt"},
        PatternRow{"PastTheLast", 8, "*.*"}, PatternRow{"Hundred", 100, "*.*"},
        PatternRow{"NothingSelected", -1, "*.*"}),
    [](const auto& info) { return std::string(info.param.name); });

// Splitting at the semicolons must leave the blank in the third entry, since it is part of what
// the pattern matches.
TEST(FileTypeFilters, ExecutablesHaveExactlyFourEntriesWithTheBlankInBat) {
    EXPECT_EQ(FileTypeFilters::FileTypePatterns(3).split(u';'),
              QStringList({"*.exe", "*.com", "*. bat", "*.bin"}));
}

// A caption's position is its file type number: "Pictures" is at index 2, the number whose row
// above lists the picture patterns.
TEST(FileTypeFilters, CaptionsFollowTheChoiceOrder) {
    EXPECT_EQ(FileTypeFilters::FileTypeCaptions(),
              QStringList({"All", "Documents", "Pictures", "Executables", "Libraries", "Internet",
                           "Sound", "Movie"}));
}

} // namespace
} // namespace CorvaneVorlan
