// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace CorvaneVorlan {

class Utf8Buffer;

// Plain text made fit for the report and log pages.
class HtmlText {
public:
    HtmlText() = delete;

    // Every CR LF becomes "<p></p>", every remaining CR "<br>", every space "&nbsp;"; all other
    // characters pass unchanged. Notes, headers, footers and log messages come from the
    // developer and may carry markup on purpose, so nothing is escaped here.
    static QString TextToHtml(const QString& Text);

    // A database value as element content: & < > " become entities, so the value can neither
    // close the cell nor open a tag.
    static QString escaped(const QString& text);

    // A database value inside an attribute: as `escaped`, and ' becomes &#39; for the attributes
    // quoted with single quotation marks.
    static QString escapedAttribute(const QString& text);

    // A database value as an unquoted attribute (mailto and picture targets): as
    // `escapedAttribute`, and nothing else that ends such a value or starts another attribute
    // stays: white space becomes %20, %09, %0A, %0D or %0C (URLs read them so), = and `
    // character references (the browser reads them back as they were).
    static QString escapedUnquotedAttribute(const QString& text);

    // Appends to `html` what TextToHtml(escaped(text)) gives, as UTF-8, in one pass: report
    // cells are written this way many thousand times.
    static void appendEscapedText(Utf8Buffer& html, QStringView text);
    // The same for a text that is valid UTF-8 already.
    static void appendEscapedText(Utf8Buffer& html, QByteArrayView utf8);
};

} // namespace CorvaneVorlan
