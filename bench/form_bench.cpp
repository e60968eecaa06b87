// Loads the report form over a SQLite table of 1,000,000 rows and prints the time and peak
// memory of each step beside the targets: the whole load (open and count, clone, page split,
// first preview) under 2 s, peak memory under twice the database file.
#include "control/ControlShared.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "reporter/ReportRunState.h"
#include "reporter/VorlanReportForm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Rows = 1000000;

// The process's peak resident memory in bytes (VmHWM).
qint64 peakMemory() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// Restarts the peak count at the current use, so that building the table is not counted.
void resetPeakMemory() {
    QFile clearRefs("/proc/self/clear_refs");
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

void createTable(const QString& file) {
    QFile empty(file);
    empty.open(QIODevice::WriteOnly);
    empty.close();
    auto connection = cv::Connection::open("Provider=SQLite;Data Source=" + file);
    connection->Execute("CREATE TABLE sales (id INTEGER, name VARCHAR(50), price DOUBLE, "
                        "qty INTEGER, sold DATETIME, note TEXT)");
    connection->Execute(QStringLiteral("INSERT INTO sales WITH RECURSIVE c(x) AS (SELECT 1 UNION "
                                       "ALL SELECT x + 1 FROM c WHERE x < %1) SELECT x, "
                                       "'Customer ' || x, x * 1.25, x % 97, "
                                       "'2024-03-15 10:30:00', 'note for row ' || x FROM c")
                            .arg(Rows));
    connection->Close();
}

void report(const char* step, qint64 nsecs) {
    const double ms = nsecs / 1e6;
    std::printf("%-34s %10.3f ms  %14.0f rows/s\n", step, ms, ms > 0 ? Rows * 1000.0 / ms : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath("bench.db");
    createTable(file);
    const qint64 fileSize = QFileInfo(file).size();
    resetPeakMemory();
    const qint64 baseline = peakMemory();

    QElapsedTimer total;
    total.start();
    QElapsedTimer step;
    step.start();
    auto connection = cv::Connection::open("Provider=SQLite;Data Source=" + file);
    auto set = cv::Recordset::open(connection, "SELECT * FROM sales", cv::adOpenStatic);
    const int count = set->RecordCount();
    report("open static and count", step.nsecsElapsed());
    step.restart();

    // As the entry points do: the first touch creates the form, then its members are set.
    cv::VorlanReportForm& form = cv::VorlanReportForm::forThread();
    cv::ControlShared::forThread().ReportRecordset = set;
    cv::ReportRunState::forThread().CumTotalRecs = count;
    form.Load();
    report("form load (clone, split, preview)", step.nsecsElapsed());
    const qint64 loadMs = total.elapsed();
    report("whole load", total.nsecsElapsed());

    const qint64 peak = peakMemory();
    std::printf("records %d, pages %d of %d, first page %d records\n", count,
                cv::ReportRunState::forThread().TotalPage, form.RecsPerPage(),
                cv::ReportRunState::forThread().NumRecsOnPage);
    std::printf("database file %.1f MB; peak memory %.1f MB (%.2fx the file; %.1f MB before "
                "loading)\n",
                fileSize / 1e6, peak / 1e6, double(peak) / double(fileSize), baseline / 1e6);
    std::printf("targets: load < 2000 ms -> %s; peak < 2x file -> %s\n",
                loadMs < 2000 ? "met" : "MISSED", peak < 2 * fileSize ? "met" : "MISSED");
    return 0;
}
