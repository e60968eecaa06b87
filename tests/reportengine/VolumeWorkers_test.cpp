// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/VolumeWorkers.h"

#include "FileSizeLimit.h"
#include "NumberedRecords.h"
#include "automation/AutomationError.h"
#include "automation/Variant.h"
#include "data/Cursor.h"
#include "data/Recordset.h"
#include "data/ValueTable.h"
#include "platform/PlatformServices.h"
#include "reportengine/ReportJob.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace CorvaneVorlan {
namespace {

using namespace Qt::StringLiterals;

// A random report: rows of numbers, texts with markup, dates and Nulls; random page size, sums,
// settings and picture columns; a record count that may differ from the rows held (pages cut
// from it, grand totals where the count is reached); all pages or one; appended or replacing.
Report randomReport(QRandomGenerator& random) {
    Report report;
    const auto pick = [&](int n) { return int(random.bounded(n)); };
    const int count = pick(500);
    report.rows = numberedRecords(
        {{"ID", adInteger, adFldUnspecified, 4},
         {"Price", adDouble, adFldUnspecified, 8},
         {"Name", adVarWChar, adFldUnspecified, 50},
         {"Sold", adDBTimeStamp, adFldUnspecified, 8},
         {"Photo", adVarWChar, adFldUnspecified, 50}},
        count, [&](int i) -> QVariantList {
            const auto orNull = [&](QVariant v) { return pick(10) == 0 ? Variant::null() : v; };
            // Negative zeros and equal extremes in other volumes: an extreme stays the first.
            const double price =
                pick(8) == 0 ? (pick(2) ? -0.0 : 0.0) : random.generateDouble() * 1e4 - 5e3;
            return {
                orNull(pick(3) ? i : -i), orNull(price),
                orNull(QStringLiteral("<b>%1 & \"x\"</b>").arg(pick(1000))),
                orNull(QDateTime(QDate(2020, 1, 1).addDays(pick(900)), QTime(pick(24), pick(60)))),
                orNull(QStringLiteral("p%1.png").arg(i))};
        });
    switch (pick(4)) {
    case 0:
        report.recordCount = count > 0 ? pick(count) + 1 : 0; // totals reached before the end
        break;
    case 1:
        report.recordCount = count + pick(30); // pages beyond the rows
        break;
    default:
        report.recordCount = count;
    }
    report.recordsPerPage = QList<int>{1, 3, 5, 7, 12, 200}[pick(6)];
    report.fieldNames = QStringList{"ID", "Price", "Name", "Sold", "Photo"}.mid(pick(2));
    for (const QString& name : report.fieldNames)
        if (pick(2))
            report.summedFields << name;
    report.pictures.ContainPictureFilenameField = pick(2);
    report.pictures.GridFieldNames = {"ID", "Price", "Name", "Sold", "Photo"};
    report.pictures.PictureFolders = {"", "", "", "", pick(2) ? "/pictures/" : ""};
    report.tableColor = pick(2) ? "WHITE" : "[x]";
    report.settings.AdvSettings = pick(3) > 0;
    report.settings.TotalsScope = pick(2);
    report.settings.HeaderText = "Header";
    report.settings.FooterText = "Footer";
    report.settings.UseNotes = 1;
    report.settings.NotesPosition = pick(2);
    report.settings.NotesText = "Notes";
    report.pages = pick(6) ? Report::Pages::All : Report::Pages::Current;
    report.currentPage = pick(4) + 1;
    report.insertDate = false;
    report.title = "Sales";
    report.fileName = "sales";
    report.writing = pick(2) ? Report::Writing::Replace : Report::Writing::Append;
    return report;
}

// Every status report as the host saw it, and the files a reader of the Reports folder sees at
// each (the hidden files of a replacement are nobody's to read: their names are random); the
// host cancels at report `cancelAt` (none when negative), deleting or not.
struct Recorder : ReportJob::Progress {
    QString folder;
    int cancelAt = -1;
    bool deleting = false;
    QStringList events;
    void report(ReportJob::Status& status) override {
        events << QStringLiteral("report %1 of %2 %3")
                      .arg(status.CurPage)
                      .arg(status.TotalPage)
                      .arg(QDir(folder).entryList(QDir::Files).join(u','));
        if (events.size() - 1 == cancelAt) {
            status.CancelReport = true;
            status.DeletePagesOnCancel = deleting;
        }
    }
    void failed(const QString& reason, ReportJob::Status&) override {
        events << QStringLiteral("failed ") + QString(reason).replace(folder, "Reports");
    }
};

// Names and bytes of every file in `folder`, hidden ones included.
QStringList contents(const QString& folder) {
    QStringList files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile file(folder + u'/' + name);
        file.open(QIODevice::ReadOnly);
        files << name + u'\n' + QString::fromUtf8(file.readAll());
    }
    return files;
}

