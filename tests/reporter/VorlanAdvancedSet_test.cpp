// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/VorlanAdvancedSet.h"

#include "AdvancedSettingsLists.h"
#include "FakeControl.h"
#include "QtPrinters.h"
#include "RecordingServices.h"
#include "ScopedReportThreadState.h"
#include "ScopedSettingsStore.h"
#include "shared/VorlanRegSettings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

using VorlanRegSettings::ReadRegSetting;
using VorlanRegSettings::SaveRegSetting;

// Drives the advanced settings form without a window and checks how its entries, the record in the
// thread's session and the one stored text move between each other. Tests set the form's fields
// directly, call its click handlers and then read the record or the stored value. Apply copies
// fields to the record, a separate save writes the record out, and loading the form splits the
// stored text back into both. The fixture gives each test its own store, session and fake control,
// and reload() imitates the next control of the same thread.
class VorlanAdvancedSetTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so control already exists when the session
    // receives it. The advanced form is not touched here, which leaves each test free to store
    // text before the first load.
    VorlanAdvancedSetTest() { session().ReporterControl = control; }

    static ReportThreadState& session() { return ReportThreadState::forThread(); }
    static VorlanAdvancedSet& advanced() { return session().advancedForm(); }
    static QVariant AdvancedSettings(int Setting) { return advanced().AdvancedSettings(Setting); }

    // Reads the raw text kept under "PwInf" in the machine-wide root, past the form and the
    // record. The tests take an empty string as proof that nothing was saved.
    static QString stored() {
        return ReadRegSetting(RegistryRoot::MachineWide,
                              VorlanRegSettings::SettingsBasePath.toString(), "PwInf");
    }
    // Reloads the form as a new control would find it, once a control has ended.
    VorlanAdvancedSet& reload() {
        // Releasing drops the loaded form, so the next advancedForm() reads the store again.
        // References to the old form must not be used after this, while the session's settings
        // record stays in place with its values, which StoredTextTest depends on.
        session().releaseShared();
        session().ReporterControl = control;
        return advanced();
    }

    // Declared first because the session below takes its folder from store.path(). Members are
    // destroyed in reverse, so the store also outlives the session.
    ScopedSettingsStore store;
    ScopedReportThreadState reportSession{store.path() + "/app"};
    RecordingServices services;
    std::shared_ptr<FakeControl> control = std::make_shared<FakeControl>();
};

TEST_F(VorlanAdvancedSetTest, NothingStoredGivesTheDefaults) {
    VorlanAdvancedSet& form = advanced();
    const AdvancedSettingsRecord& r = session().settings;
    EXPECT_EQ(r.ReportFontName, "Times New Roman");
    EXPECT_EQ(r.SavedSettingsText, "Times New Roman");
    EXPECT_EQ(form.txtHeaderFooter[0], "");
    EXPECT_EQ(form.chkNotes, 0);
    EXPECT_EQ(form.OptNotesPosition, 0);
    EXPECT_EQ(form.OptPages, 0);
    EXPECT_EQ(form.chkSave, 0);
    EXPECT_FALSE(form.AdvSettings());
    // Indexes 0 to 9 answer, and those outside give an invalid QVariant. Entries 3 and 9 are true
    // by default because option 0 means notes at the top and totals over the whole report.
    EXPECT_EQ(AdvancedSettings(3), QVariant(true));
    EXPECT_EQ(AdvancedSettings(9), QVariant(true));
    EXPECT_EQ(AdvancedSettings(2), QVariant(false));
    EXPECT_FALSE(AdvancedSettings(10).isValid());
    EXPECT_FALSE(AdvancedSettings(-1).isValid());
}

TEST_F(VorlanAdvancedSetTest, AdvancedSettingsLoadsTheFormOnFirstUse) {
    // The value comes first and its name second. Parts are joined by "**_**", so this text holds
    // the font "Arial" and the header "Head". No form is fetched beforehand, so the call in the
    // next line has to load it.
    ASSERT_TRUE(SaveRegSetting("Arial**_**Head", "PwInf"));
    EXPECT_EQ(AdvancedSettings(0), QVariant("Head"));
    EXPECT_TRUE(session().hasAdvancedForm());
}

