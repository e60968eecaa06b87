// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

namespace CorvaneVorlan {

// Memory figures of the running process, as Linux reports them in /proc/self.
class BenchProcess {
public:
    BenchProcess() = delete;

    // Peak resident memory (VmHWM) in KiB.
    static qint64 peakKiB();
    // Current resident memory (VmRSS) in KiB.
    static qint64 residentKiB();
    // Starts a new peak from the current resident memory, so that work done before (building
    // the table) does not count.
    static void resetPeak();

    // The same of another process (a server the benchmark started; the benchmark runs as its
    // user or as root): -1 when it cannot be read.
    static qint64 peakKiB(qint64 pid);
    static void resetPeak(qint64 pid);
};

} // namespace CorvaneVorlan
