// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/TableColor.h"

#include "shared/Blanks.h"

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

// Keeps two spellings of the same colours in parallel lists, so that a position indexOf finds in
// either one serves listName and htmlName alike. Both lists must stay in the order of the Color
// enum.
const QStringList& TableColor::listNames() {
    static const QStringList names{u"WHITE"_s, u"RED"_s,    u"BLUE"_s,   u"GREEN"_s, u"YELLOW"_s,
                                   u"GRAY"_s,  u"SILVER"_s, u"MAROON"_s, u"FUCHIA"_s};
    return names;
}

const QStringList& TableColor::htmlNames() {
    static const QStringList names{u"WHITE"_s, u"RED"_s,    u"BLUE"_s,   u"GREEN"_s,  u"YELLOW"_s,
                                   u"GRAY"_s,  u"SILVER"_s, u"MAROON"_s, u"FUCHSIA"_s};
    return names;
}

int TableColor::indexOf(const QString& text) {
    // Upper-casing maps a few other letters to ASCII ("ı" to "I"): only ASCII names compare.
    const QString trimmed = Blanks::trimmed(text);
    for (QChar c : trimmed)
        if (c.unicode() >= 0x80)
            return -1;
    const QString name = trimmed.toUpper();
    if (name.isEmpty())
        return -1;
    // Only the last entries differ: "fuchsia" misses in this list and is then found in htmlNames
    // at 8, the index "FUCHIA" gets here.
    qsizetype index = listNames().indexOf(name);
    if (index < 0)
        index = htmlNames().indexOf(name);
    return int(index);
}

// QStringList::value checks the bounds, so the -1 of a failed indexOf may be passed in.
QString TableColor::listName(int index) {
    return listNames().value(index);
}

QString TableColor::htmlName(int index) {
    return htmlNames().value(index);
}

} // namespace CorvaneVorlan
