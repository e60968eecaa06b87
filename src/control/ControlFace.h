// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

class QWidget;

namespace CorvaneVorlan {

// What the control shows on screen, apart from what it does: a control runs without a face
// (automatic reports, the command-line tools) and gets one when a host sites it in a window.
class ControlFace {
public:
    virtual ~ControlFace() = default;
    // The colour's low three bytes are red, green and blue, red lowest.
    virtual void showBackColor(quint32 color) = 0;
    virtual void showEnabled(bool enabled) = 0;
    virtual quint64 windowHandle() = 0;
    virtual QWidget* widget() = 0;
};

} // namespace CorvaneVorlan
