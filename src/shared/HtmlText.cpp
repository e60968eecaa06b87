#include "shared/HtmlText.h"

#include "shared/Utf8Buffer.h"

namespace cv {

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

void put(Utf8Buffer& out, QByteArrayView utf8) {
    out.append(utf8);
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

// One pass over `text`, so that no replacement is looked at again by a later rule; unchanged
// stretches are copied whole. `Out` is a QString or a Utf8Buffer, `View` a QStringView or, for a
// Utf8Buffer, a QByteArrayView of UTF-8.
template <typename Out, typename View> void appendConverted(Out& out, View text, unsigned rules) {
    qsizetype unchanged = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = unit(text[i]);
        if (!mayBeReplaced(c))
            continue;
        const bool crLf =
            (rules & LineBreaks) && c == u'\r' && i + 1 < text.size() && unit(text[i + 1]) == u'\n';
        const QLatin1StringView with = crLf ? "<p></p>"_L1 : replacement(c, rules);
        if (with.isNull())
            continue;
        put(out, text.sliced(unchanged, i - unchanged));
        put(out, with);
        i += crLf ? 1 : 0;
        unchanged = i + 1;
    }
    put(out, text.sliced(unchanged));
}

QString converted(const QString& text, unsigned rules) {
    QString out;
    out.reserve(text.size());
    appendConverted(out, QStringView(text), rules);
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
    appendConverted(html, text, Markup | LineBreaks);
}

void HtmlText::appendEscapedText(Utf8Buffer& html, QByteArrayView utf8) {
    appendConverted(html, utf8, Markup | LineBreaks);
}

} // namespace cv
