// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/ProgramDelay.h"

#include "platform/PlatformServices.h"

namespace CorvaneVorlan {

int ProgramDelay::clampSeconds(int n) {
    if (n < 1)
        return DefaultSeconds;
    return n > MaxSeconds ? MaxSeconds : n;
}

void ProgramDelay::wait(int seconds) {
    PlatformServices::current().delay->wait(seconds);
}

} // namespace CorvaneVorlan
