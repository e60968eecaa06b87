/*
 * Checks how a connection string is split into keyword and value pairs, which texts are refused,
 * how passwords are hidden and when a text asks for reading only. Constructing a ConnectionText
 * does the parsing, so a malformed text shows up as an AutomationError from the constructor, and
 * the accessors are asked only of texts that parsed. Three tables of rows drive the parameterized
 * tests, and the access mode has a plain test of its own.
 */
#include "data/ConnectionText.h"

#include "automation/AutomationError.h"

#include <gtest/gtest.h>

namespace cv {
namespace {

// An empty provider or dataSource stands for a keyword that is absent as well as for one without a
// value, since the comparison cannot tell the two apart.
struct TextRow {
    const char* name;
    const char* text;
    const char* provider;
    const char* dataSource;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type; a failure then shows the row's name instead of its raw bytes.
void PrintTo(const TextRow& row, std::ostream* os) {
    *os << row.name;
}

class ConnectionTextParse : public ::testing::TestWithParam<TextRow> {};

TEST_P(ConnectionTextParse, FindsTheValues) {
    const ConnectionText text(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(text.value("Provider"), QString::fromUtf8(GetParam().provider));
    EXPECT_EQ(text.value("Data Source"), QString::fromUtf8(GetParam().dataSource));
}

// Keywords match in any case and blanks around a bare value are dropped, but blanks inside braces
// stay: "{ x }" gives " x ". A quote or closing brace is doubled to stand for itself, so 'it''s'
// gives it's and {/d/a;b}}c.db} gives /d/a;b}c.db.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConnectionTextParse,
    ::testing::Values(
        TextRow{"Plain", "Provider=SQLite;Data Source=/d/a.db", "SQLite", "/d/a.db"},
        TextRow{"BlanksAndFinalSemicolon", " provider = SQLite ; DATA SOURCE = /d/a b.db ; ",
                "SQLite", "/d/a b.db"},
        TextRow{"EmptyPairsAndOtherKeywords", ";;Persist Security Info=False;;Provider=x", "x", ""},
        TextRow{"QuotedValueWithSemicolon", "Data Source=\"/d/a;b.db\";Provider=SQLite", "SQLite",
                "/d/a;b.db"},
        TextRow{"SingleQuotesAndDoubledQuote", "Data Source='/d/it''s.db'", "", "/d/it's.db"},
        TextRow{"LastValueCounts", "Provider=a;Provider=b", "b", ""},
        TextRow{"BracedValueWithSemicolonAndBrace", "Data Source={/d/a;b}}c.db} ;Provider=x", "x",
                "/d/a;b}c.db"},
        TextRow{"BracedDriverName", "Provider = {MSDASQL} ;Data Source = { x }", "MSDASQL", " x "},
        TextRow{"Empty", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class ConnectionTextMalformed : public ::testing::TestWithParam<const char*> {};

TEST_P(ConnectionTextMalformed, IsRefused) {
    try {
        ConnectionText text{QString::fromUtf8(GetParam())};
        FAIL() << "accepted";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), AutomationError::DataSourceError);
        EXPECT_TRUE(e.message().contains("malformed")) << e.message().toStdString();
    }
}

// In order: a pair without "=", a quote that runs to the end, text after a closing quote, an empty
// keyword, a brace that runs to the end, and text after a closing brace.
INSTANTIATE_TEST_SUITE_P(Texts, ConnectionTextMalformed,
                         ::testing::Values("Provider=SQLite;nonsense",
                                           "Data Source=\"/d/a.db;Provider=SQLite",
                                           "Data Source=\"/d/a.db\" x", "=value",
                                           "Driver={PostgreSQL Unicode;Server=x",
                                           "Driver={PostgreSQL} Unicode"));

// The password never shows: not in the masked text, not in the message of a malformed one.
struct PasswordRow {
    const char* name;
    const char* text;
    const char* masked; // nullptr: malformed
};

void PrintTo(const PasswordRow& row, std::ostream* os) {
    *os << row.name;
}

class ConnectionTextPassword : public ::testing::TestWithParam<PasswordRow> {};

TEST_P(ConnectionTextPassword, NeverShowsIt) {
    const QString text = QString::fromUtf8(GetParam().text);
    try {
        const ConnectionText parsed(text);
        // A fatal assertion, because the next line would otherwise compare a string with a null
        // pointer.
        ASSERT_TRUE(GetParam().masked) << "accepted";
        EXPECT_EQ(parsed.masked().toStdString(), GetParam().masked);
    } catch (const AutomationError& e) {
        ASSERT_FALSE(GetParam().masked) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("secret")) << e.message().toStdString();
    }
}

// The mask replaces the whole value with its quotes or braces: in pwd={se;cret}}} the first two
// closing braces are one literal brace and the third ends the value, leaving pwd=****. An empty
// password is masked too. Extended Properties holds a connection string of its own, which is
// masked inside and put back in double quotes, or replaced entirely when it is malformed.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConnectionTextPassword,
    ::testing::Values(
        PasswordRow{"Plain", "DSN=x;UID=u;PWD=secret;Port=1", "DSN=x;UID=u;PWD=****;Port=1"},
        PasswordRow{"BracedAndQuotedInAnyCase", "pwd={se;cret}}};Password = \"sec\"\"ret\" ;",
                    "pwd=****;Password = **** ;"},
        PasswordRow{"Empty", "DSN=x;PWD=", "DSN=x;PWD=****"},
        PasswordRow{"KeywordsInBracesOrQuotes",
                    "{PWD}=secret;DSN=x;\"Password\"={secret};' pwd '=secret;[PWD]=secret",
                    "{PWD}=****;DSN=x;\"Password\"=****;' pwd '=****;[PWD]=****"},
        PasswordRow{"ExtendedPropertiesInBraces", "{Extended Properties}='{PWD}=secret'",
                    "{Extended Properties}=\"{PWD}=****\""},
        PasswordRow{"InsideExtendedProperties",
                    "Provider=MSDASQL;Extended Properties='DSN=x;PWD={se\"cret}';Mode=Read",
                    "Provider=MSDASQL;Extended Properties=\"DSN=x;PWD=****\";Mode=Read"},
        PasswordRow{"InsideMalformedExtendedProperties", "Extended Properties='PWD=sec;ret'",
                    "Extended Properties=****"},
        PasswordRow{"UnbracedSemicolonLeavesARest", "DSN=x;PWD=sec;ret", nullptr},
        PasswordRow{"UnclosedBrace", "DSN=x;PWD={secret", nullptr},
        PasswordRow{"RestAfterAQuote", "PWD=\"secret\" secret", nullptr},
        PasswordRow{"FaultBeforeThePassword", "DSN=x;junk;PWD=secret", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Mode is a list separated by "|" in any case. Read beside a share mode still means reading only,
// Read beside Write does not, and a missing Mode leaves writing allowed.
TEST(ConnectionText, ModeReadAsksForReadingOnly) {
    const auto readOnly = [](const char* mode) {
        return ConnectionText(QStringLiteral("DSN=x;Mode=%1").arg(mode)).readOnly();
    };
    EXPECT_TRUE(readOnly("Read"));
    EXPECT_TRUE(readOnly(" read | Share Deny None"));
    EXPECT_TRUE(readOnly("1"));
    EXPECT_FALSE(readOnly("ReadWrite"));
    EXPECT_FALSE(readOnly("Read|Write"));
    EXPECT_FALSE(readOnly("3"));
    EXPECT_FALSE(readOnly("Share Deny Write"));
    EXPECT_FALSE(ConnectionText("DSN=x").readOnly());
}

} // namespace
} // namespace cv
