// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/MessageLog.h"

#include "FakeTextControl.h"
#include "FileContents.h"
#include "FileSizeLimit.h"
#include "ScopedLocale.h"
#include "Unprivileged.h"
#include "shared/ControlThreadState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace CorvaneVorlan;
using CorvaneVorlan::test::FakeTextControl;

namespace {

// Opened for reading and writing because the time can only be set on an open file, and opening for
// writing alone would empty it. A failed assertion leaves only this helper, and the calling test
// runs on.
void setModified(const QString& path, const QDateTime& when) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// The records of a log file: each a quoted HTML document ended by CR LF.
QList<QByteArray> recordsOf(const QByteArray& log) {
    QList<QByteArray> records;
    qsizetype start = 0;
    // The 10 is the length of the terminator: 7 for the closing tag, 1 for the quote, 2 for CR LF.
    // Bytes ahead of the first terminator count as part of the first record, and a tail without a
    // terminator is dropped, so callers cut off filler with `mid` when they need the new records
    // alone.
    for (qsizetype end; (end = log.indexOf("</HTML>\"\r\n", start)) >= 0; start = end + 10)
        records << log.mid(start, end + 10 - start);
    return records;
}

// Each test gets a new fixture and so an empty folder of its own, but the company name is set in
// state belonging to the thread, which outlives a single test.
class MessageLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ControlThreadState::forThread().DeveloperCompanyName = QStringLiteral("Acme Ltd");
    }

    // The trailing slash matters, as the folder names are appended directly.
    QString appPath() const { return dir.path() + u'/'; }
    QString logFolder() const { return appPath() + QStringLiteral("Reports/Log"); }
    QString logFile() const { return logFolder() + QStringLiteral("/CvMessages.htm"); }
    // The date in this name is the one `oldLog` gives the log, so the two must change together.
    QString archive() const { return logFolder() + QStringLiteral("/CvMessages_Of_3_7_2009.htm"); }

    // An existing log of `size` bytes last modified on 7 March 2009.
    QByteArray oldLog(qsizetype size) {
        // May be called again within a test: it then overwrites the log that the previous round
        // left. The filler holds no record terminator and so never counts as a record.
        QDir().mkpath(logFolder());
        const QByteArray content(size, 'x');
        writeFile(logFile(), content);
        // Has to come after the write, which would set the time to now.
        setModified(logFile(), QDateTime(QDate(2009, 3, 7), QTime(10, 0)));
        return content;
    }

    QTemporaryDir dir;
};

TEST_F(MessageLogTest, FirstCallMakesBothFoldersAndWritesOneRecord) {
    MessageLog::LogMessage(appPath(), QStringLiteral("a b"), nullptr);

    const QList<QByteArray> records = recordsOf(readAll(logFile()));
    ASSERT_EQ(records.size(), 1);
    // Catches bytes after the record, which `recordsOf` would drop. Bytes before it would be
    // caught by the pattern's anchor.
    EXPECT_EQ(records[0].size(), readAll(logFile()).size()) << "nothing outside the record";
    static const QRegularExpression shape(
        QStringLiteral("^\"<HTML><HEAD><META CHARSET=\"utf-8\"><TITLE>Acme Ltd : Appended CvVorlan "
                       "Message Log </TITLE></HEAD><BODY>"
                       "<H2> At .+ </H2><P> a&nbsp;b </P></BODY></HTML>\"\r\n$"));
    EXPECT_TRUE(shape.match(QString::fromUtf8(records[0])).hasMatch()) << records[0].data();
}

