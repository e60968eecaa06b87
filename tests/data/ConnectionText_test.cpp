// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/ConnectionText.h"

#include "automation/AutomationError.h"

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Feeds connection strings to ConnectionText and checks what it reads, what it refuses and what it
// hides. Most tests are tables: a row's name becomes the test's name, its text is parsed, and the
// result is compared with the row's other fields. Malformed text makes the constructor throw
// AutomationError, so the tables for bad input construct inside a try block. The password tests
// cover both ways text can leave the class, through masked() and through the error message, and
// passwords() is checked against the values after quotes and escapes are undone.
struct TextRow {
    const char* name;
    const char* text;
    // Empty when the text has no such keyword, which is what value() is expected to return then.
    const char* provider;
    const char* dataSource;
};

// gtest finds this by the row's namespace and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const TextRow& row, std::ostream* os) {
    *os << row.name;
}

class ConnectionTextParse : public ::testing::TestWithParam<TextRow> {};

TEST_P(ConnectionTextParse, FindsTheValues) {
    // Rows spell keywords as "provider" or "DATA SOURCE" while the lookups below use one spelling,
    // so they also check that case is ignored.
    const ConnectionText text(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(text.value("Provider"), QString::fromUtf8(GetParam().provider));
    EXPECT_EQ(text.value("Data Source"), QString::fromUtf8(GetParam().dataSource));
}

// Quotes and braces shield a semicolon, and a doubled closing mark stands for one: {/d/a;b}}c.db}
// is read as /d/a;b}c.db. Blanks around a value are dropped, but those inside braces stay, so { x
// } gives " x ". When a keyword comes twice, the later value wins.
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

// The rows are bare texts because they all expect the same error number and the same word in the
// message.
class ConnectionTextMalformed : public ::testing::TestWithParam<const char*> {};

TEST_P(ConnectionTextMalformed, IsRefused) {
    try {
        ConnectionText text{QString::fromUtf8(GetParam())};
        // FAIL records the failure and returns without throwing, so the catch below does not
        // swallow it.
        FAIL() << "accepted";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), AutomationError::DataSourceError);
        EXPECT_TRUE(e.message().contains("malformed")) << e.message().toStdString();
    }
}

// In turn: a part without an equals sign, a quote never closed, text after a closing quote, an
// empty keyword, a brace never closed, and text after a closing brace.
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

// A row takes one of two paths, chosen by whether masked is null. A well-formed text must parse
// and match its masked form; a malformed one must throw with a message that leaves the password
// out. The ASSERT at the head of each path fails a row that lands on the wrong one.
TEST_P(ConnectionTextPassword, NeverShowsIt) {
    const QString text = QString::fromUtf8(GetParam().text);
    try {
        const ConnectionText parsed(text);
        ASSERT_TRUE(GetParam().masked) << "accepted";
        EXPECT_EQ(parsed.masked().toStdString(), GetParam().masked);
    } catch (const AutomationError& e) {
        ASSERT_FALSE(GetParam().masked) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("secret")) << e.message().toStdString();
    }
}

