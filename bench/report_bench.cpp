// Generates a report over the benchmark table (200 records per page, all six fields, no settings
// of the user's) through the control's AutoCvReporter, and runs `sqlite3 -html` on the same query
// in the same run, printing both wall times, their ratio, the output sizes and the peak memory.
// Targets at 100,000 rows: our time at most that of sqlite3 -html (ratio <= 1.0) although our
// output is several times larger; peak memory under twice the database file.
#include "BenchReport.h"
#include "BenchTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using namespace cv;

namespace {

using Run = BenchReport::Run;

Run sqliteHtml(int rows, const QString& folder) {
    const QString out = folder + "/sqlite.html";
    QProcess sqlite;
    sqlite.setStandardOutputFile(out);
    QElapsedTimer clock;
    clock.start();
    sqlite.start("sqlite3", {"-html", BenchTable::file(rows),
                             QStringLiteral("SELECT * FROM %1").arg(BenchTable::TableName)});
    sqlite.waitForFinished(-1);
    return {clock.nsecsElapsed() / 1e9, QFileInfo(out).size(), 0};
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> sizes{100'000, BenchTable::RowCount};
    if (app.arguments().contains("--quick"))
        sizes = {100'000};
    for (int rows : sizes) {
        const qint64 fileBytes = QFileInfo(BenchTable::file(rows)).size();
        QTemporaryDir ours, theirs;
        const Run sqlite = sqliteHtml(rows, theirs.path());
        const Run report = BenchReport::run(
            BenchTable::connectionText(rows),
            QStringLiteral("SELECT * FROM %1").arg(BenchTable::TableName), ours.path());
        std::printf("%9d rows: report %.2f s (%lld bytes), sqlite3 -html %.2f s (%lld bytes), "
                    "ratio %.2f (target <= 1.0)\n",
                    rows, report.seconds, report.bytes, sqlite.seconds, sqlite.bytes,
                    report.seconds / sqlite.seconds);
        std::printf("%9s        peak memory %.1f MiB, database %.1f MiB, %.2fx (target < 2x)\n", "",
                    report.peakKiB / 1024.0, fileBytes / 1048576.0,
                    report.peakKiB * 1024.0 / fileBytes);
    }
    return 0;
}
