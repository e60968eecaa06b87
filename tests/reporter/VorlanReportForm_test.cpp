// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/VorlanReportForm.h"

#include "FakeControl.h"
#include "NumberedRecords.h"
#include "QtPrinters.h"
#include "RecordingServices.h"
#include "ScopedReportThreadState.h"
#include "ScopedSettingsStore.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "reporter/VorlanAdvancedSet.h"
#include "shared/ControlThreadState.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

using Buttons = std::array<bool, 4>;

// Drives the report form by calling its handlers directly and checks paging, field lists, picture
// cells, file naming and closing. The load() helper gives a record set to the form of the thread's
// session, puts the record count into the form's state and runs Load(), which cuts the pages and
// fills the lists and the grid. Tests then read the form's public members and the shared state.
// What a test puts into the state before load() is what Load() works from, so picture fields,
// folders and field choices are set first.
class VorlanReportFormTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so session() reaches the state that
    // reportSession set up, and control exists to be shared with it. The company name becomes the
    // start of the form's caption.
    VorlanReportFormTest() {
        session().ReporterControl = control;
        ControlThreadState::forThread().DeveloperCompanyName = "Acme";
    }

    // The page count follows CumTotalRecs and not the set's own count, so it has to be written
    // before Load(). A null set counts as 0 records.
    VorlanReportForm& load(std::shared_ptr<Recordset> set, int maxRecsPerPage = 10) {
        VorlanReportForm& form = session().reportForm();
        form.setRows(set, maxRecsPerPage);
        state().CumTotalRecs = set ? set->RecordCount() : 0;
        form.Load();
        return form;
    }

    static ReportThreadState& session() { return ReportThreadState::forThread(); }
    static ReportFormState& state() { return session().reportForm().state(); }

    // The order of these members matters: reportSession takes its path from store, so store must
    // be built before it and is destroyed after it.
    ScopedSettingsStore store;
    ScopedReportThreadState reportSession{store.path() + "/app"};
    RecordingServices services;
    std::shared_ptr<FakeControl> control = std::make_shared<FakeControl>();
};

TEST_F(VorlanReportFormTest, LoadSetsCaptionDateColourAndTheFirstPage) {
    VorlanReportForm& form = load(photoRecords(23));
    EXPECT_EQ(form.Caption, "Acme Report Form");
    EXPECT_EQ(form.dtpInsert, QDate::currentDate());
    EXPECT_EQ(form.cboBGcolorText(), "WHITE");
    EXPECT_EQ(form.chkInsert, 1);
    EXPECT_EQ(form.chkBrowser, 1);
    EXPECT_EQ(form.chkPrinter, 0);
    EXPECT_TRUE(form.lstOutput.isEmpty());
    EXPECT_FALSE(form.Frame3Visible);
    EXPECT_EQ(form.MSHFlexGrid1.headings(), QStringList({"ID", "Unit Price", "Photo"}));
    EXPECT_EQ(form.MSHFlexGrid1.recordCount(), 10);
    // Grid rows and columns count from 0 while the IDs count from 1, so row 9 of a full first page
    // shows ID 10.
    EXPECT_EQ(form.MSHFlexGrid1.value(9, 0), QVariant(10));
    EXPECT_EQ(state().NumRecsOnPage, 10);
}

struct SplitRow {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* name;
    int records;
    // The page size asked for; recsPerPage is the size the form settles on, which can differ.
    int maxRecsPerPage;
    int totalPage;
    int recsPerPage;
    int lastPageRecords;
};

class SplitIntoPagesTest : public VorlanReportFormTest,
                           public ::testing::WithParamInterface<SplitRow> {};

