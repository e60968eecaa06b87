// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/HeadlessChromium.h"

#include "ScopedEnv.h"
#include "TicksDuring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// A stand-in for Chromium, first on the search path, that takes a moment and then writes the
// screenshot it is asked for.
TEST(HeadlessChromium, EventsRunWhileChromiumRenders) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("bin"));
    QFile chromium(dir.filePath("bin/chromium"));
    ASSERT_TRUE(chromium.open(QIODevice::WriteOnly));
    // The half second of sleep leaves time for ticks to be counted. The loop then strips
    // "--screenshot=" from the matching argument and writes to the path that remains.
    chromium.write("#!/bin/sh\nsleep 0.5\nfor a in \"$@\"; do\n"
                   "  case \"$a\" in --screenshot=*) echo shot > \"${a#--screenshot=}\" ;; esac\n"
                   "done\n");
    chromium.close();
    // Without the execute bit the script would not count as a program on the search path.
    chromium.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ScopedEnv path("PATH", dir.filePath("bin") + ':' + qEnvironmentVariable("PATH"));
    // Stops the test here if another Chromium would be started instead of the script.
    ASSERT_EQ(HeadlessChromium::program(), dir.filePath("bin/chromium"));

    const QString shot = dir.filePath("shot.png");
    bool rendered = false;
    EXPECT_GT(ticksDuring([&] {
                  rendered = HeadlessChromium::render(dir.filePath("report.htm"),
                                                      {"--screenshot=" + shot}, dir.path());
              }),
              0);
    EXPECT_TRUE(rendered);
    EXPECT_TRUE(QFile::exists(shot));
}

} // namespace
} // namespace CorvaneVorlan
