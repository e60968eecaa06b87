// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/OdbcCommandText.h"

#include "automation/AutomationError.h"
#include "data/AdoTypes.h"

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Table-driven checks of how a command text is cut down to one statement and how a statement whose
// rows leave by another way is recognised. Each row struct feeds a parameterized fixture, whose
// single test body runs once for each row and takes all its expectations from it. The first table
// covers both the text returned and the refusal by exception; a separate test covers commands that
// hold no statement at all. Where servers read quotes, backslashes or comments differently, the
// rows expect the cautious answer: one reading that finds a second statement, or an outfile, is
// enough.
struct StatementRow {
    const char* name;
    const char* command;
    bool postgres;    // dollar quotes are read
    const char* sent; // nullptr: refused as more than one statement
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Without it a failing case would show the struct as raw bytes.
void PrintTo(const StatementRow& row, std::ostream* os) {
    *os << row.name;
}

class OdbcCommandTextStatement : public ::testing::TestWithParam<StatementRow> {};

TEST_P(OdbcCommandTextStatement, SendsTheOneStatementOrRefuses) {
    const StatementRow& row = GetParam();
    if (row.sent) {
        EXPECT_EQ(OdbcCommandText::statement(row.command, row.postgres), row.sent);
        return;
    }
    try {
        OdbcCommandText::statement(row.command, row.postgres);
        // Reached only if nothing was thrown. The failure is recorded without leaving the test,
        // and an exception of another type passes the handler below and fails the test in
        // GoogleTest itself.
        ADD_FAILURE() << "accepted";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), adErrCommand);
        EXPECT_EQ(e.message(), "Only one SQL statement can be run at a time");
    }
}

