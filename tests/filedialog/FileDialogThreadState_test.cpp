// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// SupplyFileName over the shared dialog: its arguments, what goes back to the caller, and what
// the dialog keeps from one call to the next.
#include "FileDialogFixture.h"

namespace CorvaneVorlan::test {
namespace {

// Runs SupplyFileName with a scripted user in place of a window: supply() hands the dialog to a
// lambda, which acts on it and ends with cmdOk_Click or cmdCancel_Click. The checks then read the
// returned path and the Call fields that were written back. The dialog belongs to the thread state
// and outlives a call, so several tests make two or three calls in a row to see what is
// remembered. The base fixture resets that state before and after each test, which keeps one
// test's choice out of the next.
class FileDialogThreadStateTest : public FileDialogFixture {};

struct CaptionRow {
    const char* name;
    QString caption;
    // The flag expected back from a call that passes true, so false means the caption switched the
    // check off.
    bool verifyAfter;
};
void PrintTo(const CaptionRow& row, std::ostream* os) {
    *os << row.name;
}

class CaptionRule : public FileDialogFixture, public ::testing::WithParamInterface<CaptionRow> {};

TEST_P(CaptionRule, SaveAsInTheFirstSevenCharactersSwitchesTheExistenceCheckOff) {
    Call call = inFolder();
    call.caption = GetParam().caption;
    // Both start at values the checks below reject, so a dialog that is never shown fails the
    // test.
    int checkedWhenShown = -1;
    bool checkBoxVisible = true;
    QString caption;
    supply(call, [&](VorlanPhotoTabStrip& d) {
        checkedWhenShown = d.chkVerify;
        checkBoxVisible = d.chkVerifyVisible;
        caption = d.Caption;
        d.cmdCancel_Click();
    });
    EXPECT_EQ(call.VerifyFileExistence, GetParam().verifyAfter) << "written back to the caller";
    EXPECT_EQ(checkedWhenShown, GetParam().verifyAfter ? 1 : 0);
    EXPECT_FALSE(checkBoxVisible);
    EXPECT_EQ(caption, GetParam().caption.trimmed());
}

// The comparison ignores case and uses the caption before trimming: "save asset" starts with "save
// as" and counts, while the first seven characters of " Save As" are " Save A" and do not.
// Trimming affects only the title, so "Open picture " is shown as "Open picture".
INSTANTIATE_TEST_SUITE_P(Captions, CaptionRule,
                         ::testing::Values(CaptionRow{"MixedCase", "Save As (Htm or Asp file)",
                                                      false},
                                           CaptionRow{"UpperCase", "SAVE AS", false},
                                           CaptionRow{"LongerWord", "save asset", false},
                                           CaptionRow{"LeadingSpace", " Save As", true},
                                           CaptionRow{"Other", "Open picture ", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogThreadStateTest, InitDirComesBackTrimmedWithASeparatorAndPicksTheStartingFolder) {
    const struct {
        const char* name;
        QString given;
        QString writtenBack;
        // False means the dialog falls back to the application folder; the text is still written
        // back with its separator, even for a folder that does not exist.
        bool opensThere;
    } rows[] = {
        {"blanks around", "  " + folder + "  ", folder + '/', true},
        {"with separator", folder + '/', folder + '/', true},
        {"empty", "", "", false},
        {"windows style", "C:\\Pics", "C:\\Pics\\", false},
        {"missing folder", folder + "/nope", folder + "/nope/", false},
    };
    // The rows share one dialog. Because each call is cancelled, a row without a usable folder
    // starts in the application folder and not where the row before it was.
    for (const auto& row : rows) {
        Call call;
        call.InitDir = row.given;
        QString openedIn;
        supply(call, [&](VorlanPhotoTabStrip& d) {
            openedIn = d.Dir1.Path();
            d.cmdCancel_Click();
        });
        EXPECT_EQ(call.InitDir, QVariant(row.writtenBack)) << row.name;
        EXPECT_EQ(openedIn, row.opensThere ? folder : QDir::cleanPath(app.path())) << row.name;
    }
}

TEST_F(FileDialogThreadStateTest, TheNextCallOpensWhereAConfirmedCallEndedAndACancelledOneDoesNot) {
    Call first = inFolder();
    ASSERT_EQ(supply(first,
                     [](VorlanPhotoTabStrip& d) {
                         click(d, "b.png");
                         d.cmdOk_Click();
                     }),
              path("b.png"));

    // Read again after the call has returned, which works because the thread state keeps the
    // dialog alive.
    VorlanPhotoTabStrip* seen = nullptr;
    QString shownName;
    int selected = -1;
    // This overload leaves InitDir missing, so the starting folder can only come from the
    // confirmed call.
    const QString again = supply([&](VorlanPhotoTabStrip& d) {
        seen = &d;
        shownName = d.txtFileName;
        selected = d.flbPhoto.ListIndex;
        EXPECT_EQ(d.Dir1.Path(), folder);
        EXPECT_FALSE(d.ImgChosenPhoto.isNull()) << "the file was clicked again";
        d.cmdOk_Click();
    });
    EXPECT_EQ(shownName, "b.png");
    EXPECT_EQ(selected, seen->flbPhoto.entries().indexOf("b.png"));
    EXPECT_EQ(again, path("b.png")) << "Ok at once confirms the preselected file";

    // One cancelled call is enough to forget the confirmed folder and name, as the call after it
    // shows.
    supply([](VorlanPhotoTabStrip& d) { d.cmdCancel_Click(); });
    QString openedIn;
    supply([&](VorlanPhotoTabStrip& d) {
        openedIn = d.Dir1.Path();
        EXPECT_EQ(d.txtFileName, "");
        d.cmdCancel_Click();
    });
    EXPECT_EQ(openedIn, QDir::cleanPath(app.path()));
}

// A new name keeps the case it was typed in, and the next call offers it so: on a
// case-sensitive file system another case names another file.
TEST_F(FileDialogThreadStateTest, ANewNameComesBackAndIsOfferedAgainAsTyped) {
    Call first = inFolder();
    first.VerifyFileExistence = false;
    ASSERT_EQ(supply(first,
                     [](VorlanPhotoTabStrip& d) {
                         // The part up to the backslash is dropped although "sub" exists, so the
                         // result lies in the listed folder itself.
                         d.txtFileName = "sub\\brandNew.txt";
                         d.cmdOk_Click();
                     }),
              path("brandNew.txt"));
    Call second;
    second.VerifyFileExistence = false;
    QString offered;
    const QString again = supply(second, [&](VorlanPhotoTabStrip& d) {
        offered = d.txtFileName;
        d.cmdOk_Click();
    });
    EXPECT_EQ(offered, "brandNew.txt");
    EXPECT_EQ(again, path("brandNew.txt"));
}

TEST_F(FileDialogThreadStateTest, FileTypeChoosesThePatternsAndAnUnknownOneListsEverything) {
    picture("Shot.JPG", 8, 8);
    Call call = inFolder();
    call.FileType = 2;
    QStringList pictures;
    supply(call, [&](VorlanPhotoTabStrip& d) {
        pictures = d.flbPhoto.entries();
        d.cmdCancel_Click();
    });
    EXPECT_EQ(pictures, QStringList({"Shot.JPG"})) << "png is not among the picture patterns";

    // The choices end at 7, so 8 is the first number without an entry: the combo box has no
    // selection and the patterns fall back to all files.
    call.FileType = 8;
    int box = 0;
    QStringList all;
    supply(call, [&](VorlanPhotoTabStrip& d) {
        box = d.Combo1;
        all = d.flbPhoto.entries();
        d.cmdCancel_Click();
    });
    EXPECT_EQ(box, -1);
    // Sorted without regard to case, which puts "Shot.JPG" last; the hidden file and the subfolder
    // are left out.
    EXPECT_EQ(all, QStringList({"b.png", "empty.txt", "notes.txt", "photo.png", "Shot.JPG"}));
}

TEST_F(FileDialogThreadStateTest, ADialogThatCannotBeShownAnswersNothingNotTheLastChoice) {
    Call call = inFolder();
    supply(call, [](VorlanPhotoTabStrip& d) {
        click(d, "notes.txt");
        d.cmdOk_Click();
    });
    // Without a handler the form is not shown, so no user ends the call. The answer must be empty
    // and not the notes.txt confirmed just before.
    services.onShowModal = nullptr;
    EXPECT_EQ(FileDialogThreadState::forThread().SupplyFileName("x", call.InitDir, 0,
                                                                call.VerifyFileExistence, {}, 0),
              "");
}

TEST_F(FileDialogThreadStateTest, ACallWhileTheDialogIsOpenIsRefusedAndAnEndingControlWaits) {
    Call call = inFolder();
    const QString chosen = supply(call, [&](VorlanPhotoTabStrip& d) {
        QVariant none = Variant::missing();
        bool verify = true;
        EXPECT_EQ(
            FileDialogThreadState::forThread().SupplyFileName("Nested", none, 0, verify, {}, 1),
            "");
        EXPECT_EQ(d.Caption, "Supply Filename") << "the open dialog is left alone";
        // The outer call is still running on this dialog, so the release is only noted here.
        // Destroying it at once would leave `d` dangling for the click and Ok below.
        FileDialogThreadState::forThread().releaseShared();
        EXPECT_TRUE(FileDialogThreadState::forThread().hasDialog());
        click(d, "photo.png");
        d.cmdOk_Click();
    });
    EXPECT_EQ(chosen, path("photo.png"));
    EXPECT_FALSE(FileDialogThreadState::forThread().hasDialog()) << "released once it closed";
}

} // namespace
} // namespace CorvaneVorlan::test