struct Outcome {
    bool succeeded = false;
    bool cancelled = false;
    QStringList volumeFiles;
    QStringList events;
    QStringList files;
};

// Runs `report` with `threads` threads in a fresh application folder that already holds an
// earlier report of the name (`earlier`, run with one thread), cancelling at `cancelAt`; files
// cannot grow beyond `sizeLimit` bytes during the run (a full disk) unless it is 0.
Outcome runIn(Report report, const Report& earlier, int threads, int cancelAt, bool deleting,
              int sizeLimit) {
    QTemporaryDir app;
    const QString folder = app.path() + "/Reports";
    Recorder before;
    Report first = earlier;
    first.applicationPath = app.path() + u'/';
    ReportJob previous(first, PlatformServices::current());
    previous.setThreads(1);
    previous.run(before);

    report.applicationPath = app.path() + u'/';
    Recorder recorder;
    recorder.folder = folder;
    recorder.cancelAt = cancelAt;
    recorder.deleting = deleting;
    ReportJob job(report, PlatformServices::current());
    job.setThreads(threads);
    Outcome outcome;
    {
        std::optional<FileSizeLimit> full;
        if (sizeLimit > 0)
            full.emplace(rlim_t(sizeLimit));
        outcome.succeeded = job.run(recorder);
    }
    outcome.cancelled = job.cancelled();
    for (const QString& path : job.volumeFiles())
        outcome.volumeFiles << QFileInfo(path).fileName();
    outcome.events = recorder.events;
    outcome.files = contents(folder);
    return outcome;
}

// One round of a differential test: a random report over an earlier report of its name, about
// one run in three cancelled at a random status report, and a full disk in about one run in
// `fullDiskOneIn`: the first volume too large for it fails the run, whichever thread wrote it,
// and the run is undone.
struct Round {
    Report report;
    Report earlier;
    int cancelAt = -1;
    bool deleting = false;
    int sizeLimit = 0;
    Outcome run(const Report& report, int threads) const {
        return runIn(report, earlier, threads, cancelAt, deleting, sizeLimit);
    }
};

Round randomRound(QRandomGenerator& random, int fullDiskOneIn) {
    Round round;
    round.report = randomReport(random);
    round.earlier = randomReport(random);
    round.earlier.fileName = round.report.fileName;
    round.earlier.writing = Report::Writing::Replace;
    round.cancelAt = random.bounded(3) == 0 ? int(random.bounded(120)) : -1;
    round.deleting = random.bounded(2);
    round.sizeLimit = random.bounded(fullDiskOneIn) == 0 ? int(random.bounded(2000, 60000)) : 0;
    return round;
}

void expectSameRun(const Outcome& many, const Outcome& one) {
    EXPECT_EQ(many.succeeded, one.succeeded);
    EXPECT_EQ(many.cancelled, one.cancelled);
    EXPECT_EQ(many.volumeFiles, one.volumeFiles);
    EXPECT_EQ(many.events, one.events);
    EXPECT_EQ(many.files, one.files);
}

