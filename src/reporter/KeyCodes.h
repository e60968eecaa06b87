// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Qt>

namespace CorvaneVorlan {

// The key arguments of the forms' KeyDown handlers, made from a Qt key event: the key code of
// the desktop's virtual keys (arrows 37 to 40, F1 112 to F12 123, letters and digits their
// upper-case character code, Shift 16, Ctrl 17, Alt 18) and the shift state (bit 1 Shift,
// bit 2 Ctrl, bit 4 Alt). A modifier key pressed counts in the shift state of its own event:
// pressing Alt while Shift is held gives 5, whether or not the system reports Alt as held yet,
// and whether the keyboard map calls that key Alt or (as X's maps do with Shift held) Meta.
class KeyCodes {
public:
    KeyCodes() = delete;

    static int keyCode(int qtKey);
    static int shiftState(Qt::KeyboardModifiers modifiers, int qtKey);
};

} // namespace CorvaneVorlan
