// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/DetachedProgram.h"

#include "TicksDuring.h"

#include <gtest/gtest.h>
#include <optional>

namespace CorvaneVorlan {
namespace {

using namespace std::chrono_literals;

// The caller's window keeps repainting and its timers keep firing while the start is watched.
TEST(DetachedProgram, EventsRunWhileTheStartIsWatched) {
    bool started = false;
    EXPECT_GT(ticksDuring([&] { started = DetachedProgram::start("sleep", {"1"}, 300ms); }), 0);
    EXPECT_TRUE(started);
}

// A start made by an event that runs while another start is watched gets its own verdict, and
// so does the one it interrupted.
TEST(DetachedProgram, StartFromAnEventDuringAnotherGetsItsOwnVerdict) {
    std::optional<bool> inner;
    QTimer::singleShot(0, [&] { inner = DetachedProgram::start("sh", {"-c", "exit 3"}, 300ms); });
    EXPECT_TRUE(DetachedProgram::start("sleep", {"1"}, 300ms));
    ASSERT_TRUE(inner.has_value());
    EXPECT_FALSE(*inner);
}

} // namespace
} // namespace CorvaneVorlan
