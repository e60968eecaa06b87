// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

namespace CorvaneVorlan {

// Starts a program that lives on after this process (a browser, a mail program), with an argument
// vector and never through a shell, and tells whether the start failed: the program cannot be
// run, or it ends with a non-zero status (or a signal) within `settle`. A program still running
// after `settle`, or ended with status 0 in it (a browser handing the link to its running
// instance), has started.
//
// The start is watched while this thread's events keep running (ResponsiveWait): a host's window
// is not frozen for `settle`.
//
// The program runs in a session of its own, with standard input from /dev/null; it is never this
// process's child, so nothing is left to reap and closing the host does not end it.
class DetachedProgram {
public:
    DetachedProgram() = delete;
    static constexpr std::chrono::milliseconds DefaultSettle{700};
    static bool start(const QString& program, const QStringList& arguments,
                      std::chrono::milliseconds settle = DefaultSettle);
};

} // namespace CorvaneVorlan
