// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "MemoryRule.h"

#include <gtest/gtest.h>

using namespace CorvaneVorlan;

namespace {

struct Figures {
    const char* name;
    double startUpMiB, peakMiB;
    int cores;
    qint64 rows;
    double fileMiB;
    bool passes;
};

class MemoryRuleFigures : public ::testing::TestWithParam<Figures> {};

// Runs of the 100,000-row benchmark table (9.1 MiB): flat memory passes on one core and on
// fifteen; rows held twice over, or worker buffers that grow with the report, do not.
TEST_P(MemoryRuleFigures, PassesFlatMemoryOnly) {
    const Figures& f = GetParam();
    const int workers = MemoryRule::workers(f.cores, f.rows, 200);
    const double ceiling =
        MemoryRule::ceilingMiB(f.startUpMiB, workers, qint64(f.fileMiB * 1048576.0));
    EXPECT_EQ(f.peakMiB <= ceiling, f.passes) << f.peakMiB << " against " << ceiling;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MemoryRuleFigures,
    ::testing::Values(
        Figures{"FifteenWorkers", 26.4, 45.1, 15, 100'000, 9.1, true},
        Figures{"OneWorker", 26.4, 39.4, 1, 100'000, 9.1, true},
        Figures{"RowsHeldTwice", 26.4, 26.4 + 16.5 + 2.0 * 9.1, 15, 100'000, 9.1, false},
        Figures{"WorkerBuffersGrow", 26.4, 26.4 + 15 * 3.0 + 9.1, 15, 100'000, 9.1, false},
        // Five volumes keep five workers however many cores there are.
        Figures{"FewVolumes", 26.4, 26.4 + 15 * 1.1, 15, 1'000, 0.1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryRule, OneWorkerPerCoreAtMostOnePerVolume) {
    EXPECT_EQ(MemoryRule::workers(15, 100'000, 200), 15);
    EXPECT_EQ(MemoryRule::workers(2, 100'000, 200), 2);
    EXPECT_EQ(MemoryRule::workers(15, 1'000, 200), 5);
    EXPECT_EQ(MemoryRule::workers(15, 1'001, 200), 6);
    EXPECT_EQ(MemoryRule::workers(15, 1, 200), 1);
    EXPECT_EQ(MemoryRule::workers(15, 0, 200), 1);
}

} // namespace
