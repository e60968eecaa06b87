/*
 * Runs a report job over a small generated model, once in the calling thread and once in a worker,
 * and compares its signals with the files it leaves. The fixture builds the report and lists the
 * Reports folder below the temporary store, which is the output path of the report and of the
 * session alike.
 */
#include "api/HtmlReportJob.h"

#include "../reporter/ScopedSettingsStore.h"
#include "RecordingServices.h"
#include "ScopedReportSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace cv {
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

    // Declared first because the initialiser of reportSession takes its path; it is also destroyed
    // after the session.
    ScopedSettingsStore store;
    ScopedReportSession reportSession{store.path() + "/app"};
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
    ASSERT_TRUE(job.run());
    // 25 rows at 10 a page make volumes of 10, 10 and 5 rows; the short last one gives two reports
    // instead of three.
    EXPECT_EQ(reports.size(), 3 + 3 + 2);
    EXPECT_EQ(reports.first(), QList<int>({3, 1}));
    EXPECT_EQ(reports.last(), QList<int>({3, 3}));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][0], QVariant(true));
    EXPECT_EQ(written(), QStringList({"job1.htm", "job2.htm", "job3.htm"}));
}

// In a worker thread, while this thread waits in its event loop: a handler of the progress
// signal may cancel, and a cancel with deletion leaves nothing behind.
TEST_F(HtmlReportJobTest, WorkerThreadRunsAndCancels) {
    struct Row {
        bool cancel;
        QStringList files;
    };
    for (const Row& row : {Row{false, {"job1.htm", "job2.htm"}}, Row{true, {}}}) {
        // Both rows write to the same folder, so files of the uncancelled run would otherwise be
        // listed for the cancelled one.
        QDir(store.path() + "/app/Reports").removeRecursively();
        HtmlReportJob job(report(20));
        int reports = 0;
        QObject::connect(&job, &HtmlReportJob::progress, [&](int, int, int) {
            // A ten-row volume gives three reports, so the second one comes while the first volume
            // is still in work.
            if (++reports == 2 && row.cancel)
                job.cancel(true);
        });
        QSignalSpy finished(&job, &HtmlReportJob::finished);
        job.start();
        ASSERT_TRUE(finished.wait(20000));
        EXPECT_GT(reports, 0);
        EXPECT_EQ(written(), row.files);
        // After a cancel with deletion the job's own list is empty too, in step with the folder.
        EXPECT_EQ(job.volumeFiles().isEmpty(), row.cancel);
    }
}

} // namespace
} // namespace cv
