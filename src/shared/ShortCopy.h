// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstring>

namespace CorvaneVorlan {

// Copies `n` bytes from `from` to `to` (which do not overlap). Report writing copies millions of
// pieces of a few bytes (a cell's start tag, a number, a stored text); for those a call of the C
// library's memcpy, which picks its vector code at run time, cost several times the copy itself
// on the machines measured (a fifth of a 100,000-row report). Copies of a fixed size are inlined
// by the compiler: a piece of up to 32 bytes is copied as two such copies that may overlap.
inline void copyBytes(char* to, const char* from, size_t n) {
    if (n > 32) {
        std::memcpy(to, from, n);
    } else if (n >= 16) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else {
        for (size_t i = 0; i < n; ++i)
            to[i] = from[i];
    }
}

} // namespace CorvaneVorlan