// Pages are numbered from 1, so 0 and one past the last both give null. As the IDs run from 1
// without gaps, the last record of the last page must carry the total as its ID, which shows that
// the cutting reaches the end of the set.
TEST_P(SplitIntoPagesTest, CutsTheRecordsIntoPages) {
    const SplitRow& row = GetParam();
    VorlanReportForm& form = load(photoRecords(row.records), row.maxRecsPerPage);
    EXPECT_EQ(state().TotalPage, row.totalPage);
    EXPECT_EQ(form.RecsPerPage(), row.recsPerPage);
    const auto last = form.PageSets(row.totalPage);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->RecordCount(), row.lastPageRecords);
    last->MoveLast();
    EXPECT_EQ(last->value(0), QVariant(row.records));
    EXPECT_FALSE(form.PageSets(row.totalPage + 1));
    EXPECT_FALSE(form.PageSets(0));
}

// A page size that would give more than 100 pages is replaced by 200. 600 records at 5 would be
// 120 pages, so they become 3 pages of 200, while 500 at 5 are exactly 100 pages and stay. 101,000
// at 1,000 would be 101 pages, so they too are cut by 200, although that gives 505. Zero or a
// negative size counts as 10: 23 records make pages of 10, 10 and 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitIntoPagesTest,
    ::testing::Values(SplitRow{"PartLastPage", 23, 10, 3, 10, 3},
                      SplitRow{"ExactMultiple", 20, 10, 2, 10, 10},
                      SplitRow{"OneRecord", 1, 10, 1, 10, 1},
                      SplitRow{"OverAHundredPagesBecomePagesOf200", 600, 5, 3, 200, 200},
                      SplitRow{"LargePagesWhateverTheChoice", 101000, 1000, 505, 200, 200},
                      SplitRow{"HundredPagesStay", 500, 5, 100, 5, 5},
                      SplitRow{"ZeroPerPageTakesTheDefault", 23, 0, 3, 10, 3},
                      SplitRow{"NegativePerPageTakesTheDefault", 23, -5, 3, 10, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VorlanReportFormTest, PagesKeepFieldsInOrderWithTypesAndSizes) {
    VorlanReportForm& form = load(photoRecords(23));
    const auto page = form.PageSets(2);
    ASSERT_EQ(page->fieldCount(), 3);
    EXPECT_EQ(page->fieldDefinition(1).name, "Unit Price");
    EXPECT_EQ(page->fieldDefinition(1).type, adDouble);
    EXPECT_EQ(page->fieldDefinition(2).definedSize, 50);
    // No move comes before this read, so a page has to stand on its first record when it is handed
    // out. Page 2 starts after 10 records, at ID 11.
    EXPECT_EQ(page->value(0), QVariant(11));
}

// The first two flags belong to the buttons that go back and the last two to those that go
// forward. The first page turns off the back pair, the last page the forward pair, and a page
// between them leaves all four on.
TEST_F(VorlanReportFormTest, PagingFollowsTheButtonTable) {
    VorlanReportForm& form = load(photoRecords(23));
    EXPECT_EQ(form.lblPage, "Page 1 of 3");
    EXPECT_EQ(form.cmdPageEnabled, (Buttons{false, false, true, true}));
    form.cmdPage_Click(VorlanReportForm::Next);
    EXPECT_EQ(form.cmdPageEnabled, (Buttons{true, true, true, true}));
    form.cmdPage_Click(VorlanReportForm::Next);
    EXPECT_EQ(form.lblPage, "Page 3 of 3");
    EXPECT_EQ(form.cmdPageEnabled, (Buttons{true, true, false, false}));
    EXPECT_EQ(state().NumRecsOnPage, 3);
    EXPECT_EQ(form.MSHFlexGrid1.value(2, 0), QVariant(23));
    // A click that would leave the range changes nothing: the form is on page 3 of 3 and stays
    // there.
    form.cmdPage_Click(VorlanReportForm::Next);
    EXPECT_EQ(state().CurPage, 3);
    form.cmdPage_Click(VorlanReportForm::Previous);
    EXPECT_EQ(form.lblPage, "Page 2 of 3");
    EXPECT_EQ(form.cmdPageEnabled, (Buttons{true, true, true, true}));
    form.cmdPage_Click(VorlanReportForm::First);
    EXPECT_EQ(form.lblPage, "Page 1 of 3");
    EXPECT_EQ(form.cmdPageEnabled, (Buttons{false, false, true, true}));
    form.cmdPage_Click(VorlanReportForm::Last);
    EXPECT_EQ(form.lblPage, "Page 3 of 3");
    EXPECT_EQ(form.cmdPageEnabled, (Buttons{true, true, false, false}));
    // The current page's set is the very one that PageSets gives for its number, not a second
    // copy.
    EXPECT_EQ(form.PageSet(), form.PageSets(3));
}

TEST_F(VorlanReportFormTest, OnePageKeepsEveryPagingButtonDisabled) {
    VorlanReportForm& form = load(photoRecords(7));
    // Tries the forward buttons before the back ones. The handler can be called although its
    // button is disabled, so it has to keep page 1 by itself.
    for (int index : {2, 3, 1, 0}) {
        form.cmdPage_Click(index);
        EXPECT_EQ(form.cmdPageEnabled, (Buttons{false, false, false, false})) << index;
        EXPECT_EQ(form.lblPage, "Page 1 of 1");
    }
}

// With no set there are 0 pages, so there is no current page for the paging buttons or the
// advanced settings to read. Each handler has to cope with that, and PageSet() stays null.
TEST_F(VorlanReportFormTest, NoRecordSetGivesAnEmptyFormThatPagesHarmlessly) {
    VorlanReportForm& form = load(nullptr);
    EXPECT_EQ(form.lblPage, "Page 0 of 0");
    EXPECT_EQ(form.MSHFlexGrid1.recordCount(), 0);
    for (int index : {0, 1, 2, 3})
        form.cmdPage_Click(index);
    form.cmdAdvanced_Click();
    EXPECT_FALSE(form.PageSet());
    EXPECT_TRUE(form.lstAvailable.isEmpty());
}

TEST_F(VorlanReportFormTest, CountBeyondTheRecordsGivesEmptyPagesNotACrash) {
    VorlanReportForm& form = session().reportForm();
    form.setRows(photoRecords(12), 10);
    // Written by hand because load() would put the true count, 12, here. With 25 the form makes 3
    // pages of 10: the first gets 10 records, the second the remaining 2, and the third exists but
    // is empty.
    state().CumTotalRecs = 25;
    form.Load();
    EXPECT_EQ(state().TotalPage, 3);
    form.cmdPage_Click(VorlanReportForm::Last);
    EXPECT_EQ(state().NumRecsOnPage, 0);
    EXPECT_EQ(form.PageSets(2)->RecordCount(), 2);
}

TEST_F(VorlanReportFormTest, FieldListsAndGridNamesKeepInnerBlanks) {
    VorlanReportForm& form = load(photoRecords(3));
    EXPECT_EQ(form.lstAvailable.texts(), QStringList({"ID", "Unit Price", "Photo"}));
    // Fields start out ticked, so a first send without any change takes them all.
    EXPECT_EQ(form.lstAvailable.tickedTexts(), form.lstAvailable.texts());
    EXPECT_EQ(state().GridFieldNames, QStringList({"ID", "Unit Price", "Photo"}));
    // There is one entry for each column even when no picture field is set, so the list can be
    // read by column number.
    EXPECT_EQ(state().PictureFolders, QStringList({"", "", ""}));
}

// Direction 0 copies the ticked fields to the output and leaves the available list as it was;
// direction 1 removes ticked items from the output. Items arrive there unticked, so "Unit Price"
// stays although it is the current item, and only the ticked "Photo" goes.
TEST_F(VorlanReportFormTest, SendingTwiceAddsOnceAndRemovingTakesTickedItemsOnly) {
    VorlanReportForm& form = load(photoRecords(3));
    form.lstAvailable.setTicked(0, false);
    form.cmdDirection_Click(0);
    form.cmdDirection_Click(0);
    EXPECT_EQ(form.lstOutput.texts(), QStringList({"Unit Price", "Photo"}));
    EXPECT_EQ(form.lstAvailable.count(), 3);
    form.lstOutput.setTicked(1, true);
    form.lstOutput.setCurrentIndex(0);
    form.cmdDirection_Click(1);
    EXPECT_EQ(form.lstOutput.texts(), QStringList({"Unit Price"}));
}

// SELECT a.id, b.id: both columns called "id" can be sent to the output and summed, once each.
TEST_F(VorlanReportFormTest, FieldsOfOneNameGoToTheListsOnceEach) {
    auto set = Recordset::createUnconnected({{"id", adInteger, adFldUnspecified, 4},
                                             {"id", adInteger, adFldUnspecified, 4},
                                             {"name", adVarWChar, adFldUnspecified, 20}});
    set->AddNew({1, 10, "x"});
    Report choices;
    // Each name uses up one column of that name. The first two "id" entries take the two columns,
    // and the last finds none left and is dropped, which gives id, name, id.
    choices.fieldNames = {"id", "name", "id", "id"};
    session().reportForm().setChoices(choices);
    VorlanReportForm& form = load(set);
    EXPECT_EQ(form.lstOutput.texts(), QStringList({"id", "name", "id"}));
    form.lstOutput.clear();
    form.cmdDirection_Click(0);
    form.cmdDirection_Click(0);
    // After the list is cleared, the fields come in column order and not in the order of the
    // earlier choices. The second send finds both "id" columns already there and adds nothing.
    EXPECT_EQ(form.lstOutput.texts(), QStringList({"id", "id", "name"}));
    state().AutoReport = true;
    form.cmdAdvanced_Click();
    EXPECT_EQ(session().advancedForm().lstFields.texts(), QStringList({"id", "id"}));
}

// Argument 0 moves the current item up and 1 moves it down. At either end, or with no current item
// (-1), the order stays as it is. The moved item ends up ticked at its new place.
TEST_F(VorlanReportFormTest, MovingUpAndDownStopsAtTheEnds) {
    VorlanReportForm& form = load(photoRecords(3));
    form.cmdDirection_Click(0);
    form.lstOutput.setCurrentIndex(0);
    form.cmdMoveUpDown_Click(0);
    EXPECT_EQ(form.lstOutput.texts(), QStringList({"ID", "Unit Price", "Photo"}));
    form.lstOutput.setCurrentIndex(2);
    form.cmdMoveUpDown_Click(1);
    EXPECT_EQ(form.lstOutput.texts(), QStringList({"ID", "Unit Price", "Photo"}));
    // The refused move above left the current item at index 2, so this one takes "Photo" from
    // there to index 1.
    form.cmdMoveUpDown_Click(0);
    EXPECT_EQ(form.lstOutput.texts(), QStringList({"ID", "Photo", "Unit Price"}));
    EXPECT_TRUE(form.lstOutput.ticked(1));
    form.lstOutput.setCurrentIndex(0);
    form.cmdMoveUpDown_Click(1);
    EXPECT_EQ(form.lstOutput.texts(), QStringList({"Photo", "ID", "Unit Price"}));
    EXPECT_TRUE(form.lstOutput.ticked(1));
    form.lstOutput.setCurrentIndex(-1);
    form.cmdMoveUpDown_Click(0);
    EXPECT_EQ(form.lstOutput.texts(), QStringList({"Photo", "ID", "Unit Price"}));
}

TEST_F(VorlanReportFormTest, ShiftUpMovesTheItemAndTheListsArrowLandsOnIt) {
    VorlanReportForm& form = load(photoRecords(3));
    form.cmdDirection_Click(0);
    form.lstOutput.setCurrentIndex(2);
    // The handler moves "Photo" from index 2 to 1 but leaves the current index at 2. The list then
    // handles the same key and steps to 1, where the item now is. If the handler moved the current
    // index as well, the selection would end one item too far.
    form.lstOutput_KeyDown(VorlanReportForm::KeyUp, VorlanReportForm::ShiftMask);
    // The list's own handling of the arrow, which the key handler leaves to it.
    form.lstOutput.setCurrentIndex(form.lstOutput.currentIndex() - 1);
    EXPECT_EQ(form.lstOutput.texts(), QStringList({"ID", "Photo", "Unit Price"}));
    EXPECT_EQ(form.lstOutput.text(form.lstOutput.currentIndex()), "Photo");
    form.lstOutput_KeyDown(VorlanReportForm::KeyDown, VorlanReportForm::ShiftMask);
    form.lstOutput.setCurrentIndex(form.lstOutput.currentIndex() + 1);
    EXPECT_EQ(form.lstOutput.texts(), QStringList({"ID", "Unit Price", "Photo"}));
    EXPECT_EQ(form.lstOutput.text(form.lstOutput.currentIndex()), "Photo");
}

// In a one-item list the item cannot move up, and the step past the end fails: the current
// item stays where it was.
TEST_F(VorlanReportFormTest, ShiftUpInAOneItemListKeepsTheCurrentItem) {
    VorlanReportForm& form = load(photoRecords(3));
    form.lstOutput.addItem("ID");
    form.lstOutput.setCurrentIndex(0);
    form.lstOutput_KeyDown(VorlanReportForm::KeyUp, VorlanReportForm::ShiftMask);
    EXPECT_EQ(form.lstOutput.currentIndex(), 0);
}

// The key is 0 because the modifiers alone decide. With everything ticked the first call clears
// the ticks and the second sets them again, while Shift without Alt leaves them alone.
TEST_F(VorlanReportFormTest, ShiftAltTogglesEveryTick) {
    VorlanReportForm& form = load(photoRecords(3));
    form.lstAvailable_KeyDown(0, VorlanReportForm::ShiftAlt);
    EXPECT_TRUE(form.lstAvailable.tickedTexts().isEmpty());
    form.lstAvailable_KeyDown(0, VorlanReportForm::ShiftAlt);
    EXPECT_EQ(form.lstAvailable.tickedTexts().size(), 3);
    form.lstAvailable_KeyDown(0, VorlanReportForm::ShiftMask);
    EXPECT_EQ(form.lstAvailable.tickedTexts().size(), 3);
}

struct FolderRow {
    const char* name;
    QString picFields;
    QString folders;
    QStringList expected; // per column: ID, Unit Price, Photo
};

class PictureFoldersTest : public VorlanReportFormTest,
                           public ::testing::WithParamInterface<FolderRow> {};

// Load() builds the folder list, so both texts have to be in the state before load() is called.
TEST_P(PictureFoldersTest, MapPictureFieldsToFolders) {
    state().setThePicFields(GetParam().picFields);
    state().setGraphicFolderPath(GetParam().folders);
    load(photoRecords(2));
    EXPECT_EQ(state().PictureFolders, GetParam().expected);
}

// Names and folders are paired by their place in the two lists, but the result is in column order:
// "Photo,ID" with "/a,/b" gives /b/ for ID and /a/ for Photo. A single folder serves all the named
// fields. Case and the blanks around commas don't matter, blanks inside a name or folder are kept,
// and a folder gets a closing slash if it has none.
INSTANTIATE_TEST_SUITE_P(
    Rows, PictureFoldersTest,
    ::testing::Values(
        FolderRow{"TwoFieldsOneFolder", "photo , id", "/pics", {"/pics/", "", "/pics/"}},
        FolderRow{"TwoFieldsTwoFolders", "Photo,ID", "/a,/b", {"/b/", "", "/a/"}},
        FolderRow{"BlankInsideAFolderKept",
                  " unit price ",
                  "/home/me/My Pictures",
                  {"", "/home/me/My Pictures/", ""}},
        FolderRow{"BlanksAroundCommas", "ID , Photo", " /a , /b/ ", {"/a/", "", "/b/"}},
        FolderRow{"NoFolders", "Photo", "", {"", "", ""}},
        FolderRow{"NoPictureFields", "", "/a", {"", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The three records name p1.png, p2.png and p3.png: a real image, a file that does not exist and a
// text file with an image's extension. Only the first gets a picture, so the contents decide and
// not the name. A cell without a picture still holds its file name.
TEST_F(VorlanReportFormTest, PictureCellsOnlyForFilesThatArePictures) {
    const QString folder = store.path() + "/pics/";
    QDir().mkpath(folder);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(folder + "p1.png"));
    QFile notPicture(folder + "p3.png");
    ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
    notPicture.write("not a picture");
    notPicture.close();
    state().ContainPictureFilenameField = true;
    state().setThePicFields("Photo");
    state().setGraphicFolderPath(folder);
    VorlanReportForm& form = load(photoRecords(3));
    const PreviewGrid::Picture* picture = form.MSHFlexGrid1.picture(0, 2);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->path, folder + "p1.png");
    EXPECT_EQ(picture->size, QSize(4, 3));
    EXPECT_EQ(form.MSHFlexGrid1.picture(1, 2), nullptr) << "no such file";
    EXPECT_EQ(form.MSHFlexGrid1.picture(2, 2), nullptr) << "not a picture";
    EXPECT_EQ(form.MSHFlexGrid1.value(1, 2), QVariant("p2.png"));
}

// The field, the folder and the image file are all in place here. Only ContainPictureFilenameField
// is left unset, and that alone keeps the cell without a picture.
TEST_F(VorlanReportFormTest, NoPicturesUnlessTheRecordSetHoldsPictureNames) {
    const QString folder = store.path() + "/pics/";
    QDir().mkpath(folder);
    QImage image(4, 3, QImage::Format_RGB32);
    ASSERT_TRUE(image.save(folder + "p1.png"));
    state().setThePicFields("Photo");
    state().setGraphicFolderPath(folder);
    VorlanReportForm& form = load(photoRecords(1));
    EXPECT_EQ(form.MSHFlexGrid1.picture(0, 2), nullptr);
}

struct SaveAsRow {
    const char* name;
    QString answer;
    QString fileName;
};

class SaveAsTest : public VorlanReportFormTest, public ::testing::WithParamInterface<SaveAsRow> {};

TEST_P(SaveAsTest, KeepsTheBareInternetFileNameInLowerCase) {
    VorlanReportForm& form = load(photoRecords(1));
    // An earlier name is put in so that the cancelled row can show that an empty answer clears it
    // instead of keeping it.
    form.txtFileName = "previous.htm";
    control->fileAnswer = GetParam().answer;
    form.cmdSaveAs_Click();
    EXPECT_EQ(form.txtFileName, GetParam().fileName);
    ASSERT_EQ(control->fileCalls.size(), 1);
    const QVariantList& args = control->fileCalls[0];
    EXPECT_EQ(args[0], QVariant("Save As (Htm or Asp file)"));
    EXPECT_EQ(args[1], QVariant(ControlThreadState::forThread().AppPath + "Reports/"));
    EXPECT_EQ(args[2], QVariant(5));
    EXPECT_EQ(args[3], QVariant(false));
}

// The extension is compared before the name is put in lower case. "REPORT.HTM" therefore does not
// count as .htm, gets one added and ends as "report.htm.htm". The folder part of the answer is
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Rows, SaveAsTest,
    ::testing::Values(SaveAsRow{"AspKept", "/app/Reports/Sales.asp", "sales.asp"},
                      SaveAsRow{"HtmKept", "/app/Reports/Sales.htm", "sales.htm"},
                      SaveAsRow{"OtherExtensionGetsHtm", "/app/Reports/sales.txt", "sales.txt.htm"},
                      SaveAsRow{"CapitalExtensionGetsHtm", "/r/REPORT.HTM", "report.htm.htm"},
                      SaveAsRow{"Cancelled", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VorlanReportFormTest, AdvancedListsTheNumericFieldsAndShowsTheSettings) {
    VorlanReportForm& form = load(photoRecords(3));
    form.cmdPage_Click(VorlanReportForm::Last);
    VorlanAdvancedSet& advanced = session().advancedForm();
    // Must be gone afterwards: the handler empties the list before it fills it, so opening the
    // settings again does not pile up fields.
    advanced.lstFields.addItem("stale");
    form.cmdAdvanced_Click();
    EXPECT_EQ(advanced.lstFields.texts(), QStringList({"ID", "Unit Price"}));
    EXPECT_EQ(services.shownForms, QStringList({"CorvaneVorlan::VorlanAdvancedSet"}));
    EXPECT_TRUE(advanced.Visible);
}

// An automatic report still needs the field list, so the handler fills it but skips showing the
// form.
TEST_F(VorlanReportFormTest, AdvancedInAnAutomaticReportStaysHidden) {
    VorlanReportForm& form = load(photoRecords(3));
    state().AutoReport = true;
    form.cmdAdvanced_Click();
    EXPECT_EQ(session().advancedForm().lstFields.count(), 2);
    EXPECT_FALSE(session().advancedForm().Visible);
}

TEST_F(VorlanReportFormTest, AdvancedStopsAtANullFirstValue) {
    auto set = Recordset::createUnconnected(
        {{"A", adInteger, adFldUnspecified, 4}, {"B", adInteger, adFldUnspecified, 4}});
    // B is an integer column, but its value in the first record is null, so it is not listed. The
    // type alone does not decide.
    set->AddNew({1, QVariant()});
    VorlanReportForm& form = load(set);
    form.cmdAdvanced_Click();
    EXPECT_EQ(session().advancedForm().lstFields.texts(), QStringList({"A"}));
}

TEST_F(VorlanReportFormTest, CloseUnloadsSavesTheSettingsAndReleasesThePages) {
    VorlanReportForm& form = load(photoRecords(23));
    session().settings.SaveSettings = 1;
    form.cmdDirection_Click(0);
    form.cmdClose_Click();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(form.PageSet());
    EXPECT_FALSE(form.PageSets(1));
    EXPECT_TRUE(form.lstOutput.isEmpty());
    EXPECT_TRUE(session().settings.HeaderText == " ");
    // Loads again without setRows(): closing released the pages but not the rows or the record
    // count, so the same 3 pages can be cut again.
    form.Load();
    EXPECT_EQ(form.lstAvailable.count(), 3);
    EXPECT_EQ(form.lblPage, "Page 1 of 3");
}

// Building a form resets the run's values in its state, but ReporterControl belongs to the session
// and has to survive.
TEST_F(VorlanReportFormTest, NewFormStartsTheRunAfresh) {
    state().AutoReport = true;
    state().CumTotalRecs = 5;
    const VorlanReportForm fresh(session(), session().advancedForm());
    EXPECT_FALSE(fresh.state().AutoReport);
    EXPECT_EQ(fresh.state().CumTotalRecs, 0);
    EXPECT_EQ(session().ReporterControl, control);
}

// 6,553,601 records in pages of 200 are 32,769 pages, more than a 16-bit count holds.
TEST_F(VorlanReportFormTest, MoreThan32767PagesPageToTheLastRecord) {
    const QString file = store.path() + "/big.db";
    QFile empty(file);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly)) << "an empty file is an empty database";
    empty.close();
    auto connection = Connection::open("Provider=SQLite;Data Source=" + file);
    connection->Execute("CREATE TABLE t (n INTEGER)");
    // Fills n with 1 to 6,553,601, so a value is also the record's position and can be checked
    // against its page and row.
    connection->Execute("INSERT INTO t WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                        "FROM c WHERE x < 6553601) SELECT x FROM c");
    VorlanReportForm& form = load(Recordset::open(connection, "SELECT n FROM t", adOpenStatic));
    EXPECT_EQ(state().TotalPage, 32769);
    form.cmdPage_Click(VorlanReportForm::Last);
    EXPECT_EQ(state().CurPage, 32769);
    EXPECT_EQ(form.lblPage, "Page 32769 of 32769");
    EXPECT_EQ(state().NumRecsOnPage, 1);
    EXPECT_EQ(form.MSHFlexGrid1.value(0, 0), QVariant(6553601));
    form.cmdPage_Click(VorlanReportForm::Previous);
    // Page 32,768 is full, so its row 199 is the 200th record there: 32,768 times 200 is
    // 6,553,600.
    EXPECT_EQ(form.MSHFlexGrid1.value(199, 0), QVariant(6553600));
}

} // namespace
} // namespace CorvaneVorlan
