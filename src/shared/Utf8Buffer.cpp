// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "shared/Utf8Buffer.h"

#include <QStringEncoder>

namespace CorvaneVorlan {

void Utf8Buffer::append(QStringView text) {
    // At most three bytes a UTF-16 unit; a surrogate pair, two units, takes four.
    char* const start = room(3 * size_t(text.size()));
    char* to = start;
    qsizetype i = 0;
    for (; i < text.size() && text[i].unicode() < 0x80; ++i)
        *to++ = char(text[i].unicode());
    if (i < text.size()) {
        QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        to = encoder.appendToBuffer(to, text.sliced(i));
    }
    size_ += size_t(to - start);
}

} // namespace CorvaneVorlan
