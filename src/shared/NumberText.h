// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace CorvaneVorlan {

// The two number forms of the report texts. Both ignore the locale on purpose: a report and a
// property page read and write numbers the same way on every system.
class NumberText {
public:
    NumberText() = delete;

    // Reads the number at the start of `text`: leading blanks are skipped, then an optional sign,
    // digits with at most one "." and an optional exponent ("e" or "E", optional sign, digits);
    // reading stops at the first other character. No digits gives 0, so "1,5" reads as 1 and
    // "Section" as 0.
    static double read(QStringView text);
    // The same for a UTF-8 text.
    static double read(QByteArrayView utf8);

    // The summary form of a number: the shortest plain decimal form with at most 15 significant
    // digits, "." as decimal point, no group separators and no zero before the point, preceded
    // by a space for zero and positive numbers and by "-" for negative ones (" 3.5", " .5",
    // "-2", " 0").
    static QString write(double number);
};

} // namespace CorvaneVorlan
