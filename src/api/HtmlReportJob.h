// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "CorvaneVorlanExport.h"
#include "HtmlReport.h"

#include <QObject>
#include <QStringList>
#include <memory>

namespace cv {

// Runs an HtmlReport with progress and cancel: in the calling thread (run) or in a worker
// thread (start) while the program's event loop goes on. progress() comes before each volume's
// sections are written; finished() once the run has ended, in the job's thread.
//
//     auto* job = new cv::HtmlReportJob(report, this);
//     connect(job, &cv::HtmlReportJob::progress, bar, [bar](int total, int current, int) {
//         bar->setMaximum(total);
//         bar->setValue(current);
//     });
//     connect(job, &cv::HtmlReportJob::finished, this, &Window::reportDone);
//     job->start();
//
// A worker-thread run opens and prints its volumes, where the report asks for it, from the
// job's thread once it has finished.
class CV_EXPORT HtmlReportJob : public QObject {
    Q_OBJECT
public:
    explicit HtmlReportJob(const HtmlReport& report, QObject* parent = nullptr);
    // Waits for a worker-thread run to end (cancelling it first).
    ~HtmlReportJob() override;

    // Runs the report in the calling thread; progress() is emitted as it goes. True when it
    // wrote all it should or was cancelled (cancelled() tells which).
    bool run();
    // Runs the report in a worker thread; returns at once. A job runs once.
    void start();
    // Stops the run before its next volume section; with `deleteWritten` what it wrote is
    // removed again. Callable from any thread.
    void cancel(bool deleteWritten = false);
    bool isRunning() const;
    // Waits until a worker-thread run has ended.
    void wait();

    // After finished(): the volume files on disk, in volume order: all of them after a run
    // that wrote all it should, those written before a cancel without deletion; empty after a
    // cancel with deletion or a failure. Then why the run failed, and whether it was cancelled.
    QStringList volumeFiles() const;
    QString failure() const;
    bool cancelled() const;

signals:
    void progress(int totalPages, int currentPage, int elapsedSeconds);
    // The run has ended: `written` is false when it failed (failure() says why), true when it
    // wrote all it should or was cancelled; cancelled() tells those two apart. A run of a report
    // name that another run (of this or another process) is writing fails at once.
    void finished(bool written);

private:
    struct Data;
    std::unique_ptr<Data> d;
    bool runJob();
};

} // namespace cv
