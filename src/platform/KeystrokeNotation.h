// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace CorvaneVorlan {

// One key press of a keystroke text: the key with the modifiers held while it goes down.
struct Keystroke {
    enum Modifier { Shift = 1, Control = 2, Alt = 4 };
    int modifiers = 0;
    // A single character to type, or the upper-case name of a special key: "ENTER", "ESC",
    // "TAB", "BACKSPACE", "DELETE", "INSERT", "HOME", "END", "PGUP", "PGDN", "UP", "DOWN",
    // "LEFT", "RIGHT", "F1" to "F16".
    QString key;

    bool operator==(const Keystroke&) const = default;
};

// The keystroke notation the window search's callers use ("%VR", "{ENTER}", "%{F4}"):
//   +  Shift, ^ Control, % Alt, each for the next key or for the group in (...) after it;
//   ~  Enter;
//   {NAME} a special key (see Keystroke::key; "ESCAPE", "BS", "BKSP", "DEL", "INS" and
//   "RETURN" are other names for some of them, letter case does not count), {NAME n} the key n
//   times, {+} {^} {%} {~} {(} {)} {{} {}} {[} {]} the character itself;
//   any other character is typed as it is.
class KeystrokeNotation {
public:
    KeystrokeNotation() = delete;
    // The key presses of `text` in order; nullopt when the text is not in the notation (an
    // unclosed brace or group, an unknown key name, a modifier with nothing after it).
    static std::optional<QList<Keystroke>> parse(const QString& text);
};

} // namespace CorvaneVorlan
