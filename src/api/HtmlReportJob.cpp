// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "api/HtmlReportJob.h"

#include "platform/PlatformServices.h"
#include "reportengine/Report.h"
#include "reportengine/ReportDisplay.h"
#include "reportengine/ReportJob.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <atomic>

namespace CorvaneVorlan {

struct HtmlReportJob::Data {
    // The services of the thread that made the job: they show and print its volumes, also
    // those that a worker thread (which has none of its own) wrote.
    PlatformServices services;
    Report report;
    // Why HtmlReport refuses the report; the job then writes nothing and fails with it.
    QString refusal;
    std::atomic<bool> cancel{false};
    std::atomic<bool> deleteWritten{false};
    std::unique_ptr<QThread> worker;
    QStringList volumes;
    QString failure;
    HtmlReport::Error error = HtmlReport::Error::NoError;
    bool written = false;
    bool cancelled = false;
};

namespace {

// Hands each status report to the job's signal and the job's cancel back to the run.
class SignalProgress : public ReportJob::Progress {
public:
    SignalProgress(HtmlReportJob& job, std::atomic<bool>& cancel, std::atomic<bool>& deleteWritten)
        : job_(job), cancel_(cancel), delete_(deleteWritten) {}
    void report(ReportJob::Status& status) override {
        Q_EMIT job_.progress(status.TotalPage, status.CurPage, status.ElapsedSeconds);
        status.CancelReport = cancel_;
        status.DeletePagesOnCancel = cancel_ && delete_;
    }
    void failed(const QString&, ReportJob::Status&) override {}

private:
    HtmlReportJob& job_;
    std::atomic<bool>& cancel_;
    std::atomic<bool>& delete_;
};

} // namespace

HtmlReportJob::HtmlReportJob(const HtmlReport& report, QObject* parent)
    : QObject(parent), d(std::make_unique<Data>()) {
    d->refusal = report.refusal();
    d->services = PlatformServices::current();
    d->report = HtmlReport(report).report(); // the job's own cursor over the rows
}

HtmlReportJob::~HtmlReportJob() {
    if (d->worker) {
        cancel();
        d->worker->wait();
    }
}

// The application folder is made when missing; the run makes its Reports folder.
HtmlReportJob::Result HtmlReportJob::runJob() {
    if (!d->refusal.isEmpty()) {
        d->failure = d->refusal;
        d->error = HtmlReport::Error::RefusedError;
        return Result::Failed;
    }
    QDir().mkpath(d->report.applicationPath);
    ReportJob job(d->report, d->services);
    SignalProgress progress(*this, d->cancel, d->deleteWritten);
    d->written = job.run(progress);
    d->volumes = job.volumeFiles();
    d->failure = job.failure();
    d->cancelled = job.cancelled();
    // Success is claimed only for volumes on disk (a cancel may leave none).
    if (d->written && !d->cancelled &&
        std::none_of(d->volumes.begin(), d->volumes.end(),
                     [](const QString& file) { return QFileInfo(file).isFile(); })) {
        d->written = false;
        d->failure = QStringLiteral("No volume was written.");
    }
    if (!d->written)
        d->error = HtmlReport::Error::WriteError;
    return result();
}

HtmlReportJob::Result HtmlReportJob::run() {
    const Result r = runJob();
    Q_EMIT finished(r);
    return r;
}

HtmlReportJob::Result HtmlReportJob::result() const {
    return !d->written ? Result::Failed : d->cancelled ? Result::Cancelled : Result::Written;
}

HtmlReport::Error HtmlReportJob::error() const {
    return d->written ? HtmlReport::Error::NoError : d->error;
}

QString HtmlReportJob::errorString() const {
    return d->written ? QString() : d->failure;
}

void HtmlReportJob::start() {
    if (d->worker)
        return;
    // The desktop's browser and printer are reached from the job's thread, whose platform
    // services the program has; the worker only writes.
    const bool show = d->report.showInBrowser;
    const bool print = d->report.print;
    d->report.showInBrowser = d->report.print = false;
    d->worker.reset(QThread::create([this] { runJob(); }));
    connect(d->worker.get(), &QThread::finished, this, [this, show, print] {
        if (d->written && !d->volumes.isEmpty())
            ReportDisplay::DisplayAndPrint(d->services, d->volumes, show, print);
        Q_EMIT finished(result());
    });
    d->worker->start();
}

void HtmlReportJob::cancel(bool deleteWritten) {
    d->deleteWritten = deleteWritten;
    d->cancel = true;
}

bool HtmlReportJob::isRunning() const {
    return d->worker && d->worker->isRunning();
}

void HtmlReportJob::wait() {
    if (d->worker)
        d->worker->wait();
}

QStringList HtmlReportJob::volumeFiles() const {
    return d->volumes;
}

bool HtmlReportJob::cancelled() const {
    return d->cancelled;
}

} // namespace CorvaneVorlan
