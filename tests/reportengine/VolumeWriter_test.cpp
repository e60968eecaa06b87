// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/VolumeWriter.h"

#include "FileContents.h"
#include "FileSizeLimit.h"
#include "NumberedRecords.h"
#include "QtPrinters.h"
#include "RecordingServices.h"
#include "reportengine/ReportJob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// A status handler that can cancel, or make every later write fail as on a full disk, once
// the run prepares a given volume; it runs `during` there too.
struct Handler : ReportJob::Progress {
    int cancelAt = 0;
    bool deleteOnCancel = false;
    int fullAt = 0;
    std::function<void(int volume)> during;
    std::optional<FileSizeLimit> full;
    QString failedWith;

    void report(ReportJob::Status& status) override {
        if (during)
            during(status.CurPage);
        if (status.CurPage == fullAt && !full)
            full.emplace(1);
        if (status.CurPage == cancelAt) {
            status.CancelReport = true;
            status.DeletePagesOnCancel = deleteOnCancel;
        }
    }
    void failed(const QString& reason, ReportJob::Status&) override { failedWith = reason; }
};

// Every entry of a folder, hidden ones too, with the bytes of each file.
using Files = QMap<QString, QByteArray>;

class VolumeWriterTest : public ::testing::Test {
protected:
    VolumeWriterTest() { QDir().mkpath(app()); }

    // Report `name` of `volumes` volumes of five records, titled with the number of the run so
    // that the bytes of every run differ.
    Report report(const QString& name, int volumes,
                  Report::Writing writing = Report::Writing::Replace) {
        const int records = volumes * 5;
        Report r;
        r.rows = numberedRecords({{"ID", adInteger, adFldUnspecified, 4}}, records,
                                 [](int i) -> QVariantList { return {i}; });
        r.recordCount = records;
        r.recordsPerPage = 5;
        r.fieldNames = {"ID"};
        r.title = QStringLiteral("Run %1").arg(++runs_);
        r.insertDate = false;
        r.tableColor = "WHITE";
        r.settings.ReportFontName = "Times New Roman";
        r.fileName = name;
        r.applicationPath = app() + "/";
        r.writing = writing;
        return r;
    }
    bool run(const Report& r, ReportJob::Progress& progress, int threads = 0) {
        ReportJob job(r, PlatformServices::current());
        job.setThreads(threads);
        const bool written = job.run(progress);
        volumes = job.volumeFiles();
        failure = job.failure();
        return written;
    }
    bool run(const Report& r) {
        Handler none;
        return run(r, none);
    }
    QString app() const { return dir.path() + "/app"; }
    QString reports() const { return app() + "/Reports"; }
    static Files files(const QString& folder) {
        Files all;
        for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                          QDir::System | QDir::NoDotAndDotDot))
            all[name] = readAll(folder + "/" + name);
        return all;
    }
    QStringList paths(const QStringList& names) const {
        QStringList result;
        for (const QString& name : names)
            result << reports() + "/" + name;
        return result;
    }

    QTemporaryDir dir;
    RecordingServices services;
    QStringList volumes;
    QString failure;

private:
    int runs_ = 0;
};

struct EarlierReport {
    const char* name;
    int volumes;
};

struct ReplacementRow {
    const char* name;
    QList<EarlierReport> earlier;
    QStringList removedBefore; // volumes of the earlier reports gone before the run (gaps)
    QStringList foreign;       // files of no report at volume names, holding "earlier"
    EarlierReport replacement;
    QStringList replaced; // the files of earlier reports that the replacement removes
    QStringList written;  // the replacement's volumes
};

class ReplacementTest : public VolumeWriterTest,
                        public ::testing::WithParamInterface<ReplacementRow> {};