TEST_F(VorlanAdvancedSetTest, FontBoxListsTheSystemFontsAndSelectsTheStoredOne) {
    const QStringList fonts = VorlanAdvancedSet::FontNames();
    // The test stores fonts[1], so it needs two names at least. Taking the second one also tells a
    // real selection from a box that merely stands on its first entry.
    ASSERT_GT(fonts.size(), 1) << "the offscreen platform reports the system's fonts";
    EXPECT_LE(fonts.size(), 513);
    ASSERT_TRUE(SaveRegSetting(fonts[1], "PwInf"));
    VorlanAdvancedSet& form = reload();
    EXPECT_EQ(form.cboFontName, fonts);
    EXPECT_EQ(form.cboFontNameIndex, 1);
    EXPECT_EQ(form.lblFontNameFont, fonts[1]);
}

// A stored font this system lacks ("Times New Roman" where it is not installed, or one chosen
// on another machine) is listed where it sorts and chosen: the box shows the font the reports
// name, and Apply keeps it rather than putting "Times New Roman" in its place.
TEST_F(VorlanAdvancedSetTest, UnknownStoredFontIsListedChosenAndKept) {
    ASSERT_TRUE(SaveRegSetting("No Such Font Family", "PwInf"));
    VorlanAdvancedSet& form = reload();
    ASSERT_GE(form.cboFontNameIndex, 0);
    EXPECT_EQ(form.cboFontName[form.cboFontNameIndex], "No Such Font Family");
    // Taking the added name out again must give the system's list exactly, which proves that one
    // entry was inserted and that the order of the others did not change.
    QStringList others = form.cboFontName;
    others.removeAt(form.cboFontNameIndex);
    EXPECT_EQ(others, VorlanAdvancedSet::FontNames()) << "the system's fonts as they were";
    form.cmdApply_Click();
    EXPECT_EQ(session().settings.ReportFontName, "No Such Font Family");
}

TEST_F(VorlanAdvancedSetTest, ApplyTakesTrimmedEntriesAndHidesTheForm) {
    VorlanAdvancedSet& form = advanced();
    form.ShowModal();
    // Blanks are placed before, after and on both sides of the entries so that trimming is seen at
    // either end. The line break inside the notes has to survive it.
    form.txtHeaderFooter = {"  Ref", " Foot "};
    form.chkNotes = 1;
    form.OptNotesPosition = 1;
    form.txtNotes = " a\r\nb ";
    form.txtLink = {" www.x.org ", " me@x.org"};
    form.OptPages = 1;
    // The tick reaches the record as SaveSettings 1, yet the store stays empty until
    // SaveUserSettings() is called.
    form.chkSave = 1;
    form.cmdApply_Click();
    EXPECT_TRUE(form.AdvSettings());
    EXPECT_FALSE(form.Visible);
    // Notes at the bottom, totals of the current page only.
    EXPECT_EQ(recordedSettings(form), QVariantList({"Ref", "Foot", true, false, "a\r\nb", "", "",
                                                    "www.x.org", "me@x.org", false}));
    EXPECT_EQ(session().settings.SaveSettings, 1);
    EXPECT_EQ(stored(), "") << "Apply stores nothing";
}

TEST_F(VorlanAdvancedSetTest, ApplyingAnAutomaticReportsSettingsKeepsTheFormAsItIs) {
    VorlanAdvancedSet& form = advanced();
    form.Visible = true;
    // applySettings() is the part of Apply that an automatic report uses. Hiding the form belongs
    // to cmdApply_Click(), so Visible keeps the value set above.
    form.applySettings();
    EXPECT_TRUE(form.Visible);
}

TEST_F(VorlanAdvancedSetTest, CancelClearsAdvSettingsAndKeepsTheRecord) {
    VorlanAdvancedSet& form = advanced();
    form.txtHeaderFooter[0] = "Kept";
    // This first Apply sets AdvSettings and hides the form. Without it the checks on Cancel would
    // pass on the initial values, and Visible has to be set again below for the same reason.
    form.cmdApply_Click();
    form.txtHeaderFooter[0] = "Not applied";
    form.Visible = true;
    form.CancelButton_Click();
    EXPECT_FALSE(form.AdvSettings());
    EXPECT_FALSE(form.Visible);
    EXPECT_EQ(session().settings.HeaderText, "Kept");
    // Cancel does not put the record's values back into the boxes: the record says "Kept" while
    // the box still shows the entry that was not applied.
    EXPECT_EQ(form.txtHeaderFooter[0], "Not applied");
}

