// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "shared/QuotedRecordFile.h"

#include "FileContents.h"
#include "FileSizeLimit.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace CorvaneVorlan;

namespace {

// A text becomes a record: quotation marks around it, then CR LF; records made already are
// appended as they stand.
TEST(QuotedRecordFile, RecordsFollowOneAnother) {
    QTemporaryDir dir;
    const QString path = dir.filePath("volume.htm");
    {
        QuotedRecordFile file;
        ASSERT_TRUE(file.open(path));
        ASSERT_TRUE(file.append(u"Straße"));
        ASSERT_TRUE(file.appendRecords("\"<A>x</A>\"\r\n\"\"\r\n"));
        ASSERT_TRUE(file.appendRecords({}));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\"Stra\xc3\x9f"
                                         "e\"\r\n\"<A>x</A>\"\r\n\"\"\r\n"));
}

// A record that does not fit (here past a file-size limit, as on a full disk) fails with the
// reason and leaves nothing of itself: a reader never sees a record cut off.
TEST(QuotedRecordFile, ARecordIsWrittenWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath("volume.htm");
    QuotedRecordFile file;
    ASSERT_TRUE(file.open(path));
    ASSERT_TRUE(file.append(u"first"));
    {
        const FileSizeLimit limit(100);
        EXPECT_FALSE(file.append(QString(200, u'x')));
        EXPECT_EQ(file.errorString(), QString::fromLocal8Bit(std::strerror(EFBIG)));
        EXPECT_EQ(QFileInfo(path).size(), 9) << "the cut record is taken back";
        EXPECT_TRUE(file.append(u"fits")) << "a later record that fits is written";
    }
    file.close();
    EXPECT_EQ(readAll(path), QByteArray("\"first\"\r\n\"fits\"\r\n"));
}

// Only a regular file is opened, and never by waiting: not a FIFO (read or not), a device or
// a folder.
TEST(QuotedRecordFile, OnlyARegularFileIsOpened) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.htm");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    QuotedRecordFile file;
    {
        // With a reader the FIFO opens at once, so this fails rather than hangs if let through.
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        const bool opened = file.open(fifo);
        ::close(reader);
        ASSERT_FALSE(opened);
        EXPECT_EQ(file.errorString(), "it is not a regular file");
    }
    for (const QString& path : {fifo, QStringLiteral("/dev/null"), dir.path()}) {
        EXPECT_FALSE(file.open(path)) << path.toStdString();
        EXPECT_FALSE(file.errorString().isEmpty()) << path.toStdString();
    }
}

} // namespace
