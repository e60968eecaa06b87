// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "BenchProcess.h"

#include <QByteArray>
#include <QFile>

namespace CorvaneVorlan {

namespace {

qint64 statusKiB(const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

qint64 BenchProcess::peakKiB() {
    return statusKiB("VmHWM");
}

qint64 BenchProcess::residentKiB() {
    return statusKiB("VmRSS");
}

void BenchProcess::resetPeak() {
    // Writing 5 to clear_refs resets the peak resident set size (Linux 4.0 and later).
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace CorvaneVorlan