TEST_F(VorlanAdvancedSetTest, SaveWithEmptyTextsStoresBlanksThatReloadAsBlanks) {
    VorlanAdvancedSet& form = advanced();
    form.chkSave = 1;
    form.cmdApply_Click();
    form.SaveUserSettings();
    // Twelve parts are written: font, header, footer, notes switch, notes position, notes, logo,
    // signature, website, e-mail, totals scope and save switch. An empty text is written as one
    // blank, and loading does not trim it, so the header comes back as " " rather than "".
    EXPECT_EQ(stored(), QStringList({"Times New Roman", " ", " ", "0", "0", " ", " ", " ", " ", " ",
                                     "0", "1"})
                            .join("**_**"));
    reload();
    EXPECT_EQ(AdvancedSettings(0), QVariant(" "));
}

TEST_F(VorlanAdvancedSetTest, SaveStoresNothingUnlessSaveSettingsIsOne) {
    VorlanAdvancedSet& form = advanced();
    form.txtHeaderFooter[0] = "Head";
    // The header reaches the record, but chkSave is still 0, so the save that follows must leave
    // the store untouched.
    form.cmdApply_Click();
    form.SaveUserSettings();
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(session().settings.FooterText, "");
}

// Apply trims blanks, which are spaces: line breaks at the ends of the notes are kept.
TEST_F(VorlanAdvancedSetTest, NotesWithLineBreaksReloadIntact) {
    const QString notes = "\r\nfirst\r\nsecond\r\n";
    VorlanAdvancedSet& form = advanced();
    // The outer blanks are there to be trimmed, and trimming has to stop at the line breaks next
    // to them.
    form.txtNotes = " " + notes + " ";
    form.chkNotes = 1;
    form.chkSave = 1;
    form.cmdApply_Click();
    form.SaveUserSettings();
    VorlanAdvancedSet& again = reload();
    EXPECT_EQ(again.txtNotes, notes);
    EXPECT_EQ(again.chkNotes, 1);
    EXPECT_EQ(AdvancedSettings(4), QVariant(notes));
}

// One stored text and the record values expected after loading it. The name becomes part of the
// test's name, so it must be unique and hold letters and digits alone.
struct StoredRow {
    const char* name;
    QString stored;
    QString header;
    int useNotes;
    int totalsScope;
};

class StoredTextTest : public VorlanAdvancedSetTest,
                       public ::testing::WithParamInterface<StoredRow> {};

// The record holds header "Old", UseNotes 1 and TotalsScope 1 before the form loads.
TEST_P(StoredTextTest, PartsAreAssignedInStoredOrder) {
    // The reference stays valid over reload() because the record belongs to the session and not to
    // the form. The preset values differ from what the rows store, so a field that was assigned
    // can be told from one that was left alone.
    AdvancedSettingsRecord& r = session().settings;
    r.HeaderText = "Old";
    r.UseNotes = 1;
    r.TotalsScope = 1;
    ASSERT_TRUE(SaveRegSetting(GetParam().stored, "PwInf"));
    reload();
    EXPECT_EQ(r.HeaderText, GetParam().header);
    EXPECT_EQ(r.UseNotes, GetParam().useNotes);
    EXPECT_EQ(r.TotalsScope, GetParam().totalsScope);
}

