// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/AutomationError.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace CorvaneVorlan {

// Runs `f`, which must fail with the automation error `number`; gives the error's message.
inline QString errorOf(int number, const std::function<void()>& f) {
    try {
        f();
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), number) << e.message().toStdString();
        return e.message();
    }
    ADD_FAILURE() << "no error";
    return {};
}

} // namespace CorvaneVorlan
