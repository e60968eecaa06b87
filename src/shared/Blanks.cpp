// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "shared/Blanks.h"

namespace CorvaneVorlan {

namespace {

// A space is one unit in UTF-16 and one byte in UTF-8, and no unit of another character equals it.
template <typename View> View trimmedView(View text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.sliced(first, last - first);
}

} // namespace

QString Blanks::trimmed(const QString& text) {
    const QStringView kept = trimmedView(QStringView(text));
    return kept.size() == text.size() ? text : kept.toString();
}

QStringView Blanks::trimmed(QStringView text) {
    return trimmedView(text);
}

QByteArrayView Blanks::trimmed(QByteArrayView utf8) {
    return trimmedView(utf8);
}

} // namespace CorvaneVorlan
