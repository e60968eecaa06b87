// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/VorlanReportFormView.h"

#include "FakeControl.h"
#include "FileContents.h"
#include "KeyboardWalk.h"
#include "ModalDialogs.h"
#include "NumberedRecords.h"
#include "QtPrinters.h"
#include "RecordingServices.h"
#include "ScopedReportThreadState.h"
#include "ScopedSettingsStore.h"
#include "control/QtFormPresenter.h"
#include "data/Recordset.h"
#include "hostkit/DialogDriver.h"
#include "reporter/ReporterEntryPoints.h"
#include "reporter/VorlanAdvancedSet.h"
#include "reporter/VorlanReportForm.h"
#include "shared/ControlThreadState.h"
#include "shared/VorlanRegSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace CorvaneVorlan {
namespace {

using test::focusName;
using test::TabWalk;
using test::walkTabs;

// Shows the report form in its real Qt window and operates it as a user would, by clicks, keys and
// mnemonics, then checks the widgets, the form behind them and the report files written. The
// fixture loads the form over numbered records, wraps it in a view and finds widgets by object
// name. Tests of the entry points skip that view and let the library open its own windows. Those
// calls block until the dialog closes, so whatever acts on the dialog, be it a hook, a timer or
// queued steps, is set up before the call.
QStringList texts(const QAbstractItemModel& model) {
    QStringList result;
    for (int r = 0; r < model.rowCount(); ++r)
        result << model.index(r, 0).data().toString();
    return result;
}

// Collects the texts of the checked entries in list order. Entries without a check state count as
// not ticked, since an invalid value converts to Unchecked.
QStringList ticked(const QAbstractItemModel& model) {
    QStringList result;
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.index(r, 0).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked)
            result << model.index(r, 0).data().toString();
    return result;
}

// Common ground for the tests of this form. The constructor prepares thread state but loads
// nothing, so a test can still change the run's state before show(), or leave show() out and go
// through an entry point.
class VorlanReportFormViewTest : public ::testing::Test {
protected:
    VorlanReportFormViewTest() {
        // The form puts this name in its window title, which the load test expects as "ACME Report
        // Form".
        ControlThreadState::forThread().DeveloperCompanyName = "ACME";
        // The views of nested forms (the advanced settings) are the library's own.
        services.onShowModal = [](QObject& form) { return QtFormPresenter().showModal(form); };
    }

    // The form loaded over `count` records, as ShowCvReporter prepares it, in its view.
    VorlanReportFormView& show(int count, int maxRecsPerPage = 10) {
        // Rows and totals must be in place before Load(), which works out the first page from
        // them, and the view is built on a form already loaded. With 23 records of 10 per page the
        // label reads "Page 1 of 3".
        ReportThreadState& s = session();
        s.ReporterControl = control;
        s.reportForm().setRows(photoRecords(count), maxRecsPerPage);
        s.reportForm().state().CumTotalRecs = count;
        form().Load();
        view = std::make_unique<VorlanReportFormView>(form());
        view->show();
        view->activateWindow();
        // Focus and mnemonics work in the active window, so the keyboard tests depend on this
        // wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
        return *view;
    }

    static ReportThreadState& session() { return ReportThreadState::forThread(); }
    static VorlanReportForm& form() { return session().reportForm(); }
    QString reports() const { return store.path() + "/app/Reports/"; }

    // Names are those of the form's controls. A member of a control array carries its index, as in
    // "cmdPage_2".
    template <typename T> T* get(const QString& name) const { return child<T>(*view, name); }
    // The null check lets a missing button leave the test running instead of crashing it. A click
    // that opens a dialog or generates a report returns after that has ended.
    void click(const QString& name) const {
        if (auto* b = get<QAbstractButton>(name))
            b->click();
    }
    QString page() const { return get<QLabel>("lblPage")->text(); }
    // The order is first, previous, next, last, the same as the indexes of cmdPage.
    std::array<bool, 4> pageButtons() const {
        std::array<bool, 4> enabled{};
        for (int i = 0; i < 4; ++i)
            enabled[size_t(i)] = get<QPushButton>(QStringLiteral("cmdPage_%1").arg(i))->isEnabled();
        return enabled;
    }

    // The order of these members matters: the session takes its folder from the store, and the
    // view comes last so that it is destroyed before the session whose form it shows.
    ScopedSettingsStore store;
    ScopedReportThreadState reportSession{store.path() + "/app"};
    RecordingServices services;
    std::shared_ptr<FakeControl> control = std::make_shared<FakeControl>();
    std::unique_ptr<VorlanReportFormView> view;
};

using Buttons = std::array<bool, 4>;

// What each control shows at load: text (caption), tooltip, tick (-1: not a check box),
// enabled.
struct ControlRow {
    const char* name;
    const char* text;
    const char* tooltip;
    int checked;
    bool enabled;
};

