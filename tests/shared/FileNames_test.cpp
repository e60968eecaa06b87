// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "shared/FileNames.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

// ---- justFileName and FileFolder: text only -------------------------------------------------

struct SplitRow {
    // Names the case in the test list and, through PrintTo, in failure messages.
    const char* name;
    QString path;
    QString justName;
    QString folder;
};

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// SplitRow. Without it a failure would print the row as raw bytes.
void PrintTo(const SplitRow& row, std::ostream* os) {
    *os << row.name;
}

class FileNameSplit : public ::testing::TestWithParam<SplitRow> {};

// The folder keeps its case and its closing separator. The name comes back in upper case once a
// folder or drive has been cut off, but a bare "Report.htm" is returned as it is.
TEST_P(FileNameSplit, NameAndFolder) {
    const SplitRow& row = GetParam();
    EXPECT_EQ(FileNames::justFileName(row.path), row.justName);
    EXPECT_EQ(FileNames::FileFolder(row.path), row.folder);
}

// Windows-style texts give the Windows results unchanged.
INSTANTIATE_TEST_SUITE_P(
    Windows, FileNameSplit,
    ::testing::Values(SplitRow{"DriveFolderFile", "C:\\Docs\\Report.htm", "REPORT.HTM",
                               "C:\\Docs\\"},
                      SplitRow{"BareName", "Report.htm", "Report.htm", ""},
                      SplitRow{"DriveRelative", "C:Report.htm", "REPORT.HTM", "C:"},
                      SplitRow{"TrailingSeparator", "C:\\Docs\\", "", "C:\\Docs\\"},
                      SplitRow{"ColonInsideFolder", "D:\\A:B\\c.txt", "C.TXT", "D:\\A:B\\"},
                      SplitRow{"Empty", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Both separators count, and the last one of either kind ends the folder. "C:/Docs\sub/Report.htm"
// is cut after "sub/" and "/srv/app\Report.htm" after the backslash. A colon inside a folder name
// does not cut.
INSTANTIATE_TEST_SUITE_P(
    Posix, FileNameSplit,
    ::testing::Values(
        SplitRow{"FolderFile", "/srv/app/Report.htm", "REPORT.HTM", "/srv/app/"},
        SplitRow{"TrailingSeparator", "/srv/app/", "", "/srv/app/"},
        SplitRow{"ColonInsideFolder", "/srv/a:b/c.txt", "C.TXT", "/srv/a:b/"},
        SplitRow{"Root", "/", "", "/"}, SplitRow{"RootFile", "/x", "X", "/"},
        SplitRow{"RelativeFolderFile", "app/Report.htm", "REPORT.HTM", "app/"},
        SplitRow{"MixedSeparatorsLastWins", "C:/Docs\\sub/Report.htm", "REPORT.HTM",
                 "C:/Docs\\sub/"},
        SplitRow{"BackslashAfterSlash", "/srv/app\\Report.htm", "REPORT.HTM", "/srv/app\\"},
        SplitRow{"NameWithBlanks", "/srv/My Files/a b.txt", "A B.TXT", "/srv/My Files/"},
        // Upper case lengthens the name; the folder still ends at the separator.
        SplitRow{"UpperCaseChangesLength", QStringLiteral("/srv/Stra\u00dfe.txt"), "STRASSE.TXT",
                 "/srv/"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- ShortFileName and LongFileName: against a folder on disk --------------------------------

// <tmp>/Program Files/Readme.txt, <tmp>/.Hidden, <tmp>/a.txt and <tmp>/A.TXT
class FileNamesOnDisk : public ::testing::Test {
protected:
    // The folder has to exist before the files, because opening a file for writing does not create
    // its folder. "a.txt" and "A.TXT" are two files only where the file system tells case apart,
    // and the exact-match rows need both.
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("Program Files")));
        for (const char* file : {"Program Files/Readme.txt", ".Hidden", "a.txt", "A.TXT"}) {
            QFile f(at(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    // Adds the text unchanged, so backslashes, doubled separators and a closing slash reach the
    // function under test as written.
    QString at(const QString& relative) const { return tmp.path() + u'/' + relative; }

    // Deletes the folder with its contents when the fixture is destroyed, so each test starts with
    // a fresh tree.
    QTemporaryDir tmp;
};

TEST_F(FileNamesOnDisk, ShortFileNameReturnsAnExistingPathUnchanged) {
    EXPECT_EQ(FileNames::ShortFileName(at("Program Files/Readme.txt")),
              at("Program Files/Readme.txt"));
    EXPECT_EQ(FileNames::ShortFileName(at("Program Files/")), at("Program Files/"));
}

// "\" separates folders for ShortFileName as for LongFileName; the path comes back with "/".
TEST_F(FileNamesOnDisk, ShortFileNameTakesBackslashesAsSeparators) {
    // Turns round every separator, those of the temporary folder's own path included, so the whole
    // path has to be split at backslashes.
    const QString windowsStyle = QString(at("Program Files/Readme.txt")).replace(u'/', u'\\');
    EXPECT_EQ(FileNames::ShortFileName(windowsStyle), at("Program Files/Readme.txt"));
    EXPECT_EQ(FileNames::LongFileName(windowsStyle), at("Program Files/Readme.txt"));
}

TEST_F(FileNamesOnDisk, ShortFileNameOfWhatDoesNotExistIsEmpty) {
    EXPECT_EQ(FileNames::ShortFileName(at("Program Files/Missing.txt")), QString());
    // Case counts here: the same file in capitals is not found and gives empty text, whereas
    // LongFileName would resolve it to the stored spelling.
    EXPECT_EQ(FileNames::ShortFileName(at("PROGRAM FILES/README.TXT")), QString());
    EXPECT_EQ(FileNames::ShortFileName(QString()), QString());
}

struct LongNameRow {
    const char* name;
    const char* input;    // below the temporary folder
    const char* expected; // below the temporary folder
};

void PrintTo(const LongNameRow& row, std::ostream* os) {
    *os << row.name;
}

// Takes the parameter interface alone, because TestWithParam would bring in a second
// ::testing::Test base beside the one from FileNamesOnDisk.
class LongFileNameBelowTmp : public FileNamesOnDisk,
                             public ::testing::WithParamInterface<LongNameRow> {};

TEST_P(LongFileNameBelowTmp, ResolvesAsStored) {
    const LongNameRow& row = GetParam();
    EXPECT_EQ(FileNames::LongFileName(at(row.input)), at(row.expected));
}

// Each part is looked up in the folder found so far. An exact match comes first, then one that
// differs only in case. A part that is not found becomes empty, but its separator stays, so
// "NOPE/README.TXT" leaves just "/". An empty part gives ".", so the four slashes in a row, with
// three empty parts between them, give "./././" before the file name.
INSTANTIATE_TEST_SUITE_P(
    Rows, LongFileNameBelowTmp,
    ::testing::Values(
        LongNameRow{"StoredCase", "PROGRAM FILES/README.TXT", "Program Files/Readme.txt"},
        LongNameRow{"BackslashSeparators", "program files\\README.txt", "Program Files/Readme.txt"},
        LongNameRow{"AlreadyLong", "Program Files/Readme.txt", "Program Files/Readme.txt"},
        LongNameRow{"HiddenEntry", ".HIDDEN", ".Hidden"},
        LongNameRow{"ExactMatchWinsOverCaseVariant", "A.TXT", "A.TXT"},
        LongNameRow{"ExactMatchWinsLowerCase", "a.txt", "a.txt"},
        LongNameRow{"MissingFile", "Program Files/NOPE.TXT", "Program Files/"},
        LongNameRow{"MissingFolderEmptiesTheRest", "NOPE/README.TXT", "/"},
        LongNameRow{"TrailingSeparatorGivesFirstEntry", "PROGRAM FILES/", "Program Files/."},
        // Each empty component is the folder itself; the names after them are still found.
        LongNameRow{"RunOfSeparators", "PROGRAM FILES////README.TXT",
                    "Program Files/./././Readme.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

// The temporary folder's own path is put in capitals too, so every folder from the root down has
// to be found by its stored name, not just the last one.
TEST_F(FileNamesOnDisk, LongFileNameResolvesTheWholePathFromTheRoot) {
    const QString upper = QLocale::c().toUpper(tmp.path()) + QStringLiteral("/PROGRAM FILES");
    EXPECT_EQ(FileNames::LongFileName(upper), at("Program Files"));
}

TEST_F(FileNamesOnDisk, LongFileNameOfARelativePathStaysRelative) {
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tmp.path()));
    const QString result = FileNames::LongFileName(QStringLiteral("PROGRAM FILES\\readme.TXT"));
    // The current folder belongs to the whole process, so it is put back before the check, as soon
    // as the result has been taken.
    QDir::setCurrent(previous);
    EXPECT_EQ(result, QStringLiteral("Program Files/Readme.txt"));
}

// The drive is kept, and neither of the two names is found, so both become empty. What remains is
// "C:" and the two separators, written as "/".
TEST(FileNames, LongFileNameOfADrivePathKeepsTheDriveAndEmptyNames) {
    EXPECT_EQ(FileNames::LongFileName(QStringLiteral("C:\\NOPE~1\\X")), QStringLiteral("C://"));
}

TEST(FileNames, LongFileNameOfEmptyTextIsEmpty) {
    EXPECT_EQ(FileNames::LongFileName(QString()), QString());
}

} // namespace
} // namespace CorvaneVorlan
