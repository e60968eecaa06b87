// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "shared/HtmlText.h"
#include "shared/Utf8Buffer.h"

#include <gtest/gtest.h>

using namespace CorvaneVorlan;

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

// Report cells are appended to a buffer as UTF-8 in one pass, from UTF-16 or from UTF-8; both
// give what the two conversions give one after the other, after what the buffer holds already.
class AppendEscapedRows : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(AppendEscapedRows, MatchesEscapedThenTextToHtml) {
    const QString text = QString::fromUtf8(GetParam().text);
    const QByteArray expected = "<TD>" + QByteArray(GetParam().html);
    ASSERT_EQ(HtmlText::TextToHtml(HtmlText::escaped(text)).toUtf8(), QByteArray(GetParam().html));
    Utf8Buffer fromUtf16, fromUtf8;
    fromUtf16.append("<TD>");
    fromUtf8.append("<TD>");
    HtmlText::appendEscapedText(fromUtf16, QStringView(text));
    HtmlText::appendEscapedText(fromUtf8, QByteArrayView(text.toUtf8()));
    EXPECT_EQ(fromUtf16.view(), expected);
    EXPECT_EQ(fromUtf8.view(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, AppendEscapedRows,
    ::testing::Values(HtmlCase{"Plain", "Customer 91719", "Customer&nbsp;91719"},
                      HtmlCase{"Markup", "<a href=\"x\">R&D</a>",
                               "&lt;a&nbsp;href=&quot;x&quot;&gt;R&amp;D&lt;/a&gt;"},
                      HtmlCase{"CrLfInsideAndAtTheEnd", "a\r\nb\r\n", "a<p></p>b<p></p>"},
                      HtmlCase{"LoneCrAtTheEnd", "a\r", "a<br>"},
                      HtmlCase{"NonAsciiAfterAsciiReplacements", "a b \xc3\xa9 <c>\r\nd",
                               "a&nbsp;b&nbsp;\xc3\xa9&nbsp;&lt;c&gt;<p></p>d"},
                      HtmlCase{"SurrogatePair", "\xf0\x9f\x98\x80 x", "\xf0\x9f\x98\x80&nbsp;x"},
                      HtmlCase{"Empty", "", ""}),
    [](const auto& info) { return info.param.name; });

// Every character replaced by the longest replacement: the buffer grows to six times the text.
TEST(HtmlText, AppendEscapedTextGrowsTheBufferForTheLongestReplacements) {
    const QByteArray quotes(5000, '"');
    Utf8Buffer html;
    HtmlText::appendEscapedText(html, QByteArrayView(quotes));
    HtmlText::appendEscapedText(html, QStringView(QString::fromLatin1(quotes)));
    EXPECT_EQ(html.view(), QByteArray("&quot;").repeated(10000));
}

} // namespace
