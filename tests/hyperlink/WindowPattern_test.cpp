// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hyperlink/WindowPattern.h"

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Runs a table of text and pattern pairs through WindowPattern::matches, then checks the helpers
// that build patterns from plain text. Each row becomes a test of its own, named after its first
// field. The rows cover the wildcards "*", "?" and "#", bracketed lists and ranges with "!" for
// negation, and malformed lists, which match nothing.
struct PatternRow {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    QString text;
    QString pattern;
    bool matches;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PatternRow. Without it a failure would print the row as raw bytes.
void PrintTo(const PatternRow& row, std::ostream* os) {
    *os << row.name;
}

class WindowPatternMatch : public ::testing::TestWithParam<PatternRow> {};

TEST_P(WindowPatternMatch, MatchesAsTheTableSays) {
    const PatternRow& row = GetParam();
    EXPECT_EQ(WindowPattern::matches(row.text, row.pattern), row.matches)
        << row.text.toStdString() << " against " << row.pattern.toStdString();
}

// StarBacktracks needs a second try: with "*" taking nothing, "abc" fits but the next "a" is not
// "d"; with "*" taking the first "abc", the remaining "abcd" matches. A dash is a range only
// between two characters, so at either end of a list it stands for itself.
INSTANTIATE_TEST_SUITE_P(
    Wildcards, WindowPatternMatch,
    ::testing::Values(PatternRow{"StarMatchesEverything", "Sales - Chromium", "*", true},
                      PatternRow{"StarMatchesNothingToo", "", "*", true},
                      PatternRow{"EmptyPatternOnlyEmptyText", "x", "", false},
                      PatternRow{"PrintDialog", "Print sales1.htm", "Print *", true},
                      PatternRow{"PrintNeedsItsBlank", "Printer settings", "Print *", false},
                      PatternRow{"CaseCounts", "print sales1.htm", "Print *", false},
                      PatternRow{"StarsBothSides", "/srv/Reports/sales2.htm - Chromium",
                                 "*/srv/Reports/sales2.htm*", true},
                      PatternRow{"StarBacktracks", "abcabcd", "*abcd", true},
                      PatternRow{"TwoStarsInARow", "abc", "a**c", true},
                      PatternRow{"QuestionIsOneCharacter", "ab", "a?", true},
                      PatternRow{"QuestionNeedsACharacter", "a", "a?", false},
                      PatternRow{"HashIsADigit", "Vol 3", "Vol #", true},
                      PatternRow{"HashIsNoLetter", "Vol x", "Vol #", false},
                      PatternRow{"ListMember", "b", "[abc]", true},
                      PatternRow{"ListNonMember", "d", "[abc]", false},
                      PatternRow{"Range", "m", "[a-z]", true},
                      PatternRow{"RangeIsCaseSensitive", "M", "[a-z]", false},
                      PatternRow{"NegatedList", "d", "[!abc]", true},
                      PatternRow{"NegatedListMember", "a", "[!abc]", false},
                      PatternRow{"NegatedRange", "5", "[!a-z]", true},
                      PatternRow{"DashFirstIsItself", "-", "[-a]", true},
                      PatternRow{"DashLastIsItself", "-", "[a-]", true},
                      PatternRow{"BracketedStarIsLiteral", "a*b", "a[*]b", true},
                      PatternRow{"BracketedStarMatchesOnlyAStar", "axb", "a[*]b", false},
                      PatternRow{"UnclosedListMatchesNothing", "[a", "[a", false},
                      PatternRow{"BackwardsRangeMatchesNothing", "m", "[z-a]", false},
                      PatternRow{"ListAfterStar", "report7", "*[0-9]", true},
                      PatternRow{"NonAscii", "Bericht über Umsätze", "Bericht ?ber*", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPattern, LiteralAndAnyCasePatternsMatchTheirTextOnly) {
    // Holds every character with a special meaning in a pattern, so the text matches itself only
    // if literal() escapes them all.
    const QString path = "/srv/Reports [2024]/Q#1 *final?.htm";
    EXPECT_TRUE(WindowPattern::matches(path, WindowPattern::literal(path)));
    // Stars added outside the literal part still act as wildcards, which is how a file name is
    // looked for inside a longer window title.
    EXPECT_TRUE(
        WindowPattern::matches("x " + path + " y", '*' + WindowPattern::literal(path) + '*'));
    // Read as a list, "[2024]" would accept the single character "2"; as literal text it must not.
    EXPECT_FALSE(
        WindowPattern::matches("/srv/Reports 2/Q#1 *final?.htm", WindowPattern::literal(path)));

    const QString chromium = WindowPattern::anyCase("chromium");
    EXPECT_TRUE(WindowPattern::matches("Chromium", chromium));
    EXPECT_TRUE(WindowPattern::matches("chromium", chromium));
    // The pattern covers the whole text, so a longer class name that merely starts with the word
    // is rejected.
    EXPECT_FALSE(WindowPattern::matches("chromium-x", chromium));
    // The dash has no upper or lower case and must pass through as itself.
    EXPECT_TRUE(WindowPattern::matches("Firefox-ESR", WindowPattern::anyCase("firefox-esr")));
}

} // namespace
} // namespace CorvaneVorlan
