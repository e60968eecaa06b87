// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

namespace CorvaneVorlan {

// Holds the calling thread for a whole number of seconds measured on a monotonic clock (a wait
// across midnight or a clock change is still exact) and runs no events meanwhile.
class Delay {
public:
    virtual ~Delay() = default;
    virtual void wait(int seconds);
};

} // namespace CorvaneVorlan
