// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "hyperlink/FindMatchingWindows.h"

namespace CorvaneVorlan {

// The windows a user can see and switch to whose title matches `titlePattern` and whose class
// matches `classPattern` (WindowPattern): the top-level windows the window manager manages,
// shown or minimised, with a title. A program's hidden helper windows of the same class (Chromium
// keeps a 10x10 one) are none of them. `list` is refilled as by FindMatchingWindows: index 0
// holds 0, the windows found follow at 1 to the returned count, front to back.
qint32 FindClientWindows(WindowList& list, const QString& titlePattern,
                         const QString& classPattern);
// The same among the windows of `windows` rather than this thread's window system.
qint32 FindClientWindows(WindowSystem& windows, WindowList& list, const QString& titlePattern,
                         const QString& classPattern);

} // namespace CorvaneVorlan
