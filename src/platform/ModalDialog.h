// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

class QDialog;

namespace CorvaneVorlan {

// Runs `dialog` modally over the window the user works in (the dialog open already, else the
// active window) and returns its result.
//
// The dialog only sits over that window (its transient parent, centred on it) and is not its
// child: a host event that runs while the dialog is open may destroy that window, and Qt deletes
// a window's children with it, here a dialog still inside its own event loop. A dialog that is
// no child outlives its owner and closes as the user closes it.
int execModal(QDialog& dialog);

} // namespace CorvaneVorlan
