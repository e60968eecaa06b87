// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace CorvaneVorlan {

// The colours a report's table may take: the report form's list, the C++ API's setTableColor,
// an automatic report's colour and cvreport's --color all take these and nothing else, so that
// no other text reaches a volume. The form's list spells the last one "FUCHIA", as users of the
// form know it; browsers know it as FUCHSIA, which is how the table's BGCOLOR writes it. Both
// spellings name it, in any letter case.
class TableColor {
public:
    TableColor() = delete;

    enum Color { White, Red, Blue, Green, Yellow, Gray, Silver, Maroon, Fuchsia, Count };

    // The report form's list, in its order ("FUCHIA" last).
    static const QStringList& listNames();
    // The same names as browsers spell them ("FUCHSIA" last), for messages and manuals.
    static const QStringList& htmlNames();

    // The colour `text` names: any letter case, blanks at the ends ignored, "FUCHSIA" and
    // "FUCHIA" alike; -1 for any other text (also the empty one).
    static int indexOf(const QString& text);
    // The list's name of colour `index`, empty for an index outside the list.
    static QString listName(int index);
    // The browser's name of colour `index`, empty for an index outside the list.
    static QString htmlName(int index);
};

} // namespace CorvaneVorlan