// The state over 23 records in three pages: on page 1 First and Previous are disabled, Next and
// Last enabled. An ampersand in a text marks the mnemonic letter and is part of the text compared.
const ControlRow LoadedControls[] = {
    {"cmdDirection_0", "-->>", "send to output list", -1, true},
    {"cmdDirection_1", "<<--", "remove from output list", -1, true},
    {"cmdMoveUpDown_0", "/\\", "Move selected item up in output list", -1, true},
    {"cmdMoveUpDown_1", "\\/", "Move selected item down in output list", -1, true},
    {"cmdPage_0", "&First", "page of records", -1, false},
    {"cmdPage_1", "Pre&vious", "page of records", -1, false},
    {"cmdPage_2", "&Next", "page of records", -1, true},
    {"cmdPage_3", "&Last", "page of records", -1, true},
    {"cmdAdvanced", "&Advanced", "set more preferences", -1, true},
    {"cmdGenerate", "&Generate", "", -1, true},
    {"cmdClose", "&Close", "", -1, true},
    {"chkInsert", "&Insert", "check to insert date", 1, true},
    {"chkBrowser", "Show in &Web Browser", "", 1, true},
    {"chkPrinter", "Send to &Printer", "", 0, true},
    {"cmdSaveAs", "&Save As", "Append to an existing report only if you must", -1, true},
    {"chkDeleteOnCancel", "delete generated report pages on abort", "", 0, true},
    {"chkCancel", "abort reporting", "", 0, true},
    {"Label1_1", "&Title", "", -1, true},
    {"Label1_2", "C&olor", "", -1, true},
    {"lblReportStatus",
     "Total_Pages  |   Elapsed_Seconds  |  Current_Page_Generated  |  Delete_on_Cancel | Cancel",
     "", -1, true},
    {"lblPage", "Page 1 of 3", "", -1, true},
};

TEST_F(VorlanReportFormViewTest, LoadShowsEveryControlAsTheFormHasIt) {
    show(23);
    EXPECT_EQ(view->windowTitle(), "ACME Report Form");
    EXPECT_EQ(view->objectName(), "VorlanReportForm");
    for (const ControlRow& row : LoadedControls) {
        SCOPED_TRACE(row.name);
        QWidget* w = get<QWidget>(row.name);
        ASSERT_TRUE(w);
        QString text;
        // Captions are read through the base class of push buttons and check boxes, or from a
        // label. A widget that is neither leaves the text empty and fails the comparison.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        EXPECT_EQ(text, row.text);
        EXPECT_EQ(w->toolTip(), row.tooltip);
        EXPECT_EQ(w->isEnabled(), row.enabled);
        if (row.checked >= 0) {
            EXPECT_EQ(qobject_cast<QCheckBox*>(w)->isChecked(), row.checked == 1);
        }
    }
    // One group box title heads both lists, with 59 spaces pushing the second heading over the
    // output list.
    EXPECT_EQ(get<QGroupBox>("Frame1")->title(),
              " Available fields" + QString(59, ' ') + "Fields to output in report");
    EXPECT_EQ(get<QGroupBox>("Frame2")->title(), "Report");
    EXPECT_TRUE(get<QGroupBox>("Frame1")->isVisible());
    EXPECT_FALSE(get<QGroupBox>("Frame3")->isVisible());
    EXPECT_FALSE(get<QLabel>("imgHide")->isVisible());
    EXPECT_TRUE(get<QPushButton>("cmdGenerate")->isDefault());
    EXPECT_EQ(get<QListView>("lstAvailable")->toolTip(),
              "Mark or select those for report, Shift + Alt toggles all");
    // The available list opens with each field of the records ticked, while the output list below
    // starts empty.
    EXPECT_EQ(texts(*get<QListView>("lstAvailable")->model()),
              QStringList({"ID", "Unit Price", "Photo"}));
    EXPECT_EQ(ticked(*get<QListView>("lstAvailable")->model()),
              QStringList({"ID", "Unit Price", "Photo"}));
    EXPECT_EQ(get<QListView>("lstOutput")->model()->rowCount(), 0);
    EXPECT_EQ(get<QLineEdit>("txtTitle")->text(), "");
    EXPECT_TRUE(get<QLineEdit>("txtFileName")->isReadOnly());
    EXPECT_EQ(get<QLineEdit>("txtFileName")->toolTip(),
              "Internet file will be generated in your Reports sub-folder");
    auto* date = get<QDateEdit>("dtpInsert");
    EXPECT_EQ(date->date(), QDate::currentDate());
    EXPECT_TRUE(date->calendarPopup());
    auto* colors = get<QComboBox>("cboBGcolor");
    EXPECT_EQ(colors->currentText(), "WHITE");
    EXPECT_EQ(colors->count(), 9);
    EXPECT_EQ(colors->itemText(8), "FUCHIA");
    EXPECT_EQ(colors->toolTip(), "select table color");
    auto* grid = get<QTableView>("MSHFlexGrid1");
    EXPECT_EQ(grid->toolTip(), "You may resize column headers to view well");
    // The grid holds the current page and not the whole set: 10 of the 23 records.
    EXPECT_EQ(grid->model()->rowCount(), 10);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Unit Price");
    // Interactive sections are what lets a user drag the column borders, as the grid's tooltip
    // promises.
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
}