// Parts missing at the end leave their fields as they were, and parts after the twelfth are
// ignored. A number is read from the front of its part, so " 0abc" gives 0, and 0.5 rounds to the
// even 0. 70000 does not fit in 16 bits, so UseNotes keeps its 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, StoredTextTest,
    ::testing::Values(
        StoredRow{"FontOnlyKeepsTheRest", "Arial", "Old", 1, 1},
        StoredRow{"AllTwelve",
                  "Arial**_**H**_**F**_**0**_**1**_**N**_**L**_**S**_**W**_**E**_**0**_**1", "H", 0,
                  0},
        StoredRow{"ExtraPartsIgnored",
                  "Arial**_**H**_**F**_**0**_**1**_**N**_**L**_**S**_**W**_**E**_**0**_**1**_**x",
                  "H", 0, 0},
        StoredRow{"TextPartsNotTrimmed", "Arial**_**  H  **_**F", "  H  ", 1, 1},
        StoredRow{"LeadingNumberRead", "Arial**_**H**_**F**_** 0abc", "H", 0, 1},
        StoredRow{"NumberRoundedHalfToEven", "Arial**_**H**_**F**_**0.5", "H", 0, 1},
        StoredRow{"NumberBeyond16BitsKeepsField", "Arial**_**H**_**F**_**70000", "H", 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VorlanAdvancedSetTest, RevertFromDeveloperChangesShowsTheSnapshotOnly) {
    VorlanAdvancedSet& form = advanced();
    AdvancedSettingsRecord& r = session().settings;
    // The snapshot lists its ten values in the order of the AdvancedSettings() indexes. Reverting
    // with true puts them in the boxes and leaves the record alone; reverting with false fills the
    // boxes from the record again.
    r.UserSettingsSnapshot = {"H", "F", true, false, "N", "/l.png", "/s.png", "w", "e", false};
    form.RevertToRealAdvSettings(true);
    EXPECT_EQ(settingEntries(form), r.UserSettingsSnapshot);
    EXPECT_EQ(r.HeaderText, "");
    form.RevertToRealAdvSettings(false);
    EXPECT_EQ(form.txtHeaderFooter[0], "");
    EXPECT_EQ(form.OptPages, 0);
}

TEST_F(VorlanAdvancedSetTest, LogoAsksTheControlsFileDialogByName) {
    // The capital extension shows that case does not matter. The file is created but stays empty,
    // so acceptance rests on its name and existence and not on its content.
    const QString picture = store.path() + "/logo.PNG";
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    control->fileAnswer = picture;
    VorlanAdvancedSet& form = advanced();
    // Index 1 is the signature picture and index 0 the logo, which is why the prompt below speaks
    // of a signature.
    form.cmdLogo_Click(1);
    EXPECT_EQ(form.lblLogo[1], picture);
    ASSERT_EQ(control->fileCalls.size(), 1);
    const QVariantList& args = control->fileCalls[0];
    EXPECT_EQ(args[0], QVariant("Select a Jpeg or Gif or Png image to use as Signature in Report"));
    EXPECT_EQ(args[1], QVariant(ControlThreadState::forThread().AppPath + "Pictures/"));
    EXPECT_EQ(args[2], QVariant(2));
    EXPECT_EQ(args[3], QVariant(true));
    EXPECT_TRUE(QDir(ControlThreadState::forThread().AppPath + "Pictures").exists());
}

struct LogoRow {
    const char* name;
    QString answer;
};

class LogoClearedTest : public VorlanAdvancedSetTest,
                        public ::testing::WithParamInterface<LogoRow> {};

TEST_P(LogoClearedTest, ClearsTheLabel) {
    control->fileAnswer = GetParam().answer;
    VorlanAdvancedSet& form = advanced();
    // The label starts with a path so that clearing it is visible. A cancelled dialog clears it
    // too, instead of keeping the earlier picture.
    form.lblLogo[0] = "/old.png";
    form.cmdLogo_Click(0);
    EXPECT_EQ(form.lblLogo[0], "");
}

INSTANTIATE_TEST_SUITE_P(Rows, LogoClearedTest,
                         ::testing::Values(LogoRow{"NotAPictureName", "/tmp/notes.txt"},
                                           LogoRow{"ExtensionOnlyAtTheStart", ".png"},
                                           LogoRow{"DialogCancelled", ""},
                                           LogoRow{"NoSuchFile", "/no/such/file.jpg"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VorlanAdvancedSetTest, F3OpensTheWebsiteInANewBrowserAndTheAddressAsMail) {
    VorlanAdvancedSet& form = advanced();
    form.txtLink = {" www.x.org ", "me@x.org"};
    form.txtLink_KeyDown(0, VorlanAdvancedSet::F3Key, 0);
    form.txtLink_KeyDown(1, VorlanAdvancedSet::F3Key, 0);
    // A neighbouring key must do nothing, so two links are expected from three key presses.
    form.txtLink_KeyDown(1, VorlanAdvancedSet::F3Key + 1, 0);
    ASSERT_EQ(services.links.size(), 2);
    EXPECT_FALSE(services.links[0].mail);
    EXPECT_EQ(services.links[0].destination, "www.x.org");
    EXPECT_TRUE(services.links[0].startNew);
    EXPECT_TRUE(services.links[1].mail);
    EXPECT_FALSE(services.links[1].startNew);
}

TEST_F(VorlanAdvancedSetTest, F3InAnEmptyLinkBoxDoesNothing) {
    VorlanAdvancedSet& form = advanced();
    form.txtLink[0] = "   ";
    form.txtLink_KeyDown(0, VorlanAdvancedSet::F3Key, 0);
    EXPECT_TRUE(services.links.isEmpty());
}

TEST_F(VorlanAdvancedSetTest, FontLabelFollowsTheFontBoxWhenItLosesTheFocus) {
    VorlanAdvancedSet& form = advanced();
    // Changing the index alone does not touch the label; the handler for losing the focus copies
    // the chosen name into it.
    form.cboFontNameIndex = int(form.cboFontName.size()) - 1;
    form.cboFontName_LostFocus();
    EXPECT_EQ(form.lblFontNameFont, form.cboFontName.last());
}

} // namespace
} // namespace CorvaneVorlan
