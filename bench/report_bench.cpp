// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// cvreport as a scheduled job runs it, beside `sqlite3 -html` on the same query, both as separate
// processes, paired in one run: the two alternate over several repetitions and the medians are
// compared. Prints the time ratio, the MB/s each writes, cvreport's peak memory and its start-up
// footprint (a one-row report), and the time per row, which must not grow with the number of
// volumes beyond the bytes their links add.
// Targets: ratio <= 2.0 at 100,000 and at 1,000,000 rows (200 records per volume); peak
// memory within MemoryRule: the start-up footprint, plus about 1.1 MiB for each volume worker
// (one per core the process may use, at most one per volume: each holds the volume it formats),
// plus 1.5 times the database file. Run under taskset, cvreport has the cores given, and so does
// the rule.
// Usage: report_bench CVREPORT [--quick]   (--quick: 100,000 rows only)
#include "BenchTable.h"
#include "MemoryRule.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using namespace CorvaneVorlan;

namespace {

struct Run {
    double seconds = 0;
    qint64 bytes = 0;
    qint64 peakKiB = 0;
};

qint64 folderBytes(const QString& folder) {
    qint64 total = 0;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        total += QFileInfo(it.next()).size();
    return total;
}

// Runs a program with its standard output in `out`, and measures its wall time and peak memory
// (wait4 gives the child's own resource use).
Run measured(const QStringList& command, const QString& out) {
    std::vector<QByteArray> bytes;
    for (const QString& a : command)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.toLocal8Bit().constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = clock.nsecsElapsed() / 1e9;
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
    return {seconds, 0, usage.ru_maxrss};
}

QString query(int limit = 0) {
    QString sql = QStringLiteral("SELECT * FROM %1").arg(BenchTable::TableName);
    return limit > 0 ? sql + QStringLiteral(" LIMIT %1").arg(limit) : sql;
}

Run cvreport(const QString& program, int rows, int limit = 0) {
    QTemporaryDir app;
    Run run = measured({program, "--connect", BenchTable::connectionText(rows), "--sql",
                        query(limit), "--app-path", app.path(), "--per-page", "200", "--file",
                        "bench", "--title", "Benchmark", "--quiet"},
                       app.path() + "/volumes.txt");
    run.bytes = folderBytes(app.path() + "/Reports");
    return run;
}

Run sqliteHtml(int rows) {
    QTemporaryDir dir;
    const QString out = dir.path() + "/sqlite.html";
    Run run = measured({"sqlite3", "-html", BenchTable::file(rows), query()}, out);
    run.bytes = QFileInfo(out).size();
    return run;
}

// The cores cvreport, started from here, may run on: it makes one volume worker for each.
int availableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&set));
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args[1].startsWith("--")) {
        std::fprintf(stderr, "usage: report_bench CVREPORT [--quick]\n");
        return 2;
    }
    const QString program = QFileInfo(args[1]).absoluteFilePath();
    QList<int> sizes{100'000, BenchTable::RowCount};
    if (args.contains("--quick"))
        sizes = {100'000};
    const Run startUp = cvreport(program, 100'000, 1);
    std::printf("start-up footprint (a one-row report): %.1f MiB\n", startUp.peakKiB / 1024.0);
    for (int rows : sizes) {
        const qint64 fileBytes = QFileInfo(BenchTable::file(rows)).size();
        const int repetitions = rows > 100'000 ? 3 : 7;
        std::vector<double> ours, theirs;
        Run report, sqlite;
        for (int i = 0; i < repetitions; ++i) {
            // Alternating which goes first evens out the page cache and the machine's load.
            if (i % 2 == 0) {
                sqlite = sqliteHtml(rows);
                report = cvreport(program, rows);
            } else {
                report = cvreport(program, rows);
                sqlite = sqliteHtml(rows);
            }
            ours.push_back(report.seconds);
            theirs.push_back(sqlite.seconds);
        }
        const double a = median(ours), b = median(theirs);
        std::printf("%9d rows: cvreport %.2f s (%.0f MB, %.0f MB/s), sqlite3 -html %.2f s "
                    "(%.0f MB, %.0f MB/s), ratio %.2f (target <= 2.0), %.1f us per row\n",
                    rows, a, report.bytes / 1e6, report.bytes / 1e6 / a, b, sqlite.bytes / 1e6,
                    sqlite.bytes / 1e6 / b, a / b, a / rows * 1e6);
        const double extraMiB = (report.peakKiB - startUp.peakKiB) / 1024.0;
        const int workers = MemoryRule::workers(availableCores(), rows, 200);
        const double ceilingMiB =
            MemoryRule::ceilingMiB(startUp.peakKiB / 1024.0, workers, fileBytes);
        std::printf("%9s        peak memory %.1f MiB = start-up + %.1f MiB, database %.1f MiB, "
                    "%d workers: ceiling %.1f MiB = start-up + %d x %.1f MiB + %.1fx the file, "
                    "%s\n",
                    "", report.peakKiB / 1024.0, extraMiB, fileBytes / 1048576.0, workers,
                    ceilingMiB, workers, MemoryRule::PerWorkerMiB, MemoryRule::FileShare,
                    report.peakKiB / 1024.0 <= ceilingMiB ? "pass" : "FAIL");
    }
    return 0;
}
