// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "api/HtmlReportJob.h"

#include "../reporter/ScopedSettingsStore.h"
#include "FileContents.h"
#include "QtPrinters.h"
#include "RecordingServices.h"
#include "ScopedReportThreadState.h"

#include <QCoreApplication>
#include <QDir>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

class HtmlReportJobTest : public ::testing::Test {
protected:
    HtmlReport report(int rows) {
        // The model ends with this function, so the report must not need it once it is returned.
        QStandardItemModel model(rows, 2);
        model.setHorizontalHeaderLabels({"ID", "Name"});
        for (int i = 0; i < rows; ++i) {
            model.setData(model.index(i, 0), i + 1);
            model.setData(model.index(i, 1), QStringLiteral("n%1").arg(i + 1));
        }
        HtmlReport r = HtmlReport::fromModel(model);
        r.setApplicationPath(store.path() + "/app");
        r.setFileName("job");
        r.setRecordsPerPage(10);
        return r;
    }
    QStringList written() const {
        return QDir(store.path() + "/app/Reports").entryList(QDir::Files, QDir::Name);
    }

    ScopedSettingsStore store;
    ScopedReportThreadState reportSession{store.path() + "/app"};
    RecordingServices services;
};

// In the calling thread: a progress signal per status report (three per volume of ten
// records), then finished.
TEST_F(HtmlReportJobTest, RunInTheCallingThreadReportsProgress) {
    HtmlReportJob job(report(25));
    QList<QList<int>> reports;
    QObject::connect(&job, &HtmlReportJob::progress, [&](int total, int current, int) {
        reports.append({total, current});
    });
    QSignalSpy finished(&job, &HtmlReportJob::finished);
    EXPECT_EQ(job.run(), HtmlReportJob::Result::Written);
    EXPECT_EQ(job.error(), HtmlReport::Error::NoError);
    EXPECT_TRUE(job.errorString().isEmpty());
    EXPECT_EQ(reports.size(), 3 + 3 + 2);
    EXPECT_EQ(reports.first(), QList<int>({3, 1}));
    EXPECT_EQ(reports.last(), QList<int>({3, 3}));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][0].value<HtmlReportJob::Result>(), HtmlReportJob::Result::Written);
    EXPECT_EQ(written(), QStringList({"job1.htm", "job2.htm", "job3.htm"}));
}

// In a worker thread, while this thread waits in its event loop: a handler of the progress
// signal may cancel, and a cancel with deletion leaves nothing behind.
// A report that write() refuses is refused by a job too, in either thread: finished(Failed),
// the reason, and no file.
TEST_F(HtmlReportJobTest, ARefusedReportFailsTheJob) {
    HtmlReport noFields = report(5);
    noFields.setOutputFields({QStringLiteral("Missing")});
    for (const HtmlReport& refused : {HtmlReport(), noFields}) {
        for (const bool inWorker : {false, true}) {
            HtmlReportJob job(refused);
            QSignalSpy finished(&job, &HtmlReportJob::finished);
            if (inWorker) {
                job.start();
                ASSERT_TRUE(finished.wait(10000));
            } else {
                EXPECT_EQ(job.run(), HtmlReportJob::Result::Failed);
            }
            ASSERT_EQ(finished.size(), 1);
            EXPECT_EQ(finished[0][0].value<HtmlReportJob::Result>(), HtmlReportJob::Result::Failed);
            EXPECT_EQ(job.result(), HtmlReportJob::Result::Failed);
            EXPECT_EQ(job.error(), HtmlReport::Error::RefusedError);
            EXPECT_FALSE(job.errorString().isEmpty());
            EXPECT_TRUE(job.volumeFiles().isEmpty());
            EXPECT_TRUE(written().isEmpty());
        }
    }
}

