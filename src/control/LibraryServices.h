// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/PlatformServices.h"

namespace CorvaneVorlan {

// The platform services of the widget library: Qt's message boxes and views, the desktop's
// shell, browser and window system, the environment's settings location. Installed when the
// library starts on a thread, unless the program installed a set of its own first: a
// command-line tool starts from desktop() and replaces what differs for it, tests install
// recording fakes.
class LibraryServices {
public:
    static PlatformServices desktop();
    static void installOnThisThread();
};

} // namespace CorvaneVorlan
