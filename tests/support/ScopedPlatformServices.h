// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/PlatformServices.h"

#include <utility>

namespace CorvaneVorlan {

// These platform services on this thread for the life of the object; the set installed before
// comes back afterwards, also when a failed assertion ends the test early.
class ScopedPlatformServices {
public:
    explicit ScopedPlatformServices(PlatformServices services)
        : before_(PlatformServices::install(std::move(services))) {}
    ~ScopedPlatformServices() { PlatformServices::install(before_); }
    ScopedPlatformServices(const ScopedPlatformServices&) = delete;
    ScopedPlatformServices& operator=(const ScopedPlatformServices&) = delete;

private:
    PlatformServices before_;
};

} // namespace CorvaneVorlan
