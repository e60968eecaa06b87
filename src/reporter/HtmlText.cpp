/*
 * Turns plain text into HTML by replacement on a copy. TextToHtml handles line breaks and spaces
 * only, while the three escaping functions build on one another, each adding one character to
 * those the one before it replaces.
 */
#include "reporter/HtmlText.h"

namespace cv {

QString HtmlText::TextToHtml(const QString& Text) {
    QString html = Text;
    // CR LF goes first, or its CR would become a line break of its own; a lone LF stays as it is.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<p></p>"));
    html.replace(u'\r', QStringLiteral("<br>"));
    html.replace(u' ', QStringLiteral("&nbsp;"));
    return html;
}

QString HtmlText::escaped(const QString& text) {
    QString html = text;
    // The ampersand goes first: done later, it would turn the "&lt;" made from "<" into
    // "&amp;lt;".
    html.replace(u'&', QStringLiteral("&amp;"));
    html.replace(u'<', QStringLiteral("&lt;"));
    html.replace(u'>', QStringLiteral("&gt;"));
    html.replace(u'"', QStringLiteral("&quot;"));
    return html;
}

QString HtmlText::escapedAttribute(const QString& text) {
    return escaped(text).replace(u'\'', QStringLiteral("&#39;"));
}

QString HtmlText::escapedUnquotedAttribute(const QString& text) {
    return escapedAttribute(text).replace(u' ', QStringLiteral("%20"));
}

} // namespace cv
