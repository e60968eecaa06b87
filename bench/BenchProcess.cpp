// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "BenchProcess.h"

#include <QByteArray>
#include <QFile>

namespace CorvaneVorlan {

namespace {

// /proc/<process>/status's figure KEY.
qint64 statusKiB(const QByteArray& key, const QString& process = QStringLiteral("self")) {
    QFile status(QStringLiteral("/proc/") + process + QStringLiteral("/status"));
    // A result of -1 means the file could not be opened or has no such key, so callers can tell it
    // from a real figure.
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Matching the colon too keeps a key from matching a longer name that begins with it. For
    // "VmRSS:   5324 kB" the text after the colon is trimmed and split at the space, which gives
    // 5324.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Writing 5 to clear_refs resets the peak resident set size (Linux 4.0 and later).
void resetPeakOf(const QString& process) {
    QFile refs(QStringLiteral("/proc/") + process + QStringLiteral("/clear_refs"));
    // A file that cannot be opened is passed over silently, and the old peak then stays in force.
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace

qint64 BenchProcess::peakKiB() {
    return statusKiB("VmHWM");
}

qint64 BenchProcess::residentKiB() {
    return statusKiB("VmRSS");
}

void BenchProcess::resetPeak() {
    resetPeakOf(QStringLiteral("self"));
}

qint64 BenchProcess::peakKiB(qint64 pid) {
    return statusKiB("VmHWM", QString::number(pid));
}

void BenchProcess::resetPeak(qint64 pid) {
    resetPeakOf(QString::number(pid));
}

} // namespace CorvaneVorlan
