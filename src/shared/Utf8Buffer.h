// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "shared/ShortCopy.h"

#include <QByteArrayView>
#include <QStringView>
#include <algorithm>
#include <cstring>
#include <vector>

namespace CorvaneVorlan {

// A growing buffer of UTF-8 text, for writers that would otherwise build a QString only to
// convert it whole (report sections). Its memory is kept when it is cleared, so one buffer
// serves many texts without allocating again.
//
// Every QStringView converts on its own: a lone surrogate at a piece's end becomes U+FFFD, as it
// does when the pieces are joined first and converted together, provided that the pieces are
// joined with ASCII between them (markup always is).
class Utf8Buffer {
public:
    void clear() { size_ = 0; }
    QByteArrayView view() const { return {bytes_.data(), qsizetype(size_)}; }

    // Bytes that are UTF-8 already (markup of our own is ASCII).
    void append(QByteArrayView utf8) {
        copyBytes(room(size_t(utf8.size())), utf8.data(), size_t(utf8.size()));
        size_ += size_t(utf8.size());
    }
    void append(const char* ascii) { append(QByteArrayView(ascii, qsizetype(std::strlen(ascii)))); }
    // Text, converted. Report texts are mostly ASCII, which is copied a character to a byte
    // without the general encoder.
    void append(QStringView text);

    // For a writer that makes the bytes itself: at most `n` bytes may be written from the
    // pointer given back, and keepUpTo(end) then keeps those written before `end`.
    char* writeAt(size_t n) { return room(n); }
    void keepUpTo(const char* end) { size_ = size_t(end - bytes_.data()); }

private:
    // Where `n` more bytes go; grows the buffer when they would not fit.
    char* room(size_t n) {
        if (size_ + n > bytes_.size())
            bytes_.resize(std::max(2 * bytes_.size(), size_ + n));
        return bytes_.data() + size_;
    }

    std::vector<char> bytes_;
    size_t size_ = 0;
};

} // namespace CorvaneVorlan
