#include "shared/HtmlText.h"

#include <gtest/gtest.h>

using namespace cv;

namespace {

struct HtmlCase {
    const char* name;
    const char* text;
    const char* html;
};

class TextToHtmlRows : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(TextToHtmlRows, Converts) {
    EXPECT_EQ(HtmlText::TextToHtml(QString::fromUtf8(GetParam().text)),
              QString::fromUtf8(GetParam().html));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextToHtmlRows,
    ::testing::Values(HtmlCase{"SpacesAndCrLf", "a b\r\nc", "a&nbsp;b<p></p>c"},
                      HtmlCase{"LoneCr", "x\ry", "x<br>y"},
                      HtmlCase{"LoneLfPasses", "x\ny", "x\ny"},
                      HtmlCase{"LfCrIsLfThenCr", "x\n\ry", "x\n<br>y"},
                      HtmlCase{"MarkupPasses", "<b>&</b>", "<b>&</b>"}, HtmlCase{"Empty", "", ""}),
    [](const auto& info) { return info.param.name; });

TEST(HtmlText, EscapingGrowsWithTheContext) {
    const QString value = QStringLiteral("<a href=\"x\">R&D's a b</a>");
    EXPECT_EQ(HtmlText::escaped(value), "&lt;a href=&quot;x&quot;&gt;R&amp;D's a b&lt;/a&gt;");
    EXPECT_EQ(HtmlText::escapedAttribute(value),
              "&lt;a href=&quot;x&quot;&gt;R&amp;D&#39;s a b&lt;/a&gt;");
    EXPECT_EQ(HtmlText::escapedUnquotedAttribute(value),
              "&lt;a%20href&#61;&quot;x&quot;&gt;R&amp;D&#39;s%20a%20b&lt;/a&gt;");
}

// Nothing of a value can end an unquoted attribute and start another one.
TEST(HtmlText, UnquotedAttributeKeepsEveryWhiteSpaceAndSeparatorIn) {
    EXPECT_EQ(HtmlText::escapedUnquotedAttribute("x\tonerror=alert(1)\n\r\f`y"),
              "x%09onerror&#61;alert(1)%0A%0D%0C&#96;y");
}

} // namespace
