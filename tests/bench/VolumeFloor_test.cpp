// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The minimal writer beside which the report benchmarks run: each way of writing gives files of
// the reference folder's sizes, and a write that fails says why.
struct ModeRow {
    const char* name;
    const char* mode; // empty: the default, without --mode
};

class VolumeFloor : public ::testing::TestWithParam<ModeRow> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ref")));
        for (qint64 size : sizes) {
            QFile file(dir.filePath(QStringLiteral("ref/p%1.htm").arg(size)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(file.write(QByteArray(size, 'r')) == size);
        }
    }

    // Runs the writer on three threads; its exit code, with its error output in `errors`.
    int run(QString& errors) {
        QStringList args;
        if (*GetParam().mode)
            args << QStringLiteral("--mode") << QString::fromLatin1(GetParam().mode);
        args << dir.filePath(QStringLiteral("ref")) << dir.filePath(QStringLiteral("out"))
             << QStringLiteral("3");
        QProcess writer;
        writer.start(QStringLiteral(CV_VOLUME_FLOOR), args);
        writer.waitForFinished(60000);
        errors = QString::fromLocal8Bit(writer.readAllStandardError());
        return writer.exitStatus() == QProcess::NormalExit ? writer.exitCode() : -1;
    }

    std::vector<qint64> written() const {
        std::vector<qint64> found;
        for (const QFileInfo& file :
             QDir(dir.filePath(QStringLiteral("out"))).entryInfoList(QDir::Files))
            found.push_back(file.size());
        std::sort(found.begin(), found.end());
        return found;
    }

    QTemporaryDir dir;
    // Empty, under a page, whole pages, a page and a byte, volumes of a report.
    const std::vector<qint64> sizes{0, 1, 4095, 4096, 4097, 300'001, 344'064};
};

TEST_P(VolumeFloor, WritesFilesOfTheReferenceSizes) {
    QString errors;
    ASSERT_EQ(run(errors), 0) << errors.toStdString();
    EXPECT_EQ(written(), sizes);
}

// A file may grow to 49 pages (a whole number, which a direct write needs): the kernel writes that
// much of the larger ones and refuses the rest with EFBIG. The writer must report that reason,
// not the "Success" of a stale errno.
TEST_P(VolumeFloor, NamesTheReasonOfAFailedWrite) {
    QString errors;
    int code = 0;
    {
        const FileSizeLimit limit(49 * 4096);
        code = run(errors);
    }
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("File too large"))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("Success"))) << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, VolumeFloor,
                         ::testing::Values(ModeRow{"Write", ""}, ModeRow{"Copy", "copy"},
                                           ModeRow{"Writev", "writev"}, ModeRow{"Direct", "direct"},
                                           ModeRow{"Fallocate", "fallocate"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
