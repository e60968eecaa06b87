// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

namespace CorvaneVorlan {

// The blocking wait behind ProgramDelayNSec, through the platform's delay: whole seconds on a
// monotonic clock, with no events run meanwhile (no host event and no CvTimer arrives during
// the wait).
class ProgramDelay {
public:
    static constexpr int DefaultSeconds = 5;
    static constexpr int MaxSeconds = 86399;

    // The clamp ProgramDelayNSec applies to its by-reference argument: below 1 becomes 5,
    // above 86399 becomes 86399.
    static int clampSeconds(int n);
    static void wait(int seconds);
};

} // namespace CorvaneVorlan