// The general date-and-time form has a four-digit year, although the locale's short date form
// has two ("dd.MM.yy"), and the time its seconds.
TEST_F(MessageLogTest, EntryShowsTheGeneralDateAndTimeAndConvertsTheMessage) {
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    const QDateTime when(QDate(2009, 3, 7), QTime(13, 5, 9));
    // CR LF is taken as one break and gives an empty paragraph, while the lone CR gives a line
    // break tag. The result lacks the outer quotes and the final CR LF that a record has in the
    // file.
    EXPECT_EQ(MessageLog::entryText(QStringLiteral("Co"), when,
                                    QStringLiteral("He said \"hi\"\r\nbye\r<b>"))
                  .toStdString(),
              "<HTML><HEAD><META CHARSET=\"utf-8\"><TITLE>Co : Appended CvVorlan Message Log "
              "</TITLE></HEAD>"
              "<BODY><H2> At 07.03.2009 13:05:09 </H2><P> "
              "He&nbsp;said&nbsp;\"hi\"<p></p>bye<br><b> </P></BODY></HTML>");
}

// Month comes before day. The second date shows that two-digit parts are kept whole.
TEST(MessageLog, ArchiveNamesHaveNoLeadingZeros) {
    EXPECT_EQ(MessageLog::archiveName(QDate(2009, 3, 7)), "CvMessages_Of_3_7_2009.htm");
    EXPECT_EQ(MessageLog::archiveName(QDate(2010, 12, 25)), "CvMessages_Of_12_25_2010.htm");
}

// Together with the next test this fixes the limit as strictly greater than `RollOverSize`.
TEST_F(MessageLogTest, ALogOfExactlyTheThresholdIsKept) {
    const QByteArray old = oldLog(MessageLog::RollOverSize);
    MessageLog::LogMessage(appPath(), QStringLiteral("next"), nullptr);

    const QByteArray log = readAll(logFile());
    EXPECT_TRUE(log.startsWith(old));
    EXPECT_EQ(recordsOf(log.mid(old.size())).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(archive()));
}

// The archive is looked for under the 2009 date, so naming it after the day of the roll-over would
// fail here.
TEST_F(MessageLogTest, ALogOneByteLongerIsArchivedUnderItsOwnDate) {
    const QByteArray old = oldLog(MessageLog::RollOverSize + 1);
    MessageLog::LogMessage(appPath(), QStringLiteral("next"), nullptr);

    EXPECT_EQ(readAll(archive()), old);
    const QByteArray log = readAll(logFile());
    ASSERT_EQ(recordsOf(log).size(), 1);
    EXPECT_TRUE(log.contains("<P> next </P>"));
}

// The archive is the log under another name: who may read it stays as it was.
TEST_F(MessageLogTest, TheArchiveKeepsTheLogsMode) {
    for (const mode_t mode : {mode_t(0644), mode_t(0640), mode_t(0666)}) {
        oldLog(MessageLog::RollOverSize + 1);
        // Set explicitly after the write because the process's umask would limit the mode of a new
        // file. Under a umask of 022, for instance, an archive simply created anew could not come
        // out as 0666.
        ASSERT_EQ(::chmod(QFile::encodeName(logFile()).constData(), mode), 0);
        MessageLog::LogMessage(appPath(), QStringLiteral("next"), nullptr);
        struct stat archived {};
        ASSERT_EQ(::stat(QFile::encodeName(archive()).constData(), &archived), 0);
        // The mask removes the file type bits, which `stat` returns in the same field.
        EXPECT_EQ(archived.st_mode & 07777, mode) << std::oct << mode;
    }
}

TEST_F(MessageLogTest, ASecondRollOverOnTheSameDateReplacesTheArchive) {
    oldLog(MessageLog::RollOverSize + 1);
    MessageLog::LogMessage(appPath(), QStringLiteral("first"), nullptr);
    // One byte longer than the first log, since the filler is otherwise identical and the
    // comparison could not tell the two archives apart.
    const QByteArray second = oldLog(MessageLog::RollOverSize + 2);
    MessageLog::LogMessage(appPath(), QStringLiteral("second"), nullptr);

    EXPECT_EQ(readAll(archive()), second);
}

