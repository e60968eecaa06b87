// Loads the report form over the 1,000,000-row benchmark table and prints the time and peak
// memory of each step beside the targets: the whole load (open and count, clone, page split,
// first preview) under 2 s, peak memory under twice the database file.
#include "BenchProcess.h"
#include "BenchTable.h"
#include "data/AdoTypes.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "reporter/ReportSession.h"
#include "reporter/VorlanReportForm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

using namespace cv;

namespace {

void report(const char* step, qint64 nsecs) {
    const double ms = nsecs / 1e6;
    std::printf("%-34s %10.3f ms  %14.0f rows/s\n", step, ms,
                ms > 0 ? BenchTable::RowCount * 1000.0 / ms : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString file = BenchTable::file();
    const qint64 fileSize = QFileInfo(file).size();
    BenchProcess::resetPeak();

    QElapsedTimer total;
    total.start();
    QElapsedTimer step;
    step.start();
    auto set = Recordset::open(Connection::open(BenchTable::connectionText()),
                               QStringLiteral("SELECT * FROM %1").arg(BenchTable::TableName),
                               adOpenStatic);
    const int count = set->RecordCount();
    report("open static and count", step.nsecsElapsed());
    step.restart();

    // As the entry points do: the first touch creates the form, then its members are set.
    ReportSession& session = ReportSession::forThread();
    VorlanReportForm& form = session.reportForm();
    session.ReportRecordset = set;
    session.run.CumTotalRecs = count;
    form.Load();
    report("form load (clone, split, preview)", step.nsecsElapsed());
    const qint64 loadMs = total.elapsed();
    report("whole load", total.nsecsElapsed());

    const qint64 peak = BenchProcess::peakKiB() * 1024;
    std::printf("records %d, pages %d of %d, first page %d records\n", count, session.run.TotalPage,
                form.RecsPerPage(), session.run.NumRecsOnPage);
    std::printf("database file %.1f MB; peak memory %.1f MB (%.2fx the file)\n", fileSize / 1e6,
                peak / 1e6, double(peak) / double(fileSize));
    std::printf("targets: load < 2000 ms -> %s; peak < 2x file -> %s\n",
                loadMs < 2000 ? "met" : "MISSED", peak < 2 * fileSize ? "met" : "MISSED");
    return 0;
}