// The volumes formatted and written by several workers are the volumes one thread formats and
// writes in turn: the same bytes on disk (earlier report appended to or replaced), the same
// status reports with the same files visible at each, the same cancels undoing the same volumes.
TEST(VolumeWorkersTest, ManyThreadsWriteWhatOneThreadWrites) {
    QRandomGenerator random(20270103);
    for (int round = 0; round < 120; ++round) {
        const Round r = randomRound(random, 4);
        const Report& report = r.report;
        const int cancelAt = r.cancelAt;
        const Outcome one = r.run(report, 1);
        for (const int threads : {2, 5, 16}) {
            SCOPED_TRACE(QStringLiteral("round %1, %2 threads, %3 records, %4 per page, cancel "
                                        "at %5%6, %7, size limit %8")
                             .arg(round)
                             .arg(threads)
                             .arg(report.recordCount)
                             .arg(report.recordsPerPage)
                             .arg(cancelAt)
                             .arg(r.deleting ? " deleting" : "")
                             .arg(report.writing == Report::Writing::Replace ? "replace" : "append")
                             .arg(r.sizeLimit)
                             .toStdString());
            expectSameRun(r.run(report, threads), one);
            if (HasFailure())
                return;
        }
    }
}

// The rows of a static set handed out as a provider's forward-only cursor does, on a thread of
// the reader's: in bursts of a random length with pauses between them, so that workers meet rows
// not yet read. It counts `countDelta` rows more than it has, and fails at row `failAt` (0-based,
// none when negative).
class JitteryCursor : public Cursor {
public:
    JitteryCursor(const std::shared_ptr<Recordset>& rows, quint32 seed, int countDelta = 0,
                  int failAt = -1)
        : rows_(rows->Clone()), fields_(rows->copyFieldDefinitions()), random_(seed),
          countDelta_(countDelta), failAt_(failAt) {
        if (rows_->RecordCount() > 0)
            rows_->MoveFirst();
    }
    int columnCount() const override { return int(fields_.size()); }
    bool fetch(ValueTable& into) override {
        if (read_ == failAt_)
            throw AutomationError(adErrCommand, QStringLiteral("disk I/O error"));
        if (rows_->Eof())
            return false;
        if (--burst_ <= 0) {
            burst_ = int(random_.bounded(1, 40));
            std::this_thread::sleep_for(std::chrono::microseconds(random_.bounded(300)));
        }
        for (int i = 0; i < columnCount(); ++i)
            into.append(rows_->value(i));
        into.endRow();
        rows_->MoveNext();
        ++read_;
        return true;
    }
    QList<FieldDefinition> fields() const override { return fields_; }
    bool fieldsKnownBeforeRows() const override { return true; }
    qint64 countInSameRead() override { return rows_->RecordCount() + countDelta_; }

private:
    std::shared_ptr<Recordset> rows_;
    QList<FieldDefinition> fields_;
    QRandomGenerator random_;
    int countDelta_;
    int failAt_;
    int read_ = 0;
    int burst_ = 0;
};

// `rows` read from a JitteryCursor while the report reads them, handed to readers `rowsPerBlock`
// rows at a time: as the copy of a forward-only set (seeds odd) or as a static set (even); the
// rows themselves when they are too few to stream.
std::shared_ptr<Recordset> streamed(const std::shared_ptr<Recordset>& rows, quint32 seed,
                                    int rowsPerBlock, int countDelta = 0, int failAt = -1) {
    auto cursor = std::make_unique<JitteryCursor>(rows, seed, countDelta, failAt);
    if (seed % 2 == 0)
        return rows->RecordCount() > 0 ? Recordset::readWhileUsed(std::move(cursor), rowsPerBlock)
                                       : rows;
    auto forward = Recordset::openForwardOnly(std::move(cursor));
    auto copy = Recordset::streamedCopy(*forward, rowsPerBlock);
    return copy ? copy : rows;
}

// Every value of every row of `rows`, read through a clone.
QList<QVariantList> rowsOf(const Recordset& rows) {
    QList<QVariantList> values;
    if (rows.RecordCount() == 0)
        return values;
    const auto clone = rows.Clone();
    for (clone->MoveFirst(); !clone->Eof(); clone->MoveNext()) {
        QVariantList row;
        for (int c = 0; c < clone->fieldCount(); ++c)
            row << clone->value(c);
        values << row;
    }
    return values;
}