TEST_F(MessageLogTest, WhenTheArchiveCannotBeWrittenTheLogIsKeptAndAppendedTo) {
    const QByteArray old = oldLog(MessageLog::RollOverSize + 1);
    // The log is still over the threshold afterwards: a failed archive must lead to a longer log,
    // not to an emptied one.
    ASSERT_TRUE(QDir().mkdir(archive())) << "a folder in the archive's place blocks the copy";
    MessageLog::LogMessage(appPath(), QStringLiteral("kept"), nullptr);

    const QByteArray log = readAll(logFile());
    EXPECT_TRUE(log.startsWith(old)) << "the old entries survive";
    EXPECT_TRUE(log.endsWith("<P> kept </P></BODY></HTML>\"\r\n"));
}

// A roll-over whose copy fails half-way (here: a file-size limit, as a full disk would) keeps
// the earlier archive of the day and the log as they were.
TEST_F(MessageLogTest, ARollOverThatFailsHalfWayLosesNothing) {
    const QByteArray earlier = "\"the earlier archive of the day\"\r\n";
    QDir().mkpath(logFolder());
    writeFile(archive(), earlier);
    const QByteArray old = oldLog(MessageLog::RollOverSize + 1);
    {
        // Half the threshold is too little for the copy, which is longer than the threshold. The
        // limit ends with this block, before the results are read.
        const FileSizeLimit limit(MessageLog::RollOverSize / 2);
        MessageLog::LogMessage(appPath(), QStringLiteral("during"), nullptr);
    }

    EXPECT_EQ(readAll(archive()), earlier);
    // Only the old bytes are required. The log is itself past the limit while the message is
    // written, so the new entry may be missing.
    EXPECT_TRUE(readAll(logFile()).startsWith(old));
    EXPECT_EQ(QDir(logFolder()).entryList(QDir::Files).size(), 2) << "no temporary copy is left";
}

// Two processes logging at once across a roll-over: every entry is in the log or the archive.
TEST_F(MessageLogTest, TwoProcessesLoggingAcrossARollOverLoseNoEntry) {
    // The fixed part of a record is over 130 bytes, so the 3000 records of both writers come to
    // more than 390,000 bytes and use up the 200,000 left under the threshold while both are
    // logging. A second roll-over on the same date would replace the archive, so what follows the
    // first must stay below the threshold.
    oldLog(MessageLog::RollOverSize - 200000);
    // Replaces the 2009 date from `oldLog`, as the archive's name is worked out below from the
    // log's current date.
    setModified(logFile(), QDateTime::currentDateTime());
    constexpr int each = 1500;
    QProcess first, second;
    // Both are started before either is waited for, so that their writes overlap.
    first.start(LOG_WRITER, {appPath(), QString::number(each), "first"});
    second.start(LOG_WRITER, {appPath(), QString::number(each), "second"});
    ASSERT_TRUE(first.waitForFinished(120000) && second.waitForFinished(120000));
    ASSERT_EQ(first.exitCode(), 0);
    ASSERT_EQ(second.exitCode(), 0);

    const QString archived =
        logFolder() + u'/' + MessageLog::archiveName(QFileInfo(logFile()).lastModified().date());
    const QByteArray all = readAll(archived) + readAll(logFile());
    EXPECT_TRUE(QFileInfo::exists(archived)) << "one roll-over happened";
    // Counted over both files together, because which entries land in the archive depends on
    // timing. An exact count also catches entries written twice.
    EXPECT_EQ(all.count("<P> first&nbsp;"), each);
    EXPECT_EQ(all.count("<P> second&nbsp;"), each);
}

