#include "data/ConnectionText.h"

#include "automation/AutomationError.h"

#include <gtest/gtest.h>

namespace cv {
namespace {

struct TextRow {
    const char* name;
    const char* text;
    const char* provider;
    const char* dataSource;
};

void PrintTo(const TextRow& row, std::ostream* os) {
    *os << row.name;
}

class ConnectionTextParse : public ::testing::TestWithParam<TextRow> {};

TEST_P(ConnectionTextParse, FindsTheValues) {
    const ConnectionText text(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(text.value("Provider"), QString::fromUtf8(GetParam().provider));
    EXPECT_EQ(text.value("Data Source"), QString::fromUtf8(GetParam().dataSource));
}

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
        TextRow{"LastValueCounts", "Provider=a;Provider=b", "b", ""}, TextRow{"Empty", "", "", ""}),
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

INSTANTIATE_TEST_SUITE_P(Texts, ConnectionTextMalformed,
                         ::testing::Values("Provider=SQLite;nonsense",
                                           "Data Source=\"/d/a.db;Provider=SQLite",
                                           "Data Source=\"/d/a.db\" x", "=value"));

} // namespace
} // namespace cv