TEST_F(HtmlReportJobTest, WorkerThreadRunsAndCancels) {
    struct Row {
        bool cancel;
        QStringList files;
    };
    for (const Row& row : {Row{false, {"job1.htm", "job2.htm"}}, Row{true, {}}}) {
        QDir(store.path() + "/app/Reports").removeRecursively();
        HtmlReportJob job(report(20));
        int reports = 0;
        QObject::connect(&job, &HtmlReportJob::progress, [&](int, int, int) {
            if (++reports == 2 && row.cancel)
                job.cancel(true);
        });
        QSignalSpy finished(&job, &HtmlReportJob::finished);
        EXPECT_FALSE(job.isRunning());
        job.start();
        ASSERT_TRUE(finished.wait(20000));
        EXPECT_FALSE(job.isRunning());
        EXPECT_EQ(finished[0][0].value<HtmlReportJob::Result>(),
                  row.cancel ? HtmlReportJob::Result::Cancelled : HtmlReportJob::Result::Written);
        EXPECT_GT(reports, 0);
        EXPECT_EQ(written(), row.files);
        EXPECT_EQ(job.volumeFiles().isEmpty(), row.cancel);
    }
}

// After a cancel without deletion the job lists what it wrote, not what it planned, and tells
// the cancel from a run that wrote everything.
TEST_F(HtmlReportJobTest, ACancelIsToldAndListsWhatWasWritten) {
    HtmlReportJob whole(report(25));
    EXPECT_EQ(whole.run(), HtmlReportJob::Result::Written);
    EXPECT_FALSE(whole.cancelled());
    EXPECT_EQ(whole.volumeFiles().size(), 3);

    HtmlReport shown = report(25);
    shown.setShowInBrowser(true);
    HtmlReportJob job(shown);
    QObject::connect(&job, &HtmlReportJob::progress, [&](int, int current, int) {
        if (current == 2)
            job.cancel(false);
    });
    QSignalSpy finished(&job, &HtmlReportJob::finished);
    EXPECT_EQ(job.run(), HtmlReportJob::Result::Cancelled);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][0].value<HtmlReportJob::Result>(), HtmlReportJob::Result::Cancelled);
    EXPECT_EQ(job.result(), HtmlReportJob::Result::Cancelled);
    EXPECT_EQ(job.error(), HtmlReport::Error::NoError);
    EXPECT_TRUE(job.cancelled());
    EXPECT_EQ(job.volumeFiles(), QStringList({store.path() + "/app/Reports/job1.htm"}));
    EXPECT_EQ(written(), QStringList({"job1.htm", "job2.htm", "job3.htm"}))
        << "the first run's volumes, job1.htm appended to";
    ASSERT_EQ(services.links.size(), 1);
    EXPECT_EQ(services.links[0].destination, store.path() + "/app/Reports/job1.htm");
}

// Two jobs of one report name exclude each other, in one process as across processes: while
// the first writes (held in its first progress report), the second fails at once with the
// reason, and the first then ends with its report whole.
TEST_F(HtmlReportJobTest, ASecondJobOfANameFailsWhileTheFirstWrites) {
    HtmlReportJob first(report(25));
    QSemaphore reached, release;
    QObject::connect(&first, &HtmlReportJob::progress, [&](int, int, int) {
        if (reached.available() == 0 && release.available() == 0) {
            reached.release();
            release.acquire();
        }
    });
    QSignalSpy finished(&first, &HtmlReportJob::finished);
    first.start();
    ASSERT_TRUE(reached.tryAcquire(1, 20000));

    HtmlReportJob second(report(5));
    EXPECT_EQ(second.run(), HtmlReportJob::Result::Failed);
    EXPECT_EQ(second.error(), HtmlReport::Error::WriteError);
    EXPECT_EQ(second.errorString(), "Another run is writing the report \"" + store.path() +
                                        "/app/Reports/job.htm\"; try again when it has ended");
    EXPECT_TRUE(second.volumeFiles().isEmpty());
    second.cancel(true);

    release.release(2);
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(finished[0][0].value<HtmlReportJob::Result>(), HtmlReportJob::Result::Written);
    EXPECT_EQ(first.volumeFiles().size(), 3);
    EXPECT_EQ(written(), QStringList({"job1.htm", "job2.htm", "job3.htm"}));
    // One report in each volume: the second job added nothing.
    EXPECT_EQ(readAll(first.volumeFiles()[0]).count("<A Name='Vol 1 of"), 1);
    EXPECT_TRUE(readAll(first.volumeFiles()[2]).contains("n25"));
}

} // namespace
} // namespace CorvaneVorlan
