// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "CorvaneVorlanExport.h"
#include "HtmlReport.h"

#include <QObject>
#include <QStringList>
#include <memory>

namespace CorvaneVorlan {

/// Runs an HtmlReport with progress and cancel: in the calling thread (run) or in a worker
/// thread (start) while the program's event loop goes on. progress() comes before each volume's
/// sections are written, and its handler may cancel the run; finished() once the run has ended,
/// in the job's thread, with the result: Written, Cancelled or Failed (error() and
/// errorString() say why).
///
///     auto* job = new CorvaneVorlan::HtmlReportJob(report, this);
///     connect(job, &CorvaneVorlan::HtmlReportJob::progress, bar, [bar](int total, int current,
///     int) {
///         bar->setMaximum(total);
///         bar->setValue(current);
///     });
///     connect(job, &CorvaneVorlan::HtmlReportJob::finished, this,
///     [job](CorvaneVorlan::HtmlReportJob::Result r) {
///         if (r == CorvaneVorlan::HtmlReportJob::Result::Failed)
///             qWarning() << job->errorString();
///     });
///     job->start();
///
/// A worker-thread run opens and prints its volumes, where the report asks for it, from the
/// job's thread once it has finished.
class CV_EXPORT HtmlReportJob : public QObject {
    Q_OBJECT
public:
    /// How a run ended: it wrote all it should, it was cancelled (see volumeFiles() for what it
    /// left), or it failed (error()).
    enum class Result { Written, Cancelled, Failed };
    Q_ENUM(Result)

    /// A job of a copy of `report`, not yet started.
    explicit HtmlReportJob(const HtmlReport& report, QObject* parent = nullptr);
    /// Waits for a worker-thread run to end (cancelling it first).
    ~HtmlReportJob() override;

    /// Runs the report in the calling thread; progress() is emitted as it goes, then
    /// finished(). Gives the run's result.
    Result run();
    /// Runs the report in a worker thread; returns at once. A job runs once.
    void start();
    /// Stops the run before its next volume section; with `deleteWritten` what it wrote is
    /// removed again. Callable from any thread, also from a progress() handler.
    void cancel(bool deleteWritten = false);
    /// True while a worker-thread run goes on.
    bool isRunning() const;
    /// Waits until a worker-thread run has ended.
    void wait();

    /// After finished(): the volume files on disk, in volume order: all of them after a run
    /// that wrote all it should, those written before a cancel without deletion; empty after a
    /// cancel with deletion or a failure.
    QStringList volumeFiles() const;
    /// The run's result; Failed before it has ended.
    Result result() const;
    /// True after a run that was cancelled (result() is Cancelled).
    bool cancelled() const;
    /// Why the run failed: RefusedError (what HtmlReport::write() refuses; nothing written),
    /// WriteError (a volume could not be written, or another run, of this or another process, is
    /// writing a report of the same name). NoError after a run that wrote or was cancelled.
    HtmlReport::Error error() const;
    /// The text of error(); empty with NoError.
    QString errorString() const;

Q_SIGNALS:
    /// Before each of the sections a volume is written in (so as a rule several times for one
    /// page): the pages in all, the page now written (from 1) and the seconds since the run
    /// started. A handler may cancel().
    void progress(int totalPages, int currentPage, int elapsedSeconds);
    /// The run has ended with `result`.
    void finished(CorvaneVorlan::HtmlReportJob::Result result);

private:
    struct Data;
    std::unique_ptr<Data> d;
    Result runJob();
};

} // namespace CorvaneVorlan