// A replacement removes the earlier report's own volumes only, told by what each file's last
// section links to, never by its name alone; every other file stays byte for byte.
TEST_P(ReplacementTest, RemovesOnlyTheEarlierReportsOwnVolumes) {
    const ReplacementRow& row = GetParam();
    for (const EarlierReport& earlier : row.earlier)
        ASSERT_TRUE(run(report(earlier.name, earlier.volumes))) << failure.toStdString();
    for (const QString& name : row.removedBefore)
        ASSERT_TRUE(QFile::remove(reports() + "/" + name));
    for (const QString& name : row.foreign)
        writeFile(reports() + "/" + name, "\"earlier\"\r\n");
    const Files before = files(reports());

    ASSERT_TRUE(run(report(row.replacement.name, row.replacement.volumes)))
        << failure.toStdString();
    EXPECT_EQ(volumes, paths(row.written));
    Files expected = before;
    for (const QString& name : row.replaced + row.written)
        expected.remove(name);
    Files after = files(reports());
    for (const QString& name : row.written) {
        EXPECT_NE(after.value(name), before.value(name)) << name.toStdString();
        after.remove(name);
    }
    EXPECT_EQ(after.keys(), expected.keys());
    EXPECT_TRUE(after == expected) << "a file that is not the earlier report's was changed";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReplacementTest,
    ::testing::Values(
        ReplacementRow{"VolumesOfReportP1AreNotReportPs",
                       {{"p", 2}, {"p1", 3}},
                       {},
                       {},
                       {"p", 1},
                       {"p1.htm", "p2.htm"},
                       {"p.htm"}},
        ReplacementRow{"ReportP2020IsNotVolume2020OfP",
                       {{"p", 3}, {"p2020", 1}},
                       {},
                       {},
                       {"p", 2},
                       {"p3.htm"},
                       {"p1.htm", "p2.htm"}},
        ReplacementRow{"VolumesElevenToThirteenOfP",
                       {{"p", 13}},
                       {},
                       {},
                       {"p", 2},
                       {"p3.htm", "p4.htm", "p5.htm", "p6.htm", "p7.htm", "p8.htm", "p9.htm",
                        "p10.htm", "p11.htm", "p12.htm", "p13.htm"},
                       {"p1.htm", "p2.htm"}},
        ReplacementRow{"AnEarlierReportWithGaps",
                       {{"p", 5}},
                       {"p2.htm", "p4.htm"},
                       {},
                       {"p", 1},
                       {"p1.htm", "p3.htm", "p5.htm"},
                       {"p.htm"}},
        ReplacementRow{
            "OneVolumeByMany", {{"p", 1}}, {}, {}, {"p", 2}, {"p.htm"}, {"p1.htm", "p2.htm"}},
        // x1.htm is volume 1 of report x, not the one volume of report x1.
        ReplacementRow{
            "VolumeOneOfXIsNotReportX1", {{"x", 3}}, {}, {}, {"x1", 2}, {}, {"x11.htm", "x12.htm"}},
        ReplacementRow{"FilesOfNoReportStay",
                       {{"p", 2}},
                       {},
                       {"p7.htm", "p01.htm", "px.htm", "p3.asp", "p.html"},
                       {"p", 1},
                       {"p1.htm", "p2.htm"},
                       {"p.htm"}},
        ReplacementRow{"AspAndHtmReportsOfOneName",
                       {{"p.asp", 3}, {"p", 2}},
                       {},
                       {},
                       {"p.asp", 1},
                       {"p1.asp", "p2.asp", "p3.asp"},
                       {"p.asp"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct UndoRow {
    const char* name;
    Report::Writing writing;
    int fullAt;   // every write fails from this volume on
    int cancelAt; // cancelled with deletion at this volume
};

class UndoTest : public VolumeWriterTest, public ::testing::WithParamInterface<UndoRow> {};

// A run that fails (a full disk at volume 2) or is cancelled with deletion leaves the report
// that was there before byte for byte, with nothing of its own left (no volume, no hidden file),
// and claims no volume.
TEST_P(UndoTest, LeavesTheEarlierReportAsItWas) {
    const UndoRow& row = GetParam();
    ASSERT_TRUE(run(report("p", 3)));
    const Files before = files(reports());
    ASSERT_EQ(before.size(), 3);

    Handler handler;
    handler.fullAt = row.fullAt;
    handler.cancelAt = row.cancelAt;
    handler.deleteOnCancel = true;
    // A disk that fills at a status report fails a known volume only when the volumes are
    // written between the reports, by one thread: workers write a replacement's volumes ahead
    // (failures of theirs are pinned in VolumeWorkers_test).
    const bool written = run(report("p", 4, row.writing), handler, row.fullAt ? 1 : 0);
    handler.full.reset();
    EXPECT_EQ(written, row.fullAt == 0);
    if (row.fullAt) {
        EXPECT_TRUE(failure.contains(reports() + "/p2.htm\": File too large"))
            << failure.toStdString();
        EXPECT_EQ(handler.failedWith, failure);
    }
    EXPECT_TRUE(files(reports()) == before) << files(reports()).keys().join(' ').toStdString();
    EXPECT_TRUE(volumes.isEmpty());
    EXPECT_TRUE(services.links.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UndoTest,
    ::testing::Values(UndoRow{"FailedReplacement", Report::Writing::Replace, 2, 0},
                      UndoRow{"FailedAppend", Report::Writing::Append, 2, 0},
                      UndoRow{"ReplacementCancelledWithDeletion", Report::Writing::Replace, 0, 3},
                      UndoRow{"AppendCancelledWithDeletion", Report::Writing::Append, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A replacement cancelled without deletion replaces the earlier report with what it wrote; one
// cancelled before its first volume wrote nothing and leaves the earlier report.
TEST_F(VolumeWriterTest, ACancelWithoutDeletionKeepsWhatWasWritten) {
    ASSERT_TRUE(run(report("p", 4)));
    const Files before = files(reports());
    Handler atFirst;
    atFirst.cancelAt = 1;
    Report shown = report("p", 3);
    shown.showInBrowser = shown.print = true;
    EXPECT_TRUE(run(shown, atFirst));
    EXPECT_TRUE(files(reports()) == before);
    EXPECT_TRUE(volumes.isEmpty());
    EXPECT_TRUE(services.links.isEmpty()) << "nothing written, nothing shown";
    EXPECT_TRUE(services.prints.isEmpty());

    Handler atThird;
    atThird.cancelAt = 3;
    EXPECT_TRUE(run(report("p", 3), atThird));
    EXPECT_EQ(files(reports()).keys(), QStringList({"p1.htm", "p2.htm"}));
    EXPECT_NE(readAll(reports() + "/p1.htm"), before["p1.htm"]);
    EXPECT_EQ(volumes, paths({"p1.htm", "p2.htm"}));
}

// The volumes are renamed into place one by one, each exchanged with the earlier file of its
// name: when one cannot be (a folder came under its name after it was written), those before it
// are exchanged back, and the earlier report is as it was.
TEST_F(VolumeWriterTest, AReplacementThatCannotBePutInPlaceIsTakenBack) {
    ASSERT_TRUE(run(report("p", 3)));
    ASSERT_TRUE(QFile::remove(reports() + "/p2.htm"));
    const Files before = files(reports());
    Handler handler;
    handler.during = [&](int volume) {
        if (volume == 3)
            QDir().mkdir(reports() + "/p2.htm");
    };
    EXPECT_FALSE(run(report("p", 3), handler));
    EXPECT_EQ(failure, "Cannot replace \"" + reports() + "/p2.htm\": Is a directory");
    Files after = files(reports());
    EXPECT_TRUE(QFileInfo(reports() + "/p2.htm").isDir());
    after.remove("p2.htm");
    EXPECT_EQ(after.keys(), before.keys());
    EXPECT_TRUE(after == before);
    EXPECT_TRUE(volumes.isEmpty());
}

// Another run of the name (here this test, from a file description of its own, as another
// process has one) holds the report's lock: the run fails at once and touches nothing.
TEST_F(VolumeWriterTest, ARunOfANameAnotherRunIsWritingFails) {
    for (const Report::Writing writing : {Report::Writing::Replace, Report::Writing::Append}) {
        ASSERT_TRUE(run(report("p", 2)));
        const int held = ::open(QFile::encodeName(reports() + "/.p.htm.lock").constData(),
                                O_RDONLY | O_CREAT, 0644);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        const Files before = files(reports());
        EXPECT_FALSE(run(report("p", 3, writing)));
        EXPECT_EQ(failure, "Another run is writing the report \"" + reports() +
                               "/p.htm\"; try again when it has ended");
        EXPECT_TRUE(files(reports()) == before);
        EXPECT_TRUE(volumes.isEmpty());
        ::close(held);
        // Free again, the name is written, and the lock file goes with the run.
        ASSERT_TRUE(run(report("p", 1, writing))) << failure.toStdString();
        EXPECT_FALSE(files(reports()).contains(".p.htm.lock"));
        QDir(reports()).removeRecursively();
    }
}

// The folder is opened once: a Reports folder swapped for a link during the run changes
// nothing, the remaining volumes go where the first went.
TEST_F(VolumeWriterTest, AFolderSwappedDuringTheRunChangesNothing) {
    const QString elsewhere = dir.path() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    Handler handler;
    handler.during = [&](int volume) {
        if (volume == 2 && !QFileInfo(reports()).isSymLink()) {
            ASSERT_TRUE(QDir().rename(reports(), app() + "/moved"));
            ASSERT_TRUE(QFile::link(elsewhere, reports()));
        }
    };
    for (const Report::Writing writing : {Report::Writing::Append, Report::Writing::Replace}) {
        QFile::remove(reports());
        QDir(app() + "/moved").removeRecursively();
        ASSERT_TRUE(run(report("p", 3, writing), handler)) << failure.toStdString();
        EXPECT_EQ(files(app() + "/moved").keys(), QStringList({"p1.htm", "p2.htm", "p3.htm"}));
        EXPECT_TRUE(files(elsewhere).isEmpty());
    }
}

struct LinkRow {
    const char* name;
    uid_t owner; // 0: root's (the tests run as root), else another user's
    bool followed;
};

class LinkedFolderTest : public VolumeWriterTest, public ::testing::WithParamInterface<LinkRow> {};

// A Reports folder that is a symbolic link is followed only when the link is the user's own
// (or root's): a link another user made could send the report, and its replacement's
// removals, into any folder.
TEST_P(LinkedFolderTest, ALinkedReportsFolderIsFollowedOnlyWhenItIsTheUsers) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user needs root to be made";
    const QString target = dir.path() + "/target";
    ASSERT_TRUE(QDir().mkpath(target));
    writeFile(target + "/p1.htm", "\"kept\"\r\n");
    ASSERT_TRUE(QDir().mkpath(app()));
    ASSERT_TRUE(QFile::link(target, reports()));
    ASSERT_EQ(::lchown(QFile::encodeName(reports()).constData(), GetParam().owner, uid_t(-1)), 0);

    const bool written = run(report("p", 2));
    EXPECT_EQ(written, GetParam().followed);
    if (GetParam().followed) {
        EXPECT_EQ(files(target).keys(), QStringList({"p1.htm", "p2.htm"}));
    } else {
        EXPECT_EQ(failure, "The Reports folder \"" + reports() +
                               "\" is a symbolic link of another user; it is not followed");
        EXPECT_TRUE(files(target) == Files({{"p1.htm", "\"kept\"\r\n"}}));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LinkedFolderTest,
                         ::testing::Values(LinkRow{"TheUsersOwn", 0, true},
                                           LinkRow{"AnotherUsers", 4242, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace CorvaneVorlan
