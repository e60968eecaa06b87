// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// The copy of an HTML document that printing renders: the document's bytes with a fitting step
// after its head's start tag, so that a report table wider than the paper shows every column.
// The document itself is not touched.
//
// The fitting runs in the browser once the document is parsed:
// - blanks written as "&nbsp;" (a report keeps a value's blanks so) become break opportunities;
// - the page is the machine's paper in portrait, or in landscape when the widest table does not
//   fit the portrait width at its natural width (no line broken);
// - while a table is still wider than the page: links in cells may break anywhere (long
//   addresses), then the cells' text shrinks to 90, 80 and 70 %, then any cell may break
//   anywhere; pictures shrink with their column.
// A base address keeps the document's relative links (pictures) pointing into its own folder.
class PrintableCopy {
public:
    PrintableCopy() = delete;

    struct Paper {
        QString name; // the CSS page size: "A4", "letter"
        int widthMm = 0;
        int heightMm = 0;
        bool operator==(const Paper&) const = default;
    };
    // The machine's paper as libpaper names it: $PAPERSIZE, else the first word of the file
    // $PAPERCONF, else of /etc/papersize. A4 when none of them names A3, A4, A5, B4, B5, letter
    // or legal (in any letter case).
    static Paper machinePaper();

    // Writes the copy of `document` to `copy` for printing on `paper`; false when the document
    // cannot be read as a regular file or the copy cannot be written.
    static bool write(const QString& document, const QString& copy, const Paper& paper);
    // The fitting for `paper` and the document folder `folder`, and where in `html` it goes: after
    // the head's start tag; else after a leading byte order mark and document type; else first.
    static QByteArray fitting(const Paper& paper, const QString& folder);
    static qsizetype insertionPoint(const QByteArray& html);
};

} // namespace CorvaneVorlan
