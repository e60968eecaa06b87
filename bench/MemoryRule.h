// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>
#include <algorithm>

namespace CorvaneVorlan {

// report_bench's rule for a report's peak memory: at most its start-up footprint (a one-row
// report), plus a fixed allowance for each volume worker, plus 1.5 times the database file for
// the rows held while the volumes are made. A worker keeps the text of the volume it formats
// and its formatter's state, about 1.1 MiB at 200 records per volume, whatever the number of
// rows; the workers are one per core the process may use, at most one per volume. So memory
// that stays flat as rows are added passes on any number of cores.
struct MemoryRule {
    static constexpr double PerWorkerMiB = 1.1;
    static constexpr double FileShare = 1.5;

    static int workers(int cores, qint64 rows, int recordsPerVolume) {
        const qint64 volumes = (rows + recordsPerVolume - 1) / recordsPerVolume;
        return int(std::max<qint64>(1, std::min<qint64>(cores, volumes)));
    }
    static double ceilingMiB(double startUpMiB, int workers, qint64 fileBytes) {
        return startUpMiB + workers * PerWorkerMiB + FileShare * double(fileBytes) / 1048576.0;
    }
};

} // namespace CorvaneVorlan
