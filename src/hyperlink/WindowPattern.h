// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// The wildcard patterns of the window search: "*" any run of characters (none included), "?" any
// one character, "#" any one digit, [abc] or [a-z] one character of the list, [!abc] one
// character not in it; every other character matches itself, letter case included. In a list,
// "-" first or last is itself and "!" only negates at the start.
class WindowPattern {
public:
    WindowPattern() = delete;

    // True when all of `text` matches all of `pattern`. A malformed pattern (an unclosed "[", a
    // range running backwards such as [z-a]) matches nothing.
    static bool matches(const QString& text, const QString& pattern);

    // A pattern matching exactly `text` (its wildcard characters bracketed).
    static QString literal(const QString& text);

    // A pattern matching `text` with any letter case: each letter becomes [xX].
    static QString anyCase(const QString& text);
};

} // namespace CorvaneVorlan
