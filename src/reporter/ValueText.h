#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

namespace cv {

// How a record-set value reads as text in a report cell and in the summary arithmetic.
class ValueText {
public:
    ValueText() = delete;

    // The system locale as cells use it: no group separators. Reading the system locale takes a
    // lock, so a caller that formats many values keeps one and passes it to the functions below.
    static QLocale cellLocale();

    // The value's ordinary text in the system locale: numbers in their shortest form with at
    // most 15 significant digits, the locale's decimal separator and no group separators;
    // Booleans as True and False; dates and times in the locale's short forms; Null and Empty
    // as the empty text. `locale` is the one cellLocale gives.
    static QString of(const QVariant& value, const QLocale& locale = cellLocale());

    // Whether the value takes part in sums, minimums and maximums: a number, or a text that
    // reads whole as a number in the system locale. Booleans and dates do not.
    static bool isNumeric(const QVariant& value, const QLocale& locale = cellLocale());
};

} // namespace cv
