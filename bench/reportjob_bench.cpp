// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// A program's event loop while a report is written in a worker thread: a 10 ms timer in the
// main thread keeps firing while HtmlReportJob writes a 100,000-row item model (200 records to
// a volume). Prints the run's time, the number of progress signals, and the longest gap
// between two timer ticks with the median gap (a responsive loop keeps the longest near 10 ms;
// a run in the calling thread would hold it for the whole report).
// Target: longest gap under 100 ms (a tenth of a second, which a user does not notice).
// Usage: reportjob_bench [rows]
#include "api/HtmlReport.h"
#include "api/HtmlReportJob.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QStandardItemModel model(rows, 3);
    model.setHorizontalHeaderLabels({"ID", "Name", "Amount"});
    for (int i = 0; i < rows; ++i) {
        model.setData(model.index(i, 0), i + 1);
        model.setData(model.index(i, 1), QStringLiteral("name %1").arg(i + 1));
        model.setData(model.index(i, 2), (i + 1) * 1.25);
    }
    QTemporaryDir folder;
    CorvaneVorlan::HtmlReport report = CorvaneVorlan::HtmlReport::fromModel(model);
    report.setApplicationPath(folder.path());
    report.setRecordsPerPage(200);

    std::vector<qint64> gaps;
    QElapsedTimer sinceTick;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { gaps.push_back(sinceTick.restart()); });
    int progress = 0;
    CorvaneVorlan::HtmlReportJob job(report);
    QObject::connect(&job, &CorvaneVorlan::HtmlReportJob::progress, &app,
                     [&](int, int, int) { ++progress; });
    QObject::connect(&job, &CorvaneVorlan::HtmlReportJob::finished, &app, &QApplication::quit);
    QElapsedTimer run;
    run.start();
    sinceTick.start();
    ticker.start(10);
    job.start();
    app.exec();
    const double seconds = run.elapsed() / 1000.0;
    if (gaps.empty() || job.volumeFiles().isEmpty()) {
        std::printf("no report written: %s\n", qPrintable(job.errorString()));
        return 1;
    }
    std::sort(gaps.begin(), gaps.end());
    std::printf("%d rows, %lld volumes in %.2f s, %d progress signals; timer gaps: median %lld "
                "ms, longest %lld ms over %zu ticks\n",
                rows, static_cast<long long>(job.volumeFiles().size()), seconds, progress,
                static_cast<long long>(gaps[gaps.size() / 2]), static_cast<long long>(gaps.back()),
                gaps.size());
    return 0;
}