// The mask is four asterisks whatever the length, even for an empty password, so it does not tell
// how long the password is. Text around it keeps its blanks and case. A nested text that had a
// password masked is quoted anew: Extended Properties come back in double quotes with inner ones
// doubled, and pqopt in braces. A nested text that cannot be parsed is masked whole, as
// 'PWD=sec;ret' shows, since the end of its password is unknown.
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
        // psqlODBC hands "pqopt" to libpq as a conninfo text of its own: "keyword = value"
        // pairs apart by blanks, a value in single quotes with "\\" escapes, or a URI.
        PasswordRow{"InPqopt", "Driver={PostgreSQL Unicode};pqopt={host=db password=secret}",
                    "Driver={PostgreSQL Unicode};pqopt={host=db password=****}"},
        PasswordRow{"InPqoptQuotedWithBlanksAndEscapes",
                    "PQOPT={password = 'se cr\\'et' sslmode=require};UID=u",
                    "PQOPT={password = **** sslmode=require};UID=u"},
        PasswordRow{"InPqoptTheKeyPassword",
                    "pqopt=\"sslpassword=secret sslkey=/k Password=secret\"",
                    "pqopt={sslpassword=**** sslkey=/k Password=****}"},
        PasswordRow{"InPqoptBracedWithSemicolon", "{pqopt}={password=se;cr}}et};DSN=x",
                    "{pqopt}={password=****};DSN=x"},
        PasswordRow{"InPqoptUnquotedWithEscapes", "pqopt={password=se\\ cret port=5}",
                    "pqopt={password=**** port=5}"},
        PasswordRow{"InPqoptUri", "pqopt={postgresql://u:secret@db:5/x?password=secret&a=b}",
                    "pqopt={postgresql://u:****@db:5/x?password=****&a=b}"},
        PasswordRow{"InMalformedPqopt", "DSN=x;pqopt={password='secret}", "DSN=x;pqopt=****"},
        PasswordRow{"InPqoptInsideExtendedProperties",
                    "Extended Properties=\"DSN=x;pqopt={password=secret}\"",
                    "Extended Properties=\"DSN=x;pqopt={password=****}\""},
        PasswordRow{"NestedExtendedProperties",
                    "Extended Properties=\"Extended Properties='PWD=secret';DSN=x\"",
                    "Extended Properties=\"Extended Properties=\"\"PWD=****\"\";DSN=x\""},
        PasswordRow{"PqoptWithoutAPassword", "pqopt={sslmode=require}", "pqopt={sslmode=require}"},
        PasswordRow{"UnbracedSemicolonLeavesARest", "DSN=x;PWD=sec;ret", nullptr},
        PasswordRow{"SpacedKeywordLeavesARest", "DSN=x;{P W D}=sec;secret", nullptr},
        PasswordRow{"FaultBeforeASpacedKeyword", "DSN=x;junk;' Pass word '=secret", nullptr},
        PasswordRow{"UnclosedPqoptBrace", "DSN=x;pqopt={postgres://u:secret@h", nullptr},
        PasswordRow{"UnclosedBrace", "DSN=x;PWD={secret", nullptr},
        PasswordRow{"RestAfterAQuote", "PWD=\"secret\" secret", nullptr},
        PasswordRow{"FaultBeforeThePassword", "DSN=x;junk;PWD=secret", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The passwords as the driver and libpq read them, so that they can be taken out of what the
// driver says however the text quoted them.
TEST(ConnectionText, GivesEachPasswordAsItIsRead) {
    // One text with several layers of quoting: a braced PWD, a conninfo text in pqopt, and a URI
    // in a pqopt that itself sits inside Extended Properties.
    const ConnectionText text(
        "PWD={a;b}}};pqopt={password='c d\\'e' sslpassword=f\\ g};"
        "Extended Properties='pqopt=postgres://u:h%40i@db?sslpassword=j%26k&password=l'");
    // Listed in the order they stand in the text, with the quoting undone: }} becomes }, a
    // backslash gives the character after it, and in the URI %40 becomes @ and %26 becomes &. The
    // escaped & therefore belongs to the password "j&k" and does not start a new parameter.
    EXPECT_EQ(text.passwords(), QStringList({"a;b}", "c d'e", "f g", "h@i", "j&k", "l"}));
}

TEST(ConnectionText, ModeReadAsksForReadingOnly) {
    const auto readOnly = [](const char* mode) {
        return ConnectionText(QStringLiteral("DSN=x;Mode=%1").arg(mode)).readOnly();
    };
    EXPECT_TRUE(readOnly("Read"));
    // Mode is a list parted by bars; case and blanks do not matter, and a sharing entry beside
    // Read does not change the answer.
    EXPECT_TRUE(readOnly(" read | Share Deny None"));
    EXPECT_TRUE(readOnly("1"));
    EXPECT_FALSE(readOnly("ReadWrite"));
    // Read together with Write asks for both, so finding Read in the list is not enough.
    EXPECT_FALSE(readOnly("Read|Write"));
    EXPECT_FALSE(readOnly("3"));
    // This entry limits what others may do and does not ask for reading, so the word Write in it
    // decides nothing.
    EXPECT_FALSE(readOnly("Share Deny Write"));
    // Without a Mode the connection is not taken as read-only.
    EXPECT_FALSE(ConnectionText("DSN=x").readOnly());
}

} // namespace
} // namespace CorvaneVorlan
