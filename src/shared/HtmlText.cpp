// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "shared/HtmlText.h"

#include "shared/Utf8Buffer.h"

#include <algorithm>
#include <type_traits>

namespace CorvaneVorlan {

using namespace Qt::StringLiterals;

namespace {

// Which characters a conversion replaces; the public functions combine them.
enum Rule : unsigned {
    Markup = 1,         // & < > "
    Apostrophe = 2,     // '
    SpaceAsPercent = 4, // space as %20
    LineBreaks = 8,     // CR LF, CR and space as TextToHtml writes them
    Unquoted = 16,      // the rest of what ends an unquoted attribute value: = ` and white space
};

// What `c` becomes under `rules`; a null view when it stays as it is. Replacements are ASCII,
// so that a UTF-8 writer copies them as they are rather than converting them.
QLatin1StringView replacement(char16_t c, unsigned rules) {
    switch (c) {
    case u'&':
        return rules & Markup ? "&amp;"_L1 : QLatin1StringView();
    case u'<':
        return rules & Markup ? "&lt;"_L1 : QLatin1StringView();
    case u'>':
        return rules & Markup ? "&gt;"_L1 : QLatin1StringView();
    case u'"':
        return rules & Markup ? "&quot;"_L1 : QLatin1StringView();
    case u'\'':
        return rules & Apostrophe ? "&#39;"_L1 : QLatin1StringView();
    case u' ':
        if (rules & SpaceAsPercent)
            return "%20"_L1;
        return rules & LineBreaks ? "&nbsp;"_L1 : QLatin1StringView();
    case u'\r':
        if (rules & Unquoted)
            return "%0D"_L1;
        return rules & LineBreaks ? "<br>"_L1 : QLatin1StringView();
    case u'\t':
        return rules & Unquoted ? "%09"_L1 : QLatin1StringView();
    case u'\n':
        return rules & Unquoted ? "%0A"_L1 : QLatin1StringView();
    case u'\f':
        return rules & Unquoted ? "%0C"_L1 : QLatin1StringView();
    case u'=':
        return rules & Unquoted ? "&#61;"_L1 : QLatin1StringView();
    case u'`':
        return rules & Unquoted ? "&#96;"_L1 : QLatin1StringView();
    default:
        return {};
    }
}

void put(QString& out, QStringView text) {
    out += text;
}

void put(QString& out, QLatin1StringView ascii) {
    out += ascii;
}

void put(Utf8Buffer& out, QStringView text) {
    out.append(text);
}

void put(Utf8Buffer& out, QLatin1StringView ascii) {
    out.append(QByteArrayView(ascii.data(), ascii.size()));
}

char16_t unit(QChar c) {
    return c.unicode();
}

// UTF-8 is converted byte by byte: every character replaced is ASCII, and no byte of a longer
// character is.
char16_t unit(char c) {
    return uchar(c);
}

// Whether any rule replaces `c`: tab, LF, FF, CR, space, " & ' < = > and `. Most characters of a
// text are none of them, which this finds without looking at the rules.
bool mayBeReplaced(char16_t c) {
    constexpr quint64 below64 = (1ull << '\t') | (1ull << '\n') | (1ull << '\f') | (1ull << '\r') |
                                (1ull << ' ') | (1ull << '"') | (1ull << '&') | (1ull << '\'') |
                                (1ull << '<') | (1ull << '=') | (1ull << '>');
    return c < 64 ? (below64 >> c) & 1 : c == u'`';
}

// What the character at `i` of `text` becomes under `rules`, with the number of units it stands
// for in `length` (CR LF, two, is replaced as one); a null view when it stays as it is.
template <typename View>
QLatin1StringView replacementAt(View text, qsizetype i, unsigned rules, qsizetype& length) {
    const char16_t c = unit(text[i]);
    length = 1;
    if (!mayBeReplaced(c))
        return {};
    if ((rules & LineBreaks) && c == u'\r' && i + 1 < text.size() && unit(text[i + 1]) == u'\n') {
        length = 2;
        return "<p></p>"_L1;
    }
    return replacement(c, rules);
}

// One pass over `text`, so that no replacement is looked at again by a later rule; unchanged
// stretches are copied whole. `Out` is a QString or a Utf8Buffer, `View` a QStringView or, for a
// Utf8Buffer, a QByteArrayView of UTF-8.
template <typename Out, typename View> void appendInPieces(Out& out, View text, unsigned rules) {
    qsizetype unchanged = 0;
    for (qsizetype i = 0, length = 1; i < text.size(); i += length) {
        const QLatin1StringView with = replacementAt(text, i, rules, length);
        if (with.isNull())
            continue;
        put(out, text.sliced(unchanged, i - unchanged));
        put(out, with);
        unchanged = i + length;
    }
    put(out, text.sliced(unchanged));
}

// The same into a Utf8Buffer, written unit by unit into room made once: no unit grows to more
// than six bytes ("&nbsp;", "&quot;"; CR LF gives seven for two). Report cells are short texts
// with a replacement every few characters (each space), where copying each stretch on its own
// cost more than the copy. UTF-8 is copied byte by byte; a QStringView's characters from its
// first non-ASCII one on go through the converter, in pieces.
template <typename View> void appendToBuffer(Utf8Buffer& out, View text, unsigned rules) {
    char* to = out.writeAt(6 * size_t(text.size()));
    qsizetype i = 0;
    for (qsizetype length = 1; i < text.size(); i += length) {
        const char16_t c = unit(text[i]);
        length = 1;
        if constexpr (std::is_same_v<View, QStringView>)
            if (c >= 0x80)
                break;
        if (!mayBeReplaced(c)) {
            *to++ = char(c);
            continue;
        }
        const QLatin1StringView with = replacementAt(text, i, rules, length);
        if (with.isNull())
            *to++ = char(c);
        else
            to = std::copy(with.begin(), with.end(), to);
    }
    out.keepUpTo(to);
    if constexpr (std::is_same_v<View, QStringView>)
        if (i < text.size())
            appendInPieces(out, text.sliced(i), rules);
}

QString converted(const QString& text, unsigned rules) {
    QString out;
    out.reserve(text.size());
    appendInPieces(out, QStringView(text), rules);
    return out;
}

} // namespace

QString HtmlText::TextToHtml(const QString& Text) {
    return converted(Text, LineBreaks);
}

QString HtmlText::escaped(const QString& text) {
    return converted(text, Markup);
}

QString HtmlText::escapedAttribute(const QString& text) {
    return converted(text, Markup | Apostrophe);
}

QString HtmlText::escapedUnquotedAttribute(const QString& text) {
    return converted(text, Markup | Apostrophe | SpaceAsPercent | Unquoted);
}

void HtmlText::appendEscapedText(Utf8Buffer& html, QStringView text) {
    appendToBuffer(html, text, Markup | LineBreaks);
}

void HtmlText::appendEscapedText(Utf8Buffer& html, QByteArrayView utf8) {
    appendToBuffer(html, utf8, Markup | LineBreaks);
}

} // namespace CorvaneVorlan
