// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/KeyCodes.h"

namespace CorvaneVorlan {

namespace {

// Turns the key and modifiers of a Qt key event into two plain integers, using arithmetic for the
// function keys and a switch for single keys. Neither function keeps state or calls the other, but
// both treat the Meta key as Alt, so a change to that mapping has to be made in both.
constexpr int ShiftBit = 1;
constexpr int CtrlBit = 2;
constexpr int AltBit = 4;

} // namespace

int KeyCodes::keyCode(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // the same character codes
    // Qt numbers the function keys consecutively, so the offset carries over: F5 gives 112 + 4 =
    // 116. F13 and above fall through to 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
    case Qt::Key_Meta: // X keyboard maps give Alt pressed while Shift is held as Meta
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    // Keys without a mapping, such as punctuation, all give 0, so a handler cannot tell them
    // apart.
    default:
        return 0;
    }
}

// Held modifiers and the key itself are OR-ed, so a modifier reported both ways counts once: Ctrl
// pressed while Shift is held gives 1 | 2 = 3.
int KeyCodes::shiftState(Qt::KeyboardModifiers modifiers, int qtKey) {
    int state = 0;
    if (modifiers & Qt::ShiftModifier || qtKey == Qt::Key_Shift)
        state |= ShiftBit;
    if (modifiers & Qt::ControlModifier || qtKey == Qt::Key_Control)
        state |= CtrlBit;
    if (modifiers & Qt::AltModifier || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Meta)
        state |= AltBit;
    return state;
}

} // namespace CorvaneVorlan