TEST_F(VorlanReportFormViewTest, PagingButtonsPageThroughTheRecords) {
    show(23);
    EXPECT_EQ(pageButtons(), (Buttons{false, false, true, true}));
    // Two steps lead from page 1 to page 3. Its rows are records 21 to 23, so three rows remain
    // and the last one, at index 2, has the ID 23.
    click("cmdPage_2");
    click("cmdPage_2");
    EXPECT_EQ(page(), "Page 3 of 3");
    EXPECT_EQ(pageButtons(), (Buttons{true, true, false, false}));
    auto* grid = get<QTableView>("MSHFlexGrid1");
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->index(2, 0).data().toString(), "23");
    click("cmdPage_1");
    EXPECT_EQ(page(), "Page 2 of 3");
    // Page 2 begins after the first ten records, hence 11.
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "11");
    click("cmdPage_0");
    EXPECT_EQ(page(), "Page 1 of 3");
    EXPECT_EQ(pageButtons(), (Buttons{false, false, true, true}));
    // A mnemonic pages as the button does.
    QTest::keyClick(view.get(), Qt::Key_L, Qt::AltModifier);
    // Waits up to about a second (100 times 10 ms) and ends as soon as the page has changed.
    for (int i = 0; i < 100 && page() != "Page 3 of 3"; ++i)
        QTest::qWait(10); // a mnemonic clicks after showing the button down a moment
    EXPECT_EQ(page(), "Page 3 of 3");
}

TEST_F(VorlanReportFormViewTest, OnePageLeavesThePagingButtonsDisabled) {
    // Seven records fit on one page of ten, so there is nowhere to go in either direction.
    show(7);
    EXPECT_EQ(pageButtons(), (Buttons{false, false, false, false}));
    EXPECT_EQ(page(), "Page 1 of 1");
}

TEST_F(VorlanReportFormViewTest, SendRemoveAndMoveTheOutputFields) {
    show(23);
    auto* available = get<QListView>("lstAvailable");
    auto* output = get<QListView>("lstOutput");
    // Space on the current entry flips its mark, as a click on it does.
    available->setCurrentIndex(available->model()->index(0, 0));
    QTest::keyClick(available, Qt::Key_Space);
    EXPECT_EQ(ticked(*available->model()), QStringList({"Unit Price", "Photo"}));
    click("cmdDirection_0");
    // The second click sends the same ticked fields again and must not list them twice.
    click("cmdDirection_0");
    EXPECT_EQ(texts(*output->model()), QStringList({"Unit Price", "Photo"}));
    output->setCurrentIndex(output->model()->index(0, 0));
    // The selection made in the widget has to reach the form's own list, because the move buttons
    // act on that one.
    EXPECT_EQ(form().lstOutput.currentIndex(), 0);
    // The entry moves from row 0 to row 1 and stays both current and ticked, so the next click
    // acts on the same field.
    click("cmdMoveUpDown_1");
    EXPECT_EQ(texts(*output->model()), QStringList({"Photo", "Unit Price"}));
    EXPECT_EQ(output->currentIndex().row(), 1);
    EXPECT_EQ(ticked(*output->model()), QStringList({"Unit Price"}));
    click("cmdMoveUpDown_1"); // already last
    EXPECT_EQ(texts(*output->model()), QStringList({"Photo", "Unit Price"}));
    click("cmdDirection_1"); // removes the ticked entry, whichever is current
    EXPECT_EQ(texts(*output->model()), QStringList({"Photo"}));
    // Sending copies a field and removing drops the copy; the available list keeps its three
    // entries throughout.
    EXPECT_EQ(texts(*available->model()), QStringList({"ID", "Unit Price", "Photo"}));
}

TEST_F(VorlanReportFormViewTest, ListKeysGoToTheHandlersAndThenToTheList) {
    show(23);
    auto* available = get<QListView>("lstAvailable");
    // Shift held, then Alt pressed: every mark flips, once.
    QTest::keyClick(available, Qt::Key_Alt, Qt::ShiftModifier);
    EXPECT_TRUE(ticked(*available->model()).isEmpty());
    // The same keys again tick the three entries once more, ready to be sent below.
    QTest::keyClick(available, Qt::Key_Alt, Qt::ShiftModifier);
    EXPECT_EQ(ticked(*available->model()).size(), 3);

    click("cmdDirection_0");
    auto* output = get<QListView>("lstOutput");
    // Photo stands at index 2. The two Shift+Up presses carry it to 1 and then 0, and Shift+Down
    // brings it back to 1, with the current entry on Photo each time.
    output->setCurrentIndex(output->model()->index(2, 0));
    // Shift+Up moves the entry up and the list's own Up follows it, so it can be carried on.
    QTest::keyClick(output, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(texts(*output->model()), QStringList({"ID", "Photo", "Unit Price"}));
    EXPECT_EQ(output->currentIndex().row(), 1);
    QTest::keyClick(output, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(texts(*output->model()), QStringList({"Photo", "ID", "Unit Price"}));
    EXPECT_EQ(output->currentIndex().row(), 0);
    QTest::keyClick(output, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(texts(*output->model()), QStringList({"ID", "Photo", "Unit Price"}));
    EXPECT_EQ(output->currentIndex().row(), 1);
    // The view and the form must agree on the current entry after moves made by key, not just
    // after clicks.
    EXPECT_EQ(form().lstOutput.currentIndex(), 1);
    // A plain arrow only moves the current entry.
    QTest::keyClick(output, Qt::Key_Down);
    EXPECT_EQ(texts(*output->model()), QStringList({"ID", "Photo", "Unit Price"}));
    EXPECT_EQ(form().lstOutput.currentIndex(), 2);
}

TEST_F(VorlanReportFormViewTest, PictureCellsShowTheWholePicture) {
    const QString folder = store.path() + "/pictures/";
    QDir().mkpath(folder);
    // An opaque picture in one colour, 30 by 20, makes its corners easy to test. It is saved under
    // the name that the first record holds in its Photo field.
    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder + "p1.png"));
    ReportFormState& run = session().reportForm().state();
    // The picture column and folder are set before show(), because loading the form is what fills
    // the grid.
    run.ContainPictureFilenameField = true;
    run.setThePicFields("Photo");
    run.setGraphicFolderPath(folder);
    show(23);
    auto* grid = get<QTableView>("MSHFlexGrid1");
    // Row and column grow to the size of the picture at least, otherwise part of it would be cut
    // off.
    EXPECT_GE(grid->rowHeight(0), 20);
    EXPECT_GE(grid->columnWidth(2), 30);
    // A cell whose picture was found shows no text. The second record's file does not exist, so
    // its cell falls back to the file name.
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "");
    EXPECT_EQ(grid->model()->index(1, 2).data().toString(), "p2.png"); // no such file
    const QRect cell = grid->visualRect(grid->model()->index(0, 2));
    const QImage shown = grid->viewport()->grab().toImage();
    // The two points lie one pixel inside opposite corners of the 30 by 20 picture. Both being red
    // means that it is drawn at full size from the cell's top left corner.
    for (const QPoint corner : {QPoint(1, 1), QPoint(28, 18)})
        EXPECT_EQ(shown.pixelColor(cell.topLeft() + corner), QColor(Qt::red));
}

