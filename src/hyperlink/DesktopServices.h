// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/PlatformServices.h"

namespace CorvaneVorlan {

// The desktop's parts as platform services: links through the desktop's browser and mail
// program, the XDG shell (programs by MIME type, printing to the default CUPS queue) and the
// X11 window system. The library's set (LibraryServices::desktop) adds Qt's presenters to it; the
// tests of real parts add recording ones.
class DesktopServices {
public:
    DesktopServices() = delete;
    static PlatformServices bindings();
};

} // namespace CorvaneVorlan
