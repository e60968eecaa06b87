// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Where the demo works: its own folder when it may write there, else a per-user copy of the
// sample files, as for a package installed read-only.
#include "DemoWorkFolder.h"
#include "FileContents.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// A program folder as an installation leaves it, with a report an earlier run wrote, in a
// temporary folder anyone may write in (the child of runUnprivileged makes its user folder
// there).
class DemoWorkFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile::setPermissions(dir.path(), QFile::Permissions(0x7777));
        QDir(dir.path()).mkpath("program/Pictures/Picname1");
        QDir(dir.path()).mkpath("program/Reports");
        for (const char* file :
             {"CvVorlanDemo", "CvVorlanDemo.db", "CvVorlanDemo.ini", "Readme.txt",
              "Pictures/Cv.gif", "Pictures/Picname1/a.jpg", "Reports/r1.htm"})
            writeFile(program + '/' + file, file);
    }

    // Runs demoWorkFolder as an unprivileged user: 0 when it chose `user`, 1 when `program`.
    int chosen(const QString& user, bool programReadOnly) {
        if (programReadOnly)
            QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                               QFile::ExeOther);
        else
            QFile::setPermissions(program, QFile::Permissions(0x7777));
        return runUnprivileged([&] {
            const QString folder = demoWorkFolder(program, user);
            return folder == user ? 0 : folder == program ? 1 : 2;
        });
    }

    QTemporaryDir dir;
    const QString program = dir.path() + "/program";
    const QString user = dir.path() + "/user";
};

TEST_F(DemoWorkFolderTest, AWritableProgramFolderIsUsedAsItIs) {
    EXPECT_EQ(chosen(user, false), 1);
    EXPECT_FALSE(QFileInfo::exists(user));
}

// Each user gets the sample files, never the program or the reports of someone else, and keeps
// what is already there.
TEST_F(DemoWorkFolderTest, AReadOnlyProgramFolderGivesTheUserACopyOfTheSample) {
    QDir().mkpath(user);
    QFile::setPermissions(user, QFile::Permissions(0x7777));
    writeFile(user + "/CvVorlanDemo.ini", "edited");
    EXPECT_EQ(chosen(user, true), 0);
    for (const char* file :
         {"CvVorlanDemo.db", "Readme.txt", "Pictures/Cv.gif", "Pictures/Picname1/a.jpg"})
        EXPECT_EQ(readAll(user + '/' + file), file) << file;
    EXPECT_EQ(readAll(user + "/CvVorlanDemo.ini"), "edited");
    EXPECT_FALSE(QFileInfo::exists(user + "/CvVorlanDemo"));
    EXPECT_FALSE(QFileInfo::exists(user + "/Reports"));
}

TEST_F(DemoWorkFolderTest, WithoutAUserFolderTheProgramFolderIsUsed) {
    writeFile(dir.path() + "/file", "a file where the folder would go");
    EXPECT_EQ(chosen(dir.path() + "/file/CvVorlanDemo", true), 1);
    EXPECT_EQ(chosen(QString(), true), 1);
}

// The sample files beside the program (the build tree), or where an installation puts them
// (bin/CvVorlanDemo, share/CvVorlanDemo), or neither.
TEST(DemoSampleFolderTest, BesideTheProgramElseInTheInstalledFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    QDir(root).mkpath("build/demo");
    QDir(root).mkpath("usr/bin");
    QDir(root).mkpath("usr/share/CvVorlanDemo");
    QDir(root).mkpath("bare/bin");
    writeFile(root + "/build/demo/CvVorlanDemo.ini", "");
    writeFile(root + "/usr/share/CvVorlanDemo/CvVorlanDemo.ini", "");
    const struct {
        const char* name;
        QString program;
        QString expected;
    } rows[] = {{"build tree", root + "/build/demo", root + "/build/demo"},
                {"installed", root + "/usr/bin", root + "/usr/share/CvVorlanDemo"},
                {"neither", root + "/bare/bin", root + "/bare/bin"}};
    for (const auto& row : rows)
        EXPECT_EQ(demoSampleFolder(row.program, "../share/CvVorlanDemo"), row.expected) << row.name;
}

} // namespace
} // namespace CorvaneVorlan