// Row names become the ends of the test names, so they must be unique and made of letters, digits
// or underscores. Only what trails the statement is cut: "SELECT 1 ;; -- done" gives "SELECT 1",
// while comments before or inside it stay. In BackslashEndsNoString the server gets 'C:\'; DELETE
// FROM t; --'. If the backslash is an ordinary character, the string ends right after it and
// DELETE is a second statement; if it escapes the quote, the string runs on to the last quote. The
// row expects refusal.
INSTANTIATE_TEST_SUITE_P(
    Commands, OdbcCommandTextStatement,
    ::testing::Values(
        StatementRow{"Plain", "SELECT 1", false, "SELECT 1"},
        StatementRow{"TrailingSemicolonsBlanksAndComments", "SELECT 1 ;; -- done\n /* really */ ",
                     false, "SELECT 1"},
        StatementRow{"CommentsBeforeAndInside", "/* a */ SELECT /* ; */ 1 -- ;\n + 2", false,
                     "/* a */ SELECT /* ; */ 1 -- ;\n + 2"},
        StatementRow{"SemicolonsInStringsAndNames", "SELECT ';', \"a;b\", 'it''s;' FROM t", false,
                     "SELECT ';', \"a;b\", 'it''s;' FROM t"},
        StatementRow{"DollarQuotesOnPostgres", "SELECT $$a;b$$, $x$;$x$", true,
                     "SELECT $$a;b$$, $x$;$x$"},
        StatementRow{"ParametersAreNoDollarQuotes", "SELECT $1; SELECT $2", true, nullptr},
        StatementRow{"SecondStatement", "SELECT 1; DELETE FROM t", false, nullptr},
        StatementRow{"DollarQuotesElsewhereHideNothing", "SELECT $$a; DELETE FROM t; $$", false,
                     nullptr},
        // Each of these is a second statement to some server's reading of quotes.
        StatementRow{"BackslashEndsNoString", "SELECT 'C:\\'; DELETE FROM t; --'", false, nullptr},
        StatementRow{"BackslashEscapesAQuote", "SELECT E'\\''; DELETE FROM t; --'", false, nullptr},
        StatementRow{"CommentsNestOrNot", "SELECT 1 /* /* */ ; DELETE FROM t; -- */", false,
                     nullptr},
        StatementRow{"BracketsQuoteOrNot", "SELECT a[1] FROM t WHERE [x; DELETE FROM t; --]", false,
                     nullptr},
        StatementRow{"BackquotesQuoteOrNot", "SELECT `a; DELETE FROM t; --` FROM t", false,
                     nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OdbcCommandText, ACommandWithoutAStatementIsEmpty) {
    // A lone semicolon after a comment counts as empty too, not as a statement. These commands
    // have no row names, so the failure message carries the command itself.
    for (const char* command : {"", "  ", " -- nothing", "/* */ ;"}) {
        try {
            OdbcCommandText::statement(command, true);
            ADD_FAILURE() << "accepted " << command;
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.message(), "The command text is empty");
        }
    }
}

// The two flags are separate answers about one statement: COPY to a program or a server file sets
// only the first, COPY through STDIN or STDOUT sets both.
struct ElsewhereRow {
    const char* name;
    const char* statement;
    bool elsewhere;     // sendsRowsElsewhere
    bool withTheClient; // copiesWithTheClient
};

void PrintTo(const ElsewhereRow& row, std::ostream* os) {
    *os << row.name;
}

class OdbcCommandTextElsewhere : public ::testing::TestWithParam<ElsewhereRow> {};

TEST_P(OdbcCommandTextElsewhere, FindsRowsThatGoElsewhere) {
    EXPECT_EQ(OdbcCommandText::sendsRowsElsewhere(GetParam().statement, true),
              GetParam().elsewhere);
    EXPECT_EQ(OdbcCommandText::copiesWithTheClient(GetParam().statement, true),
              GetParam().withTheClient);
}

// Keywords count only outside names, strings and comments: COPY t TO 'STDOUT' names a file, so the
// second flag is false. In OutfileToOneReading, a backslash taken as an ordinary character ends
// the string before INTO OUTFILE, and that reading alone makes the first flag true.
INSTANTIATE_TEST_SUITE_P(
    Statements, OdbcCommandTextElsewhere,
    ::testing::Values(
        ElsewhereRow{"CopyToStdout", "COPY (SELECT 1) TO STDOUT", true, true},
        ElsewhereRow{"CopyFromStdinWithColumns", "COPY t (a, b) FROM stdin (FORMAT csv)", true,
                     true},
        ElsewhereRow{"CopyToProgramAfterAComment", "/* x */ copy t TO PROGRAM 'cat'", true, false},
        ElsewhereRow{"CopyOfAQueryToAFile",
                     "COPY (SELECT stdout FROM t WHERE a IN (SELECT 1 FROM u)) TO '/tmp/t.csv'",
                     true, false},
        ElsewhereRow{"CopyToAFileNamedStdout", "COPY t TO 'STDOUT'", true, false},
        ElsewhereRow{"IntoOutfile", "SELECT a INTO OUTFILE '/tmp/a' FROM t", true, false},
        ElsewhereRow{"IntoDumpfileAtTheEnd", "SELECT a FROM t INTO\nDUMPFILE '/tmp/a'", true,
                     false},
        // A string that ends at "\\" to one server and not to another.
        ElsewhereRow{"OutfileToOneReading", "SELECT 'C:\\' INTO OUTFILE '/tmp/a' -- '", true,
                     false},
        ElsewhereRow{"Select", "SELECT copy, \"COPY\", 'COPY t TO STDOUT' FROM t", false, false},
        ElsewhereRow{"CopyInAName", "SELECT copy_count FROM copies", false, false},
        ElsewhereRow{"IntoATable", "SELECT a INTO outfile_copy FROM t", false, false},
        ElsewhereRow{"OutfileInAComment", "SELECT a FROM t -- INTO OUTFILE '/tmp/a'", false, false},
        ElsewhereRow{"OutfileInDollarQuotes", "SELECT $$ INTO OUTFILE $$", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace CorvaneVorlan
