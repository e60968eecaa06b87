#include "shared/QuotedRecordFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace cv;

namespace {

// A record given in pieces is written as one: quotation marks around the pieces, then CR LF.
TEST(QuotedRecordFile, PiecesMakeOneRecordAfterTheOthers) {
    QTemporaryDir dir;
    const QString path = dir.filePath("volume.htm");
    {
        QuotedRecordFile file;
        ASSERT_TRUE(file.open(path));
        ASSERT_TRUE(file.append(u"Straße"));
        const QByteArrayView pieces[] = {"<A>", "", "x", "</A>"};
        ASSERT_TRUE(file.appendUtf8(pieces));
        ASSERT_TRUE(file.appendUtf8({}));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\"Stra\xc3\x9f"
                                         "e\"\r\n\"<A>x</A>\"\r\n\"\"\r\n"));
}

TEST(QuotedRecordFile, AFullDiskIsAFailureWithItsReason) {
    QuotedRecordFile file;
    ASSERT_TRUE(file.open("/dev/full"));
    const QByteArrayView piece = "text";
    EXPECT_FALSE(file.appendUtf8({&piece, 1}));
    EXPECT_EQ(file.errorString(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
}

} // namespace