TEST_F(VorlanReportFormViewTest, AdvancedOpensTheSettingsOverTheFormAndApplyTakesEffect) {
    show(23);
    // The hook has to be in place before the click, which does not return until the dialog has
    // closed.
    WhenModal advanced("VorlanAdvancedSet", [this](QDialog& dialog) {
        // Over the form, not its child: a host event may destroy the window a dialog is over.
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        ASSERT_TRUE(dialog.windowHandle());
        EXPECT_EQ(dialog.windowHandle()->transientParent(), view->windowHandle());
        auto* fields = child<QListView>(dialog, "lstFields");
        ASSERT_TRUE(fields);
        // The two numeric fields are offered here, and Photo is not among them.
        EXPECT_EQ(texts(*fields->model()), QStringList({"ID", "Unit Price"}));
        auto* header = child<QLineEdit>(dialog, "txtHeaderFooter_0");
        ASSERT_TRUE(header);
        // The leading blanks are typed on purpose; Apply trims them, so the record holds "Ref".
        QTest::keyClicks(header, "  Ref");
        // Ticks "Unit Price" through the model, as a click on its box would. The form's own list
        // must show the tick once the dialog has gone.
        fields->model()->setData(fields->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        QTest::mouseClick(child<QPushButton>(dialog, "cmdApply"), Qt::LeftButton);
    });
    click("cmdAdvanced");
    // The checks in the hook count for nothing if the dialog did not open, so that is checked as
    // well.
    EXPECT_TRUE(advanced.opened);
    const AdvancedSettingsRecord& settings = session().settings;
    EXPECT_TRUE(settings.AdvSettings);
    EXPECT_EQ(settings.HeaderText, "Ref");
    EXPECT_EQ(session().advancedForm().lstFields.tickedTexts(), QStringList({"Unit Price"}));
    EXPECT_FALSE(session().advancedForm().Visible);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Generate over many records: the status panel replaces the frames, its figures follow the
// run, and a tick in Cancel during the run stops it before the volume being prepared.
struct CancelRow {
    const char* name;
    // Ticks the delete option before Cancel, so that the pages already written are removed too.
    bool deleteToo;
    // The names left in the Reports folder, sorted by name.
    QStringList remaining;
};

class GenerateCancelTest : public VorlanReportFormViewTest,
                           public ::testing::WithParamInterface<CancelRow> {};

TEST_P(GenerateCancelTest, StatusPanelFollowsTheRunAndCancelStopsIt) {
    show(2000); // more than 100 pages of 10: ten pages of 200
    // The form keeps the file name in small letters and drops the folder, since reports go to the
    // Reports folder.
    control->fileAnswer = "/elsewhere/Sales.htm";
    click("cmdSaveAs");
    EXPECT_EQ(get<QLineEdit>("txtFileName")->text(), "sales.htm");
    click("cmdDirection_0");
    get<QCheckBox>("chkBrowser")->setChecked(false);

    QStringList pagesSeen;
    bool framesHidden = true;
    bool escaped = false;
    bool openAfterEscape = false;
    QString total;
    QTimer watcher; // fires each time the generator lets events run
    // The click on Generate does not return until the run is over, so the progress is observed
    // from this timer. It skips the moments when the status panel is hidden, before and after the
    // run.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!get<QGroupBox>("Frame3")->isVisible())
            return;
        // Once false this stays false, so frames seen at a single moment of the run are enough to
        // fail the test.
        framesHidden = framesHidden && !get<QGroupBox>("Frame1")->isVisible() &&
                       !get<QGroupBox>("Frame2")->isVisible();
        total = get<QLabel>("lblTotalPages")->text();
        // The timer may fire several times for one page, so a figure is noted the first time it
        // appears. The list then gives the pages in the order they were shown.
        const QString current = get<QLabel>("lblCurPage")->text();
        if (!current.isEmpty() && !pagesSeen.contains(current))
            pagesSeen << current;
        if (current == "2" && !escaped) {
            // Close is out of reach while the report is generated, and so is Escape.
            escaped = true;
            QTest::keyClick(view.get(), Qt::Key_Escape);
            openAfterEscape = view->isVisible() && form().isLoaded();
        }
        if (current == "3") {
            // The delete option must be ticked first, because the run ends as soon as it sees the
            // tick in Cancel.
            if (GetParam().deleteToo)
                QTest::mouseClick(get<QCheckBox>("chkDeleteOnCancel"), Qt::LeftButton);
            QTest::mouseClick(get<QCheckBox>("chkCancel"), Qt::LeftButton);
        }
    });
    watcher.start(0);
    click("cmdGenerate");
    watcher.stop();

    // Page 3 was announced but not written when Cancel was ticked. That is why the run shows three
    // pages and leaves sales1.htm and sales2.htm.
    EXPECT_EQ(pagesSeen, QStringList({"1", "2", "3"}));
    EXPECT_EQ(total, "10");
    EXPECT_TRUE(framesHidden);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_FALSE(get<QGroupBox>("Frame3")->isVisible());
    EXPECT_TRUE(get<QGroupBox>("Frame1")->isVisible());
    EXPECT_TRUE(get<QGroupBox>("Frame2")->isVisible());
    QStringList written = QDir(reports()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(written, GetParam().remaining);
}

// Cancelling alone keeps the two pages finished before the third. With the delete option the
// folder is left empty.
INSTANTIATE_TEST_SUITE_P(Rows, GenerateCancelTest,
                         ::testing::Values(CancelRow{"Cancel", false, {"sales1.htm", "sales2.htm"}},
                                           CancelRow{"CancelAndDelete", true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VorlanReportFormViewTest, GenerateWithoutOutputFieldsPutsTheFocusInTheOutputList) {
    show(23);
    EXPECT_FALSE(get<QLabel>("lblRefusal")->isVisible());
    // Generate is the default button, so Enter in a line edit presses it.
    QTest::keyClick(get<QLineEdit>("txtTitle"), Qt::Key_Return); // Enter is Generate
    EXPECT_TRUE(get<QListView>("lstOutput")->hasFocus());
    // The refusal comes before anything is written, so not even the folder is made.
    EXPECT_FALSE(QDir(reports()).exists());
    // The refusal says why, without a message box.
    EXPECT_TRUE(get<QLabel>("lblRefusal")->isVisible());
    EXPECT_EQ(get<QLabel>("lblRefusal")->text(), "No report: choose at least one field to output.");
    click("cmdDirection_0");
    // The name is cleared on the form itself because its box is read-only. With fields now chosen,
    // the missing name is the reason left to refuse.
    form().txtFileName.clear();
    click("cmdGenerate");
    EXPECT_EQ(get<QLabel>("lblRefusal")->text(),
              "No report: give the report a file name (Save As).");
}

// The form's main flow from the keyboard alone: two of the three fields unticked with Space,
// the third sent with the arrow button, a title typed after its mnemonic, a file name by Save
// As and the report by Generate, both by their mnemonics.
TEST_F(VorlanReportFormViewTest, KeysAloneMakeAReportWithTwoFieldsLeftOutAndATitle) {
    show(23);
    // Prepared before Alt+S, because the fake control answers the file dialog with this path at
    // once.
    control->fileAnswer = "/home/user/stock.htm";
    auto* available = get<QListView>("lstAvailable");
    ASSERT_TRUE(available->hasFocus());
    // Home makes ID the current entry and Space unticks it; Down and Space do the same for Unit
    // Price. Photo stays ticked and is the one sent.
    QTest::keyClick(available, Qt::Key_Home);
    QTest::keyClick(available, Qt::Key_Space);
    QTest::keyClick(available, Qt::Key_Down);
    QTest::keyClick(available, Qt::Key_Space);
    EXPECT_EQ(ticked(*available->model()), QStringList({"Photo"}));
    QTest::keyClick(available, Qt::Key_Tab);
    // The next key goes to whichever widget has the focus, so the test stops here if Tab led
    // elsewhere.
    ASSERT_EQ(focusName(QApplication::focusWidget()), "cmdDirection_0");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(texts(*get<QListView>("lstOutput")->model()), QStringList({"Photo"}));
    QTest::keyClick(view.get(), Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(get<QLineEdit>("txtTitle")->hasFocus());
    QTest::keyClicks(get<QLineEdit>("txtTitle"), "Stock list");
    // A button's mnemonic clicks it after a short animation.
    for (const Qt::Key mnemonic : {Qt::Key_S, Qt::Key_G}) {
        QTest::keyClick(view.get(), mnemonic, Qt::AltModifier);
        // Gives the animation time to finish, so that Save As has set the name before Alt+G starts
        // the report.
        QTest::qWait(250);
    }
    EXPECT_EQ(get<QLineEdit>("txtFileName")->text(), "stock.htm");
    // A number follows the base name in the files written, so they are found by pattern.
    const QStringList volumes = QDir(reports()).entryList({"stock*.htm"}, QDir::Files);
    ASSERT_FALSE(volumes.isEmpty());
    const QByteArray first = readAll(reports() + volumes.first());
    EXPECT_TRUE(first.contains("Stock list"));
    // The name of a field left out must not appear in the page, while the typed title does.
    EXPECT_FALSE(first.contains("Unit Price"));
}

// The mnemonics of the report options and the lists, which had none.
TEST_F(VorlanReportFormViewTest, MnemonicsReachTitleColorAndTheLists) {
    show(23);
    const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_T, "txtTitle"},
                                                    {Qt::Key_O, "cboBGcolor"},
                                                    {Qt::Key_U, "lstOutput"},
                                                    {Qt::Key_B, "lstAvailable"}};
    // The letters are pressed one after another without resetting the focus, so each has to work
    // from the widget reached by the one before.
    for (const auto& [key, name] : keys) {
        QTest::keyClick(view.get(), key, Qt::AltModifier);
        EXPECT_EQ(focusName(QApplication::focusWidget()), name);
    }
}

// Tab passes the grid as one stop (the arrows move in it) and comes back round.
TEST_F(VorlanReportFormViewTest, TabWalksTheFormOnceWithTheGridAsOneStop) {
    show(23);
    // The walk starts at the list that has the focus after loading. The First and Previous buttons
    // are missing from the stops because they are disabled on page 1; the empty output list is
    // still a stop.
    const TabWalk walk = walkTabs();
    EXPECT_EQ(walk.trap, "");
    EXPECT_EQ(
        walk.stops,
        QStringList({"lstAvailable",    "cmdDirection_0",  "cmdDirection_1", "lstOutput",
                     "cmdMoveUpDown_0", "cmdMoveUpDown_1", "cmdPage_2",      "cmdPage_3",
                     "cmdAdvanced",     "cmdGenerate",     "cmdClose",       "txtTitle",
                     "chkInsert",       "dtpInsert",       "cboBGcolor",     "chkBrowser",
                     "chkPrinter",      "txtFileName",     "cmdSaveAs",      "MSHFlexGrid1"}));
}

// The focused cell of the grid is framed plainly, not only by the style's faint dots.
TEST_F(VorlanReportFormViewTest, TheFocusedGridCellIsFramed) {
    show(23);
    auto* grid = get<QTableView>("MSHFlexGrid1");
    grid->setFocus(Qt::TabFocusReason);
    // A cell away from the first row, so the frame is seen to follow the current cell.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    const QRect cell = grid->visualRect(grid->currentIndex());
    const QImage focused = grid->viewport()->grab().toImage();
    // The current cell stays the same while the focus goes, so the second picture differs by the
    // focus alone and shows that the ring belongs to it.
    grid->clearFocus();
    const QImage unfocused = grid->viewport()->grab().toImage();
    // A grabbed image is measured in device pixels and the cell's rectangle in logical ones, so
    // the point is scaled by this ratio.
    const qreal ratio = focused.devicePixelRatio();
    // The expected colour is derived from the palette, a darker shade of the active highlight, so
    // the test holds under other colour schemes.
    const QColor ring = grid->palette().color(QPalette::Active, QPalette::Highlight).darker(130);
    // Halfway along the cell's top edge, just inside it.
    const QPoint at(int((cell.left() + cell.width() / 2) * ratio), int((cell.top() + 1) * ratio));
    EXPECT_EQ(focused.pixel(at), ring.rgb());
    EXPECT_NE(unfocused.pixel(at), ring.rgb());
}

// Shift+Alt toggles every mark whichever of the two is pressed first; X keyboard maps name
// Alt pressed with Shift held Meta.
TEST_F(VorlanReportFormViewTest, ShiftAltTogglesAllInEitherOrder) {
    show(23);
    auto* available = get<QListView>("lstAvailable");
    // Each order spells out presses and releases separately, because keyClick() would release the
    // first key before the second goes down. The modifiers passed are those held at that moment.
    const std::pair<const char*, std::function<void()>> orders[] = {
        {"Alt, then Shift",
         [available] {
             QTest::keyPress(available, Qt::Key_Alt);
             QTest::keyPress(available, Qt::Key_Shift, Qt::AltModifier);
             QTest::keyRelease(available, Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier);
             QTest::keyRelease(available, Qt::Key_Alt, Qt::AltModifier);
         }},
        {"Shift, then Alt as X names it",
         [available] {
             QTest::keyPress(available, Qt::Key_Shift);
             QTest::keyPress(available, Qt::Key_Meta, Qt::ShiftModifier);
             QTest::keyRelease(available, Qt::Key_Meta, Qt::ShiftModifier | Qt::MetaModifier);
             QTest::keyRelease(available, Qt::Key_Shift, Qt::ShiftModifier);
         }},
    };
    for (const auto& [name, press] : orders) {
        // Each order needs the three ticks to start from. The second press below restores them for
        // the next order.
        ASSERT_EQ(ticked(*available->model()).size(), 3) << name;
        press();
        EXPECT_TRUE(ticked(*available->model()).isEmpty()) << name;
        press();
    }
}

// ShowCvReporter end to end: the form shows, and however the user closes it the call returns
// True and the form unloads, storing the settings when the user asked for it.
struct CloseRow {
    const char* name;
    // One of the ways a user can end the dialog, run on the open report form.
    std::function<void(QDialog&)> close;
    // Whether the save option is ticked in the advanced settings before Apply.
    bool saveSettings;
};

class CloseTest : public VorlanReportFormViewTest,
                  public ::testing::WithParamInterface<CloseRow> {};

TEST_P(CloseTest, ClosingReturnsTrueAndStoresTheSettingsWhenAsked) {
    const bool save = GetParam().saveSettings;
    // This dialog opens second, from inside the report form, but both hooks must exist before
    // ShowCvReporter is called, as that call blocks until the form is closed.
    WhenModal advanced("VorlanAdvancedSet", [save](QDialog& dialog) {
        if (save)
            child<QCheckBox>(dialog, "chkSave")->click();
        // Index 1 is the footer, so "Thanks" turns up as the third part of the stored text.
        child<QLineEdit>(dialog, "txtHeaderFooter_1")->setText("Thanks");
        child<QPushButton>(dialog, "cmdApply")->click();
    });
    WhenModal report("VorlanReportForm", [close = GetParam().close](QDialog& dialog) {
        // Runs the advanced dialog from opening to Apply before going on. The report form has to
        // be still open after it.
        child<QPushButton>(dialog, "cmdAdvanced")->click();
        EXPECT_TRUE(dialog.isVisible());
        close(dialog);
    });
    // The caller's busy flag is looked at again after the call, to see that the control is free
    // once the form has closed.
    bool busy = false;
    DispatchPtr last;
    ReporterEntryPoints::Caller caller{busy, last, "CvVorlan1", control, 10};
    // The records come first; the four optional arguments are passed as missing.
    QVariantList params{Variant::object(photoRecords(23)), Variant::missing(), Variant::missing(),
                        Variant::missing(), Variant::missing()};
    EXPECT_TRUE(ReporterEntryPoints::ShowCvReporter(caller, params));
    EXPECT_TRUE(report.opened);
    EXPECT_TRUE(advanced.opened);
    // Closing has to unload the form and not just hide it, since the thread's single form is used
    // again by the next call.
    EXPECT_FALSE(form().isLoaded());
    EXPECT_FALSE(busy);
    const QString stored = VorlanRegSettings::ReadRegSetting(
        RegistryRoot::MachineWide, VorlanRegSettings::SettingsBasePath.toString(), "PwInf");
    // Texts left empty are stored as single blanks, and the last part is the save switch itself.
    // Without the tick the settings were still applied, but nothing reaches the store.
    if (save)
        EXPECT_EQ(stored, "Times New Roman**_** **_**Thanks**_**0**_**0**_** **_** **_** **_** "
                          "**_** **_**0**_**1");
    else
        EXPECT_EQ(stored, "");
}

// The three ways out are the Close button, Escape and the window's own close. Saving is left out
// in the Escape row, so both outcomes are covered.
INSTANTIATE_TEST_SUITE_P(
    Rows, CloseTest,
    ::testing::Values(CloseRow{"CloseButtonWithSave",
                               [](QDialog& d) { child<QPushButton>(d, "cmdClose")->click(); },
                               true},
                      CloseRow{"EscapeWithoutSave",
                               [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
                      CloseRow{"WindowCloseWithSave", [](QDialog& d) { d.close(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With the library's views at hand, an automatic report still opens no window: the form
// loads hidden and its Advanced fills the settings without showing them.
TEST_F(VorlanReportFormViewTest, AutomaticReportOpensNoWindow) {
    int windowsShown = 0;
    QTimer watcher; // runs at every status report
    // Counts visible top-level windows at each tick, so one that opens briefly during the run is
    // caught even if it has closed again by the end.
    QObject::connect(&watcher, &QTimer::timeout, [&windowsShown] {
        for (QWidget* w : QApplication::topLevelWidgets())
            windowsShown += w->isVisible() ? 1 : 0;
    });
    watcher.start(0);
    bool busy = false;
    DispatchPtr last;
    ReporterEntryPoints::Caller caller{busy, last, "CvVorlan1", control, 10};
    // "quiet" is the file name and "Quiet" the title. The first page is then written as
    // quiet1.htm, with its number added.
    QVariantList automatic{Variant::object(photoRecords(23)),
                           Variant::missing(),
                           Variant::missing(),
                           "quiet",
                           "Quiet",
                           11,
                           Variant::missing(),
                           Variant::missing()};
    EXPECT_TRUE(ReporterEntryPoints::AutoCvReporter(caller, automatic).written);
    watcher.stop();
    // Neither a request to show a form nor a visible window is accepted, so both the services and
    // Qt are checked.
    EXPECT_TRUE(services.shownForms.isEmpty());
    EXPECT_EQ(windowsShown, 0);
    EXPECT_TRUE(QFile::exists(reports() + "quiet1.htm"));
}

// The report form is one per thread: while one control shows it, another control's
// ShowCvReporter cannot show it a second time and returns False.
TEST_F(VorlanReportFormViewTest, OpenFormIsNotShownTwice) {
    QDialog* first = nullptr;
    int views = 0;
    // Starts as true, so that false at the end proves that the second call was made and refused.
    bool secondShown = true;
    QTimer watcher; // a second view, should one open, is closed again: the test never hangs
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Ticks without a report form in front, and those that find the first one again, are
        // passed over.
        if (!dialog || dialog->objectName() != "VorlanReportForm" || dialog == first)
            return;
        ++views;
        // Reached when a second view has opened in spite of the first. Closing it lets the nested
        // call return, and the count of views then fails the test.
        if (first) {
            dialog->reject();
            return;
        }
        // Noted before the nested call, so that ticks arriving during it recognise this dialog.
        first = dialog;
        // The second control has a busy flag of its own, so the refusal comes from the form being
        // open and not from the caller being busy.
        bool otherBusy = false;
        DispatchPtr otherLast;
        ReporterEntryPoints::Caller other{otherBusy, otherLast, "CvVorlan2", control, 10};
        QVariantList params{Variant::object(photoRecords(5)), Variant::missing(),
                            Variant::missing(), Variant::missing(), Variant::missing()};
        secondShown = ReporterEntryPoints::ShowCvReporter(other, params);
        // Ends the first dialog, which lets the outer ShowCvReporter below return True.
        dialog->reject();
    });
    watcher.start(5);
    bool busy = false;
    DispatchPtr last;
    ReporterEntryPoints::Caller caller{busy, last, "CvVorlan1", control, 10};
    QVariantList params{Variant::object(photoRecords(23)), Variant::missing(), Variant::missing(),
                        Variant::missing(), Variant::missing()};
    EXPECT_TRUE(ReporterEntryPoints::ShowCvReporter(caller, params));
    EXPECT_EQ(views, 1);
    EXPECT_FALSE(secondShown);
}

// The report a user makes in the dialog is the automatic report of the same choices, byte for
// byte: all fields out, every number summed, no date line, the same title, file and colour.
TEST_F(VorlanReportFormViewTest, DialogReportEqualsTheAutomaticReport) {
    // Both reports are made through the same caller, one after the other, so the control and its
    // page size of 10 are the same for them.
    bool busy = false;
    DispatchPtr last;
    ReporterEntryPoints::Caller caller{busy, last, "CvVorlan1", control, 10};
    QVariantList automatic{Variant::object(photoRecords(23)),
                           Variant::missing(),
                           Variant::missing(),
                           "orders",
                           "Orders",
                           0,
                           Variant::missing(),
                           Variant::missing()};
    ASSERT_TRUE(ReporterEntryPoints::AutoCvReporter(caller, automatic, {false}).written);
    // 23 records at ten to a page make three files, numbered from 1.
    const QStringList volumes = {"orders1.htm", "orders2.htm", "orders3.htm"};
    ASSERT_EQ(QDir(reports()).entryList(QDir::Files, QDir::Name), volumes);
    QList<QByteArray> expected;
    for (const QString& name : volumes) {
        expected << readAll(reports() + name);
        // The files are removed once read, so those compared later can come from the dialog's run
        // alone.
        QFile::remove(reports() + name);
    }

    QStringList errors;
    // A step that fails is reported as an event with "ok" false. Collecting the messages lets the
    // test name the step that went wrong.
    DialogDriver driver([&errors](const QJsonObject& event) {
        if (event.value("ok") == QJsonValue(false))
            errors << event.value("error").toString();
    });
    // The steps are queued before the dialog exists, because ShowCvReporter blocks while they run.
    // Date and browser options are ticked at load, so one click turns each off. The two toggles in
    // lstFields choose ID and Unit Price for summing, and Apply leads back to the report form for
    // Generate and Close.
    driver.queue(QJsonDocument::fromJson(R"([
        {"find":"cmdDirection_0","click":true},
        {"find":"chkInsert","click":true},
        {"find":"txtTitle","text":"Orders"},
        {"find":"cmdSaveAs","click":true},
        {"find":"chkBrowser","click":true},
        {"find":"cmdAdvanced","click":true},
        {"dialog":"next"},
        {"find":"lstFields","toggle":0},
        {"find":"lstFields","toggle":1},
        {"find":"cmdApply","click":true},
        {"find":"cmdGenerate","click":true},
        {"find":"cmdClose","click":true}
    ])")
                     .array());
    // Needed when the queued Save As step runs, which is after ShowCvReporter has opened the form.
    control->fileAnswer = "/home/user/orders.htm";
    QVariantList shown{Variant::object(photoRecords(23)), Variant::missing(), Variant::missing(),
                       Variant::missing(), Variant::missing()};
    EXPECT_TRUE(ReporterEntryPoints::ShowCvReporter(caller, shown));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    // An idle driver has carried out its whole queue; steps left over would mean that the dialog
    // closed early.
    EXPECT_TRUE(driver.idle());
    ASSERT_EQ(QDir(reports()).entryList(QDir::Files, QDir::Name), volumes);
    for (int i = 0; i < volumes.size(); ++i) {
        SCOPED_TRACE(volumes[i].toStdString());
        // Two empty files would compare as equal, so the expected one must have content.
        EXPECT_FALSE(expected[i].isEmpty());
        EXPECT_EQ(readAll(reports() + volumes[i]), expected[i]);
    }
}

} // namespace
} // namespace CorvaneVorlan
