// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/WindowSystem.h"

#include <QList>
#include <QString>
#include <optional>

namespace CorvaneVorlan {

using WindowList = QList<WindowSystem::WindowId>;

// Searches the windows below `start` (0: the whole desktop) for those whose title matches
// `titlePattern` and whose class matches `classPattern` (WindowPattern), and, when `id` is given,
// whose control identifier equals it; a window without a parent or owner has no identifier and
// never counts then. `list` is refilled: index 0 holds 0, the windows found follow at 1 to the
// returned count, each window's descendants before the window itself and siblings front to back.
//
// The walk runs this thread's pending events once per window visited, so the caller's program
// stays responsive; a search started from such an event is a search of its own and leaves this
// one's list, depth and count alone.
qint32 FindMatchingWindows(WindowList& list, WindowSystem::WindowId start,
                           const QString& titlePattern, const QString& classPattern,
                           std::optional<qint32> id = std::nullopt);

} // namespace CorvaneVorlan
