// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "filedialog/FileList.h"
#include "filedialog/FileTypeFilters.h"
#include "filedialog/FolderList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// Fills a temporary folder with names that differ in case, extension, blanks and visibility, and
// checks how FileList and FolderList present it. listed() builds a new FileList for each call and
// gives it the pattern text that FileTypeFilters returns, so pattern text and matching are tested
// together. The folder test walks the same tree through FolderList, whose entries hold the
// ancestors, the current folder and its subfolders in one list.
class FileListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Six of these seven names are visible; the refresh test counts on that number.
        for (const char* name :
             {"b.JPG", "a.jpg", "notes.txt", "README", ".hidden.jpg", "c.Tiff", "x. bat"})
            touch(name);
        ASSERT_TRUE(QDir(dir.path()).mkpath("Sub/deeper"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("alpha"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(".git"));
    }
    void touch(const QString& name) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList listed(int fileType) {
        FileList list;
        list.setPath(dir.path());
        list.setPattern(FileTypeFilters::FileTypePatterns(fileType));
        return list.entries();
    }

    QTemporaryDir dir;
};

TEST_F(FileListTest, PatternsMatchWithoutRegardToCaseAndStarDotStarMatchesEveryName) {
    EXPECT_EQ(listed(0), QStringList({"a.jpg", "b.JPG", "c.Tiff", "notes.txt", "README", "x. bat"}))
        << "all visible files by name without regard to case, a name without a point too";
    EXPECT_EQ(listed(2), QStringList({"a.jpg", "b.JPG", "c.Tiff"}));
    EXPECT_EQ(listed(3), QStringList({"x. bat"})) << "\"*. bat\" keeps its blank";
    EXPECT_EQ(listed(-1), listed(0));
}

TEST_F(FileListTest, RefreshSeesNewFilesAndClearsTheSelection) {
    FileList list;
    list.setPath(dir.path());
    list.ListIndex = 2;
    touch("d.txt");
    // Setting the same path does not read the folder again, so the count stays at 6 with d.txt
    // already on disk; Refresh brings it to 7.
    EXPECT_FALSE(list.setPath(dir.path())) << "the same folder is no change";
    EXPECT_EQ(list.ListCount(), 6);
    list.Refresh();
    EXPECT_EQ(list.ListCount(), 7);
    EXPECT_EQ(list.ListIndex, -1);
}

TEST_F(FileListTest, FolderListShowsAncestorsThenVisibleSubfolders) {
    FolderList folders;
    ASSERT_TRUE(folders.setPath(dir.filePath("Sub") + "/"));
    EXPECT_EQ(folders.Path(), QDir::cleanPath(dir.filePath("Sub")));
    const QList<FolderList::Entry>& entries = folders.entries();
    // At least the root, "Sub" and "deeper"; the checks on first and last entry need a filled
    // list.
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries.first().path, "/");
    EXPECT_EQ(entries[folders.currentIndex()].name, "Sub");
    EXPECT_TRUE(entries[folders.currentIndex()].open);
    EXPECT_EQ(entries.last().name, "deeper");
    EXPECT_FALSE(entries.last().open);
    EXPECT_EQ(entries.last().depth, entries[folders.currentIndex()].depth + 1);

    ASSERT_TRUE(folders.setPath(dir.path()));
    QStringList children;
    // Ancestors stand before the current entry, so what follows it are its subfolders.
    for (int i = folders.currentIndex() + 1; i < folders.entries().size(); ++i)
        children << folders.entries()[i].name;
    // "alpha" comes before "Sub" because case is ignored; by character code the capital S would
    // come first.
    EXPECT_EQ(children, QStringList({"alpha", "Sub"})) << "hidden folders are left out";

    // A missing folder and a plain file are both refused, and the folder set before stays in
    // effect.
    EXPECT_FALSE(folders.setPath(dir.filePath("missing")));
    EXPECT_FALSE(folders.setPath(dir.filePath("a.jpg")));
    EXPECT_EQ(folders.Path(), QDir::cleanPath(dir.path()));
}

} // namespace
} // namespace CorvaneVorlan