TEST_F(MessageLogTest, AReadOnlyLogIsMadeWritableAndAppendedTo) {
    oldLog(10);
    QFile::setPermissions(logFile(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    MessageLog::LogMessage(appPath(), QStringLiteral("m"), nullptr);

    // Checked separately because root can append to a read-only file, so the new record alone
    // would not prove that the mode was changed.
    EXPECT_TRUE(QFile::permissions(logFile()) & QFileDevice::WriteOwner);
    EXPECT_EQ(recordsOf(readAll(logFile()).mid(10)).size(), 1);
}

TEST_F(MessageLogTest, AReadOnlyReportsFolderLeavesNoLogButTheTextBoxIsUpdated) {
    // A temporary folder is open to its owner only. Without these bits a different user could not
    // even reach Reports, and the test would fail for another reason than the missing write
    // permission.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther |
                                          QFileDevice::ReadOther);
    ASSERT_TRUE(QDir().mkdir(appPath() + QStringLiteral("Reports")));
    QFile::setPermissions(appPath() + QStringLiteral("Reports"),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                              QFileDevice::ExeOther);

    // The box is made and examined inside the callback, and only a number comes out: 0 when the
    // text is right.
    const int result = runUnprivileged([&] {
        auto box = std::make_shared<FakeTextControl>();
        MessageLog::LogMessage(appPath(), QStringLiteral("still shown"), box);
        return box->text == QStringLiteral("\r\nstill shown") ? 0 : 1;
    });

    EXPECT_EQ(result, 0);
    EXPECT_FALSE(QFileInfo::exists(logFolder()));
}

TEST_F(MessageLogTest, AnUnreachableLogFolderLeavesNoLogButTheTextBoxIsUpdated) {
    // A plain file in the folder's place stops the folder from being made whatever the user's
    // rights, root included.
    writeFile(appPath() + QStringLiteral("Reports"), "a file where the folder should be");
    auto box = std::make_shared<FakeTextControl>();
    MessageLog::LogMessage(appPath(), QStringLiteral("shown"), box);

    EXPECT_EQ(box->text, "\r\nshown");
    EXPECT_EQ(readAll(appPath() + QStringLiteral("Reports")), "a file where the folder should be");
}

TEST_F(MessageLogTest, ALockedDisabledVisibleBoxGetsTheLineAtTheEndAndIsRestored) {
    auto box = std::make_shared<FakeTextControl>();
    box->text = QStringLiteral("old text");
    // Selects "ld " in the middle of the text, which would be overwritten if the caret were not
    // moved to position 8 first. The number 42 shows that a message need not be a string.
    box->selStart = 1;
    box->selLength = 3;
    box->locked = true;
    box->enabled = false;
    MessageLog::LogMessage(appPath(), 42, box);

    EXPECT_EQ(box->text, "old text\r\n42");
    EXPECT_TRUE(box->locked);
    EXPECT_FALSE(box->enabled);
    EXPECT_TRUE(box->focused);
    // Both flags are read before either is changed, as the old values are needed for the last two
    // puts.
    EXPECT_EQ(box->accesses.join(", "),
              "get Locked, get Enabled, put Locked, put Enabled, get Visible, call SetFocus, "
              "get Text, put SelStart, put SelText, put Locked, put Enabled")
        << "the line goes in while the box is unlocked, after the caret moved to the end";
}

TEST_F(MessageLogTest, AnInvisibleBoxHasItsSelectionReplacedAndKeepsTheFocusAway) {
    auto box = std::make_shared<FakeTextControl>();
    box->text = QStringLiteral("one two three");
    box->selStart = 4;
    box->selLength = 3;
    box->visible = false;
    MessageLog::LogMessage(appPath(), QStringLiteral("msg"), box);

    // With no focus call and no move to the end, the line replaces "two", the three characters
    // from position 4.
    EXPECT_EQ(box->text, "one \r\nmsg three");
    EXPECT_FALSE(box->focused);
}

TEST_F(MessageLogTest, MembersTheBoxLacksAreSkipped) {
    auto box = std::make_shared<FakeTextControl>();
    box->text = QStringLiteral("x");
    // A missing member must skip only its own step. The caret starts at 0, so "x" staying in front
    // shows that the move to the end still happened without SetFocus, and Enabled is still put
    // back without Locked.
    box->lacking = {QStringLiteral("Locked"), QStringLiteral("SetFocus")};
    box->enabled = false;
    MessageLog::LogMessage(appPath(), QStringLiteral("y"), box);

    EXPECT_EQ(box->text, "x\r\ny");
    EXPECT_FALSE(box->enabled);
    EXPECT_EQ(recordsOf(readAll(logFile())).size(), 1);
}

} // namespace
