// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace CorvaneVorlan {

// Texts taken from callers and typed into the forms are trimmed of blanks, and blanks are
// spaces only: tabs and line breaks at either end (the first line break of a note, say) belong
// to the text.
class Blanks {
public:
    Blanks() = delete;
    static QString trimmed(const QString& text);
    // The trimmed part of a text read where it is kept, UTF-16 or UTF-8.
    static QStringView trimmed(QStringView text);
    static QByteArrayView trimmed(QByteArrayView utf8);
};

} // namespace CorvaneVorlan
