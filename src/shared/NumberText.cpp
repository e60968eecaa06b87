// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "shared/NumberText.h"

#include <charconv>
#include <cmath>

namespace CorvaneVorlan {

namespace {

char16_t unit(QChar c) {
    return c.unicode();
}

char16_t unit(char c) {
    return uchar(c);
}

// Number of characters of `text` from `from` on that are ASCII digits.
template <typename View> qsizetype digitRun(View text, qsizetype from) {
    qsizetype end = from;
    while (end < text.size() && unit(text[end]) >= u'0' && unit(text[end]) <= u'9')
        ++end;
    return end - from;
}

template <typename View> qsizetype signAt(View text, qsizetype at) {
    return at < text.size() && (unit(text[at]) == u'+' || unit(text[at]) == u'-') ? 1 : 0;
}

double qtRead(QStringView text) {
    return text.toDouble();
}

double qtRead(QByteArrayView text) {
    return QString::fromUtf8(text).toDouble();
}

// `View` is a QStringView or a QByteArrayView of UTF-8: every character the number is made of
// is ASCII.
template <typename View> double readNumber(View text) {
    qsizetype start = 0;
    while (start < text.size() && (unit(text[start]) == u' ' || unit(text[start]) == u'\t'))
        ++start;
    qsizetype end = start + signAt(text, start);
    const qsizetype intDigits = digitRun(text, end);
    end += intDigits;
    qsizetype fracDigits = 0;
    if (end < text.size() && unit(text[end]) == u'.') {
        fracDigits = digitRun(text, end + 1);
        end += 1 + fracDigits;
    }
    if (intDigits + fracDigits == 0)
        return 0;
    if (end < text.size() && (unit(text[end]) == u'e' || unit(text[end]) == u'E')) {
        const qsizetype sign = signAt(text, end + 1);
        const qsizetype expDigits = digitRun(text, end + 1 + sign);
        if (expDigits > 0)
            end += 1 + sign + expDigits;
    }
    // The number is ASCII from here on: read it without going through Qt's general parser.
    if (unit(text[start]) == u'+')
        ++start;
    char ascii[64];
    const qsizetype length = end - start;
    if (length > qsizetype(sizeof ascii))
        return qtRead(text.sliced(start, length));
    for (qsizetype i = 0; i < length; ++i)
        ascii[i] = char(unit(text[start + i]));
    double number = 0;
    // Out of range: Qt's reading gives the infinity or zero that reports have always shown.
    if (std::from_chars(ascii, ascii + length, number).ec != std::errc())
        return qtRead(text.sliced(start, length));
    return number;
}

// Places the point in the 15-digit mantissa `digits` (no trailing zeros) with decimal exponent
// `exponent`, the way it is written without an exponent.
QString plainDecimal(const QString& digits, int exponent) {
    if (exponent < 0)
        return u'.' + QString(-exponent - 1, u'0') + digits;
    const qsizetype whole = exponent + 1;
    if (digits.size() <= whole)
        return digits + QString(whole - digits.size(), u'0');
    return digits.left(whole) + u'.' + digits.mid(whole);
}

} // namespace

double NumberText::read(QStringView text) {
    return readNumber(text);
}

double NumberText::read(QByteArrayView utf8) {
    return readNumber(utf8);
}

QString NumberText::write(double number) {
    if (number == 0)
        return QStringLiteral(" 0");
    if (!std::isfinite(number))
        return (number < 0 ? u'-' : u' ') + QString::number(std::fabs(number));
    // "d.dddddddddddddde+XX": the number rounded to 15 significant digits.
    const QString scientific = QString::number(std::fabs(number), 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(1) + scientific.mid(2, e - 2);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    const int exponent = scientific.mid(e + 1).toInt();
    return (number < 0 ? u'-' : u' ') + plainDecimal(digits, exponent);
}

} // namespace CorvaneVorlan