// Rows read while the volumes are formatted give what the rows read in full before give: the same
// bytes, status reports with the same files visible at each, volume files and result, on one
// thread and on many, whatever the bursts in which the rows come.
TEST(VolumeWorkersTest, StreamedRowsWriteWhatRowsReadBeforeWrite) {
    QRandomGenerator random(20270104);
    for (int round = 0; round < 60; ++round) {
        const Round r = randomRound(random, 6);
        const Report& report = r.report;
        const Outcome one = r.run(report, 1);
        for (const int threads : {1, 3, 16}) {
            const int rowsPerBlock = 1 << random.bounded(7);
            SCOPED_TRACE(QStringLiteral("round %1, %2 threads, %3 rows a block, %4 records, %5 "
                                        "per page, cancel at %6")
                             .arg(round)
                             .arg(threads)
                             .arg(rowsPerBlock)
                             .arg(report.recordCount)
                             .arg(report.recordsPerPage)
                             .arg(r.cancelAt)
                             .toStdString());
            Report streaming = report;
            streaming.rows = streamed(report.rows, random.generate(), rowsPerBlock);
            expectSameRun(r.run(streaming, threads), one);
            // Also after a cancel the set holds every row: it is the host's record set.
            EXPECT_EQ(rowsOf(*streaming.rows), rowsOf(*report.rows));
            if (HasFailure())
                return;
        }
    }
}

// A read that fails at a row, or gives fewer or more rows than it counted, fails the run after
// its status reports have gone out, as a volume that cannot be written does: the earlier report
// stays as it was, the host is told why, and nothing is claimed written.
struct BrokenRead {
    const char* name;
    int countDelta;
    bool failing;
    const char* reason;
};

class VolumeWorkersBrokenReadTest : public testing::TestWithParam<BrokenRead> {};

TEST_P(VolumeWorkersBrokenReadTest, FailsTheRunAndKeepsTheEarlierReport) {
    QRandomGenerator random(7 + quint32(GetParam().countDelta));
    for (int round = 0; round < 12; ++round) {
        Report report;
        do
            report = randomReport(random);
        while (report.rows->RecordCount() < 20);
        report.pages = Report::Pages::All;
        report.settings.AdvSettings = false;
        Report earlier = randomReport(random);
        earlier.fileName = report.fileName;
        earlier.writing = Report::Writing::Replace;
        const int rows = report.rows->RecordCount();
        // What is on disk when the run is undone: the earlier report, whole.
        const Outcome undone = runIn(report, earlier, 1, 0, true, 0);
        for (const int threads : {1, 16}) {
            SCOPED_TRACE(QStringLiteral("round %1, %2 threads, %3 rows")
                             .arg(round)
                             .arg(threads)
                             .arg(rows)
                             .toStdString());
            const int delta = GetParam().countDelta;
            const int failAt = GetParam().failing ? int(random.bounded(rows)) : -1;
            Report broken = report;
            broken.rows =
                streamed(report.rows, random.generate(), 1 << random.bounded(5), delta, failAt);
            broken.recordCount = rows + delta;
            const Outcome outcome = runIn(broken, earlier, threads, -1, false, 0);
            EXPECT_FALSE(outcome.succeeded);
            EXPECT_FALSE(outcome.cancelled);
            EXPECT_TRUE(outcome.volumeFiles.isEmpty());
            ASSERT_FALSE(outcome.events.isEmpty());
            EXPECT_TRUE(outcome.events.last().startsWith(u"failed "_s))
                << outcome.events.last().toStdString();
            EXPECT_TRUE(outcome.events.last().contains(QString::fromUtf8(GetParam().reason)))
                << outcome.events.last().toStdString();
            ASSERT_EQ(outcome.files, undone.files);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reads, VolumeWorkersBrokenReadTest,
    testing::Values(BrokenRead{"FailingAtARandomRow", 0, true, "disk I/O error"},
                    BrokenRead{"FewerRowsThanCounted", 3, false, "rows were read where"},
                    BrokenRead{"MoreRowsThanCounted", -2, false, "More rows were read"}),
    [](const testing::TestParamInfo<BrokenRead>& info) { return std::string(info.param.name); });

TEST(VolumeWorkersTest, CountsTheProcessorsItMayRunOn) {
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    EXPECT_EQ(VolumeWorkers::availableCores(), CPU_COUNT(&set));
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(VolumeWorkers::availableCores(), 1);
    sched_setaffinity(0, sizeof set, &set);
}

} // namespace
} // namespace CorvaneVorlan
